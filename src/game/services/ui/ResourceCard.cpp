// A resource package's card in the shop.
#include "services/ui/ResourceCard.h"

#include "data/ResourcePackageAsset.h"
#include "platform/engine/SceneObject.h"
#include "platform/services/LocalizedText.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiImage.h"
#include "services/AdvertisementMediation.h"

namespace sg {

// Fills a shop card from its package and, for a rewarded package, ties the button to a video
// advertisement. The parts and the package have to be set before the card is enabled, because
// OnEnable decides then whether to listen; Start later names the object and fills in the texts and
// picture.
void ResourceCard::SetParts(const Parts& parts) {
    _button = parts.button;
    _spriteRenderer = parts.spriteRenderer;
    _titleText = parts.titleText;
    _descriptionText = parts.descriptionText;
    _priceText = parts.priceText;
}

void ResourceCard::Start() {
    _index = GetTransform().SiblingIndex();
    if (_resourcePackageAsset)
        Object().SetName(_resourcePackageAsset->ResourceNameTranslationName() + " package");
    UpdateCard(_resourcePackageAsset);
}

void ResourceCard::OnEnable() {
    auto* button = _button.Get();
    if (!button || !_resourcePackageAsset || !_resourcePackageAsset->IsRewarded()) return;
    button->onClick.Add(this, &ResourceCard::ShowRewardedVideo);
    // Remembered so that OnDisable removes only what was added, even if the package has been
    // replaced meanwhile.
    _listening = true;
}

void ResourceCard::OnDisable() {
    if (auto* button = _button.Get(); button && _listening)
        button->onClick.Remove(this, &ResourceCard::ShowRewardedVideo);
    _listening = false;
}

void ResourceCard::UpdateCard(const std::shared_ptr<const ResourcePackageAsset>& resourcePackage) {
    if (!resourcePackage) return;
    if (auto* picture = _spriteRenderer.Get())
        picture->SetSpriteName(resourcePackage->MainSprite());
    if (auto* title = _titleText.Get())
        title->SetTranslationName(resourcePackage->ResourceNameTranslationName());
    if (auto* description = _descriptionText.Get())
        description->SetTranslationName(resourcePackage->InfoTranslationName());
    // Only a price of zero or less is written, as the "free" text. A positive price leaves the
    // label untouched.
    if (auto* price = _priceText.Get(); price && resourcePackage->Price() <= 0)
        price->SetTranslationName(FREE_TRANSLATION_NAME);
}

void ResourceCard::ShowRewardedVideo() {
    if (AdvertisementMediation* ads = AdvertisementMediation::Instance())
        ads->ShowAD(AdvertisementMediation::ADsType::RewardedVideo, _adPlacement);
}

}  // namespace sg
