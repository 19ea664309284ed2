// The boss's health bar.
#include "game_scene/BossHealthBar.h"

#include <algorithm>

#include "core/GameSceneEvents.h"
#include "core/GlobalEventService.h"
#include "data/EnemyData.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/services/LocalizationPackage.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "units/enemy/Enemy.h"
#include "units/enemy/EnemyState.h"

namespace sg {

// Drives a boss's health bar from two global events and a per-frame update. A boss spawn sets the
// name and fill and shows the panel, Update then eases the fill toward the boss's share of health,
// and the bar hides when the boss is dead, gone or inactive or when the hero is killed. The
// panel's own active state is the record of whether the bar is shown.
void BossHealthBar::SetParts(platform::SceneObject* panel, platform::UiImage* fill,
                             platform::Text* name) {
    _panel = panel;
    _fill = fill;
    _name = name;
    if (panel) panel->SetActive(false);
}

void BossHealthBar::Awake() {
    GlobalEventService::AddListener<EnemySpawnEvent>(this, &BossHealthBar::OnEnemySpawn);
    GlobalEventService::AddListener<HeroKilledEvent>(this, &BossHealthBar::OnHeroKilled);
}

// Removes the same pairs that Awake added, so the event service keeps no handler of a destroyed
// bar.
void BossHealthBar::OnDestroy() {
    GlobalEventService::RemoveListener<EnemySpawnEvent>(this, &BossHealthBar::OnEnemySpawn);
    GlobalEventService::RemoveListener<HeroKilledEvent>(this, &BossHealthBar::OnHeroKilled);
}

bool BossHealthBar::IsShown() const {
    const platform::SceneObject* panel = _panel.Get();
    return panel && panel->ActiveSelf();
}

float BossHealthBar::ShownFill() const {
    const platform::UiImage* fill = _fill.Get();
    return fill ? fill->FillAmount() : 0.f;
}

float BossHealthBar::TargetFill() const {
    const UnitState* boss = _boss.Get();
    if (!boss || boss->IsDead()) return 0.f;
    const float top = boss->Stats().maxHealth;
    // 30 health of 120 gives 0.25. A maximum of 0 gives an empty bar instead of a division by
    // zero.
    return top > 0 ? std::clamp(boss->Health() / top, 0.f, 1.f) : 0.f;
}

void BossHealthBar::OnEnemySpawn(EnemySpawnEvent& event) {
    // The cast gives null for an empty reference as well as for a unit of another type, and both
    // are ignored.
    auto* state = dynamic_cast<EnemyState*>(event.SpawnedEnemyUnitState.Get());
    if (state && state->CheckIsBoss()) Show(*state);
}

void BossHealthBar::OnHeroKilled(HeroKilledEvent&) {
    Hide();
}

void BossHealthBar::Show(UnitState& boss) {
    _boss = &boss;
    if (platform::Text* name = _name.Get()) {
        const auto* enemy = boss.Object().GetComponent<Enemy>();
        const auto& data = enemy ? enemy->EnemyData() : nullptr;
        // The translation key is the text without a package; an empty result falls back to
        // MobName.
        std::string text = data ? data->LocalTranslationName() : std::string();
        if (data && _localization) text = _localization->GetText(data->LocalTranslationName());
        if (data && text.empty()) text = data->MobName();
        name->SetText(std::move(text));
    }
    // Jumps straight to the new boss's share, so the bar does not ease from the fill the previous
    // boss left. TargetFill reads _boss, which must be set by now.
    if (platform::UiImage* fill = _fill.Get()) fill->SetFillAmount(TargetFill());
    if (platform::SceneObject* panel = _panel.Get()) panel->SetActive(true);
}

void BossHealthBar::Hide() {
    _boss = nullptr;
    if (platform::SceneObject* panel = _panel.Get()) panel->SetActive(false);
}

void BossHealthBar::Update() {
    if (!IsShown()) return;
    const UnitState* boss = _boss.Get();
    if (!boss || boss->IsDead() || !boss->Object().ActiveInHierarchy()) {
        Hide();
        return;
    }
    platform::UiImage* fill = _fill.Get();
    if (!fill) return;
    const float target = TargetFill();
    const float shown = fill->FillAmount();
    const float dt = GetWorld().GetTime().deltaTime;
    // The larger step wins: at dt 0.02 the speed term is 0.03, so a gap of 0.5 moves by 0.05 and a
    // gap of 0.1 by 0.03.
    const float step = std::max(FOLLOW_SPEED * dt, std::abs(target - shown) * 0.1f);
    // Stops at the target when the step is longer than the gap, so the fill does not swing around
    // it.
    fill->SetFillAmount(shown > target ? std::max(target, shown - step)
                                       : std::min(target, shown + step));
}

}  // namespace sg
