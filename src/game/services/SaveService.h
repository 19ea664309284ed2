// The player's saved progress in the cloud database: five records under Users/<player id>.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Notification.h"
#include "platform/cloud/DatabaseReference.h"
#include "platform/cloud/ICloudDatabase.h"
#include "services/ISaveService.h"
#include "services/SaveDefaults.h"
#include "services/SceneType.h"
#include "units/PlayerType.h"

namespace sg::platform {
class IPreferenceStore;
class Random;
}  // namespace sg::platform

namespace sg {

class EnemyData;
class HeroAsset;
class IGameContentService;
class IOnlineStartupService;
class ItemAsset;
class ResourceAsset;

/// Node layout: Users/<player id>/{Heroes,Items,Resources,Inventory,Statistics}, each node the
/// JSON of one record. The service only knows ICloudDatabase, so the embedded SQLite file, the
/// in-memory database of the tests and a later hosted database are interchangeable.
///
/// Start-up (StartupLoad): listens to the player's node, hands itself to every content asset
/// (heroes, items, resources, mobs), loads, pushes the records into the assets and registers one
/// save handler per asset (a change of an asset's entry writes that whole record at once), raises
/// OnDataLoadedFinishEvent and lets the content service sort. Handlers are registered for a new
/// player too: the load has just written their defaults, and a first session whose progress is
/// never written would be lost.
///
/// LoadData fetches the player's node and rebuilds the records from the fetched value, except
/// that a record written since the fetch was started, or whose last write failed, is taken as it
/// is in memory (what the fetch found is older than that: a reload must never bring back an
/// earlier state). Stored
/// heroes and items follow the content (entries of unknown names go, missing ones are added and
/// marked new); resources and statistics get an entry for every content kind they lack (so a
/// kind added later counts its kills); inventory is padded to three slots; missing nodes get a
/// new player's records. Heroes, items and statistics are written back every time, resources and
/// inventory when they were made or repaired. Pushing the records into the assets makes each
/// asset raise its update notification once per setter (five times per hero), so during a
/// rebuild the writes are held: each record is written once, with its final value, after the
/// push, in the order Heroes, Resources, Items, Inventory, Statistics. Copies of damaged data
/// (below) are all started before any of these writes.
///
/// Damaged data never stops the game and is never silently overwritten. Per problem one line
/// goes to the platform's error log ("save: ..."), whatever the debug switch says:
///   - a node whose stored text is not JSON: the database refuses to read it and keeps the bytes
///     aside itself when the record is written over (see NodeStore), which reports it in that
///     one line; the record starts anew;
///   - a node of the wrong shape, members of the wrong kind, numbers that do not fit or lie
///     outside what play can make (SaveRanges: negative counts, level 0, gold beyond 2^24),
///     entries of heroes or items the game does not know, a current hero the game does not have
///     (the player goes back to Ashmo): the stored JSON is copied first to
///     Corrupt/<player id>/<record>/<UTC stamp>_<n>, then the readable part is used (bad members
///     keep their defaults, unknown entries are dropped) or the defaults when nothing is readable.
///
/// A load whose fetch fails for another reason (storage failure, closed database) completes its
/// task with the failure and rebuilds nothing, so the stored save is never replaced by defaults;
/// the start-up load then raises OnDataLoadFailedEvent with the reason, so the launch flow can
/// tell the player instead of waiting for ever. StartupLoad may be called again to retry.
///
/// The change listener follows the current player id: EraseSave moves it to the new id's node
/// and goes back to the main menu (Scenes).
///
/// The player id lives in the preference store. When that store is new at start-up (its file was
/// damaged and set aside, or wiped) while the database holds players, the player is taken back
/// rather than orphaned behind a new id: the only one, or of several the one named by the root
/// node LastPlayer (written at the end of every start-up load), else the last in name order; one
/// line says which.
///
/// A write that fails (a full disk, a file gone read-only) loses nothing: the record keeps its
/// state in memory and is marked unsaved, the first failure of a spell of them is logged once and
/// raises OnSaveFailedEvent (the game tells the player on screen), and RetryFailedWrites writes
/// every unsaved record again as it is then (SaveWriteRetry calls it every few seconds while the
/// game runs), so the gains of the spell arrive once space is back. A session whose storage is
/// memory only from the start (ReportStorageInMemory) counts as unsaved until its storage says
/// it has reached the disk after all (ReportStorageOnDisk: a full disk at start that has room
/// later), and the player is told once, at the start.
///
/// Loads start a connectivity check (Network) every time; writes at most once a
/// WRITE_PROBE_INTERVAL, and a refused write at once (at most once a FAILED_WRITE_PROBE_INTERVAL):
/// a kill writes three records, and a check per write would send a request nearly every second
/// of play. The check's own retries go on as it decides.
///
/// All of it runs on the main thread; writes are handed to the database and not awaited. A write
/// hands over a deep copy of the record (RecordCopy.h) and the database turns it into a JSON tree
/// where it does its work, in the write's place in its queue, so a kill that rewrites the heroes
/// record costs the frame the copy, not the JSON. The writes of one frame (a kill's statistics,
/// gold and experience) reach the database as one operation at the next frame's pump, and the
/// player's node listener is given the written records themselves, so nothing re-reads or parses
/// the player's tree during play. Until a load has rebuilt the records they are empty, and
/// SaveData refuses (with a log line) to write them over the stored save.
class SaveService : public ISaveService {
public:
    /// The current hero of a new player.
    static constexpr sg::PlayerType DEFAULT_HERO_TYPE = sg::PlayerType::Ashmo;
    /// Preference-store key of the player id.
    static constexpr std::string_view PLAYER_ID = "PLAYER_ID";
    /// Root of the copies of damaged records.
    static constexpr std::string_view CORRUPT_ROOT = "Corrupt";
    /// Root node holding the id of the player whose start-up load finished last.
    static constexpr std::string_view LAST_PLAYER = "LastPlayer";
    /// Writes ask for a connectivity check at most this often (a kill writes three records).
    static constexpr std::chrono::seconds WRITE_PROBE_INTERVAL{60};
    /// A refused write asks for one at once, unless one was asked for this recently.
    static constexpr std::chrono::seconds FAILED_WRITE_PROBE_INTERVAL{10};

    /// The first live service; nullptr when there is none.
    static SaveService* Instance() { return s_instance; }

    SaveService(platform::ICloudDatabase& database, platform::IPreferenceStore& preferences,
                platform::Random& random);
    ~SaveService() override;
    SaveService(const SaveService&) = delete;
    SaveService& operator=(const SaveService&) = delete;

    void Construct(IGameContentService* gameContentService);
    /// What the composition gives it: the start-up load begins when `onlineStartupService`
    /// says the cloud database is ready (OnInitializedEvent), never before.
    void Construct(IOnlineStartupService* onlineStartupService,
                   IGameContentService* gameContentService);
    /// Content given directly, for kinds the content service does not hold. A list that is given
    /// replaces what the content service would offer for that kind.
    void SetHeroes(std::vector<std::shared_ptr<HeroAsset>> heroes);
    void SetItems(std::vector<std::shared_ptr<ItemAsset>> items);
    void SetResources(std::vector<std::shared_ptr<ResourceAsset>> resources);
    void SetMobs(std::vector<std::shared_ptr<EnemyData>> mobs);
    /// Names of item, resource and ordinary mob kinds, in content order, for kinds that have no
    /// assets here (their records are still made and kept in step with these names).
    void SetContentNames(std::vector<std::string> items, std::vector<std::string> resources,
                         std::vector<std::string> mobs);
    /// The clock that paces the connectivity checks (real time unless a test drives it).
    void SetClock(std::function<std::chrono::steady_clock::time_point()> clock) {
        _clock = std::move(clock);
    }

    /// Starts the start-up load (see the class comment).
    void StartupLoad();
    /// Delivers the database's outcomes until the start-up load has finished or failed, for a
    /// start-up that has nothing to show meanwhile. True when it finished.
    bool WaitForStartupLoad();
    [[nodiscard]] bool IsStartupLoadFinished() const { return _startup == Startup::Finished; }
    [[nodiscard]] bool IsStartupLoadFailed() const { return _startup == Startup::Failed; }
    /// Raised with a one-line reason when the start-up load could not read the player's data.
    Notification<const std::string&> OnDataLoadFailedEvent;

    /// Raised when progress stops reaching the disk: at the first failed write of a spell of
    /// them, or by ReportStorageInMemory.
    Notification<> OnSaveFailedEvent;
    /// The storage under the database keeps this session in memory only (its file could not be
    /// opened for writing; the reason has been reported). Raises OnSaveFailedEvent.
    void ReportStorageInMemory();
    /// The storage of a session kept in memory reaches the disk again (the files could be
    /// opened once there was room) and holds what the session wrote so far: the records are
    /// written once more, as they are now, and unsaved progress no longer counts from memory.
    void ReportStorageOnDisk();
    /// True while some progress is not on disk: a record whose last write failed, or a session
    /// kept in memory.
    [[nodiscard]] bool HasUnsavedProgress() const;
    /// Writes that failed since the service was made.
    [[nodiscard]] std::uint64_t FailedWrites() const { return _failedWrites; }
    /// Writes every record whose last write failed again, with its current state.
    void RetryFailedWrites();
    /// Writes all five records as they are now (at the end of the game: a change that raised no
    /// save notification, like a boss kill counted in the kill total, still reaches the disk).
    void WriteAllRecords();

    platform::CloudTask<platform::DataSnapshot> LoadData(
        ISavingData::SavingSource savingSource) override;
    /// Whether source / player id exists; nothing in the game needs it.
    platform::CloudTask<bool> SavingSourceExists(ISavingData::SavingSource savingSource);
    void EraseSave(ISavingData::SavingSource savingSource) override;

    Notification<>& OnDataLoadedFinishEvent() override { return _onDataLoadedFinishEvent; }
    [[nodiscard]] HeroesData LocalHeroesData() const override { return _localHeroesData; }
    [[nodiscard]] ResourcesData LocalResourcesData() const override { return _localResourcesData; }
    [[nodiscard]] ItemsData LocalItemsData() const override { return _localItemsData; }
    [[nodiscard]] InventoryData LocalInventoryData() const override { return _localInventoryData; }
    [[nodiscard]] StatisticsData LocalStatisticsData() const override {
        return _localStatisticsData;
    }
    [[nodiscard]] std::optional<platform::DataSnapshot> UserDataSnapshot() const override {
        return _userDataSnapshot;
    }
    [[nodiscard]] const std::string& PlayerID() override;
    const ISavingData& SaveData(const ISavingData& savingData) override;

    /// "Users/<player id>/<record>" of the current player.
    [[nodiscard]] std::string NodePath(ISavingData::SavingSource source,
                                       ISavingData::SavingData data);
    [[nodiscard]] platform::ICloudDatabase& Database() { return _database; }

private:
    void OnOnlineStartupInitialized() { StartupLoad(); }
    enum class Startup { NotStarted, Loading, Finished, Failed };
    struct StoredUser;
    /// The records as one table of policies (SaveRecords.cpp): adding a record is one entry.
    struct Records;
    /// While one lives, SaveData only notes which records to write (see Rebuild).
    class HeldWrites {
    public:
        explicit HeldWrites(SaveService& save);
        ~HeldWrites();
        HeldWrites(const HeldWrites&) = delete;
        HeldWrites& operator=(const HeldWrites&) = delete;
        /// Writes each noted record once, as it is now, in the load's order.
        void WriteOut();

    private:
        SaveService& _save;
    };

    platform::DatabaseReference UserReference(ISavingData::SavingSource source);
    void ListenToPlayer();
    void StopListening();
    void OnUserValue(const platform::ValueChange& change);
    void TakeContent();
    SaveContentNames ContentNames() const;
    using WriteCounts = std::array<std::uint64_t, 5>;
    void ReadRecordsOneByOne(ISavingData::SavingSource source,
                             const platform::CloudPromise<platform::DataSnapshot>& promise,
                             const WriteCounts& atFetch);
    void TakeNewerRecords(StoredUser& stored, const WriteCounts& atFetch) const;
    /// The records in the order a load rebuilds, writes and pushes them.
    static const std::vector<ISavingData::SavingData>& RecordOrder();
    [[nodiscard]] const ISavingData& LocalRecord(ISavingData::SavingData record) const;
    /// The record as a JSON tree, made where the database does its work (its worker thread, for
    /// the file), from a deep copy taken now.
    static platform::JsonTreeWriter RecordWriter(const ISavingData& savingData);
    /// A copy that still shares the record's parts: it goes on seeing the game's changes.
    static std::shared_ptr<const ISavingData> SharedView(const ISavingData& savingData);
    void Rebuild(const StoredUser& stored);
    void KeepAside(std::string_view record, const nlohmann::ordered_json& value);
    void PushRecords(bool registerHandlers);
    void RemoveHandlers();
    void BeginStartupLoad();
    void TakeBackStoredPlayer(const platform::DataSnapshot& root);
    void FinishStartup(const platform::DataSnapshot& snapshot);
    void FailStartup(const std::string& reason);

    void OnWriteOutcome(std::size_t record, const platform::CloudError* error);
    [[nodiscard]] std::chrono::steady_clock::time_point Now() const;
    /// A silent connectivity check, unless one was asked for less than `pace` ago.
    void ProbeNetwork(std::chrono::steady_clock::duration pace);
    void WriteRecord(ISavingData::SavingData record);

    void OnHeroUpdate();
    void OnItemUpdate();
    void OnResourceUpdate();
    void OnEnemyUpdate();

    static inline SaveService* s_instance = nullptr;

    platform::ICloudDatabase& _database;
    platform::IPreferenceStore& _preferences;
    platform::Random& _random;
    IGameContentService* _gameContentService = nullptr;
    std::shared_ptr<platform::LifeToken> _life = std::make_shared<platform::LifeToken>();
    /// The start-up service whose ready notification starts the load, while it lives.
    IOnlineStartupService* _onlineStartupService = nullptr;
    std::shared_ptr<platform::LifeToken> _onlineStartupLife;

    std::vector<std::shared_ptr<HeroAsset>> _heroes;
    std::vector<std::shared_ptr<ItemAsset>> _items;
    std::vector<std::shared_ptr<ResourceAsset>> _resources;
    std::vector<std::shared_ptr<EnemyData>> _enemies;
    bool _heroesGiven = false;
    bool _itemsGiven = false;
    SaveContentNames _contentNames;

    struct Registered {
        std::vector<std::shared_ptr<HeroAsset>> heroes;
        std::vector<std::shared_ptr<ItemAsset>> items;
        std::vector<std::shared_ptr<ResourceAsset>> resources;
        std::vector<std::shared_ptr<EnemyData>> enemies;
    } _registered;

    std::string _playerID;
    std::string _listenedPlayerID;
    platform::ListenerId _listener = platform::NO_LISTENER;
    Startup _startup = Startup::NotStarted;
    bool _recordsLoaded = false;
    bool _holdingWrites = false;
    std::array<std::shared_ptr<const ISavingData>, 5> _heldWrites;
    int _asideCount = 0;
    std::array<bool, 5> _unsaved{};  // by SavingData: the record's last write failed
    WriteCounts _writesStarted{};    // by SavingData: writes handed to the database
    std::uint64_t _failedWrites = 0;
    bool _failureTold = false;  // the current spell of failures has been reported
    bool _inMemoryOnly = false;
    std::function<std::chrono::steady_clock::time_point()> _clock;
    std::optional<std::chrono::steady_clock::time_point> _lastProbe;  // the save's last check

    Notification<> _onDataLoadedFinishEvent;
    std::optional<platform::DataSnapshot> _userDataSnapshot;
    HeroesData _localHeroesData;
    ResourcesData _localResourcesData;
    ItemsData _localItemsData;
    InventoryData _localInventoryData;
    StatisticsData _localStatisticsData;
};

}  // namespace sg
