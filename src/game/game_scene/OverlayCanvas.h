// The persistent overlay canvas: one for the whole process, above every scene, where system
// notices (sign-in, cloud start-up) appear.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace sg::platform {
class Camera;
class Canvas;
}  // namespace sg::platform

namespace sg {

/// The first one created becomes Instance and survives scene loads (its object must be a root);
/// a later one destroys its own object. The platform's canvases draw as screen overlays, so the
/// main camera is only remembered as the canvas's camera (for converting world points).
class OverlayCanvas : public platform::Component {
public:
    static OverlayCanvas* Instance() { return s_instance.Get(); }

    platform::Canvas* AttachedCanvas() const { return _attachedCanvas.Get(); }
    platform::Camera* MainCamera() const { return _mainCamera.Get(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline platform::Ref<OverlayCanvas> s_instance;
    platform::Ref<platform::Canvas> _attachedCanvas;
    platform::Ref<platform::Camera> _mainCamera;
};

}  // namespace sg
