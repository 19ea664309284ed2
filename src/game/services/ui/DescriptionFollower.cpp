// The item section's description following its preview card.
#include "services/ui/DescriptionFollower.h"

#include "data/ItemAsset.h"
#include "platform/services/LocalizedText.h"
#include "services/ui/ItemsContentBlock.h"

namespace sg {

// Compares the selected item's description name with the text's own each frame and passes it on
// when they differ, so no change event is needed.
void DescriptionFollower::SetBlock(ItemsContentBlock* block) {
    _block = block;
}

void DescriptionFollower::SetText(platform::LocalizedText* text) {
    _text = text;
}

void DescriptionFollower::Update() {
    ItemsContentBlock* block = _block.Get();
    platform::LocalizedText* text = _text.Get();
    if (!block || !text || !block->SelectedItem()) return;
    const std::string& name = block->SelectedItem()->InfoTranslationName();
    // Comparing first avoids setting the same translation again every frame.
    if (text->TranslationName() != name) text->SetTranslationName(name);
}

}  // namespace sg
