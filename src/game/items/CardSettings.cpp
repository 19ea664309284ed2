// The card view shared by the shop's and the inventory's cards.
#include "items/CardSettings.h"

#include <fmt/format.h>

#include "core/DebugService.h"
#include "data/IResourceStorageService.h"
#include "data/ResourceType.h"
#include "platform/engine/SceneObject.h"
#include "platform/services/LocalizationPackage.h"
#include "platform/services/LocalizedText.h"
#include "platform/ui/Button.h"
#include "platform/ui/Spinner.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace sg {

// Fills in a card's view from values pushed by its owner. SetParts supplies the pieces and
// Construct the two services; after that each setter writes to its own piece and skips it when
// missing. The level, price and amount setters also switch their object on, so hiding one is a
// separate call made afterwards. SetPriceValue is the one step with a knock-on effect: it stores
// whether the gold suffices, and CardBlock turns that result into the overlay's colour.
void CardSettings::SetParts(const Parts& parts) {
    _isInfoButtonShow = parts.isInfoButtonShow;
    _bgImage = parts.bgImage;
    _mainImage = parts.mainImage;
    _amountValueObject = parts.amountValueObject;
    _amountValueText = parts.amountValueText;
    _levelValueObject = parts.levelValueObject;
    _levelValueText = parts.levelValueText;
    _priceObject = parts.priceObject;
    _priceText = parts.priceText;
    _isNewObject = parts.isNewObject;
    _blockObject = parts.blockObject;
    _blockImage = parts.blockImage;
    _mainButton = parts.mainButton;
    _nameLocalText = parts.nameLocalText;
    _infoLocalText = parts.infoLocalText;
    _spoilerText = parts.spoilerText;
    _infoButton = parts.infoButton;
    _spoilerButton = parts.spoilerButton;
    _spoilerBGImage = parts.spoilerBGImage;
}

void CardSettings::Construct(IResourceStorageService* resourceStorage,
                             platform::LocalizationPackage* localization) {
    _resourceStorage = resourceStorage;
    _localization = localization;
}

// Either service may be absent from the container; the null is kept, and SetLevelValue and
// SetPriceValue each handle it.
void CardSettings::InjectFrom(platform::di::Container& container) {
    Construct(container.TryResolve<IResourceStorageService>(),
              container.TryResolve<platform::LocalizationPackage>());
}

// The flag is applied only here, so the parts have to be set before Awake for it to count.
void CardSettings::Awake() {
    if (auto* info = _infoButton.Get()) info->Object().SetActive(_isInfoButtonShow);
}

void CardSettings::Show(const platform::Ref<platform::SceneObject>& object, bool on) {
    if (auto* o = object.Get()) o->SetActive(on);
}

// The flag is kept even when there is no spoiler button, so GetSpoiler still answers correctly.
void CardSettings::SetSpoiler(bool value) {
    _isSpoiler = value;
    if (auto* spoiler = _spoilerButton.Get()) spoiler->Object().SetActive(value);
}

void CardSettings::SetIsNew(bool value) {
    Show(_isNewObject, value);
}

void CardSettings::SetLevelValue(int level) {
    Show(_levelValueObject, true);
    // Without translations the key itself is displayed. The abbreviation is read at the time of
    // the call, and nothing in this class refreshes it, so a change of language needs another
    // call.
    const std::string abbreviation = _localization
                                         ? _localization->GetText(LEVEL_ABBR_TEXT_TRANSLATION_NAME)
                                         : std::string(LEVEL_ABBR_TEXT_TRANSLATION_NAME);
    if (auto* text = _levelValueText.Get())
        text->SetText(fmt::format("{} {}", level, abbreviation));
}

void CardSettings::SetActiveLevelObject(bool value) {
    Show(_levelValueObject, value);
}

// The affordability result is a snapshot: when the gold changes, this must be called again to
// bring the overlay up to date.
void CardSettings::SetPriceValue(float price) {
    Show(_priceObject, true);
    if (auto* text = _priceText.Get()) text->SetText(fmt::format("{} $", price));
    // The cast drops any fraction: a price of 99.5 is displayed as "99.5 $" but checked as 99.
    // With no storage the previous result stands, which on a fresh card is false and gives a red
    // overlay.
    if (_resourceStorage)
        _isResourceEnough = _resourceStorage->CheckResourcesIsEnough(
            ResourceType::Gold, static_cast<std::int32_t>(price));
    else
        DebugService::LogMessage("Resource storage = null", LogMessageType::ATTENTION);
    // Must follow the check, since the colour comes from its result. The overlay appears even when
    // the price is covered, so a card that is already owned needs CardUnblock afterwards.
    CardBlock();
}

// Hides or shows the price alone; the overlay is left as it was.
void CardSettings::SetActivePriceObject(bool value) {
    Show(_priceObject, value);
}

// Uses the stored result and does not ask for the gold again.
void CardSettings::CardBlock() {
    Show(_blockObject, true);
    if (auto* image = _blockImage.Get())
        image->SetColor(_isResourceEnough ? ENOUGH_COLOR : NOT_ENOUGH_COLOR);
}

void CardSettings::CardUnblock() {
    Show(_blockObject, false);
}

void CardSettings::SetAmountValue(float amount) {
    Show(_amountValueObject, true);
    if (auto* text = _amountValueText.Get())
        text->SetText(fmt::format("{}{}", AMOUNT_PREFIX, amount));
}

void CardSettings::SetActiveAmountObject(bool value) {
    Show(_amountValueObject, value);
}

// The card's picture may wait behind a turning "busy" wheel; the real picture stands upright.
void CardSettings::StopSpinning(platform::UiImage& image) {
    // Switching the spinner off leaves the image at whatever angle it had reached, hence the reset
    // of the rotation below, which also applies to images that have no spinner.
    if (auto* spinner = image.Object().GetComponent<platform::Spinner>())
        spinner->SetEnabled(false);
    image.GetTransform().SetLocalEulerAngles({});
}

void CardSettings::SetMainImageSprite(const platform::Sprite* sprite) {
    auto* image = _mainImage.Get();
    if (!image) return;
    image->SetSprite(sprite);
    StopSpinning(*image);
}

// The wheel stops as soon as the name is handed over, without checking that a sprite was found for
// it.
void CardSettings::SetMainImageSprite(const std::string& spriteName) {
    auto* image = _mainImage.Get();
    if (!image) return;
    image->SetSpriteName(spriteName);
    StopSpinning(*image);
}

void CardSettings::SetBGImageColor(float r, float g, float b, float a) {
    if (auto* image = _bgImage.Get()) image->SetColor({r, g, b, a});
}

// Takes a translation key, not the text to display.
void CardSettings::SetNameTranslationName(const std::string& name) {
    if (auto* text = _nameLocalText.Get()) text->SetTranslationName(name);
}

void CardSettings::SetInfoTranslationName(const std::string& name) {
    if (auto* text = _infoLocalText.Get()) text->SetTranslationName(name);
}

platform::Button* CardSettings::MainButton() const {
    return _mainButton.Get();
}

platform::UiImage* CardSettings::MainImage() const {
    return _mainImage.Get();
}

// A card without the mark counts as not new.
bool CardSettings::IsNewShown() const {
    auto* mark = _isNewObject.Get();
    return mark && mark->ActiveSelf();
}

bool CardSettings::IsBlocked() const {
    auto* block = _blockObject.Get();
    return block && block->ActiveSelf();
}

platform::Color CardSettings::BGImageColor() const {
    auto* image = _bgImage.Get();
    return image ? image->GetColor() : platform::Color::Clear();
}

// Returns the colour last set even while the overlay is hidden, so ask IsBlocked whether it is
// showing. A missing image gives the clear colour.
platform::Color CardSettings::BlockColor() const {
    auto* image = _blockImage.Get();
    return image ? image->GetColor() : platform::Color::Clear();
}

}  // namespace sg
