// The save's five records as one table, and everything a load does with them through it: reading
// and checking what is stored, reconciling it with the content, making a new player's record,
// writing back what was made or repaired, and pushing the records into the content assets.
#include <fmt/format.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <tuple>
#include <type_traits>
#include <utility>

#include "data/EnemyData.h"
#include "data/HeroAsset.h"
#include "data/ItemAsset.h"
#include "data/ResourceAsset.h"
#include "platform/storage/JsonCodec.h"
#include "services/RecordCopy.h"
#include "services/SaveInternals.h"
#include "services/SaveRanges.h"

namespace sg {

using platform::DataSnapshot;
using save_detail::Contains;
using save_detail::Json;
using save_detail::LogProblem;

namespace {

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

/// Reads one record of the stored user node. Missing: no record, no problem. Not JSON: no
/// record; the database says so itself, in one line naming where it keeps the text, when the
/// record is written over (which every load does for a record it could not read). Of the wrong
/// shape: no record, after a log line. Readable with damaged members or values out of range
/// (SaveRanges): the readable part, after a log line. Whatever is damaged is copied aside (once
/// per record) before anything replaces it.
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

/// Appends an entry with nothing counted for each name the entries lack; true when it did.
template <class Entry>
bool AddMissing(std::vector<Entry>& entries, std::string Entry::*key,
                const std::vector<std::string>& names) {
    bool added = false;
    for (const auto& name : names) {
        if (std::any_of(entries.begin(), entries.end(),
                        [&](const Entry& e) { return e.*key == name; }))
            continue;
        Entry entry{};
        entry.*key = name;
        entries.push_back(std::move(entry));
        added = true;
    }
    return added;
}

}  // namespace

/// One entry per record, in the order a load rebuilds, writes and pushes them (heroes,
/// resources, items, inventory, statistics). A new record is one more entry: its node, where the
/// service keeps it, its checks, how a stored one follows the content, a new player's one,
/// whether a load always writes it back, and the content assets it is pushed into.
struct SaveService::Records {
    /// What a load knows when it checks and repairs a record.
    struct Context {
        SaveContentNames names;
        SaveRanges::MaxLevel maxLevel;
    };

    template <class Record>
    struct Policy {
        using RecordType = Record;
        ISavingData::SavingData node;
        Record SaveService::*local;
        /// Values play cannot make, one line each (the record keeps its sound part).
        std::vector<std::string> (*check)(Record&, const Context&);
        /// Brings a readable stored record in step with the content; true when that changed it.
        bool (*reconcile)(StoredRecord<Record>&, const Context&);
        Record (*fresh)(const SaveContentNames&);
        /// Written back by every load; otherwise only when it was made, damaged or repaired.
        bool alwaysWritten;
        /// Hands the record to its content assets, and registers the save handlers with them
        /// when asked (null: the record has no assets; its users read it themselves).
        void (*push)(SaveService&, bool registerHandlers);
        /// Removes the handlers push registered.
        void (*forget)(SaveService&);
    };

    /// Update each asset from its record; with registerHandlers, also make each asset's update
    /// notification save the record.
    template <class Asset, class Event, class Update>
    static void Push(SaveService& save, const std::vector<std::shared_ptr<Asset>>& assets,
                     std::vector<std::shared_ptr<Asset>>& registered, bool registerHandlers,
                     Event Asset::*notification, void (SaveService::*handler)(), Update update) {
        for (const auto& asset : assets) {
            update(*asset);
            if (!registerHandlers) continue;
            ((*asset).*notification).Add(&save, handler);
            registered.push_back(asset);
        }
    }
    template <class Asset, class Event>
    static void Forget(SaveService& save, const std::vector<std::shared_ptr<Asset>>& registered,
                       Event Asset::*notification, void (SaveService::*handler)()) {
        for (const auto& asset : registered) ((*asset).*notification).Remove(&save, handler);
    }

    static const auto& Table() {
        using Node = ISavingData::SavingData;
        static const std::tuple table{
            Policy<HeroesData>{
                Node::Heroes, &SaveService::_localHeroesData,
                [](HeroesData& r, const Context& c) { return SaveRanges::Check(r, c.maxLevel); },
                [](StoredRecord<HeroesData>& stored, const Context& c) {
                    // A current hero the game does not have is the same damage as an entry of
                    // one: both are reported in the one line, and the player goes back to the
                    // default hero.
                    auto& record = *stored.record;
                    const std::string& current = record.currentHero->currentPlayerType;
                    const bool currentUnknown =
                        !c.names.heroes.empty() && !Contains(c.names.heroes, current);
                    stored.DropUnknown(*record.heroesSaveDatas, &HeroesSaveData::playerType,
                                       c.names.heroes, "heroes",
                                       currentUnknown ? &current : nullptr);
                    SaveDefaults::ReconcileHeroesData(record, c.names.heroes);
                    return false;
                },
                [](const SaveContentNames& n) {
                    return SaveDefaults::NewPlayerHeroesData(n.heroes);
                },
                true,
                [](SaveService& save, bool registerHandlers) {
                    Push(save, save._heroes, save._registered.heroes, registerHandlers,
                         &HeroAsset::HeroOnUpdate, &SaveService::OnHeroUpdate,
                         [&](HeroAsset& hero) { hero.UpdateHero(save._localHeroesData); });
                },
                [](SaveService& save) {
                    Forget(save, save._registered.heroes, &HeroAsset::HeroOnUpdate,
                           &SaveService::OnHeroUpdate);
                }},
            Policy<ResourcesData>{
                Node::Resources, &SaveService::_localResourcesData,
                [](ResourcesData& r, const Context&) { return SaveRanges::Check(r); },
                [](StoredRecord<ResourcesData>& stored, const Context& c) {
                    return AddMissing(*stored.record->resourcesSaveDatas,
                                      &ResourcesSaveData::resourceType, c.names.resources);
                },
                [](const SaveContentNames& n) {
                    return SaveDefaults::NewPlayerResourcesData(n.resources);
                },
                false,
                [](SaveService& save, bool registerHandlers) {
                    Push(save, save._resources, save._registered.resources, registerHandlers,
                         &ResourceAsset::ResourceOnUpdate, &SaveService::OnResourceUpdate,
                         [&](ResourceAsset& resource) {
                             resource.ResourceUpdate(save._localResourcesData);
                         });
                },
                [](SaveService& save) {
                    Forget(save, save._registered.resources, &ResourceAsset::ResourceOnUpdate,
                           &SaveService::OnResourceUpdate);
                }},
            Policy<ItemsData>{
                Node::Items, &SaveService::_localItemsData,
                [](ItemsData& r, const Context&) { return SaveRanges::Check(r); },
                [](StoredRecord<ItemsData>& stored, const Context& c) {
                    stored.DropUnknown(*stored.record->itemsSaveDatas, &ItemsSaveData::itemName,
                                       c.names.items, "items");
                    SaveDefaults::ReconcileItemsData(*stored.record, c.names.items);
                    return false;
                },
                [](const SaveContentNames& n) { return SaveDefaults::NewPlayerItemsData(n.items); },
                true,
                [](SaveService& save, bool registerHandlers) {
                    Push(save, save._items, save._registered.items, registerHandlers,
                         &ItemAsset::ItemOnUpdate, &SaveService::OnItemUpdate,
                         [&](ItemAsset& item) { item.ItemUpdate(save._localItemsData); });
                },
                [](SaveService& save) {
                    Forget(save, save._registered.items, &ItemAsset::ItemOnUpdate,
                           &SaveService::OnItemUpdate);
                }},
            Policy<InventoryData>{
                Node::Inventory, &SaveService::_localInventoryData,
                [](InventoryData& r, const Context&) { return SaveRanges::Check(r); },
                [](StoredRecord<InventoryData>& stored, const Context&) {
                    // The slots index this list: a short list or a slot that lost its text is
                    // an empty slot.
                    bool repaired = false;
                    auto& slots = *stored.record->InventorySaveDatas;
                    for (auto& slot : slots) {
                        if (!slot.inventoryElement.empty()) continue;
                        slot.inventoryElement = InventorySaveData::EMPTY_SLOT;
                        repaired = true;
                    }
                    while (slots.size() <
                           static_cast<std::size_t>(SaveDefaults::INVENTORY_SLOT_COUNT)) {
                        slots.push_back(InventorySaveData{InventorySaveData::EMPTY_SLOT});
                        repaired = true;
                    }
                    return repaired;
                },
                [](const SaveContentNames&) { return SaveDefaults::NewPlayerInventoryData(); },
                false, nullptr, nullptr},
            Policy<StatisticsData>{
                Node::Statistics, &SaveService::_localStatisticsData,
                [](StatisticsData& r, const Context&) { return SaveRanges::Check(r); },
                [](StoredRecord<StatisticsData>& stored, const Context& c) {
                    // A mob kind added to the content after the record was made gets its entry
                    // here, so its kills are counted and shown instead of being lost.
                    return AddMissing(*stored.record->MobKillStatisticsSaveDatas,
                                      &MobKillStatisticsSaveData::MobType, c.names.mobs);
                },
                [](const SaveContentNames& n) {
                    return SaveDefaults::NewPlayerStatisticsData(n.mobs);
                },
                true,
                [](SaveService& save, bool registerHandlers) {
                    Push(save, save._enemies, save._registered.enemies, registerHandlers,
                         &EnemyData::EnemyOnUpdateEvent, &SaveService::OnEnemyUpdate,
                         [&](EnemyData& mob) {
                             mob.UpdateEnemy(*save._localStatisticsData.TotalMobKillAmountSaveData,
                                             *save._localStatisticsData.MobKillStatisticsSaveDatas);
                         });
                },
                [](SaveService& save) {
                    Forget(save, save._registered.enemies, &EnemyData::EnemyOnUpdateEvent,
                           &SaveService::OnEnemyUpdate);
                }},
        };
        return table;
    }

    template <class Fn>
    static void ForEach(Fn&& fn) {
        std::apply([&](const auto&... policy) { (fn(policy), ...); }, Table());
    }

    /// `use` of the record as its own type.
    template <class Result, class Use>
    static Result Visit(const ISavingData& savingData, Use&& use) {
        std::optional<Result> result;
        ForEach([&](const auto& policy) {
            using Record = typename std::decay_t<decltype(policy)>::RecordType;
            if (!result && policy.node == savingData.GetSavingData())
                result.emplace(use(static_cast<const Record&>(savingData)));
        });
        if (!result)
            throw std::invalid_argument(
                "unknown SavingData value " +
                std::to_string(static_cast<std::int32_t>(savingData.GetSavingData())));
        return std::move(*result);
    }

    template <class Record>
    static void Rebuild(SaveService& save, const Policy<Record>& policy, const DataSnapshot& user,
                        const StoredUser& stored, const Context& context) {
        const std::string name(ToString(policy.node));
        StoredRecord<Record> record(
            user, stored.unreadable, name,
            [&save, name](const Json& value) { save.KeepAside(name, value); },
            [&](Record& read) { return policy.check(read, context); });
        Record& local = save.*policy.local;
        bool repaired = false;
        if (record.record) {
            repaired = policy.reconcile(record, context);
            local = *record.record;
        } else {
            local = policy.fresh(context.names);
        }
        if (policy.alwaysWritten || !record.record || record.damaged || repaired)
            save.SaveData(local);
    }
};

const std::vector<ISavingData::SavingData>& SaveService::RecordOrder() {
    static const std::vector<ISavingData::SavingData> order = [] {
        std::vector<ISavingData::SavingData> nodes;
        Records::ForEach([&](const auto& policy) { nodes.push_back(policy.node); });
        return nodes;
    }();
    return order;
}

const ISavingData& SaveService::LocalRecord(ISavingData::SavingData record) const {
    const ISavingData* found = nullptr;
    Records::ForEach([&](const auto& policy) {
        if (policy.node == record) found = &(this->*policy.local);
    });
    if (!found)
        throw std::invalid_argument("unknown SavingData value " +
                                    std::to_string(static_cast<std::int32_t>(record)));
    return *found;
}

platform::JsonTreeWriter SaveService::RecordWriter(const ISavingData& savingData) {
    // The writer owns a deep copy taken now, so what is written is the record as it is at this
    // call whatever the game changes meanwhile, and the frame pays for the copy, not the JSON.
    return Records::Visit<platform::JsonTreeWriter>(savingData, [](const auto& record) {
        using Record = std::decay_t<decltype(record)>;
        auto copy = std::make_shared<const Record>(DeepCopy(record));
        return platform::JsonTreeWriter(
            [copy = std::move(copy)] { return platform::ToJsonValue(*copy); });
    });
}

std::shared_ptr<const ISavingData> SaveService::SharedView(const ISavingData& savingData) {
    return Records::Visit<std::shared_ptr<const ISavingData>>(
        savingData, [](const auto& record) -> std::shared_ptr<const ISavingData> {
            return std::make_shared<const std::decay_t<decltype(record)>>(record);
        });
}

void SaveService::TakeNewerRecords(StoredUser& stored, const WriteCounts& atFetch) const {
    // A record written since the fetch was made, or whose last write failed, is newer here than
    // in what the fetch found: rebuilding from the fetched one would undo the gains since.
    if (!_recordsLoaded) return;
    const DataSnapshot& fetched = stored.snapshot;
    if (fetched.Exists() && !fetched.Value().is_object()) return;  // damaged: Rebuild reports it
    std::optional<Json> value;
    for (const auto record : RecordOrder()) {
        const auto at = static_cast<std::size_t>(record);
        if (!_unsaved.at(at) && _writesStarted.at(at) == atFetch.at(at)) continue;
        if (!value) value = fetched.Exists() ? fetched.Value() : Json::object();
        const std::string name(ToString(record));
        (*value)[name] = Records::Visit<Json>(
            LocalRecord(record), [](const auto& local) { return platform::ToJsonValue(local); });
        stored.unreadable.erase(name);
    }
    if (value)
        stored.snapshot =
            DataSnapshot(fetched.Path(), std::make_shared<const Json>(std::move(*value)));
}

void SaveService::Rebuild(const StoredUser& stored) {
    _recordsLoaded = true;
    HeldWrites held(*this);
    DataSnapshot user = stored.snapshot;
    if (user.Exists() && !user.Value().is_object()) {
        KeepAside("Node", user.Value());
        LogProblem(fmt::format(
            "{} holds {} instead of the player's records; kept aside under "
            "{}/{}/Node/, starting anew",
            user.Path().ToString(), user.Value().type_name(), CORRUPT_ROOT, PlayerID()));
        user = DataSnapshot();
    }
    const Records::Context context{ContentNames(), [this](std::string_view type) {
                                       for (const auto& hero : _heroes)
                                           if (hero->TypeName() == type)
                                               return hero->StatsValues().maxLevel;
                                       return std::int32_t{0};
                                   }};
    Records::ForEach(
        [&](const auto& policy) { Records::Rebuild(*this, policy, user, stored, context); });
    PushRecords(false);
    held.WriteOut();
}

void SaveService::PushRecords(bool registerHandlers) {
    if (registerHandlers) RemoveHandlers();
    Records::ForEach([&](const auto& policy) {
        if (policy.push) policy.push(*this, registerHandlers);
    });
}

void SaveService::RemoveHandlers() {
    // Content assets live for the process; a handler of a service that is gone must not run.
    Records::ForEach([&](const auto& policy) {
        if (policy.forget) policy.forget(*this);
    });
    _registered = {};
}

}  // namespace sg
