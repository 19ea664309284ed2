// The announcement base.
#include "game_scene/ScreenEffect.h"

#include "platform/engine/SceneObject.h"
#include "platform/ui/Graphic.h"

namespace sg {

// Shows and hides an announcement by switching its whole object on and off, and gives subclasses a
// helper for fading graphics.
void ScreenEffect::Spawn() {
    Object().SetActive(true);
}

void ScreenEffect::SetMainText(platform::Graphic* text) {
    _mainText = text;
}

void ScreenEffect::Despawn() {
    Object().SetActive(false);
}

void ScreenEffect::SetAlpha(platform::Graphic* graphic, float alpha) {
    if (!graphic) return;
    // Only the opacity changes; the authored colour is kept.
    platform::Color c = graphic->GetColor();
    c.a = alpha;
    graphic->SetColor(c);
}

}  // namespace sg
