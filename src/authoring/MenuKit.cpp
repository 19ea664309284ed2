// Building blocks of the menu screens.
#include "authoring/MenuKit.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/services/LocalizedText.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ModalScope.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace sg::authoring::menu {

using platform::SceneObject;
using platform::Vec2;

// Both anchors and the pivot share one point, so `position` is the offset between matching points
// of child and parent, and the size delta is the actual size. With anchor {0.5, 1} and position
// {0, -22}, the child's top edge hangs 22 units under the parent's top, centred.
platform::RectTransform& Rect(SceneObject& parent, const std::string& name, Vec2 anchor,
                              Vec2 position, Vec2 size) {
    auto& object = parent.GetWorld().CreateObject(name, &parent);
    auto& rect = object.AddComponent<platform::RectTransform>();
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot(anchor);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return rect;
}

platform::RectTransform& Fill(SceneObject& parent, const std::string& name, float inset) {
    auto& object = parent.GetWorld().CreateObject(name, &parent);
    auto& rect = object.AddComponent<platform::RectTransform>();
    rect.Stretch();
    // On a stretched rect the size delta is added to the parent's size, hence the negative,
    // doubled inset: 14 gives -28, so a parent 64 tall leaves a child 36 tall.
    rect.SetSizeDelta({-2 * inset, -2 * inset});
    return rect;
}

platform::UiImage& Picture(SceneObject& object, const std::string& sprite, bool takesTaps) {
    auto& image = object.AddComponent<platform::UiImage>();
    image.SetSpriteName(sprite);
    // Decorative pictures keep the default false, so a tap on them reaches the button or plate
    // they lie on.
    image.SetRaycastTarget(takesTaps);
    return image;
}

platform::Text& Label(SceneObject& object, const std::string& text, int size, platform::Color color,
                      bool bold) {
    auto& label = object.AddComponent<platform::Text>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetColor(color);
    label.SetAlignment(platform::TextAnchor::MiddleCenter);
    // The smallest size is 45% of the asked one in whole numbers: 56 gives 2520 / 100 = 25.
    // Multiplying first matters, as 45 / 100 alone would be 0.
    label.SetBestFit(true, size * 45 / 100, size);
    label.SetBold(bold);
    label.SetRaycastTarget(false);
    return label;
}

platform::LocalizedText& LocalLabel(SceneObject& object,
                                    platform::LocalizationPackage* localization,
                                    const std::string& translationName, int size,
                                    platform::Color color, bool bold) {
    // Label adds the Text and puts the translation name itself in it; the LocalizedText then goes
    // on the same object, and gets its package before the name to look up.
    Label(object, translationName, size, color, bold);
    auto& local = object.AddComponent<platform::LocalizedText>();
    local.Construct(localization);
    local.SetTranslationName(translationName);
    return local;
}

platform::Button& PlateButton(SceneObject& parent, const std::string& name, Vec2 anchor,
                              Vec2 position, Vec2 size, platform::LocalizationPackage* localization,
                              const std::string& translationName, bool main) {
    auto& rect = Rect(parent, name, anchor, position, size);
    Picture(rect.Object(), main ? "hud/button_wide" : "menu/button_wood", true);
    auto& button = rect.Object().AddComponent<platform::Button>();
    // A copy is changed and set back, so the colours of the other states stay as they were.
    platform::ColorBlock colors = button.Colors();
    colors.disabled = {0.62f, 0.62f, 0.62f, 1};  // a button that cannot be pressed still reads
    button.SetColors(colors);
    auto& caption = Fill(rect.Object(), "Caption", 0);
    // Replaces the zero inset given by Fill with margins in proportion to the plate. A 400x100
    // plate leaves the caption 336x70, raised 3 units, with type of 42 on a main button and 36 on
    // a wooden one.
    caption.SetSizeDelta({-size.x * 0.16f, -size.y * 0.3f});
    caption.SetAnchoredPosition({0, size.y * 0.03f});
    LocalLabel(caption.Object(), localization, translationName,
               static_cast<int>(size.y * (main ? 0.42f : 0.36f)),
               main ? platform::Color::White() : kInk, true);
    return button;
}

platform::Button& IconButton(SceneObject& parent, const std::string& name, Vec2 anchor,
                             Vec2 position, float size, const std::string& icon,
                             platform::LocalizationPackage* localization,
                             const std::string& captionTranslationName) {
    auto& rect = Rect(parent, name, anchor, position, {size, size});
    Picture(rect.Object(), "ui/button_round", true).SetPreserveAspect(true);
    auto& button = rect.Object().AddComponent<platform::Button>();
    // An inset of 14% on each side leaves the icon 72% of the button's size.
    auto& glyph = Fill(rect.Object(), "Icon", size * 0.14f);
    // Icons are menu/<icon>; "../hud/trophy" names a picture of another folder.
    const std::string sprite = icon.rfind("../", 0) == 0 ? icon.substr(3) : "menu/" + icon;
    // Only a "../" at the very start is cut off, so "../hud/trophy" loads "hud/trophy".
    Picture(glyph.Object(), sprite).SetPreserveAspect(true);
    if (!captionTranslationName.empty()) {
        auto& caption = Rect(rect.Object(), "Caption", {0.5f, 0}, {0, -size * 0.3f},
                             {size * 1.55f, size * 0.34f});
        // Rect made the bottom edge the pivot; the centre is wanted here. For size 100 the
        // caption's centre lies 30 under the button's lower edge and the text spans 13 to 47 below
        // it. With the old pivot it would reach 4 units into the button.
        caption.SetPivot({0.5f, 0.5f});
        LocalLabel(caption.Object(), localization, captionTranslationName,
                   static_cast<int>(size * 0.22f), kCream, true);
    }
    return button;
}

SceneObject& Window(SceneObject& canvas, const std::string& name, Vec2 size,
                    platform::LocalizationPackage* localization,
                    const std::string& titleTranslationName) {
    auto& window = Fill(canvas, name).Object();
    window.AddComponent<platform::ModalScope>();
    auto& dim = window.AddComponent<platform::UiImage>();
    dim.SetColor(kShadow.WithAlpha(0.62f));
    dim.SetRaycastTarget(true);
    // The panel is a later child than the dim image's own object, so it stands over it, and it
    // takes taps itself.
    auto& panel = Rect(window, "Panel", {0.5f, 0.5f}, {0, 0}, size).Object();
    Picture(panel, "menu/panel", true);
    if (!titleTranslationName.empty()) {
        // The margin comes off both sides: a panel 800 wide has a title of 520. A titled panel
        // must therefore be wider than 280.
        auto& title = Rect(panel, "Title", {0.5f, 1}, {0, -22}, {size.x - 2 * kTitleMargin, 96});
        LocalLabel(title.Object(), localization, titleTranslationName, 56, kInk, true);
    }
    // Hides the whole window, its dimming and modal scope included, so showing the returned panel
    // alone would not open it.
    window.SetActive(false);
    return panel;
}

platform::Slider& VolumeSlider(SceneObject& parent, const std::string& name, Vec2 anchor,
                               Vec2 position, float width) {
    auto& rect = Rect(parent, name, anchor, position, {width, 64});
    auto& back = rect.Object().AddComponent<platform::UiImage>();
    back.SetColor(kShadow.WithAlpha(0.7f));
    back.SetRaycastTarget(true);
    auto& fillArea = Fill(rect.Object(), "FillArea", 14);
    auto& fill = Fill(fillArea.Object(), "Fill");
    fill.Object().AddComponent<platform::UiImage>().SetColor(kGold);
    auto& handle = Rect(rect.Object(), "Handle", {0, 0.5f}, {0, 0}, {44, 64});
    // Centred on its anchor, the 44-wide handle reaches 22 units to either side of the point where
    // it stands.
    handle.SetPivot({0.5f, 0.5f});
    Picture(handle.Object(), "ui/button_round", true).SetPreserveAspect(true);
    auto& slider = rect.Object().AddComponent<platform::Slider>();
    // The slider is handed the inner fill, not its area, so the area's 14-unit inset keeps
    // bounding it. Range, starting value and listeners are left to the caller.
    slider.SetFillRect(&fill);
    slider.SetHandleRect(&handle);
    return slider;
}

// The returned object is the parent to pass to the other builders; among canvases, a higher
// `sortOrder` draws on top.
SceneObject& MenuCanvas(SceneObject& root, const std::string& name, int sortOrder) {
    auto& object = root.GetWorld().CreateObject(name, &root);
    object.AddComponent<platform::Canvas>().SetSortOrder(sortOrder);
    object.AddComponent<platform::RectTransform>();
    return object;
}

}  // namespace sg::authoring::menu
