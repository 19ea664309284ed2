// The game's advertising, put together.
#include "authoring/Advertising.h"

#include <string>

#include "authoring/MenuKit.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/log/PlatformLog.h"
#include "platform/services/ads/HouseAdMediation.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Spinner.h"
#include "platform/ui/UiImage.h"
#include "services/AdvertisementMediation.h"

namespace sg::authoring {

namespace {

/// While an ad is fetched: the screen dims, every tap is taken, a busy wheel turns and a line
/// says what is happening.
platform::ObjectTemplate LoaderTemplate(platform::LocalizationPackage* localization) {
    // The lambda builds the overlay when the template is instantiated, not here. It holds only the
    // raw `localization` pointer, so the package has to outlive every use of the template.
    return platform::ObjectTemplate("ADLoader", [localization](platform::SceneObject& root) {
        root.AddComponent<platform::Canvas>();
        root.AddComponent<platform::RectTransform>();
        auto& dim = menu::Fill(root, "Dim");
        auto& veil = dim.Object().AddComponent<platform::UiImage>();
        veil.SetColor(menu::kShadow.WithAlpha(0.72f));
        veil.SetRaycastTarget(true);
        auto& wheel = menu::Rect(dim.Object(), "BusyWheel", {0.5f, 0.5f}, {0, 40}, {150, 150});
        wheel.SetPivot({0.5f, 0.5f});
        menu::Picture(wheel.Object(), "ui/busy_wheel").SetPreserveAspect(true);
        wheel.Object().AddComponent<platform::Spinner>();
        auto& line = menu::Rect(dim.Object(), "Line", {0.5f, 0.5f}, {0, -90}, {900, 80});
        line.SetPivot({0.5f, 0.5f});
        menu::LocalLabel(line.Object(), localization, "ADS.LOADING", 44, menu::kCream, true);
        root.AddComponent<ADLoader>();
    });
}

}  // namespace

// One failure is tolerated: if the settings cannot be loaded, the facade and its workers are still
// made, so callers find the same objects either way.
void InstallAdvertising(platform::World& world, const std::filesystem::path& contentDirectory,
                        platform::LocalizationPackage* localization) {
    std::string error;
    auto settings = platform::HouseAdMediation::LoadSettings(
        contentDirectory / "ads" / "placements.json", &error);
    // Stays null, with an empty key beside it, when the settings fail to load.
    platform::HouseAdMediation* provider = nullptr;
    std::string appKey;
    if (settings) {
        // Copied out first, because the next statement moves the settings into the provider and
        // the facade still needs the key further down.
        appKey = settings->appKey;
        provider =
            &world.AddSystem<platform::HouseAdMediation>(world, std::move(*settings), localization);
    } else {
        platform::PlatformLog::Error("advertising: " + error);
    }
    // The facade and its three workers share this one object, so a single SetActive holds them all
    // back and then wakes them together.
    auto& object = world.CreateObject("AdvertisementMediation");
    object.SetActive(false);  // wakes once its workers and provider are in place
    auto& facade = object.AddComponent<AdvertisementMediation>();
    object.AddComponent<Interstitial>();
    object.AddComponent<RewardedVideo>();
    object.AddComponent<Banner>();
    // The provider is passed as a plain pointer to the system added to the world above, or as null
    // after a failed load.
    facade.Construct(provider, appKey);
    facade.SetADLoaderTemplate(LoaderTemplate(localization));
    // Has to stay last: waking earlier would start the facade before it has its provider, key and
    // loader template.
    object.SetActive(true);
}

}  // namespace sg::authoring
