// The throw of an item and the moment it takes effect.
#include "items/Item.h"

#include "game_scene/VisualEffect.h"
#include "platform/audio/OneShotAudio.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/log/PlatformLog.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tweens.h"
#include "units/UnitState.h"
#include "units/abilities/InfluenceEffect.h"
#include "units/hero/IHero.h"

namespace sg {

// Runs a thrown item from its first frame to its removal. Setup and SetImage supply the authored
// values and injection supplies the hero, all before Start launches ThrowRoutine, which animates
// the object and then calls the derived item's ActiveItem. Items that buff the hero can call
// PutInfluenceOnHero from there.
void Item::SetImage(platform::SpriteRenderer* image) {
    _image = image;
}

void Item::Setup(Settings settings) {
    _sprite = std::move(settings.sprite);
    _effectType = settings.effectType;
    _activateAudioClip = std::move(settings.activateAudioClip);
    _audioMixer = settings.audioMixer;
    _influenceEffect = std::move(settings.influenceEffect);
    _throwYPosition = settings.throwYPosition;
    _throwDuration = settings.throwDuration;
}

// A container without a hero leaves _hero null; PutInfluenceOnHero checks for that.
void Item::InjectFrom(platform::di::Container& container) {
    if (auto* hero = container.TryResolve<IHero>()) Construct(hero);
}

void Item::Start() {
    // Cached before the routine starts, because ThrowRoutine reads _transform without a check.
    _transform = &GetTransform();
    if (platform::SpriteRenderer* image = _image.Get(); image && !_sprite.empty())
        image->SetSpriteName(_sprite);
    StartRoutine(ThrowRoutine());
}

platform::Routine Item::ThrowRoutine() {
    platform::OneShotOptions audio;
    audio.lifetime = AUDIO_OBJECT_LIFETIME;
    platform::CreateOneShotAudioObject(GetWorld(), ACTIVATE_AUDIO_OBJECT_NAME, _activateAudioClip,
                                       _audioMixer, audio);

    // The rise is not awaited, so it runs alongside the turn, and both take _throwDuration. The
    // target is absolute: from y 2 with a rise of 1.5 it is 3.5.
    platform::TweenLocalY(Object(), _transform->LocalPosition().y + _throwYPosition,
                          _throwDuration);
    co_await platform::TweenRotateBy(Object(), TURN_DEGREES, _throwDuration);

    if (platform::SpriteRenderer* image = _image.Get())
        platform::TweenAlpha(*image, 0.f, _throwDuration * 0.5f);
    // Set before the call, so IsActivated is already true inside ActiveItem.
    _isActivated = true;
    ActiveItem();
    if (_effectType)
        if (VisualEffect* effects = VisualEffect::Instance())
            effects->InstantiateEffect(_transform->Position(), *_effectType);
    GetWorld().Destroy(&Object(), DESTROY_DELAY);
}

void Item::PutInfluenceOnHero() {
    UnitState* unit = _hero ? _hero->UnitState() : nullptr;
    // The sg:: prefix is needed: inside Item, the plain name InfluenceEffect finds the getter, not
    // the class. The copy stays null if the unit or a valid template is missing.
    sg::InfluenceEffect* copy = unit && _influenceEffect.Valid()
                                    ? sg::InfluenceEffect::Init(_influenceEffect, Object())
                                    : nullptr;
    if (!copy) {
        platform::PlatformLog::Error("Target dont Found");
        return;
    }
    copy->AddInfluence(*unit);
}

}  // namespace sg
