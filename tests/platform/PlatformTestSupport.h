#pragma once
// A scene with "Main" and the recording test host, for the SDK bridge and the advertising manager.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "framework/Scheduler.h"
#include "game/GameLogic.h"
#include "platform/GameADManager.h"
#include "platform/InlandSdkTools.h"
#include "runtime/core/Clock.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Host.h"
#include "runtime/core/Log.h"
#include "runtime/core/Prefs.h"
#include "runtime/core/Scene.h"

namespace platformtest {

// Every test starts from an empty preferences store, a fresh scene holding "Main", the virtual
// clock at zero and the recording host installed.
class PlatformFixture : public ::testing::Test {
protected:
    static constexpr double kStep = 1.0 / 64;  // exact in binary

    PlatformFixture() : scoped(scene) {
        rt::Clock::Main().SetMode(rt::Clock::Mode::Virtual);
        rt::Clock::Main().SetVirtualStep(kStep);
        rt::Log::SetMinLevel(rt::LogLevel::Warning);
        rt::PrefsStore::Main().Open(":memory:");
        rt::Prefs::DeleteAll();
        rt::Host::Set(&host);
        main = rt::GameObject::Create("Main");
        // Boot sets the game type before anything sends an event.
        GameLogic::Instance()->SetGameType(GameType::Gomoku);
    }
    ~PlatformFixture() override {
        rt::Host::Set(nullptr);
        GameADManager::eventAwardVideoFailed = {};
    }

    InlandSdkTools& Sdk() { return *InlandSdkTools::instance(); }
    GameADManager& Ads() { return *GameADManager::instance(); }

    // One frame as the loop runs it: host messages, the clock, the scheduler, the components.
    void Frame() {
        rt::Host::DeliverPending(scene);
        rt::Clock::Main().Tick();
        Scheduler::Instance().Update();
        scene.RunStart();
        scene.RunUpdate();
        scene.EndFrame();
    }
    void RunFor(double seconds) {
        const double until = rt::Time::time() + seconds;
        while (rt::Time::time() + 1e-9 < until) Frame();
    }

    // The calls of `method` (in order), each as its arguments.
    std::vector<rt::HostArgs> CallsOf(const std::string& method) const {
        std::vector<rt::HostArgs> out;
        for (const auto& c : host.Calls())
            if (c.method == method) out.push_back(c.args);
        return out;
    }
    // The events sent after the first `count`.
    std::vector<std::string> EventsSince(std::size_t count) const {
        const std::vector<std::string> all = Events();
        return {all.begin() + static_cast<long>(std::min(count, all.size())), all.end()};
    }
    // Every method called, in order.
    std::vector<std::string> Methods() const {
        std::vector<std::string> out;
        for (const auto& c : host.Calls()) out.push_back(c.method);
        return out;
    }
    // The event names sent through "CustomEvent", in order.
    std::vector<std::string> Events() const {
        std::vector<std::string> out;
        for (const auto& a : CallsOf("CustomEvent")) out.push_back(a.empty() ? "" : a[0]);
        return out;
    }

    rt::RecordingHost host;
    rt::Scene scene;
    rt::ScopedScene scoped;
    rt::GameObject* main = nullptr;
};

}  // namespace platformtest
