// A resource package's card in the shop's resource section (the free gold of a rewarded video).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace sg::platform {
class Button;
class LocalizedText;
class UiImage;
}  // namespace sg::platform

namespace sg {

class ResourcePackageAsset;

/// The rewarded package's button starts the placement's rewarded video; the gold comes from the
/// advertising service once the video was watched to the end.
class ResourceCard : public platform::Component {
public:
    struct Parts {
        platform::Button* button = nullptr;
        platform::UiImage* spriteRenderer = nullptr;
        platform::LocalizedText* titleText = nullptr;
        platform::LocalizedText* descriptionText = nullptr;
        platform::LocalizedText* priceText = nullptr;
    };
    static constexpr const char* FREE_TRANSLATION_NAME = "SHOP.FREE";

    void SetParts(const Parts& parts);
    void SetResourcePackageAsset(std::shared_ptr<const ResourcePackageAsset> package) {
        _resourcePackageAsset = std::move(package);
    }
    void SetAdPlacement(std::string placement) { _adPlacement = std::move(placement); }
    const std::string& AdPlacement() const { return _adPlacement; }
    std::int32_t Index() const { return _index; }

    void UpdateCard(const std::shared_ptr<const ResourcePackageAsset>& resourcePackage);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowRewardedVideo();

    std::shared_ptr<const ResourcePackageAsset> _resourcePackageAsset;
    std::string _adPlacement;
    platform::Ref<platform::Button> _button;
    platform::Ref<platform::UiImage> _spriteRenderer;
    platform::Ref<platform::LocalizedText> _titleText;
    platform::Ref<platform::LocalizedText> _descriptionText;
    platform::Ref<platform::LocalizedText> _priceText;
    std::int32_t _index = 0;
    bool _listening = false;
};

}  // namespace sg
