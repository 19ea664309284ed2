// Puts the UI into a world in the right order: the input system first (it must run before the
// event system in the Input phase, or every pointer event would reach the UI a frame late), then
// the event system, then the canvas system with the chosen text rasteriser. The app calls it with
// CreateSdlTextRasterizer() (sdl/SdlTextRasterizer.h); headless runs and tests pass nothing and
// keep the measuring-only rasteriser.
#pragma once

#include <memory>

#include "platform/engine/World.h"
#include "platform/ui/TextRasterizer.h"

namespace sg::platform {

class EventSystem;

/// Adds what is missing and returns the world's event system. A null rasteriser keeps the one
/// the canvas system already has.
EventSystem& InstallUi(World& world, std::unique_ptr<ITextRasterizer> text = nullptr);

}  // namespace sg::platform
