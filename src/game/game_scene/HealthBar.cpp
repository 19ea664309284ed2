// The hero's hearts.
#include "game_scene/HealthBar.h"

#include <algorithm>

#include "platform/engine/World.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/UiImage.h"
#include "units/UnitState.h"

namespace sg {

// Turns the owner's health into one fill value and spreads it over a row of hearts. SetOwner
// builds the row and subscribes to the owner's health; each change starts a tween from the fill
// now shown, and ApplyFill writes every step to the row's picture and to the hearts. The grids and
// templates have to be set before SetOwner, or no hearts are made. The row's picture also stores
// the current fill, so Fill reads it back from there.
void HealthBar::Awake() {
    s_instance = this;
    if (auto* grid = _healthGrid.Get())
        _healthContentImage = grid->Object().GetComponent<platform::UiImage>();
}

void HealthBar::SetTemplates(platform::ObjectTemplate health, platform::ObjectTemplate healthFade) {
    _healthTemplate = std::move(health);
    _healthFadeTemplate = std::move(healthFade);
}

void HealthBar::SetGrids(platform::GridLayoutGroup* hearts, platform::GridLayoutGroup* backdrops) {
    _healthGrid = hearts;
    _healthFadeGrid = backdrops;
    // Looked up here as well as in Awake, so the grids may be assigned before or after the
    // component wakes.
    _healthContentImage = hearts ? hearts->Object().GetComponent<platform::UiImage>() : nullptr;
}

void HealthBar::SetHeartLayout(platform::Vec2 heartSize, float spacing, float maxRowWidth) {
    _heartSize = heartSize;
    _heartSpacing = std::max(0.f, spacing);
    _maxRowWidth = maxRowWidth;
    // A row that already exists is resized at once; with no maximum yet, CreateHealthBar applies
    // the layout later.
    if (_maxValue > 0) SetMaxValue(_maxValue);
}

// Gaps count only between hearts. Five hearts 40 wide with gaps of 10 need 5 * 40 + 4 * 10 = 240;
// a limit of 120 gives 0.5, so hearts of 20 and gaps of 5 fill exactly 120. A limit of zero or
// less means no limit.
float HealthBar::HeartScale() const {
    if (_maxValue <= 0 || _maxRowWidth <= 0 || _heartSize.x <= 0) return 1;
    const float n = static_cast<float>(_maxValue);
    const float full = n * _heartSize.x + (n - 1) * _heartSpacing;
    return full > _maxRowWidth ? _maxRowWidth / full : 1;
}

platform::Vec2 HealthBar::HeartCellSize() const {
    if (_heartSize.x <= 0) {
        if (auto* grid = _healthGrid.Get()) return grid->CellSize();
        return {};
    }
    const float scale = HeartScale();
    return {_heartSize.x * scale, _heartSize.y * scale};
}

void HealthBar::SetOwner(UnitState& heroState) {
    // Unsubscribing first keeps a repeated call with the same hero from registering the handler
    // twice. The new owner must be stored before CreateHealthBar, whose closing ChangeValue reads
    // it.
    if (UnitState* previous = _ownerUnitState.Get())
        previous->HealthChanged.Remove(this, &HealthBar::ChangeValue);
    _ownerUnitState = &heroState;
    CreateHealthBar(static_cast<std::int32_t>(heroState.Stats().maxHealth), heroState.Health());
    heroState.HealthChanged.Add(this, &HealthBar::ChangeValue);
}

void HealthBar::CreateHealthBar(std::int32_t maxValue, float health) {
    ClearContents();
    // A maximum of zero or less falls back to the default, so the row has at least one heart and
    // ChangeValue has a valid divisor.
    SetMaxValue(maxValue <= 0 ? DEFAULT_HEALTH_MAX_VALUE : maxValue);
    _healthValue = health <= 0 ? static_cast<float>(DEFAULT_HEALTH_MIN_VALUE) : health;
    auto& world = GetWorld();
    for (std::int32_t i = 0; i < _maxValue; ++i) {
        if (auto* grid = _healthGrid.Get(); grid && _healthTemplate.Valid())
            world.Instantiate(_healthTemplate, &grid->Object());
        if (auto* grid = _healthFadeGrid.Get(); grid && _healthFadeTemplate.Valid())
            world.Instantiate(_healthFadeTemplate, &grid->Object());
    }
    ChangeValue();
}

void HealthBar::SetMaxValue(std::int32_t maxValue) {
    // Must be stored before the loop, since HeartScale computes from it. As many columns as hearts
    // keeps them in a single row.
    _maxValue = maxValue;
    for (auto* grid : {_healthGrid.Get(), _healthFadeGrid.Get()}) {
        if (!grid) continue;
        grid->SetConstraint(platform::GridConstraint::FixedColumnCount);
        grid->SetConstraintCount(maxValue);
        if (_heartSize.x > 0) {
            const float scale = HeartScale();
            grid->SetCellSize(HeartCellSize());
            grid->SetSpacing({_heartSpacing * scale, grid->Spacing().y});
        }
    }
}

void HealthBar::ClearContents() {
    for (auto* grid : {_healthGrid.Get(), _healthFadeGrid.Get()}) {
        if (!grid) continue;
        // Hearts made by the last CreateHealthBar go at the end of the frame; detaching them
        // now keeps the new row's layout and fill to the new hearts alone.
        const auto children = grid->Object().GetTransform().Children();
        // Walks a list taken beforehand, as SetParent changes the grid's own children. Hiding each
        // child stops it from being drawn while it awaits destruction.
        for (platform::SceneObject* child : children) {
            child->SetParent(nullptr);
            child->SetActive(false);
            GetWorld().Destroy(child);
        }
    }
}

float HealthBar::Fill() const {
    if (auto* image = _healthContentImage.Get()) return image->FillAmount();
    return 0;
}

void HealthBar::ChangeValue() {
    UnitState* owner = _ownerUnitState.Get();
    if (!owner || _maxValue <= 0) return;
    // Health above the number of hearts shows as a full row, and negative health as an empty one.
    // The old tween is killed so that two never write the fill together.
    const float target = std::clamp(owner->Health() / static_cast<float>(_maxValue), 0.f, 1.f);
    _fillTween.Kill();
    _fillTween = platform::TweenFill(
        *this, [this] { return Fill(); }, [this](float f) { ApplyFill(f); }, target,
        CHANGE_VALUE_DURATION);
}

void HealthBar::ApplyFill(float fill) {
    if (auto* image = _healthContentImage.Get()) image->SetFillAmount(fill);
    auto* grid = _healthGrid.Get();
    if (!grid) return;
    // With five hearts and a fill of 0.7 this is 3.5, so the hearts get 1, 1, 1, 0.5 and 0. A
    // child without an image still takes up its index.
    const float hearts = fill * static_cast<float>(_maxValue);
    int index = 0;
    for (platform::SceneObject* heart : grid->Object().GetTransform().Children()) {
        if (auto* image = heart->GetComponentInChildren<platform::UiImage>(true))
            image->SetFillAmount(std::clamp(hearts - static_cast<float>(index), 0.f, 1.f));
        ++index;
    }
}

}  // namespace sg
