// A headless world with a screen canvas, a main camera and the floating-text package, and the
// bus cleared between tests.
#pragma once

#include <gtest/gtest.h>

#include "core/GlobalEventService.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/services/FloatingNumbers/FloatingNumber.h"
#include "platform/services/FloatingNumbers/FloatingNumbers.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace sg::test {

class HudFixture : public ::testing::Test {
protected:
    HudFixture() {
        GlobalEventService::Clear();
        world.CreateObject("Main Camera").AddComponent<platform::Camera>();
        canvasObject = &world.CreateObject("Canvas");
        canvasObject->AddComponent<platform::Canvas>();
        canvasObject->AddComponent<platform::RectTransform>();
        numbers = &canvasObject->AddComponent<platform::FloatingNumbers>();
    }
    ~HudFixture() override { GlobalEventService::Clear(); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(1.f / 60.f);
    }
    /// Texts in flight, in the order they were spawned (reused ones included).
    std::vector<platform::FloatingNumber*> Flying() {
        std::vector<platform::FloatingNumber*> out;
        for (auto* child : canvasObject->GetTransform().Children())
            if (child->ActiveSelf())
                if (auto* n = child->GetComponent<platform::FloatingNumber>()) out.push_back(n);
        return out;
    }
    std::vector<std::string> FlyingTexts() {
        std::vector<std::string> out;
        for (auto* n : Flying()) out.push_back(n->ShownText());
        return out;
    }

    platform::World world;
    platform::SceneObject* canvasObject = nullptr;
    platform::FloatingNumbers* numbers = nullptr;
};

}  // namespace sg::test
