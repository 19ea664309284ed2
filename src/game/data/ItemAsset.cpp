// The item's stock in the save record.
#include "data/ItemAsset.h"

#include <fmt/format.h>

#include "core/DebugService.h"
#include "data/Counter.h"
#include "services/ISaveService.h"

namespace sg {

// Keeps an item's authored content in the object and reaches its stock through the save service.
// Amount, IsNew and the changing methods go through LocalRecord, which finds the entry by type
// name on every call and logs when there is none. A change writes into that entry first and raises
// ItemOnUpdate afterwards, so listeners see the new values. Construct has to supply the save
// service before the stock can be used.
ItemAsset::ItemAsset(ItemAssetContent content)
    : _itemName(std::move(content.itemName)),
      _itemNameTranslationName(std::move(content.itemNameTranslationName)),
      _itemType(content.itemType),
      _itemTemplate(std::move(content.itemTemplate)),
      _mainSprite(std::move(content.mainSprite)),
      _infoTranslationName(std::move(content.infoTranslationName)),
      _storePrice(content.storePrice),
      _isSpoiler(content.isSpoiler) {}

sg::ItemsData ItemAsset::ItemsData() const {
    return _saveService ? _saveService->LocalItemsData() : sg::ItemsData{};
}

// The argument is const, yet the returned pointer is writable, because the entries sit behind
// itemsSaveDatas and are not part of the struct itself. The first of two entries with the same
// name wins, and a list that is not set counts as having no entry.
ItemsSaveData* ItemAsset::FindCurrentItemsSaveDataFrom(const sg::ItemsData& itemsData) const {
    if (!itemsData.itemsSaveDatas) return nullptr;
    for (ItemsSaveData& record : *itemsData.itemsSaveDatas)
        if (record.itemName == TypeName()) return &record;
    return nullptr;
}

ItemsSaveData* ItemAsset::LocalRecord() const {
    if (!_saveService) {
        DebugService::LogMessage(fmt::format("Item {} has no save service", TypeName()),
                                 LogMessageType::ERROR);
        return nullptr;
    }
    ItemsSaveData* record = FindCurrentItemsSaveDataFrom(_saveService->LocalItemsData());
    if (!record)
        DebugService::LogMessage(fmt::format("Item {} has no save record", TypeName()),
                                 LogMessageType::ERROR);
    return record;
}

std::int32_t ItemAsset::Amount() const {
    const ItemsSaveData* record = LocalRecord();
    return record ? record->amount : 0;
}

bool ItemAsset::IsNew() const {
    const ItemsSaveData* record = LocalRecord();
    return record && record->isNew;
}

void ItemAsset::ItemUpdate(const sg::ItemsData& itemsData) {
    // The source is looked up before the local entry, so a missing source leaves the stock
    // untouched and raises nothing.
    const ItemsSaveData* loaded = FindCurrentItemsSaveDataFrom(itemsData);
    if (!loaded) {
        DebugService::LogMessage(fmt::format("Item {} has no record to load", TypeName()),
                                 LogMessageType::ERROR);
        return;
    }
    // Copied before the write: `loaded` may be the local entry itself.
    const std::int32_t amount = loaded->amount;
    const bool isNew = loaded->isNew;
    ItemsSaveData* record = LocalRecord();
    if (!record) return;
    record->amount = amount;
    record->isNew = isNew;
    ItemOnUpdate.Raise();
}

void ItemAsset::AddAmount(std::int32_t value) {
    ItemsSaveData* record = LocalRecord();
    if (!record) return;
    // Not a plain +, because signed overflow is undefined behaviour in C++.
    record->amount = SaturatingAdd(record->amount, value);
    ItemOnUpdate.Raise();
}

void ItemAsset::Use(std::int32_t value) {
    ItemsSaveData* record = LocalRecord();
    if (!record) return;
    record->amount -= value;
    ItemOnUpdate.Raise();
}

void ItemAsset::SetNotNew() {
    ItemsSaveData* record = LocalRecord();
    if (!record) return;
    record->isNew = false;
    ItemOnUpdate.Raise();
}

}  // namespace sg
