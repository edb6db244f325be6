// The rating prompt against a recording host: the reward given once however often the player
// comes back, and the main menu told once.
#include <memory>

#include "data/PlayerData.h"
#include "framework/MessageCenter.h"
#include "framework/MessageID.h"
#include "framework/Messages.h"
#include "platform/InlandSdkTools.h"
#include "runtime/core/Host.h"
#include "runtime/core/Prefs.h"
#include "screens/RateUI/RateUI.h"
#include "tests/screens/ScreensFixture.h"
#include "ui/UIManager.h"

namespace {

// Counts UI_MARKCALLBACKLATER, which tells the main menu to hide its rate button.
struct LaterCounter : IObserver {
    int count = 0;
    std::optional<std::vector<std::uint32_t>> NotificationRegister() override {
        return std::vector<std::uint32_t>{MessageID::UI_MARKCALLBACKLATER};
    }
    void NotificationHandle(std::uint32_t, const MessageContent&) override { ++count; }
};

class RateUITest : public screenstest::SdkScreensFixture {
protected:
    void SetUp() override {
        SdkScreensFixture::SetUp();
        MessageCenter::Instance().RegisterObserver(&later_);
    }
    void TearDown() override {
        MessageCenter::Instance().RemoveObserver(&later_);
        SdkScreensFixture::TearDown();
    }
    int FreeBacks() { return PlayerData::Instance()->GetFreeBackTimes(); }
    void Press(const char* path) { Tap(Find(path)); }
    LaterCounter later_;
};

TEST_F(RateUITest, TheRewardIsGivenOnceHoweverOftenThePlayerComesBack) {
    const int before = FreeBacks();
    UIManager::Instance().ShowGameUI(RateUI::NAME);
    Frame();
    Press("/UIRoot/MiddleCanvas/RateUI/CenterSize/Btn/GoMarket");
    EXPECT_EQ(host_.CountOf("gotoMarket"), 1);
    BackFromStore();
    EXPECT_EQ(FreeBacks(), before + 20);
    EXPECT_EQ(rt::Prefs::GetInt(RateUI::kRewardKey), 1);
    EXPECT_FALSE(UIManager::Instance().IsTheUIShowing(RateUI::NAME));
    EXPECT_EQ(later_.count, 1);
    // Again: the store, its return, and the notification while the prompt shows give nothing.
    UIManager::Instance().ShowGameUI(RateUI::NAME);
    Frame();
    Press("/UIRoot/MiddleCanvas/RateUI/CenterSize/Btn/GoMarket");
    BackFromStore();
    MessageCenter::Instance().Send(RateReturnedMessage{});
    EXPECT_EQ(FreeBacks(), before + 20);
    EXPECT_EQ(later_.count, 1);
    EXPECT_TRUE(UIManager::Instance().IsTheUIShowing(RateUI::NAME));
    Press("/UIRoot/MiddleCanvas/RateUI/CenterSize/Btn/Cancel");
    EXPECT_FALSE(UIManager::Instance().IsTheUIShowing(RateUI::NAME));
}

}  // namespace
