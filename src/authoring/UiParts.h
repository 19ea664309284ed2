// Small builders for UI trees: a child with a rect, an image, a label, a button.
#pragma once

#include <string_view>

#include "platform/engine/Math.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace sg::authoring::parts {

using platform::Color;
using platform::SceneObject;
using platform::Vec2;

/// A UI object under `parent` at `anchor` (both anchors), `size` big, `position` from the anchor.
inline SceneObject& Box(SceneObject& parent, std::string_view name, Vec2 anchor, Vec2 size,
                        Vec2 position = {}) {
    auto& object = parent.GetWorld().CreateObject(std::string(name), &parent);
    auto& rect = object.AddComponent<platform::RectTransform>();
    rect.SetAnchors(anchor, anchor);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return object;
}

/// A UI object filling `parent`.
inline SceneObject& Fill(SceneObject& parent, std::string_view name) {
    auto& object = parent.GetWorld().CreateObject(std::string(name), &parent);
    object.AddComponent<platform::RectTransform>().Stretch();
    return object;
}

/// An image on `object`; `sprite` may be empty for a flat colour.
inline platform::UiImage& Picture(SceneObject& object, std::string_view sprite,
                                  Color color = Color::White(), bool raycast = false) {
    auto& image = object.AddComponent<platform::UiImage>();
    if (!sprite.empty()) image.SetSpriteName(sprite);
    image.SetColor(color);
    image.SetRaycastTarget(raycast);
    return image;
}

/// A wrapped, shrink-to-fit label filling `object`.
inline platform::Text& Words(SceneObject& object, int size, Color color,
                             platform::TextAnchor alignment = platform::TextAnchor::MiddleCenter,
                             bool bold = false) {
    auto& text = object.AddComponent<platform::Text>();
    text.SetFontSize(size);
    text.SetColor(color);
    text.SetBold(bold);
    text.SetAlignment(alignment);
    text.SetWrap(true);
    text.SetBestFit(true, size / 2 < 12 ? 12 : size / 2, size);
    text.SetRaycastTarget(false);
    return text;
}

}  // namespace sg::authoring::parts
