// The menus' gold counter.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Tween.h"

namespace sg::platform {
class Text;
}

namespace sg {

class IResourceStorageService;

/// While active, with a storage service, it follows GoldAmountChanged: every refresh counts the
/// text up from 0 to the current whole gold over GOLD_COUNT_DURATION of real time (menus count
/// even when the game is frozen). A refresh during a count replaces it.
class UIGoldBlock : public platform::Component {
public:
    static constexpr float GOLD_COUNT_DURATION = 0.5f;

    /// The storage service must outlive the block (it lives for the whole process).
    void Construct(IResourceStorageService* resourceStorageService) {
        _resourceStorageService = resourceStorageService;
    }
    void SetGoldValueText(platform::Text* text) { _goldValueText = text; }

    void Refresh();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    IResourceStorageService* _resourceStorageService = nullptr;
    IResourceStorageService* _subscribedTo = nullptr;
    platform::Ref<platform::Text> _goldValueText;
    platform::Tween _count;
};

}  // namespace sg
