// The SDL2_mixer output on SDL's dummy audio driver: voices start, change volume and stop.
#include <gtest/gtest.h>

#include <cstdlib>

#include "runtime/audio/AudioDevice.h"
#include "runtime/audio/AudioPlayer.h"

namespace {

class SdlAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string error;
        if (!rt::Audio::OpenSdlOutput(&error)) GTEST_SKIP() << "no SDL audio here: " << error;
    }
    void TearDown() override { rt::Audio::UseSilent(); }
    // A ten-second clip, long enough to be still playing while the test looks.
    rt::AudioClipPtr clip_ =
        rt::AudioClip::FromSamples("tone", 1, 22050, std::vector<std::int16_t>(10 * 22050, 3000));
};

TEST_F(SdlAudioTest, PlayersDriveMixerChannels) {
    EXPECT_EQ(rt::Audio::Device().Name(), "sdl2_mixer");
    EXPECT_EQ(rt::Audio::Silent(), nullptr);
    rt::AudioPlayer music, effect;
    music.SetClip(clip_);
    music.SetLoop(true);
    music.Play();
    effect.SetClip(clip_);
    effect.SetPitch(2.0f);  // a resampled copy of the clip
    effect.Play();
    EXPECT_NE(music.Voice(), 0u);
    EXPECT_NE(effect.Voice(), 0u);
    EXPECT_NE(music.Voice(), effect.Voice());
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_TRUE(effect.IsPlaying());
    music.SetVolume(0.2f);
    music.Stop();
    EXPECT_FALSE(music.IsPlaying());
    EXPECT_TRUE(effect.IsPlaying());
}

TEST_F(SdlAudioTest, ManyVoicesAtOnceAreAllStarted) {
    std::vector<std::unique_ptr<rt::AudioPlayer>> players;
    for (int i = 0; i < 40; ++i) {  // more than the mixer's first channel count
        players.push_back(std::make_unique<rt::AudioPlayer>());
        players.back()->SetClip(clip_);
        players.back()->Play();
        EXPECT_NE(players.back()->Voice(), 0u) << i;
    }
    for (auto& p : players) EXPECT_TRUE(p->IsPlaying());
}

TEST_F(SdlAudioTest, EmptyClipStartsNothing) {
    rt::AudioPlayer player;
    player.SetClip(rt::AudioClip::FromSamples("empty", 2, 44100, {}));
    player.Play();
    EXPECT_EQ(player.Voice(), 0u);
    EXPECT_FALSE(player.IsPlaying());
}

}  // namespace
