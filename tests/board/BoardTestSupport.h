#pragma once
// The first scene with its board objects, booted through the board's own boot step, on the
// reference screen (1080 x 1920 canvas units), with the game flow and without an engine.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "board/BoardBoot.h"
#include "board/ChessOperateManager.h"
#include "board/GameData.h"
#include "board/GameDrawManager.h"
#include "framework/Main.h"
#include "framework/MessageCenter.h"
#include "framework/MessageID.h"
#include "framework/Messages.h"
#include "game/GameLogic.h"
#include "resources/GamePools.h"
#include "resources/ResourceManager.h"
#include "runtime/core/Clock.h"
#include "runtime/core/Log.h"
#include "runtime/core/Prefs.h"
#include "runtime/core/Scene.h"
#include "runtime/core/Screen.h"
#include "runtime/ui/EventSystem.h"
#include "runtime/ui/UiComponents.h"

namespace boardtest {

class BoardFixture : public ::testing::Test {
protected:
    void SetUp() override {
        rt::Clock::Main().SetMode(rt::Clock::Mode::Virtual);
        rt::PrefsStore::Main().Open(":memory:");
        rt::Screen::SetPixelSize(540, 960);
        RegisterFrameworkComponents();
        RegisterResourceComponents();
        RegisterGameComponents();
        rt::RegisterUiComponents();
        BootHooks hooks;
        InstallBoard(hooks);
        Main::SetBootHooks(std::move(hooks));
        log_ = std::make_unique<rt::LogCapture>();
        scoped_ = std::make_unique<rt::ScopedScene>(scene_);
        ASSERT_TRUE(scene_.LoadSceneNow("Scenes/Main"));
        scene_.RunStart();  // Main's boot: the board registers with the hub and the game flow
        logic_ = GameLogic::Instance();
        ASSERT_NE(logic_, nullptr);
        logic_->Services().showHint = [this](const std::string&) { ++toasts_; };
        logic_->Services().playSound = [](const std::string&) {};
        view_ = GameDrawManager::Instance();
        input_ = ChessOperateManager::Instance();
        ASSERT_NE(view_, nullptr);
        ASSERT_NE(input_, nullptr);
    }
    void TearDown() override {
        Main::SetBootHooks({});
        scoped_.reset();
    }

    // What the start screen does when five-in-a-row is chosen: the board is set up.
    void ChangeGame() { MessageCenter::Instance().Send(GameChangedMessage{GameType::Gomoku}); }
    void Enter(GameModel model, bool playerBlack = true) {
        ChangeGame();
        logic_->ChoosePersonBlack(playerBlack);
        logic_->EnterGame(model, 1);
    }
    GomokuLevelTile* Cell(int x, int y) const { return view_->GetLevelTileByIndex(x + 15 * y); }
    rt::Vec2 At(int x, int y) const { return Cell(x, y)->transform()->position(); }
    ChessType TypeAt(int x, int y) const {
        const ChessInfo* info = Cell(x, y)->Info();
        return info != nullptr ? info->type : ChessType::Watch;
    }
    static bool Active(const rt::Ref<rt::GameObject>& o) {
        return o.Get() != nullptr && o->activeInHierarchy();
    }

    // One frame of pointer input through the event system (down or up at a canvas point).
    void Pointer(rt::Vec2 at, bool down) {
        rt::EventSystem* events = rt::EventSystem::current();
        ASSERT_NE(events, nullptr);
        events->Process({at, down, true});
    }
    void Press(rt::Vec2 at) { Pointer(at, true); }
    void Release(rt::Vec2 at) { Pointer(at, false); }
    // Press and release over one cell, then the confirm control.
    void Play(int x, int y) {
        Press(At(x, y));
        Release(At(x, y));
        input_->OnClickedSure();
    }

    rt::Scene scene_;
    std::unique_ptr<rt::ScopedScene> scoped_;
    std::unique_ptr<rt::LogCapture> log_;
    GameLogic* logic_ = nullptr;
    GameDrawManager* view_ = nullptr;
    ChessOperateManager* input_ = nullptr;
    int toasts_ = 0;
};

}  // namespace boardtest
