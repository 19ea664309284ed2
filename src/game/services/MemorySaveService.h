// The player's save kept in memory: the five records, the player id and the nodes they are
// written to. Stands in for the cloud-backed save service until the cloud database exists.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Notification.h"
#include "services/ISaveService.h"
#include "services/SaveDefaults.h"
#include "units/PlayerType.h"

namespace sg::platform {
class IPreferenceStore;
class Random;
}  // namespace sg::platform

namespace sg {

class HeroAsset;
class IGameContentService;

/// Follows the save rules of the game exactly, with a map of node path ("Users/3_141592/Heroes")
/// to JSON text in place of the cloud database:
///
/// - StartupLoad hands itself to every hero, loads the player's data, pushes the heroes record
///   into the heroes and registers one save handler per hero (HeroOnUpdate writes the heroes
///   record), raises OnDataLoadedFinishEvent and lets the content service sort its lists.
/// - LoadData rebuilds the five records from the stored nodes: stored heroes and items follow
///   the content (gone entries removed, new ones appended and marked new); stored resources,
///   inventory and statistics are used as they are; missing nodes get a new player's records.
///   Heroes, items and statistics are written back every time, new resources and inventory once.
/// - A stored node that is not valid JSON is logged and treated as missing, so the player gets
///   working defaults instead of a save that can never load again.
///
/// Items, resources and mobs are known by name until their content assets exist
/// (SetContentNames); heroes come from the content service.
class MemorySaveService final : public ISaveService {
public:
    /// The current hero of a new player.
    static constexpr sg::PlayerType DEFAULT_HERO_TYPE = sg::PlayerType::Ashmo;
    /// Preference-store key of the player id.
    static constexpr std::string_view PLAYER_ID = "PLAYER_ID";

    MemorySaveService(platform::IPreferenceStore& preferences, platform::Random& random);
    ~MemorySaveService() override;
    MemorySaveService(const MemorySaveService&) = delete;
    MemorySaveService& operator=(const MemorySaveService&) = delete;

    void Construct(IGameContentService* gameContentService);
    /// The heroes, when there is no content service to take them from.
    void SetHeroes(std::vector<std::shared_ptr<HeroAsset>> heroes) { _heroes = std::move(heroes); }
    /// The names of the item, resource and ordinary mob kinds of the content, in content order.
    void SetContentNames(std::vector<std::string> items, std::vector<std::string> resources,
                         std::vector<std::string> mobs);

    /// The start-up load; see the class comment.
    void StartupLoad();
    /// Rebuilds the five records from the player's nodes; true when the player's node existed.
    bool LoadData(ISavingData::SavingSource savingSource);
    /// Whether the player's node exists under `savingSource`.
    [[nodiscard]] bool SavingSourceExists(ISavingData::SavingSource savingSource);
    /// Deletes the player's node and the stored player id, and makes a new id at once. The
    /// in-memory records stay until the next load, which writes defaults under the new id.
    /// Going back to the main menu afterwards is the caller's step (the scenes service).
    void EraseSave(ISavingData::SavingSource savingSource);

    Notification<>& OnDataLoadedFinishEvent() override { return _onDataLoadedFinishEvent; }
    [[nodiscard]] HeroesData LocalHeroesData() const override { return _localHeroesData; }
    [[nodiscard]] ResourcesData LocalResourcesData() const override { return _localResourcesData; }
    [[nodiscard]] ItemsData LocalItemsData() const override { return _localItemsData; }
    [[nodiscard]] InventoryData LocalInventoryData() const override { return _localInventoryData; }
    [[nodiscard]] StatisticsData LocalStatisticsData() const override {
        return _localStatisticsData;
    }
    [[nodiscard]] const std::string& PlayerID() override;
    const ISavingData& SaveData(const ISavingData& savingData) override;

    /// The JSON text stored at `path`, if any.
    [[nodiscard]] std::optional<std::string> NodeJson(std::string_view path) const;
    /// Stores JSON text at `path`, as a save written by an earlier session would be.
    void SetNodeJson(std::string path, std::string json);
    /// The node path of a record of the current player: "Users/<player id>/<record>".
    [[nodiscard]] std::string NodePath(ISavingData::SavingSource source,
                                       ISavingData::SavingData data);
    /// How many times each node was written, for checking that a change reached its record.
    [[nodiscard]] int WriteCount(std::string_view path) const;

private:
    void OnHeroUpdate();
    void PushHeroes(bool registerHandlers);
    std::vector<std::string> HeroNames() const;
    /// The stored text of one record node, parsed into `out`; false when missing or damaged.
    template <class Record>
    bool ReadNode(const std::string& userPath, ISavingData::SavingData data, Record& out);

    platform::IPreferenceStore& _preferences;
    platform::Random& _random;
    IGameContentService* _gameContentService = nullptr;
    SaveContentNames _contentNames;
    std::vector<std::shared_ptr<HeroAsset>> _heroes;
    std::vector<std::shared_ptr<HeroAsset>> _registeredHeroes;

    std::string _playerID;
    Notification<> _onDataLoadedFinishEvent;
    HeroesData _localHeroesData;
    ResourcesData _localResourcesData;
    ItemsData _localItemsData;
    InventoryData _localInventoryData;
    StatisticsData _localStatisticsData;

    std::map<std::string, std::string, std::less<>> _nodes;
    std::map<std::string, int, std::less<>> _writeCounts;
};

}  // namespace sg
