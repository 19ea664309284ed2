// The hero's animation content and events, its sounds, and the keys that request attacks.
#include "HeroFixture.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/GameSceneEvents.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/AnimatorControllerLoader.h"
#include "platform/input/Input.h"
#include "units/hero/KeyboardInput.h"
#include "units/hero/PlayerAnimationHandler.h"
#include "units/hero/PlayerInput.h"
#include "units/hero/ResetAttackAnimatorBoolsBehaviour.h"

namespace sg::test {
namespace {

class HeroAnimationTest : public HeroFixture {
protected:
    platform::Animator* animator = nullptr;
    PlayerAnimationHandler* pictures = nullptr;
    platform::SpriteRenderer* renderer = nullptr;

    // Has to return void, because the ASSERT inside ends only this method. When loading fails, the
    // test body goes on with the three pointers still null.
    void Build(AnimationSpritesStruct sprites) {
        platform::StateBehaviourRegistry registry;
        // The loader takes the registry by pointer, so the hero's behaviours go in before LoadFile
        // runs.
        RegisterHeroAnimationBehaviours(registry);
        auto loaded = platform::AnimatorControllerLoader(&registry).LoadFile(
            std::string(SG_CONTENT_DIR_FOR_TESTS) + "/animations/hero.json");
        ASSERT_TRUE(loaded.Ok()) << (loaded.errors.empty() ? "" : loaded.errors[0]);
        MakeHero(Content());
        auto& body = world.CreateObject("Body", &hero->SceneObject());
        // The body stays inactive until the animator and the sprites are in place, so its
        // components do not come alive half wired.
        body.SetActive(false);
        renderer = &body.AddComponent<platform::SpriteRenderer>();
        animator = &body.AddComponent<platform::Animator>(loaded.controller);
        pictures = &body.AddComponent<PlayerAnimationHandler>();
        hero->SetPlayerSpriteRenderer(renderer);
        auto* animation = hero->HeroAnimation();
        animation->SetAnimator(animator);
        // The sprites have to be set before CheckOnMirroredAnimation runs, since its verdict
        // depends on which pictures the hero has.
        animation->SetDefaultAnimationSprites(sprites);
        animation->ResetDefaultAnimationSprites();
        animation->CheckOnMirroredAnimation();
        body.SetActive(true);
        // Taken by reference: the bus is given the one shared event object, with its hero filled
        // in first.
        auto& load = GameSceneEvents::HeroLoadEvent;
        load.HeroObject = &hero->SceneObject();
        GlobalEventService::Broadcast(load);
    }
};

TEST_F(HeroAnimationTest, AnAttackRequestPlaysOnceHitsAtItsFrameAndReturnsToIdle) {
    Build(AnimationSpritesStruct::FromFolder("heroes/Ashmo"));
    Listener<HeroOnAttackEvent> attacks;
    std::vector<std::pair<std::string, bool>> shown;
    // The lambda appends to the local list, so it records every report in order, including
    // pictures shown before the attack.
    pictures->HeroSpriteOnChange.Add(
        this, &shown, [&](const std::string& s, bool flip) { shown.emplace_back(s, flip); });
    world.Step();
    combat->AttackToRightDown();
    // Half a second covers the whole attack, so the checks below see the hit already delivered and
    // the animator back in Idle.
    world.RunFor(0.5f);
    ASSERT_EQ(attacks.seen.size(), 1u);
    EXPECT_EQ(attacks.seen[0].AttackDirection, AttackDirection::RightDown);
    // The request bool must have dropped again; left on, it would start the same attack a second
    // time.
    EXPECT_FALSE(animator->GetBool(HeroAnimation::_ATTACK_TO_RIGHT_DOWN_BOOL_NAME));
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    const std::vector<std::string> expected = {"heroes/Ashmo/attack_right_down_start",
                                               "heroes/Ashmo/attack_right_down_end",
                                               "heroes/Ashmo/idle"};
    std::vector<std::string> names;
    // Collapses runs of the same picture, so idle, start, start, end, idle becomes idle, start,
    // end, idle. The test is about the order of pictures, not how often each is reported.
    for (const auto& [s, flip] : shown)
        if (names.empty() || names.back() != s) names.push_back(s);
    // Only the last three names count, since idle may also have been reported before the attack.
    EXPECT_EQ(std::vector<std::string>(names.end() - 3, names.end()), expected);
    world.RunFor(0.5f);
    EXPECT_EQ(attacks.seen.size(), 1u) << "one request, one attack";
}

// Only the end picture of the left-up attack is removed, yet left-down has to mirror as well. One
// gap on the left switches both left attacks to flipped right pictures.
TEST_F(HeroAnimationTest, AHeroMissingALeftPictureMirrorsBothLeftAttacks) {
    auto sprites = AnimationSpritesStruct::FromFolder("heroes/Ashmo");
    sprites.AttackLeftUpEndAnimationSprite.clear();
    Build(sprites);
    ASSERT_TRUE(hero->HeroAnimation()->IsMirroredAnimation());
    struct Case {
        AttackDirection direction;
        const char* sprite;
        bool flip;
    };
    // The order matters. The All row expects the picture and flip left by the RightUp row before
    // it, which shows that All changes nothing on the renderer.
    const Case cases[] = {{AttackDirection::LeftDown, "heroes/Ashmo/attack_right_down_start", true},
                          {AttackDirection::LeftUp, "heroes/Ashmo/attack_right_up_start", true},
                          {AttackDirection::RightUp, "heroes/Ashmo/attack_right_up_start", false},
                          {AttackDirection::All, "heroes/Ashmo/attack_right_up_start", false}};
    int raised = 0;
    pictures->HeroSpriteOnChange.Add(this, &raised, [&](const std::string&, bool) { ++raised; });
    for (const auto& c : cases) {
        pictures->SetAttackStartAnimationFrame(c.direction);
        // A missing sprite becomes an empty name, so the row fails its comparison and does not
        // dereference null.
        std::string name = renderer->GetSprite() ? renderer->GetSprite()->Name() : "";
        EXPECT_EQ(name, c.sprite) << ToString(c.direction);
        EXPECT_EQ(renderer->FlipX(), c.flip) << ToString(c.direction);
    }
    EXPECT_EQ(raised, 4) << "All leaves the picture but still reports it";
}

// Needs only the hero and its audio, so it calls MakeHero directly and never builds the animated
// body.
TEST_F(HeroAnimationTest, VoicesVaryInPitchExceptTheReplicaAndEmptyAttackClipsAreSilent) {
    MakeHero(Content());
    auto* voice = audio->VoiceAudioSource();
    // The pitch differs from play to play, so one sample proves little; twenty plays check that it
    // stays within 0.8 to 1.1.
    for (int i = 0; i < 20; ++i) {
        audio->PlayVoiceAudio(HeroAudio::VoiceAudioType::Death);
        EXPECT_GE(voice->Pitch(), 0.8f);
        EXPECT_LE(voice->Pitch(), 1.1f);
    }
    // Played after the varied voices on the same source, so a pitch of exactly 1 shows that the
    // replica sets it back.
    audio->PlayVoiceAudio(HeroAudio::VoiceAudioType::Replica);
    EXPECT_EQ(voice->Pitch(), 1.f);
    EXPECT_EQ(voice->Clip()->Name(), "hello");

    // An attack sound gets an object of its own, so an unchanged object count means nothing was
    // played. The journal is emptied first because building the hero may already have logged.
    const size_t before = world.ObjectCount();
    journal.entries.clear();
    audio->PlayFXAudio(HeroAudio::FXAudioType::Attack, "");
    EXPECT_EQ(world.ObjectCount(), before);
    EXPECT_TRUE(journal.entries.empty());
    audio->PlayFXAudio(HeroAudio::FXAudioType::Attack, "swoosh");
    EXPECT_NE(world.FindObject(HeroAudio::ATTACK_FX_OBJECT_NAME), nullptr);
}

class Keys : public HeroFixture {
protected:
    // The process id keeps test processes running side by side out of each other's settings.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("sg_hero_keys_" + std::to_string(::getpid()));
    void TearDown() override {
        // Also runs after a failed ASSERT, so no directory is left behind. A test that never
        // created it is fine too, because remove_all accepts a missing path.
        std::filesystem::remove_all(dir);
        HeroFixture::TearDown();
    }
};

TEST_F(Keys, EachAttackKeyRequestsItsOwnDirectionAndSeveralInOneFrameAllCount) {
    auto& input = world.AddSystem<platform::InputSystem>();
    world.CreateObject("Keyboard").AddComponent<KeyboardInput>();
    MakeHero(Content());
    hero->SceneObject().AddComponent<PlayerInput>();
    Listener<AttackButtonClickedEvent> requests;
    world.Step();
    input.PressKey(platform::Key::Q);
    world.Step();
    ASSERT_EQ(requests.seen.size(), 1u);
    EXPECT_EQ(requests.seen[0].AttackDirection, AttackDirection::LeftUp);
    // Three different inputs land in one frame, two keys and a gamepad button. Q adds nothing
    // more, so the total is 1 + 3 = 4, and the checks below also fix the order in which the three
    // arrive.
    input.PressKey(platform::Key::Keypad3);
    input.PressKey(platform::Key::E);
    input.PushButton(platform::GamepadButton::A, true);
    world.Step();
    ASSERT_EQ(requests.seen.size(), 4u);
    EXPECT_EQ(requests.seen[1].AttackDirection, AttackDirection::RightUp);
    EXPECT_EQ(requests.seen[2].AttackDirection, AttackDirection::LeftDown);
    EXPECT_EQ(requests.seen[3].AttackDirection, AttackDirection::RightDown);
}

TEST_F(Keys, TheSettingsFileRemapsActionsAndReportsWhatIsWrong) {
    std::vector<std::string> errors;
    // The directory does not exist yet. A first run is no error: Load returns the defaults and
    // writes them out for the player to edit.
    KeyBindings first = KeyBindings::Load(dir, errors);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(first.actions[KeyBindings::Attack1],
              KeyBindings::Defaults().actions[KeyBindings::Attack1]);
    ASSERT_TRUE(std::filesystem::exists(dir / KeyBindings::FILE_NAME)) << "defaults written";

    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // next Load reads it.
    std::ofstream(dir / KeyBindings::FILE_NAME) << R"({"Attack1": {"keys": ["W"], "buttons": []}})";
    KeyBindings remapped = KeyBindings::Load(dir, errors);
    EXPECT_TRUE(errors.empty());
    // A listed action replaces its default keys and does not add to them, so W is the only key
    // left. Attack2 is not named in the file and keeps its defaults.
    EXPECT_EQ(remapped.actions[KeyBindings::Attack1].keys, std::vector{platform::Key::W});
    EXPECT_EQ(remapped.actions[KeyBindings::Attack2],
              KeyBindings::Defaults().actions[KeyBindings::Attack2]);

    // Each text breaks one rule, and its message starts with the source name passed to Apply, here
    // "f", followed by the path to the bad entry.
    const std::pair<const char*, const char*> broken[] = {
        {"{", "f: (file): not valid JSON"},
        {R"({"Attack9": {}})", "f: Attack9: unknown action"},
        {R"({"Attack1": {"keys": ["Hyper"]}})", "f: Attack1.keys[0]: unknown key \"Hyper\""},
        {R"({"Attack1": {"buttons": ["Z"]}})",
         "f: Attack1.buttons[0]: unknown gamepad button \"Z\""},
        {R"({"Attack1": {"keys": "Q"}})",
         "f: Attack1.keys: wrong type: expected a list, found string"},
    };
    for (const auto& [text, message] : broken) {
        // Starts from fresh defaults in each round, so one broken text cannot affect the next.
        KeyBindings b = KeyBindings::Defaults();
        std::vector<std::string> problems;
        EXPECT_FALSE(b.Apply(text, "f", problems)) << text;
        ASSERT_EQ(problems.size(), 1u) << text;
        // Compares only the start, which leaves room for further detail after the message.
        EXPECT_TRUE(problems[0].starts_with(message)) << problems[0];
        // Apply is all or nothing: a rejected text must leave the bindings as they were.
        EXPECT_EQ(b.actions, KeyBindings::Defaults().actions) << "nothing applied: " << text;
    }
}

// The player's own input.json is never replaced: only a missing file is written. A file that
// cannot be read or is broken is reported and kept byte for byte, and the defaults are used.
TEST_F(Keys, AnUnreadableOrBrokenSettingsFileIsKeptAndTheDefaultsAreUsed) {
    const std::filesystem::path file = dir / KeyBindings::FILE_NAME;
    const std::string mine = R"({"Attack1": {"keys": ["W"], "buttons": []}})";
    auto load = [&](std::vector<std::string>& errors) { return KeyBindings::Load(dir, errors); };

    // Write-only: readable by nobody but root, so the load runs as an unprivileged user.
    std::filesystem::create_directories(dir);
    // Others may list and enter the directory, so the unprivileged child can reach the file and
    // fails only on reading it.
    std::filesystem::permissions(dir, std::filesystem::perms::owner_all |
                                          std::filesystem::perms::others_read |
                                          std::filesystem::perms::others_exec);
    std::ofstream(file) << mine;
    ASSERT_EQ(::chmod(file.c_str(), 0200), 0);
    // Root can read a file whatever its mode, so under root the file goes to the id the child will
    // take. The child then owns it and could write it, which makes the check that it was kept
    // meaningful.
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(file.c_str(), 65534, 65534), 0);
    }
    // Dropping root cannot be undone in a process, so a child does it and the parent keeps its
    // rights. The child reports through its exit code, as a failed expectation there would not
    // reach the parent, and _exit skips the fixture's TearDown, which would delete the directory.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group goes first, because after setuid the process may no longer change it. Code 3
        // tells a failed switch from a failed check.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
        std::vector<std::string> errors;
        const KeyBindings keys = load(errors);
        const bool reported =
            errors.size() == 1 &&
            errors[0].find("input.json: (file): cannot be read") != std::string::npos;
        ::_exit(reported && keys.actions == KeyBindings::Defaults().actions ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // WEXITSTATUS means something only after a normal exit, so WIFEXITED comes first and a crashed
    // child fails too.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "reported, defaults used";
    // Gives reading back to the owner, since the parent may not be root and has to compare the
    // contents.
    ASSERT_EQ(::chmod(file.c_str(), 0600), 0);
    std::ifstream in(file);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), mine) << "kept as it was";

    // The outer brace is never closed, so the text fails as JSON. One error is expected, not a
    // second one for the unknown key.
    const std::string broken = R"({"Attack1": {"keys": ["Hyper"]})";
    std::ofstream(file, std::ios::trunc) << broken;
    std::vector<std::string> errors;
    EXPECT_EQ(load(errors).actions, KeyBindings::Defaults().actions);
    EXPECT_EQ(errors.size(), 1u);
    std::ifstream again(file);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(again), {}), broken);
}

}  // namespace
}  // namespace sg::test
