// Moving between scenes, and the shared sound service.
#include "authoring/SceneNavigation.h"

#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "services/Audio.h"

namespace sg::authoring {

Notification<SceneType>& SceneChangedOnType() {
    static Notification<SceneType> notification;
    return notification;
}

void ChangeScene(platform::World& world, SceneType scene) {
    world.LoadScene(static_cast<int>(scene));
    SceneChangedOnType().Raise(scene);
}

Audio& EnsureAudio(platform::World& world, const SceneContext& context) {
    if (Audio* audio = Audio::Instance()) return *audio;
    auto& object = world.CreateObject("Audio");
    object.SetActive(false);
    auto& audio = object.AddComponent<Audio>();
    audio.Construct(context.preferences);
    auto clip = [&context](const char* name) {
        return context.clips ? context.clips(name) : platform::AudioClipPtr{};
    };
    Audio::Clips clips;
    clips.simpleButtonOnClickSound = clip("Click");
    clips.purchaseButtonOnClickSound = clip("Purchase");
    clips.mainMenuMusic = clip("MenuLoop");
    clips.shopMusic = clip("ShopMusic");
    clips.defeatMusic = clip("DefeatMusic");
    clips.location01ForestMusic = clip("ForestMusic");
    clips.location02SwampMusic = clip("SwampMusic");
    audio.SetClips(std::move(clips));
    audio.SetSceneChangedNotification(&SceneChangedOnType());
    object.SetActive(true);
    // The first scene's music: later ones come with their scene changes.
    if (const int scene = world.CurrentScene(); scene >= 0)
        audio.ChangeBGMusicAfterChangeScene(static_cast<SceneType>(scene));
    return audio;
}

}  // namespace sg::authoring
