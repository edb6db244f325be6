// The boot hooks this folder fills run the real managers.
#include <gtest/gtest.h>

#include "framework/Main.h"
#include "resources/ResourceBoot.h"
#include "resources/ResourceManager.h"
#include "resources/SoundManager.h"
#include "tests/resources/TestSupport.h"

namespace {

// Runs the hooks that FillResourceBootHooks installs and checks their effect on the real sound and
// resource managers. The order follows a start-up: sound is initialized first, then atlases are
// loaded, then music plays.
class ResourceBootTest : public restest::ResourceFixture {};

TEST_F(ResourceBootTest, HooksInitializeSoundPreloadAtlasesAndStartMusic) {
    BootHooks hooks;
    bool sdkRan = false;
    hooks.InitSdk = [&] { sdkRan = true; };
    FillResourceBootHooks(hooks);
    // Stops the test at once if a hook is unset, since the lines below call all three.
    ASSERT_TRUE(hooks.InitSound && hooks.PreloadAtlas && hooks.PlayBgm);
    hooks.InitSdk();
    EXPECT_TRUE(sdkRan);  // other hooks are left as they were

    hooks.InitSound();
    EXPECT_EQ(SoundManager::Instance()->IdlePlayerCount(), 3);
    hooks.PreloadAtlas({"Common"});
    hooks.PreloadAtlas({"Gomoku", "Level"});
    const auto& atlases = ResourceManager::Instance()->Atlases();
    // Preloading adds to earlier calls: one atlas plus two gives three, kept in request order.
    ASSERT_EQ(atlases.size(), 3u);
    EXPECT_EQ(atlases[0]->name(), "Common");
    EXPECT_EQ(atlases[2]->name(), "Level");
    hooks.PlayBgm("GameBgm");
    ASSERT_EQ(audio_->PlaysOf("GameBgm").size(), 1u);
    EXPECT_TRUE(audio_->PlaysOf("GameBgm")[0]->loop);
    EXPECT_GT(audio_->PlaysOf("GameBgm")[0]->length, 20.0);  // the generated music
}

TEST_F(ResourceBootTest, HeadlessOutputIsTheSilentRecorder) {
    // A false result is expected here, yet a silent device must be installed afterwards so that
    // playback calls have somewhere to go.
    EXPECT_FALSE(OpenAudioOutput(true));
    EXPECT_NE(rt::Audio::Silent(), nullptr);
}

}  // namespace
