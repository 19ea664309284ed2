// Fill-picture switches and the sprite setter.
#include <stdexcept>

#include "game_scene/FillImageHandler.h"
#include "game_scene/SpriteSetter.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/SpriteTarget.h"
#include "platform/ui/UiImage.h"

namespace sg {

// Shows and hides fill pictures, and hands out sprite names to child objects by position. The fill
// amount is written before the object is activated, so the picture never appears with an old fill.
void FillImageHandler::ResetAndEnableFillImage(platform::UiImage& image) {
    image.SetFillAmount(FILLED_IMAGE_VALUE);
    image.Object().SetActive(true);
}

void FillImageHandler::ClearAndDisableFillImage(platform::UiImage& image) {
    image.SetFillAmount(FILLED_IMAGE_VALUE);
    image.Object().SetActive(false);
}

void FillImageHandler::SetActiveFillImageObject(platform::UiImage& image, bool active) {
    image.Object().SetActive(active);
}

// Returns the list itself, not a copy, so changes made through the reference stay in this
// component.
std::vector<std::string>& SpriteSetter::Sprites(Array array) {
    switch (array) {
        case Array::Array1:
            return sprites1;
        case Array::Array2:
            return sprites2;
        case Array::Array3:
            return sprites3;
        case Array::Array4:
            return sprites4;
    }
    throw std::invalid_argument("unknown SpriteSetter::Array");
}

void SpriteSetter::Change() {
    const auto& list = Sprites(_array);
    const int children = GetTransform().ChildCount();
    // Name i goes to child i and the shorter side ends the walk: with 3 names and 5 children, the
    // last two keep their sprites.
    for (int i = 0; i < static_cast<int>(list.size()) && i < children; ++i) {
        platform::SceneObject* child = GetTransform().GetChild(i);
        for (auto& c : child->Components())
            if (auto* target = dynamic_cast<platform::ISpriteTarget*>(c.get())) {
                target->SetSpriteName(list[static_cast<size_t>(i)]);
                // Only the first sprite target on a child is set.
                break;
            }
    }
}

}  // namespace sg
