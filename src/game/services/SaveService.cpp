// The cloud save: player id, loading and rebuilding the records, damaged data, writes, erase.
#include "services/SaveService.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "core/DebugService.h"
#include "data/EnemyData.h"
#include "data/HeroAsset.h"
#include "data/IGameContentService.h"
#include "data/ItemAsset.h"
#include "data/ResourceAsset.h"
#include "platform/cloud/NodeJson.h"
#include "platform/engine/Component.h"
#include "platform/engine/Random.h"
#include "platform/log/PlatformLog.h"
#include "platform/storage/IPreferenceStore.h"
#include "platform/storage/JsonCodec.h"
#include "services/IOnlineStartupService.h"
#include "services/Network.h"
#include "services/RecordCopy.h"
#include "services/SaveRanges.h"

namespace sg {

namespace {

using Json = nlohmann::ordered_json;
using platform::CloudTask;
using platform::DataSnapshot;

constexpr ISavingData::SavingData ALL_RECORDS[] = {
    ISavingData::SavingData::Heroes, ISavingData::SavingData::Items,
    ISavingData::SavingData::Resources, ISavingData::SavingData::Inventory,
    ISavingData::SavingData::Statistics};

/// The order a load writes the records it rebuilt in.
constexpr ISavingData::SavingData WRITE_ORDER[] = {
    ISavingData::SavingData::Heroes, ISavingData::SavingData::Resources,
    ISavingData::SavingData::Items, ISavingData::SavingData::Inventory,
    ISavingData::SavingData::Statistics};

/// Problems with stored data are logged whatever the debug switch says: they mean the player's
/// progress is at stake, and the line is what a support request starts from.
void LogProblem(std::string_view line) {
    platform::PlatformLog::Error(std::string("save: ") + std::string(line));
}

std::string UtcStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

bool Contains(const std::vector<std::string>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

std::string Quoted(const std::vector<std::string>& names) {
    std::string text;
    for (const auto& name : names) {
        if (!text.empty()) text += ", ";
        text += '"' + name + '"';
    }
    return text;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) {
        if (!text.empty()) text += "; ";
        text += line;
    }
    return text;
}

/// Calls use with the record as its own type.
template <class Use>
decltype(auto) VisitRecord(const ISavingData& savingData, Use&& use) {
    switch (savingData.GetSavingData()) {
        case ISavingData::SavingData::Heroes:
            return use(static_cast<const HeroesData&>(savingData));
        case ISavingData::SavingData::Items:
            return use(static_cast<const ItemsData&>(savingData));
        case ISavingData::SavingData::Resources:
            return use(static_cast<const ResourcesData&>(savingData));
        case ISavingData::SavingData::Inventory:
            return use(static_cast<const InventoryData&>(savingData));
        case ISavingData::SavingData::Statistics:
            return use(static_cast<const StatisticsData&>(savingData));
    }
    throw std::invalid_argument(
        "unknown SavingData value " +
        std::to_string(static_cast<std::int32_t>(savingData.GetSavingData())));
}

/// The record as a JSON tree, made where the database does its work (its worker thread, for the
/// file): the writer owns a deep copy taken now, so what is written is the record as it is at this
/// call whatever the game changes meanwhile, and the frame pays for the copy instead of the JSON.
platform::JsonTreeWriter RecordWriter(const ISavingData& savingData) {
    return VisitRecord(savingData, [](const auto& record) -> platform::JsonTreeWriter {
        using Record = std::decay_t<decltype(record)>;
        auto copy = std::make_shared<const Record>(DeepCopy(record));
        return [copy = std::move(copy)] { return platform::ToJsonValue(*copy); };
    });
}

/// A copy that still shares the record's parts: it goes on seeing the game's changes.
std::shared_ptr<const ISavingData> SharedView(const ISavingData& savingData) {
    return VisitRecord(savingData, [](const auto& record) -> std::shared_ptr<const ISavingData> {
        return std::make_shared<const std::decay_t<decltype(record)>>(record);
    });
}

}  // namespace

/// The player's node as one load found it: the readable value, and the records whose stored
/// text the database could not read (by record name, with the reason).
struct SaveService::StoredUser {
    DataSnapshot snapshot;
    std::map<std::string, std::string, std::less<>> unreadable;
};

SaveService::SaveService(platform::ICloudDatabase& database,
                         platform::IPreferenceStore& preferences, platform::Random& random)
    : _database(database), _preferences(preferences), _random(random) {
    if (!s_instance) s_instance = this;
}

SaveService::~SaveService() {
    _life->alive = false;
    if (_onlineStartupService && _onlineStartupLife && _onlineStartupLife->alive)
        _onlineStartupService->OnInitializedEvent().Remove(
            this, &SaveService::OnOnlineStartupInitialized);
    RemoveHandlers();
    StopListening();
    if (s_instance == this) s_instance = nullptr;
}

void SaveService::Construct(IGameContentService* gameContentService) {
    _gameContentService = gameContentService;
}

void SaveService::Construct(IOnlineStartupService* onlineStartupService,
                            IGameContentService* gameContentService) {
    _gameContentService = gameContentService;
    _onlineStartupService = onlineStartupService;
    if (!onlineStartupService) return;
    if (auto* component = dynamic_cast<platform::Component*>(onlineStartupService))
        _onlineStartupLife = component->Token();
    onlineStartupService->OnInitializedEvent().Add(this, &SaveService::OnOnlineStartupInitialized);
}

void SaveService::SetHeroes(std::vector<std::shared_ptr<HeroAsset>> heroes) {
    _heroes = std::move(heroes);
    _heroesGiven = true;
}

void SaveService::SetItems(std::vector<std::shared_ptr<ItemAsset>> items) {
    _items = std::move(items);
    _itemsGiven = true;
}

void SaveService::SetResources(std::vector<std::shared_ptr<ResourceAsset>> resources) {
    _resources = std::move(resources);
}

void SaveService::SetMobs(std::vector<std::shared_ptr<EnemyData>> mobs) {
    _enemies = std::move(mobs);
}

void SaveService::SetContentNames(std::vector<std::string> items,
                                  std::vector<std::string> resources,
                                  std::vector<std::string> mobs) {
    _contentNames.items = std::move(items);
    _contentNames.resources = std::move(resources);
    _contentNames.mobs = std::move(mobs);
}

const std::string& SaveService::PlayerID() {
    if (_preferences.HasKey(PLAYER_ID)) {
        std::string stored = _preferences.GetString(PLAYER_ID);
        const std::string problem = platform::NodePath::NameProblem(stored);
        if (problem.empty()) {
            _playerID = std::move(stored);
            return _playerID;
        }
        // Such an id can name no node, so no data can exist under it: a new one is made.
        LogProblem(fmt::format("the stored player id \"{}\" is unusable ({}); making a new one",
                               stored, problem));
    }
    const int first = _random.Range(0, 10);
    const int second = _random.Range(100000, 1000000);
    _playerID = fmt::format("{}_{}", first, second);
    _preferences.SetString(PLAYER_ID, _playerID);
    return _playerID;
}

platform::DatabaseReference SaveService::UserReference(ISavingData::SavingSource source) {
    return _database.Root().Child(ToString(source)).Child(PlayerID());
}

std::string SaveService::NodePath(ISavingData::SavingSource source, ISavingData::SavingData data) {
    return fmt::format("{}/{}/{}", ToString(source), PlayerID(), ToString(data));
}

// --- change listener --------------------------------------------------------------------------

void SaveService::ListenToPlayer() {
    const std::string& id = PlayerID();
    if (_listener != platform::NO_LISTENER && _listenedPlayerID == id) return;
    if (_listener != platform::NO_LISTENER) _userDataSnapshot.reset();  // the old player's
    StopListening();
    _listenedPlayerID = id;
    _listener =
        UserReference(ISavingData::SavingSource::Users)
            .AddValueListener([this](const platform::ValueChange& change) { OnUserValue(change); },
                              _life);
}

void SaveService::StopListening() {
    if (_listener == platform::NO_LISTENER) return;
    _database.RemoveValueListener(_listener);
    _listener = platform::NO_LISTENER;
}

void SaveService::OnUserValue(const platform::ValueChange& change) {
    if (change.databaseError) {
        // During the start-up load a record that is not JSON is the load's to report: it reads
        // the records one by one, and the database names each one as it keeps its text aside.
        const bool loadReports =
            _startup == Startup::Loading &&
            change.databaseError->code == platform::CloudErrorCode::MalformedData;
        if (!loadReports) platform::PlatformLog::Error(change.databaseError->Describe());
        return;
    }
    _userDataSnapshot = change.snapshot;
}

// --- content ------------------------------------------------------------------------------------

void SaveService::TakeContent() {
    if (!_gameContentService) return;
    if (!_heroesGiven) _heroes = _gameContentService->HeroAssets();
    if (!_itemsGiven && !_gameContentService->ItemAssets().empty())
        _items = _gameContentService->ItemAssets();
}

SaveContentNames SaveService::ContentNames() const {
    SaveContentNames names = _contentNames;
    names.heroes.clear();
    for (const auto& hero : _heroes) names.heroes.emplace_back(hero->TypeName());
    if (!_items.empty()) {
        names.items.clear();
        for (const auto& item : _items) names.items.emplace_back(item->TypeName());
    }
    if (!_resources.empty()) {
        names.resources.clear();
        for (const auto& resource : _resources) names.resources.emplace_back(resource->TypeName());
    }
    if (!_enemies.empty()) {
        names.mobs.clear();
        for (const auto& mob : _enemies) names.mobs.emplace_back(ToString(mob->MobType()));
    }
    return names;
}

// --- loading -------------------------------------------------------------------------------------

CloudTask<DataSnapshot> SaveService::LoadData(ISavingData::SavingSource savingSource) {
    // The load goes on whatever the probe finds; only the connectivity check reacts to it.
    if (Network* network = Network::Instance()) network->CheckNetwork();
    TakeContent();
    // The player id may have changed since the listener was placed (the store was emptied).
    if (_listener != platform::NO_LISTENER) ListenToPlayer();
    platform::CloudPromise<DataSnapshot> promise;
    const CloudTask<DataSnapshot> result = promise.Task();
    auto life = _life;
    const WriteCounts atFetch = _writesStarted;
    UserReference(savingSource)
        .GetValueAsync()
        .ContinueWith(
            [this, life, savingSource, promise, atFetch](const CloudTask<DataSnapshot>& fetched) {
                if (!life->alive) return;
                auto finish = promise;
                if (const platform::CloudError* error = fetched.Exception()) {
                    // One damaged record must not cost the others: they are read one by one.
                    if (error->code == platform::CloudErrorCode::MalformedData) {
                        ReadRecordsOneByOne(savingSource, std::move(finish), atFetch);
                        return;
                    }
                    LogProblem("loading the player's data failed, nothing was changed: " +
                               error->Describe());
                    finish.Fail(*error);
                    return;
                }
                if (!_userDataSnapshot) _userDataSnapshot = fetched.Result();
                StoredUser stored{fetched.Result(), {}};
                TakeNewerRecords(stored, atFetch);
                Rebuild(stored);
                finish.Resolve(fetched.Result());
            });
    return result;
}

void SaveService::ReadRecordsOneByOne(ISavingData::SavingSource source,
                                      platform::CloudPromise<DataSnapshot> promise,
                                      const WriteCounts& atFetch) {
    struct Gather {
        Json value = Json::object();
        StoredUser stored;
        int pending = 0;
        std::optional<platform::CloudError> failure;
    };
    auto gather = std::make_shared<Gather>();
    gather->pending = static_cast<int>(std::size(ALL_RECORDS));
    const platform::DatabaseReference user = UserReference(source);
    auto life = _life;
    for (const auto record : ALL_RECORDS) {
        const std::string name(ToString(record));
        user.Child(name).GetValueAsync().ContinueWith(
            [this, life, gather, name, user, promise,
             atFetch](const CloudTask<DataSnapshot>& task) {
                if (!life->alive) return;
                if (const platform::CloudError* error = task.Exception()) {
                    if (error->code == platform::CloudErrorCode::MalformedData)
                        gather->stored.unreadable.emplace(name, error->Describe());
                    else
                        gather->failure = *error;
                } else if (task.Result().Exists()) {
                    gather->value[name] = task.Result().Value();
                }
                if (--gather->pending > 0) return;
                auto finish = promise;
                if (gather->failure) {
                    LogProblem("loading the player's data failed, nothing was changed: " +
                               gather->failure->Describe());
                    finish.Fail(*gather->failure);
                    return;
                }
                if (gather->stored.unreadable.empty()) {
                    // The unreadable row lies beside the records; they are fine, and the row is
                    // left where it is since nothing of the game writes there.
                    LogProblem("a part of " + user.Path().ToString() +
                               " that holds no record could not be read; it is left as it is");
                }
                gather->stored.snapshot = DataSnapshot(
                    user.Path(), std::make_shared<const Json>(std::move(gather->value)));
                if (!_userDataSnapshot) _userDataSnapshot = gather->stored.snapshot;
                TakeNewerRecords(gather->stored, atFetch);
                Rebuild(gather->stored);
                finish.Resolve(gather->stored.snapshot);
            });
    }
}

void SaveService::KeepAside(std::string_view record, const Json& value) {
    const std::string stamp = fmt::format("{}_{}", UtcStamp(), ++_asideCount);
    _database.Root()
        .Child(CORRUPT_ROOT)
        .Child(PlayerID())
        .Child(record)
        .Child(stamp)
        .SetRawJsonValueAsync(value.dump());
}

namespace {

/// Reads one record of the stored user node. Missing: nullopt, no problem. Not JSON: nullopt;
/// the database says so itself, in one line naming where it keeps the text, when the record is
/// written over (which every load does for a record it could not read). Of the wrong shape:
/// nullopt after a log line. Readable with damaged members or values out of range (SaveRanges):
/// the readable part, after a log line. Whatever is damaged is copied aside (once per record)
/// before anything replaces it.
template <class Record>
class StoredRecord {
public:
    StoredRecord(const DataSnapshot& user,
                 const std::map<std::string, std::string, std::less<>>& unreadable,
                 std::string_view name, std::function<void(const Json&)> keepAside,
                 const std::function<std::vector<std::string>(Record&)>& checkRanges)
        : _name(name),
          _label(user.Path().ToString() + "/" + std::string(name)),
          _keepAside(std::move(keepAside)) {
        if (unreadable.count(name)) {
            damaged = true;
            return;
        }
        const DataSnapshot child =
            user.Exists() && user.Value().is_object() ? user.Child(name) : DataSnapshot();
        if (!child.Exists()) return;
        _stored = child.Value();
        Record read;
        std::string error;
        std::vector<std::string> warnings;
        if (!platform::FromJsonValue(_stored, read, &error, &warnings)) {
            Aside();
            LogProblem(
                fmt::format("{} is not a readable {} record ({}); kept aside under {}/, "
                            "the record starts anew",
                            _label, _name, error, AsideWhere()));
            damaged = true;
            return;
        }
        for (auto& problem : checkRanges(read)) warnings.push_back(std::move(problem));
        if (!warnings.empty()) {
            Aside();
            LogProblem(fmt::format("{} is damaged ({}); kept aside under {}/, the rest is used",
                                   _label, Joined(warnings), AsideWhere()));
            damaged = true;
        }
        record = std::move(read);
    }

    /// Drops the entries whose key names nothing of the content, logging them together.
    /// `alsoUnknown` names one more unknown key found elsewhere in the record (the current hero).
    template <class Entry, class Key>
    void DropUnknown(std::vector<Entry>& entries, Key key, const std::vector<std::string>& known,
                     std::string_view what, const std::string* alsoUnknown = nullptr) {
        std::vector<std::string> unknown;
        for (const auto& entry : entries)
            if (!Contains(known, entry.*key) && !Contains(unknown, entry.*key))
                unknown.push_back(entry.*key);
        if (alsoUnknown && !Contains(unknown, *alsoUnknown)) unknown.push_back(*alsoUnknown);
        if (unknown.empty()) return;
        Aside();
        LogProblem(
            fmt::format("{} names {} the game does not have: {}; kept aside under {}/ and "
                        "dropped",
                        _label, what, Quoted(unknown), AsideWhere()));
        std::erase_if(entries, [&](const Entry& e) { return !Contains(known, e.*key); });
        damaged = true;
    }

    std::optional<Record> record;
    bool damaged = false;

private:
    void Aside() {
        if (_asideDone) return;
        _asideDone = true;
        _keepAside(_stored);
    }
    std::string AsideWhere() const {
        const auto slash = _label.find('/');
        return std::string(SaveService::CORRUPT_ROOT) + _label.substr(slash);
    }

    std::string _name;
    std::string _label;
    std::function<void(const Json&)> _keepAside;
    Json _stored;
    bool _asideDone = false;
};

template <class Record>
std::vector<std::string> CheckRanges(Record& record) {
    return SaveRanges::Check(record);
}

}  // namespace

void SaveService::Rebuild(const StoredUser& stored) {
    _recordsLoaded = true;
    HeldWrites held(*this);
    const SaveContentNames names = ContentNames();
    DataSnapshot user = stored.snapshot;
    if (user.Exists() && !user.Value().is_object()) {
        KeepAside("Node", user.Value());
        LogProblem(fmt::format(
            "{} holds {} instead of the player's records; kept aside under "
            "{}/{}/Node/, starting anew",
            user.Path().ToString(), user.Value().type_name(), CORRUPT_ROOT, PlayerID()));
        user = DataSnapshot();
    }
    auto aside = [this](std::string_view name) {
        return [this, record = std::string(name)](const Json& value) { KeepAside(record, value); };
    };

    const SaveRanges::MaxLevel maxLevel = [this](std::string_view type) {
        for (const auto& hero : _heroes)
            if (hero->TypeName() == type) return hero->StatsValues().maxLevel;
        return std::int32_t{0};
    };
    StoredRecord<HeroesData> heroes(
        user, stored.unreadable, "Heroes", aside("Heroes"),
        [&](HeroesData& record) { return SaveRanges::Check(record, maxLevel); });
    if (heroes.record) {
        // A current hero the game does not have is the same damage as an entry of one: both are
        // reported in the one line, and the player goes back to the default hero.
        const std::string& current = heroes.record->currentHero->currentPlayerType;
        const bool currentUnknown = !names.heroes.empty() && !Contains(names.heroes, current);
        heroes.DropUnknown(*heroes.record->heroesSaveDatas, &HeroesSaveData::playerType,
                           names.heroes, "heroes", currentUnknown ? &current : nullptr);
        SaveDefaults::ReconcileHeroesData(*heroes.record, names.heroes);
        _localHeroesData = *heroes.record;
    } else {
        _localHeroesData = SaveDefaults::NewPlayerHeroesData(names.heroes);
    }
    SaveData(_localHeroesData);

    StoredRecord<ResourcesData> resources(user, stored.unreadable, "Resources", aside("Resources"),
                                          CheckRanges<ResourcesData>);
    bool writeResources = !resources.record || resources.damaged;
    if (resources.record) {
        auto& entries = *resources.record->resourcesSaveDatas;
        for (const auto& name : names.resources) {
            const bool present = std::any_of(entries.begin(), entries.end(),
                                             [&](const auto& e) { return e.resourceType == name; });
            if (!present) {
                entries.push_back({name, 0.0f});
                writeResources = true;
            }
        }
        _localResourcesData = *resources.record;
    } else {
        _localResourcesData = SaveDefaults::NewPlayerResourcesData(names.resources);
    }
    if (writeResources) SaveData(_localResourcesData);

    StoredRecord<ItemsData> items(user, stored.unreadable, "Items", aside("Items"),
                                  CheckRanges<ItemsData>);
    if (items.record) {
        items.DropUnknown(*items.record->itemsSaveDatas, &ItemsSaveData::itemName, names.items,
                          "items");
        SaveDefaults::ReconcileItemsData(*items.record, names.items);
        _localItemsData = *items.record;
    } else {
        _localItemsData = SaveDefaults::NewPlayerItemsData(names.items);
    }
    SaveData(_localItemsData);

    StoredRecord<InventoryData> inventory(user, stored.unreadable, "Inventory", aside("Inventory"),
                                          CheckRanges<InventoryData>);
    bool writeInventory = !inventory.record || inventory.damaged;
    if (inventory.record) {
        // The slots index this list: a short list or a slot that lost its text is an empty slot.
        auto& slots = *inventory.record->InventorySaveDatas;
        for (auto& slot : slots) {
            if (slot.inventoryElement.empty()) {
                slot.inventoryElement = InventorySaveData::EMPTY_SLOT;
                writeInventory = true;
            }
        }
        while (slots.size() < static_cast<std::size_t>(SaveDefaults::INVENTORY_SLOT_COUNT)) {
            slots.push_back(InventorySaveData{InventorySaveData::EMPTY_SLOT});
            writeInventory = true;
        }
        _localInventoryData = *inventory.record;
    } else {
        _localInventoryData = SaveDefaults::NewPlayerInventoryData();
    }
    if (writeInventory) SaveData(_localInventoryData);

    StoredRecord<StatisticsData> statistics(user, stored.unreadable, "Statistics",
                                            aside("Statistics"), CheckRanges<StatisticsData>);
    if (statistics.record) {
        // A mob kind added to the content after the record was made gets its entry here, so
        // its kills are counted and shown instead of being lost.
        auto& entries = *statistics.record->MobKillStatisticsSaveDatas;
        for (const auto& name : names.mobs) {
            const bool present = std::any_of(entries.begin(), entries.end(),
                                             [&](const auto& e) { return e.MobType == name; });
            if (!present) entries.push_back({name, 0});
        }
        _localStatisticsData = *statistics.record;
    } else {
        _localStatisticsData = SaveDefaults::NewPlayerStatisticsData(names.mobs);
    }
    SaveData(_localStatisticsData);

    PushRecords(false);
    held.WriteOut();
}

SaveService::HeldWrites::HeldWrites(SaveService& save) : _save(save) {
    _save._holdingWrites = true;
}

SaveService::HeldWrites::~HeldWrites() {
    // Left by an exception: nothing half-rebuilt is written, and later writes go out again.
    _save._holdingWrites = false;
    _save._heldWrites = {};
}

void SaveService::HeldWrites::WriteOut() {
    _save._holdingWrites = false;
    auto held = std::exchange(_save._heldWrites, {});
    for (const auto record : WRITE_ORDER)
        if (const auto& view = held.at(static_cast<std::size_t>(record))) _save.SaveData(*view);
}

CloudTask<bool> SaveService::SavingSourceExists(ISavingData::SavingSource savingSource) {
    platform::CloudPromise<bool> promise;
    const CloudTask<bool> result = promise.Task();
    UserReference(savingSource)
        .GetValueAsync()
        .ContinueWith([promise](const CloudTask<DataSnapshot>& fetched) {
            auto finish = promise;
            if (const platform::CloudError* error = fetched.Exception()) {
                // A node that holds damaged text exists all the same.
                if (error->code == platform::CloudErrorCode::MalformedData)
                    finish.Resolve(true);
                else
                    finish.Fail(*error);
                return;
            }
            finish.Resolve(fetched.Result().Exists());
        });
    return result;
}

// --- start-up ------------------------------------------------------------------------------------

void SaveService::StartupLoad() {
    if (_startup == Startup::Loading || _startup == Startup::Finished) return;
    _startup = Startup::Loading;
    if (!_playerID.empty() || _preferences.HasKey(PLAYER_ID)) {
        BeginStartupLoad();
        return;
    }
    // A new preference store: the player may still be in the database, and must not be
    // orphaned behind a new id.
    auto life = _life;
    _database.Root().GetValueAsync().ContinueWith(
        [this, life](const CloudTask<DataSnapshot>& task) {
            if (!life->alive) return;
            if (!task.IsFaulted()) TakeBackStoredPlayer(task.Result());
            BeginStartupLoad();
        });
}

void SaveService::TakeBackStoredPlayer(const DataSnapshot& root) {
    std::vector<std::string> ids;
    for (const DataSnapshot& user :
         root.Child(ToString(ISavingData::SavingSource::Users)).Children())
        if (platform::NodePath::NameProblem(user.Key()).empty()) ids.emplace_back(user.Key());
    if (ids.empty()) return;
    std::sort(ids.begin(), ids.end());
    std::string id = ids.back();
    const DataSnapshot last = root.Child(LAST_PLAYER);
    if (last.Exists() && last.Value().is_string() && Contains(ids, last.Value().get<std::string>()))
        id = last.Value().get<std::string>();
    _preferences.SetString(PLAYER_ID, id);
    if (ids.size() == 1) {
        LogProblem(fmt::format(
            "the preference store is new; took back the player {} found in the save", id));
    } else {
        std::string all;
        for (const auto& name : ids) all += (all.empty() ? "" : ", ") + name;
        LogProblem(fmt::format(
            "the preference store is new and the save holds {} players ({}); took back {}, the "
            "last one to play",
            ids.size(), all, id));
    }
}

void SaveService::BeginStartupLoad() {
    ListenToPlayer();
    DebugService::LogMessage("Load Data Begin", LogMessageType::SAVES);
    TakeContent();
    for (const auto& hero : _heroes) hero->Construct(this);
    for (const auto& item : _items) item->Construct(this);
    for (const auto& resource : _resources) resource->Construct(this);
    for (const auto& mob : _enemies) mob->Construct(this);

    auto life = _life;
    LoadData(ISavingData::SavingSource::Users)
        .ContinueWith([this, life](const CloudTask<DataSnapshot>& task) {
            if (!life->alive) return;
            if (const platform::CloudError* error = task.Exception()) {
                FailStartup(error->Describe());
                return;
            }
            FinishStartup(task.Result());
        });
}

void SaveService::FinishStartup(const DataSnapshot& snapshot) {
    platform::PlatformLog::Info("Load Task Completed with " + snapshot.GetRawJsonValue());
    // Which player played last, for a preference store that is lost before the next start.
    _database.Root().Child(LAST_PLAYER).SetRawJsonValueAsync(nlohmann::json(PlayerID()).dump());
    PushRecords(true);
    _startup = Startup::Finished;
    _onDataLoadedFinishEvent.Raise();
    if (_gameContentService) _gameContentService->ActivateAndSortingLists();
    DebugService::LogMessage("Load Data Finish", LogMessageType::SAVES);
}

void SaveService::FailStartup(const std::string& reason) {
    _startup = Startup::Failed;
    DebugService::LogMessage("Load Data Failed: " + reason, LogMessageType::ERROR);
    OnDataLoadFailedEvent.Raise(reason);
}

bool SaveService::WaitForStartupLoad() {
    // Each round lets the storage finish what was started and hands the outcomes over; the load
    // needs a handful (the fetch, and the record reads after damaged data).
    for (int round = 0; round < 64 && _startup == Startup::Loading; ++round) {
        _database.Flush();
        _database.Pump();
    }
    // The records the load wrote go to storage now, not with the first frame's writes.
    _database.Flush();
    return _startup == Startup::Finished;
}

void SaveService::PushRecords(bool registerHandlers) {
    if (registerHandlers) RemoveHandlers();
    for (const auto& hero : _heroes) {
        hero->UpdateHero(_localHeroesData);
        if (registerHandlers) {
            hero->HeroOnUpdate.Add(this, &SaveService::OnHeroUpdate);
            _registered.heroes.push_back(hero);
        }
    }
    for (const auto& resource : _resources) {
        resource->ResourceUpdate(_localResourcesData);
        if (registerHandlers) {
            resource->ResourceOnUpdate.Add(this, &SaveService::OnResourceUpdate);
            _registered.resources.push_back(resource);
        }
    }
    for (const auto& item : _items) {
        item->ItemUpdate(_localItemsData);
        if (registerHandlers) {
            item->ItemOnUpdate.Add(this, &SaveService::OnItemUpdate);
            _registered.items.push_back(item);
        }
    }
    for (const auto& mob : _enemies) {
        mob->UpdateEnemy(*_localStatisticsData.TotalMobKillAmountSaveData,
                         *_localStatisticsData.MobKillStatisticsSaveDatas);
        if (registerHandlers) {
            mob->EnemyOnUpdateEvent.Add(this, &SaveService::OnEnemyUpdate);
            _registered.enemies.push_back(mob);
        }
    }
}

void SaveService::RemoveHandlers() {
    // Content assets live for the process; a handler of a service that is gone must not run.
    for (const auto& hero : _registered.heroes)
        hero->HeroOnUpdate.Remove(this, &SaveService::OnHeroUpdate);
    for (const auto& item : _registered.items)
        item->ItemOnUpdate.Remove(this, &SaveService::OnItemUpdate);
    for (const auto& resource : _registered.resources)
        resource->ResourceOnUpdate.Remove(this, &SaveService::OnResourceUpdate);
    for (const auto& mob : _registered.enemies)
        mob->EnemyOnUpdateEvent.Remove(this, &SaveService::OnEnemyUpdate);
    _registered = {};
}

void SaveService::OnHeroUpdate() {
    SaveData(_localHeroesData);
}
void SaveService::OnItemUpdate() {
    SaveData(_localItemsData);
}
void SaveService::OnResourceUpdate() {
    SaveData(_localResourcesData);
}
void SaveService::OnEnemyUpdate() {
    SaveData(_localStatisticsData);
}

// --- writes ----------------------------------------------------------------------------------

const ISavingData& SaveService::SaveData(const ISavingData& savingData) {
    if (!_recordsLoaded) {
        // Before any load the records are empty: writing them would replace the stored save.
        LogProblem(
            fmt::format("the {} record was not written: the player's data has not been "
                        "loaded",
                        ToString(savingData.GetSavingData())));
        return savingData;
    }
    if (_holdingWrites) {
        // Only the record's last state matters: it is written once the load is done with it.
        auto view = SharedView(savingData);
        _heldWrites.at(static_cast<std::size_t>(savingData.GetSavingData())) = std::move(view);
        return savingData;
    }
    if (Network* network = Network::Instance()) network->CheckNetworkSilence();
    const platform::DatabaseReference node = _database.Root()
                                                 .Child(ToString(savingData.GetSavingSource()))
                                                 .Child(PlayerID())
                                                 .Child(ToString(savingData.GetSavingData()));
    // Not awaited; the outcome only says whether the record's state is on disk.
    const auto record = static_cast<std::size_t>(savingData.GetSavingData());
    ++_writesStarted.at(record);
    node.SetJsonTreeAsync(RecordWriter(savingData))
        .ContinueWith([this, life = _life, record](const platform::CloudWriteTask& task) {
            if (life->alive) OnWriteOutcome(record, task.Exception());
        });
    return savingData;
}

void SaveService::OnWriteOutcome(std::size_t record, const platform::CloudError* error) {
    if (record >= _unsaved.size()) return;
    if (!error) {
        if (!std::exchange(_unsaved[record], false)) return;
        if (HasUnsavedProgress()) return;
        LogProblem("progress is being saved again");
        _failureTold = false;
        return;
    }
    ++_failedWrites;
    _unsaved[record] = true;
    // One line per spell of failures: a full disk would otherwise log on every kill.
    if (std::exchange(_failureTold, true)) return;
    LogProblem(fmt::format(
        "the {} record could not be written ({}); progress is kept in memory and written "
        "again as soon as the disk takes it",
        ToString(static_cast<ISavingData::SavingData>(record)), error->Describe()));
    OnSaveFailedEvent.Raise();
}

void SaveService::ReportStorageInMemory() {
    _inMemoryOnly = true;
    _failureTold = true;
    OnSaveFailedEvent.Raise();
}

void SaveService::ReportStorageOnDisk() {
    if (!std::exchange(_inMemoryOnly, false)) return;
    LogProblem("the save can be written again; this session's progress is on disk");
    WriteAllRecords();
    if (!HasUnsavedProgress()) _failureTold = false;
}

bool SaveService::HasUnsavedProgress() const {
    return _inMemoryOnly || std::find(_unsaved.begin(), _unsaved.end(), true) != _unsaved.end();
}

void SaveService::RetryFailedWrites() {
    if (!_recordsLoaded || _holdingWrites) return;
    for (const ISavingData::SavingData record : WRITE_ORDER) {
        if (!_unsaved.at(static_cast<std::size_t>(record))) continue;
        WriteRecord(record);
    }
}

void SaveService::WriteAllRecords() {
    if (!_recordsLoaded || _holdingWrites) return;
    for (const ISavingData::SavingData record : WRITE_ORDER) WriteRecord(record);
}

void SaveService::WriteRecord(ISavingData::SavingData record) {
    SaveData(LocalRecord(record));
}

const ISavingData& SaveService::LocalRecord(ISavingData::SavingData record) const {
    switch (record) {
        case ISavingData::SavingData::Heroes:
            return _localHeroesData;
        case ISavingData::SavingData::Items:
            return _localItemsData;
        case ISavingData::SavingData::Resources:
            return _localResourcesData;
        case ISavingData::SavingData::Inventory:
            return _localInventoryData;
        case ISavingData::SavingData::Statistics:
            return _localStatisticsData;
    }
    throw std::invalid_argument("unknown SavingData value " +
                                std::to_string(static_cast<std::int32_t>(record)));
}

void SaveService::TakeNewerRecords(StoredUser& stored, const WriteCounts& atFetch) const {
    // A record written since the fetch was made, or whose last write failed, is newer here than
    // in what the fetch found: rebuilding from the fetched one would undo the gains since.
    if (!_recordsLoaded) return;
    const DataSnapshot& fetched = stored.snapshot;
    if (fetched.Exists() && !fetched.Value().is_object())
        return;  // damaged: the rebuild reports it
    std::optional<Json> value;
    for (const auto record : ALL_RECORDS) {
        const auto at = static_cast<std::size_t>(record);
        if (!_unsaved.at(at) && _writesStarted.at(at) == atFetch.at(at)) continue;
        if (!value) value = fetched.Exists() ? fetched.Value() : Json::object();
        const std::string name(ToString(record));
        (*value)[name] = VisitRecord(
            LocalRecord(record), [](const auto& local) { return platform::ToJsonValue(local); });
        stored.unreadable.erase(name);
    }
    if (value)
        stored.snapshot =
            DataSnapshot(fetched.Path(), std::make_shared<const Json>(std::move(*value)));
}

void SaveService::EraseSave(ISavingData::SavingSource savingSource) {
    UserReference(savingSource)
        .RemoveValueAsync()
        .ContinueWith([](const platform::CloudWriteTask& task) {
            if (const platform::CloudError* error = task.Exception())
                LogProblem("the player's data could not be deleted: " + error->Describe());
        });
    _preferences.DeleteKey(PLAYER_ID);
    (void)PlayerID();
    // What the old player's failed writes held is gone with them: never retried under the new id.
    _unsaved = {};
    // Later loads fetch the new id's node, so the snapshot they fall back on must be its too.
    if (_listener != platform::NO_LISTENER) ListenToPlayer();
    if (_changeScene) _changeScene(SceneType::MainMenu);
}

}  // namespace sg
