// Collecting a run's rewards per kind and sliding the summary in when the run is lost.
#include "services/ReceivedResourcesStats.h"

#include "core/GlobalEventService.h"
#include "data/HeroAsset.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "services/ResourceStats.h"

namespace sg {

void ReceivedResourcesStats::Awake() {
    SetPosition(_settings.hidePosition);
    if (auto* content = _resourcesContent.Get()) {
        // The children are copied into a local list first, so destroying them cannot disturb the
        // loop. Rows left in the content from the scene's making go, and the row list starts empty
        // to match.
        const auto children = content->GetTransform().Children();
        for (platform::SceneObject* child : children) GetWorld().Destroy(child);
    }
    _resourceStats.clear();
    GlobalEventService::AddListener<ReceiveResourceEvent>(
        this, &ReceivedResourcesStats::OnReceiveResource);
    GlobalEventService::AddListener<GameOverEvent>(this, &ReceivedResourcesStats::OnGameOver);
    GlobalEventService::AddListener<HeroSpawnEvent>(this, &ReceivedResourcesStats::OnHeroSpawn);
}

// Mirrors the three registrations in Awake; a listener added there needs its removal here, or the
// event service would keep a handler for a destroyed object.
void ReceivedResourcesStats::OnDestroy() {
    GlobalEventService::RemoveListener<ReceiveResourceEvent>(
        this, &ReceivedResourcesStats::OnReceiveResource);
    GlobalEventService::RemoveListener<GameOverEvent>(this, &ReceivedResourcesStats::OnGameOver);
    GlobalEventService::RemoveListener<HeroSpawnEvent>(this, &ReceivedResourcesStats::OnHeroSpawn);
}

// Filling the name map is also what opens the panel for rewards: OnReceiveResource and Row treat a
// kind with no name as not ready.
void ReceivedResourcesStats::OnHeroSpawn(HeroSpawnEvent& heroSpawnEvent) {
    _receivedResourceTranslationNames[ReceivedResourceType::Experience] =
        _settings.resourceExperienceTranslationName;
    _receivedResourceTranslationNames[ReceivedResourceType::Gold] =
        _settings.resourceGoldTranslationName;

    const HeroAsset* hero = heroSpawnEvent.SpawnedPlayerAsset;
    // Without a hero, or without a gold asset below, the multiplier is 0, and a row with 0 counts
    // up once and shows no bonus.
    _receivedResourceMultiplies[ReceivedResourceType::Experience] =
        hero ? hero->GetMultiplyValue() : 0.0f;
    float goldMultiplier = 0.0f;
    if (const auto* storage = _resourceStorage.Get())
        for (const auto& asset : storage->ResourceAssets())
            if (asset && asset->ResourceType() == ResourceType::Gold) {
                goldMultiplier = asset->MultiplyValue();
                break;
            }
    _receivedResourceMultiplies[ReceivedResourceType::Gold] = goldMultiplier;

    _receivedResourceColors[ReceivedResourceType::Experience] = EXPERIENCE_COLOR;
    _receivedResourceColors[ReceivedResourceType::Gold] = GOLD_COLOR;
}

// Rows are found by their translation name, not by kind, so the two names in the settings must
// differ or both kinds would add to one row. Rows whose object is gone are skipped.
ResourceStats* ReceivedResourcesStats::Row(ReceivedResourceType type) const {
    auto name = _receivedResourceTranslationNames.find(type);
    if (name == _receivedResourceTranslationNames.end()) return nullptr;
    for (const auto& row : _resourceStats)
        if (ResourceStats* live = row.Get(); live && live->GetTranslationName() == name->second)
            return live;
    return nullptr;
}

void ReceivedResourcesStats::OnReceiveResource(ReceiveResourceEvent& receiveResourceEvent) {
    const ReceivedResourceType type = receiveResourceEvent.ReceivedResourceType;
    auto name = _receivedResourceTranslationNames.find(type);
    if (name == _receivedResourceTranslationNames.end()) return;  // the hero has not spawned
    // An existing row only has the amount added; it keeps the colour and multiplier it was made
    // with. With a gold multiplier of 0.15, rewards of 5 and 3 make 8, and the bonus pass of the
    // count-up raises that to 9.2.
    if (ResourceStats* row = Row(type)) {
        row->UpdateValue(receiveResourceEvent.Value);
        return;
    }
    // With no valid template the reward is dropped, and no row means no summary at game over.
    if (!_settings.resourceStatsTemplate.Valid()) return;
    platform::SceneObject& made =
        GetWorld().Instantiate(_settings.resourceStatsTemplate, _resourcesContent.Get());
    auto* row = made.GetComponentInChildren<ResourceStats>(true);
    if (!row) return;
    // The localization goes in first because SetParameters ends by writing the name in the word
    // form that fits the amount.
    row->Construct(_localization);
    _resourceStats.emplace_back(row);
    row->SetParameters(name->second, receiveResourceEvent.Value, _receivedResourceMultiplies[type],
                       _receivedResourceColors[type]);
}

void ReceivedResourcesStats::OnGameOver(GameOverEvent&) {
    if (_resourceStats.empty()) return;
    StartRoutine(ShowRoutine());
}

platform::Routine ReceivedResourcesStats::ShowRoutine() {
    co_await platform::WaitSeconds{_settings.showDelay};
    // The start is read after the delay, so the slide leaves from wherever the panel stands then.
    const platform::Vec3 from = Position();
    const platform::Vec3 to = _settings.showPosition;
    // The tween's callback holds a Ref rather than this, so a step that comes after the panel is
    // destroyed does nothing.
    platform::Ref<ReceivedResourcesStats> self = this;
    platform::Tween slide =
        platform::TweenValue(*this, 0, 1, _settings.showDuration, [self, from, to](float t) {
            // A linear blend of the two ends: with the default positions y runs from -1000 to 0,
            // and t = 0.5 puts it at -500.
            if (auto* live = self.Get()) live->SetPosition(from + (to - from) * t);
        });
    // The rows start counting only when the slide has finished, all in the same pass.
    co_await slide;
    for (const auto& row : _resourceStats)
        if (ResourceStats* live = row.Get()) live->Show();
}

// Must pick the same kind of position as Position does, since the slide reads with one and writes
// with the other. A UI object takes x and y only; the z is dropped.
void ReceivedResourcesStats::SetPosition(platform::Vec3 position) {
    if (auto* rect = Object().GetComponent<platform::RectTransform>())
        rect->SetAnchoredPosition({position.x, position.y});
    else
        GetTransform().SetLocalPosition(position);
}

platform::Vec3 ReceivedResourcesStats::Position() const {
    if (auto* rect = Object().GetComponent<platform::RectTransform>()) {
        const platform::Vec2 p = rect->AnchoredPosition();
        return {p.x, p.y, 0};
    }
    return GetTransform().LocalPosition();
}

}  // namespace sg
