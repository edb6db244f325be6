#pragma once
// The scene of the screen tests with the game's own templates: the screen-manager fixture, with
// the shipped assets only (its probe templates would stand in for real screens) and the screens
// of the main menu registered.
#include "runtime/core/Assets.h"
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

}  // namespace screenstest
