// Locations: entering the forest, moving to the next location, and the kills that bring the
// boss.
#include <gtest/gtest.h>

#include "WorldFixture.h"
#include "core/GameSceneEvents.h"
#include "game_scene/LocationService.h"
#include "game_scene/LocationViewer.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/SpriteRenderer.h"
#include "services/Audio.h"
#include "services/Statistics.h"

namespace sg::test {
namespace {

// Listens for location changes and notes, at the moment of each event, which location was entered
// and how many kinds of mob the spawner held. Reading the list inside the handler is what proves
// the order: a spawner filled after the event would record the old size.
struct LocationJournal {
    std::vector<LocationType> entered;
    std::vector<std::size_t> spawnListSizes;  // the spawner's list when each location is entered
    const EnemySpawner* spawner = nullptr;
    void OnLocationChanged(LocationChangedEvent& e) {
        entered.push_back(e.LocationBehaviour->LocationData().LocationType());
        spawnListSizes.push_back(const_cast<EnemySpawner*>(spawner)->EnemySpawnParameters().size());
    }
};

// Fixture with two ready locations that are easy to tell apart: the forest has one kind of mob and
// a score target of 10, the swamp two kinds and a target of 20. A test passes them to MakeService,
// announces kills with Kill and reads the results from the journals and counters.
class LocationServiceTest : public WorldFixture {
protected:
    LocationServiceTest() {
        forestMob = Ordinary("Butterfly");
        forestBoss = Boss("ForestBoss");
        forest =
            MakeLocation(LocationType::Location01_Forest, 10, {forestBoss}, {{forestMob, 0, 10.f}});
        swamp = MakeLocation(LocationType::Location02_Swamp, 20, {Boss("SwampBoss")},
                             {{Ordinary("Frog"), 0, 5.f}, {Ordinary("Leech"), 0, 5.f}});
        // The spawner must be set before the listener is added, because the handler dereferences
        // it on the first location change.
        journalOfLocations.spawner = spawner;
        GlobalEventService::AddListener<LocationChangedEvent>(&journalOfLocations,
                                                              &LocationJournal::OnLocationChanged);
        victim = &world.CreateObject("Victim").AddComponent<UnitState>();
        itemObject = &world.CreateObject("Bomb");
    }

    // Creates and configures a service, then runs one frame, in which it enters its starting
    // location. Everything that frame needs is therefore set up before the step. A test may call
    // this again after destroying the earlier service.
    LocationService& MakeService(std::vector<std::shared_ptr<const LocationData>> locations,
                                 LocationType start = LocationType::Location01_Forest) {
        service = &world.CreateObject("LocationService").AddComponent<LocationService>();
        service->Construct(nullptr, hero.get());
        service->SetDefaultLocationType(start);
        service->SetLocationSettings(std::move(locations));
        // The sound service is made once and kept, so a second call in the same test reuses it
        // with its clips.
        if (!audio) {
            // The sound service plays each location's music; the test names the clips after
            // their locations and reads back what played.
            audio = &world.CreateObject("Audio").AddComponent<Audio>();
            Audio::Clips clips;
            clips.location01ForestMusic = platform::AudioClip::FromFloat(
                std::string(ToString(LocationType::Location01_Forest)), std::vector<float>(100), 1,
                100);
            clips.location02SwampMusic = platform::AudioClip::FromFloat(
                std::string(ToString(LocationType::Location02_Swamp)), std::vector<float>(100), 1,
                100);
            audio->SetClips(std::move(clips));
        }
        // Both subscriptions come before the step, since the notification of the default location
        // is raised during that first frame and a later listener would miss it.
        service->DefaultLocationBehaviourOnInitializedEvent().Add(
            this, "default", [this](ILocationBehaviour&) { ++defaultRaised; });
        service->CurrentLocationBehaviourOnFinishedEvent().Add(
            this, "finished",
            [this](const ILocationService::BossList& list) { finished.push_back(list); });
        world.Step();
        return *service;
    }

    /// A kill as the mob's state announces it; every kill by the hero or an item is one more
    /// point of the run score the statistics keep.
    void Kill(platform::SceneObject* killer, bool isBoss = false) {
        // The score goes up before the broadcast, so a listener that compares it with the
        // location's target sees this kill included.
        Statistics::SetSessionScore(++score);
        // The event object is shared and filled in place. All three fields are written on each
        // kill, or the killer or boss mark of the previous kill would carry over.
        GameSceneEvents::EnemyKilledEvent.KilledEnemyUnitState = victim;
        GameSceneEvents::EnemyKilledEvent.EnemyKillerObject = killer;
        GameSceneEvents::EnemyKilledEvent.IsBoss = isBoss;
        GlobalEventService::Broadcast(GameSceneEvents::EnemyKilledEvent);
    }
    // Needs a current location. A test without one must check CurrentBehaviour for null instead.
    LocationType Current() const {
        return service->CurrentBehaviour()->LocationData().LocationType();
    }

    std::shared_ptr<OrdinaryEnemyData> forestMob;
    std::shared_ptr<BossEnemyData> forestBoss;
    std::shared_ptr<const LocationData> forest, swamp;
    LocationJournal journalOfLocations;
    LocationService* service = nullptr;
    UnitState* victim = nullptr;
    platform::SceneObject* itemObject = nullptr;
    Audio* audio = nullptr;
    /// The name of the music the sound service plays last ("" before any).
    std::string PlayedMusic() const {
        const auto& clip = audio->BGMusicAudioSource()->Clip();
        return clip ? clip->Name() : std::string();
    }
    std::vector<ILocationService::BossList> finished;
    int defaultRaised = 0;
    int score = 0;
    Statistics statistics{preferences};
};

TEST_F(LocationServiceTest, TheFirstFrameEntersTheForestHandsItsMobsToTheSpawnerAndSpawningStarts) {
    // The swamp is listed first on purpose, so taking the first entry of the list as the start
    // would fail here.
    MakeService({swamp, forest});
    ASSERT_NE(service->CurrentBehaviour(), nullptr);
    EXPECT_EQ(service->BehaviourCount(), 2u);
    EXPECT_EQ(Current(), LocationType::Location01_Forest) << "the forest, wherever it is listed";
    EXPECT_EQ(journalOfLocations.entered, (std::vector{LocationType::Location01_Forest}));
    EXPECT_EQ(journalOfLocations.spawnListSizes, (std::vector<std::size_t>{1}))
        << "the spawner has the forest's mobs before the forest is entered";
    EXPECT_EQ(PlayedMusic(), ToString(LocationType::Location01_Forest));
    EXPECT_TRUE(journal.Has("Enter Location01_Forest Location"));
    EXPECT_EQ(defaultRaised, 1);

    // With the frame inside MakeService this makes 116 frames, short of the 120 in 2 s; ten more
    // make 126 and the first mob is there.
    RunFrames(115);
    EXPECT_TRUE(spawner->SpawnedMobs().empty()) << "spawning waits 2 s after entering";
    RunFrames(10);
    ASSERT_EQ(spawner->SpawnedMobs().size(), 1u);
    EXPECT_EQ(KindOf(spawner->SpawnedMobs()[0]), "Butterfly");
    // Ten more seconds of play must not raise the notification again.
    RunFrames(600);
    EXPECT_EQ(defaultRaised, 1);
}

TEST_F(LocationServiceTest, NextLocationGoesFromTheForestToTheSwampAndStopsAtTheLast) {
    MakeService({forest, swamp});
    // Drops the message about entering the forest, so the two entries checked below come from the
    // move alone, leaving first and entering second.
    journal.entries.clear();
    service->SetNextBehaviour();
    EXPECT_EQ(Current(), LocationType::Location02_Swamp);
    EXPECT_EQ(journalOfLocations.entered,
              (std::vector{LocationType::Location01_Forest, LocationType::Location02_Swamp}));
    // The second value is 2 and not 3: the swamp's list replaces the forest's instead of being
    // added to it.
    EXPECT_EQ(journalOfLocations.spawnListSizes, (std::vector<std::size_t>{1, 2}));
    ASSERT_EQ(journal.entries.size(), 2u);
    EXPECT_EQ(journal.entries[0], "Exit Location01_Forest Location");
    EXPECT_EQ(journal.entries[1], "Enter Location02_Swamp Location");

    // At the last location the call changes nothing but the log. The location is not entered a
    // second time, so the journal stays at two entries.
    service->SetNextBehaviour();
    EXPECT_EQ(Current(), LocationType::Location02_Swamp);
    EXPECT_TRUE(journal.Has("[ATTENTION]:</color> This latest behaviour!"));
    EXPECT_EQ(journalOfLocations.entered.size(), 2u);
    EXPECT_EQ(defaultRaised, 1) << "only the default start raises the initialised notification";
}

TEST_F(LocationServiceTest, WithoutForestDataTheSceneHasNoLocationAndNothingSpawns) {
    // The requested start is the forest, which has no data here. The swamp can still be looked up
    // by its type, but it is not entered in the forest's place.
    MakeService({swamp});
    EXPECT_EQ(service->CurrentBehaviour(), nullptr);
    EXPECT_EQ(service->GetBehaviour(LocationType::Location02_Swamp)->LocationData().LocationType(),
              LocationType::Location02_Swamp);
    EXPECT_EQ(service->GetBehaviour(LocationType::Shop), nullptr);
    EXPECT_EQ(defaultRaised, 0);
    // With no current location there is nothing to move on from, so the call leaves it null.
    service->SetNextBehaviour();
    EXPECT_EQ(service->CurrentBehaviour(), nullptr);
    // A hero's kill would normally count towards the boss; without a location the counter stays at
    // 0.
    Kill(heroObject);
    EXPECT_EQ(bossSpawner->BossInvokeCounter(), 0);
    // 300 frames are 5 s, well past the 2 s wait before spawning.
    RunFrames(300);
    EXPECT_TRUE(spawner->SpawnedMobs().empty());
}

TEST_F(LocationServiceTest, TheBossIsDueOnceTheScoreReachesTheTargetAndFiveKillsWereCounted) {
    struct Case {
        int target;
        std::string kills;   // h: hero, i: item, b: hero kills a boss
        int finishedAtKill;  // 1-based position in `kills`, 0: never
        int counted;
    };
    // Two conditions must hold together. Any kill raises the score, but only the hero's kills of
    // ordinary mobs are counted. For target 3 with "iiihhhhh" the score is reached at kill 3, yet
    // the fifth counted kill is the eighth. For target 10 with hero kills alone, five are counted
    // by kill 5 and the score decides at kill 10. In "hbbhhhbh" the counted kills are 1, 4, 5, 6
    // and 8.
    const Case cases[] = {
        {10, "hhhhhhhhhhh", 10, 10}, {3, "hhhhhh", 5, 5},       {3, "iiihhhhh", 8, 5},
        {1, "hbbhhhbh", 8, 5},       {20, "hhhhhhhhhh", 0, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kills + " with target " + std::to_string(c.target));
        // Each case starts from nothing: listeners of the previous case are removed, and the boss
        // spawner is replaced because its counter and its invoked state would otherwise carry
        // over.
        GlobalEventService::Clear();
        world.Destroy(&bossSpawner->Object());
        bossSpawner = &world.CreateObject("BossSpawner").AddComponent<BossSpawner>();
        if (service) world.Destroy(&service->Object());
        finished.clear();
        score = 0;
        MakeService({MakeLocation(LocationType::Location01_Forest, c.target, {forestBoss})});
        // The boss spawner is new in each case, so the service is connected to this one before the
        // first kill.
        service->ConnectSpawners(spawner, bossSpawner);

        int finishedAt = 0;
        for (std::size_t i = 0; i < c.kills.size(); ++i) {
            Kill(c.kills[i] == 'i' ? itemObject : heroObject, c.kills[i] == 'b');
            // Only the first notification sets the position. Zero means not yet, which is why
            // positions count from 1.
            if (!finished.empty() && finishedAt == 0) finishedAt = static_cast<int>(i) + 1;
        }
        EXPECT_EQ(finishedAt, c.finishedAtKill);
        EXPECT_EQ(bossSpawner->BossInvokeCounter(), c.counted)
            << "the boss spawner takes over once it is invoked: later kills are not counted";
        if (c.finishedAtKill) {
            ASSERT_EQ(finished.size(), 1u);
            EXPECT_EQ(finished[0], (ILocationService::BossList{forestBoss}));
            EXPECT_TRUE(bossSpawner->IsHasBossInvoked()) << "the boss spawner was told";
            EXPECT_TRUE(journal.Has("Location On Finished before Boss Spawn"));
        }
    }
}

TEST_F(LocationServiceTest, AfterTheBossFightIsWonKillsAreNoLongerCounted) {
    // With a target of 0 the score condition is met from the start, so the fifth kill alone brings
    // the boss.
    MakeService({MakeLocation(LocationType::Location01_Forest, 0, {Boss("ForestBoss", 1, 1)})});
    for (int i = 0; i < 5; ++i) Kill(heroObject);
    ASSERT_EQ(finished.size(), 1u);
    // The boss does not appear at the moment of the fifth kill; 70 frames, a little over a second,
    // are enough for it to be there.
    RunFrames(70);
    ASSERT_EQ(bosses.size(), 1u);
    bosses[0]->GetComponent<UnitState>()->TakeDamage(999, heroObject, std::nullopt, false);
    ASSERT_TRUE(bossSpawner->IsBossHasDefeated());
    // Eight kills are more than the five that brought the first boss. The counter reads 0
    // afterwards, so the earlier five are gone as well and no second fight is announced.
    for (int i = 0; i < 8; ++i) Kill(heroObject);
    EXPECT_EQ(bossSpawner->BossInvokeCounter(), 0);
    EXPECT_EQ(finished.size(), 1u);
}

TEST_F(LocationServiceTest, AWonFightStaysWonAndTheRunStaysInItsLocation) {
    MakeService({MakeLocation(LocationType::Location01_Forest, 0, {Boss("ForestBoss", 1, 1)},
                              {{forestMob, 0, 10.f}}),
                 swamp});
    for (int i = 0; i < 5; ++i) Kill(heroObject);
    RunFrames(70);
    ASSERT_FALSE(bosses.empty());
    bosses.back()->GetComponent<UnitState>()->TakeDamage(999, heroObject, std::nullopt, false);
    ASSERT_TRUE(bossSpawner->IsBossHasDefeated());
    // Ten seconds after the win the run is still in the forest although a next location is
    // available.
    RunFrames(600);
    EXPECT_EQ(Current(), LocationType::Location01_Forest) << "the swamp comes through the menu";
    // Thirty kills go past even the swamp's target of 20, so a fight that could be announced again
    // would show up here.
    for (int i = 0; i < 30; ++i) Kill(heroObject);
    EXPECT_EQ(finished.size(), 1u) << "later kills are not counted";
    EXPECT_TRUE(bossSpawner->IsBossHasDefeated());
}

TEST_F(LocationServiceTest, TheRunStartsInTheChosenLocationAndFallsBackToTheForest) {
    MakeService({forest, swamp}, LocationType::Location02_Swamp);
    EXPECT_EQ(Current(), LocationType::Location02_Swamp);
    EXPECT_EQ(defaultRaised, 1);
    EXPECT_EQ(PlayedMusic(), ToString(LocationType::Location02_Swamp));

    // The old service is destroyed and a frame is run before the next is made, so that only one is
    // at work. The counter is then reset to measure the second start alone.
    world.Destroy(&service->Object());
    world.Step();
    defaultRaised = 0;
    // The chosen swamp is absent from the list. The fallback to the forest still counts as the
    // default start and raises the notification once.
    MakeService({forest}, LocationType::Location02_Swamp);
    EXPECT_EQ(Current(), LocationType::Location01_Forest) << "no swamp data: the forest";
    EXPECT_EQ(defaultRaised, 1);
}

TEST_F(LocationServiceTest, AHeroWhoDiesAfterTheWinStaysInTheLocationWhereHeFell) {
    MakeService(
        {MakeLocation(LocationType::Location01_Forest, 0, {Boss("ForestBoss", 1, 1)}), swamp});
    for (int i = 0; i < 5; ++i) Kill(heroObject);
    RunFrames(70);
    ASSERT_EQ(bosses.size(), 1u);
    bosses[0]->GetComponent<UnitState>()->TakeDamage(999, heroObject, std::nullopt, false);
    // The hero dies a second after the win, and the 5 s that follow must not bring a change of
    // location either.
    RunFrames(60);
    GlobalEventService::Broadcast(GameSceneEvents::HeroKilledEvent);
    RunFrames(300);
    EXPECT_EQ(Current(), LocationType::Location01_Forest);
}

TEST_F(LocationServiceTest, TheBackgroundTakesThePlacementOfEachLocationEnteredAndShows) {
    auto& background = world.CreateObject("Background");
    auto& picture = world.CreateObject("Picture", &background);
    auto& image = picture.AddComponent<platform::SpriteRenderer>();
    // The picture is hidden before the viewer is added, so a search that skipped inactive children
    // would find nothing.
    picture.SetActive(false);
    auto& viewer = background.AddComponent<LocationViewer>();
    world.Step();
    EXPECT_EQ(viewer.Image(), &image) << "found although hidden";

    MakeService({forest, swamp});
    // Entering a location makes the picture visible as well as placing it. At 100 pixels to a
    // unit, a height of 1.2 is 120 pixels and a size of 19.2 by 10.8 is 1920 by 1080.
    EXPECT_TRUE(picture.ActiveSelf());
    EXPECT_EQ(picture.GetTransform().LocalPosition(), (platform::Vec3{0, 1.2f, 0}))
        << "canvas pixels, 100 to a world unit";
    EXPECT_EQ(image.SizeOverride(), (platform::Vec2{19.2f, 10.8f}));
}

}  // namespace
}  // namespace sg::test
