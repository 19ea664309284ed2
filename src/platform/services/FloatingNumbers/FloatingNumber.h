// One floating text on its way up: follows its world point across the screen and gives itself
// back to the package when it has faded.
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/services/FloatingNumbers/FloatingNumberTemplate.h"

namespace sg::platform {

class FloatingNumbers;
class RectTransform;
class Text;

/// Made and reused by FloatingNumbers; game code only reads it (tests, tools).
class FloatingNumber : public Component {
public:
    /// The rim copies' object names, nudged to the four diagonals.
    static constexpr const char* OUTLINE_NAMES[4] = {"RimUpLeft", "RimUpRight", "RimDownLeft",
                                                     "RimDownRight"};

    const std::string& ShownText() const { return _shown; }
    const FloatingNumberTemplate& Style() const { return _style; }
    Vec3 WorldPosition() const;
    float Elapsed() const { return _elapsed; }
    float Alpha() const;
    float Scale() const;

    /// Starts a fresh flight (called by the package on every spawn).
    void Begin(FloatingNumbers& owner, const FloatingNumberTemplate& style, Vec3 anchor,
               std::string shown);

protected:
    void Update() override;

private:
    /// Each text of the flight: the rim copies, then the face.
    template <class F>
    void ForEachText(F&& f);

    void Apply();

    Ref<FloatingNumbers> _owner;
    FloatingNumberTemplate _style;
    Vec3 _anchor{};
    std::string _shown;
    float _elapsed = 0;
    bool _flying = false;
};

}  // namespace sg::platform
