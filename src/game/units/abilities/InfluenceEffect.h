// Base of every buff and debuff that can be put on a unit.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/di/Container.h"
#include "platform/engine/Component.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "units/ActionTarget.h"
#include "units/ICanBeInfluenced.h"

namespace sg {

class IHero;
class IResourceStorageService;

/// What an effect shows and brings along when it becomes a talent ability. These are content
/// names (a sprite, a sound clip, a mixer group, a shader-effect template, an ability template);
/// whoever shows or grants them resolves the names.
struct InfluenceEffectPresentation {
    std::string sprite;
    std::string audioClip;
    std::string outputMixerGroup;
    std::string shaderEffect;
    std::string abilityTemplate;
};

/// An effect is authored as an object template carrying one effect component. At use, Init
/// makes a copy of that template for one source; AddInfluence applies the copy and registers it
/// on the target (ICanBeInfluenced::AddInfluenceEffect); RemoveInfluence undoes what can be
/// undone, unregisters it and destroys the copy. The authored template is never touched.
///
/// The simple, periodic and multiplier effects derive from this. In log lines an effect is
/// named by its scene object, which the content loader names after the effect's file.
///
/// The target is remembered by its scene object, so an effect whose unit is gone simply finds
/// no target any more instead of reaching a dead component.
class InfluenceEffect : public platform::Component, public platform::di::IInjectable {
public:
    virtual std::string TitleTranslationName() const = 0;
    virtual std::string DescriptionTranslationName() const = 0;
    /// Whether the target takes the effect off by itself after EffectDuration.
    virtual bool IsHaveDuration() const = 0;
    /// Seconds of game time.
    virtual float EffectDuration() const = 0;
    virtual void AddInfluence(ICanBeInfluenced& target) = 0;
    virtual void RemoveInfluence(ICanBeInfluenced& target) = 0;

    // --- presentation ---------------------------------------------------------------------------
    const std::string& Sprite() const { return _presentation.sprite; }
    const std::string& AbilityTemplate() const { return _presentation.abilityTemplate; }
    const std::string& AudioClip() const { return _presentation.audioClip; }
    const std::string& OutputMixerGroup() const { return _presentation.outputMixerGroup; }
    const std::string& ShaderEffect() const { return _presentation.shaderEffect; }
    const InfluenceEffectPresentation& Presentation() const { return _presentation; }
    void SetPresentation(InfluenceEffectPresentation presentation) {
        _presentation = std::move(presentation);
    }

    // --- who and what
    // -----------------------------------------------------------------------------
    platform::SceneObject* Source() const { return _source.Get(); }
    IResourceStorageService* ResourceStorageServiceProperty() const {
        return _resourceStorageService;
    }
    IHero* Hero() const { return _hero; }
    /// The unit the effect is on, or nullptr before AddInfluence and once the unit is gone.
    ICanBeInfluenced* Target() const;
    void SetTarget(ICanBeInfluenced* target);
    /// True once RemoveInfluence has taken the copy off (its object goes at the end of the
    /// frame; until then a second removal must do nothing).
    bool IsRemoved() const { return _isRemoved; }

    void Construct(IHero* hero, IResourceStorageService* resourceStorageService);
    void InjectFrom(platform::di::Container& container) override;

    /// A copy of `effectTemplate` (where the template puts it, without parent) whose source is
    /// `source`, with the current hero (Hero::Instance) and the gold storage's single instance
    /// (ResourceStorageService::Instance). nullptr when the template is empty or carries no
    /// effect (logged).
    static InfluenceEffect* Init(const platform::ObjectTemplate& effectTemplate,
                                 platform::SceneObject& source);
    /// The template this copy was made from (empty for an effect built by hand).
    const platform::ObjectTemplate& OriginTemplate() const { return _originTemplate; }
    /// Another copy of the template this one came from, for `source` (the enemy spawner spreads
    /// a slow-down it was handed this way). nullptr for an effect built by hand.
    InfluenceEffect* Copy(platform::SceneObject& source) const {
        return Init(_originTemplate, source);
    }

    /// Waits `seconds` of game time on this effect, then runs `action`. Taking the effect off
    /// (or its unit dying) before then cancels the action.
    void ActionAfterDelay(float seconds, std::function<void()> action);

    /// Spreads copies of `effectTemplate` by `actionTarget`: Hero puts one on `target` (nothing
    /// without a target); Mobs puts one on every spawned mob but `source` itself, in list order;
    /// All does both; None nothing.
    static void AddInfluenceForActionTarget(platform::SceneObject& source,
                                            const platform::ObjectTemplate& effectTemplate,
                                            ActionTarget actionTarget, ICanBeInfluenced* target);

    /// Takes every effect whose object carries a C off `unit` (a UnitState).
    template <class C, class Unit>
    static void PureEffectsFromTarget(Unit& unit) {
        unit.template RemoveAllInfluenceEffectSuchAs<C>();
    }

    /// The living mobs, where AddInfluenceForActionTarget and the spore ability find them: the
    /// list of the scene's enemy spawner (IEnemySpawner); none without a spawner.
    static std::vector<platform::SceneObject*> SpawnedMobs();

protected:
    /// Marks the copy taken off and destroys its object at the end of the frame; false when it
    /// already was taken off.
    bool MarkRemoved();

private:
    platform::Routine DelayRoutine(float seconds, std::function<void()> action);

    InfluenceEffectPresentation _presentation;
    platform::ObjectTemplate _originTemplate;
    platform::Ref<platform::SceneObject> _source;
    platform::Ref<platform::SceneObject> _targetObject;
    IHero* _hero = nullptr;
    IResourceStorageService* _resourceStorageService = nullptr;
    bool _isRemoved = false;
};

}  // namespace sg
