// The local ad provider: the game's own full-screen house ads behind the mediation interface, for
// a device that cannot reach an ad network.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/World.h"
#include "platform/services/ads/IAdMediation.h"

namespace sg::platform {

class LocalizationPackage;
class SceneObject;

/// Behaves as a mediation SDK would, on the world's real-time clock (an ad is shown while the
/// game is frozen):
///  - an interstitial is ready `loadSeconds` after LoadInterstitial; a rewarded video is
///    available `loadSeconds` after Init(RewardedVideo) and again after each one has closed;
///  - with `neverReady` nothing ever loads: LoadInterstitial answers InterstitialLoadFailed and
///    no rewarded video becomes available (the game's failure path);
///  - showing an ad that is not ready answers ...ShowFailed and shows nothing.
///
/// A shown ad covers the screen on a canvas above every other (sort order OVERLAY_SORT_ORDER): a
/// hero of the game it advertises with a headline and a tagline (the `houseAds` of the settings,
/// taken in turn), and a close control that appears `closeAfterSeconds` after the ad opened. A
/// rewarded video also runs a bar for `videoSeconds`; when it is full the placement's reward is
/// reported (RewardedVideoEnded, then RewardedVideoRewarded with the placement's reward name and
/// amount). Closing earlier gives nothing. Tapping the picture raises ...Clicked. Enter, Escape
/// and the gamepad's B close the ad once the control is there.
///
/// While the ad is up the game's time stands still: the provider holds the time scale at 0 and
/// gives back, when it closes, the last scale the game set meanwhile (the ad loading overlay
/// that brought the ad may have finished and restored it underneath).
///
/// While the application is paused (OnApplicationPause(true): the window lost the player, the
/// phone's home button) the ad on screen stands still, as a mediation SDK's player does: the
/// video bar, its reward and the close control's delay wait for the player to come back.
///
/// The world owns the provider (it is one of its systems), so it lives as long as the world.
class HouseAdMediation final : public WorldSystem, public IAdMediation {
public:
    static constexpr int OVERLAY_SORT_ORDER = 30000;
    static constexpr const char* OVERLAY_NAME = "HouseAd";
    static constexpr const char* CLOSE_BUTTON_NAME = "HouseAdClose";

    struct HouseAd {
        /// Sprite name of the advertised hero ("heroes/Mushembo/portrait").
        std::string picture;
        /// Translation names of the two texts.
        std::string headline;
        std::string tagline;
        /// Backdrop colour, "#rrggbb".
        std::string color = "#1d3b2a";
    };

    struct Settings {
        /// The mediation app key (9 characters).
        std::string appKey;
        float loadSeconds = 1;
        float closeAfterSeconds = 3;
        float videoSeconds = 6;
        bool neverReady = false;
        /// Rewarded placements with their rewards; the first is the default placement.
        std::vector<AdPlacementInfo> placements;
        std::vector<HouseAd> houseAds;
    };

    /// Reads the placements file (content/ads/placements.json); nullopt with one line
    /// "file: field: problem" when it is missing or malformed. Negative times are refused.
    static std::optional<Settings> LoadSettings(const std::filesystem::path& file,
                                                std::string* error);
    static std::optional<Settings> ParseSettings(std::string_view json, std::string_view fileName,
                                                 std::string* error);

    HouseAdMediation(World& world, Settings settings, LocalizationPackage* localization = nullptr);
    ~HouseAdMediation() override;

    const Settings& GetSettings() const { return _settings; }
    /// The failure path at run time (a debug switch): nothing loads from now on.
    void SetNeverReady(bool on);

    void Init(std::string_view appKey, AdUnit unit) override;
    void ValidateIntegration() override {}
    void SetClientSideCallbacks(bool on) override { _clientSideCallbacks = on; }
    [[nodiscard]] std::string GetAdvertiserId() const override { return "house-ads-local"; }
    void SetUserId(std::string userId) override { _userId = std::move(userId); }
    [[nodiscard]] const std::string& UserId() const { return _userId; }
    void ShouldTrackNetworkState(bool) override {}
    void OnApplicationPause(bool paused) override { _applicationPaused = paused; }
    [[nodiscard]] bool ApplicationPaused() const { return _applicationPaused; }

    void LoadInterstitial() override;
    [[nodiscard]] bool IsInterstitialReady() const override { return _interstitialReady; }
    void ShowInterstitial() override;
    [[nodiscard]] bool IsRewardedVideoAvailable() const override { return _rewardedAvailable; }
    void ShowRewardedVideo(std::string_view placementName) override;

    /// Whether an ad covers the screen now.
    [[nodiscard]] bool IsShowing() const { return _showing.has_value(); }
    /// Whether its close control is there yet.
    [[nodiscard]] bool CanClose() const;
    /// Closes the ad on screen (what its close control does); false when there is none or it
    /// cannot be closed yet.
    bool Close();
    /// Taps the ad (what a tap on its picture does).
    void Click();
    /// The placement reported for `placementName` (the default one for an empty or unknown name).
    [[nodiscard]] AdPlacementInfo Placement(std::string_view placementName) const;

    void OnPhase(World& world, FramePhase phase) override;

private:
    struct Showing {
        AdUnit unit;
        AdPlacementInfo placement;
        float elapsed = 0;
        bool rewarded = false;
        float gameTimeScale = 1;
    };

    void Open(AdUnit unit, AdPlacementInfo placement);
    void BuildOverlay(const HouseAd& ad, bool video);
    void Tick(float realDelta);
    void SetRewardedAvailable(bool on);
    std::string Text(const std::string& name) const;

    World& _world;
    Settings _settings;
    LocalizationPackage* _localization;
    std::string _userId;
    bool _clientSideCallbacks = false;
    bool _applicationPaused = false;
    bool _rewardedInitialised = false;
    bool _interstitialReady = false;
    bool _rewardedAvailable = false;
    std::optional<float> _interstitialLoadIn;
    std::optional<float> _rewardedLoadIn;
    std::optional<Showing> _showing;
    std::size_t _nextAd = 0;
    Ref<SceneObject> _overlay;
    Ref<SceneObject> _closeButton;
    Ref<Component> _videoFill;
    Ref<Component> _videoLabel;
};

}  // namespace sg::platform
