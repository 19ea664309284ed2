// The row of small icons showing the influence effects on the hero.
#include "units/abilities/ActiveInfluenceEffectsViewer.h"

#include "platform/engine/World.h"
#include "platform/ui/UiImage.h"
#include "units/abilities/AbilityActivatorsContent.h"
#include "units/abilities/InfluenceEffect.h"
#include "units/hero/HeroState.h"
#include "units/hero/IHero.h"

namespace sg {

// Fills a row of icons from the effects the hero carries at that moment. The container supplies
// the hero, and each rebuild empties the row, reads the hero's state and makes one icon per live
// effect. No hero is required, but the row stays empty until a rebuild finds one.
void ActiveInfluenceEffectsViewer::InjectFrom(platform::di::Container& container) {
    Construct(container.TryResolve<IHero>());
}

void ActiveInfluenceEffectsViewer::Rebuild() {
    // Clearing comes before the checks, so a missing hero or state leaves an empty row, not old
    // icons.
    ClearChildren(_effectsContentTransform.Get());
    if (!_hero) return;
    auto* state = _hero->SceneObject().GetComponent<HeroState>();
    if (!state) return;
    for (const auto& effect : state->UnderInfluenceEffects())
        if (InfluenceEffect* e = effect.Get()) ViewEffect(*e);
}

void ActiveInfluenceEffectsViewer::ViewEffect(InfluenceEffect& influenceEffect) {
    platform::SceneObject* content = _effectsContentTransform.Get();
    if (!content || !_effectViewTemplate.Valid()) return;
    platform::SceneObject& icon = GetWorld().Instantiate(_effectViewTemplate, content);
    if (auto* image = icon.GetComponentInChildren<platform::UiImage>(true))
        image->SetSpriteName(influenceEffect.Sprite());
}

}  // namespace sg
