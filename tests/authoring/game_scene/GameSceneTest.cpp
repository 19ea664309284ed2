// The game scene as the program builds it: the real content, the project services and a
// headless platform stepped frame by frame.
#include <gtest/gtest.h>

#include "app/AutoplayMenus.h"

#include <string>
#include <vector>

#include "app/AutoplayTutorial.h"
#include "app/Runners.h"
#include "authoring/GameScene.h"
#include "authoring/HeroTemplates.h"
#include "authoring/SceneTestWorld.h"
#include "data/GameContentService.h"
#include "data/HeroAsset.h"
#include "game_scene/HealthBar.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/input/Input.h"
#include "platform/render/Image.h"
#include "platform/render/RenderBackends.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/storage/IPreferenceStore.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "services/Audio.h"
#include "services/SceneType.h"
#include "units/hero/AttackButton.h"
#include "units/hero/Hero.h"
#include "units/hero/HeroAnimation.h"
#include "units/hero/HeroAudio.h"
#include "units/hero/HeroCombat.h"
#include "units/hero/HeroMeleeAttackColliderHandler.h"
#include "units/hero/HeroRangeAttackColliderHandler.h"
#include "units/hero/HeroState.h"

namespace sg::authoring {
namespace {

using platform::Key;
using platform::Vec2;

// Runs the whole game without a window and checks the play scene from the outside. A test first
// calls Start, which fills in the shared options and brings the program up; it then sends keys or
// taps through the game's input and steps time with Frames, since their effects are read after
// later frames. Results are read back through the single Hero and HealthBar instances or through
// the search helpers, which query the world afresh at each call, so a lookup made after a scene
// load or a finished attack reflects the world as it is then.
class GameSceneTest : public test::SceneTestWorld {
protected:
    /// The program started at `scene`, playing `hero` (the saved one when empty).
    void Start(const std::string& hero = "", const std::string& scene = "game") {
        // The base Start takes no arguments, so the scene and hero have to be in the options
        // before it runs.
        options.scene = scene;
        options.hero = hero;
        // The qualified name matters: a plain Start() would find this method with its default
        // arguments and recurse without end.
        SceneTestWorld::Start();
    }
    std::vector<AttackButton*> Zones() {
        return game->GetWorld().FindComponents<AttackButton>(true);
    }
    // Returns the first zone facing the given way, or null when there is none. The search is
    // repeated at each call, so the result belongs to the scene loaded now.
    AttackButton* Zone(AttackDirection direction) {
        for (auto* zone : Zones())
            if (zone->Direction() == direction) return zone;
        return nullptr;
    }
    // Looks at direct children only, not at deeper descendants, and returns the first one with
    // that name or null.
    static platform::SceneObject* Child(platform::SceneObject& parent, std::string_view name) {
        for (auto* child : parent.GetTransform().Children())
            if (child->Name() == name) return child;
        return nullptr;
    }
    // A snapshot of the components in the world at this moment. Swings and shots come and go as
    // frames pass, so call it again after Frames instead of reusing an old list.
    template <class T>
    std::vector<T*> Live() {
        return game->GetWorld().FindComponents<T>();
    }
};

TEST_F(GameSceneTest, ANewPlayerMeetsAshmoOnTheGroundWithHeartsAndFourTrainingZones) {
    Start();
    // The hearts are drawn once the hero's skill tree has worked out its talents, a few frames
    // after the hero is loaded.
    Frames(6);
    Hero* hero = Hero::Instance();
    // ASSERT leaves the test at once, which protects the dereferences below; the EXPECT checks let
    // it run on and report further differences.
    ASSERT_NE(hero, nullptr);
    ASSERT_NE(hero->HeroAsset(), nullptr) << "the spawner loaded the hero";
    EXPECT_EQ(hero->HeroType(), PlayerType::Ashmo);
    EXPECT_EQ(hero->SceneObject().Name(), "Hero - Ashmo");
    const auto feet = hero->SceneObject().GetTransform().Position();
    EXPECT_FLOAT_EQ(feet.x, HERO_SPAWN_POINT.x);
    EXPECT_FLOAT_EQ(feet.y, HERO_SPAWN_POINT.y);
    ASSERT_NE(hero->HeroSpriteRenderer(), nullptr);
    ASSERT_NE(hero->HeroSpriteRenderer()->GetSprite(), nullptr);
    EXPECT_EQ(hero->HeroSpriteRenderer()->GetSprite()->Name(), "heroes/Ashmo/idle");
    ASSERT_NE(hero->PlayerPlaceSpriteRenderer(), nullptr);
    EXPECT_NE(hero->PlayerPlaceSpriteRenderer()->GetSprite(), nullptr) << "the ground spot";

    HealthBar* hearts = HealthBar::Instance();
    ASSERT_NE(hearts, nullptr);
    // The bar counts in whole hearts, so the hero's maximum health is cut to an integer before the
    // comparison.
    EXPECT_EQ(hearts->MaxValue(), static_cast<int>(hero->HeroState()->Stats().maxHealth));
    const auto* heartsRect = hearts->Object().GetComponent<platform::RectTransform>();
    EXPECT_EQ(heartsRect->AnchorMin(), (Vec2{0, 1})) << "top left";

    ASSERT_EQ(Zones().size(), 4u);
    struct Case {
        AttackDirection direction;
        Vec2 min, max;
    };
    // Anchors are fractions of the parent with y growing upward, so the upper zones span y 0.5 to
    // 1. The four quarters meet at (0.5, 0.5) and cover the parent without a gap or an overlap.
    for (const Case c : {Case{AttackDirection::LeftUp, {0, 0.5f}, {0.5f, 1}},
                         Case{AttackDirection::RightUp, {0.5f, 0.5f}, {1, 1}},
                         Case{AttackDirection::LeftDown, {0, 0}, {0.5f, 0.5f}},
                         Case{AttackDirection::RightDown, {0.5f, 0}, {1, 0.5f}}}) {
        SCOPED_TRACE(std::string(ToString(c.direction)));
        AttackButton* zone = Zone(c.direction);
        ASSERT_NE(zone, nullptr);
        const auto* rect = zone->Object().GetComponent<platform::RectTransform>();
        EXPECT_EQ(rect->AnchorMin(), c.min);
        EXPECT_EQ(rect->AnchorMax(), c.max);
        EXPECT_FLOAT_EQ(zone->CooldownDuration(), 0.6f) << "Ashmo's cooldown, from its content";
        auto* arrow = Child(zone->Object(), "TrainingArrow");
        ASSERT_NE(arrow, nullptr);
        // ActiveInHierarchy also needs the arrow's parents to be active, so a hidden zone would
        // fail here even if the arrow's own flag were on.
        EXPECT_TRUE(arrow->ActiveInHierarchy()) << "first run: the training arrows show";
        EXPECT_NE(arrow->GetComponent<platform::UiImage>()->GetSprite(), nullptr);
    }
}

TEST_F(GameSceneTest, AfterTheTrainingTheZonesAreInvisibleButStillAttack) {
    Start();
    // The preferences are reached through the running game, so the scene has already been built
    // once as a first run. The flag must be stored before the reload below, which builds the zones
    // again with the training done.
    game->Preferences().SetInt(AttackButton::GAME_PLAY_EDUCATION_TRAINING_PREFS, 1);
    game->GetWorld().LoadSceneNow(static_cast<int>(SceneType::Game));
    Frames(3);
    for (auto* zone : Zones()) {
        // Here the arrow's own flag is checked: it must be switched off itself, not merely hidden
        // by a parent.
        EXPECT_FALSE(Child(zone->Object(), "TrainingArrow")->ActiveSelf());
        // Alpha 0 hides the zone while its object stays in place, which is why the tap below can
        // still hit it.
        EXPECT_EQ(zone->Object().GetComponent<platform::CanvasGroup>()->Alpha(), 0.f);
    }
    // Touching the lower right of the screen strikes down-right.
    game->Input().Tap({1500, 900});
    Frames(2);
    EXPECT_TRUE(Zone(AttackDirection::RightDown)->IsCooldownActive());
    EXPECT_EQ(Hero::Instance()->HeroCombat()->CurrentAttackDirection(), AttackDirection::RightDown);
}

TEST_F(GameSceneTest, EachAttackKeyStrikesItsDiagonalWithASwingOnThatSide) {
    Start();
    Frames(3);
    Hero* hero = Hero::Instance();
    ASSERT_NE(hero, nullptr);
    auto* animator = hero->HeroAnimation()->GetAnimator();
    ASSERT_NE(animator, nullptr);
    struct Case {
        Key key;
        AttackDirection direction;
        const char* state;
        float side, height;  // where the swing must be, seen from the hero's feet
    };
    // Side is the sign of the expected x offset, -1 for left and 1 for right; height is 1 for the
    // upward strikes and 0 for the downward ones.
    const Case cases[] = {{Key::Q, AttackDirection::LeftUp, "AttackLeftUp", -1, 1},
                          {Key::E, AttackDirection::RightUp, "AttackRightUp", 1, 1},
                          {Key::Z, AttackDirection::LeftDown, "AttackLeftDown", -1, 0},
                          {Key::Keypad3, AttackDirection::RightDown, "AttackRightDown", 1, 0}};
    // Taken once before the loop, so the four swings are measured from the same point.
    const auto feet = hero->SceneObject().GetTransform().Position();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ToString(c.direction)));
        game->Input().PressKey(c.key);
        Frames(2);
        EXPECT_EQ(animator->CurrentStateName(), c.state);
        // A key press must start the cooldown of the matching zone too, although nothing touched
        // the screen.
        EXPECT_TRUE(Zone(c.direction)->IsCooldownActive());
        // With the two frames above, this makes eight frames from the key press to the check,
        // enough to pass the hit frame while the swing still exists.
        Frames(6);
        auto swings = Live<HeroMeleeAttackColliderHandler>();
        ASSERT_EQ(swings.size(), 1u) << "the hit frame made one swing";
        EXPECT_EQ(swings[0]->AttackDirection(), c.direction);
        EXPECT_FLOAT_EQ(swings[0]->AttackDamage(), 10.f);
        const auto at = swings[0]->Object().GetTransform().Position();
        // Multiplying by the side folds left and right into one check. A left swing 1.2 to the
        // left gives -1.2 * -1 = 1.2 and passes; the same swing on the right gives -1.2 and fails.
        EXPECT_GT((at.x - feet.x) * c.side, 0.5f);
        // The > binds tighter than ==, so two yes-or-no answers are compared. An up swing has to
        // be more than 1.1 above the feet, and a down swing must not be: at 0.4, false == false
        // passes.
        EXPECT_EQ(at.y - feet.y > 1.1f, c.height > 0) << "up swings sit above the hero's middle";
        auto* picture = swings[0]->Object().GetComponent<platform::SpriteRenderer>();
        ASSERT_NE(picture->GetSprite(), nullptr);
        EXPECT_EQ(picture->GetSprite()->Name(), "attacks/Swing");
        Frames(40);  // the swing is gone and the hero is back at rest
        // The next pass relies on this clean state, because it expects exactly one swing and would
        // also count one left over from here.
        EXPECT_TRUE(Live<HeroMeleeAttackColliderHandler>().empty());
        EXPECT_EQ(animator->CurrentStateName(), "Idle");
    }
}

TEST_F(GameSceneTest, ARangedHeroFiresAProjectileThatFliesAlongItsDiagonal) {
    Start("Mushliloo");
    Frames(3);
    ASSERT_EQ(Hero::Instance()->HeroType(), PlayerType::Mushliloo);
    game->Input().PressKey(Key::Q);
    Frames(8);
    auto shots = Live<HeroRangeAttackColliderHandler>();
    ASSERT_EQ(shots.size(), 1u);
    // A copy of the position, so the projectile's later movement does not change it.
    const auto before = shots[0]->Object().GetTransform().Position();
    // The same projectile is read again after these frames, so their number has to stay below its
    // lifetime.
    Frames(10);
    const auto after = shots[0]->Object().GetTransform().Position();
    EXPECT_LT(after.x, before.x) << "left";
    EXPECT_GT(after.y, before.y) << "and up";
    ASSERT_NE(shots[0]->Object().GetComponent<platform::SpriteRenderer>()->GetSprite(), nullptr);
}

TEST_F(GameSceneTest, EveryTemplateTheHeroContentNamesExists) {
    Start();
    const auto& templates = game->Project().Templates();
    const auto& heroes = game->Project().ContentService()->HeroAssets();
    // Pins the size of the roster, so the loop cannot pass over an empty list. Adding or removing
    // a hero means changing this number.
    ASSERT_EQ(heroes.size(), 13u);
    for (const auto& hero : heroes) {
        SCOPED_TRACE(std::string(hero->TypeName()));
        EXPECT_TRUE(templates.Has(hero->HeroTemplate()));
        for (const auto* attack :
             {&hero->RightDownAttackParameters(), &hero->RightUpAttackParameters(),
              &hero->LeftDownAttackParameters(), &hero->LeftUpAttackParameters()}) {
            // An empty name means the attack has no template of that kind, so only names that are
            // filled in are looked up.
            for (const auto& name : {attack->MeleeAttackTemplate, attack->RangeAttackTemplate})
                EXPECT_TRUE(name.empty() || templates.Has(name)) << name;
        }
    }
}

TEST_F(GameSceneTest, EveryPictureOfTheRunIsADrawnFile) {
    Start();
    // The hero and the interface have to be in the scene before their pictures are collected
    // below.
    Frames(5);
    auto& sprites = game->GetWorld().FindSystem<platform::RenderSystem>()->Sprites();
    // What the scene shows now (hearts, zone arrows, backdrop, ground, hero, buttons) and what
    // it shows later: every swing and shot, the ability tint, the washes and the spider's thread.
    std::vector<std::string> names = {"abilities/screen_tint", "world/screen_fill",
                                      "mobs/SpiderSilk", "ui/heart_full", "ui/heart_empty"};
    for (const char* zone : {"LeftUp", "RightUp", "LeftDown", "RightDown"})
        names.push_back(std::string("ui/attack_arrow_") + zone);
    // Both calls must return the same type, or the braced list would not compile.
    for (const auto& list : {MeleeAttackTemplateNames(), RangeAttackTemplateNames()})
        names.insert(names.end(), list.begin(), list.end());
    // Renderers without a sprite are skipped. A picture used several times is listed several
    // times, which only repeats its lookup.
    for (auto* picture : Live<platform::SpriteRenderer>())
        if (picture->GetSprite()) names.push_back(picture->GetSprite()->Name());
    for (auto* image : Live<platform::UiImage>())
        if (image->GetSprite()) names.push_back(image->GetSprite()->Name());
    for (const std::string& name : names) {
        const platform::Sprite* sprite = sprites.Get(name);
        ASSERT_NE(sprite, nullptr) << name;
        EXPECT_FALSE(sprite->Path().empty()) << name << " is not read from a file";
    }
}

TEST_F(GameSceneTest, TheLaunchBarLeadsToTheMenuWhosePlayButtonStartsARunWithTheHero) {
    Start("", "launch");
    auto& world = game->GetWorld();
    // One counter serves both loops: the menu must come up within 600 frames and the run within
    // 1200 in total. If the menu appears after 200 frames, 1000 remain for starting the run.
    int frames = 0;
    // The frame limit turns a scene change that never comes into a failed assertion below instead
    // of an endless loop.
    while (world.CurrentScene() != static_cast<int>(SceneType::MainMenu) && frames < 600) {
        Frames(1);
        ++frames;
    }
    ASSERT_EQ(world.CurrentScene(), static_cast<int>(SceneType::MainMenu));
    app::MenuPilot pilot(nullptr, nullptr);
    app::AutoplayDailyReward daily;  // a new player's gift window opens first
    while (world.CurrentScene() != static_cast<int>(SceneType::Game) && frames < 1200) {
        // The menu pilot acts only in frames where the gift window's helper returns false, so the
        // two do not both steer the same frame. Input is given before Frames so that the coming
        // frame can see it.
        if (!daily.BeforeFrame(world, game->Input())) pilot.BeforeFrame(world, game->Input());
        Frames(1);
        ++frames;
    }
    ASSERT_EQ(world.CurrentScene(), static_cast<int>(SceneType::Game));
    // Runs 120 frames, with left going from 119 to 0. The strike expected below depends on where
    // this countdown ends, so changing its length can change the animation state found.
    for (int left = 119; left >= 0; --left) {  // as the headless runner counts them
        app::PressDemoAttack(game->Input(), left);
        Frames(1);
    }
    Hero* hero = Hero::Instance();
    ASSERT_NE(hero, nullptr);
    // Compares addresses: the object found by name must be the very one that carries the hero
    // instance.
    EXPECT_EQ(world.FindObject("Hero - Ashmo"), &hero->SceneObject());
    const auto feet = hero->SceneObject().GetTransform().Position();
    EXPECT_FLOAT_EQ(feet.x, HERO_SPAWN_POINT.x);
    EXPECT_FLOAT_EQ(feet.y, HERO_SPAWN_POINT.y);
    EXPECT_EQ(hero->HeroAnimation()->GetAnimator()->CurrentStateName(), "AttackRightUp")
        << "the last demo strike is under way";
    EXPECT_EQ(Live<HeroMeleeAttackColliderHandler>().size(), 1u);
}

TEST_F(GameSceneTest, TheHerosSoundsGoThroughHeroesFXAndItsHumLoopsFromTheSpawn) {
    Start("MushmenatorT800");
    Frames(3);
    Hero* hero = Hero::Instance();
    ASSERT_NE(hero, nullptr);
    HeroAudio* audio = hero->HeroAudio();
    ASSERT_NE(audio, nullptr);
    auto& mixer = game->Audio().Mixer();
    platform::AudioMixerGroup* heroesFX = mixer.FindGroup(Audio::HEROES_FX_MIXER_GROUP_NAME);
    ASSERT_NE(heroesFX, nullptr);
    EXPECT_EQ(heroesFX->Path(), "Master/Sounds/HeroesFX");
    // The four sources have to share one group object, not just a group of the same name, since
    // pointers are compared.
    for (auto* source : {audio->VoiceAudioSource(), audio->FXAudioSource(),
                         audio->BackgroundFXAudioSource(), audio->AbilityAudioSource()}) {
        ASSERT_NE(source, nullptr);
        SCOPED_TRACE(source->Object().Name());
        EXPECT_EQ(source->OutputAudioMixerGroup(), heroesFX);
    }

    // No input has been sent yet, so the sound must have started by itself.
    platform::AudioSource* hum = audio->BackgroundFXAudioSource();
    EXPECT_TRUE(hum->IsPlaying()) << "started when the hero came into play";
    EXPECT_TRUE(hum->Loop());
    ASSERT_NE(hum->Clip(), nullptr);
    EXPECT_EQ(hum->Clip()->Name(), "MushmenatorT800Background");

    auto* silent = game->Audio().BackendAs<platform::SilentAudioBackend>();
    ASSERT_NE(silent, nullptr);
    game->Input().PressKey(Key::Keypad3);  // down-right: the heavy swing
    Frames(8);
    // The attack sound is looked up by its object's name, not through the four getters checked
    // above.
    auto* swing = game->GetWorld().FindObject(HeroAudio::ATTACK_FX_OBJECT_NAME);
    ASSERT_NE(swing, nullptr) << "the hit frame played the attack sound";
    auto* source = swing->GetComponent<platform::AudioSource>();
    EXPECT_EQ(source->OutputAudioMixerGroup(), heroesFX);
    EXPECT_EQ(source->Clip()->Name(), "SwingHeavy");
    // The checks above look at the source's settings; this record shows what reached the backend,
    // including the full path of the group it was played through.
    const platform::PlayRecord* played = silent->LastPlayOf("SwingHeavy");
    ASSERT_NE(played, nullptr);
    EXPECT_EQ(played->group, "Master/Sounds/HeroesFX");
    EXPECT_GT(played->clipLength, 0.0);
}

TEST_F(GameSceneTest, EverySoundTheHeroContentNamesHasARecipe) {
    Start();
    const auto& clips = game->Project().Clips();
    for (const auto& hero : game->Project().ContentService()->HeroAssets()) {
        SCOPED_TRACE(std::string(hero->TypeName()));
        const auto& sounds = hero->AudioClips();
        // Five sounds of the hero itself, and the loop below adds one for each of the four
        // attacks, so nine names are checked per hero.
        std::vector<std::string> names = {sounds.replicaAudioClip, sounds.takeDamageAudioClip,
                                          sounds.deathAudioClip, sounds.backgroundFXAudioClip,
                                          sounds.abilityAudioClip};
        for (const auto* attack :
             {&hero->RightDownAttackParameters(), &hero->RightUpAttackParameters(),
              &hero->LeftDownAttackParameters(), &hero->LeftUpAttackParameters()})
            names.push_back(attack->AttackAudioClip);
        for (const auto& name : names) {
            // Unlike the attack templates, a sound may not be left blank.
            ASSERT_FALSE(name.empty());
            const auto clip = clips(name);
            ASSERT_NE(clip, nullptr) << name;
            EXPECT_EQ(clip->Name(), name);
            EXPECT_GT(clip->Length(), 0.f) << name;
        }
    }
}

TEST_F(GameSceneTest, AHeroAtItsToughestKeepsItsHeartsInsideTheBar) {
    Start("MushmenatorT800");
    Frames(3);
    Hero* hero = Hero::Instance();
    ASSERT_NE(hero, nullptr);
    // Only upgrades flagged as changing the maximum health count; the value in the others is
    // ignored. Without a flagged upgrade this stays 0 and the assertion below stops the test.
    float top = 0;  // the hero's maximum health at its last level
    for (const auto& upgrade : hero->HeroAsset()->LevelUpgrades())
        if (upgrade.isChangeMaxHealth) top = std::max(top, upgrade.maxHealth);
    ASSERT_EQ(top, 20.f);
    auto* state = hero->HeroState();
    // This is a copy, so the new maximum takes effect only once SetStats hands it back.
    // SetHealthBar comes after that, so that the bar is set from the raised value.
    auto stats = state->Stats();
    stats.maxHealth = top;
    state->SetStats(stats);
    state->SetHealthBar();
    Frames(2);

    HealthBar* bar = HealthBar::Instance();
    ASSERT_EQ(bar->MaxValue(), 20);
    const auto* barRect = bar->Object().GetComponent<platform::RectTransform>();
    // The rectangles compared below are all in canvas units, so objects under different parents
    // can be measured against each other.
    const platform::Rect area = barRect->CanvasRect();
    auto* heartsObject = Child(bar->Object(), "Hearts");
    ASSERT_NE(heartsObject, nullptr);
    const auto hearts = heartsObject->GetTransform().Children();
    ASSERT_EQ(hearts.size(), 20u);
    // The first and last children stand for the whole row: the left edge of one and the right edge
    // of the other bound the hearts.
    const platform::Rect first =
        hearts.front()->GetComponent<platform::RectTransform>()->CanvasRect();
    const platform::Rect last =
        hearts.back()->GetComponent<platform::RectTransform>()->CanvasRect();
    // Half a unit of slack absorbs rounding in the layout.
    EXPECT_GE(first.x, area.x - 0.5f);
    EXPECT_LE(last.x + last.w, area.x + area.w + 0.5f) << "the last heart is inside the bar";
    // If the hearts wrapped onto a second row, the last one would have a different y from the
    // first.
    EXPECT_NEAR(first.y, last.y, 0.5f) << "one row";
    EXPECT_GT(first.w, 30.f) << "still big enough to read";
    // The score panel is compared only when the scene has one; its absence is not a failure here.
    if (auto* score = game->GetWorld().FindObject("ScoreBar")) {
        const platform::Rect panel = score->GetComponent<platform::RectTransform>()->CanvasRect();
        EXPECT_LT(last.x + last.w, panel.x) << "the hearts end before the score panel";
    }
}

}  // namespace
}  // namespace sg::authoring
