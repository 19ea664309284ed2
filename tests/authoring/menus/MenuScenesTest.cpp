// The menus as the program builds them: the first language question (a step of its own, over no
// menu), the main menu's windows and settings, deleting all data, the music across scenes, and
// the way into a run. Real content, headless.
//
// Set SG_SHOT_DIR to a folder to keep the screens these tests look at as PNG files (the gallery
// pictures of the README are made so, by scripts/gallery.sh).
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>

#include "app/AutoplayMenus.h"
#include "authoring/SceneTestWorld.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/render/RenderBackends.h"
#include "platform/render/RenderSystem.h"
#include "platform/services/LocalizationPackage.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/ModalScope.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/sdl/SdlTextRasterizer.h"
#include "services/Audio.h"
#include "services/ChoiceLanguage.h"
#include "services/Localization.h"
#include "services/LocationChoice.h"
#include "services/SaveService.h"
#include "services/SceneType.h"

namespace sg::authoring {
namespace {

// Drives the whole program through its menus by object name: a test presses buttons, lets a few
// frames pass, then checks which objects are active, what they say, which scene is loaded and what
// was stored in the preferences. StartMenu comes first in each test and decides whether the
// language question has been answered. Scene changes take effect over the following frames, so the
// helpers run frames after a load or a press, and objects are looked up again by name afterwards.
// Pictures are a side product and change no expectation.
class MenuScenesTest : public test::SceneTestWorld {
protected:
    // Starts on the main menu as a new player or, by default, as one who has answered the language
    // question. The preferences are reached through the running program, so the answer is stored
    // after the start and the menu is then loaded a second time to be built with it.
    void StartMenu(bool answered = true) {
        // Pictures are wanted: the program draws with the software renderer, texts included.
        if (std::getenv("SG_SHOT_DIR")) {
            // The device and rasterizer have to be in place before Start. The size matches the
            // 1920x1080 that the taps below count in.
            device = platform::CreateSoftwareRenderDevice(1920, 1080);
            text = platform::CreateSdlTextRasterizer();
        }
        options.scene = "mainmenu";
        Start();
        if (answered) game->Preferences().SetInt(ChoiceLanguage::FIRST_LANGUAGE_SELECTED, 1);
        Frames(2);
        if (answered) Reload(SceneType::MainMenu);
    }
    // Builds the scene anew, also when it is the current one. Object pointers taken earlier belong
    // to the old scene and should be looked up again.
    void Reload(SceneType scene) {
        game->GetWorld().LoadScene(static_cast<int>(scene));
        Frames(3);
    }
    platform::SceneObject* Object(const char* name) { return game->GetWorld().FindObject(name); }
    // True only if the object exists and it and its parents are active, so a missing object counts
    // as not shown.
    bool Shown(const char* name) {
        platform::SceneObject* o = Object(name);
        return o && o->ActiveInHierarchy();
    }
    // Submits the button instead of tapping at its position, so layout plays no part. A hidden or
    // missing button fails the test, but the assertion returns from this helper only and the test
    // carries on after the call. The two frames at the end let the effect settle.
    void Press(const char* name) {
        platform::SceneObject* o = Object(name);
        ASSERT_NE(o, nullptr) << name;
        ASSERT_TRUE(o->ActiveInHierarchy()) << name;
        o->GetComponent<platform::Button>()->OnSubmit();
        Frames(2);
    }
    // Takes the first text found on the object or below it. A missing object or one without a text
    // gives an empty string, which then fails the caller's comparison.
    std::string Caption(const char* name) {
        platform::SceneObject* o = Object(name);
        auto texts =
            o ? o->GetComponentsInChildren<platform::Text>() : std::vector<platform::Text*>{};
        return texts.empty() ? "" : texts.front()->GetText();
    }
    int Scene() { return game->GetWorld().CurrentScene(); }
    /// The next frame drawn for real at 1920x1080, kept under SG_SHOT_DIR as `name`.png.
    void Shot(const std::string& name) {
        const char* dir = std::getenv("SG_SHOT_DIR");
        if (!dir) return;
        game->GetWorld().Step(1.f / 60);
        EXPECT_TRUE(device->SavePng(std::string(dir) + "/" + name + ".png")) << name;
    }
};

TEST_F(MenuScenesTest, ANewPlayerChoosesALanguageOnceAndIsNotAskedAgain) {
    StartMenu(/*answered=*/false);
    ASSERT_TRUE(Shown("ChoiceLanguage"));
    Press("RussianChoiceButton");
    EXPECT_FALSE(Shown("ChoiceLanguage")) << "choosing closes the panel";
    // The fallback of 0 differs from the expected 1, so a key that was never written fails here
    // too.
    EXPECT_EQ(game->Preferences().GetInt(ChoiceLanguage::FIRST_LANGUAGE_SELECTED, 0), 1);
    EXPECT_EQ(Localization::Instance()->Package().CurrentLanguage(), "Russian");
    EXPECT_EQ(Caption("StartButton"), "Играть") << "the menu speaks Russian at once";

    Reload(SceneType::MainMenu);
    EXPECT_FALSE(Shown("ChoiceLanguage")) << "asked once";
    // A stored 0 asks again.
    game->Preferences().SetInt(ChoiceLanguage::FIRST_LANGUAGE_SELECTED, 0);
    Reload(SceneType::MainMenu);
    EXPECT_TRUE(Shown("ChoiceLanguage"));
    Press("EnglishChoiceButton");
    // The second answer must replace the Russian stored by the first, so the choice is checked in
    // the preferences and not just on the screen.
    EXPECT_EQ(game->Preferences().GetString(Localization::CURRENT_LANGUAGE_PREFS, ""), "English");
}

TEST_F(MenuScenesTest, TheFirstLanguageQuestionIsAStepOfItsOwnOverNoMenu) {
    StartMenu(/*answered=*/false);
    ASSERT_TRUE(Shown("ChoiceLanguage"));
    auto& world = game->GetWorld();
    auto* question = Object("ChoiceLanguage");
    // No control of the menu is up under the question, so none is covered by it.
    for (auto* button : world.FindComponents<platform::Button>())
        if (button->Object().ActiveInHierarchy()) {
            EXPECT_TRUE(platform::ModalScope::Contains(question, button->Object()))
                << button->Object().Name() << " is up under the question";
        }
    // Taps all over the screen, and Tab through its controls, stay with the question.
    auto* events = world.FindSystem<platform::EventSystem>();
    // Fifteen points, from (96, 54) to (1824, 1026) on the 1920x1080 screen. None may lie on one
    // of the question's language buttons, since a choice there would close the panel and end the
    // test at the assertion below.
    for (float x : {0.05f, 0.3f, 0.5f, 0.7f, 0.95f})
        for (float y : {0.05f, 0.5f, 0.95f}) {
            game->Input().Tap({x * 1920, y * 1080});
            Frames(2);
            game->Input().PressKey(platform::Key::Tab);
            Frames(2);
            ASSERT_TRUE(Shown("ChoiceLanguage"));
            // Must stop the test when nothing is selected, because the next check dereferences the
            // selection.
            ASSERT_NE(events->GetSelected(), nullptr);
            EXPECT_TRUE(platform::ModalScope::Contains(question, *events->GetSelected()))
                << events->GetSelected()->Name();
        }
    // The taps must not have reached the menu either: no other scene was loaded and Play did not
    // open its window.
    EXPECT_EQ(Scene(), static_cast<int>(SceneType::MainMenu));
    EXPECT_FALSE(Shown("LocationChooseWindow"));
    // The answer brings the menu, ready for Enter on Play.
    Press("EnglishChoiceButton");
    EXPECT_TRUE(Shown("StartButton"));
    EXPECT_EQ(events->GetSelected(), Object("StartButton"));
}

TEST_F(MenuScenesTest, TheLanguagePanelClosesOnAChoiceAndEveryTextFollows) {
    StartMenu();
    Shot("main_menu");
    Press("LanguagesButton");
    ASSERT_TRUE(Shown("LanguageContent"));
    Press("ChineseButton");
    EXPECT_FALSE(Shown("LanguageContent"));
    EXPECT_EQ(Localization::Instance()->Package().CurrentLanguage(), "Chinese");
    EXPECT_EQ(Caption("StartButton"), "开始");
    EXPECT_EQ(Caption("ShopButton"), "商店");
    auto& package = Localization::Instance()->Package();
    // The plate joins the translated hero name with the level, and the Chinese wording puts the
    // number first. Comparing the full string therefore covers both the name and the level part.
    const std::string plate = package.GetText("HERO.ASHMO.NAME") + "  ·  1 级";
    EXPECT_EQ(Caption("HeroPlate"), plate) << "the hero under the panel speaks it too";
    Press("LanguagesButton");
    Shot("language_panel_chinese");
    Press("EnglishButton");
    EXPECT_EQ(Caption("StartButton"), "Play");
    EXPECT_EQ(Caption("HeroPlate"), "Ashmo  ·  1 Lv");
}

TEST_F(MenuScenesTest, EveryTextUpWhileTheLanguageChangesReadsAsIfBuiltInTheNewOne) {
    StartMenu();
    // Each text on screen by its place in the scene (a repeated place is numbered).
    auto texts = [this] {
        std::map<std::string, std::string> shown;
        for (platform::SceneObject* root : game->GetWorld().Roots())
            for (auto* text : root->GetComponentsInChildren<platform::Text>()) {
                std::string path = text->Object().Name();
                for (auto* up = text->Object().GetTransform().Parent(); up;
                     up = up->GetTransform().Parent())
                    path = up->Name() + "/" + path;
                std::string key = path;
                // The first text at a path keeps the plain path, the next ones become path#2,
                // path#3 and so on. The numbers follow the order in which the texts are found, so
                // they match between two readings only while that order stays the same.
                for (int i = 2; shown.count(key); ++i) key = path + "#" + std::to_string(i);
                shown[key] = text->GetText();
            }
        return shown;
    };
    // The gold counts up when the menu opens; the texts are taken once it has. The daily gift
    // opens by itself and, being modal, keeps the language panel out of reach: it is closed
    // first, as the player would.
    const int settle = 180;
    auto settled = [&] {
        Frames(settle);
        // Pressing a button that is not shown would fail the test, so the window is closed only on
        // the visits when it has opened.
        if (Shown("DailyRewardsWindow")) Press("CloseWindow");
    };
    settled();
    for (const char* language : {"RussianButton", "ChineseButton", "SpanishButton"}) {
        SCOPED_TRACE(language);
        Press("LanguagesButton");
        Press(language);
        ASSERT_FALSE(Shown("LanguageContent"));
        // Taken from the menu that was built in English and switched while up; the reading after
        // the reload comes from a menu built in the new language from the start.
        const auto changed = texts();
        Reload(SceneType::MainMenu);
        settled();
        const auto built = texts();
        // Keeps the comparison below from passing on an empty or nearly empty reading.
        EXPECT_GT(built.size(), 10u);
        for (const auto& [place, text] : built) {
            const auto it = changed.find(place);
            // A place found in only one of the two readings is passed over, as windows may differ
            // between them; only texts present in both must agree.
            if (it != changed.end()) {
                EXPECT_EQ(it->second, text) << place;
            }
        }
        // Goes back to an English menu built afresh, so the next language is again switched from
        // English and not from the one before it.
        Press("LanguagesButton");
        Press("EnglishButton");
        Reload(SceneType::MainMenu);
        settled();
    }
}

TEST_F(MenuScenesTest, PlayOpensTheLocationsWithTheSwampLockedUntilTheForestBossFalls) {
    StartMenu();
    Press("StartButton");
    ASSERT_TRUE(Shown("LocationChooseWindow"));
    EXPECT_TRUE(Shown("Lock")) << "no forest boss beaten yet";
    Shot("location_choice");
    // Tried first, while still in the menu, so that staying in this scene can only mean the press
    // was refused.
    Press("SwampLocationStartButton");
    EXPECT_EQ(Scene(), static_cast<int>(SceneType::MainMenu)) << "a locked swamp does nothing";
    Press("ForestLocationStartButton");
    Frames(2);
    EXPECT_EQ(Scene(), static_cast<int>(SceneType::Game));
    // The choice is read back from the preferences, which is how it is carried from the menu into
    // the run.
    EXPECT_EQ(LocationChoice::Chosen(&game->Preferences()), LocationType::Location01_Forest);
}

TEST_F(MenuScenesTest, SlidersStoreDecibelsAndFortyBelowIsSilence) {
    StartMenu();
    Press("SoundButton");
    ASSERT_TRUE(Shown("SoundSlider"));
    auto* slider = Object("SoundSlider")->GetComponent<platform::Slider>();
    EXPECT_FLOAT_EQ(slider->Value(), 0) << "shows the stored volume";
    slider->SetValue(-40);
    // The slider's lowest position, -40, is stored as -80, while a value above it such as -12.5 is
    // stored unchanged. The fallback of 1 matches no expected value, so a missing key fails as
    // well.
    EXPECT_FLOAT_EQ(game->Preferences().GetFloat(Audio::SOUND_VOLUME_PREFS_KEY, 1), -80);
    slider->SetValue(-12.5f);
    EXPECT_FLOAT_EQ(game->Preferences().GetFloat(Audio::SOUND_VOLUME_PREFS_KEY, 1), -12.5f);
    Press("SoundButton");
    EXPECT_FALSE(Shown("SoundSlider"));
    Press("MusicButton");
    Object("MusicSlider")->GetComponent<platform::Slider>()->SetValue(-40);
    EXPECT_FLOAT_EQ(game->Preferences().GetFloat(Audio::MUSIC_VOLUME_PREFS_KEY, 1), -80);
}

TEST_F(MenuScenesTest, DeletingAllDataClearsEveryPreferenceAndStartsANewPlayerInTheMenu) {
    StartMenu();
    auto& prefs = game->Preferences();
    Press("SoundButton");
    Object("SoundSlider")->GetComponent<platform::Slider>()->SetValue(-20);
    // Any value other than the default of 0 would do: it has to survive the cancelled deletion and
    // be gone after the confirmed one.
    prefs.SetInt("STATISTICS.BEST_SCORE", 77);
    // A copy, not a reference, because the deletion gives the service a new id to compare it with.
    const std::string before = game->Project().SaveService().PlayerID();
    Press("DeleteButton");
    ASSERT_TRUE(Shown("DeleteBlock"));
    Press("DeleteCancelButton");
    EXPECT_FALSE(Shown("DeleteBlock"));
    EXPECT_EQ(prefs.GetInt("STATISTICS.BEST_SCORE", 0), 77) << "keeping deletes nothing";

    Press("DeleteButton");
    Press("DeleteConfirmButton");
    Frames(5);
    EXPECT_EQ(Scene(), static_cast<int>(SceneType::MainMenu));
    // Gone, then read afresh by the new menu's statistics: their defaults again.
    EXPECT_EQ(prefs.GetInt("STATISTICS.BEST_SCORE", -1), 0);
    EXPECT_FALSE(prefs.HasKey(ChoiceLanguage::FIRST_LANGUAGE_SELECTED));
    // Here too the fallback differs from the expected value: 1 would mean no stored volume and -20
    // the old one.
    EXPECT_FLOAT_EQ(prefs.GetFloat(Audio::SOUND_VOLUME_PREFS_KEY, 1), 0) << "back to full";
    const std::string after = game->Project().SaveService().PlayerID();
    EXPECT_FALSE(after.empty());
    EXPECT_NE(after, before) << "a new player";
    EXPECT_TRUE(Shown("ChoiceLanguage")) << "a new player is asked his language";
}

TEST_F(MenuScenesTest, TheMusicGoesOnIntoTheInventoryAndStartsOverBackInTheMenu) {
    StartMenu();
    Frames(120);
    // The same source is read across the scene changes below, so it has to outlive the menu scene.
    // Its clip and play position then tell whether the music went on or began again.
    platform::AudioSource* music = Audio::Instance()->BGMusicAudioSource();
    ASSERT_NE(music->Clip(), nullptr);
    EXPECT_EQ(music->Clip()->Name(), "MenuLoop");
    const float played = music->GetTime();
    // Well above the 0.5 used as the limit further down, so music that went on cannot be mistaken
    // for music that started over.
    EXPECT_GT(played, 1.5f);
    Press("InventoryButton");
    Frames(3);
    EXPECT_EQ(Scene(), static_cast<int>(SceneType::Inventory));
    EXPECT_EQ(music->Clip()->Name(), "MenuLoop");
    EXPECT_GE(music->GetTime(), played) << "the inventory keeps the music going";
    Press("BackButton");
    Frames(3);
    EXPECT_EQ(Scene(), static_cast<int>(SceneType::MainMenu));
    EXPECT_LT(music->GetTime(), 0.5f) << "the menu's music starts over";
    Press("ShopButton");
    Frames(3);
    EXPECT_EQ(music->Clip()->Name(), "ShopMusic");
}

TEST_F(MenuScenesTest, TheShopsThreeSectionsAndThePauseWindow) {
    StartMenu();
    Press("ShopButton");
    Frames(10);
    ASSERT_EQ(Scene(), static_cast<int>(SceneType::Shop));
    EXPECT_TRUE(Shown("HeroesContent"));
    Shot("shop_heroes");
    // Each section is checked together with the one shown before it, since opening one has to hide
    // the other.
    Press("ItemsButton");
    Frames(5);
    EXPECT_TRUE(Shown("ItemsContent"));
    EXPECT_FALSE(Shown("HeroesContent"));
    Shot("shop_items");
    Press("ResourcesButton");
    Frames(5);
    EXPECT_TRUE(Shown("ResourcesContent"));
    EXPECT_FALSE(Shown("ItemsContent"));
    EXPECT_TRUE(Shown("PACKAGE.REWARDED_GOLD.NAME package")) << "the free gold card";
    Shot("shop_gold");
    Press("BackButton");
    Frames(3);
    EXPECT_EQ(Scene(), static_cast<int>(SceneType::MainMenu));

    Press("StartButton");
    Press("ForestLocationStartButton");
    // Lets the run get going before the pause button is looked for; Press fails if that button is
    // not yet shown.
    Frames(180);
    ASSERT_EQ(Scene(), static_cast<int>(SceneType::Game));
    Press("PauseButton");
    Frames(40);
    ASSERT_TRUE(Shown("PauseWindow"));
    Shot("pause_window");
    // Leaves the run while it is paused. The time scale belongs to the world, which lives on
    // through scene loads, so a pause that was not undone would still hold in the menu.
    Press("PauseMenuButton");
    Frames(3);
    EXPECT_EQ(Scene(), static_cast<int>(SceneType::MainMenu));
    EXPECT_FLOAT_EQ(game->GetWorld().TimeScale(), 1) << "the menu is not left frozen";
}

}  // namespace
}  // namespace sg::authoring
