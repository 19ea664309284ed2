// The autoplay bot and its runner.
#include "app/Autoplay.h"

#include "app/AutoplayMenus.h"
#include "data/GameContentService.h"
#include "data/ResourceStorageService.h"
#include "services/Scenes.h"

#include "app/AutoplayBetweenRuns.h"
#include "data/GameContentService.h"
#include "data/HeroAsset.h"
#include "services/HeroesData.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include "app/HeadlessRun.h"
#include "app/Platform.h"
#include "authoring/ProjectServices.h"
#include "authoring/RunHud.h"
#include "authoring/RunRewards.h"
#include "core/GlobalEventService.h"
#include "core/events/AbilityActivityStatusChangedEvent.h"
#include "data/HeroAsset.h"
#include "data/ItemAsset.h"
#include "data/ItemType.h"
#include "data/LocationData.h"
#include "game_scene/EnemySpawner.h"
#include "game_scene/GameSceneWindows.h"
#include "game_scene/GameState.h"
#include "game_scene/ILocationBehaviour.h"
#include "game_scene/LocationService.h"
#include "game_scene/RunRecord.h"
#include "items/InventorySlots.h"
#include "items/Item.h"
#include "items/ItemActivator.h"
#include "platform/engine/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/render/RenderSystem.h"
#include "platform/services/ads/HouseAdMediation.h"
#include "platform/services/daily_rewards/DailyRewards.h"
#include "platform/storage/IPreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "services/AdvertisementMediation.h"
#include "services/SaveService.h"
#include "services/SceneType.h"
#include "services/StatisticsData.h"
#include "units/UnitState.h"
#include "units/abilities/Ability.h"
#include "units/abilities/AbilityActivator.h"
#include "units/abilities/AbilityActivatorsContent.h"
#include "units/enemy/MobType.h"
#include "units/hero/HeroState.h"
#include "units/hero/IHero.h"

namespace sg::app {

namespace {

// Every world step advances the game by this fixed amount, so 60 steps make one game second
// however fast the machine runs them.
constexpr float kStep = 1.f / 60.f;
/// A run that neither ends nor has --seconds stops after this much game time.
constexpr double kLongestRun = 3600;
/// The launch scene normally hands over within seconds; a flow stuck there ends the program.
constexpr double kLongestWaitForRun = 120;
// Real time, measured from the start of the same wait. It matters only after kLongestWaitForRun of
// game time, about 7200 steps, has been used up.
constexpr std::chrono::seconds kLongestRealWaitForRun{30};
/// The middle of the hero's body, above its feet: the centre of the four attack quarters.
constexpr float kHeroBodyHeight = 0.6f;

// Progress goes to stderr because stdout carries the results, one JSON object per line.
void Progress(const std::string& line) {
    std::fprintf(stderr, "autoplay: %s\n", line.c_str());
}

/// Taps the middle of a control's rectangle, as a finger would.
void TapObject(platform::InputSystem& input, const platform::SceneObject* control) {
    // A null control, or one without a RectTransform, gives no tap and no error, so callers may
    // pass on the result of a lookup that found nothing.
    const auto* rect = control ? control->GetComponent<platform::RectTransform>() : nullptr;
    if (!rect) return;
    const platform::Rect r = rect->ScreenRect();
    // A rectangle at x 100 with width 40 is tapped at x 120.
    input.Tap({r.x + r.w / 2, r.y + r.h / 2});
}

/// The main ability's button, while it shows (a hero without an ability has none).
AbilityActivator* AbilityButton(const AbilityActivatorsContent* buttons, AbilityOrder order) {
    if (!buttons) return nullptr;
    for (AbilityActivator* activator :
         buttons->Object().GetComponentsInChildren<AbilityActivator>()) {
        const Ability* ability = activator->CurrentAbility();
        if (ability && ability->AbilityOrder() == order &&
            activator->Object().GetComponent<platform::Button>())
            return activator;
    }
    return nullptr;
}

AutoplayRunResult Collect(const RunRecord& record, platform::IPreferenceStore& prefs) {
    AutoplayRunResult result;
    IHero* hero = record.Hero();
    if (hero && hero->HeroAsset()) {
        result.hero = std::string(hero->HeroAsset()->TypeName());
        result.level = hero->HeroAsset()->Level();
    }
    result.kills =
        hero && hero->HeroState() ? hero->HeroState()->GetMobKillCount() : record.Kills();
    result.itemKills = record.ItemKills();
    result.score = prefs.GetInt(GameState::SESSION_SCORE_PREFS, 0);
    result.gold = record.Gold();
    result.experience = record.Experience();
    result.bossesDefeated = record.BossesDefeated();
    result.bossAnnounced = record.BossAnnouncedAtScore() >= 0;
    result.bossAnnouncedAtScore = record.BossAnnouncedAtScore();
    result.heroDied =
        record.HeroDead() || (hero && hero->HeroState() && hero->HeroState()->IsDead());
    result.gameSeconds = record.GameSeconds();
    return result;
}

/// The interstitial a lost run may bring: the bot waits for it, watches it to its close
/// control and closes it, as a player would, before it goes back to the menu.
void SitThroughAds(platform::World& world) {
    constexpr int kLongestAdFrames = 15 * 60;  // 15 s of 1/60 s steps
    auto* provider = world.FindSystem<platform::HouseAdMediation>();
    for (int frame = 0; frame < kLongestAdFrames; ++frame) {
        const AdvertisementMediation* facade = AdvertisementMediation::Instance();
        const bool loading = facade && facade->ADLoaderObject();
        const bool showing = provider && provider->IsShowing();
        if (!loading && !showing) return;
        if (showing && provider->CanClose()) provider->Close();
        world.Step(kStep);
    }
}

/// The saved progress as the save service holds it after the run's writes.
void ReadSavedProgress(const ISaveService& save, AutoplayRunResult& result) {
    const HeroesData heroes = save.LocalHeroesData();
    if (heroes.currentHero && heroes.heroesSaveDatas)
        for (const HeroesSaveData& hero : *heroes.heroesSaveDatas)
            if (hero.playerType == heroes.currentHero->currentPlayerType)
                result.heroLevel = hero.currentLevel;
    const ResourcesData resources = save.LocalResourcesData();
    if (resources.resourcesSaveDatas)
        for (const ResourcesSaveData& resource : *resources.resourcesSaveDatas)
            if (resource.resourceType == "Gold")
                result.totalGold = static_cast<std::int64_t>(std::floor(resource.amount));
    const StatisticsData statistics = save.LocalStatisticsData();
    if (statistics.TotalMobKillAmountSaveData)
        result.totalKills = statistics.TotalMobKillAmountSaveData->TotalMobKill;
    if (statistics.MobKillStatisticsSaveDatas)
        for (const MobKillStatisticsSaveData& mob : *statistics.MobKillStatisticsSaveDatas)
            if (mob.MobType == ToString(MobType::ForestBoss))
                result.totalBossKills = mob.DeathsAmount;
}

}  // namespace

std::string ToJson(const AutoplayRunResult& r) {
    std::string locations;
    for (const std::string& name : r.locationsEntered)
        locations += fmt::format("{}\"{}\"", locations.empty() ? "" : ",", name);
    std::string slots;
    for (const std::string& name : r.slots)
        slots += fmt::format("{}\"{}\"", slots.empty() ? "" : ",", name);
    return fmt::format(
        R"({{"run":{},"seed":{},"hero":"{}","kills":{},"score":{},"gold":{},"experience":{},)"
        R"("level":{},"bosses_defeated":{},"boss_announced":{},"boss_announced_at_score":{},)"
        R"("hero_died":{},"game_seconds":{:.3f},"frames":{},"hero_level":{},"total_gold":{},)"
        R"("total_kills":{},"total_boss_kills":{},"abilities_used":{},"items_used":{},"item_kills":{},"locations_entered":[{}],)"
        R"("talents_bought":{},"slots":[{}],"heroes_owned":{},"gold_spent":{},)"
        R"("scene_changes":{},"daily_claims":{},"tutorial_steps_seen":{},"saved":{},)"
        R"("wall_ms":{:.1f}}})",
        r.run, r.seed, r.hero, r.kills, r.score, r.gold, r.experience, r.level, r.bossesDefeated,
        r.bossAnnounced ? "true" : "false", r.bossAnnouncedAtScore, r.heroDied ? "true" : "false",
        r.gameSeconds, r.frames, r.heroLevel, r.totalGold, r.totalKills, r.totalBossKills,
        r.abilitiesUsed, r.itemsUsed, r.itemKills, locations, r.talentsBought, slots, r.heroesOwned,
        r.goldSpent, r.sceneChanges, r.dailyClaims, r.tutorialStepsSeen, r.saved ? "true" : "false",
        r.wallMs);
}

/// What a player reaches for each item: the decisions name purposes, not kinds, so an item
/// bought in the shop is used as sensibly as the starter ones.
AutoplayBot::Want AutoplayBot::PurposeOf(ItemType type) {
    // Only Heal, Crowd and Recharge come out of here. There is no default case, so an item type
    // not listed reaches the throw below instead of being quietly ignored by the bot.
    switch (type) {
        case ItemType::GreaterHealingPotion:
        case ItemType::LesserHealingPotion:
            return Want::Heal;
        case ItemType::Bomb:
        case ItemType::GreaterSlowingPotion:
        case ItemType::LesserSlowingPotion:
        case ItemType::PotionOfSpeed:
            return Want::Crowd;
        case ItemType::EnergyPotion:
        case ItemType::AbilityCooldownPotion:
            return Want::Recharge;
    }
    throw std::invalid_argument("item type " + std::to_string(static_cast<int>(type)));
}

AutoplayBot::~AutoplayBot() {
    // The bus is global and holds this object as a listener; an event sent after the bot is gone
    // would otherwise call into a dead object.
    GlobalEventService::RemoveListener<AbilityActivityStatusChangedEvent>(
        this, &AutoplayBot::OnAbilityActivityStatusChanged);
}

namespace {

constexpr BotSkill kSkills[] = {
    {"novice", 0.3f, 0.5f, 0.2f},
    {"average", AutoplayBot::REACTION_MIN, AutoplayBot::REACTION_MAX, 0},
    {"expert", 0.12f, 0.2f, 0},
};

/// The skill --bot-skill names; the average one when it names none.
const BotSkill& SkillOf(const Options& options) {
    const BotSkill* skill = BotSkill::Named(options.botSkill);
    return skill ? *skill : BotSkill::Average();
}

}  // namespace

const BotSkill* BotSkill::Named(std::string_view name) {
    for (const BotSkill& skill : kSkills)
        if (skill.name == name) return &skill;
    return nullptr;
}

const BotSkill& BotSkill::Average() {
    return kSkills[1];
}

float AutoplayBot::ReactionTime() {
    return std::uniform_real_distribution<float>(_skill.reactionMin, _skill.reactionMax)(_rng);
}

void AutoplayBot::Reset() {
    _nextTapAt = -1;
    _handFreeAt = -1;
    _itemsFreeAt = -1;
    _wanted = Want::Nothing;
    _wantedAt = -1;
    _target = nullptr;
    _abilitiesUsed = 0;
    _itemsUsed = 0;
    _locations.clear();
    _locationService = nullptr;
}

void AutoplayBot::OnAbilityActivityStatusChanged(AbilityActivityStatusChangedEvent& event) {
    const Ability* ability = event.Ability.Get();
    const RunRecord* record = RunRecord::Instance();
    if (!event.ActivityStatus || !ability || !record || !record->Hero()) return;
    if (ability->GetOwner() == &record->Hero()->SceneObject()) ++_abilitiesUsed;
}

void AutoplayBot::FollowScene(platform::World& world) {
    // The game state clears the bus when it starts, so the listener is renewed every frame
    // (adding it again is ignored).
    GlobalEventService::AddListener<AbilityActivityStatusChangedEvent>(
        this, &AutoplayBot::OnAbilityActivityStatusChanged);
    const RunRecord* record = RunRecord::Instance();
    if (record != _record) {
        _record = record;
        _abilityButtons = nullptr;
        _itemButtons = nullptr;
        _locationService = nullptr;
    }
    if (!record) return;
    if (!_abilityButtons) _abilityButtons = world.FindComponent<AbilityActivatorsContent>();
    if (!_itemButtons) _itemButtons = world.FindComponent<InventorySlots>();
    if (!_locationService) _locationService = world.FindComponent<LocationService>();
    // Locations change seldom; looking once a frame never misses one.
    if (const ILocationBehaviour* current =
            _locationService ? _locationService->CurrentBehaviour() : nullptr) {
        const std::string name(ToString(current->LocationData().LocationType()));
        if (_locations.empty() || _locations.back() != name) _locations.push_back(name);
    }
}

void AutoplayBot::Observe(platform::World& world) {
    FollowScene(world);
    // Thrown items fly as objects of their own until 3 s after their effect.
    std::erase_if(_countedItems, [](const auto& item) { return !item; });
    for (platform::SceneObject* root : world.Roots()) {
        const Item* item = root->GetComponent<Item>();
        // An item stays activated for many frames, so its reference is remembered and it adds to
        // the count only on the first frame it is seen.
        if (!item || !item->IsActivated()) continue;
        const platform::Ref<platform::SceneObject> ref(root);
        if (std::find(_countedItems.begin(), _countedItems.end(), ref) != _countedItems.end())
            continue;
        _countedItems.push_back(ref);
        ++_itemsUsed;
    }
}

const platform::SceneObject* AutoplayBot::ButtonFor(Want want) const {
    if (want == Want::Ability || want == Want::Talent) {
        const AbilityActivator* button =
            AbilityButton(_abilityButtons.Get(),
                          want == Want::Ability ? AbilityOrder::Main : AbilityOrder::Additional);
        return button && button->Object().ActiveInHierarchy() ? &button->Object() : nullptr;
    }
    if (!_itemButtons) return nullptr;
    for (const ItemActivator* button :
         _itemButtons->Object().GetComponentsInChildren<ItemActivator>()) {
        const auto& asset = button->CurrentItemAsset();
        if (button->IsReady() && asset && asset->Amount() > 0 &&
            PurposeOf(asset->ItemTypeValue()) == want)
            return &button->Object();
    }
    return nullptr;
}

bool AutoplayBot::BetweenRuns(platform::World& world, platform::InputSystem& input) {
    return _tutorial.BeforeFrame(world, input) || _dailyReward.BeforeFrame(world, input);
}

void AutoplayBot::BeforeFrame(platform::World& world, platform::InputSystem& input,
                              platform::Vec2 screen) {
    Observe(world);
    // In a run only a dialogue can stand in the way; the menus' gift and waiting steps are
    // BetweenRuns' business (and looking for them every frame would cost a run its speed).
    if (_tutorial.BeforeFrame(world, input, false)) return;
    const GameState* state = GameState::Instance();
    const RunRecord* record = RunRecord::Instance();
    EnemySpawner* spawner = EnemySpawner::Instance();
    if (!record || !spawner || !record->Hero() || record->HeroDead()) return;
    if (state && state->GetGamePlayStatus() != GamePlayStatus::Play) return;
    const HeroState* hero = record->Hero()->HeroState();
    if (hero && hero->IsDead()) return;

    const platform::Vec3 feet = record->Hero()->SceneObject().GetTransform().Position();
    const platform::Vec2 body{feet.x, feet.y + kHeroBodyHeight};
    const platform::SceneObject* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    platform::Vec2 offset{};
    int close = 0;
    for (const platform::SceneObject* mob : spawner->SpawnedMobs()) {
        const auto* unit = mob->GetComponent<UnitState>();
        if (!unit || unit->IsDead()) continue;
        const platform::Vec3 at = mob->GetTransform().Position();
        const platform::Vec2 d{at.x - body.x, at.y - body.y};
        const float distance = std::hypot(d.x, d.y);
        if (distance <= ENGAGE_RADIUS) ++close;
        if (distance < best) {
            best = distance;
            nearest = mob;
            offset = d;
        }
    }
    const double now = world.GetTime().time;

    // Items and the ability first: what the moment calls for, most pressing first.
    Want want = Want::Nothing;
    const bool itemsFree = now >= _itemsFreeAt;
    const Ability* ability = nullptr;
    if (const AbilityActivator* button = AbilityButton(_abilityButtons.Get(), AbilityOrder::Main))
        ability = button->CurrentAbility();
    const Ability* talent = nullptr;
    if (const AbilityActivator* button =
            AbilityButton(_abilityButtons.Get(), AbilityOrder::Additional))
        talent = button->CurrentAbility();
    const float maxHealth = hero ? hero->Stats().maxHealth : 0;
    if (itemsFree && hero && maxHealth > 0 && hero->Health() <= HEAL_AT_HEALTH * maxHealth &&
        ButtonFor(Want::Heal))
        want = Want::Heal;
    else if (itemsFree && close >= CROWD_MOBS && ButtonFor(Want::Crowd))
        want = Want::Crowd;
    else if (ability && ability->IsReady() && !ability->IsActive() && close >= 1 &&
             ButtonFor(Want::Ability))
        want = Want::Ability;
    else if (talent && talent->IsReady() && !talent->IsActive() && close >= 1 &&
             ButtonFor(Want::Talent))
        want = Want::Talent;
    else if (itemsFree && ability && !ability->IsReady() && !ability->IsActive() &&
             2 * ability->GetCooldown() >= ability->CooldownBasicCount() && close >= FIGHT_MOBS &&
             ButtonFor(Want::Recharge))
        want = Want::Recharge;
    if (want != _wanted) {
        _wanted = want;
        _wantedAt = now + ReactionTime();
    }
    if (want != Want::Nothing && now >= _wantedAt && now >= _handFreeAt) {
        TapObject(input, ButtonFor(want));
        ++_taps;
        _handFreeAt = now + ReactionTime();
        if (want != Want::Ability && want != Want::Talent) _itemsFreeAt = now + ITEM_PAUSE;
        _wanted = Want::Nothing;
        return;
    }

    if (!nearest || best > ENGAGE_RADIUS) {
        _target = nullptr;
        _nextTapAt = -1;
        return;
    }
    // A new mob in sight takes a moment to notice; the same one is struck again after another.
    if (nearest != _target || _nextTapAt < 0) {
        if (nearest != _target) _nextTapAt = now + ReactionTime();
        _target = nearest;
    }
    if (now < _nextTapAt || now < _handFreeAt) return;
    // The side the mob is judged to be on. The average and the expert player judge it right
    // (and draw no numbers for it, so their runs do not depend on it).
    if (_skill.aimError > 0) {
        std::normal_distribution<float> error(0, _skill.aimError);
        offset.x += error(_rng);
        offset.y += error(_rng);
    }
    // The middle of the zone of that side, where the zones really are: on a tall screen they
    // meet well above the screen's middle. Without the zones, the screen's quarters.
    const char* zoneName = offset.x >= 0
                               ? (offset.y >= 0 ? "AttackZoneRightUp" : "AttackZoneRightDown")
                               : (offset.y >= 0 ? "AttackZoneLeftUp" : "AttackZoneLeftDown");
    if (platform::SceneObject* zone = world.FindObject(zoneName)) {
        TapObject(input, zone);
    } else {
        const float x = offset.x >= 0 ? 0.75f : 0.25f;
        const float y = offset.y >= 0 ? 0.25f : 0.75f;  // screen y runs down
        input.Tap({screen.x * x, screen.y * y});
    }
    ++_taps;
    _nextTapAt = now + ReactionTime();
    _handFreeAt = _nextTapAt;
}

AutoplaySession::AutoplaySession(Platform& game, const Options& options, platform::Vec2 screen)
    : _game(game), _options(options), _screen(screen), _bot(options.seed, SkillOf(options)) {
    _game.GetWorld().SceneLoaded.Add(this, &kLongestRun, [this](int index) {
        ++_sceneChanges;
        if (index == static_cast<int>(SceneType::Game)) ++_gameScenes;
    });
    _game.Start();
    // The bot looks at its holdings once the launch screen has the player's data.
    _game.Project().WaitForPlayerData();
    BetweenRuns(false);
    _pilot = std::make_unique<MenuPilot>(_game.Project().ContentService(),
                                         _game.Project().ResourceStorage());
}

AutoplaySession::~AutoplaySession() {
    _game.GetWorld().SceneLoaded.Remove(this, &kLongestRun);
}

// Between runs, as a player at the menus: learn what the hero has earned, fill the slots.
void AutoplaySession::BetweenRuns(bool inRun) {
    auto& project = _game.Project();
    const HeroesData heroes = project.SaveService().LocalHeroesData();
    std::shared_ptr<HeroAsset> hero;
    if (heroes.currentHero && project.ContentService())
        hero =
            project.ContentService()->GetAssetHeroByTypeName(heroes.currentHero->currentPlayerType);
    if (inRun && hero)
        while (BuyCheapestTalent(_game.GetWorld(), *hero)) {
        }
    if (project.ContentService())
        SetSlotsFromHoldings(project.SaveService(), *project.ContentService());
}

bool AutoplaySession::ReachGameScene(int run) {
    using Clock = std::chrono::steady_clock;
    platform::World& world = _game.GetWorld();
    // A series of runs that spans days: the daily-rewards clock moves on before each run after
    // the first.
    if (run > 1)
        AutoplayDailyReward::AdvanceDays(world, _game.Preferences(), _options.daysBetweenRuns);
    // Until this run's game scene is there (the launch flow, or the reload after a loss).
    double waited = 0;
    const auto waitStart = Clock::now();
    while (_gameScenes < run || !RunRecord::Instance()) {
        // The saved player is read on the cloud database's worker thread: on a busy machine
        // that takes more frames, so past the frame budget the wait goes by the clock.
        if (waited > kLongestWaitForRun) {
            if (Clock::now() - waitStart < kLongestRealWaitForRun) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                world.Step(kStep);
                continue;
            }
            std::fprintf(stderr, "sporeguard: the game scene did not start within %.0f s\n",
                         kLongestWaitForRun);
            return false;
        }
        // Through the menus (the shop after a run, then play and a location), as a player;
        // the daily reward and the tutorial's windows on the way.
        if (!_bot.BetweenRuns(world, _game.Input())) _pilot->BeforeFrame(world, _game.Input());
        world.Step(kStep);
        waited += kStep;
    }
    return true;
}

std::optional<AutoplayRunResult> AutoplaySession::PlayRun(int run) {
    using Clock = std::chrono::steady_clock;
    if (!ReachGameScene(run)) return std::nullopt;
    platform::World& world = _game.GetWorld();
    const double limit = _options.seconds ? *_options.seconds : kLongestRun;
    _pilot->NoteHoldings();
    _bot.Reset();
    const auto wallStart = Clock::now();
    const std::uint64_t failedWritesBefore = _game.FailedSaveWrites();
    const std::uint64_t firstFrame = world.GetTime().frameCount;
    for (;;) {
        // The fifth lost run's interstitial comes as its lose window opens.
        SitThroughAds(world);
        const RunRecord* record = RunRecord::Instance();
        const GameSceneWindows* windows = GameSceneWindows::Instance();
        const bool over = (windows && windows->IsLoseShown()) || !record ||
                          record->GameSeconds() >= limit ||
                          (_options.frames && world.GetTime().frameCount - firstFrame >=
                                                  static_cast<std::uint64_t>(*_options.frames));
        if (over) break;
        _bot.BeforeFrame(world, _game.Input(), _screen);
        world.Step(kStep);
    }
    _bot.Observe(world);
    AutoplayRunResult result = Result(run, firstFrame, failedWritesBefore);
    result.wallMs = std::chrono::duration<double, std::milli>(Clock::now() - wallStart).count();
    return result;
}

AutoplayRunResult AutoplaySession::Result(int run, std::uint64_t firstFrame,
                                          std::uint64_t failedWritesBefore) {
    platform::World& world = _game.GetWorld();
    const RunRecord* record = RunRecord::Instance();
    AutoplayRunResult result = record ? Collect(*record, _game.Preferences()) : AutoplayRunResult{};
    result.run = run;
    result.seed = _options.seed;
    result.frames = static_cast<std::int64_t>(world.GetTime().frameCount - firstFrame);
    result.abilitiesUsed = _bot.AbilitiesUsed();
    result.itemsUsed = _bot.ItemsUsed();
    result.locationsEntered = _bot.LocationsEntered();
    ReadSavedProgress(_game.Project().SaveService(), result);
    // The outcomes of the run's last writes come with the next pump.
    _game.Project().SaveService().Database().Pump();
    result.saved = _game.ProgressStored() && _game.FailedSaveWrites() == failedWritesBefore;
    if (const auto* content = _game.Project().ContentService())
        if (const auto hero = content->GetAssetHeroByTypeName(result.hero))
            result.talentsBought = LearntTalents(*hero);
    result.slots = SlotNames(_game.Project().SaveService());
    result.heroesOwned = _pilot->HeroesOwned();
    result.goldSpent = _pilot->GoldSpent();
    result.sceneChanges = _sceneChanges;
    result.dailyClaims = AutoplayDailyReward::Claims(_game.Preferences());
    result.tutorialStepsSeen = AutoplayTutorial::StepsSeen(_game.Preferences());
    return result;
}

void AutoplaySession::LeaveRun() {
    platform::World& world = _game.GetWorld();
    BetweenRuns(true);
    // Back to the main menu, to shop and play on.
    if (!_options.noShop) _pilot->RunEnded();
    SitThroughAds(world);
    // The lose window's main-menu button when it is up (the run may have hit --seconds).
    const GameSceneWindows* windows = GameSceneWindows::Instance();
    platform::SceneObject* menuButton = world.FindObject("LoseMenuButton");
    if (windows && windows->IsLoseShown() && menuButton)
        TapObject(_game.Input(), menuButton);
    else if (Scenes* scenes = Scenes::Instance())
        scenes->ChangeScene(SceneType::MainMenu);
    else
        world.LoadScene(static_cast<int>(SceneType::MainMenu));
}

int RunAutoplay(const Options& options) {
    const int width = options.width.value_or(platform::RenderSystem::kReferenceWidth);
    const int height = options.height.value_or(platform::RenderSystem::kReferenceHeight);
    HeadlessDevices headless;
    if (!MakeHeadlessDevices(options, width, height, headless)) return 1;
    const std::unique_ptr<platform::IRenderDevice>& shotDevice = headless.shot;
    auto game = CreatePlatformOrReport(options, std::move(headless.devices));
    if (!game) return 1;
    platform::World& world = game->GetWorld();
    AutoplaySession session(*game, options,
                            {static_cast<float>(width), static_cast<float>(height)});
    for (int run = 1; run <= options.runs; ++run) {
        const std::optional<AutoplayRunResult> result = session.PlayRun(run);
        if (!result) return 1;
        const bool last = run == options.runs;
        if (last && shotDevice) {
            // A lost run is pictured once its window has faded in and its summary counted up.
            if (result->heroDied) {
                const auto settle = static_cast<int>(
                    std::ceil((authoring::kRunSummarySettleSeconds + 0.1f) / kStep));
                for (int frame = 0; frame < settle; ++frame) world.Step(kStep);
            }
            game->Render().SetDevice(shotDevice.get());
            world.Step(kStep);
        }
        std::fprintf(stdout, "%s\n", ToJson(*result).c_str());
        std::fflush(stdout);
        Progress(
            fmt::format("run {} over: {} kills in {:.1f} s of game time, {} taps, {} "
                        "abilities, {} items",
                        run, result->kills, result->gameSeconds, session.Bot().Taps(),
                        result->abilitiesUsed, result->itemsUsed));
        if (last) break;
        session.LeaveRun();
    }
    if (shotDevice && !shotDevice->SavePng(options.screenshot)) {
        std::fprintf(stderr, "sporeguard: cannot write the screenshot %s\n",
                     options.screenshot.c_str());
        return 1;
    }
    return 0;
}

}  // namespace sg::app
