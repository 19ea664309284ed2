// The overlay canvas, its containers and its notices.
#include "core/GlobalEventService.h"
#include "core/GlobalEvents.h"
#include "game_scene/OverlayCanvas.h"
#include "game_scene/OverlayNotification.h"
#include "game_scene/OverlayNotifications.h"
#include "game_scene/OverlayScreen.h"
#include "game_scene/OverlayScreens.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

namespace sg {
namespace {

/// Both containers hear every notice; each shows only the kind it holds (a banner under the
/// notifications, a full screen under the screens), so a notice never shows twice.
void ShowNotice(platform::Component& container, OverlayNotificationInitEvent& evt,
                bool holdsScreens) {
    // An event without a template shows nothing in either container.
    if (!evt.NotificationTemplate.Valid()) return;
    auto& world = container.GetWorld();
    auto& notice = world.Instantiate(evt.NotificationTemplate, &container.Object());
    // The search includes inactive objects, so a template may be saved with its parts switched
    // off.
    auto* n = notice.GetComponentInChildren<OverlayNotification>(true);
    auto* screen = notice.GetComponentInChildren<OverlayScreen>(true);
    // A template holding both kinds counts as a banner: the screens' container takes it just when
    // no OverlayNotification was found.
    if (!holdsScreens && n) {
        // The component may sit below the instantiated object, so it is told the root; otherwise
        // it would remove just its own object and leave the rest behind.
        n->SetNoticeRoot(&notice);
        n->Show(evt.NotificationText);
    } else if (holdsScreens && screen && !n) {
        screen->Show(evt.NotificationText);
    } else {
        // The other container handles this kind, so the copy made here is dropped. It is
        // deactivated first so that it is out of sight whenever the destruction takes effect.
        notice.SetActive(false);
        world.Destroy(&notice);
    }
}

}  // namespace

void OverlayCanvas::Awake() {
    // A second canvas leaves before touching s_instance, so the first one stays registered.
    if (s_instance.Get()) {
        GetWorld().Destroy(&Object());
        return;
    }
    s_instance = this;
    // An object that has a parent is not kept alive here and shares the fate of its parent.
    if (!Object().GetTransform().Parent()) GetWorld().KeepAlive(Object());
    _attachedCanvas = Object().GetComponent<platform::Canvas>();
    _mainCamera = platform::Camera::Main(GetWorld());
}

void OverlayCanvas::OnDestroy() {
    // The comparison matters for a duplicate: its destruction must not clear the reference to the
    // first canvas.
    if (s_instance.Get() == this) s_instance.Reset();
}

void OverlayNotification::SetText(platform::Text* text) {
    _text = text;
}

void OverlayNotification::SetNoticeRoot(platform::SceneObject* root) {
    _noticeRoot = root;
}

void OverlayNotification::Show(const std::string& text) {
    auto* label = _text.Get();
    if (label) label->SetText(text);
    platform::Ref<platform::SceneObject> root = _noticeRoot ? _noticeRoot : &Object();
    // Captures a reference to the root rather than a raw pointer, so if the notice is destroyed
    // before the fade ends, the callback finds null and does nothing.
    auto remove = [root] {
        if (auto* r = root.Get()) r->GetWorld().Destroy(r);
    };
    if (auto* group = Object().GetComponent<platform::CanvasGroup>())
        platform::TweenAlpha(*group, 0, FADE_DURATION).OnComplete(remove);
    else if (label)
        platform::TweenAlpha(*label, 0, FADE_DURATION).OnComplete(remove);
    else
        GetWorld().Destroy(root.Get(), FADE_DURATION);
}

void OverlayScreen::SetScreen(platform::SceneObject* screen) {
    _screen = screen;
}

void OverlayScreen::Show(const std::string& text, std::optional<float> destroyDelay) {
    if (auto* screen = _screen.Get()) screen->SetActive(true);
    // Without a delay the screen stays until something else removes it, which is the case for
    // screens shown through ShowNotice. A delay of 0 still counts as one given.
    if (destroyDelay) GetWorld().Destroy(&Object(), *destroyDelay);
}

void OverlayNotifications::Awake() {
    GlobalEventService::AddListener<OverlayNotificationInitEvent>(
        this, &OverlayNotifications::OnOverlayNotificationInitEvent);
}

void OverlayNotifications::OnDestroy() {
    GlobalEventService::RemoveListener<OverlayNotificationInitEvent>(
        this, &OverlayNotifications::OnOverlayNotificationInitEvent);
}

void OverlayNotifications::OnOverlayNotificationInitEvent(OverlayNotificationInitEvent& evt) {
    // Only banners wait their turn; a full-screen notice is the screens' container's.
    const bool banner = evt.NotificationTemplate.Valid() && (Showing() || !_waiting.empty());
    // A non-empty queue also makes a newcomer wait. If A has just gone, B is waiting and C arrives
    // before the next Update, C goes behind B instead of overtaking it.
    if (banner) {
        _waiting.push_back(evt);
        return;
    }
    ShowNotice(*this, evt, false);
}

bool OverlayNotifications::Showing() const {
    // Looks at the direct children, where ShowNotice puts its instances, and skips those switched
    // off, so a rejected notice does not hold up the queue.
    for (const platform::SceneObject* child : Object().GetTransform().Children())
        if (child->ActiveSelf() && child->GetComponentInChildren<OverlayNotification>(true))
            return true;
    return false;
}

void OverlayNotifications::Update() {
    // At most one waiting notice is taken per update, and just when no banner is left on screen.
    if (_waiting.empty() || Showing()) return;
    OverlayNotificationInitEvent next = std::move(_waiting.front());
    _waiting.pop_front();
    ShowNotice(*this, next, false);
}

void OverlayScreens::Awake() {
    GlobalEventService::AddListener<OverlayNotificationInitEvent>(
        this, &OverlayScreens::OnOverlayNotificationInitEvent);
}

void OverlayScreens::OnDestroy() {
    GlobalEventService::RemoveListener<OverlayNotificationInitEvent>(
        this, &OverlayScreens::OnOverlayNotificationInitEvent);
}

// Screens have no queue: each one is shown as soon as its event arrives.
void OverlayScreens::OnOverlayNotificationInitEvent(OverlayNotificationInitEvent& evt) {
    ShowNotice(*this, evt, true);
}

}  // namespace sg
