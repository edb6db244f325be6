#pragma once
// A scene with one full-screen canvas at one pixel per unit, and frame stepping on
// virtual time, for the UI component tests.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "runtime/core/Assets.h"
#include "runtime/core/Clock.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Input.h"
#include "runtime/core/Scene.h"
#include "runtime/core/Screen.h"
#include "runtime/render/Font.h"
#include "runtime/render/RenderDevice.h"
#include "runtime/render/Sprite.h"
#include "runtime/ui/EventSystem.h"
#include "runtime/ui/Graphic.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/SceneRenderer.h"
#include "runtime/ui/UiComponents.h"
#include "tests/render/RenderTestUtil.h"

namespace rt {

class UiFixture : public testing::Test {
protected:
    void SetUp() override {
        ResetDrawingLibraries();
        Clock::Main().SetMode(Clock::Mode::Virtual);
        Input::Reset();
        Screen::SetPixelSize(1080, 1920);
        device = RenderDevice::CreateOffscreen(1080, 1920);
        device->BeginFrame({0, 0, 0, 1});
        renderer = std::make_unique<SceneRenderer>(device.get());
        canvasObject = GameObject::Create("Canvas");
        Stretch(canvasObject);
        canvas = canvasObject->AddComponent<Canvas>();
        events = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
        // Tests hand the pointer to Process themselves; the frame's Input would fight them.
        events->SetEnabled(false);
    }
    void TearDown() override { Input::Reset(); }

    static void Stretch(GameObject* o) {
        o->transform()->anchorMin = {0, 0};
        o->transform()->anchorMax = {1, 1};
        o->transform()->sizeDelta = {0, 0};
    }
    // An object centred at `pos` (parent's centre as origin) of `size`.
    GameObject* Make(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size) {
        GameObject* o = GameObject::Create(name, parent ? parent : canvasObject);
        o->transform()->anchoredPosition = pos;
        o->transform()->sizeDelta = size;
        return o;
    }
    GameObject* MakeImage(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size) {
        GameObject* o = Make(name, parent, pos, size);
        o->AddComponent<Image>();
        return o;
    }
    // One frame of the loop: clock, Start, Update (the event system runs here), LateUpdate.
    void Frame() {
        Clock::Main().Tick();
        scene.RunStart();
        scene.RunUpdate();
        scene.RunLateUpdate();
        SceneRenderer::RunLayout(scene);
        scene.EndFrame();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    void Pointer(Vec2 p, bool down) { events->Process({p, down, true}); }
    void Tap(Vec2 p) {
        Pointer(p, true);
        Pointer(p, false);
    }

    Scene scene;
    ScopedScene scoped{scene};
    std::unique_ptr<RenderDevice> device;
    std::unique_ptr<SceneRenderer> renderer;
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
    EventSystem* events = nullptr;
};

}  // namespace rt
