// The skill-tree screen's tree factory and tree area.
#include "authoring/SkillTreeScreen.h"

#include "authoring/SkillTreeTemplates.h"
#include "core/ObjectTemplateCatalog.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/services/LocalizationPackage.h"
#include "platform/services/LocalizedText.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "services/ui/HeroCard.h"
#include "services/ui/HeroesContentBlock.h"

namespace sg::authoring {

namespace {

constexpr float kGap = 24;
constexpr float kHintHeight = 40;
// The button under the card stops short of the row under it.
constexpr float kButtonHeight = 100;

platform::RectTransform* RectOf(platform::SceneObject* object) {
    return object ? object->GetComponent<platform::RectTransform>() : nullptr;
}

/// A one-line hint in the screen's language, following language changes.
platform::Text& HintLine(platform::SceneObject& parent, platform::LocalizationPackage* localization,
                         const char* translationName) {
    auto& object = parent.GetWorld().CreateObject("Hint", &parent);
    object.AddComponent<platform::RectTransform>();
    auto& text = object.AddComponent<platform::Text>();
    text.SetFontSize(26);
    text.SetColor(platform::Color::Hex(0xf4e6c8));
    text.SetAlignment(platform::TextAnchor::MiddleCenter);
    text.SetBestFit(true, 14, 26);
    text.SetRaycastTarget(false);
    auto& words = object.AddComponent<platform::LocalizedText>();
    words.Construct(localization);
    words.SetTranslationName(translationName);
    return text;
}

}  // namespace

void FitSkillTreeScreen(HeroesContentBlock& heroes, platform::di::Container& container,
                        const SceneContext& context) {
    SkillTreeTemplateSettings settings;
    settings.catalog = container.TryResolve<ObjectTemplateCatalog>();
    settings.clips = context.clips;
    settings.localization = container.TryResolve<platform::LocalizationPackage>();
    InstallSkillTreeFactory(container, context.contentDirectory, settings);

    platform::RectTransform* tree = RectOf(heroes.SkillTreeTransform());
    platform::RectTransform* card =
        RectOf(heroes.SelectedHeroCard() ? &heroes.SelectedHeroCard()->Object() : nullptr);
    platform::RectTransform* row =
        RectOf(heroes.BlockScrollbar() ? &heroes.BlockScrollbar()->Object() : nullptr);
    if (!tree || !card || !row) return;
    // The card hangs from the top left corner; the row stands on the bottom edge.
    const float left = card->AnchoredPosition().x + card->SizeDelta().x + kGap;
    const float top = -card->AnchoredPosition().y;
    const float bottom =
        row->AnchoredPosition().y + row->SizeDelta().y * (1 - row->Pivot().y) + kGap;
    const float right = kGap;
    // The tree and its rule stand on a veil, as the row of heroes does, so they read over any
    // part of the glade.
    auto& veil = heroes.Object().GetWorld().CreateObject("TreeBacking", &heroes.Object());
    auto& veilRect = veil.AddComponent<platform::RectTransform>();
    veilRect.SetAnchors({0, 0}, {1, 1});
    veilRect.SetSizeDelta({-(left + right), -(top + bottom)});
    veilRect.SetAnchoredPosition({(left - right) / 2, (bottom - top) / 2});
    auto& veilImage = veil.AddComponent<platform::UiImage>();
    veilImage.SetColor(platform::Color::Hex(0x1b1410).WithAlpha(0.35f));
    veilImage.SetRaycastTarget(false);
    veil.SetSiblingIndex(tree->Object().GetTransform().SiblingIndex());
    // Under the tree, the rule of the tree in one line.
    auto& hint = HintLine(heroes.Object(), settings.localization, "SKILL_TREE.HINT");
    if (auto* rect = hint.Object().GetComponent<platform::RectTransform>()) {
        rect->SetAnchors({0, 0}, {1, 0});
        rect->SetPivot({0.5f, 0});
        rect->SetSizeDelta({-(left + right), kHintHeight});
        rect->SetAnchoredPosition({(left - right) / 2, bottom});
    }
    tree->SetAnchors({0, 0}, {1, 1});
    tree->SetPivot({0.5f, 0.5f});
    const float treeBottom = bottom + kHintHeight;
    tree->SetSizeDelta({-(left + right), -(top + treeBottom)});
    tree->SetAnchoredPosition({(left - right) / 2, (treeBottom - top) / 2});

    // The stats panel makes way; the button that opens the tree goes under the hero's card.
    platform::Button* button = heroes.BuyOrUseButton();
    platform::SceneObject* panel = button ? button->Object().GetTransform().Parent() : nullptr;
    if (!button || !panel || panel == &heroes.Object()) return;
    button->Object().SetParent(&heroes.Object());
    if (platform::RectTransform* rect = RectOf(&button->Object())) {
        rect->SetAnchors({0, 1}, {0, 1});
        rect->SetPivot({0, 1});
        rect->SetAnchoredPosition(
            {card->AnchoredPosition().x, card->AnchoredPosition().y - card->SizeDelta().y - kGap});
        rect->SetSizeDelta({card->SizeDelta().x, kButtonHeight});
    }
    panel->SetActive(false);
}

}  // namespace sg::authoring
