// Shared set-up of the UI tests: a world with input, event, canvas and render systems drawing on
// a headless device, one 1920x1080 canvas, and helpers to build rects and to script the pointer.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/NullRenderDevice.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasSystem.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSetup.h"

namespace sg::platform::test {

inline void ExpectRect(const Rect& r, float x, float y, float w, float h, float tol = 0.01f) {
    EXPECT_NEAR(r.x, x, tol);
    EXPECT_NEAR(r.y, y, tol);
    EXPECT_NEAR(r.w, w, tol);
    EXPECT_NEAR(r.h, h, tol);
}

class UiFixture : public ::testing::Test {
protected:
    explicit UiFixture(int width = 1920, int height = 1080) : device(width, height) {
        events = &InstallUi(world);
        world.System<InputSystem>().SetBackend(&script);
        render = &world.AddSystem<RenderSystem>(&device);
        canvasObject = &world.CreateObject("Canvas");
        canvas = &canvasObject->AddComponent<Canvas>();
    }
    ~UiFixture() override { world.System<InputSystem>().SetBackend(nullptr); }

    /// A rect under `parent` (the canvas by default), anchored and pivoted at its centre unless
    /// told otherwise.
    RectTransform& MakeRect(const std::string& name, Vec2 position, Vec2 size,
                            SceneObject* parent = nullptr) {
        auto& o = world.CreateObject(name, parent ? parent : canvasObject);
        auto& rt = o.AddComponent<RectTransform>();
        rt.SetAnchoredPosition(position);
        rt.SetSizeDelta(size);
        return rt;
    }
    /// A rect with a plain image, which makes it a raycast target.
    RectTransform& MakePanel(const std::string& name, Vec2 position, Vec2 size,
                             SceneObject* parent = nullptr) {
        auto& rt = MakeRect(name, position, size, parent);
        rt.Object().AddComponent<UiImage>();
        return rt;
    }

    /// The screen point (pixels, y down) at the centre of a rect.
    static Vec2 CenterOf(const RectTransform& rt) { return rt.ScreenRect().Center(); }

    void Pointer(Vec2 screen, PointerPhase phase, int id = 0) {
        script.AtFrame(0).Pointer(id, screen, phase);
        world.Step();
    }
    void Down(Vec2 p, int id = 0) { Pointer(p, PointerPhase::Down, id); }
    void Move(Vec2 p, int id = 0) { Pointer(p, PointerPhase::Move, id); }
    void Up(Vec2 p, int id = 0) { Pointer(p, PointerPhase::Up, id); }
    void Click(Vec2 p, int id = 0) {
        Down(p, id);
        Up(p, id);
    }
    /// Down at `from`, moves in `steps` equal steps to `to`, up there.
    void Drag(Vec2 from, Vec2 to, int steps = 4, int id = 0) {
        Down(from, id);
        for (int i = 1; i <= steps; ++i)
            Move(Vec2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)), id);
        Up(to, id);
    }

    /// Draws only the canvas on a device of its own, so the frame holds nothing but UI quads.
    std::vector<Quad> DrawUi() {
        world.System<CanvasSystem>().ForceUpdateLayouts();
        ui.BeginFrame(Color::Black());
        canvas->Draw(ui);
        ui.EndFrame();
        return ui.LastFrame();
    }

    NullRenderDevice ui{1920, 1080};
    NullRenderDevice device;  // outlives the world: texts free their textures on it
    World world;
    ScriptedInput script{world};
    EventSystem* events = nullptr;
    RenderSystem* render = nullptr;
    SceneObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
};

}  // namespace sg::platform::test
