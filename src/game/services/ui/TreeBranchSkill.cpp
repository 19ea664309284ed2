// One talent of a skill-tree branch.
#include "services/ui/TreeBranchSkill.h"

#include "core/DebugService.h"
#include "data/IResourceStorageService.h"
#include "data/ResourceType.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiImage.h"
#include "services/Audio.h"
#include "services/ui/BranchSkillInformation.h"
#include "units/abilities/InfluenceEffect.h"

namespace sg {

// Keeps a talent's state in two flags, available and used, and redraws its pictures whenever one
// changes. The branch moves the first flag through Activate and Deactivate; Use sets the second
// and raises BranchSkillOnUsed, to which the branch answers by locking all its skills. Paying is
// separate: the information panel's SkillOnBuyed leads to OnBuyed, which only changes the gold.
// Views, names and the effect template must be set before Awake, which reads them.
void TreeBranchSkill::InjectFrom(platform::di::Container& container) {
    Construct(container.Resolve<IResourceStorageService>());
}

void TreeBranchSkill::SetViews(platform::UiImage* borderImage, platform::UiImage* blockImage,
                               platform::UiImage* iconImage) {
    _skillBorderImage = borderImage;
    _skillBlockImage = blockImage;
    _skillIconImage = iconImage;
}

void TreeBranchSkill::Awake() {
    _skillTypeTranslationNameValues[SkillType::Passive] = _passiveTranslationName;
    _skillTypeTranslationNameValues[SkillType::Active] = _activeTranslationName;
    _button = Object().GetComponent<platform::Button>();
    // The picture comes from the effect copy, so this first call normally creates that copy.
    // Without an effect, an icon view or a render system the icon keeps its sprite.
    if (sg::InfluenceEffect* effect = InfluenceEffect(); effect && _skillIconImage.Get()) {
        if (auto* sprites = GetWorld().FindSystem<platform::RenderSystem>())
            _skillIconImage.Get()->SetSprite(sprites->Sprites().Get(effect->Sprite()));
    }
    if (BranchSkillInformation* information = SkillInformation()) information->Hide();
    // Gives a skill that is not yet taken its locked look from the start.
    Deactivate();
}

void TreeBranchSkill::OnEnable() {
    if (platform::Button* button = _button.Get())
        button->onClick.Add(this, &TreeBranchSkill::OnSkillButtonClicked);
    if (BranchSkillInformation* information = SkillInformation())
        information->SkillOnBuyed.Add(this, &TreeBranchSkill::OnBuyed);
}

// Mirrors OnEnable, so switching the object off and on does not leave a second handler that would
// charge the price twice.
void TreeBranchSkill::OnDisable() {
    if (platform::Button* button = _button.Get())
        button->onClick.Remove(this, &TreeBranchSkill::OnSkillButtonClicked);
    if (BranchSkillInformation* information = SkillInformation())
        information->SkillOnBuyed.Remove(this, &TreeBranchSkill::OnBuyed);
}

BranchSkillInformation* TreeBranchSkill::SkillInformation() const {
    platform::SceneObject* panel = _skillInformationObject.Get();
    return panel ? panel->GetComponent<BranchSkillInformation>() : nullptr;
}

// Created on first use and then returned from the Ref, so callers share one copy.
sg::InfluenceEffect* TreeBranchSkill::InfluenceEffect() {
    if (sg::InfluenceEffect* effect = _influenceEffect.Get()) return effect;
    if (!_influenceEffectTemplate.Valid()) return nullptr;
    // Made under a switched-off holder, so the copy never wakes, listens or acts: it only
    // describes the talent.
    auto& holder = GetWorld().CreateObject("InfluenceEffectDescription", &Object());
    // Has to come before the Instantiate below, or the copy would be created under an active
    // parent and could wake.
    holder.SetActive(false);
    auto& copy = GetWorld().Instantiate(_influenceEffectTemplate, &holder);
    _influenceEffect = copy.GetComponent<sg::InfluenceEffect>();
    if (!_influenceEffect.Get())
        DebugService::LogMessage(
            "Template " + _influenceEffectTemplate.Name() + " carries no influence effect",
            LogMessageType::ERROR);
    return _influenceEffect.Get();
}

// Reads both flags, so callers change them before tinting. The block picture always takes the
// colour; the icon turns white for a used or available skill and takes the colour otherwise.
void TreeBranchSkill::Tint(platform::Color color) {
    if (platform::UiImage* block = _skillBlockImage.Get()) block->SetColor(color);
    // The talent's picture dims with a skill that cannot be taken, so the state reads at once.
    if (platform::UiImage* icon = _skillIconImage.Get())
        icon->SetColor(_isUsed || _isAvailable ? platform::Color(1, 1, 1, 1) : color);
}

// Does not look at _isUsed and would paint a taken skill as available, so the caller has to leave
// out learned branches, as TreeBranch::FillRoutine does.
void TreeBranchSkill::Activate() {
    _isAvailable = true;
    Tint(_looks.available);
}

void TreeBranchSkill::Deactivate() {
    _isAvailable = false;
    // A taken skill keeps its used colour when the branch locks all its skills.
    if (!_isUsed) Tint(_looks.dontUsed);
}

void TreeBranchSkill::Use(bool isLoad) {
    // isLoad skips the availability test, since a saved skill may sit in a branch that is not
    // full. _isAvailable is not cleared here: the branch does that through Deactivate when the
    // event reaches it.
    if (isLoad || _isAvailable) {
        _isUsed = true;
        Tint(_looks.used);
        if (platform::UiImage* border = _skillBorderImage.Get())
            border->SetSprite(_looks.selectedBorder);
        PlayClip(USED_AUDIO_OBJECT_NAME, _usedAudioClip);
        // Raised last, so that handlers find the skill already used; the index must have been set
        // by then.
        BranchSkillOnUsed.Raise(_index);
    }
    if (BranchSkillInformation* information = SkillInformation()) information->Hide();
}

void TreeBranchSkill::OnSkillButtonClicked() {
    BranchSkillInformation* information = SkillInformation();
    if (information) {
        // A panel hidden earlier in this frame counts as shown, so a click that has already closed
        // it does not open it again.
        const bool wasShown = information->IsShown() || information->WasHiddenThisFrame();
        if (wasShown) {
            information->Hide();
        } else {
            const bool affordable =
                _resourceStorageService &&
                _resourceStorageService->CheckResourcesIsEnough(ResourceType::Gold, _price);
            // Decided each time the panel opens, so the control reflects the gold held at that
            // moment. Without a storage service nothing is affordable.
            if (_isAvailable && !_isUsed && affordable)
                information->ActivateButton();
            else
                information->DeactivateButton();
            information->Show();
        }
    }
    PlayClip(ON_CLICK_AUDIO_OBJECT_NAME, _onClickAudioClip);
}

void TreeBranchSkill::OnBuyed() {
    if (!_resourceStorageService) {
        DebugService::LogMessage("Resource storage = null", LogMessageType::ATTENTION);
        return;
    }
    // The price is stored positive and passed negated: a price of 300 changes the gold by -300.
    _resourceStorageService->ChangeResourceAmount(ResourceType::Gold, -_price, false);
}

void TreeBranchSkill::PlayClip(const char* objectName, const platform::AudioClipPtr& clip) {
    if (clip) Audio::CreateAudioSourceObject(GetWorld(), objectName, clip, _audioMixerGroup, false);
}

}  // namespace sg
