// The item section's large description, beside its preview card.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace sg::platform {
class LocalizedText;
}

namespace sg {

class ItemsContentBlock;

/// Shows the description of the item on the section's preview card: whenever the block's
/// selected item changes (a card picked, a purchase reordering the row, the section opened
/// again), the text takes that item's description, in the current language. With no item
/// selected the text keeps what it showed.
class DescriptionFollower : public platform::Component {
public:
    void SetBlock(ItemsContentBlock* block);
    void SetText(platform::LocalizedText* text);

protected:
    void Update() override;

private:
    platform::Ref<ItemsContentBlock> _block;
    platform::Ref<platform::LocalizedText> _text;
};

}  // namespace sg
