// The shop's hero section: a scrolling row of hero cards, the large preview card of the selected
// hero with health, damage and cooldown per direction, ability, biography, and the buy / use /
// used / not-enough button. Its skill-tree variant lists only owned heroes and opens their tree.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Notification.h"
#include "platform/engine/Ref.h"
#include "platform/services/LocalizationPackage.h"
#include "services/ui/ContentBlock.h"
#include "units/hero/HeroAudio.h"

namespace sg::platform {
class AudioSource;
class Button;
class LocalizedText;
class SceneObject;
class Sprite;
class Text;
class UiImage;
}  // namespace sg::platform

namespace sg {

class HeroAsset;
class HeroCard;
class ISkillTreeFactory;
class ObjectTemplateCatalog;
class SkillTreeViewer;

/// The stored selection is a position in the content service's order. After a purchase the list
/// is sorted again (the bought hero moves up among the owned ones) and the stored position
/// stays, so the preview then shows whoever stands there now; the voice line and the analytics
/// marker are the bought hero's, taken before the sort.
class HeroesContentBlock : public ContentBlock {
public:
    /// The label texts and their translation names, authored.
    struct Texts {
        std::string leftUp = "SHOP.ATTACK.LEFT_UP";
        std::string rightUp = "SHOP.ATTACK.RIGHT_UP";
        std::string leftDown = "SHOP.ATTACK.LEFT_DOWN";
        std::string rightDown = "SHOP.ATTACK.RIGHT_DOWN";
        std::string use = "SHOP.USE";
        std::string used = "SHOP.USED";
        std::string buy = "SHOP.BUY";
        std::string notEnoughtResources = "SHOP.NOT_ENOUGH_GOLD";
        std::string skillTree = "SHOP.SKILL_TREE";
    };
    struct Parts {
        HeroCard* selectedHeroCard = nullptr;
        platform::Text* healthValueText = nullptr;
        platform::Text* damageValueText = nullptr;
        platform::Text* attackCooldownValueText = nullptr;
        platform::UiImage* abilityImage = nullptr;
        platform::LocalizedText* abilityInfoText = nullptr;
        platform::LocalizedText* heroBioText = nullptr;
        platform::Button* buyOrUseButton = nullptr;
        platform::LocalizedText* buyOrUseButtonLocalText = nullptr;
        platform::SceneObject* heroesContent = nullptr;
        platform::SceneObject* skillTreeTransform = nullptr;
    };

    Notification<> HeroCardSelected;
    /// Raised after the skill-tree variant's button opened the selected hero's tree (made by the
    /// skill-tree factory under SkillTreeTransform).
    Notification<std::shared_ptr<HeroAsset>> SkillTreeOpened;

    void InjectFrom(platform::di::Container& container) override;
    void SetParts(const Parts& parts);
    void SetTexts(Texts texts) { _texts = std::move(texts); }
    void SetSkillTreeMode(bool on) { _skillTreeMode = on; }
    bool SkillTreeMode() const { return _skillTreeMode; }
    /// The hero voice lines by sound name.
    void SetClipLookup(HeroAudio::ClipLookup lookup) { _clipLookup = std::move(lookup); }
    void SetTemplates(const ObjectTemplateCatalog* templates) { _templates = templates; }

    void RefreshData();
    void RefreshSelectedHeroData();
    void RefreshHeroesContentData();
    platform::Routine FirstRefreshData();

    HeroCard* SelectedHeroCard() const { return _selectedHeroCard.Get(); }
    const std::vector<platform::Ref<HeroCard>>& HeroCards() const { return _heroCards; }
    const std::shared_ptr<HeroAsset>& SelectedHeroAsset() const { return _selectedHeroAsset; }
    platform::Button* BuyOrUseButton() const { return _buyOrUseButton.Get(); }
    platform::SceneObject* SkillTreeTransform() const { return _skillTreeTransform.Get(); }
    /// The tree the button opened last, while it is on show.
    SkillTreeViewer* OpenSkillTree() const;
    /// Whether a first refresh has finished since the block was last activated.
    bool IsRefreshed() const { return _refreshed; }

    void PurchaseSelectedHero();
    void SetCurrentHero();
    void SkillTreeOnOpen();

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;

private:
    struct AbilityView {
        std::string infoTranslationName;
        platform::LocalizationPackage::Values infoValues;
        const platform::Sprite* sprite = nullptr;
        std::string objectName;
        bool empty = true;
    };

    int SelectedIndex() const;
    void SetSelectedIndex(int index);
    std::shared_ptr<HeroAsset> HeroAt(int index) const;
    std::string DirectionsText(const HeroAsset& hero, bool cooldowns) const;
    const AbilityView& AbilityOf(const HeroAsset& hero);
    void PlayVoiceLine(const HeroAsset& hero);
    void OnCardSelected();
    /// Makes and shows the selected hero's tree under SkillTreeTransform, in place of the one
    /// shown before.
    void OpenSkillTree(bool withSound);

    Texts _texts;
    Parts _parts;
    bool _skillTreeMode = false;
    platform::Ref<platform::AudioSource> _audioSource;
    platform::Ref<HeroCard> _selectedHeroCard;
    platform::Ref<platform::Text> _healthValueText;
    platform::Ref<platform::Text> _damageValueText;
    platform::Ref<platform::Text> _attackCooldownValueText;
    platform::Ref<platform::UiImage> _abilityImage;
    platform::Ref<platform::LocalizedText> _abilityInfoText;
    platform::Ref<platform::LocalizedText> _heroBioText;
    platform::Ref<platform::Button> _buyOrUseButton;
    platform::Ref<platform::LocalizedText> _buyOrUseButtonLocalText;
    platform::Ref<platform::SceneObject> _heroesContent;
    platform::Ref<platform::SceneObject> _skillTreeTransform;
    ISkillTreeFactory* _skillTreeFactory = nullptr;
    platform::Ref<SkillTreeViewer> _openSkillTree;
    std::vector<platform::Ref<HeroCard>> _heroCards;
    std::shared_ptr<HeroAsset> _selectedHeroAsset;
    HeroAudio::ClipLookup _clipLookup;
    const ObjectTemplateCatalog* _templates = nullptr;
    std::map<std::string, AbilityView, std::less<>> _abilities;
    bool _started = false;
    bool _refreshed = false;
};

}  // namespace sg
