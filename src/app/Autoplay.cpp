// The autoplay bot and its runner.
#include "app/Autoplay.h"

#include <fmt/format.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <memory>

#include "app/Platform.h"
#include "authoring/ProjectInstaller.h"
#include "authoring/RunHud.h"
#include "data/HeroAsset.h"
#include "game_scene/EnemySpawner.h"
#include "game_scene/GameState.h"
#include "platform/engine/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/render/RenderBackends.h"
#include "platform/render/RenderSystem.h"
#include "platform/storage/IPreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/sdl/SdlTextRasterizer.h"
#include "services/SaveService.h"
#include "services/SceneType.h"
#include "units/UnitState.h"
#include "units/hero/HeroState.h"
#include "units/hero/IHero.h"

namespace sg::app {

namespace {

constexpr float kStep = 1.f / 60.f;
/// A run that neither ends nor has --seconds stops after this much game time.
constexpr double kLongestRun = 3600;
/// The launch scene normally hands over within seconds; a flow stuck there ends the program.
constexpr double kLongestWaitForRun = 120;
/// The middle of the hero's body, above its feet: the centre of the four attack quarters.
constexpr float kHeroBodyHeight = 0.6f;

void Progress(const std::string& line) {
    std::fprintf(stderr, "autoplay: %s\n", line.c_str());
}

/// Taps the middle of a button's rectangle, as a finger would.
void TapButton(platform::InputSystem& input, const platform::Button* button) {
    const auto* rect = button ? button->Object().GetComponent<platform::RectTransform>() : nullptr;
    if (!rect) return;
    const platform::Rect r = rect->ScreenRect();
    input.Tap({r.x + r.w / 2, r.y + r.h / 2});
}

AutoplayRunResult Collect(const authoring::RunRecord& record, platform::IPreferenceStore& prefs) {
    AutoplayRunResult result;
    IHero* hero = record.Hero();
    if (hero && hero->HeroAsset()) {
        result.hero = std::string(hero->HeroAsset()->TypeName());
        result.level = hero->HeroAsset()->Level();
    }
    result.kills =
        hero && hero->HeroState() ? hero->HeroState()->GetMobKillCount() : record.Kills();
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
}

}  // namespace

std::string ToJson(const AutoplayRunResult& r) {
    return fmt::format(
        R"({{"run":{},"seed":{},"hero":"{}","kills":{},"score":{},"gold":{},"experience":{},)"
        R"("level":{},"bosses_defeated":{},"boss_announced":{},"boss_announced_at_score":{},)"
        R"("hero_died":{},"game_seconds":{:.3f},"frames":{},"hero_level":{},"total_gold":{},)"
        R"("total_kills":{},"wall_ms":{:.1f}}})",
        r.run, r.seed, r.hero, r.kills, r.score, r.gold, r.experience, r.level, r.bossesDefeated,
        r.bossAnnounced ? "true" : "false", r.bossAnnouncedAtScore, r.heroDied ? "true" : "false",
        r.gameSeconds, r.frames, r.heroLevel, r.totalGold, r.totalKills, r.wallMs);
}

float AutoplayBot::ReactionTime() {
    return std::uniform_real_distribution<float>(REACTION_MIN, REACTION_MAX)(_rng);
}

void AutoplayBot::Reset() {
    _nextTapAt = -1;
    _target = nullptr;
}

void AutoplayBot::BeforeFrame(platform::World& world, platform::InputSystem& input,
                              platform::Vec2 screen) {
    const GameState* state = GameState::Instance();
    const authoring::RunRecord* record = authoring::RunRecord::Instance();
    EnemySpawner* spawner = EnemySpawner::Instance();
    if (!record || !spawner || !record->Hero() || record->HeroDead()) return;
    if (state && state->GetGamePlayStatus() != GamePlayStatus::Play) return;
    if (record->Hero()->HeroState() && record->Hero()->HeroState()->IsDead()) return;

    const platform::Vec3 feet = record->Hero()->SceneObject().GetTransform().Position();
    const platform::Vec2 body{feet.x, feet.y + kHeroBodyHeight};
    const platform::SceneObject* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    platform::Vec2 offset{};
    for (const platform::SceneObject* mob : spawner->SpawnedMobs()) {
        const auto* unit = mob->GetComponent<UnitState>();
        if (!unit || unit->IsDead()) continue;
        const platform::Vec3 at = mob->GetTransform().Position();
        const platform::Vec2 d{at.x - body.x, at.y - body.y};
        const float distance = std::hypot(d.x, d.y);
        if (distance < best) {
            best = distance;
            nearest = mob;
            offset = d;
        }
    }
    const double now = world.GetTime().time;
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
    if (now < _nextTapAt) return;
    const float x = offset.x >= 0 ? 0.75f : 0.25f;
    const float y = offset.y >= 0 ? 0.25f : 0.75f;  // screen y runs down
    input.Tap({screen.x * x, screen.y * y});
    ++_taps;
    _nextTapAt = now + ReactionTime();
}

int RunAutoplay(const Options& options) {
    const int width = options.width.value_or(platform::RenderSystem::kReferenceWidth);
    const int height = options.height.value_or(platform::RenderSystem::kReferenceHeight);
    auto nullDevice = platform::CreateNullRenderDevice(width, height);
    std::unique_ptr<platform::IRenderDevice> shotDevice;
    PlatformDevices devices;
    devices.render = nullDevice.get();
    if (!options.screenshot.empty()) {
        std::error_code ec;
        const auto folder = std::filesystem::absolute(options.screenshot, ec).parent_path();
        if (!std::filesystem::is_directory(folder, ec)) {
            std::fprintf(stderr,
                         "sporeguard: cannot write the screenshot %s: its folder %s does "
                         "not exist\n",
                         options.screenshot.c_str(), folder.c_str());
            return 1;
        }
        shotDevice = platform::CreateSoftwareRenderDevice(width, height);
        if (!shotDevice) {
            std::fprintf(stderr,
                         "sporeguard: cannot make an offscreen picture for the screenshot\n");
            return 1;
        }
        devices.text = platform::CreateSdlTextRasterizer();
    }
    std::string error;
    auto game = Platform::Create(options, std::move(devices), error);
    if (!game) {
        std::fprintf(stderr, "sporeguard: %s\n", error.c_str());
        return 1;
    }
    platform::World& world = game->GetWorld();
    platform::InputSystem& input = game->Input();
    const platform::Vec2 screen{static_cast<float>(width), static_cast<float>(height)};
    AutoplayBot bot(options.seed);
    const double limit = options.seconds ? *options.seconds : kLongestRun;
    using Clock = std::chrono::steady_clock;

    int gameScenes = 0;
    world.SceneLoaded.Add(&bot, &kLongestRun, [&gameScenes](int index) {
        if (index == static_cast<int>(SceneType::Game)) ++gameScenes;
    });
    game->Start();
    for (int run = 1; run <= options.runs; ++run) {
        // Until this run's game scene is there (the launch flow, or the reload after a loss).
        double waited = 0;
        while (gameScenes < run || !authoring::RunRecord::Instance()) {
            if (waited > kLongestWaitForRun) {
                std::fprintf(stderr, "sporeguard: the game scene did not start within %.0f s\n",
                             kLongestWaitForRun);
                return 1;
            }
            world.Step(kStep);
            waited += kStep;
        }
        bot.Reset();
        const auto wallStart = Clock::now();
        const std::uint64_t firstFrame = world.GetTime().frameCount;
        const bool last = run == options.runs;
        for (;;) {
            const authoring::RunRecord* record = authoring::RunRecord::Instance();
            const authoring::RunWindows* windows = authoring::RunWindows::Instance();
            const bool over =
                (windows && windows->IsLoseShown()) || !record || record->GameSeconds() >= limit;
            if (over) break;
            bot.BeforeFrame(world, input, screen);
            world.Step(kStep);
        }
        const authoring::RunRecord* record = authoring::RunRecord::Instance();
        AutoplayRunResult result =
            record ? Collect(*record, game->Preferences()) : AutoplayRunResult{};
        result.run = run;
        result.seed = options.seed;
        result.frames = static_cast<std::int64_t>(world.GetTime().frameCount - firstFrame);
        ReadSavedProgress(game->Project().SaveService(), result);
        result.wallMs = std::chrono::duration<double, std::milli>(Clock::now() - wallStart).count();
        if (last && shotDevice) {
            // A lost run is pictured once its window has faded in.
            if (result.heroDied)
                for (float t = 0; t < authoring::RunWindows::LOSE_FADE_IN + 0.1f; t += kStep)
                    world.Step(kStep);
            game->Render().SetDevice(shotDevice.get());
            world.Step(kStep);
        }
        std::fprintf(stdout, "%s\n", ToJson(result).c_str());
        std::fflush(stdout);
        Progress(fmt::format("run {} over: {} kills in {:.1f} s of game time, {} taps", run,
                             result.kills, result.gameSeconds, bot.Taps()));
        if (last) break;
        // Play again: the lose window's button when it is up, else the scene is reloaded.
        const authoring::RunWindows* windows = authoring::RunWindows::Instance();
        if (windows && windows->IsLoseShown())
            TapButton(input, windows->PlayAgainButton());
        else
            world.LoadScene(static_cast<int>(SceneType::Game));
    }
    if (shotDevice && !shotDevice->SavePng(options.screenshot)) {
        std::fprintf(stderr, "sporeguard: cannot write the screenshot %s\n",
                     options.screenshot.c_str());
        return 1;
    }
    return 0;
}

}  // namespace sg::app
