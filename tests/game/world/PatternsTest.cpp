// Map-wide explosions, explosion effects, the tombstone and the two small scene utilities.
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "core/GameSceneEvents.h"
#include "game/run/SpawnerFixture.h"
#include "game_scene/DestroyChildObjects.h"
#include "game_scene/Explosion.h"
#include "game_scene/GameplayPatterns.h"
#include "game_scene/RandomRotate.h"
#include "game_scene/Tombstone.h"
#include "game_scene/VisualEffect.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/synth/RecipeLoader.h"
#include "platform/render/ParticleSystem.h"
#include "services/Audio.h"
#include "units/enemy/Enemy.h"
#include "units/enemy/EnemyState.h"

namespace sg::test {
namespace {

/// Mobs built like the real template's core (kind, state, mover), spawned by the real spawner,
/// and the scene's effect maker counting the blasts and shields it shows.
class PatternsTest : public SpawnerFixture {
protected:
    // Each effect template is only a function that adds one to a counter when an object is built
    // from it. The tests can thus tell how many blasts and shields were shown without any real
    // effects.
    PatternsTest() {
        auto& effects = world.CreateObject("VisualEffect").AddComponent<VisualEffect>();
        effects.SetEffectTemplate(
            EffectType::BombExplosion,
            platform::ObjectTemplate("Bomb", [this](platform::SceneObject&) { ++blasts; }));
        effects.SetEffectTemplate(
            EffectType::ExplosionShield,
            platform::ObjectTemplate("Shield", [this](platform::SceneObject&) { ++shields; }));
        world.Step();
    }
    // Spawns a mob through the real spawner, then gives it the name that Living reports and fixes
    // its side, which the side blasts depend on. The two flags must be in the data before the mob
    // is spawned.
    platform::SceneObject* Spawn(std::string name, Side side, bool dontExplode = false,
                                 bool useful = false) {
        EnemyDataContent c = MobContent(name, kEdges);
        c.isDontExplode = dontExplode;
        c.isUseful = useful;
        platform::SceneObject* mob = spawner->SpawnMob(std::make_shared<OrdinaryEnemyData>(c));
        mob->SetName(std::move(name));
        mob->GetComponent<MobMover>()->SetMovementSide(side);
        return mob;
    }
    // Returns names as a set, so the order of the spawner's list does not matter. Two mobs with
    // the same name would count as one, so a test gives each its own.
    std::set<std::string> Living() const {
        std::set<std::string> out;
        for (auto* mob : spawner->SpawnedMobs()) out.insert(mob->Name());
        return out;
    }

    int blasts = 0;
    int shields = 0;
};

TEST_F(PatternsTest, TheAllMobsBlastSparesWhatItsFlagsRespect) {
    struct Case {
        const char* caller;
        bool dontExplodeIgnore, usefulIgnore;
        std::set<std::string> survivors;
    };
    // A true value means the flag is disregarded. The bomb ignores the first and respects the
    // second, so the armoured mob dies and the helper survives behind a shield.
    const Case cases[] = {
        {"the wipe at the hero's death", true, true, {}},
        {"a bomb", true, false, {"Helper"}},
        {"a blast that respects both", false, false, {"Armoured", "Helper"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caller);
        // Destruction is carried out at the end of the frame, so the step is needed before the
        // next four mobs are spawned. The counters are reset after it.
        for (auto* mob : spawner->SpawnedMobs()) world.Destroy(mob);
        world.Step();
        blasts = shields = 0;
        Spawn("Plain", Side::Left);
        Spawn("Armoured", Side::Right, true);
        Spawn("Helper", Side::Left, false, true);
        // This one is made from ordinary data like the others; only its name says boss.
        Spawn("Boss", Side::Right);
        GameplayPatterns::ExplosionAllEnemy(999, heroObject, c.dontExplodeIgnore, c.usefulIgnore);
        EXPECT_EQ(Living(), c.survivors);
        EXPECT_EQ(shields, static_cast<int>(c.survivors.size()));
        // Every mob gets exactly one effect, a blast or a shield, so the two counts add up to 4.
        EXPECT_EQ(blasts, 4 - static_cast<int>(c.survivors.size()));
        EXPECT_TRUE(journal.Has("[ABILITY]:</color> Explosion all enemy"));
    }
}

TEST_F(PatternsTest, TheHerosDeathBlowsUpEveryMobThroughTheSpawnerAndNothingMoreComes) {
    Spawn("Plain", Side::Left);
    Spawn("Armoured", Side::Right, true);
    Spawn("Helper", Side::Left, false, true);
    Spawn("Both", Side::Right, true, true);
    spawner->SpawnMob(std::make_shared<BossEnemyData>(MobContent("Boss", kEdges), 5, 1));
    Kind("Moth", kEdges);
    spawner->StartSpawn();  // the loop's first moth comes at once
    // A copy, because the spawner's own list is emptied by the broadcast. The pointers can still
    // be read afterwards, as the objects last until the end of the frame, so the damager must be
    // checked before the world runs on. The six are four from Spawn, the boss and the moth.
    const std::vector<platform::SceneObject*> mobs = spawner->SpawnedMobs();
    ASSERT_EQ(mobs.size(), 6u);
    GlobalEventService::Broadcast(GameSceneEvents::HeroKilledEvent);
    EXPECT_TRUE(Living().empty());
    EXPECT_EQ(blasts, 6) << "a blast on every mob";
    EXPECT_EQ(shields, 0) << "nobody resists";
    for (platform::SceneObject* mob : mobs)
        EXPECT_EQ(mob->GetComponent<UnitState>()->DamagerObject(), &spawner->Object())
            << mob->Name();
    world.RunFor(30);
    EXPECT_TRUE(Living().empty()) << "neither the loop nor a request spawns again";
    EXPECT_EQ(spawner->SpawnMob(nullptr), nullptr);
}

TEST_F(PatternsTest, ASideBlastHitsEveryMobOnThatSideOnlyEvenWhenEachDiesFromIt) {
    Spawn("Left1", Side::Left);
    Spawn("Right1", Side::Right);
    Spawn("Left2", Side::Left);
    Spawn("Left3", Side::Left, false, true);
    Spawn("LeftArmoured", Side::Left, true);
    // With the last argument false, the armoured mob on the left is spared and shows the one
    // shield. The three others on that side die, including the useful one.
    GameplayPatterns::ExplosionAllEnemyOnSide(Side::Left, 999, heroObject, false);
    EXPECT_EQ(Living(), (std::set<std::string>{"Right1", "LeftArmoured"}))
        << "three neighbours that die one after another are all hit; the useful flag plays no part";
    EXPECT_EQ(blasts, 3);
    EXPECT_EQ(shields, 1);
    EXPECT_TRUE(journal.Has("Explosion all enemy on Left side"));

    // The same blast with true disregards the armour, leaving only the mob on the right.
    GameplayPatterns::ExplosionAllEnemyOnSide(Side::Left, 999, heroObject, true);
    EXPECT_EQ(Living(), (std::set<std::string>{"Right1"}));
}

TEST_F(PatternsTest, ScriptedPatternsRespectTheFlagsAndRejectUnknownValues) {
    Spawn("Plain", Side::Right);
    Spawn("Armoured", Side::Right, true);
    Spawn("Helper", Side::Left, false, true);
    Spawn("LeftPlain", Side::Left);
    // The right side holds one plain and one armoured mob, and only the plain one dies, so the
    // scripted form respects the armour. The left side is untouched until the next call, which
    // removes the plain mob there and spares the helper.
    GameplayPatterns::ActivateGameplayPattern(GameplayPatternEnum::ExplosionAllEnemyOnRightSide,
                                              heroObject);
    EXPECT_EQ(Living(), (std::set<std::string>{"Armoured", "Helper", "LeftPlain"}));
    GameplayPatterns::ActivateGameplayPattern(GameplayPatternEnum::ExplosionAllEnemy, heroObject);
    EXPECT_EQ(Living(), (std::set<std::string>{"Armoured", "Helper"}));
    try {
        // The value 7 lies outside the known patterns. FAIL right after the call catches the case
        // where nothing is thrown, since the check in the handler would then be skipped.
        GameplayPatterns::ActivateGameplayPattern(static_cast<GameplayPatternEnum>(7), heroObject);
        FAIL() << "no error";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "gameplayPatternEnum");
    }
}

TEST_F(PatternsTest, AnExplosionStartsItsParticlesHalfASecondApartUntilItIsRemoved) {
    auto& object = world.CreateObject("Explosion");
    std::vector<platform::ParticleSystem*> particles;
    for (int i = 0; i < 3; ++i) {
        platform::ParticleSettings settings;
        // The particles do not start by themselves, so emission shows that the explosion started
        // them. They loop, so an effect once started is still emitting when it is checked.
        settings.playOnAwake = false;
        settings.looping = true;
        particles.push_back(&world.CreateObject("Particles", &object)
                                 .AddComponent<platform::ParticleSystem>(settings));
    }
    auto& explosion = object.AddComponent<Explosion>();
    // With starts at 0, 0.5 and 1 s, a removal at 0.8 s falls between the second and the third.
    explosion.SetDestroyDelay(0.8f);
    explosion.SetExplodeParticles(particles);
    // The reference turns false when the object is destroyed, whereas using the plain reference
    // after that would be invalid.
    platform::Ref<platform::SceneObject> ref = &object;
    world.Step();
    EXPECT_TRUE(particles[0]->IsEmitting());
    EXPECT_FALSE(particles[1]->IsEmitting());
    RunFrames(31);
    EXPECT_TRUE(particles[1]->IsEmitting());
    EXPECT_FALSE(particles[2]->IsEmitting());
    // 1 + 31 + 18 frames make 50, or about 0.83 s, just past the delay.
    RunFrames(18);
    EXPECT_FALSE(ref) << "gone 0.8 s after its first frame, before the third effect";
}

struct CountingHero : StandInHero {
    using StandInHero::StandInHero;
    int hidden = 0;
    void HidePlayerSprite() override { ++hidden; }
};

TEST_F(PatternsTest, TheTombstoneFallsOntoTheHerosPlaceInTheSoundsLengthOverTwoAndAHalf) {
    world.AddSystem<platform::AudioSystem>();
    CountingHero deadHero(*heroObject);
    auto& object = world.CreateObject("Tombstone");
    auto& dust = world.CreateObject("Dust", &object);
    auto& tombstone = object.AddComponent<Tombstone>();
    tombstone.Construct(&deadHero);
    tombstone.SetFallEffectsObject(&dust);
    // 250 samples at 100 a second last 2.5 s; divided by 2.5 that gives the fall of 1 s expected
    // below.
    tombstone.SetFallAudioClip(
        platform::AudioClip::FromFloat("TombstoneFall", std::vector<float>(250), 1, 100));
    int fallen = 0;
    auto& audio = world.CreateObject("Audio").AddComponent<Audio>();
    Audio::Clips music;
    music.defeatMusic =
        platform::AudioClip::FromFloat("DefeatMusic", std::vector<float>(250), 1, 100);
    audio.SetClips(music);
    tombstone.TombstoneHasFallen.Add(this, "fallen", [&] { ++fallen; });
    world.Step();
    EXPECT_FLOAT_EQ(object.GetTransform().Position().y, Tombstone::START_TARGET_Y_POSITION);
    EXPECT_FALSE(dust.ActiveSelf());

    auto& heroSpawner = world.CreateObject("HeroSpawner");
    heroSpawner.GetTransform().SetLocalPosition({2, -3, 0});
    // The shared event is filled by hand before the broadcast, because the tombstone takes its
    // landing place from the spawner object it carries.
    GameSceneEvents::HeroSpawnEvent.HeroSpawnerObject = &heroSpawner;
    GlobalEventService::Broadcast(GameSceneEvents::HeroSpawnEvent);
    // Only the height follows the spawner, lowered by 0.25 from -3 to -3.25. The spawner's x of 2
    // is not taken over, and the stone stays at x 0.
    EXPECT_EQ(tombstone.EndTargetPosition(), (platform::Vec3{0, -3.25f, 0}));

    GlobalEventService::Broadcast(GameSceneEvents::HeroKilledEvent);
    EXPECT_NE(world.FindObject("Tombstone Fall Audio Object"), nullptr);
    EXPECT_FLOAT_EQ(tombstone.FallDuration(), 1.f);
    // 57 frames are 0.95 s and the stone is still above its place; with 5 more the second is over
    // and it has landed.
    RunFrames(57);
    EXPECT_EQ(fallen, 0);
    EXPECT_GT(object.GetTransform().Position().y, -3.25f);
    RunFrames(5);
    EXPECT_EQ(fallen, 1);
    ASSERT_NE(audio.BGMusicAudioSource()->Clip(), nullptr);
    EXPECT_EQ(audio.BGMusicAudioSource()->Clip()->Name(), "DefeatMusic");
    EXPECT_EQ(object.GetTransform().Position(), (platform::Vec3{0, -3.25f, 0}));
    EXPECT_TRUE(dust.ActiveSelf());
    EXPECT_EQ(deadHero.hidden, 1);

    // A second announcement of the death, followed by 2 s of play, must not start another fall.
    GlobalEventService::Broadcast(GameSceneEvents::HeroKilledEvent);
    RunFrames(120);
    EXPECT_EQ(fallen, 1) << "it falls once";
}

TEST_F(PatternsTest, TheShippedFallSoundThudsWhenTheStoneLands) {
    const auto library =
        platform::RecipeLoader::LoadDirectory(std::string(SG_CONTENT_DIR) + "/audio");
    const platform::AudioClipPtr clip = library.Find("TombstoneFall");
    ASSERT_NE(clip, nullptr);
    // The same division that sets the length of the fall gives the moment of landing, so the
    // recording and the motion are compared on one clock.
    const float landing = clip->Length() / Tombstone::FALL_TIME_DIVIDER;
    // The thud is the loudest moment after the whistle of the fall.
    const std::vector<int16_t> samples = clip->ToPcm16();
    const int channels = clip->Channels();
    size_t loudest = 0;
    int peak = 0;
    // Finds the largest absolute sample over all channels. The strict comparison keeps the
    // earliest of equal peaks, and the index is stored within the same expression that reads the
    // new peak.
    for (size_t i = 0; i < samples.size(); ++i)
        if (std::abs(samples[i]) > peak) peak = std::abs(samples[loudest = i]);
    // Samples of the channels are interleaved, so the whole-number division turns a sample index
    // into a position in time: with two channels, index 401 is position 200.
    const float thud = static_cast<float>(loudest / channels) / clip->SampleRate();
    EXPECT_NEAR(thud, landing, 0.08f) << "the stone lands at " << landing << " s";
}

TEST_F(PatternsTest, DestroyAllEmptiesAHolderAndRandomRotateTurnsWithinAFullTurn) {
    auto& holder = world.CreateObject("Holder");
    for (int i = 0; i < 3; ++i) world.CreateObject("Child", &holder);
    DestroyChildObjects::DestroyAll(&holder);
    // A null holder is accepted and does nothing.
    DestroyChildObjects::DestroyAll(nullptr);
    EXPECT_EQ(holder.GetTransform().ChildCount(), 3)
        << "destruction waits for the end of the frame";
    world.Step();
    EXPECT_EQ(holder.GetTransform().ChildCount(), 0);

    std::set<float> angles;
    for (int i = 0; i < 20; ++i) {
        auto& leaf = world.CreateObject("Leaf");
        leaf.AddComponent<RandomRotate>();
        // The angle is read without running a frame, so the rotation has to happen as the
        // component is added.
        const float z = leaf.GetTransform().LocalEulerAngles().z;
        EXPECT_GE(z, -360.f);
        EXPECT_LE(z, 360.f);
        angles.insert(z);
    }
    // Equal angles merge in the set. More than 15 distinct values out of 20 show that the leaves
    // do not share one fixed angle, while leaving room for a few repeats.
    EXPECT_GT(angles.size(), 15u);
}

}  // namespace
}  // namespace sg::test
