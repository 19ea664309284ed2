// A headless game-scene slice for the hero's tests: a world, the log channel in debug mode, a
// hero built like its template, content and save doubles, and mobs to hit.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/DebugService.h"
#include "core/GlobalEventService.h"
#include "core/ObjectTemplateCatalog.h"
#include "data/HeroAsset.h"
#include "data/IGameContentService.h"
#include "data/IResourceStorageService.h"
#include "game/LogJournal.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Physics2D.h"
#include "platform/engine/World.h"
#include "platform/log/PlatformLog.h"
#include "platform/storage/MemoryPreferenceStore.h"
#include "services/ISaveService.h"
#include "services/Statistics.h"
#include "units/UnitState.h"
#include "units/hero/ColliderHandler.h"
#include "units/hero/Hero.h"
#include "units/hero/HeroAnimation.h"
#include "units/hero/HeroAttackHandler.h"
#include "units/hero/HeroAudio.h"
#include "units/hero/HeroCombat.h"
#include "units/hero/HeroMeleeAttackColliderHandler.h"
#include "units/hero/HeroRangeAttackColliderHandler.h"
#include "units/hero/HeroState.h"
#include "units/hero/IHeroOpponent.h"
#include "units/hero/PlayerCombatTriggers.h"
#include "units/hero/PlayerMover.h"

namespace sg::test {

/// Every log line, and whatever a test appends, in one ordered list.
using Journal = LogJournal;

// Stands in for saving. MakeHero fills heroes before the asset reads it; the other data sets come
// back empty, and SaveData hands its argument back without storing it.
struct FakeSaveService : ISaveService {
    HeroesData heroes;
    Notification<> loaded;
    std::string id = "test";
    Notification<>& OnDataLoadedFinishEvent() override { return loaded; }
    HeroesData LocalHeroesData() const override { return heroes; }
    ResourcesData LocalResourcesData() const override { return {}; }
    ItemsData LocalItemsData() const override { return {}; }
    InventoryData LocalInventoryData() const override { return {}; }
    StatisticsData LocalStatisticsData() const override { return {}; }
    const std::string& PlayerID() override { return id; }
    const ISavingData& SaveData(const ISavingData& data) override { return data; }
};

// Holds the assets that MakeHero adds. The calls that would sort, buy or choose a hero do nothing.
struct FakeContentService : IGameContentService {
    std::vector<std::shared_ptr<HeroAsset>> heroes;
    const std::vector<std::shared_ptr<HeroAsset>>& HeroAssets() const override { return heroes; }
    void ActivateAndSortingLists() override {}
    // Returns the first asset with this type name, or null when there is none.
    std::shared_ptr<HeroAsset> GetAssetHeroByTypeName(std::string_view type) const override {
        for (const auto& h : heroes)
            if (h->TypeName() == type) return h;
        return nullptr;
    }
    void PurchaseHero(int) override {}
    void SetCurrentHero(int) override {}
};

// Takes the place of the gold storage and remembers the amount changes, so a test can check what
// the hero was paid.
struct FakeGold : IResourceStorageService {
    Notification<> changed;
    // Amount and multiply flag in call order. The resource type is not kept.
    std::vector<std::pair<int, bool>> calls;
    Notification<>& GoldAmountChanged() override { return changed; }
    void ChangeMultiplyValueOnResource(ResourceType, float) override {}
    void ChangeResourceAmount(ResourceType, std::int32_t value, bool isMultiply) override {
        calls.emplace_back(value, isMultiply);
    }
    // Anything can be afforded although the amount reads 0, so a cost never stops a test.
    bool CheckResourcesIsEnough(ResourceType, std::int32_t) override { return true; }
    float GetResourceAmount(ResourceType) override { return 0; }
};

/// A mob as the hero sees it: a unit state, its facts, and a collider child owned by it.
class TestMob : public UnitState, public IHeroOpponent {
public:
    // Off by default; a test turns it on for a mob that resists the hero.
    bool resistant = false;
    std::int32_t mobType = 5;  // GraySpider
    std::int32_t reward = 3;
    bool IsHeroAttackResistance() const override { return resistant; }
    std::int32_t MobTypeValue() const override { return mobType; }
    std::int32_t KillReward() const override { return reward; }
};

// Builds the parameters of one attack. Both templates are named whatever the type, and the names
// have to match those registered in SetUp.
inline AttackParametersStruct Attack(AttackDirection direction, AttackType type, float damage,
                                     float cooldown) {
    AttackParametersStruct p;
    p.Damage = damage;
    p.Cooldown = cooldown;
    p.AttackType = type;
    p.AttackDirection = direction;
    p.MeleeAttackTemplate = "Swing";
    p.RangeAttackTemplate = "Shot";
    p.AttackAudioClip = "attack";
    return p;
}

// Each test gets its own world, fakes and statistics, while the event bus is shared by the process
// and is cleared on both sides of a test. SetUp prepares the debug service and attack templates.
// MakeHero then builds, wires and loads the hero, and has to run before the hero pointers below
// are used.
class HeroFixture : public ::testing::Test {
protected:
    platform::World world;
    Journal journal;
    // Declared after the journal, so it is destroyed first and never writes to a journal that is
    // gone.
    platform::ScopedLogSink sink{journal};
    FakeSaveService save;
    FakeContentService content;
    FakeGold gold;
    ObjectTemplateCatalog templates;
    std::shared_ptr<HeroAsset> asset;
    // These pointers are null until MakeHero runs. The world owns the objects, so nothing here
    // deletes them.
    Hero* hero = nullptr;
    HeroState* state = nullptr;
    HeroCombat* combat = nullptr;
    HeroAudio* audio = nullptr;
    PlayerCombatTriggers* triggers = nullptr;
    // Index order is right-down, right-up, left-down, left-up, and the tests rely on it.
    HeroAttackHandler* handlers[4] = {};
    /// The run score goes to the statistics, kept in this store.
    platform::MemoryPreferenceStore preferences;
    // Has to come after preferences, which it is constructed from.
    Statistics statistics{preferences};

    void SetUp() override {
        // Listeners left by an earlier test would otherwise receive this test's events.
        GlobalEventService::Clear();
        world.System<platform::AudioSystem>();
        // Made here because MakeHero passes DebugService::Instance() to the hero and the handlers.
        // Debug mode makes the log lines that tests look for appear in the journal.
        auto& debug = world.CreateObject("Debug").AddComponent<DebugService>();
        world.Step();
        debug.SetDebugMode(true);

        // The names here are the ones the attack parameters carry. A swing is a circle of radius
        // 0.5 with the melee handler, a shot a smaller one of radius 0.2 with the range handler.
        templates.Register(platform::ObjectTemplate("Swing", [](platform::SceneObject& root) {
            root.AddComponent<platform::CircleCollider2D>(0.5f);
            root.AddComponent<HeroMeleeAttackColliderHandler>();
        }));
        templates.Register(platform::ObjectTemplate("Shot", [](platform::SceneObject& root) {
            root.AddComponent<platform::CircleCollider2D>(0.2f);
            root.AddComponent<HeroRangeAttackColliderHandler>();
        }));
    }
    void TearDown() override { GlobalEventService::Clear(); }

    /// The hero's content: 3 health, melee on the right, projectiles on the left.
    HeroAssetContent Content() {
        HeroAssetContent c;
        c.playerType = PlayerType::Ashmo;
        c.playerName = "Ashmo";
        c.statsValues = StatsValues(3.f, 10);
        // With 30 damage a mob of 100 health drops to 70, and the cooldown of 1 s is what the
        // button tests time against.
        c.rightDownAttackParameters = Attack(AttackDirection::RightDown, AttackType::Melee, 30, 1);
        c.rightUpAttackParameters = Attack(AttackDirection::RightUp, AttackType::Melee, 30, 1);
        c.leftDownAttackParameters = Attack(AttackDirection::LeftDown, AttackType::Range, 20, 2);
        // The only attack with a cooldown of 0, which the test of the zero cooldown depends on.
        c.leftUpAttackParameters = Attack(AttackDirection::LeftUp, AttackType::Range, 20, 0);
        c.audioClips.takeDamageAudioClip = "hurt";
        c.audioClips.deathAudioClip = "death";
        c.audioClips.replicaAudioClip = "hello";
        return c;
    }

    /// Builds the hero object as its template does and loads it.
    void MakeHero(HeroAssetContent c) {
        asset = std::make_shared<HeroAsset>(c);
        HeroesSaveData record;
        // The type name links the save record, the current hero and the asset, so all of them take
        // it from the asset.
        record.playerType = std::string(asset->TypeName());
        save.heroes.heroesSaveDatas->push_back(record);
        save.heroes.currentHero->currentPlayerType = record.playerType;
        // The save is filled before this, because the asset is given the service and then updated
        // from the same data.
        asset->Construct(&save);
        asset->UpdateHero(save.heroes);
        content.heroes.push_back(asset);

        auto& root = world.CreateObject("Hero");
        // Inactive while components and children are added, so none of them starts before its
        // references are set.
        root.SetActive(false);
        hero = &root.AddComponent<Hero>();
        hero->SetPlayerType(c.playerType);
        hero->Construct(&content, DebugService::Instance());
        state = &root.AddComponent<HeroState>();
        state->Construct(&gold);
        combat = &root.AddComponent<HeroCombat>();
        root.AddComponent<HeroAnimation>();
        root.AddComponent<PlayerMover>();
        audio = &root.AddComponent<HeroAudio>();
        auto& voice = world.CreateObject("Voice", &root).AddComponent<platform::AudioSource>();
        auto& fx = world.CreateObject("FX", &root).AddComponent<platform::AudioSource>();
        voice.SetPlayOnAwake(false);
        fx.SetPlayOnAwake(false);
        // There is no background source by default; the sound tests add one and set the sources
        // again.
        audio->SetSources(&voice, &fx, nullptr, nullptr);
        // Any name gives a silent clip of 441 samples at 44100 a second, which is 0.01 s, so no
        // sound files are needed.
        audio->SetClipLookup([](std::string_view name) {
            return platform::AudioClip::FromFloat(std::string(name), std::vector<float>(441, 0.f),
                                                  1, 44100);
        });

        auto& trig = world.CreateObject("Triggers", &root);
        triggers = &trig.AddComponent<PlayerCombatTriggers>();
        const char* names[4] = {"RightDown", "RightUp", "LeftDown", "LeftUp"};
        // Degrees around z in the order of the names: -45 points down to the right, 135 up to the
        // left. A projectile flies along this angle.
        const float angles[4] = {-45, 45, -135, 135};
        for (int i = 0; i < 4; ++i) {
            auto& h = world.CreateObject(names[i], &trig);
            auto& place = world.CreateObject("AttackPlace", &h);
            place.GetTransform().SetLocalEulerAngles({0, 0, angles[i]});
            handlers[i] = &h.AddComponent<HeroAttackHandler>();
            handlers[i]->Construct(DebugService::Instance(), &templates);
            handlers[i]->SetHeroObject(&root);
            handlers[i]->SetAttackPlace(&place);
        }
        // The order of arguments is the order of the names above; swapping two would swap their
        // directions.
        triggers->SetTriggers(handlers[0], handlers[1], handlers[2], handlers[3]);
        combat->SetTriggers(triggers);
        // Activated only now that all is wired. One frame runs before LoadPlayer, so the
        // components are up when the hero's data reaches them.
        root.SetActive(true);
        world.Step();
        hero->LoadPlayer(nullptr);
    }

    /// A mob at `position` with `health`, its collider on a child owned by the mob.
    TestMob& MakeMob(const std::string& name, platform::Vec2 position, float health = 100) {
        auto& obj = world.CreateObject(name);
        obj.GetTransform().SetLocalPosition(position);
        auto& mob = obj.AddComponent<TestMob>();
        mob.SetStats(StatsValues(health, 1));
        auto& body = world.CreateObject(name + " Body", &obj);
        body.AddComponent<platform::CircleCollider2D>(0.5f);
        // The collider sits on a child, so the owner is what leads a hit back to the mob that
        // holds the health.
        body.AddComponent<ColliderHandler>().SetOwner(&obj);
        return mob;
    }
};

/// Records bus events of one class.
template <class E>
struct Listener {
    // Copies, because senders refill and reuse the same event object; a reference would show only
    // the last values.
    std::vector<E> seen;
    // Optional. Runs after the copy is taken and gets the live event, so what it changes is not
    // seen in the recorded entry.
    std::function<void(E&)> also;
    // Registered under this address, so a listener has to stay where it was created.
    Listener() { GlobalEventService::AddListener<E>(this, &Listener::On); }
    // Runs when the test body ends, before TearDown, so the bus never calls a listener that is
    // gone.
    ~Listener() { GlobalEventService::RemoveListener<E>(this, &Listener::On); }
    void On(E& e) {
        seen.push_back(e);
        if (also) also(e);
    }
};

}  // namespace sg::test
