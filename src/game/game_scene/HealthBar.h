// The hero's health as a row of hearts on the game screen.
#pragma once

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Tween.h"

namespace sg::platform {
class GridLayoutGroup;
class UiImage;
}  // namespace sg::platform

namespace sg {

class UnitState;

/// One heart per point of maximum health (truncated), over a row of empty-heart backdrops. The
/// filled picture of the hearts row (the UiImage on the hearts grid's object) runs from 0 to 1
/// with health / hearts; every heart image below it shows its share of that fill, so half a
/// point of health reads as half a heart.
///
/// Instance is the bar created last. The owner's HealthChanged drives ChangeValue until the
/// owner takes it off (the hero does when it dies, so the bar keeps its last picture).
class HealthBar : public platform::Component {
public:
    static constexpr float CHANGE_VALUE_DURATION = 0.5f;
    static constexpr std::int32_t DEFAULT_HEALTH_MIN_VALUE = 1;
    static constexpr std::int32_t DEFAULT_HEALTH_MAX_VALUE = 5;

    static HealthBar* Instance() { return s_instance.Get(); }

    /// Scene set-up: the heart and backdrop templates and the two grids.
    void SetTemplates(platform::ObjectTemplate health, platform::ObjectTemplate healthFade);
    void SetGrids(platform::GridLayoutGroup* hearts, platform::GridLayoutGroup* backdrops);

    void SetOwner(UnitState& heroState);
    void CreateHealthBar(std::int32_t maxValue, float health);
    void SetMaxValue(std::int32_t maxValue);
    void ClearContents();
    void ChangeValue();

    std::int32_t MaxValue() const { return _maxValue; }
    float HealthValue() const { return _healthValue; }
    /// Fill of the hearts row in [0, 1].
    float Fill() const;

protected:
    void Awake() override;

private:
    void ApplyFill(float fill);

    static inline platform::Ref<HealthBar> s_instance;

    platform::ObjectTemplate _healthTemplate;
    platform::ObjectTemplate _healthFadeTemplate;
    std::int32_t _maxValue = 0;
    platform::Ref<platform::GridLayoutGroup> _healthGrid;
    platform::Ref<platform::GridLayoutGroup> _healthFadeGrid;
    platform::Ref<platform::UiImage> _healthContentImage;
    float _healthValue = 0;
    platform::Ref<UnitState> _ownerUnitState;
    platform::Tween _fillTween;
};

}  // namespace sg
