// The hub of the hero's object.
#include "units/hero/Hero.h"

#include <string>

#include "core/DebugService.h"
#include "core/ObjectTemplateCatalog.h"
#include "data/HeroAsset.h"
#include "data/IGameContentService.h"
#include "data/ResourceStorageService.h"
#include "platform/engine/World.h"
#include "platform/render/RenderSystem.h"
#include "services/Audio.h"
#include "services/ui/TreeBranchSkill.h"
#include "units/abilities/Ability.h"
#include "units/abilities/InfluenceEffect.h"
#include "units/hero/HeroAnimation.h"
#include "units/hero/HeroAudio.h"
#include "units/hero/HeroCombat.h"
#include "units/hero/HeroState.h"
#include "units/hero/ISkillTreeViewer.h"
#include "units/hero/PlayerColliderHandler.h"

namespace sg {

// Wires the hero's object together and fills it from content. Awake gathers the sibling
// components, LoadPlayer finds the asset for the hero's kind and hands its level, stats and clips
// to them, and the skill tree's event later turns learnt talents into effects and abilities. Awake
// must run before LoadPlayer, because a sibling that was not found is skipped without a message.
// The run multipliers live on shared content rather than on the hero, so they are set back to 0
// both on loading and on destruction.
void Hero::Construct(IGameContentService* gameContentService, IDebugService* debugService) {
    _gameContentService = gameContentService;
    _debugService = debugService;
}

void Hero::InjectFrom(platform::di::Container& container) {
    Construct(container.TryResolve<IGameContentService>(), container.TryResolve<IDebugService>());
    // A container without a catalogue leaves one given earlier through SetTemplates in place.
    if (auto* templates = container.TryResolve<ObjectTemplateCatalog>()) SetTemplates(templates);
}

void Hero::SetPlayerColliderHandler(PlayerColliderHandler* handler) {
    _playerColliderHandler = handler;
}

// The field is held as a plain Component reference because the header only forward declares the
// handler type. The downcast holds as long as SetPlayerColliderHandler stays the one place that
// writes the field.
PlayerColliderHandler* Hero::PlayerCollderHandler() const {
    return static_cast<PlayerColliderHandler*>(_playerColliderHandler.Get());
}

sg::UnitState* Hero::UnitState() const {
    return _heroState.Get();
}

void Hero::Awake() {
    s_instance = this;
    _heroState = Object().GetComponent<sg::HeroState>();
    _heroAnimation = Object().GetComponent<sg::HeroAnimation>();
    _heroCombat = Object().GetComponent<sg::HeroCombat>();
    _heroAudio = Object().GetComponent<sg::HeroAudio>();
}

void Hero::Start() {
    if (PlayerColliderHandler* handler = PlayerCollderHandler()) handler->SetOwner(&Object());
}

void Hero::OnDestroy() {
    // A hero that never got its content leaves the shared multipliers as they are.
    if (_heroAsset) ResetRunMultipliers();
}

// The two parts are independent: without a storage service the resources are skipped, but the hero
// asset's own multiplier is still set to 0.
void Hero::ResetRunMultipliers() {
    if (const ResourceStorageService* storage = ResourceStorageService::Instance())
        for (const auto& resource : storage->ResourceAssets())
            if (resource) resource->SetMultiplyValue(0);
    if (_heroAsset) _heroAsset->SetMultiplyValue(0);
}

void Hero::OnDisable() {
    // The viewer is a raw pointer that the hero does not own, so it must still exist when the hero
    // is disabled.
    if (!_skillTreeViewer) return;
    auto& used = _skillTreeViewer->SkillTreeAllBranchSkillUsedEvent();
    // Takes back both subscriptions made in LoadPlayer, so that the viewer's event does not call
    // into a hero that is gone.
    used.Remove(this, &Hero::SkillTreeAllBranchSkillUsedEventHandler);
    used.Remove(this, &Hero::InitializeHealthBar);
}

void Hero::ShowPlayerSprite() {
    if (auto* r = _playerSpriteRenderer.Get()) r->SetEnabled(true);
}

void Hero::HidePlayerSprite() {
    if (auto* r = _playerSpriteRenderer.Get()) r->SetEnabled(false);
}

void Hero::LoadPlayer(ISkillTreeViewer* skillTreeViewer) {
    _skillTreeViewer = skillTreeViewer;
    const std::string_view typeName = ToString(_playerType);
    // A missing content service ends in the same null asset as an unknown kind, so both are logged
    // and stopped by the check below.
    _heroAsset =
        _gameContentService ? _gameContentService->GetAssetHeroByTypeName(typeName) : nullptr;
    if (!_heroAsset) {
        DebugService::LogMessage("Hero content not found for " + std::string(typeName),
                                 LogMessageType::ERROR);
        // Leaves before anything is subscribed, renamed or filled, and before the multipliers are
        // touched.
        return;
    }

    if (_skillTreeViewer) {
        // Show comes before the subscriptions, so an event raised inside it would not reach the
        // hero while its stats are still unset.
        _skillTreeViewer->Show(*_heroAsset);
        auto& used = _skillTreeViewer->SkillTreeAllBranchSkillUsedEvent();
        // Talents are subscribed ahead of the health bar so that the bar can be drawn from stats
        // the passive effects have already changed. This relies on the event calling its handlers
        // in the order they were added.
        used.Add(this, &Hero::SkillTreeAllBranchSkillUsedEventHandler);
        used.Add(this, &Hero::InitializeHealthBar);
    }

    Object().SetName("Hero - " + std::string(_heroAsset->TypeName()));

    // The stats have to be in place before the health bar is drawn, whether that happens at the
    // end of this method or on the skill tree's event.
    if (sg::HeroState* state = _heroState.Get()) {
        state->SetLevel(_heroAsset->Level());
        state->SetStats(_heroAsset->StatsValues());
        state->SetLevelUpgrades(_heroAsset->LevelUpgrades());
    }
    if (sg::HeroAudio* audio = _heroAudio.Get()) audio->SetAudioClips(_heroAsset->AudioClips());
    if (sg::HeroCombat* combat = _heroCombat.Get()) combat->Initialization();

    // A run starts without the multipliers of the last one's effects.
    ResetRunMultipliers();

    // Without a skill tree there are no talents to wait for: the bar is drawn at once, from the
    // stats just set.
    if (!_skillTreeViewer) InitializeHealthBar();
}

void Hero::InitializeHealthBar() {
    if (sg::HeroState* state = _heroState.Get()) state->SetHealthBar();
}

// Nothing here records which talents were already applied, so each raise of the event goes through
// the whole list and applies every used skill again.
void Hero::SkillTreeAllBranchSkillUsedEventHandler() {
    if (!_skillTreeViewer) return;
    for (const auto& ref : _skillTreeViewer->AllBranchSkills()) {
        TreeBranchSkill* skill = ref.Get();
        if (!skill || !skill->IsUsed()) continue;
        // Active skills are handled before the state is looked up: they need HeroCombat, not
        // HeroState.
        if (skill->SkillType() == SkillType::Active) {
            AddTalentAbility(*skill);
            continue;
        }
        sg::HeroState* state = _heroState.Get();
        if (!state) continue;
        // The effect is created from the skill's template for this hero, so the influence is added
        // by the copy and not by the skill's own effect. A null result is skipped.
        if (InfluenceEffect* copy =
                InfluenceEffect::Init(skill->InfluenceEffectTemplate(), Object()))
            copy->AddInfluence(*state);
    }
}

// Reads everything the ability needs from the effect now and stores it in a new template, since
// the ability itself is built later. Without an effect or a combat component nothing is added; an
// ability name the catalogue does not know is logged.
void Hero::AddTalentAbility(TreeBranchSkill& skill) {
    InfluenceEffect* effect = skill.InfluenceEffect();
    sg::HeroCombat* combat = _heroCombat.Get();
    if (!effect || !combat) return;
    const platform::ObjectTemplate* ability =
        _templates ? _templates->Find(effect->AbilityTemplate()) : nullptr;
    if (!ability) {
        DebugService::LogMessage("Talent ability " + effect->AbilityTemplate() + " not found",
                                 LogMessageType::ERROR);
        return;
    }
    const float duration = effect->EffectDuration();
    const platform::Sprite* sprite = nullptr;
    if (auto* render = GetWorld().FindSystem<platform::RenderSystem>())
        sprite = render->Sprites().Get(effect->Sprite());
    platform::AudioClipPtr clip;
    if (sg::HeroAudio* audio = _heroAudio.Get()) clip = audio->FindClip(effect->AudioClip());
    const Audio::MixerGroups groups = Audio::SetupMixer(GetWorld());
    // The heroes' effects group is the default; only an effect that names the sound group is moved
    // to the other one.
    platform::AudioMixerGroup* group = groups.heroesFX;
    if (effect->OutputMixerGroup() == Audio::SOUND_MIXER_GROUP_NAME) group = groups.sound;
    // Stays default constructed when the catalogue has no template of that name, which the Valid
    // check in the builder relies on.
    platform::ObjectTemplate shader;
    if (const platform::ObjectTemplate* named =
            _templates ? _templates->Find(effect->ShaderEffect()) : nullptr)
        shader = *named;
    const platform::ObjectTemplate effectTemplate = skill.InfluenceEffectTemplate();
    // The talent's copy of the ability template: built as authored, then given the effect's
    // values before the ability wakes.
    const platform::ObjectTemplate talent(
        ability->Name(), [base = *ability, duration, sprite, clip, group, shader,
                          effectTemplate](platform::SceneObject& root) {
            // The builder may run long after this method has returned, so it captures copies and
            // no reference to the skill or the catalogue entry. The sprite and the mixer group are
            // raw pointers and must outlive the template.
            base.Build(root);
            Ability* a = root.GetComponentInChildren<Ability>(true);
            if (!a) return;
            a->SetDuration(duration);
            // A missing picture keeps the authored one, whereas the clip and the mixer group are
            // set even when they are null.
            if (sprite) a->SetSprite(sprite);
            a->SetAudioClip(clip);
            a->SetAudioMixerGroup(group);
            if (shader.Valid()) a->SetShaderEffect(shader);
            a->SetInfluenceEffect(effectTemplate);
        });
    combat->AddAbility(talent, AbilityOrder::Additional);
}

void Hero::ChangeSkin(const AnimationSpritesStruct& animationSprites) {
    if (sg::HeroAnimation* animation = _heroAnimation.Get())
        animation->ChangeAnimationSprites(animationSprites);
}

void Hero::ResetSkin() {
    if (sg::HeroAnimation* animation = _heroAnimation.Get())
        animation->ResetDefaultAnimationSprites();
}

}  // namespace sg
