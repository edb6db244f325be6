#pragma once
// The screen tests' scene with the start screen, the main menu and the level list registered, and
// an engine binding that records what the screens tell it.
#include <memory>
#include <vector>

#include "game/AIInterface.h"
#include "game/GameLogic.h"
#include "screens/MenuScreens.h"
#include "tests/screens/ScreensFixture.h"

namespace menutest {

// Remembers every forbidden-rule call; plays nothing.
class RecordingEngine : public AIInterface {
public:
    void PluginSetForbiden(bool flag) override { forbidden.push_back(flag); }
    std::vector<bool> forbidden;
};

class MenuFixture : public screenstest::ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        InstallMenuScreens();
        engine = std::make_shared<RecordingEngine>();
        GameLogic::Instance()->SetAI(engine);
    }
    std::shared_ptr<RecordingEngine> engine;
};

}  // namespace menutest
