// The advertising facade: starts the mediation SDK, keeps the ads-removed switch and routes show
// requests to its interstitial and rewarded-video workers; the loading overlay while an ad comes.
#pragma once

#include <cstdint>
#include <string>

#include "core/Notification.h"
#include "platform/engine/Component.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/engine/Ref.h"

namespace sg::platform {
class IAdMediation;
struct AdPlacementInfo;
}  // namespace sg::platform

namespace sg {

class Interstitial;
class RewardedVideo;
class Banner;

/// The process-wide facade (kept alive across scene loads; the first instance wins and a second
/// one destroys its own object). Its object also carries the Interstitial, RewardedVideo and
/// Banner workers. The SDK is given by Construct before the object wakes; without one every
/// request finds no ad, so the overlay shows for its 5 s and goes.
class AdvertisementMediation : public platform::Component {
public:
    enum class ADsType : std::int32_t { Intersitial = 0, RewardedVideo = 1, Banner = 2 };

    static AdvertisementMediation* Instance() { return s_instance; }

    Notification<> ADsRemovedEvent;

    void Construct(platform::IAdMediation* mediation, std::string appKey);
    void SetADLoaderTemplate(platform::ObjectTemplate loader) { _ADLoaderTemplate = loader; }
    void SetInterstitialActive(bool on) { _isInterstitialActive = on; }
    void SetRewardedVideoActive(bool on) { _isRewardedVideoActive = on; }

    /// RewardedVideo: the placement's video (when rewarded videos are on); Intersitial: an
    /// interstitial (when on, and unless ads are removed); Banner: nothing.
    void ShowAD(ADsType aDsType, const std::string& rewardedVideoPlacement = {});
    void HideBanner() {}
    void RemoveADs();
    void EnableADs() { ADsRemoved = false; }

    void ActiveADLoader();
    void DeactiveADLoader();
    const platform::ObjectTemplate& ADLoaderTemplate() const { return _ADLoaderTemplate; }
    /// The overlay on screen now, or nullptr.
    platform::SceneObject* ADLoaderObject() const { return _ADLoaderObject.Get(); }

    platform::IAdMediation* Mediation() const { return _mediation; }
    const std::string& UserId() const { return _userId; }

    /// The application went to the background (true) or came back: told to the SDK. The
    /// program calls it on every change of the application's pause (Platform).
    void OnApplicationPause(bool paused);

    /// When true interstitials are not shown; false at every start of the game.
    bool ADsRemoved = false;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline AdvertisementMediation* s_instance = nullptr;

    platform::IAdMediation* _mediation = nullptr;
    std::string _appKey;
    std::string _userId;
    bool _isInterstitialActive = true;
    Interstitial* _intersitial = nullptr;
    bool _isRewardedVideoActive = true;
    RewardedVideo* _rewardedVideo = nullptr;
    bool _isBannerActive = false;
    Banner* _banner = nullptr;
    platform::ObjectTemplate _ADLoaderTemplate;
    platform::Ref<platform::SceneObject> _ADLoaderObject;
};

/// The interstitial worker: preloads an interstitial on its first frame and after each one closed.
/// Load and show failures reported by the SDK are not listened to: the stop timer ends the try.
class Interstitial : public platform::Component {
public:
    static constexpr float STOP_AFTER_SECONDS = 5;
    static constexpr float RETRY_SECONDS = 1;

    /// Unless ads are removed: the loading overlay, the 5 s stop timer and the show routine.
    void PrepareADShow();

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    platform::Routine StopTimer();
    platform::Routine ShowRoutine();
    void OnClosed();

    platform::IAdMediation* _registered = nullptr;
};

/// The rewarded-video worker: a watched video's "Gold" reward goes to the gold store.
class RewardedVideo : public platform::Component {
public:
    static constexpr float STOP_AFTER_SECONDS = 5;
    static constexpr float RETRY_SECONDS = 1;
    static constexpr const char* GOLD_REWARD_NAME = "Gold";

    /// The loading overlay, the 5 s stop timer and the show routine; ads removed do not stop it.
    void PrepareADShow(const std::string& placement);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    platform::Routine StopTimer();
    platform::Routine ShowRoutine(std::string placement);
    void OnRewarded(platform::AdPlacementInfo placement);

    platform::IAdMediation* _registered = nullptr;
};

/// Banners are accepted and show nothing.
class Banner : public platform::Component {};

/// The full-screen overlay shown while an ad is fetched: game time stands still while it is up.
class ADLoader : public platform::Component {
protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

}  // namespace sg
