// The background of the current location.
#include "game_scene/LocationViewer.h"

#include "core/GlobalEventService.h"
#include "data/LocationData.h"
#include "game_scene/ILocationBehaviour.h"
#include "platform/animation/Animator.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/RectTransform.h"

namespace sg {

// Finds the background picture once, then restyles and moves it whenever a location change is
// announced. The animation controller is settled first, because the still sprite is used just when
// there is none; placement follows, and the picture is activated after that. The parts are held as
// references and tested at each use, so a missing one skips its own step and the rest still runs.
void LocationViewer::Awake() {
    _image = Object().GetComponentInChildren<platform::SpriteRenderer>(true);
    platform::SceneObject& pictureObject = _image ? _image->Object() : Object();
    _animator = pictureObject.GetComponent<platform::Animator>();
    _rectTransform = pictureObject.GetComponent<platform::RectTransform>();
}

void LocationViewer::OnEnable() {
    GlobalEventService::AddListener<LocationChangedEvent>(
        this, &LocationViewer::LocationChangedEventHandler);
}

void LocationViewer::OnDisable() {
    GlobalEventService::RemoveListener<LocationChangedEvent>(
        this, &LocationViewer::LocationChangedEventHandler);
}

void LocationViewer::LocationChangedEventHandler(LocationChangedEvent& e) {
    if (!e.LocationBehaviour) return;
    const LocationData& location = e.LocationBehaviour->LocationData();

    std::shared_ptr<const platform::AnimatorController> controller;
    // Stays null without a lookup function, without a name, or when the lookup finds nothing; all
    // three lead to the still sprite below.
    if (_controllerLookup && !location.AnimatorController().empty())
        controller = _controllerLookup(location.AnimatorController());
    if (platform::Animator* animator = _animator.Get()) animator->SetController(controller);

    platform::SpriteRenderer* image = _image.Get();
    if (image && !controller) {
        auto it = _locationSprites.find(location.LocationType());
        // A type with no sprite set keeps whatever the picture showed before.
        if (it != _locationSprites.end()) image->SetSpriteName(it->second);
    }

    if (platform::RectTransform* rect = _rectTransform.Get()) {
        rect->SetAnchoredPosition(location.AnchoredPosition());
        rect->SetSizeDelta(location.SizeDelta());
    } else if (image) {
        // Canvas pixels become world units: an anchored position of (960, 540) gives a local
        // position of (9.6, 5.4). The depth is kept, so the drawing order set by z does not
        // change.
        const platform::Vec2 at = location.AnchoredPosition() / PIXELS_PER_UNIT;
        platform::Transform& t = image->Object().GetTransform();
        t.SetLocalPosition({at.x, at.y, t.LocalPosition().z});
        image->SetSizeOverride(location.SizeDelta() / PIXELS_PER_UNIT);
    }
    if (image) image->Object().SetActive(true);

    if (platform::SpriteRenderer* above = _skyAbove.Get()) {
        auto it = _skyAboveSprites.find(location.LocationType());
        if (it != _skyAboveSprites.end()) above->SetSpriteName(it->second);
        // Hidden as well as shown here, so the sky of the previous location does not stay above
        // one that has none.
        above->Object().SetActive(it != _skyAboveSprites.end());
    }
}

}  // namespace sg
