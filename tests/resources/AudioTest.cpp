// Audio clips and players: WAV decoding (good and broken files) and the silent output's record.
#include <gtest/gtest.h>

#include <cstring>

#include "runtime/audio/AudioClip.h"
#include "runtime/audio/AudioDevice.h"
#include "runtime/audio/AudioPlayer.h"
#include "tests/resources/TestSupport.h"

namespace {

using restest::MakeWav;

// Checks WAV decoding and the playback record kept by the silent audio device. The decoding tests
// build files in memory, sometimes alter header bytes, and look at the clip or at the reason for
// refusal. The playback tests put a new silent device in place, drive players through their public
// calls, and read what the device recorded. Time is a local variable handed to the device where a
// sound's end matters, so nothing waits for real playback.
TEST(AudioClipTest, DecodesEverySupportedSampleFormat) {
    struct Case {
        int channels, rate, frames, bits;
        // The WAV format tag: 1 is integer PCM and 3 is IEEE float.
        std::uint16_t tag;
    };
    const Case cases[] = {{1, 44100, 441, 16, 1},
                          {2, 22050, 2205, 16, 1},
                          {1, 8000, 800, 8, 1},
                          {2, 48000, 480, 32, 1},
                          {1, 11025, 100, 32, 3}};
    for (const Case& c : cases) {
        std::string error;
        auto clip =
            rt::AudioClip::FromWavBytes("t", MakeWav(c.channels, c.rate, c.frames, c.bits, c.tag), &error);
        ASSERT_NE(clip, nullptr) << c.bits << " bits: " << error;
        EXPECT_EQ(clip->Channels(), c.channels);
        EXPECT_EQ(clip->SampleRate(), c.rate);
        // Frames counts one sample per channel as one, so a stereo clip holds twice as many
        // samples. The length follows from frames alone: 441 at 44100 Hz last 0.01 s.
        EXPECT_EQ(clip->Frames(), static_cast<std::size_t>(c.frames));
        EXPECT_FLOAT_EQ(clip->Length(), static_cast<float>(c.frames) / static_cast<float>(c.rate));
        // The first samples are the square wave's high half, whatever the source format.
        if (c.tag == 1) EXPECT_GT(clip->Samples()[0], 8000) << c.bits;
        if (c.bits == 16) {
            EXPECT_EQ(clip->Samples()[0], 0x4000);
            // The wave changes sign every 50 frames, so the last frame's half decides the value.
            // With 441 frames the last index is 440, in half number 8, an even one and therefore
            // high.
            EXPECT_EQ(clip->Samples().back(), c.frames % 100 >= 50       ? -0x4000
                                              : (c.frames / 50) % 2 == 0 ? 0x4000
                                                                         : -0x4000);
        }
    }
}

TEST(AudioClipTest, BrokenFilesAreRefusedWithAReason) {
    auto good = MakeWav(1, 8000, 100);
    // Changes one byte in a copy, so the good file stays intact for the other cases.
    auto patched = [&](std::size_t at, std::uint8_t value) {
        auto copy = good;
        copy[at] = value;
        return copy;
    };
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* reason;
    };
    // The offsets follow the usual WAV header: format tag at 20, channels at 22, rate at 24, block
    // alignment at 32, bits at 34, data chunk at 36. Five channels also contradict the unchanged
    // block alignment, yet the error must still name the channel count.
    std::vector<Case> cases = {
        {"empty", {}, "not a RIFF/WAVE file"},
        {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'}, "not a RIFF/WAVE file"},
        {"no data", std::vector<std::uint8_t>(good.begin(), good.begin() + 36), "no data chunk"},
        {"mp3 tag", patched(20, 0x55), "unsupported encoding"},
        {"five channels", patched(22, 5), "unsupported channel count"},
        {"12 bits", patched(34, 12), "unsupported sample size"},
        {"bad alignment", patched(32, 7), "inconsistent block alignment"},
        {"zero rate",
         [&] {
             auto c = good;
             std::memset(c.data() + 24, 0, 4);
             return c;
         }(),
         "unsupported sample rate"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(rt::AudioClip::FromWavBytes("bad", c.bytes, &error), nullptr) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
}

TEST(AudioClipTest, DataSizeLargerThanTheFileIsCutToWhatIsThere) {
    auto bytes = MakeWav(1, 8000, 100);
    // These are the low three bytes of the little-endian data size, which now claims 16777215
    // bytes for 100 frames.
    bytes[40] = 0xFF;  // claims far more data than present
    bytes[41] = 0xFF;
    bytes[42] = 0xFF;
    std::string error;
    auto clip = rt::AudioClip::FromWavBytes("long", bytes, &error);
    ASSERT_NE(clip, nullptr) << error;
    EXPECT_EQ(clip->Frames(), 100u);
}

TEST(AudioClipTest, ChunksAfterTheFormatAreSkipped) {
    auto bytes = MakeWav(1, 8000, 10);
    // Insert an odd-sized LIST chunk (padded to even) before "data".
    const std::vector<std::uint8_t> list = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
    // Offset 36 is where the data chunk began. The chunk declares 3 bytes but takes 4 with its
    // padding; a reader that skips only 3 would land on the pad byte and miss "data".
    bytes.insert(bytes.begin() + 36, list.begin(), list.end());
    std::string error;
    auto clip = rt::AudioClip::FromWavBytes("list", bytes, &error);
    ASSERT_NE(clip, nullptr) << error;
    EXPECT_EQ(clip->Frames(), 10u);
}

class SilentDeviceTest : public ::testing::Test {
protected:
    // The device belongs to rt::Audio; the fixture only borrows the pointer, which holds until
    // UseSilent is called again.
    void SetUp() override { device_ = &rt::Audio::UseSilent(); }
    rt::SilentAudioDevice* device_ = nullptr;
    // 500 frames at 1000 Hz make a clip of half a second, the length the timing tests count on.
    rt::AudioClipPtr clip_ = rt::AudioClip::FromSamples("beep", 1, 1000, std::vector<std::int16_t>(500, 100));
};

TEST_F(SilentDeviceTest, RecordsWhatPlayersPlayAndDo) {
    EXPECT_EQ(rt::Audio::Silent(), device_);
    rt::AudioPlayer player;
    player.SetClip(clip_);
    player.SetVolume(1.7f);  // clamped
    player.SetPitch(1.5f);
    player.SetLoop(true);
    player.Play();
    ASSERT_EQ(device_->Played().size(), 1u);
    // The reference is kept on purpose: later volume changes and the stop show up in this same
    // record. No further Play may come in between, as it could move the records.
    const rt::PlayedSound& sound = device_->Played()[0];
    EXPECT_EQ(sound.clip, "beep");
    EXPECT_EQ(sound.volume, 1.0f);
    EXPECT_EQ(sound.pitch, 1.5f);
    EXPECT_TRUE(sound.loop);
    EXPECT_TRUE(player.IsPlaying());
    player.SetVolume(0.25f);
    player.SetVolume(-3.0f);
    // Values are recorded after clamping to the range 0 to 1, so -3 appears as 0.
    EXPECT_EQ(sound.volumeChanges, (std::vector<float>{0.25f, 0.0f}));
    player.Stop();
    EXPECT_TRUE(sound.stopped);
    EXPECT_FALSE(player.IsPlaying());
    player.SetVolume(0.5f);  // no sound any more: nothing recorded
    EXPECT_EQ(sound.volumeChanges.size(), 2u);
}

TEST_F(SilentDeviceTest, PlayRestartsAndClipChangeStops) {
    rt::AudioPlayer player;
    player.Play();  // no clip: nothing
    EXPECT_TRUE(device_->Played().empty());
    player.SetClip(clip_);
    player.Play();
    // Playing again stops the first sound and starts a second record instead of continuing the old
    // one.
    player.Play();
    ASSERT_EQ(device_->Played().size(), 2u);
    EXPECT_TRUE(device_->Played()[0].stopped);
    EXPECT_FALSE(device_->Played()[1].stopped);
    player.SetClip(nullptr);
    EXPECT_TRUE(device_->Played()[1].stopped);
}

TEST_F(SilentDeviceTest, OneShotsEndAfterTheirLengthOnTheTimeSource) {
    double now = 10.0;
    // The lambda captures now by reference, so assigning to it moves the device's clock.
    device_->SetTimeSource([&] { return now; });
    rt::AudioPlayer once, looped;
    once.SetClip(clip_);
    looped.SetClip(clip_);
    looped.SetLoop(true);
    once.Play();
    looped.Play();
    now = 10.49;
    EXPECT_TRUE(once.IsPlaying());
    // Exactly at 10.0 + 0.5 the one-shot counts as ended; the looped sound has no end of its own.
    now = 10.5;
    EXPECT_FALSE(once.IsPlaying());
    EXPECT_TRUE(looped.IsPlaying());
}

// A long headless run plays a sound for every stone: the record keeps the newest ones and the
// sounds still playing, not every sound ever played.
TEST_F(SilentDeviceTest, ALongRunKeepsTheNewestRecordsAndWhatStillPlays) {
    double now = 0;
    device_->SetTimeSource([&] { return now; });
    rt::AudioPlayer music, stone;
    music.SetClip(clip_);
    music.SetLoop(true);
    music.Play();
    stone.SetClip(clip_);
    for (int i = 0; i < 5000; ++i) {
        now += 1.0;  // each one-shot (half a second) has ended before the next
        stone.Play();
    }
    EXPECT_LE(device_->Played().size(), rt::SilentAudioDevice::kKeptRecords);
    EXPECT_TRUE(music.IsPlaying());
    // The music is the oldest record and still plays, so it must survive the trimming and remain
    // first, ahead of the stones kept.
    ASSERT_FALSE(device_->PlaysOf("beep").empty());
    EXPECT_TRUE(device_->PlaysOf("beep").front()->loop);  // the music's record stays
    // The clock has not moved since the last Play, so that stone is still sounding.
    EXPECT_TRUE(stone.IsPlaying());
    music.Stop();
    EXPECT_FALSE(music.IsPlaying());
}

TEST_F(SilentDeviceTest, VoicesOfAClosedDeviceNeverTouchTheNextOne) {
    rt::AudioPlayer player;
    player.SetClip(clip_);
    player.Play();
    // Replaces the device the fixture set up, so device_ must not be used from here on.
    rt::SilentAudioDevice& next = rt::Audio::UseSilent();
    rt::AudioPlayer other;
    other.SetClip(clip_);
    other.Play();
    // The other player's sound is the new device's first record. If the old id were taken for one
    // of the new device's, this call would stop it.
    player.Stop();  // an id from the old device
    ASSERT_EQ(next.Played().size(), 1u);
    EXPECT_FALSE(next.Played()[0].stopped);
}

}  // namespace
