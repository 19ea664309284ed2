// The shop's cards (hero and item) and its three sections, shared by the shop, inventory and
// skill-tree scenes.
#pragma once

#include "authoring/SceneContext.h"
#include "platform/engine/Math.h"
#include "platform/engine/ObjectTemplate.h"

namespace sg::platform {
class LocalizationPackage;
class SceneObject;
namespace di {
class Container;
}
}  // namespace sg::platform

namespace sg {
class HeroesContentBlock;
class ItemsContentBlock;
}  // namespace sg

namespace sg::authoring {

/// Size of a card in the rows; the preview card of a section is the same card drawn larger.
inline constexpr platform::Vec2 kRowCardSize{230, 300};
inline constexpr platform::Vec2 kPreviewCardSize{300, 390};

/// A hero (`hero`) or item card of `size`: paper background tinted by the card colour, the
/// picture, the name, the level, the price on a ribbon that is green when the gold covers it
/// and red when not, the amount, the "new" badge and the spoiler cover.
platform::ObjectTemplate CardTemplate(bool hero, platform::Vec2 size,
                                      platform::LocalizationPackage* localization);

/// Binds ICardFactory in `container` with the row-sized card templates.
void InstallCardFactory(platform::di::Container& container,
                        platform::LocalizationPackage* localization);

/// The hero section under `parent`: preview card, stats (health, damage and cooldown per
/// direction in their colour marks), ability, biography, the buy / use button and the
/// scrolling row. `skillTreeMode` lists owned heroes and opens their tree.
HeroesContentBlock& BuildHeroesSection(platform::SceneObject& parent, const SceneContext& context,
                                       platform::di::Container& container, bool skillTreeMode);
/// The item section: preview card, description, amount and price, the buy button and the row;
/// `inventoryMode` lists only the items held and hides the buy button.
ItemsContentBlock& BuildItemsSection(platform::SceneObject& parent, const SceneContext& context,
                                     platform::di::Container& container, bool inventoryMode);
/// The resource section: the free gold package's card, which starts a rewarded video.
platform::SceneObject& BuildResourcesSection(platform::SceneObject& parent,
                                             const SceneContext& context);

/// A menu scene's frame: backdrop, a canvas, the back button (top left, also Escape and the
/// gamepad's B) to the main menu, the title and the gold block. Answers the canvas.
platform::SceneObject& BuildMenuFrame(platform::SceneObject& root, const SceneContext& context,
                                      const char* titleTranslationName);

}  // namespace sg::authoring
