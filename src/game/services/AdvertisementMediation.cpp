// The advertising facade, its two workers and the loading overlay.
#include "services/AdvertisementMediation.h"

#include <fmt/format.h>

#include <random>

#include "core/DebugService.h"
#include "data/ResourceStorageService.h"
#include "data/ResourceType.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/log/PlatformLog.h"
#include "platform/services/ads/IAdMediation.h"
#include "platform/ui/Canvas.h"

namespace sg {

namespace {

// Carries a show request from the game to the mediation SDK and brings the reward back. ShowAD
// picks a worker; the worker puts up the overlay, then runs two routines side by side: one polls
// the SDK until an ad can be shown, the other ends the try after 5 s. The workers look the SDK up
// through the facade, so Construct must run before the facade wakes and before the workers are
// enabled. The overlay stops game time, which is why both routines wait in real seconds.
AdvertisementMediation* Facade() {
    return AdvertisementMediation::Instance();
}

// Null covers two cases, no facade awake and a facade built without an SDK, so callers need a
// single check.
platform::IAdMediation* Sdk() {
    AdvertisementMediation* facade = Facade();
    return facade ? facade->Mediation() : nullptr;
}

}  // namespace

void AdvertisementMediation::Construct(platform::IAdMediation* mediation, std::string appKey) {
    _mediation = mediation;
    _appKey = std::move(appKey);
}

void AdvertisementMediation::Awake() {
    // A second instance leaves before it touches s_instance or the SDK, so the first one's
    // registration and SDK session go on unchanged.
    if (s_instance && s_instance != this) {
        GetWorld().Destroy(&Object());
        return;
    }
    s_instance = this;
    GetWorld().KeepAlive(Object());
    // The workers are looked up on this same object. One that is absent stays null, and ShowAD
    // then drops its requests.
    _intersitial = Object().GetComponent<Interstitial>();
    _rewardedVideo = Object().GetComponent<RewardedVideo>();
    _banner = Object().GetComponent<Banner>();

    // A fresh id at every start, as the mediation service expects of a game without accounts.
    // It is drawn from the device's entropy, not the game's generator: a seeded run (--seed)
    // must play the same with or without advertising, and the id must differ between starts.
    std::random_device entropy;
    // The two draws are joined without padding, so the id varies in length: 7 and 4210 give "user
    // 74210".
    std::uniform_int_distribution<int> digits(0, 9998);
    const int first = digits(entropy);
    _userId = fmt::format("user {}{}", first, digits(entropy));
    // By now the instance and the user id are set, so the facade still answers requests; the
    // workers just find no SDK behind it.
    if (!_mediation) {
        platform::PlatformLog::Error("advertising: no mediation SDK, no ad will be shown");
        return;
    }
    _mediation->ValidateIntegration();
    _mediation->SetClientSideCallbacks(true);
    (void)_mediation->GetAdvertiserId();
    // The id is handed over before the two Init calls, so both ad units start with it.
    _mediation->SetUserId(_userId);
    platform::PlatformLog::Info("<color=yellow>[ADS] Generated UserID: </color>" + _userId);
    _mediation->Init(_appKey, platform::IAdMediation::AdUnit::RewardedVideo);
    _mediation->Init(_appKey, platform::IAdMediation::AdUnit::Interstitial);
    _mediation->ShouldTrackNetworkState(true);
}

void AdvertisementMediation::OnDestroy() {
    // A duplicate being destroyed must not clear the pointer to the instance that is still in use.
    if (s_instance == this) s_instance = nullptr;
}

void AdvertisementMediation::OnApplicationPause(bool paused) {
    if (_mediation) _mediation->OnApplicationPause(paused);
}

void AdvertisementMediation::ShowAD(ADsType aDsType, const std::string& rewardedVideoPlacement) {
    switch (aDsType) {
        case ADsType::RewardedVideo:
            // A request for a switched-off ad type ends here, before any overlay is made, so the
            // game does not pause for it.
            if (_isRewardedVideoActive && _rewardedVideo)
                _rewardedVideo->PrepareADShow(rewardedVideoPlacement);
            return;
        case ADsType::Intersitial:
            if (_isInterstitialActive && _intersitial) _intersitial->PrepareADShow();
            return;
        case ADsType::Banner:
            return;
    }
    // Every enumerator returns from the switch, so this is reached only by a number cast to
    // ADsType from outside its range, such as 3.
    throw std::invalid_argument("unknown ADsType value " +
                                std::to_string(static_cast<std::int32_t>(aDsType)));
}

void AdvertisementMediation::RemoveADs() {
    // The flag is set before the event is raised, so a listener that reads it sees the new state.
    ADsRemoved = true;
    ADsRemovedEvent.Raise();
}

void AdvertisementMediation::ActiveADLoader() {
    if (_ADLoaderObject) return;  // one overlay at a time, however many requests came
    auto& loader = GetWorld().Instantiate(_ADLoaderTemplate);
    // Made on request, it is nobody's scene's: an ad asked for just before a scene change
    // keeps its overlay until the stop timer takes it away.
    GetWorld().KeepAlive(loader);
    _ADLoaderObject = &loader;
}

void AdvertisementMediation::DeactiveADLoader() {
    // The stop timer and a closed interstitial both end here; whichever comes second finds no
    // overlay and changes nothing. Clearing the reference lets the next request build a new one.
    if (auto* loader = _ADLoaderObject.Get()) GetWorld().Destroy(loader);
    _ADLoaderObject = nullptr;
}

// --- interstitial ------------------------------------------------------------------------------

void Interstitial::OnEnable() {
    // The SDK subscribed to is remembered because at shutdown the facade may go first: Sdk() would
    // then give null, and OnDisable could not remove the callback.
    _registered = Sdk();
    if (_registered) _registered->InterstitialClosed.Add(this, &Interstitial::OnClosed);
}

void Interstitial::OnDisable() {
    if (_registered) _registered->InterstitialClosed.Remove(this, &Interstitial::OnClosed);
    _registered = nullptr;
}

void Interstitial::Start() {
    // Loads ahead of any request, so that the first PrepareADShow has a chance of finding an ad
    // ready.
    if (auto* sdk = Sdk()) sdk->LoadInterstitial();
}

void Interstitial::PrepareADShow() {
    AdvertisementMediation* facade = Facade();
    // Checked before the overlay goes up: a player who removed ads sees neither an ad nor a pause.
    if (!facade || facade->ADsRemoved) return;
    facade->ActiveADLoader();
    StartRoutine(StopTimer());
    StartRoutine(ShowRoutine());
}

platform::Routine Interstitial::StopTimer() {
    co_await platform::WaitRealSeconds{STOP_AFTER_SECONDS};
    if (AdvertisementMediation* facade = Facade()) facade->DeactiveADLoader();
    // Ends the polling loop of ShowRoutine, which has no limit of its own. Without this an ad
    // could open in the middle of play long after the request.
    StopAllRoutines();
}

// Tries at about 0, 1, 2, 3 and 4 s, until the stop timer ends it at 5 s; the first ad that is
// ready is shown and the routine finishes.
platform::Routine Interstitial::ShowRoutine() {
    while (true) {
        platform::IAdMediation* sdk = Sdk();
        if (sdk && sdk->IsInterstitialReady()) {
            sdk->ShowInterstitial();
            platform::PlatformLog::Info("Interstitial Showed");
            co_return;
        }
        // Each failed try asks for a load again. This is how a failed load gets repeated, as no
        // failure callback is registered.
        if (sdk) sdk->LoadInterstitial();
        co_await platform::WaitRealSeconds{RETRY_SECONDS};
        platform::PlatformLog::Info("Interstitial don't available, load new request");
    }
}

void Interstitial::OnClosed() {
    // An ad closed before the 5 s are up takes the overlay away at once, and game time runs again.
    if (AdvertisementMediation* facade = Facade()) facade->DeactiveADLoader();
    if (auto* sdk = Sdk()) sdk->LoadInterstitial();
}

// --- rewarded video ----------------------------------------------------------------------------

void RewardedVideo::OnEnable() {
    _registered = Sdk();
    // Only the reward is listened to here; taking the overlay down is left to the stop timer.
    if (_registered) _registered->RewardedVideoRewarded.Add(this, &RewardedVideo::OnRewarded);
}

void RewardedVideo::OnDisable() {
    if (_registered) _registered->RewardedVideoRewarded.Remove(this, &RewardedVideo::OnRewarded);
    _registered = nullptr;
}

void RewardedVideo::PrepareADShow(const std::string& placement) {
    AdvertisementMediation* facade = Facade();
    if (!facade) return;
    facade->ActiveADLoader();
    StartRoutine(StopTimer());
    StartRoutine(ShowRoutine(placement));
}

platform::Routine RewardedVideo::StopTimer() {
    co_await platform::WaitRealSeconds{STOP_AFTER_SECONDS};
    if (AdvertisementMediation* facade = Facade()) facade->DeactiveADLoader();
    StopAllRoutines();
}

// The placement is taken by value because the routine outlives the call that started it: a
// reference to the caller's string could dangle after the first wait.
platform::Routine RewardedVideo::ShowRoutine(std::string placement) {
    while (true) {
        platform::IAdMediation* sdk = Sdk();
        if (sdk && sdk->IsRewardedVideoAvailable()) {
            sdk->ShowRewardedVideo(placement);
            DebugService::LogMessage("Rewarded Video showed", LogMessageType::ADVERTISEMENT);
            co_return;
        }
        // Unlike the interstitial's loop, this one requests no load; it only waits for the SDK to
        // report a video.
        co_await platform::WaitRealSeconds{RETRY_SECONDS};
        DebugService::LogMessage("Rewarded Video don't available, load new ad",
                                 LogMessageType::ADVERTISEMENT);
    }
}

void RewardedVideo::OnRewarded(platform::AdPlacementInfo placement) {
    // Other reward names are ignored. For "Gold" the amount comes from the placement, so a reward
    // of 50 adds 50 to the store.
    if (placement.rewardName != GOLD_REWARD_NAME) return;
    if (ResourceStorageService* storage = ResourceStorageService::Instance())
        storage->ChangeResourceAmount(ResourceType::Gold, placement.rewardAmount, false);
}

// --- loading overlay ---------------------------------------------------------------------------

void ADLoader::Awake() {
    // The engine's canvases need no camera: the overlay only goes above every other canvas.
    if (auto* canvas = Object().GetComponent<platform::Canvas>()) canvas->SetSortOrder(29000);
}

void ADLoader::OnEnable() {
    // With the scale at 0, a wait in game time would never finish and the overlay would never go;
    // the workers' real-time waits depend on this difference.
    GetWorld().SetTimeScale(0);
}

void ADLoader::OnDisable() {
    GetWorld().SetTimeScale(1);
}

void ADLoader::OnDestroy() {
    // Sets the same fixed value as OnDisable, so it makes no difference whether that ran first.
    GetWorld().SetTimeScale(1);
}

}  // namespace sg
