// The generated sounds: valid 44.1 kHz 16-bit WAV files, audible, never clipped, loop-clean music.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "runtime/audio/AudioClip.h"

namespace {

// Opened in binary mode so no byte is translated. A file that cannot be opened gives an empty
// vector, which the size check in the header test catches.
std::vector<std::uint8_t> ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Joins n bytes, lowest first, as WAV stores its numbers. The bytes 44 AC 00 00 (hex) give 0xAC44,
// which is 44100. At most 4 bytes fit, and the caller must make sure the range lies inside the
// buffer.
std::uint32_t Le(const std::vector<std::uint8_t>& b, std::size_t at, int n) {
    std::uint32_t v = 0;
    for (int i = 0; i < n; ++i)
        v |= static_cast<std::uint32_t>(b[at + static_cast<std::size_t>(i)]) << (8 * i);
    return v;
}

struct Expected {
    const char* name;
    double minSeconds, maxSeconds;
};

// Each row gives the shortest and longest length allowed, in seconds, with both ends included. The
// header and loudness tests walk this same table, so a new sound needs a row here to be covered by
// them.
const Expected kSounds[] = {
    {"GameBgm", 20.0, 30.0},      {"GameEnter", 0.3, 2.0},       {"GameTurn", 0.05, 0.5},
    {"GameTurnBlack", 0.05, 0.5}, {"GameTurnWhite", 0.05, 0.5},  {"GameWin", 0.8, 3.0},
    {"GameFail", 0.8, 3.0},       {"ClickNormalBtn", 0.03, 0.3}, {"click", 0.03, 0.3},
};

std::string SoundPath(const char* name) {
    // Points straight at the generated files in the build folder, without going through the asset
    // roots.
    return std::string(GOMOKU_BUILD_ASSETS) + "/Sound/" + name + ".wav";
}

TEST(SoundgenTest, EverySoundIsA44kHz16BitPcmWav) {
    for (const Expected& e : kSounds) {
        const auto bytes = ReadAll(SoundPath(e.name));
        // 44 bytes is the size of the plain header. The check is fatal because everything below
        // reads at fixed offsets.
        ASSERT_GE(bytes.size(), 44u) << e.name;
        EXPECT_EQ(std::memcmp(bytes.data(), "RIFF", 4), 0) << e.name;
        // The RIFF size leaves out the first 8 bytes, so a file of 10044 bytes stores 10036.
        EXPECT_EQ(Le(bytes, 4, 4), bytes.size() - 8) << e.name;
        EXPECT_EQ(std::memcmp(bytes.data() + 8, "WAVEfmt ", 8), 0) << e.name;
        EXPECT_EQ(Le(bytes, 20, 2), 1u) << e.name;  // PCM
        const auto channels = Le(bytes, 22, 2);
        EXPECT_TRUE(channels == 1 || channels == 2) << e.name;
        EXPECT_EQ(Le(bytes, 24, 4), 44100u) << e.name;
        // Bytes per second, at two bytes a sample: 88200 for mono and 176400 for stereo.
        EXPECT_EQ(Le(bytes, 28, 4), 44100u * channels * 2) << e.name;
        EXPECT_EQ(Le(bytes, 34, 2), 16u) << e.name;
        // The data chunk has to follow the 16-byte format block directly, so a file with an extra
        // chunk between them fails here.
        EXPECT_EQ(std::memcmp(bytes.data() + 36, "data", 4), 0) << e.name;
        EXPECT_EQ(Le(bytes, 40, 4), bytes.size() - 44) << e.name;
    }
}

TEST(SoundgenTest, SoundsAreAudibleUnclippedAndOfFittingLength) {
    for (const Expected& e : kSounds) {
        std::string error;
        auto clip = rt::AudioClip::LoadFile(SoundPath(e.name), &error);
        ASSERT_NE(clip, nullptr) << error;
        EXPECT_GE(clip->Length(), e.minSeconds) << e.name;
        EXPECT_LE(clip->Length(), e.maxSeconds) << e.name;
        double sum = 0;
        int peak = 0;
        for (std::int16_t s : clip->Samples()) {
            // Summed as double because squares soon outgrow an int: three samples of 30000 already
            // add up to 2.7 billion.
            sum += static_cast<double>(s) * s;
            // Widened before taking the absolute value, since -32768 has no positive counterpart
            // in 16 bits.
            peak = std::max(peak, std::abs(static_cast<int>(s)));
        }
        const double rms = std::sqrt(sum / static_cast<double>(clip->Samples().size()));
        EXPECT_GT(rms, 800.0) << e.name << " is nearly silent";
        EXPECT_LT(peak, 32000) << e.name << " clips";
        EXPECT_GT(peak, 10000) << e.name << " is too quiet";
    }
}

TEST(SoundgenTest, StoneClicksDifferFromEachOther) {
    std::vector<std::vector<std::int16_t>> clicks;
    for (const char* name : {"GameTurn", "GameTurnBlack", "GameTurnWhite"}) {
        std::string error;
        auto clip = rt::AudioClip::LoadFile(SoundPath(name), &error);
        ASSERT_NE(clip, nullptr) << error;
        clicks.push_back(clip->Samples());
    }
    EXPECT_NE(clicks[0], clicks[1]);
    EXPECT_NE(clicks[1], clicks[2]);
    EXPECT_NE(clicks[0], clicks[2]);
}

TEST(SoundgenTest, MusicLoopJoinsWithoutAJump) {
    std::string error;
    auto music = rt::AudioClip::LoadFile(SoundPath("GameBgm"), &error);
    ASSERT_NE(music, nullptr) << error;
    const auto& s = music->Samples();
    const auto ch = static_cast<std::size_t>(music->Channels());
    // The step from the last frame to the first must be no larger than ordinary steps nearby.
    for (std::size_t c = 0; c < ch; ++c) {
        // Samples are interleaved, so this compares the same channel in the first and last frame.
        // With stereo and 8 samples, channel 1 compares s[1] with s[7].
        const int seam = std::abs(s[c] - s[s.size() - ch + c]);
        EXPECT_LT(seam, 1500) << "channel " << c;
    }
}

}  // namespace
