// The view every hero and item card of the shop and the inventory shares: background, picture,
// name and description, level, price with its block overlay, amount, "new" mark and spoiler cover.
#pragma once

#include <string>

#include "platform/di/Container.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace sg::platform {
class Button;
class LocalizationPackage;
class LocalizedText;
class SceneObject;
class Sprite;
class Text;
class UiImage;
}  // namespace sg::platform

namespace sg {

class IResourceStorageService;

/// The parts are authored with the card's template (SetParts); any of them may be missing, and
/// what would go on a missing part is skipped. The gold store and the translations come from the
/// composition container.
///
/// The block overlay tells at a glance whether the player can pay: green when his gold covers
/// the price, red when not. A bought hero or a held item has no overlay.
class CardSettings : public platform::Component, public platform::di::IInjectable {
public:
    static constexpr const char* AMOUNT_PREFIX = "x";
    static constexpr const char* LEVEL_ABBR_TEXT_TRANSLATION_NAME = "Text/\"LEVEL\" Abbr. Text";
    static constexpr platform::Color ENOUGH_COLOR{0, 1, 0, 1};
    static constexpr platform::Color NOT_ENOUGH_COLOR{1, 0, 0, 1};

    struct Parts {
        bool isInfoButtonShow = false;
        platform::UiImage* bgImage = nullptr;
        platform::UiImage* mainImage = nullptr;
        platform::SceneObject* amountValueObject = nullptr;
        platform::Text* amountValueText = nullptr;
        platform::SceneObject* levelValueObject = nullptr;
        platform::Text* levelValueText = nullptr;
        platform::SceneObject* priceObject = nullptr;
        platform::Text* priceText = nullptr;
        platform::SceneObject* isNewObject = nullptr;
        platform::SceneObject* blockObject = nullptr;
        platform::UiImage* blockImage = nullptr;
        platform::Button* mainButton = nullptr;
        platform::LocalizedText* nameLocalText = nullptr;
        platform::LocalizedText* infoLocalText = nullptr;
        platform::LocalizedText* spoilerText = nullptr;
        platform::Button* infoButton = nullptr;
        platform::Button* spoilerButton = nullptr;
        platform::UiImage* spoilerBGImage = nullptr;
    };

    void SetParts(const Parts& parts);
    void Construct(IResourceStorageService* resourceStorage,
                   platform::LocalizationPackage* localization);
    void InjectFrom(platform::di::Container& container) override;

    void SetSpoiler(bool value);
    bool GetSpoiler() const { return _isSpoiler; }
    void SetIsNew(bool value);
    /// The level, a space and the translated level abbreviation.
    void SetLevelValue(int level);
    void SetActiveLevelObject(bool value);
    /// The price followed by " $"; works out whether the gold covers it and shows the overlay.
    void SetPriceValue(float price);
    void SetActivePriceObject(bool value);
    void CardBlock();
    void CardUnblock();
    /// "x" followed by the amount.
    void SetAmountValue(float amount);
    void SetActiveAmountObject(bool value);
    /// Shows the sprite; a Spinner on the main image (its "busy" wheel) is switched off and the
    /// image turned upright again.
    void SetMainImageSprite(const platform::Sprite* sprite);
    /// The same by sprite name ("heroes/Ashmo/portrait"), as content names its pictures.
    void SetMainImageSprite(const std::string& spriteName);
    void SetBGImageColor(float r, float g, float b, float a);
    void SetNameTranslationName(const std::string& name);
    void SetInfoTranslationName(const std::string& name);

    bool IsResourceEnough() const { return _isResourceEnough; }
    platform::Button* MainButton() const;
    platform::UiImage* MainImage() const;
    bool IsNewShown() const;
    bool IsBlocked() const;
    platform::Color BGImageColor() const;
    platform::Color BlockColor() const;

protected:
    void Awake() override;

private:
    static void Show(const platform::Ref<platform::SceneObject>& object, bool on);
    static void StopSpinning(platform::UiImage& image);

    bool _isInfoButtonShow = false;
    platform::Ref<platform::UiImage> _bgImage;
    platform::Ref<platform::UiImage> _mainImage;
    platform::Ref<platform::SceneObject> _amountValueObject;
    platform::Ref<platform::Text> _amountValueText;
    platform::Ref<platform::SceneObject> _levelValueObject;
    platform::Ref<platform::Text> _levelValueText;
    platform::Ref<platform::SceneObject> _priceObject;
    platform::Ref<platform::Text> _priceText;
    platform::Ref<platform::SceneObject> _isNewObject;
    platform::Ref<platform::SceneObject> _blockObject;
    platform::Ref<platform::UiImage> _blockImage;
    platform::Ref<platform::Button> _mainButton;
    platform::Ref<platform::LocalizedText> _nameLocalText;
    platform::Ref<platform::LocalizedText> _infoLocalText;
    platform::Ref<platform::LocalizedText> _spoilerText;
    platform::Ref<platform::Button> _infoButton;
    platform::Ref<platform::Button> _spoilerButton;
    platform::Ref<platform::UiImage> _spoilerBGImage;
    bool _isSpoiler = false;
    bool _isResourceEnough = false;
    IResourceStorageService* _resourceStorage = nullptr;
    platform::LocalizationPackage* _localization = nullptr;
};

}  // namespace sg
