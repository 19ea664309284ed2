// The boss's picture and name on its banner.
#include "game_scene/BossPortrait.h"

#include "data/BossEnemyData.h"
#include "game_scene/BossSpawner.h"
#include "platform/services/LocalizationPackage.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace sg {

// Fills a banner's picture and name each time it is enabled, then copies another graphic's opacity
// to both on every update. The boss is read from the live BossSpawner only at that moment, so its
// current boss must be set before the banner is shown.
void BossPortrait::OnEnable() {
    const BossSpawner* spawner = BossSpawner::Instance();
    const auto& boss = spawner ? spawner->CurrentBossEnemyData() : nullptr;
    if (!boss) return;
    if (platform::UiImage* picture = _picture.Get()) picture->SetSpriteName(boss->MainSprite());
    if (platform::Text* name = _name.Get())
        name->SetText(_localization ? _localization->GetText(boss->LocalTranslationName())
                                    : boss->MobName());
}

void BossPortrait::Update() {
    const platform::Graphic* source = _fadeWith.Get();
    if (!source) return;
    const float alpha = source->GetColor().a;
    for (platform::Graphic* g : {static_cast<platform::Graphic*>(_picture.Get()),
                                 static_cast<platform::Graphic*>(_name.Get())}) {
        if (!g) continue;
        platform::Color c = g->GetColor();
        // Only alpha is replaced, so the picture and the name keep their own colours.
        c.a = alpha;
        g->SetColor(c);
    }
}

}  // namespace sg
