// The boss's own health bar: shown while a boss is on the field, with its name.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace sg::platform {
class LocalizationPackage;
class SceneObject;
class Text;
class UiImage;
}  // namespace sg::platform

namespace sg {

struct EnemySpawnEvent;
struct HeroKilledEvent;
class UnitState;

/// Every boss the spawner sends (EnemySpawnEvent with a boss) gets the bar: the panel shows,
/// the name is the boss kind's translated name, and the fill follows the boss's health over its
/// maximum, easing down so a blow reads as a drop rather than a jump (FOLLOW_SPEED of the
/// whole bar per second at most, never slower than a tenth of the gap). The panel hides once the
/// boss is dead or gone, and when the hero falls.
class BossHealthBar : public platform::Component {
public:
    static constexpr float FOLLOW_SPEED = 1.5f;

    void Construct(platform::LocalizationPackage* localization) { _localization = localization; }
    void SetParts(platform::SceneObject* panel, platform::UiImage* fill, platform::Text* name);

    /// The boss the bar shows, or nullptr while it is hidden.
    const UnitState* Boss() const { return _boss.Get(); }
    bool IsShown() const;
    /// The fill as drawn now (0 to 1), and the share of health it is easing to.
    float ShownFill() const;
    float TargetFill() const;

    void OnEnemySpawn(EnemySpawnEvent& event);
    void OnHeroKilled(HeroKilledEvent& event);

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    void Show(UnitState& boss);
    void Hide();

    platform::LocalizationPackage* _localization = nullptr;
    platform::Ref<platform::SceneObject> _panel;
    platform::Ref<platform::UiImage> _fill;
    platform::Ref<platform::Text> _name;
    platform::Ref<UnitState> _boss;
};

}  // namespace sg
