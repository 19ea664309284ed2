// The hero's health as a row of hearts on the game screen.
#pragma once

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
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
/// The row keeps to the width the scene gives it (SetHeartLayout): a hero with more hearts than
/// fit at their full size gets smaller hearts, still one row, so a tough hero's bar never runs
/// off the screen or under the controls beside it.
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
    /// Scene set-up: a heart's full size, the gap between hearts and the widest the row may
    /// be. Until it is set the grids keep the cells they were made with.
    void SetHeartLayout(platform::Vec2 heartSize, float spacing, float maxRowWidth);

    void SetOwner(UnitState& heroState);
    void CreateHealthBar(std::int32_t maxValue, float health);
    void SetMaxValue(std::int32_t maxValue);
    void ClearContents();
    void ChangeValue();

    std::int32_t MaxValue() const { return _maxValue; }
    float HealthValue() const { return _healthValue; }
    /// The size every heart is drawn at for `_maxValue` hearts: the full size, or smaller in
    /// proportion (gaps too) when the full row would be wider than the row may be.
    platform::Vec2 HeartCellSize() const;
    /// Fill of the hearts row in [0, 1].
    float Fill() const;

protected:
    void Awake() override;

private:
    void ApplyFill(float fill);
    /// 1 when the row fits at full size, else the factor that makes it fit.
    float HeartScale() const;

    static inline platform::Ref<HealthBar> s_instance;

    platform::ObjectTemplate _healthTemplate;
    platform::ObjectTemplate _healthFadeTemplate;
    std::int32_t _maxValue = 0;
    platform::Ref<platform::GridLayoutGroup> _healthGrid;
    platform::Ref<platform::GridLayoutGroup> _healthFadeGrid;
    platform::Ref<platform::UiImage> _healthContentImage;
    float _healthValue = 0;
    platform::Vec2 _heartSize{};
    float _heartSpacing = 0;
    float _maxRowWidth = 0;
    platform::Ref<UnitState> _ownerUnitState;
    platform::Tween _fillTween;
};

}  // namespace sg
