// Base of every consumable item thrown in a run: the throw, the landing and the effect.
#pragma once

#include <optional>
#include <string>

#include "game_scene/EffectType.h"
#include "platform/audio/AudioClip.h"
#include "platform/di/Container.h"
#include "platform/engine/Component.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "units/enemy/IEnemyKiller.h"

namespace sg::platform {
class AudioMixerGroup;
class SpriteRenderer;
class Transform;
}  // namespace sg::platform

namespace sg {

class IHero;

/// An item's object is made when its button is pressed, at the button, and lives until 3 s
/// after its effect. From its first frame:
///  1. the picture shows `_sprite` and the activation clip plays once (a one-shot object
///     named ACTIVATE_AUDIO_OBJECT_NAME that removes itself after 3 s);
///  2. over `_throwDuration` seconds of game time, with the default easing, the item rises by
///     `_throwYPosition` and turns by +180 degrees in the screen plane;
///  3. once the turn is done the picture fades out over half the throw duration, ActiveItem()
///     runs at once (the fade does not delay it), the `_effectType` visual effect is shown
///     where the item is, and the object is destroyed DESTROY_DELAY seconds later.
/// The effect happens once. Mobs an item kills count as the player's kills made by the item
/// (IEnemyKiller), so they bring the hero neither gold nor experience nor ability recharges.
///
/// The item flies in the world, not on the interface: UI objects are laid out by their rect
/// and draw no rotation, so the button places the item at its own point on screen, turned
/// into world space, and the rise is measured from there.
class Item : public platform::Component, public IEnemyKiller, public platform::di::IInjectable {
public:
    static constexpr float DESTROY_DELAY = 3.f;
    static constexpr float AUDIO_OBJECT_LIFETIME = 3.f;
    static constexpr float TURN_DEGREES = 180.f;
    static constexpr const char* ACTIVATE_AUDIO_OBJECT_NAME = "Audio Effect";

    struct Settings {
        /// Sprite name of the picture while it flies.
        std::string sprite;
        /// Visual effect shown where the item lands; none when left empty.
        std::optional<sg::EffectType> effectType;
        platform::AudioClipPtr activateAudioClip;
        platform::AudioMixerGroup* audioMixer = nullptr;
        /// Effect template used by the items that put an influence effect on someone.
        platform::ObjectTemplate influenceEffect;
        float throwYPosition = 0;
        float throwDuration = 0;
    };

    /// Template set-up: the flying picture and the authored values.
    void SetImage(platform::SpriteRenderer* image);
    void Setup(Settings settings);

    void Construct(IHero* hero) { _hero = hero; }
    void InjectFrom(platform::di::Container& container) override;

    /// Applies the item; called once, when the throw ends.
    virtual void ActiveItem() = 0;

    const platform::ObjectTemplate& InfluenceEffect() const { return _influenceEffect; }
    IHero* Hero() const { return _hero; }
    platform::SpriteRenderer* Image() const { return _image.Get(); }
    float ThrowYPosition() const { return _throwYPosition; }
    float ThrowDuration() const { return _throwDuration; }
    std::optional<sg::EffectType> EffectType() const { return _effectType; }
    /// Whether ActiveItem has run.
    bool IsActivated() const { return _isActivated; }

protected:
    void Start() override;

    /// The common step of the items that buff the hero: a copy of `_influenceEffect` with this
    /// item as source is put on the hero's unit state. When that cannot be done (no hero, no
    /// unit state, no effect in the template) the engine's error log receives
    /// "Target dont Found" and the item goes on.
    void PutInfluenceOnHero();

private:
    platform::Routine ThrowRoutine();

    platform::Ref<platform::SpriteRenderer> _image;
    std::string _sprite;
    std::optional<sg::EffectType> _effectType;
    platform::AudioClipPtr _activateAudioClip;
    platform::AudioMixerGroup* _audioMixer = nullptr;
    platform::ObjectTemplate _influenceEffect;
    float _throwYPosition = 0;
    float _throwDuration = 0;
    platform::Transform* _transform = nullptr;
    IHero* _hero = nullptr;
    bool _isActivated = false;
};

}  // namespace sg
