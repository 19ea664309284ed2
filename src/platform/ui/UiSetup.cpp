// InstallUi: ordered set-up of the UI systems.
#include "platform/ui/UiSetup.h"

#include "platform/input/Input.h"
#include "platform/ui/CanvasSystem.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/TextRasterizer.h"

namespace sg::platform {

// The event system is looked up before one is added, so a repeated call returns the one already
// there; ownership of a non-null rasteriser passes to the canvas system.
EventSystem& InstallUi(World& world, std::unique_ptr<ITextRasterizer> text) {
    world.System<InputSystem>();
    EventSystem* events = world.FindSystem<EventSystem>();
    if (!events) events = &world.AddSystem<EventSystem>(world);
    auto& canvases = world.System<CanvasSystem>();
    if (text) canvases.SetTextRasterizer(std::move(text));
    return *events;
}

}  // namespace sg::platform
