// The end-of-run summary of the lose screen: the experience and gold the run brought.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/events/GameOverEvent.h"
#include "core/events/HeroSpawnEvent.h"
#include "core/events/ReceiveResourceEvent.h"
#include "data/ReceivedResourceType.h"
#include "data/ResourceStorageService.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/engine/Ref.h"

namespace sg::platform {
class LocalizationPackage;
class SceneObject;
}  // namespace sg::platform

namespace sg {

class ResourceStats;

/// Lives on the lose screen, active (and hidden off-screen at _hidePosition) from the start of
/// the game scene, so that it hears every kill. When the hero spawns it notes each kind's
/// label, colour and multiplier (read then: a multiplier effect that starts later changes what
/// is added but not the bonus shown); each ReceiveResourceEvent adds to its kind's row, made
/// from the row template the first time that kind comes in. Events before the spawn are ignored.
///
/// On GameOverEvent, when there are rows: waits _showDelay of game time, slides to
/// _showPosition over _showDuration with the default easing and starts every row's count-up.
///
/// Positions are the anchored position of a UI object, the local position otherwise.
class ReceivedResourcesStats : public platform::Component {
public:
    static constexpr platform::Vec3 DEFAULT_HIDE_POSITION{0, -1000, 0};
    static constexpr platform::Color EXPERIENCE_COLOR{1, 0.5f, 0, 1};
    static constexpr platform::Color GOLD_COLOR{1, 0.92156863f, 0.015686275f, 1};

    /// The gold storage gives the gold asset's multiplier.
    void Construct(ResourceStorageService* resourceStorage,
                   platform::LocalizationPackage* localization) {
        _resourceStorage = resourceStorage;
        _localization = localization;
    }

    struct Settings {
        platform::Vec3 hidePosition = DEFAULT_HIDE_POSITION;
        platform::Vec3 showPosition{};
        float showDuration = 0.5f;
        float showDelay = 1.0f;
        std::string resourceGoldTranslationName;
        std::string resourceExperienceTranslationName;
        platform::ObjectTemplate resourceStatsTemplate;
    };
    void SetSettings(Settings settings) { _settings = std::move(settings); }
    void SetResourcesContent(platform::SceneObject* content) { _resourcesContent = content; }

    [[nodiscard]] const std::vector<platform::Ref<ResourceStats>>& Rows() const {
        return _resourceStats;
    }
    /// The row of a kind, or nullptr.
    [[nodiscard]] ResourceStats* Row(ReceivedResourceType type) const;

    void OnHeroSpawn(HeroSpawnEvent& heroSpawnEvent);
    void OnReceiveResource(ReceiveResourceEvent& receiveResourceEvent);
    void OnGameOver(GameOverEvent& gameOverEvent);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    platform::Routine ShowRoutine();
    void SetPosition(platform::Vec3 position);
    platform::Vec3 Position() const;

    Settings _settings;
    platform::Ref<platform::SceneObject> _resourcesContent;
    std::vector<platform::Ref<ResourceStats>> _resourceStats;
    std::map<ReceivedResourceType, std::string> _receivedResourceTranslationNames;
    std::map<ReceivedResourceType, float> _receivedResourceMultiplies;
    std::map<ReceivedResourceType, platform::Color> _receivedResourceColors;
    platform::Ref<ResourceStorageService> _resourceStorage;
    platform::LocalizationPackage* _localization = nullptr;
};

}  // namespace sg
