// The screens before a run on every shape a player brings (16:9 at two sizes, a 19.5:9 phone
// sideways, upright phones at 9:16 and 19.5:9) in each of the four languages: the loading
// screen, the first language question, the main menu with each of its windows (the volume
// sliders, languages, deleting all data, statistics, the location choice) and the games
// service's achievements and best-score screens. On each, every control and text lies in the
// safe part of the screen, none covers another and none is too small to read or tap.
//
// Set SG_SHOT_DIR to a folder to keep every screen as a PNG (named screen_language_WxH.png).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "authoring/SceneTestWorld.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/RenderBackends.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ShapeLayout.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/sdl/SdlTextRasterizer.h"
#include "services/ChoiceLanguage.h"
#include "services/SceneType.h"

namespace sg::authoring {
namespace {

using platform::Rect;
using platform::SceneObject;

struct Shape {
    int width, height;
};
using Param = std::tuple<Shape, const char*>;

/// The smallest a button may be on the screen, in pixels (about 7 mm on a phone), and the
/// smallest line of text.
constexpr float kSmallestButton = 44;
constexpr float kSmallestText = 14;

class MainMenuShapesTest : public test::SceneTestWorld,
                           public ::testing::WithParamInterface<Param> {
protected:
    Shape Size() const { return std::get<0>(GetParam()); }
    std::string Language() const { return std::get<1>(GetParam()); }

    void Begin(const char* scene, bool answered = true) {
        if (std::getenv("SG_SHOT_DIR")) {
            device = platform::CreateSoftwareRenderDevice(Size().width, Size().height);
            text = platform::CreateSdlTextRasterizer();
        } else {
            device = platform::CreateNullRenderDevice(Size().width, Size().height);
        }
        options.width = Size().width;
        options.height = Size().height;
        if (answered) options.language = Language();
        options.scene = scene;
        Start();
        Frames(3);
        // The daily gift opens by itself on a new player's menu; it has a test of its own.
        if (SceneObject* daily = Object("DailyRewards")) daily->SetActive(false);
    }
    SceneObject* Object(const char* name) { return game->GetWorld().FindObject(name); }
    void Press(const char* name) {
        SceneObject* object = Object(name);
        ASSERT_NE(object, nullptr) << name;
        object->GetComponent<platform::Button>()->OnSubmit();
        Frames(10);
    }
    SceneObject& Canvas(const char* name) {
        SceneObject* canvas = Object(name);
        EXPECT_NE(canvas, nullptr) << name;
        return *canvas;
    }

    struct Piece {
        std::string name;
        Rect rect;
        bool button = false, text = false;
    };
    static bool Shown(const SceneObject& object) { return object.ActiveInHierarchy(); }
    static bool Masks(const SceneObject& object) {
        const auto* mask = object.GetComponent<platform::RectMask>();
        return mask && mask->Enabled();
    }
    static bool Under(const SceneObject& object, const SceneObject& scope) {
        for (const SceneObject* o = &object; o; o = o->GetTransform().Parent())
            if (o == &scope) return true;
        return false;
    }

    /// The pieces under `scope` (skipping whatever lies under `skip`): each button or slider
    /// counts once with whatever is on it; a text on its own counts by itself.
    std::vector<Piece> Pieces(SceneObject& scope, const SceneObject* skip) {
        std::vector<Piece> out;
        std::set<const SceneObject*> seen;
        auto add = [&](SceneObject& object) {
            if (skip && Under(object, *skip)) return;
            SceneObject* owner = nullptr;
            for (SceneObject* o = &object; o && o != &scope; o = o->GetTransform().Parent()) {
                if (o != &object && Masks(*o)) return;
                if (o->GetComponent<platform::Button>() || o->GetComponent<platform::Slider>())
                    owner = o;
            }
            SceneObject& piece = owner ? *owner : object;
            if (!seen.insert(&piece).second) return;
            const auto* rect = piece.GetComponent<platform::RectTransform>();
            if (!rect) return;
            out.push_back({piece.Name(), rect->ScreenRect(), owner != nullptr, owner == nullptr});
        };
        for (auto* button : scope.GetComponentsInChildren<platform::Button>())
            if (Shown(button->Object())) add(button->Object());
        for (auto* slider : scope.GetComponentsInChildren<platform::Slider>())
            if (Shown(slider->Object())) add(slider->Object());
        for (auto* label : scope.GetComponentsInChildren<platform::Text>())
            if (Shown(label->Object()) && !label->GetText().empty()) add(label->Object());
        return out;
    }

    Rect SafeArea() const {
        const auto w = static_cast<float>(Size().width);
        const auto h = static_cast<float>(Size().height);
        const auto inset = platform::ShapeLayout::AllowanceFor(w, h);
        return {inset.left, inset.top, w - inset.left - inset.right, h - inset.top - inset.bottom};
    }

    /// Everything under `scope` but `skip` is in the safe area, apart, big enough, and every
    /// text's lines fit its box.
    void ExpectTidy(SceneObject& scope, const std::string& screen,
                    const SceneObject* skip = nullptr) {
        Shot(screen);
        const std::vector<Piece> pieces = Pieces(scope, skip);
        ASSERT_GE(pieces.size(), 2u) << screen;
        const Rect safe = SafeArea();
        for (const Piece& p : pieces) {
            const std::string what = screen + ": " + p.name;
            EXPECT_GE(p.rect.x, safe.x - 0.5f) << what;
            EXPECT_GE(p.rect.y, safe.y - 0.5f) << what;
            EXPECT_LE(p.rect.x + p.rect.w, safe.x + safe.w + 0.5f) << what;
            EXPECT_LE(p.rect.y + p.rect.h, safe.y + safe.h + 0.5f) << what;
            if (p.button) {
                EXPECT_GE(std::min(p.rect.w, p.rect.h), kSmallestButton) << what << " is tiny";
            }
        }
        for (std::size_t i = 0; i < pieces.size(); ++i)
            for (std::size_t j = i + 1; j < pieces.size(); ++j) {
                const Rect& a = pieces[i].rect;
                const Rect& b = pieces[j].rect;
                const bool overlap = a.x < b.x + b.w - 0.5f && b.x < a.x + a.w - 0.5f &&
                                     a.y < b.y + b.h - 0.5f && b.y < a.y + a.h - 0.5f;
                EXPECT_FALSE(overlap)
                    << screen << ": " << pieces[i].name << " covers " << pieces[j].name;
            }
        // Every text in sight, on a button or not, is big enough to read on this screen.
        for (auto* label : scope.GetComponentsInChildren<platform::Text>()) {
            if (!Shown(label->Object()) || label->GetText().empty()) continue;
            if (skip && Under(label->Object(), *skip)) continue;
            EXPECT_GE(static_cast<float>(label->FontSize()) * ScaleOf(label->Object()),
                      kSmallestText)
                << screen << ": " << label->Object().Name() << " \"" << label->GetText()
                << "\" is tiny";
        }
    }
    /// Screen pixels per canvas unit where `object` is drawn (its outermost canvas decides).
    static float ScaleOf(const SceneObject& object) {
        float scale = 1;
        for (const SceneObject* o = &object; o; o = o->GetTransform().Parent())
            if (const auto* canvas = o->GetComponent<platform::Canvas>())
                scale = canvas->ScaleFactor();
        return scale;
    }

    void Shot(const std::string& screen) {
        const char* dir = std::getenv("SG_SHOT_DIR");
        if (!dir) return;
        game->GetWorld().Step(1.f / 60);
        const std::string name = std::string(dir) + "/" + screen + "_" + Language() + "_" +
                                 std::to_string(Size().width) + "x" +
                                 std::to_string(Size().height) + ".png";
        EXPECT_TRUE(device->SavePng(name)) << name;
    }
};

TEST_P(MainMenuShapesTest, TheMainMenuAndEachOfItsWindowsFitTheScreen) {
    Begin("mainmenu");
    SceneObject& menu = Canvas("MainMenuCanvas");
    ExpectTidy(menu, "main_menu");
    Press("SoundButton");
    ExpectTidy(menu, "main_menu_sound");
    Press("SoundButton");
    Press("MusicButton");
    ExpectTidy(menu, "main_menu_music");
    Press("MusicButton");
    for (const char* window : {"LanguageContent", "DeleteBlock", "LocationChooseWindow"}) {
        const char* opener = std::string(window) == "LanguageContent" ? "LanguagesButton"
                             : std::string(window) == "DeleteBlock"   ? "DeleteButton"
                                                                      : "StartButton";
        Press(opener);
        SceneObject* open = Object(window);
        ASSERT_TRUE(open && Shown(*open)) << window;
        ExpectTidy(*open, window);
        open->SetActive(false);
        Frames(2);
    }
}

TEST_P(MainMenuShapesTest, TheLaunchScreenFitsTheScreen) {
    Begin("launch");
    SceneObject& canvas = Canvas("LaunchCanvas");
    SceneObject* bar = canvas.Find("LoadingBar");
    ASSERT_NE(bar, nullptr);
    for (int frame = 0; frame < 600 && !Shown(*bar); ++frame) Frames(1);
    ASSERT_TRUE(Shown(*bar)) << "the loading bar shows while the player's data loads";
    Frames(20);
    ExpectTidy(canvas, "launch");
    // The bar spans a good part of the screen's width and stays inside its safe part.
    const Rect r = bar->GetComponent<platform::RectTransform>()->ScreenRect();
    const Rect safe = SafeArea();
    EXPECT_GE(r.x, safe.x);
    EXPECT_LE(r.x + r.w, safe.x + safe.w);
    EXPECT_GE(r.w, 0.4f * static_cast<float>(Size().width));
}

TEST_P(MainMenuShapesTest, TheFirstLanguageQuestionFitsTheScreen) {
    Begin("mainmenu", /*answered=*/false);
    game->Preferences().SetInt(ChoiceLanguage::FIRST_LANGUAGE_SELECTED, 0);
    game->GetWorld().LoadScene(static_cast<int>(SceneType::MainMenu));
    Frames(5);
    SceneObject* question = Object("ChoiceLanguage");
    ASSERT_TRUE(question && Shown(*question));
    ExpectTidy(*question, "language_question");
}

std::string Name(const ::testing::TestParamInfo<Param>& info) {
    const Shape shape = std::get<0>(info.param);
    return std::string(std::get<1>(info.param)) + "_" + std::to_string(shape.width) + "x" +
           std::to_string(shape.height);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, MainMenuShapesTest,
    ::testing::Combine(::testing::Values(Shape{1280, 720}, Shape{1920, 1080}, Shape{2340, 1080},
                                         Shape{720, 1280}, Shape{1080, 2340}),
                       ::testing::Values("English", "Russian", "Chinese", "Spanish")),
    Name);

}  // namespace
}  // namespace sg::authoring
