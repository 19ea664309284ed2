// The shop's hero section.
#include "services/ui/HeroesContentBlock.h"

#include "services/AnalyticsMarkers.h"
#include "services/ui/ISkillTreeFactory.h"
#include "services/ui/SkillTreeViewer.h"

#include <fmt/format.h>

#include "core/ObjectTemplateCatalog.h"
#include "data/HeroAsset.h"
#include "data/IGameContentService.h"
#include "data/IResourceStorageService.h"
#include "data/PlayerData.h"
#include "data/ResourceType.h"
#include "items/CardSettings.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/log/PlatformLog.h"
#include "platform/services/LocalizedText.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "services/ISaveService.h"
#include "services/ui/HeroCard.h"
#include "services/ui/ICardFactory.h"
#include "units/abilities/Ability.h"
#include "units/abilities/EmptyAbility.h"

namespace sg {

// Runs the shop's hero section, and the skill-tree screen when _skillTreeMode is set: it builds
// the hero cards, shows the selected hero's details and decides what the main button does. The
// selection lives in the preferences as an index; cards write it and the methods here read it back
// through SelectedIndex and HeroAt. Start builds the cards, FirstRefreshData waits for the saved
// data before filling them, and buying or choosing a hero ends in RefreshData.
void HeroesContentBlock::InjectFrom(platform::di::Container& container) {
    ContentBlock::InjectFrom(container);
    // A catalog that is already set is kept; the skill-tree factory below is looked up again on
    // each injection.
    if (!_templates) _templates = container.TryResolve<ObjectTemplateCatalog>();
    _skillTreeFactory = container.TryResolve<ISkillTreeFactory>();
}

void HeroesContentBlock::SetParts(const Parts& parts) {
    _selectedHeroCard = parts.selectedHeroCard;
    _healthValueText = parts.healthValueText;
    _damageValueText = parts.damageValueText;
    _attackCooldownValueText = parts.attackCooldownValueText;
    _abilityImage = parts.abilityImage;
    _abilityInfoText = parts.abilityInfoText;
    _heroBioText = parts.heroBioText;
    _buyOrUseButton = parts.buyOrUseButton;
    _buyOrUseButtonLocalText = parts.buyOrUseButtonLocalText;
    _heroesContent = parts.heroesContent;
    _skillTreeTransform = parts.skillTreeTransform;
}

void HeroesContentBlock::Awake() {
    _audioSource = Object().GetComponent<platform::AudioSource>();
}

void HeroesContentBlock::OnEnable() {
    _refreshed = false;
    // Until Start has built the cards there is nothing to refresh, and Start launches the routine
    // itself. Later activations launch it from here.
    if (!_started || !HasServices()) return;
    ScrollToStart();
    StartRoutine(FirstRefreshData());
}

void HeroesContentBlock::Start() {
    _started = true;
    platform::World& world = GetWorld();
    if (auto* content = _heroesContent.Get())
        for (auto* child : content->GetTransform().Children()) world.Destroy(child);
    _heroCards.clear();
    IGameContentService* content = _services.gameContentService;
    if (content && _services.cardFactory) {
        for (const auto& hero : content->HeroAssets()) {
            // Only owned heroes get a card on the skill-tree screen, so a card's place in
            // _heroCards can differ from its hero's index. With heroes 0, 1 and 2 and hero 1 not
            // owned, the two cards carry indexes 0 and 2.
            if (_skillTreeMode && !hero->IsPurchased()) continue;
            platform::SceneObject* object =
                _services.cardFactory->Create(CardType::Hero, _heroesContent.Get());
            HeroCard* card = object ? object->GetComponent<HeroCard>() : nullptr;
            if (!card) continue;
            card->SetHeroesContentBlock(this);
            card->HeroCardSelected.Add(this, &HeroesContentBlock::OnCardSelected);
            // HeroCard::Select stores this number as the selection and HeroAt uses it as a
            // position in HeroAssets, so it has to be the hero's index and not a count of the
            // cards made.
            card->SetIndex(hero->Index());
            object->SetName("HeroCard - " + std::string(hero->TypeName()));
            _heroCards.emplace_back(card);
        }
    }
    StartRoutine(FirstRefreshData());
}

platform::Routine HeroesContentBlock::FirstRefreshData() {
    if (ISaveService* save = _services.saveService) {
        const auto task = save->LoadData(ISavingData::SavingSource::Users);
        // The wait refers to the task by reference, which holds because the task is a local of
        // this coroutine and outlives the suspension. An invalid task is not waited for.
        if (task.IsValid()) co_await platform::Until{[&task] { return task.IsCompleted(); }};
    }
    IGameContentService* content = _services.gameContentService;
    if (content && !content->HeroAssets().empty()) {
        const auto& heroes = content->HeroAssets();
        // Opening the section moves the selection back to the hero in use, dropping one that was
        // only browsed earlier. If no hero is current, the stored index stays.
        for (std::size_t i = 0; i < heroes.size(); ++i)
            if (heroes[i]->IsCurrent()) SetSelectedIndex(static_cast<int>(i));
        RefreshData();
        // The skill-tree screen shows the selected hero's tree from the start.
        if (_skillTreeMode && _skillTreeFactory) OpenSkillTree(false);
    }
    // Also set when there are no heroes, so it marks the end of this routine and not that data was
    // shown.
    _refreshed = true;
}

// Without a preference store the answer is 0, the first hero, and SetSelectedIndex has no effect.
int HeroesContentBlock::SelectedIndex() const {
    return _services.preferences ? PlayerData::GetSelectedPlayerIndex(*_services.preferences) : 0;
}

void HeroesContentBlock::SetSelectedIndex(int index) {
    if (_services.preferences) PlayerData::SetSelectedPlayerIndex(*_services.preferences, index);
}

std::shared_ptr<HeroAsset> HeroesContentBlock::HeroAt(int index) const {
    IGameContentService* content = _services.gameContentService;
    // The index comes from stored preferences or a card and may not fit the list. The size is cast
    // to int so that the comparison stays signed; with three heroes, 0 to 2 pass, while -1 and 3
    // give null.
    if (!content || index < 0 || index >= static_cast<int>(content->HeroAssets().size()))
        return nullptr;
    return content->HeroAssets()[static_cast<std::size_t>(index)];
}

void HeroesContentBlock::RefreshData() {
    IGameContentService* content = _services.gameContentService;
    if (!content || content->HeroAssets().empty()) return;
    RefreshSelectedHeroData();
    RefreshHeroesContentData();
}

// One layout serves both damage and cooldown: the two upper directions on the first line, the two
// lower ones on the second, with red labels. Damages of 5, 6, 7 and 8 put 5 and 6 above 7 and 8.
std::string HeroesContentBlock::DirectionsText(const HeroAsset& hero, bool cooldowns) const {
    auto value = [cooldowns](const AttackParametersStruct& p) {
        return cooldowns ? p.Cooldown : p.Damage;
    };
    return fmt::format(
        "<color=red>{}:</color> {} <color=red>{}:</color> {} \n<color=red>{}:</color> {} "
        "<color=red>{}:</color> {} ",
        Translate(_texts.leftUp), value(hero.LeftUpAttackParameters()), Translate(_texts.rightUp),
        value(hero.RightUpAttackParameters()), Translate(_texts.leftDown),
        value(hero.LeftDownAttackParameters()), Translate(_texts.rightDown),
        value(hero.RightDownAttackParameters()));
}

const HeroesContentBlock::AbilityView& HeroesContentBlock::AbilityOf(const HeroAsset& hero) {
    const std::string& name = hero.AbilityTemplate();
    // Results are cached by template name, so the temporary copy below is made once per ability. A
    // name the catalog does not know is cached too, as a default view.
    if (const auto it = _abilities.find(name); it != _abilities.end()) return it->second;
    AbilityView view;
    const platform::ObjectTemplate* tmpl = _templates ? _templates->Find(name) : nullptr;
    if (tmpl) {
        // A copy under an inactive holder never wakes: its authored fields are read and it goes.
        platform::World& world = GetWorld();
        auto& holder = world.CreateObject("AbilityPreview");
        // Must come before Instantiate, since the copy stays asleep only if its holder is already
        // inactive.
        holder.SetActive(false);
        auto& copy = world.Instantiate(*tmpl, &holder);
        if (auto* ability = copy.GetComponentInChildren<Ability>(true)) {
            view.empty = dynamic_cast<EmptyAbility*>(ability) != nullptr;
            view.infoTranslationName = ability->AbilityInfoTranslationName();
            view.infoValues = ability->DescriptionValues();
            view.sprite = ability->AbilitySprite();
            view.objectName = ability->Object().Name();
        }
        world.Destroy(&holder);
    }
    return _abilities.emplace(name, std::move(view)).first->second;
}

void HeroesContentBlock::RefreshSelectedHeroData() {
    _selectedHeroAsset = HeroAt(SelectedIndex());
    const std::shared_ptr<HeroAsset>& hero = _selectedHeroAsset;
    // With no valid selection the panel keeps what it last showed, although _selectedHeroAsset is
    // already null.
    if (!hero) return;
    if (HeroCard* preview = _selectedHeroCard.Get()) {
        preview->Object().SetName("HeroCard - " + std::string(hero->TypeName()));
        preview->UpdateCard(hero);
    }
    if (auto* health = _healthValueText.Get())
        health->SetText(fmt::format("{}", hero->StatsValues().maxHealth));
    if (auto* damage = _damageValueText.Get()) damage->SetText(DirectionsText(*hero, false));
    if (auto* cooldown = _attackCooldownValueText.Get())
        cooldown->SetText(DirectionsText(*hero, true));

    platform::PlatformLog::Info(hero->PlayerName() + ": BIO - " + hero->BiographyTranslationName());
    if (auto* bio = _heroBioText.Get()) bio->SetTranslationName(hero->BiographyTranslationName());

    const AbilityView& ability = AbilityOf(*hero);
    platform::PlatformLog::Info("Ability: " + ability.objectName);
    if (!ability.empty) {
        if (auto* info = _abilityInfoText.Get()) {
            info->SetValues(ability.infoValues);
            info->SetTranslationName(ability.infoTranslationName);
        }
        if (auto* image = _abilityImage.Get()) image->SetSprite(ability.sprite);
    }

    platform::Button* button = _buyOrUseButton.Get();
    if (!button) return;
    // Each refresh sets the button up afresh. Without the Clear, handlers from earlier refreshes
    // would pile up and one press could run several of them.
    button->SetInteractable(true);
    button->onClick.Clear();
    auto label = [this](const std::string& name) {
        if (auto* text = _buyOrUseButtonLocalText.Get()) text->SetTranslationName(name);
    };
    // Without a resource service the amount is unknown, which is not the same as zero: the
    // shortage branch is skipped, buying is offered, and PurchaseSelectedHero then charges
    // nothing.
    const std::optional<std::int32_t> gold =
        _services.resourceStorageService
            ? std::optional<std::int32_t>(static_cast<std::int32_t>(
                  _services.resourceStorageService->GetResourceAmount(ResourceType::Gold)))
            : std::nullopt;
    // The first match wins, so on the skill-tree screen the button opens the tree whatever the
    // hero's state. For an unowned hero priced at 100, 99 gold disables the button and exactly 100
    // allows the purchase.
    if (_skillTreeMode) {
        label(_texts.skillTree);
        button->onClick.Add(this, &HeroesContentBlock::SkillTreeOnOpen);
    } else if (hero->IsPurchased() && hero->IsCurrent()) {
        label(_texts.used);
        button->SetInteractable(false);
    } else if (hero->IsPurchased()) {
        label(_texts.use);
        button->onClick.Add(this, &HeroesContentBlock::SetCurrentHero);
    } else if (gold && *gold < hero->StorePrice()) {
        label(_texts.notEnoughtResources);
        button->SetInteractable(false);
    } else {
        label(_texts.buy);
        button->onClick.Add(this, &HeroesContentBlock::PurchaseSelectedHero);
    }
}

void HeroesContentBlock::RefreshHeroesContentData() {
    for (const auto& ref : _heroCards) {
        HeroCard* card = ref.Get();
        // The reference yields null for a card that no longer exists, and such a card is passed
        // over.
        if (!card) continue;
        const std::shared_ptr<HeroAsset> hero = HeroAt(card->Index());
        if (!hero) continue;
        card->UpdateCard(hero);
        // The card now shows whoever stands at its position; its name says who.
        card->Object().SetName("HeroCard - " + std::string(hero->TypeName()));
        // Orders the row by hero index, whatever order the cards were created in.
        card->Object().SetSiblingIndex(hero->Index());
    }
}

void HeroesContentBlock::PlayVoiceLine(const HeroAsset& hero) {
    platform::AudioSource* source = _audioSource.Get();
    // The voice line is optional. These checks and the one on the clip come before Stop, so a hero
    // without a clip does not cut off what is already playing.
    if (!source || !_clipLookup) return;
    platform::AudioClipPtr clip = _clipLookup(hero.AudioClips().replicaAudioClip);
    if (!clip) return;
    source->Stop();
    source->SetClip(std::move(clip));
    source->Play();
}

void HeroesContentBlock::PurchaseSelectedHero() {
    const std::shared_ptr<HeroAsset> hero = HeroAt(SelectedIndex());
    // Once the hero counts as purchased, a further call ends here before any gold is taken.
    if (!hero || hero->IsPurchased()) return;
    if (_services.resourceStorageService) {
        // A second press in the same frame must not pay twice.
        if (!_services.resourceStorageService->CheckResourcesIsEnough(ResourceType::Gold,
                                                                      hero->StorePrice()))
            return;
        // The price is passed as a negative change: a hero costing 100 changes the gold by -100.
        _services.resourceStorageService->ChangeResourceAmount(ResourceType::Gold,
                                                               -hero->StorePrice(), false);
    }
    PlayUI(BuyAudioClip());
    if (_services.gameContentService) _services.gameContentService->PurchaseHero(SelectedIndex());
    platform::PlatformLog::Info("Hero purchased: " + std::string(hero->TypeName()));
    AnalyticsMarkers::SetHeroPurchasedMarker(hero->PlayerType());
    PlayVoiceLine(*hero);
    // Comes last so that the button and cards are drawn from the new ownership and the reduced
    // gold.
    RefreshData();
}

void HeroesContentBlock::SetCurrentHero() {
    const std::shared_ptr<HeroAsset> hero = HeroAt(SelectedIndex());
    if (!hero || !_services.gameContentService) return;
    // Must precede RefreshData, which picks the card colours and the button label from IsCurrent.
    _services.gameContentService->SetCurrentHero(SelectedIndex());
    PlayUI(UseAudioClip());
    platform::PlatformLog::Info("Hero selected: " + std::string(hero->TypeName()));
    AnalyticsMarkers::SetHeroSelectedMarker(hero->PlayerType());
    PlayVoiceLine(*hero);
    RefreshData();
}

// Only reports the viewer opened last, null if there is none; the overload taking a bool is the
// one that creates it.
SkillTreeViewer* HeroesContentBlock::OpenSkillTree() const {
    return _openSkillTree.Get();
}

// Gives the button a handler without parameters, and asks for the sound because the player pressed
// it.
void HeroesContentBlock::SkillTreeOnOpen() {
    OpenSkillTree(true);
}

// Called from HeroCard::Select, which has stored the new index by then, so OpenSkillTree finds the
// pressed hero. This block's own listeners are told before the tree is replaced.
void HeroesContentBlock::OnCardSelected() {
    HeroCardSelected.Raise();
    // On the skill-tree screen a hero card shows that hero's tree at once.
    if (_skillTreeMode && _skillTreeFactory) OpenSkillTree(false);
}

void HeroesContentBlock::OpenSkillTree(bool withSound) {
    const std::shared_ptr<HeroAsset> hero = HeroAt(SelectedIndex());
    if (!hero) return;
    if (_skillTreeFactory) {
        // One tree on show at a time: the one opened before goes.
        if (SkillTreeViewer* open = _openSkillTree.Get()) open->DestroyObject();
        SkillTreeViewer* tree =
            _skillTreeFactory->CreateSkillTreeViewer(SkillTreeType::Default, SkillTreeTransform());
        _openSkillTree = tree;
        // The factory may return null; the stored reference is then empty and the steps below
        // still run.
        if (tree) {
            tree->SetHeroCard(SelectedHeroCard());
            tree->Show(*hero);
        }
    }
    // Raised whenever a hero is selected, even with no factory or no viewer made, so listeners
    // that need the viewer should check OpenSkillTree() for null.
    SkillTreeOpened.Raise(hero);
    if (withSound) PlayUI(UseAudioClip());
}

}  // namespace sg
