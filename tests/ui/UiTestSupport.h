#pragma once
// The scene the screen tests run on: "Main", "/UIRoot" with its canvases and camera, an event
// system fed by hand, virtual time, the shipped tables, and a probe screen that records what
// the screen manager does to it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/audio/AudioDevice.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Log.h"
#include "runtime/core/Scene.h"
#include "runtime/ui/EventSystem.h"
#include "runtime/ui/SceneRenderer.h"
#include "runtime/ui/UiRenderer.h"
#include "ui/UIBase.h"

namespace uitest {

// What a probe screen saw, kept outside the controller so it survives the controller.
struct ProbeLog {
    int initialized = 0, shown = 0, closed = 0, destroyed = 0, registered = 0, removed = 0;
    std::vector<UIArgs> args;
    std::vector<std::uint32_t> received;
    bool holdClose = false;                           // keep the close animation running
    std::vector<std::function<void()>> pendingClose;  // completions of held closes, oldest first
};

// A screen that records every call; listens to UI_TEST_CHANGE_NAME.
class ProbeUI : public UIBase {
public:
    ProbeUI(ProbeLog* log, EUICanvas canvas) : log_(log), canvas_(canvas) {}
    EUICanvas GetUICanvas() override { return canvas_; }
    void DoCloseAnimation(std::function<void()> callback) override;
    void OnInitialize(rt::RectTransform* uiRoot) override;
    void OnShow(const UIArgs& paras) override;
    void OnClose() override { ++log_->closed; }
    void OnDestory() override { ++log_->destroyed; }
    void OnRegister() override { ++log_->registered; }
    void OnRemove() override { ++log_->removed; }
    std::optional<std::vector<std::uint32_t>> NotificationRegister() override;
    void NotificationHandle(std::uint32_t msgID, const MessageContent& content) override;
    rt::RectTransform* root = nullptr;

private:
    ProbeLog* log_;
    EUICanvas canvas_;
};

class UiFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Registers a probe screen under `name` (its template is tests/ui/assets/Prefabs/UI/<name>).
    ProbeLog& Probe(const std::string& name, EUICanvas canvas = EUICanvas::Middle);
    // The language the device reports ("zh" or "en").
    void SetLanguage(const std::string& tag);

    // One frame as the game's loop runs it: clock, Start, fixed step, scheduler, Update, tweens.
    void Frame();
    // Frames until `seconds` of game time have passed.
    void Wait(double seconds);
    // Press and release at the centre of `object`'s rectangle through the event system.
    void Tap(rt::GameObject* object);
    void TapAt(rt::Vec2 point);
    rt::GameObject* Find(const std::string& path) const { return rt::GameObject::Find(path); }
    // Writes the scene as a PNG into the build folder of the tests; returns the file.
    std::string Screenshot(const std::string& name);

    rt::Scene scene_;
    std::unique_ptr<rt::ScopedScene> scoped_;
    std::unique_ptr<rt::UiRenderer> renderer_;
    std::unique_ptr<rt::SceneRenderer> measure_;  // makes the offscreen device the one text is measured on
    rt::EventSystem* events_ = nullptr;
    rt::SilentAudioDevice* audio_ = nullptr;
    std::unique_ptr<rt::LogCapture> log_;
    std::string language_ = "en";
    std::vector<std::string> probes_;
    std::vector<std::unique_ptr<ProbeLog>> logs_;
};

}  // namespace uitest
