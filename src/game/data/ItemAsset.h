// A consumable item: its authored content and the player's stock of it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/Notification.h"
#include "data/ItemAssetContent.h"
#include "data/SavingData.h"
#include "services/ItemsData.h"

namespace sg {

class ISaveService;

/// The stock lives only in the item's entry of the save service's items record: the first
/// entry whose itemName is this item's ItemType name. The asset looks the entry up on every
/// access (the save service may rebuild its lists on a load), changes it in place and raises
/// ItemOnUpdate, on which the save service writes the items record.
///
/// The save service makes an entry for every item before it is used. Should one still be
/// missing (or no save service have been given), Amount and IsNew answer 0 and false and the
/// changes do nothing; both log an error instead of failing later.
class ItemAsset : public SavingData {
public:
    using ItemEvent = Notification<>;

    explicit ItemAsset(ItemAssetContent content);

    /// Raised after every change of the item's record.
    ItemEvent ItemOnUpdate;

    // Authored content.
    [[nodiscard]] const std::string& MainSprite() const { return _mainSprite; }
    [[nodiscard]] std::int32_t StorePrice() const { return _storePrice; }
    [[nodiscard]] const std::string& InfoTranslationName() const { return _infoTranslationName; }
    [[nodiscard]] const std::string& ItemNameTranslationName() const {
        return _itemNameTranslationName;
    }
    /// Name of the object template of the item's in-game object.
    [[nodiscard]] const std::string& ItemTemplate() const { return _itemTemplate; }
    [[nodiscard]] const std::string& ItemName() const { return _itemName; }
    void SetItemName(std::string value) { _itemName = std::move(value); }
    [[nodiscard]] sg::ItemType ItemTypeValue() const { return _itemType; }
    void SetItemTypeValue(sg::ItemType value) { _itemType = value; }
    [[nodiscard]] bool IsSpoiler() const { return _isSpoiler; }
    void SetIsSpoiler(bool value) { _isSpoiler = value; }
    /// Position in the content service's sorted item list.
    [[nodiscard]] std::int32_t Index() const { return _index; }
    void SetIndex(std::int32_t value) { _index = value; }
    /// The ItemType name: the key of the item's save record.
    [[nodiscard]] std::string_view TypeName() const { return ToString(_itemType); }

    // Read from the item's save record.
    [[nodiscard]] std::int32_t Amount() const;
    [[nodiscard]] bool IsNew() const;
    /// The save service's local items record (its list is shared with the service).
    [[nodiscard]] sg::ItemsData ItemsData() const;

    void Construct(ISaveService* saveService) { _saveService = saveService; }

    /// Copies amount and new flag of this item's entry in `itemsData` into the local record,
    /// then raises ItemOnUpdate. Nothing happens (but a log line) when `itemsData` has no entry.
    void ItemUpdate(const sg::ItemsData& itemsData);
    void AddAmount(std::int32_t value);
    /// Spends `value` items. The amount is not checked: callers only offer owned items.
    void Use(std::int32_t value);
    void SetNotNew();

    /// This item's entry in `itemsData`, or nullptr. The pointer is valid while the list is
    /// neither rebuilt nor resized.
    [[nodiscard]] ItemsSaveData* FindCurrentItemsSaveDataFrom(const sg::ItemsData& itemsData) const;

private:
    /// The local entry, or nullptr after logging why there is none.
    ItemsSaveData* LocalRecord() const;

    std::string _itemName;
    std::string _itemNameTranslationName;
    sg::ItemType _itemType;
    std::string _itemTemplate;
    std::string _mainSprite;
    std::string _infoTranslationName;
    std::int32_t _storePrice = 0;
    bool _isSpoiler = false;
    ISaveService* _saveService = nullptr;
    std::int32_t _index = 0;
};

}  // namespace sg
