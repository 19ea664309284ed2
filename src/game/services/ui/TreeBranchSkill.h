// One talent of a skill-tree branch: its look by state, its information panel and its taking.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "core/Notification.h"
#include "platform/audio/AudioClip.h"
#include "platform/di/Container.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/engine/Ref.h"
#include "services/ui/SkillType.h"

namespace sg::platform {
class AudioMixerGroup;
class Button;
class Sprite;
class UiImage;
}  // namespace sg::platform

namespace sg {

class BranchSkillInformation;
class IResourceStorageService;
class InfluenceEffect;

/// States: not available (on creation) -> available (its branch filled, Activate) -> taken
/// (Use); or not available for good once another skill of the branch is taken. A skill
/// restored from the save is taken at build time (Use(true)) whatever its branch's fill.
///
/// Pressing the skill's button toggles its information panel; the panel's confirm control is
/// interactive only while the skill is available and the player has its price in gold. The
/// panel's SkillOnBuyed makes the skill take its price (ChangeResourceAmount, no multiplier).
///
/// The talent is described by an influence-effect template; InfluenceEffect() is a copy of it
/// kept switched off under the skill (it never acts), from which the tree reads the title, the
/// description and the picture and the hero the duration and the ability template.
class TreeBranchSkill : public platform::Component, public platform::di::IInjectable {
public:
    static constexpr const char* ON_CLICK_AUDIO_OBJECT_NAME =
        "Tree Branch Skill OnClick Audio Clip";
    static constexpr const char* USED_AUDIO_OBJECT_NAME = "Tree Branch Skill Used Audio Clip";

    /// Raised with the skill's tree-wide index when it is taken.
    Notification<std::int32_t> BranchSkillOnUsed;

    void Construct(IResourceStorageService* resourceStorageService) {
        _resourceStorageService = resourceStorageService;
    }
    void InjectFrom(platform::di::Container& container) override;

    // --- template set-up ------------------------------------------------------------------
    struct Looks {
        platform::Color available{1, 1, 1, 1};
        platform::Color dontUsed{0.45f, 0.45f, 0.5f, 1};
        platform::Color used{1, 0.85f, 0.4f, 1};
        const platform::Sprite* selectedBorder = nullptr;
        const platform::Sprite* deselectedBorder = nullptr;
    };
    void SetSkillType(SkillType type) { _skillType = type; }
    void SetPrice(std::int32_t price) { _price = price; }
    void SetLooks(const Looks& looks) { _looks = looks; }
    void SetViews(platform::UiImage* borderImage, platform::UiImage* blockImage,
                  platform::UiImage* iconImage);
    void SetSkillInformationObject(platform::SceneObject* panel) {
        _skillInformationObject = panel;
    }
    void SetTranslationNames(std::string passive, std::string active) {
        _passiveTranslationName = std::move(passive);
        _activeTranslationName = std::move(active);
    }
    void SetAudio(platform::AudioMixerGroup* group, platform::AudioClipPtr onClick,
                  platform::AudioClipPtr used) {
        _audioMixerGroup = group;
        _onClickAudioClip = std::move(onClick);
        _usedAudioClip = std::move(used);
    }
    void SetInfluenceEffectTemplate(platform::ObjectTemplate effectTemplate) {
        _influenceEffectTemplate = std::move(effectTemplate);
    }

    // --- operations -----------------------------------------------------------------------
    void Activate();
    void Deactivate();
    /// Takes the skill when `isLoad` or it is available; hides the panel in every case.
    void Use(bool isLoad);
    /// The button's click: toggles the panel, arms its confirm control, plays the click.
    void OnSkillButtonClicked();

    BranchSkillInformation* SkillInformation() const;
    /// The talent's effect (a switched-off copy), or nullptr without a usable template.
    sg::InfluenceEffect* InfluenceEffect();
    const platform::ObjectTemplate& InfluenceEffectTemplate() const {
        return _influenceEffectTemplate;
    }
    bool IsUsed() const { return _isUsed; }
    bool IsAvailable() const { return _isAvailable; }
    sg::SkillType SkillType() const { return _skillType; }
    const std::map<sg::SkillType, std::string>& SkillTypeTranslationNameValues() const {
        return _skillTypeTranslationNameValues;
    }
    std::int32_t Price() const { return _price; }
    std::int32_t GetIndex() const { return _index; }
    void SetIndex(std::int32_t value) { _index = value; }
    platform::Button* SkillButton() const { return _button.Get(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Tint(platform::Color color);
    void OnBuyed();
    void PlayClip(const char* objectName, const platform::AudioClipPtr& clip);

    sg::SkillType _skillType = sg::SkillType::Passive;
    platform::Ref<platform::SceneObject> _skillInformationObject;
    platform::Ref<platform::UiImage> _skillBorderImage;
    platform::Ref<platform::UiImage> _skillBlockImage;
    platform::Ref<platform::UiImage> _skillIconImage;
    Looks _looks;
    std::string _passiveTranslationName;
    std::string _activeTranslationName;
    std::int32_t _price = 0;
    platform::AudioMixerGroup* _audioMixerGroup = nullptr;
    platform::AudioClipPtr _onClickAudioClip;
    platform::AudioClipPtr _usedAudioClip;
    platform::ObjectTemplate _influenceEffectTemplate;
    platform::Ref<sg::InfluenceEffect> _influenceEffect;
    platform::Ref<platform::Button> _button;
    std::int32_t _index = 0;
    bool _isAvailable = false;
    bool _isUsed = false;
    std::map<sg::SkillType, std::string> _skillTypeTranslationNameValues;
    IResourceStorageService* _resourceStorageService = nullptr;
};

}  // namespace sg
