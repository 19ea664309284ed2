// The in-memory save: loading, defaults, reconciliation with the content and record writes.
#include "services/MemorySaveService.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "core/DebugService.h"
#include "data/HeroAsset.h"
#include "data/IGameContentService.h"
#include "platform/engine/Random.h"
#include "platform/log/PlatformLog.h"
#include "platform/storage/IPreferenceStore.h"
#include "platform/storage/JsonCodec.h"

namespace sg {

namespace {

// Holds the player's save as JSON text in an ordered map keyed by node path, with five parsed
// records beside it. StartupLoad gives the heroes this service, lets LoadData read each record or
// create its defaults, then registers the hero handlers and raises the finish event. After that a
// hero's update writes the heroes record back through SaveData. Paths contain the player id, so a
// new id leads to a fresh set of nodes. The content service and content names have to be set
// before loading, because heroes and defaults come from them.
constexpr ISavingData::SavingData ALL_RECORDS[] = {
    ISavingData::SavingData::Heroes, ISavingData::SavingData::Items,
    ISavingData::SavingData::Resources, ISavingData::SavingData::Inventory,
    ISavingData::SavingData::Statistics};

std::string UserPath(ISavingData::SavingSource source, const std::string& playerId) {
    return std::string(ToString(source)) + "/" + playerId;
}

// For player id "4_123456" the heroes node is "Users/4_123456/Heroes".
std::string ChildPath(const std::string& userPath, ISavingData::SavingData data) {
    return userPath + "/" + std::string(ToString(data));
}

}  // namespace

MemorySaveService::MemorySaveService(platform::IPreferenceStore& preferences,
                                     platform::Random& random)
    : _preferences(preferences), _random(random) {}

MemorySaveService::~MemorySaveService() {
    // Heroes live for the process; a handler of a service that is gone must not be called.
    for (const auto& hero : _registeredHeroes) {
        hero->HeroOnUpdate.Remove(this, &MemorySaveService::OnHeroUpdate);
    }
}

void MemorySaveService::Construct(IGameContentService* gameContentService) {
    _gameContentService = gameContentService;
}

// Call this before a load: the names feed the defaults of items, resources and statistics, and the
// reconciling of stored items.
void MemorySaveService::SetContentNames(std::vector<std::string> items,
                                        std::vector<std::string> resources,
                                        std::vector<std::string> mobs) {
    _contentNames.items = std::move(items);
    _contentNames.resources = std::move(resources);
    _contentNames.mobs = std::move(mobs);
}

const std::string& MemorySaveService::PlayerID() {
    // The preference store is asked on every call and wins over the cached member, so deleting the
    // key is enough to get a new id. The returned reference is to that member, whose text changes
    // when the id does.
    if (_preferences.HasKey(PLAYER_ID)) {
        _playerID = _preferences.GetString(PLAYER_ID);
        return _playerID;
    }
    const int first = _random.Range(0, 10);
    const int second = _random.Range(100000, 1000000);
    // Draws of 4 and 123456 give "4_123456". The id is stored at once, so later calls find the
    // same one.
    _playerID = fmt::format("{}_{}", first, second);
    _preferences.SetString(PLAYER_ID, _playerID);
    return _playerID;
}

// Not const, because asking for the player id may create and store it.
std::string MemorySaveService::NodePath(ISavingData::SavingSource source,
                                        ISavingData::SavingData data) {
    return ChildPath(UserPath(source, PlayerID()), data);
}

std::optional<std::string> MemorySaveService::NodeJson(std::string_view path) const {
    const auto it = _nodes.find(path);
    if (it == _nodes.end()) return std::nullopt;
    return it->second;
}

// Leaves the write counts alone, so WriteCount reports writes made through SaveData only.
void MemorySaveService::SetNodeJson(std::string path, std::string json) {
    _nodes.insert_or_assign(std::move(path), std::move(json));
}

int MemorySaveService::WriteCount(std::string_view path) const {
    // Looked up with find, so asking about an unwritten path gives 0 without adding an entry.
    const auto it = _writeCounts.find(path);
    return it == _writeCounts.end() ? 0 : it->second;
}

const ISavingData& MemorySaveService::SaveData(const ISavingData& savingData) {
    const std::string path =
        ChildPath(UserPath(savingData.GetSavingSource(), PlayerID()), savingData.GetSavingData());
    std::string json;
    // The record's own GetSavingData picks the cast, and the cast is unchecked: a type has to
    // report the value that belongs to it.
    switch (savingData.GetSavingData()) {
        case ISavingData::SavingData::Heroes:
            json = platform::ToJson(static_cast<const HeroesData&>(savingData));
            break;
        case ISavingData::SavingData::Items:
            json = platform::ToJson(static_cast<const ItemsData&>(savingData));
            break;
        case ISavingData::SavingData::Resources:
            json = platform::ToJson(static_cast<const ResourcesData&>(savingData));
            break;
        case ISavingData::SavingData::Inventory:
            json = platform::ToJson(static_cast<const InventoryData&>(savingData));
            break;
        case ISavingData::SavingData::Statistics:
            json = platform::ToJson(static_cast<const StatisticsData&>(savingData));
            break;
        default:
            throw std::invalid_argument(
                "unknown SavingData value " +
                std::to_string(static_cast<std::int32_t>(savingData.GetSavingData())));
    }
    // The node is replaced as a whole; nothing of the earlier text is merged in.
    _nodes.insert_or_assign(path, std::move(json));
    ++_writeCounts[path];
    return savingData;
}

// Returns false both for a missing node and for an unreadable one. LoadData then builds defaults
// and saves them, which overwrites the unreadable text.
template <class Record>
bool MemorySaveService::ReadNode(const std::string& userPath, ISavingData::SavingData data,
                                 Record& out) {
    const std::string path = ChildPath(userPath, data);
    const auto stored = NodeJson(path);
    if (!stored) return false;
    // Parsed into a local record, so a failed read leaves out as it was.
    Record record;
    std::string error;
    if (!platform::FromJson(*stored, record, &error)) {
        DebugService::LogMessage(
            fmt::format("Stored {} could not be read ({}); starting it anew", path, error),
            LogMessageType::ERROR);
        return false;
    }
    out = std::move(record);
    return true;
}

std::vector<std::string> MemorySaveService::HeroNames() const {
    std::vector<std::string> names;
    names.reserve(_heroes.size());
    for (const auto& hero : _heroes) names.emplace_back(hero->TypeName());
    return names;
}

bool MemorySaveService::SavingSourceExists(ISavingData::SavingSource savingSource) {
    // The closing slash keeps id "4_123456" from matching nodes of "4_1234567". Keys are ordered,
    // so the first one not below the prefix settles the question.
    const std::string prefix = UserPath(savingSource, PlayerID()) + "/";
    const auto it = _nodes.lower_bound(prefix);
    return it != _nodes.end() && it->first.starts_with(prefix);
}

bool MemorySaveService::LoadData(ISavingData::SavingSource savingSource) {
    if (_gameContentService) _heroes = _gameContentService->HeroAssets();
    // Has to be read before the writes below, which create nodes and would make a new player look
    // like an existing one.
    const bool exists = SavingSourceExists(savingSource);
    const std::string userPath = UserPath(savingSource, PlayerID());
    const std::vector<std::string> heroNames = HeroNames();

    HeroesData heroes;
    if (ReadNode(userPath, ISavingData::SavingData::Heroes, heroes)) {
        SaveDefaults::ReconcileHeroesData(heroes, heroNames);
    } else {
        heroes = SaveDefaults::NewPlayerHeroesData(heroNames);
    }
    _localHeroesData = heroes;
    // Written in both cases, since reconciling may have changed a record that was read.
    SaveData(_localHeroesData);
    // No handlers are added here: LoadData can run again, and each extra registration would repeat
    // the write on a hero's update.
    PushHeroes(false);

    ResourcesData resources;
    // A stored resources record is taken as it is and not written back; only new defaults are
    // saved.
    if (!ReadNode(userPath, ISavingData::SavingData::Resources, resources)) {
        resources = SaveDefaults::NewPlayerResourcesData(_contentNames.resources);
        _localResourcesData = resources;
        SaveData(_localResourcesData);
    } else {
        _localResourcesData = resources;
    }

    ItemsData items;
    if (ReadNode(userPath, ISavingData::SavingData::Items, items)) {
        SaveDefaults::ReconcileItemsData(items, _contentNames.items);
    } else {
        items = SaveDefaults::NewPlayerItemsData(_contentNames.items);
    }
    _localItemsData = items;
    SaveData(_localItemsData);

    InventoryData inventory;
    // Handled like resources, except that the defaults need no content names.
    if (!ReadNode(userPath, ISavingData::SavingData::Inventory, inventory)) {
        inventory = SaveDefaults::NewPlayerInventoryData();
        _localInventoryData = inventory;
        SaveData(_localInventoryData);
    } else {
        _localInventoryData = inventory;
    }

    StatisticsData statistics;
    if (!ReadNode(userPath, ISavingData::SavingData::Statistics, statistics)) {
        statistics = SaveDefaults::NewPlayerStatisticsData(_contentNames.mobs);
    }
    _localStatisticsData = statistics;
    // Statistics are written on each load, even when they were read unchanged.
    SaveData(_localStatisticsData);
    // Tells whether the player had data before this load, not whether nodes exist now.
    return exists;
}

void MemorySaveService::PushHeroes(bool registerHandlers) {
    for (const auto& hero : _heroes) {
        hero->UpdateHero(_localHeroesData);
        if (registerHandlers) {
            hero->HeroOnUpdate.Add(this, &MemorySaveService::OnHeroUpdate);
            // Kept apart from _heroes, which a later load may replace, so the destructor can still
            // reach every hero that holds a handler.
            _registeredHeroes.push_back(hero);
        }
    }
}

void MemorySaveService::StartupLoad() {
    DebugService::LogMessage("Load Data Begin", LogMessageType::SAVES);
    if (_gameContentService) _heroes = _gameContentService->HeroAssets();
    // The heroes get the service before LoadData calls UpdateHero on them.
    for (const auto& hero : _heroes) hero->Construct(this);
    LoadData(ISavingData::SavingSource::Users);

    nlohmann::ordered_json snapshot = nlohmann::ordered_json::object();
    const std::string userPath = UserPath(ISavingData::SavingSource::Users, PlayerID());
    for (const auto data : ALL_RECORDS) {
        if (const auto stored = NodeJson(ChildPath(userPath, data))) {
            // Exceptions are switched off, so text that is not JSON becomes a discarded value in
            // the log line instead of ending the load.
            snapshot[std::string(ToString(data))] =
                nlohmann::ordered_json::parse(*stored, nullptr, false);
        }
    }
    platform::PlatformLog::Info("Load Task Completed with " + snapshot.dump());
    // Handlers are registered for a new player too: the load has just written their defaults,
    // and a first session whose progress is never written would be lost at the next load.
    PushHeroes(true);
    // Raised after the handlers are in place, so a hero update caused by a listener is already
    // saved.
    _onDataLoadedFinishEvent.Raise();
    if (_gameContentService) _gameContentService->ActivateAndSortingLists();
    DebugService::LogMessage("Load Data Finish", LogMessageType::SAVES);
}

void MemorySaveService::EraseSave(ISavingData::SavingSource savingSource) {
    // The prefix is built from the old id, so it has to be taken before the key is deleted.
    const std::string prefix = UserPath(savingSource, PlayerID()) + "/";
    for (auto it = _nodes.lower_bound(prefix);
         it != _nodes.end() && it->first.starts_with(prefix);) {
        // Matching keys are adjacent in the ordered map, and erase returns the next one, so the
        // loop ends at the first foreign key.
        it = _nodes.erase(it);
    }
    // With the key gone, the PlayerID call draws and stores a new id. The records in memory are
    // not reset here; a SaveData before the next load writes them under the new id.
    _preferences.DeleteKey(PLAYER_ID);
    (void)PlayerID();
}

// Shared by all heroes and told nothing about which one changed, so it writes the whole record.
void MemorySaveService::OnHeroUpdate() {
    SaveData(_localHeroesData);
}

}  // namespace sg
