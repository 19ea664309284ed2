// The fixture the scene tests share: the whole program on the real content, headless, with a
// fresh data folder, stepped frame by frame.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/Options.h"
#include "app/Platform.h"
#include "app/TempDir.h"
#include "platform/engine/World.h"
#include "platform/render/RenderBackends.h"
#include "platform/storage/IPreferenceStore.h"
#include "services/ui/EducationType.h"

namespace sg::authoring::test {

class SceneTestWorld : public ::testing::Test {
protected:
    SceneTestWorld() { options.scene = "game"; }

    /// Creates and starts the program; set `options` (scene, hero, seed) first. A test that
    /// cannot start stops here with the program's own error.
    void Start() {
        options.headless = true;
        options.dataDir = data.Path().string();
        app::PlatformDevices devices;
        devices.render = device.get();
        if (text) devices.text = std::move(text);
        std::string error;
        game = app::Platform::Create(options, std::move(devices), error);
        ASSERT_NE(game, nullptr) << error;
        // The scenes are tested here, not the first run's tutorial, which would freeze them.
        if (!tutorial) game->Preferences().SetInt(EDUCATION_ACTIVED_PREFS, 1);
        game->Start();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) game->GetWorld().Step(1.f / 60.f);
    }
    // The program goes before any device a test adds: its pictures give their textures back to
    // the device that made them.
    void TearDown() override { game.reset(); }

    app::test::TempDir data;
    app::Options options;
    /// Whether the first-run tutorial runs (it freezes the scene until its window is closed).
    bool tutorial = false;
    std::unique_ptr<platform::IRenderDevice> device = platform::CreateNullRenderDevice(1920, 1080);
    /// How texts are drawn; none (the default) draws none, which tests of layout and state need.
    std::unique_ptr<platform::ITextRasterizer> text;
    std::unique_ptr<app::Platform> game;
};

}  // namespace sg::authoring::test
