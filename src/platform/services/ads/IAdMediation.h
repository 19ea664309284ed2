// The ad-mediation SDK as the game sees it: interstitials and rewarded videos, their readiness and
// the notifications a mediation SDK raises while it loads and shows them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/engine/Notification.h"

namespace sg::platform {

/// What a rewarded placement gives, configured in the mediation service rather than the game.
struct AdPlacementInfo {
    std::string placementName;
    std::string rewardName;
    std::int32_t rewardAmount = 0;
};

/// Every notification is raised on the main thread, from inside the world's frame.
class IAdMediation {
public:
    enum class AdUnit { RewardedVideo, Interstitial };

    virtual ~IAdMediation() = default;

    virtual void Init(std::string_view appKey, AdUnit unit) = 0;
    virtual void ValidateIntegration() = 0;
    virtual void SetClientSideCallbacks(bool on) = 0;
    [[nodiscard]] virtual std::string GetAdvertiserId() const = 0;
    virtual void SetUserId(std::string userId) = 0;
    virtual void ShouldTrackNetworkState(bool on) = 0;
    /// The application went to the background (true) or came back.
    virtual void OnApplicationPause(bool paused) = 0;

    virtual void LoadInterstitial() = 0;
    [[nodiscard]] virtual bool IsInterstitialReady() const = 0;
    virtual void ShowInterstitial() = 0;

    /// Rewarded videos load by themselves; the game only asks whether one is there.
    [[nodiscard]] virtual bool IsRewardedVideoAvailable() const = 0;
    /// An empty placement shows the default one.
    virtual void ShowRewardedVideo(std::string_view placementName) = 0;

    Notification<> InitializationCompleted;

    Notification<> InterstitialReady;
    Notification<std::string> InterstitialLoadFailed;
    Notification<> InterstitialShowSucceeded;
    Notification<std::string> InterstitialShowFailed;
    Notification<> InterstitialClicked;
    Notification<> InterstitialOpened;
    Notification<> InterstitialClosed;

    Notification<> RewardedVideoOpened;
    Notification<> RewardedVideoClosed;
    Notification<bool> RewardedVideoAvailabilityChanged;
    /// The video was watched to its end: the placement's reward.
    Notification<AdPlacementInfo> RewardedVideoRewarded;
    Notification<std::string> RewardedVideoShowFailed;
    Notification<> RewardedVideoStarted;
    Notification<> RewardedVideoEnded;
    Notification<AdPlacementInfo> RewardedVideoClicked;
};

}  // namespace sg::platform
