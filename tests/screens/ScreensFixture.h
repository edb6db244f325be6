#pragma once
// The scene of the screen tests with the game's own templates: the screen-manager fixture, with
// the shipped assets only (its probe templates would stand in for real screens) and the screens
// of the main menu registered.
#include "platform/InlandSdkTools.h"
#include "runtime/core/Assets.h"
#include "runtime/core/Host.h"
#include "screens/MenuPages.h"
#include "tests/ui/UiTestSupport.h"

namespace screenstest {

// A UiFixture whose screens come from the shipped templates.
class ScreensFixture : public uitest::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        rt::Assets::SetRoots({GOMOKU_BUILD_ASSETS, GOMOKU_SOURCE_ASSETS});
        InstallMenuPages();
    }
};

// With a recording host behind the SDK bridge (the bridge keeps the first host it meets, so the
// one host stays for the whole test; count calls as differences).
class SdkScreensFixture : public ScreensFixture {
protected:
    void SetUp() override {
        rt::Host::Set(&host_);
        ScreensFixture::SetUp();
    }
    void TearDown() override {
        ScreensFixture::TearDown();
        rt::Host::Set(nullptr);
    }
    // The player comes back from the store page.
    void BackFromStore() { InlandSdkTools::instance()->GotoMarketCallBack(""); }
    rt::RecordingHost host_;
};

}  // namespace screenstest
