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
#include "services/SaveInternals.h"

namespace sg {

using save_detail::Contains;
using save_detail::LogProblem;

namespace {

using Json = nlohmann::ordered_json;
using platform::CloudTask;
using platform::DataSnapshot;

// The fields have fixed widths, so stamps sort as text in time order, and the text holds no slash
// that would split a node path. Its 16 characters and the terminator fit the 32-byte buffer.
// `gmtime_r` fills the caller's own struct instead of a shared static one.
std::string UtcStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

}  // namespace

SaveService::SaveService(platform::ICloudDatabase& database,
                         platform::IPreferenceStore& preferences, platform::Random& random)
    : _database(database), _preferences(preferences), _random(random) {
    // The first live instance keeps the pointer. A second service leaves it alone, and the
    // destructor clears it only when it points at itself, so destroying the second does not unhook
    // the first.
    if (!s_instance) s_instance = this;
}

SaveService::~SaveService() {
    // Must come first: database callbacks hold a raw `this` beside a shared copy of this token,
    // and return without touching the service once `alive` is false. Their copies keep the token
    // itself valid after the service is gone.
    _life->alive = false;
    // The start-up service is held by raw pointer, so it is touched only when its own life token
    // says it still exists. That token is set only when the service is also a `Component`.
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

// The flag records that a list was given, even an empty one, so `TakeContent` will not overwrite
// it with the content service's heroes. Resources and mobs need no such flag because `TakeContent`
// never fills them.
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

// Asks the preference store on each call instead of relying on `_playerID`; that is how deleting
// the key in `EraseSave` leads to a new id. The returned reference is to `_playerID`, so a later
// call can change the text behind it: copy it to keep an old id.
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
    // Draws of 7 and 482913 give the id `7_482913`. It is stored at once, so the next call finds
    // the key and returns the same id.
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
    // `id` refers to `_playerID`, while `_listenedPlayerID` is a separate copy; comparing the two
    // shows whether the player changed since the listener was placed. With the same id the call
    // does nothing, so it may be repeated freely.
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

// Resetting `_listener` makes a second call a no-op, which lets both `ListenToPlayer` and the
// destructor call this without checking first.
void SaveService::StopListening() {
    if (_listener == platform::NO_LISTENER) return;
    _database.RemoveValueListener(_listener);
    _listener = platform::NO_LISTENER;
}

void SaveService::OnUserValue(const platform::ValueChange& change) {
    // An error leaves `_userDataSnapshot` as it was: the last value that could be read stays
    // available.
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
    // Runs at start-up and again on each load, so it has to give the same result when repeated.
    // Heroes follow the content service even when its list is empty; items are replaced only by a
    // list that has entries, so an empty offer keeps the current ones.
    if (!_gameContentService) return;
    if (!_heroesGiven) _heroes = _gameContentService->HeroAssets();
    if (!_itemsGiven && !_gameContentService->ItemAssets().empty())
        _items = _gameContentService->ItemAssets();
}

// Assets win over the names from `SetContentNames`, kind by kind. With two item assets, exactly
// their two type names are used; with none, the given item names stand. Heroes have no such
// fallback: without hero assets their list is empty.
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
    if (Network* network = Network::Instance()) {
        network->CheckNetwork();
        // The load's check counts for the pacing in `ProbeNetwork` too, so writes that soon follow
        // a load do not ask for another one.
        _lastProbe = Now();
    }
    TakeContent();
    // The player id may have changed since the listener was placed (the store was emptied).
    if (_listener != platform::NO_LISTENER) ListenToPlayer();
    platform::CloudPromise<DataSnapshot> promise;
    const CloudTask<DataSnapshot> result = promise.Task();
    auto life = _life;
    // A copy of the counters, taken before the fetch starts. A record whose counter has moved on
    // when the fetch returns was written in between, so its fetched value is out of date. Taken
    // any later, the copy could miss such a write.
    const WriteCounts atFetch = _writesStarted;
    UserReference(savingSource)
        .GetValueAsync()
        .ContinueWith(
            [this, life, savingSource, promise, atFetch](const CloudTask<DataSnapshot>& fetched) {
                if (!life->alive) return;
                // Captures are const in a lambda that is not `mutable`, so completing or moving
                // the promise needs a local copy.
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
                // A value the listener has already delivered is kept; the fetched one only fills
                // the gap when there is none.
                if (!_userDataSnapshot) _userDataSnapshot = fetched.Result();
                StoredUser stored{fetched.Result(), {}};
                // Newer in-memory records have to be settled before `Rebuild` uses `stored`, and
                // the task is resolved last, so whoever continues on it, such as
                // `BeginStartupLoad`, finds the records already rebuilt.
                TakeNewerRecords(stored, atFetch);
                Rebuild(stored);
                finish.Resolve(fetched.Result());
            });
    return result;
}

// Starts one read per record and lets them share a `Gather`; the outcome that brings `pending` to
// zero finishes the load for all. If Heroes is malformed, Items is missing and the other three are
// readable, `value` ends with three members, `unreadable` names Heroes, and the rebuild goes
// ahead.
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
    // Set to the full count before the first read starts, so an outcome that arrives early cannot
    // reach zero while reads are still to be issued.
    gather->pending = static_cast<int>(RecordOrder().size());
    // Resolved once, so all the reads and the final snapshot's path belong to one player, even if
    // the id changes meanwhile.
    const platform::DatabaseReference user = UserReference(source);
    auto life = _life;
    for (const auto record : RecordOrder()) {
        const std::string name(ToString(record));
        user.Child(name).GetValueAsync().ContinueWith(
            [this, life, gather, name, user, promise,
             atFetch](const CloudTask<DataSnapshot>& task) {
                if (!life->alive) return;
                if (const platform::CloudError* error = task.Exception()) {
                    // Malformed text is a finding about one record and lets the load go on;
                    // another error fails the load as a whole. If several reads fail that way, the
                    // last one is reported.
                    if (error->code == platform::CloudErrorCode::MalformedData)
                        gather->stored.unreadable.emplace(name, error->Describe());
                    else
                        gather->failure = *error;
                } else if (task.Result().Exists()) {
                    gather->value[name] = task.Result().Value();
                }
                if (--gather->pending > 0) return;
                auto finish = promise;
                // One failed read is enough to give up, even when the others succeeded: rebuilding
                // from a partial set would treat the unread record as missing and put defaults in
                // its place.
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
    // The stamp only resolves seconds, so the counter keeps copies apart: two made within the same
    // second end in, say, `_1` and `_2` and do not overwrite each other.
    const std::string stamp = fmt::format("{}_{}", UtcStamp(), ++_asideCount);
    _database.Root()
        .Child(CORRUPT_ROOT)
        .Child(PlayerID())
        .Child(record)
        .Child(stamp)
        .SetRawJsonValueAsync(value.dump());
}

SaveService::HeldWrites::HeldWrites(SaveService& save) : _save(save) {
    _save._holdingWrites = true;
}

SaveService::HeldWrites::~HeldWrites() {
    // Left by an exception: nothing half-rebuilt is written, and later writes go out again.
    _save._holdingWrites = false;
    // After `WriteOut` the slots are already empty and the flag is down, so on the normal path
    // this changes nothing.
    _save._heldWrites = {};
}

void SaveService::HeldWrites::WriteOut() {
    // The flag must drop before the loop; otherwise `SaveData` would note each record again
    // instead of writing it. The views are moved out first, and the loop follows `RecordOrder`,
    // not the slot order, which is by enum value.
    _save._holdingWrites = false;
    auto held = std::exchange(_save._heldWrites, {});
    for (const auto record : RecordOrder())
        if (const auto& view = held.at(static_cast<std::size_t>(record))) _save.SaveData(*view);
}

CloudTask<bool> SaveService::SavingSourceExists(ISavingData::SavingSource savingSource) {
    platform::CloudPromise<bool> promise;
    const CloudTask<bool> result = promise.Task();
    // The callback captures only the promise and never the service, so it needs no life token.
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
    // A load that is running or finished is not started twice; after a failure the call passes,
    // which is what makes a retry possible.
    if (_startup == Startup::Loading || _startup == Startup::Finished) return;
    _startup = Startup::Loading;
    // Checks for an id without calling `PlayerID`, since that would create and store a new one
    // before the database has been searched for an existing player.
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
            // If the root cannot be read, start-up still goes on; with no id stored, `PlayerID`
            // then makes a new one.
            if (!task.IsFaulted()) TakeBackStoredPlayer(task.Result());
            BeginStartupLoad();
        });
}

// Picks among the ids under Users that are valid node names. With `1_200000` and `3_500000` the
// last in text order, `3_500000`, is the fallback, but a LastPlayer of `1_200000` wins. A
// LastPlayer that is not a string or names no listed id is ignored.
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
    // Stored before `BeginStartupLoad` runs, because the listener and the load both get their path
    // from `PlayerID`, which reads this key.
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
    // The lists must be complete before the loops below hand this service to each asset.
    // `LoadData` takes the content again.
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

// Runs once the records are rebuilt. The order matters to listeners: assets are filled and the
// state is Finished before the event is raised, so a handler sees both; the content service sorts
// after the handlers have run.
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
    // Set before the event, so a handler that calls `StartupLoad` again is not turned away as
    // still loading.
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
    // False covers two cases: the load failed, or it was still running after 64 rounds.
    // `IsStartupLoadFailed` tells them apart.
    return _startup == Startup::Finished;
}

// Each of these four handlers passes on the whole record, whichever entry changed. While a rebuild
// holds the writes, the call only notes the record.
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
        // One slot per record, so repeated calls replace each other: three heroes raising five
        // notifications each make 15 calls but a single write.
        _heldWrites.at(static_cast<std::size_t>(savingData.GetSavingData())) = std::move(view);
        return savingData;
    }
    ProbeNetwork(WRITE_PROBE_INTERVAL);
    const platform::DatabaseReference node = _database.Root()
                                                 .Child(ToString(savingData.GetSavingSource()))
                                                 .Child(PlayerID())
                                                 .Child(ToString(savingData.GetSavingData()));
    // Not awaited; the outcome only says whether the record's state is on disk.
    const auto record = static_cast<std::size_t>(savingData.GetSavingData());
    // Counted before the write is handed over, for comparison with the copy `LoadData` took: 4 at
    // the fetch and 5 now means the record in memory is newer than the fetched one.
    ++_writesStarted.at(record);
    node.SetJsonTreeAsync(RecordWriter(savingData))
        .ContinueWith([this, life = _life, record](const platform::CloudWriteTask& task) {
            if (life->alive) OnWriteOutcome(record, task.Exception());
        });
    return savingData;
}

// Success is silent unless the record was marked unsaved. If Heroes and Statistics both failed, a
// good Heroes write clears only its own mark; the good Statistics write then ends the spell, logs
// it and re-arms the notice. While the session is memory only, the spell does not end here.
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
    // With a hosted backend a refused write may mean the network is gone: check soon.
    ProbeNetwork(FAILED_WRITE_PROBE_INTERVAL);
    // One line per spell of failures: a full disk would otherwise log on every kill.
    if (std::exchange(_failureTold, true)) return;
    LogProblem(fmt::format(
        "the {} record could not be written ({}); progress is kept in memory and written "
        "again as soon as the disk takes it",
        ToString(static_cast<ISavingData::SavingData>(record)), error->Describe()));
    OnSaveFailedEvent.Raise();
}

std::chrono::steady_clock::time_point SaveService::Now() const {
    return _clock ? _clock() : std::chrono::steady_clock::now();
}

void SaveService::ProbeNetwork(std::chrono::steady_clock::duration pace) {
    Network* network = Network::Instance();
    if (!network) return;
    const auto now = Now();
    // Both paces share one time stamp. After a load's check at 0 s, an ordinary write at 45 s asks
    // for nothing (under 60), but a refused write at 45 s does (over 10), and ordinary writes then
    // wait until 105 s.
    if (_lastProbe && now - *_lastProbe < pace) return;
    _lastProbe = now;
    network->CheckNetworkSilence();
}

void SaveService::ReportStorageInMemory() {
    _inMemoryOnly = true;
    // Marks the failure as already told, so a later failed write in this session does not raise
    // the event a second time.
    _failureTold = true;
    OnSaveFailedEvent.Raise();
}

void SaveService::ReportStorageOnDisk() {
    // Does nothing unless the session was memory only. The flag is cleared before the last check,
    // so only records with a failed write can keep the notice active; `OnWriteOutcome` ends it
    // when the last of them gets through.
    if (!std::exchange(_inMemoryOnly, false)) return;
    LogProblem("the save can be written again; this session's progress is on disk");
    WriteAllRecords();
    if (!HasUnsavedProgress()) _failureTold = false;
}

bool SaveService::HasUnsavedProgress() const {
    return _inMemoryOnly || std::find(_unsaved.begin(), _unsaved.end(), true) != _unsaved.end();
}

void SaveService::RetryFailedWrites() {
    // Leaving early loses nothing: the marks stay set for the next call. They are not cleared when
    // a retry starts either, only when `OnWriteOutcome` hears of a success.
    if (!_recordsLoaded || _holdingWrites) return;
    for (const ISavingData::SavingData record : RecordOrder()) {
        if (!_unsaved.at(static_cast<std::size_t>(record))) continue;
        WriteRecord(record);
    }
}

void SaveService::WriteAllRecords() {
    if (!_recordsLoaded || _holdingWrites) return;
    for (const ISavingData::SavingData record : RecordOrder()) WriteRecord(record);
}

void SaveService::WriteRecord(ISavingData::SavingData record) {
    SaveData(LocalRecord(record));
}

void SaveService::EraseSave(ISavingData::SavingSource savingSource) {
    // The removal is started while the old id is still stored, since the path comes from
    // `PlayerID`. Deleting the key first would aim it at the new player's node.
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
    // Comes last, so the next scene already finds the new id and the moved listener. The removal
    // is not awaited and may still be under way.
    if (_changeScene) _changeScene(SceneType::MainMenu);
}

}  // namespace sg
