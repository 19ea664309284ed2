// Building blocks of the menu screens (main menu, shop, inventory, skill tree): rects, labels
// that follow the language, the game's buttons and windows, on the 1920x1080 reference canvas.
#pragma once

#include <string>

#include "platform/engine/Math.h"

namespace sg::platform {
class Button;
class LocalizedText;
class LocalizationPackage;
class RectTransform;
class Slider;
class SceneObject;
class Text;
class UiImage;
}  // namespace sg::platform

namespace sg::authoring::menu {

inline constexpr platform::Color kInk = platform::Color::Hex(0x3a2412);
inline constexpr platform::Color kCream = platform::Color::Hex(0xfff4dc);
inline constexpr platform::Color kGold = platform::Color::Hex(0xffd25a);
inline constexpr platform::Color kShadow = platform::Color::Hex(0x1b1410);

/// A child with a rect anchored at `anchor` (pivot the same), at `position`, of `size`.
platform::RectTransform& Rect(platform::SceneObject& parent, const std::string& name,
                              platform::Vec2 anchor, platform::Vec2 position, platform::Vec2 size);
/// A child that fills its parent, `inset` pixels in from each side.
platform::RectTransform& Fill(platform::SceneObject& parent, const std::string& name,
                              float inset = 0);
platform::UiImage& Picture(platform::SceneObject& object, const std::string& sprite,
                           bool takesTaps = false);
/// A plain label (shrinks to fit, centred).
platform::Text& Label(platform::SceneObject& object, const std::string& text, int size,
                      platform::Color color, bool bold = false);
/// A label showing `translationName` in the current language, following changes of language.
platform::LocalizedText& LocalLabel(platform::SceneObject& object,
                                    platform::LocalizationPackage* localization,
                                    const std::string& translationName, int size,
                                    platform::Color color, bool bold = false);
/// A big plate button with a translated caption: green for the main action, wood otherwise.
platform::Button& PlateButton(platform::SceneObject& parent, const std::string& name,
                              platform::Vec2 anchor, platform::Vec2 position, platform::Vec2 size,
                              platform::LocalizationPackage* localization,
                              const std::string& translationName, bool main = false);
/// A round gold button with an icon (menu/icon_*), and a caption under it when given.
platform::Button& IconButton(platform::SceneObject& parent, const std::string& name,
                             platform::Vec2 anchor, platform::Vec2 position, float size,
                             const std::string& icon, platform::LocalizationPackage* localization,
                             const std::string& captionTranslationName = {});
/// How far a window's title keeps from each side of its panel: clear of a close cross in the
/// corner (110 wide, 24 in).
inline constexpr float kTitleMargin = 140;
/// A window over a dimmed screen that takes every tap: a panel of `size` with a title; it
/// starts hidden. Answers the panel (its parent is the window to show and hide).
platform::SceneObject& Window(platform::SceneObject& canvas, const std::string& name,
                              platform::Vec2 size, platform::LocalizationPackage* localization,
                              const std::string& titleTranslationName);
/// A volume slider of `width`: a dark trough, a gold fill and a round handle.
platform::Slider& VolumeSlider(platform::SceneObject& parent, const std::string& name,
                               platform::Vec2 anchor, platform::Vec2 position, float width);
/// The root canvas of a menu scene, at `sortOrder`.
platform::SceneObject& MenuCanvas(platform::SceneObject& root, const std::string& name,
                                  int sortOrder = 0);

}  // namespace sg::authoring::menu
