// Something that shows a sprite picked by name; animation clips drive it.
#pragma once

#include <string_view>

namespace sg::platform {

class ISpriteTarget {
public:
    virtual ~ISpriteTarget() = default;
    /// Shows the sprite with this name from the sprite library; a name the library cannot load
    /// shows its magenta stand-in (SpriteLibrary::Fallback), an empty name shows nothing.
    virtual void SetSpriteName(std::string_view name) = 0;
};

}  // namespace sg::platform
