// The local ad provider: readiness timers, the full-screen house ad and its rewards.
#include "platform/services/ads/HouseAdMediation.h"

#include <fmt/format.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/engine/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/services/LocalizationPackage.h"
#include "platform/storage/ContentReader.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace sg::platform {

namespace {

// Reads a seven-character "#rrggbb" text: "#1d3b2a" becomes 0x1d3b2a. Another length or a missing
// "#" gives the fallback.
Color ParseColor(const std::string& text, Color fallback) {
    if (text.size() != 7 || text[0] != '#') return fallback;
    char* end = nullptr;
    const unsigned long value = std::strtoul(text.c_str() + 1, &end, 16);
    // strtoul stops at the first character that is not a hex digit, so "#12zz56" ends early and is
    // turned down instead of being read as 0x12.
    if (end != text.c_str() + 7) return fallback;
    return Color::Hex(static_cast<uint32_t>(value));
}

RectTransform& AddRect(SceneObject& parent, const char* name, Vec2 anchorMin, Vec2 anchorMax,
                       Vec2 pivot, Vec2 position, Vec2 size) {
    auto& object = parent.GetWorld().CreateObject(name, &parent);
    auto& rect = object.AddComponent<RectTransform>();
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetPivot(pivot);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return rect;
}

Text& AddLabel(SceneObject& object, std::string text, int size, Color color, bool bold) {
    auto& label = object.AddComponent<Text>();
    label.SetText(std::move(text));
    label.SetFontSize(size);
    label.SetColor(color);
    label.SetAlignment(TextAnchor::MiddleCenter);
    // Translations differ in length, so the text may shrink to half its size: a label of 64 can go
    // down to 32.
    label.SetBestFit(true, size / 2, size);
    label.SetBold(bold);
    // Labels take no taps, so the cross drawn on the close button does not get in the way of the
    // button itself.
    label.SetRaycastTarget(false);
    return label;
}

}  // namespace

// Fills a Settings inside the callback. A problem noted on the reader does not stop the callback,
// which goes on to the remaining fields.
std::optional<HouseAdMediation::Settings> HouseAdMediation::ParseSettings(std::string_view json,
                                                                          std::string_view fileName,
                                                                          std::string* error) {
    return ReadContentDocument(
        json, std::string(fileName), error, [](const ContentReader& r) -> std::optional<Settings> {
            r.Known({"appKey", "loadSeconds", "closeAfterSeconds", "videoSeconds", "neverReady",
                     "placements", "houseAds"});
            Settings s;
            r.Text("appKey", s.appKey);
            if (s.appKey.size() != 9) r.Problem("appKey", "must have 9 characters");
            r.Number("loadSeconds", s.loadSeconds, Optional, AtLeast(0));
            r.Number("closeAfterSeconds", s.closeAfterSeconds, Optional, AtLeast(0));
            r.Number("videoSeconds", s.videoSeconds, Optional, AtLeast(0));
            r.Flag("neverReady", s.neverReady, Optional);
            r.List("placements", Required, Count{1})
                ->ForEachObject([&](const ContentReader& entry, std::size_t) {
                    entry.Known({"placementName", "rewardName", "rewardAmount"});
                    AdPlacementInfo p;
                    entry.NonEmptyText("placementName", p.placementName);
                    entry.Text("rewardName", p.rewardName);
                    entry.Integer("rewardAmount", p.rewardAmount, AtLeast(0));
                    s.placements.push_back(std::move(p));
                });
            // When no list comes back, houseAds stays empty and Open builds its overlay from a
            // default HouseAd.
            if (const auto ads = r.List("houseAds"))
                ads->ForEachObject([&](const ContentReader& entry, std::size_t) {
                    entry.Known({"picture", "headline", "tagline", "color"});
                    HouseAd ad;
                    entry.Text("picture", ad.picture);
                    entry.Text("headline", ad.headline);
                    entry.Text("tagline", ad.tagline);
                    entry.Text("color", ad.color, Optional);
                    s.houseAds.push_back(std::move(ad));
                });
            return s;
        });
}

std::optional<HouseAdMediation::Settings> HouseAdMediation::LoadSettings(
    const std::filesystem::path& file, std::string* error) {
    ContentProblems problems(file.string());
    const auto text = ReadContentFile(file, FileKind::Content, problems);
    if (!text) {
        // Only the first problem is passed on, and only when the caller gave somewhere to put it.
        if (error) *error = problems.Lines().front();
        return std::nullopt;
    }
    return ParseSettings(*text, file.string(), error);
}

HouseAdMediation::HouseAdMediation(World& world, Settings settings,
                                   LocalizationPackage* localization)
    : _world(world), _settings(std::move(settings)), _localization(localization) {}

HouseAdMediation::~HouseAdMediation() = default;

// Turning it on drops a ready interstitial and both load timers, and announces the loss of a
// rewarded video if one was available. An ad already on screen carries on. Turning it off only
// clears the flag; no load starts here.
void HouseAdMediation::SetNeverReady(bool on) {
    _settings.neverReady = on;
    if (!on) return;
    _interstitialReady = false;
    _interstitialLoadIn.reset();
    _rewardedLoadIn.reset();
    SetRewardedAvailable(false);
}

// The first call for the rewarded unit starts its load timer. Later calls raise
// InitializationCompleted again but leave the timer alone. Interstitials get no timer here, they
// wait for LoadInterstitial.
void HouseAdMediation::Init(std::string_view appKey, AdUnit unit) {
    if (appKey != _settings.appKey) return;  // a wrong key initialises nothing, as a network would
    if (unit == AdUnit::RewardedVideo && !_rewardedInitialised) {
        _rewardedInitialised = true;
        if (!_settings.neverReady) _rewardedLoadIn = _settings.loadSeconds;
    }
    InitializationCompleted.Raise();
}

// One load at a time: a call while an ad is ready or still loading is ignored. The timer is
// counted down in Tick, so even a load time of 0 does not raise InterstitialReady from within this
// call.
void HouseAdMediation::LoadInterstitial() {
    if (_interstitialReady || _interstitialLoadIn) return;
    if (_settings.neverReady) {
        InterstitialLoadFailed.Raise("no fill");
        return;
    }
    _interstitialLoadIn = _settings.loadSeconds;
}

void HouseAdMediation::ShowInterstitial() {
    if (!_interstitialReady || _showing) {
        InterstitialShowFailed.Raise(_showing ? "another ad is showing" : "not ready");
        return;
    }
    // Cleared before the events go out, so a handler may call LoadInterstitial for the next ad
    // straight away.
    _interstitialReady = false;
    Open(AdUnit::Interstitial, {});
    InterstitialOpened.Raise();
    InterstitialShowSucceeded.Raise();
}

void HouseAdMediation::ShowRewardedVideo(std::string_view placementName) {
    if (!_rewardedAvailable || _showing) {
        RewardedVideoShowFailed.Raise(_showing ? "another ad is showing" : "not available");
        return;
    }
    // Handlers hear that the video is gone before the overlay is built. The next one starts
    // loading only when this one closes.
    SetRewardedAvailable(false);
    Open(AdUnit::RewardedVideo, Placement(placementName));
    RewardedVideoOpened.Raise();
    RewardedVideoStarted.Raise();
}

// An unknown name falls back to the first placement in the settings, and an empty list gives a
// default one. The caller gets a copy.
AdPlacementInfo HouseAdMediation::Placement(std::string_view placementName) const {
    for (const auto& p : _settings.placements)
        if (p.placementName == placementName) return p;
    return _settings.placements.empty() ? AdPlacementInfo{} : _settings.placements.front();
}

bool HouseAdMediation::CanClose() const {
    return _showing && _showing->elapsed >= _settings.closeAfterSeconds;
}

// Shared by the close button, the keys and outside callers, so the check sits here: too early a
// call, or one with no ad up, changes nothing and answers false.
bool HouseAdMediation::Close() {
    if (!CanClose()) return false;
    // Copied because _showing is reset before the time scale and the unit are needed. With the
    // state cleared and the game's time running again first, a handler of the closed event finds
    // no ad in the way.
    const Showing shown = *_showing;
    _showing.reset();
    if (auto* overlay = _overlay.Get()) _world.Destroy(overlay);
    _overlay = nullptr;
    _world.SetTimeScale(shown.gameTimeScale);
    if (shown.unit == AdUnit::Interstitial) {
        InterstitialClosed.Raise();
    } else {
        RewardedVideoClosed.Raise();
        // The rewarded video reloads by itself after each close, unlike the interstitial, which
        // has to be asked for.
        if (!_settings.neverReady) _rewardedLoadIn = _settings.loadSeconds;
    }
    return true;
}

// Only reports the tap; the ad stays open. A tap with no ad showing is ignored.
void HouseAdMediation::Click() {
    if (!_showing) return;
    if (_showing->unit == AdUnit::Interstitial)
        InterstitialClicked.Raise();
    else
        RewardedVideoClicked.Raise(_showing->placement);
}

// Raises the event on a real change only, so callers may set the same value repeatedly.
void HouseAdMediation::SetRewardedAvailable(bool on) {
    if (_rewardedAvailable == on) return;
    _rewardedAvailable = on;
    RewardedVideoAvailabilityChanged.Raise(on);
}

// Without a localisation package the name itself is shown. Inside the class this method hides the
// control type of the same name, which is why Tick writes platform::Text.
std::string HouseAdMediation::Text(const std::string& name) const {
    return _localization ? _localization->GetText(name) : name;
}

void HouseAdMediation::Open(AdUnit unit, AdPlacementInfo placement) {
    Showing showing;
    showing.unit = unit;
    showing.placement = std::move(placement);
    // Must be read before the scale is set to 0 below, or closing the ad would leave the game
    // frozen.
    showing.gameTimeScale = _world.TimeScale();
    // Set before BuildOverlay, whose closing Tick(0) would otherwise return before it reached the
    // new overlay.
    _showing = showing;
    _world.SetTimeScale(0);
    HouseAd ad;
    if (!_settings.houseAds.empty()) {
        // Takes the ads in turn: with three of them, counts 0, 1, 2 and 3 pick ads 0, 1, 2 and 0.
        ad = _settings.houseAds[_nextAd % _settings.houseAds.size()];
        ++_nextAd;
    }
    BuildOverlay(ad, unit == AdUnit::RewardedVideo);
}

void HouseAdMediation::BuildOverlay(const HouseAd& ad, bool video) {
    auto& root = _world.CreateObject(OVERLAY_NAME);
    _world.KeepAlive(root);
    auto& canvas = root.AddComponent<Canvas>();
    canvas.SetSortOrder(OVERLAY_SORT_ORDER);
    canvas.SetMatchWidthOrHeight(0.5f);
    auto& backdrop = AddRect(root, "Backdrop", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    auto& fill = backdrop.Object().AddComponent<UiImage>();
    fill.SetColor(ParseColor(ad.color, Color::Hex(0x1d3b2a)));
    // The backdrop spans the whole overlay and takes taps, so they do not fall through to the game
    // behind it.
    fill.SetRaycastTarget(true);

    const Color cream = Color::Hex(0xf4ead2);
    auto& tag = AddRect(root, "AdLabel", {0, 1}, {0, 1}, {0, 1}, {32, -28}, {260, 56});
    AddLabel(tag.Object(), Text("ADS.HOUSE.LABEL"), 30, cream.WithAlpha(0.7f), true);

    // The picture fills the upper middle; tapping it is the ad's click.
    auto& picture =
        AddRect(root, "Picture", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 130}, {520, 520});
    auto& image = picture.Object().AddComponent<UiImage>();
    if (!ad.picture.empty()) image.SetSpriteName(ad.picture);
    image.SetPreserveAspect(true);
    image.SetRaycastTarget(true);
    auto& clicker = picture.Object().AddComponent<Button>();
    clicker.SetNavigation(Selectable::Navigation::None);
    clicker.onClick.Add(this, &clicker, [this] { Click(); });

    auto& headline =
        AddRect(root, "Headline", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -190}, {1000, 100});
    AddLabel(headline.Object(), Text(ad.headline), 64, cream, true);
    auto& tagline =
        AddRect(root, "Tagline", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -275}, {1000, 70});
    AddLabel(tagline.Object(), Text(ad.tagline), 36, cream.WithAlpha(0.85f), false);

    // Cleared first, so an overlay without a video bar keeps no link to the controls of an earlier
    // one.
    _videoFill = nullptr;
    _videoLabel = nullptr;
    if (video) {
        auto& bar = AddRect(root, "VideoBar", {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 110}, {900, 26});
        bar.Object().AddComponent<UiImage>().SetColor(Color::Black().WithAlpha(0.45f));
        auto& inner = AddRect(bar.Object(), "Fill", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
        auto& progress = inner.Object().AddComponent<UiImage>();
        progress.SetColor(Color::Hex(0xf0a63a));
        progress.SetType(ImageType::Filled);
        progress.SetFillMethod(FillMethod::Horizontal);
        progress.SetFillOrigin(FillOrigin::Left);
        progress.SetFillAmount(0);
        progress.SetRaycastTarget(false);
        _videoFill = &progress;
        auto& label =
            AddRect(root, "VideoLabel", {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 40}, {900, 60});
        _videoLabel = &AddLabel(label.Object(), "", 32, cream, false);
    }

    auto& close = AddRect(root, CLOSE_BUTTON_NAME, {1, 1}, {1, 1}, {1, 1}, {-28, -28}, {110, 110});
    auto& closeImage = close.Object().AddComponent<UiImage>();
    closeImage.SetColor(Color::Black().WithAlpha(0.55f));
    closeImage.SetRaycastTarget(true);
    auto& closeButton = close.Object().AddComponent<Button>();
    closeButton.onClick.Add(this, &closeButton, [this] { Close(); });
    auto& cross = AddRect(close.Object(), "Cross", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    AddLabel(cross.Object(), "\xE2\x9C\x95", 64, cream, true);  // U+2715 multiplication x
    // Starts hidden; Tick shows it once CanClose agrees.
    close.Object().SetActive(false);
    _closeButton = &close.Object();
    _overlay = &root;
    // Sets the countdown text and the close button for the first frame without adding any time. It
    // needs the references stored just above.
    Tick(0);
}

// Runs once a frame, in the input phase. Unscaled time is used because the ad holds the time scale
// at 0, which would stop its own clock as well.
void HouseAdMediation::OnPhase(World& world, FramePhase phase) {
    if (phase != FramePhase::Input) return;
    Tick(world.GetTime().unscaledDeltaTime);
}

// Counts down the load timers first, then moves the showing ad on: time scale, progress, reward,
// close button and closing keys, in that order. The events raised here may call back into this
// object, so _showing can change under it.
void HouseAdMediation::Tick(float realDelta) {
    if (_interstitialLoadIn) {
        *_interstitialLoadIn -= realDelta;
        if (*_interstitialLoadIn <= 0) {
            _interstitialLoadIn.reset();
            _interstitialReady = true;
            InterstitialReady.Raise();
        }
    }
    // The rewarded timer waits while an ad is up, whereas the interstitial timer above keeps
    // running.
    if (_rewardedLoadIn && !_showing) {
        *_rewardedLoadIn -= realDelta;
        if (*_rewardedLoadIn <= 0) {
            _rewardedLoadIn.reset();
            SetRewardedAvailable(true);
        }
    }
    if (!_showing) return;
    // Nobody watches while the application is paused: the ad waits where it is.
    if (_applicationPaused) realDelta = 0;

    // Whatever set the time scale while the ad was up (the loading overlay going away) is what
    // the game gets back when the ad closes.
    if (_world.TimeScale() != 0) _showing->gameTimeScale = _world.TimeScale();
    // Set again on every tick, as other code may have started time. If the game ran at 1 and
    // something sets 0.5 during the ad, 0.5 is saved, time stops again, and closing gives back
    // 0.5.
    _world.SetTimeScale(0);
    _showing->elapsed += realDelta;

    if (_showing->unit == AdUnit::RewardedVideo) {
        const float length = _settings.videoSeconds;
        // Six seconds into a 15 second video this is 0.4, and it stays at 1 past the end. A length
        // of 0 counts as finished at once, which also avoids dividing by zero.
        const float done = length <= 0 ? 1.f : std::min(1.f, _showing->elapsed / length);
        if (auto* fill = dynamic_cast<UiImage*>(_videoFill.Get())) fill->SetFillAmount(done);
        if (auto* label = dynamic_cast<platform::Text*>(_videoLabel.Get())) {
            if (!_showing->rewarded) {
                // Rounded up, so with 8.8 seconds left the text says 9. The token has to be set
                // before the lookup below, which fills it in.
                if (_localization)
                    _localization->SetToken(
                        "SECONDS",
                        fmt::format("{}", static_cast<int>(std::ceil(length - _showing->elapsed))));
                label->SetText(Text("ADS.HOUSE.REWARD_IN"));
            }
        }
        if (done >= 1 && !_showing->rewarded) {
            // Marked before the events are raised, so one showing pays out once even if a handler
            // leads back into Tick.
            _showing->rewarded = true;
            if (auto* label = dynamic_cast<platform::Text*>(_videoLabel.Get()))
                label->SetText(Text("ADS.HOUSE.REWARD_EARNED"));
            // Copied because a handler of RewardedVideoEnded may close the ad, and _showing with
            // its placement would be gone before the reward is raised.
            const AdPlacementInfo placement = _showing->placement;
            RewardedVideoEnded.Raise();
            RewardedVideoRewarded.Raise(placement);
            if (!_showing) return;  // a handler closed it
        }
    }
    if (auto* close = _closeButton.Get()) {
        const bool canClose = CanClose();
        // Touches the object only when the state differs, not on every frame.
        if (close->ActiveSelf() != canClose) close->SetActive(canClose);
    }
    // Comes last because Close destroys the overlay and resets _showing, so nothing after it may
    // use them.
    if (CanClose())
        if (auto* input = _world.FindSystem<InputSystem>())
            if (input->WasKeyPressed(Key::Escape) || input->WasKeyPressed(Key::Enter) ||
                input->WasButtonPressed(GamepadButton::B))
                Close();
}

}  // namespace sg::platform
