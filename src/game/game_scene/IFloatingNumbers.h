// Floating hit numbers over units: damage, heal and the blocked mark.
#pragma once

namespace sg::platform {
class SceneObject;
}

namespace sg {

/// Implemented by the game scene's visual effects. Units report every health intake here with
/// the change after absorption: negative for harm, positive for healing, 0 for a blocked hit.
///
/// The scene's implementation registers itself with SetCurrent when it is created and calls
/// ResetCurrent when it goes away; without one (menus, headless tests) nothing is shown.
class IFloatingNumbers {
public:
    virtual ~IFloatingNumbers() = default;
    virtual void HitDamageEffect(platform::SceneObject& target, float value) = 0;

    static IFloatingNumbers* Current() { return s_current; }
    static void SetCurrent(IFloatingNumbers* numbers) { s_current = numbers; }
    /// Clears the hook if `numbers` is the one registered (a later one may have replaced it).
    static void ResetCurrent(IFloatingNumbers* numbers) {
        if (s_current == numbers) s_current = nullptr;
    }

private:
    static inline IFloatingNumbers* s_current = nullptr;
};

}  // namespace sg
