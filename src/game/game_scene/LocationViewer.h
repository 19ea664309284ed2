// The current location's background picture: animation, placement and look follow each
// location that is entered.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "core/events/LocationChangedEvent.h"
#include "data/LocationType.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace sg::platform {
class Animator;
class AnimatorController;
class RectTransform;
class SpriteRenderer;
}  // namespace sg::platform

namespace sg {

/// On creation the viewer finds the picture (a sprite renderer on its object or below it, also
/// an inactive one), its animator and its rect transform. On every LocationChangedEvent while
/// active:
/// - the animator gets the location's animation controller, looked up by name; a location
///   without one keeps a still picture, the sprite set for its type with SetLocationSprite;
/// - the picture takes the location's placement: on a canvas its rect gets the anchored
///   position and size; in the world, where there is no rect, the same values are read in
///   reference-canvas pixels (PIXELS_PER_UNIT to a world unit) as the picture's local position
///   and drawn size;
/// - the picture's object is activated;
/// - the sky above the picture (seen on screens taller than 16:9, SetSkyAbove) shows the
///   picture set for the location's type with SetLocationSkyAbove, and is hidden for a location
///   without one (whose picture leaves its own sky clear for the game's skies).
class LocationViewer : public platform::Component {
public:
    /// The 1920 x 1080 reference canvas spans the camera's 19.2 x 10.8 world units.
    static constexpr float PIXELS_PER_UNIT = 100.f;

    using ControllerLookup =
        std::function<std::shared_ptr<const platform::AnimatorController>(std::string_view)>;

    void SetControllerLookup(ControllerLookup lookup) { _controllerLookup = std::move(lookup); }
    void SetLocationSprite(LocationType type, std::string spriteName) {
        _locationSprites[type] = std::move(spriteName);
    }
    platform::SpriteRenderer* Image() const { return _image.Get(); }
    void SetSkyAbove(platform::SpriteRenderer* picture) { _skyAbove = picture; }
    void SetLocationSkyAbove(LocationType type, std::string spriteName) {
        _skyAboveSprites[type] = std::move(spriteName);
    }
    platform::SpriteRenderer* SkyAbove() const { return _skyAbove.Get(); }

    void LocationChangedEventHandler(LocationChangedEvent& locationChangedEvent);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    platform::Ref<platform::SpriteRenderer> _image;
    platform::Ref<platform::Animator> _animator;
    platform::Ref<platform::RectTransform> _rectTransform;
    ControllerLookup _controllerLookup;
    std::map<LocationType, std::string> _locationSprites;
    platform::Ref<platform::SpriteRenderer> _skyAbove;
    std::map<LocationType, std::string> _skyAboveSprites;
};

}  // namespace sg
