// The platform's part of start-up: boot steps 2 and 8, the back key, and the seams of the game
// flow and the player data it fills.
#include "PlatformTestSupport.h"
#include "data/PlayerData.h"
#include "framework/Main.h"
#include "game/GameLogic.h"
#include "platform/PlatformBoot.h"

namespace platformtest {
namespace {

using PlatformBoot = PlatformFixture;

TEST_F(PlatformBoot, BootStepsReachTheSdkAndTheBackKeyAsksItToExit) {
    BootHooks hooks;
    InstallPlatform(hooks);
    ASSERT_TRUE(hooks.InitSdk && hooks.InitAds && hooks.ExitSdk);
    hooks.InitSdk();
    EXPECT_EQ(host.CountOf("Initialize"), 2);
    hooks.InitAds();
    EXPECT_NE(main->GetComponent<GameADManager>(), nullptr);
    EXPECT_EQ(host.CountOf("exit"), 0);
    hooks.ExitSdk();
    EXPECT_EQ(host.CountOf("exit"), 1);
}

TEST_F(PlatformBoot, ANewPlayersMatchStrengthComesFromTheRemoteSetting) {
    BootHooks hooks;
    InstallPlatform(hooks);
    host.Answer("GetConfigInt", "4");
    PlayerData::Instance()->LoadData();
    EXPECT_EQ(CallsOf("GetConfigInt"), (std::vector<rt::HostArgs>{{"matchDeep"}}));
    EXPECT_EQ(rt::Prefs::GetInt(PlayerData::key_pvpDeep), 4);
    // Unset (0) means the game's own first strength.
    rt::Prefs::DeleteAll();
    host.Answer("GetConfigInt", "0");
    PlayerData::Instance()->LoadData();
    EXPECT_EQ(rt::Prefs::GetInt(PlayerData::key_pvpDeep), 1);
}

TEST_F(PlatformBoot, TheGameFlowsAnalyticsSeamsGoToTheBridge) {
    GameServices services;
    ConnectGameFlowToSdk(services);
    ASSERT_TRUE(services.gameModeStart && services.customEvent);
    services.gameModeStart(GameModel::Pvp, 3);
    EXPECT_EQ(Events(), (std::vector<std::string>{"Gomoku_pvp_member_3", "Gomoku_pvp_3"}));
    services.customEvent("LevelNormal", "Start", "10002");
    EXPECT_EQ(CallsOf("CustomEventMap"), (std::vector<rt::HostArgs>{{"LevelNormal", "Start", "10002"}}));
}

}  // namespace
}  // namespace platformtest
