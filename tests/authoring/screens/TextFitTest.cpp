// Every text a screen shows fits its label in every language, measured with the game's own fonts:
// each scene is built in each of the four languages and every label of it (hidden windows
// included) is laid out as it is drawn. A label fits when its text, at the size the label gives it
// (shrunk to fit where the label shrinks), lies inside its box, and no word of it is so wide that
// it has to break between letters. Labels that show one text after another (the tutorial's
// dialogue) are tried with every text they can show. A failure names the translation key (or the
// label's path for texts made in code), the language, the text and both sizes.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "authoring/SceneTestWorld.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/services/FloatingNumbers/FloatingNumber.h"
#include "platform/services/LocalizationPackage.h"
#include "platform/services/LocalizedText.h"
#include "platform/storage/IPreferenceStore.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/sdl/SdlTextRasterizer.h"
#include "services/ChoiceLanguage.h"
#include "services/Localization.h"
#include "services/SceneType.h"
#include "services/ui/EducationType.h"

namespace sg::authoring {
namespace {

constexpr Localization::LanguageList kLanguages[] = {
    Localization::LanguageList::English, Localization::LanguageList::Russian,
    Localization::LanguageList::Chinese, Localization::LanguageList::Spanish};

/// Room a laid-out text may take beyond its box before it shows: glyphs' side bearings.
constexpr float kSlack = 2;

std::string PathOf(const platform::SceneObject& object) {
    std::string path = object.Name();
    for (const platform::SceneObject* p = object.GetTransform().Parent(); p;
         p = p->GetTransform().Parent())
        path = p->Name() + "/" + path;
    return path;
}

/// The words of `text` that cannot break inside: runs of letters between spaces, cut also
/// around every CJK character (text may break there).
std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    auto flush = [&] {
        if (!word.empty()) words.push_back(word);
        word.clear();
    };
    for (size_t i = 0; i < text.size();) {
        const size_t start = i;
        const char32_t c = platform::DecodeUtf8(text, i);
        if (c == U' ' || c == U'\n' || platform::IsWideCodePoint(c)) {
            flush();
            continue;
        }
        word += text.substr(start, i - start);
    }
    flush();
    return words;
}

class TextFitTest : public test::SceneTestWorld {
protected:
    void SetUp() override {
        auto fonts = std::make_unique<platform::SdlTextRasterizer>();
        if (!fonts->Ok() || fonts->FontFor(U'中', false).empty() ||
            fonts->FontFor(U'Ж', false).empty())
            GTEST_SKIP() << "the game's fonts (DejaVu Sans, WenQuanYi Micro Hei) are not installed";
        rasterizer = fonts.get();
        text = std::move(fonts);
        options.scene = "mainmenu";
        Start();
        game->Preferences().SetInt(ChoiceLanguage::FIRST_LANGUAGE_SELECTED, 1);
    }

    platform::LocalizationPackage& Package() { return Localization::Instance()->Package(); }

    /// What is wrong with `label` showing its text now, or an empty string.
    std::string Misfit(platform::Text& label) {
        auto* rect = label.Object().GetComponent<platform::RectTransform>();
        if (!rect || label.GetText().empty()) return {};
        const platform::Vec2 box = rect->Size();
        if (box.x <= 0 || box.y <= 0) return {};
        const platform::TextLayout layout = label.Layout(1);
        std::string why;
        if (layout.width > box.x + kSlack || layout.height > box.y + kSlack)
            why = "needs " + std::to_string(static_cast<int>(std::ceil(layout.width))) + "x" +
                  std::to_string(static_cast<int>(std::ceil(layout.height)));
        if (label.Wrap()) {
            const std::string plain =
                label.RichText() ? platform::StripRichText(label.GetText()) : label.GetText();
            for (const std::string& word : Words(plain))
                if (const float w = rasterizer->Measure(word, layout.pixelSize, label.Bold());
                    w > box.x + kSlack) {
                    why += (why.empty() ? "" : ", ") + std::string("\"") + word + "\" is " +
                           std::to_string(static_cast<int>(std::ceil(w))) +
                           " wide and breaks between letters";
                    break;
                }
        }
        if (why.empty()) return {};
        return why + "; its box is " + std::to_string(static_cast<int>(box.x)) + "x" +
               std::to_string(static_cast<int>(box.y)) + " at size " +
               std::to_string(layout.pixelSize) + " (\"" + label.GetText() + "\")";
    }

    /// The label's name for a report: its translation key, else its path.
    static std::string Key(const platform::Text& label) {
        if (const auto* local = label.Object().GetComponent<platform::LocalizedText>();
            local && !local->TranslationName().empty())
            return local->TranslationName();
        return PathOf(label.Object());
    }

    /// Every label of the scene now loaded, in `language`.
    void CheckScene(const char* scene, Localization::LanguageList language) {
        int shown = 0;
        for (auto* label :
             game->GetWorld().FindComponents<platform::Text>(/*includeInactive=*/true)) {
            // Floating texts (damage numbers, level-ups, the new-location notice) rise over the
            // world without a frame: they take the room they need, centred where they start.
            if (label->Object().GetComponentInParent<platform::FloatingNumber>()) continue;
            if (!label->GetText().empty()) ++shown;
            if (std::string why = Misfit(*label); !why.empty())
                Report(scene, Key(*label), language, why);
        }
        // A screen that came up empty would pass for the wrong reason.
        EXPECT_GE(shown, 10) << scene << " shows hardly any text";
    }

    void Report(const char* scene, const std::string& key, Localization::LanguageList language,
                const std::string& why) {
        const std::string line = std::string(scene) + ": " + key + " [" +
                                 std::string(Localization::ToString(language)) + "] " + why;
        if (reported.insert(line).second) ADD_FAILURE() << line;
    }

    platform::ITextRasterizer* rasterizer = nullptr;
    std::set<std::string> reported;
};

TEST_F(TextFitTest, EveryLabelOfEveryScreenFitsInEveryLanguage) {
    struct Scene {
        const char* name;
        SceneType type;
        int frames;
    };
    for (const Scene scene :
         {Scene{"launch", SceneType::Launch, 20}, Scene{"main menu", SceneType::MainMenu, 60},
          Scene{"shop", SceneType::Shop, 60}, Scene{"inventory", SceneType::Inventory, 60},
          Scene{"skill tree", SceneType::SkillTree, 90}, Scene{"game", SceneType::Game, 240}})
        for (const auto language : kLanguages) {
            Localization::Instance()->ChangeLanguage(language);
            game->GetWorld().LoadScene(static_cast<int>(scene.type));
            Frames(scene.frames);
            ASSERT_EQ(game->GetWorld().CurrentScene(), static_cast<int>(scene.type)) << scene.name;
            CheckScene(scene.name, language);
        }
}

TEST_F(TextFitTest, TheDialogueFitsEveryTutorialStepInEveryLanguage) {
    game->GetWorld().LoadScene(static_cast<int>(SceneType::Game));
    Frames(10);
    platform::SceneObject* window = game->GetWorld().FindObject("DialogueWindow");
    ASSERT_NE(window, nullptr);
    struct Part {
        const char* path;
        std::vector<std::string> keys;
    };
    std::vector<std::string> titles, texts;
    for (int i = 0; i <= static_cast<int>(EducationType::GamePlay_Fight); ++i) {
        const std::string key(EducationKey(static_cast<EducationType>(i)));
        titles.push_back(key + ".TITLE");
        texts.push_back(key + ".TEXT");
    }
    const Part parts[] = {
        {"Panel/Title", titles},
        {"Panel/Description", texts},
        {"Panel/Button/Label", {"EDUCATION.BUTTON.NEXT", "EDUCATION.BUTTON.FIGHT"}}};
    for (const auto language : kLanguages) {
        Localization::Instance()->ChangeLanguage(language);
        for (const Part& part : parts) {
            platform::SceneObject* object = window->Find(part.path);
            ASSERT_NE(object, nullptr) << part.path;
            auto* label = object->GetComponent<platform::Text>();
            for (const std::string& key : part.keys) {
                label->SetText(Package().GetText(key));
                if (std::string why = Misfit(*label); !why.empty())
                    Report("dialogue", key, language, why);
            }
        }
    }
}

}  // namespace
}  // namespace sg::authoring
