#pragma once
// Shared set-up of the resource tests: a scene with "Main", virtual time, a silent audio
// output, and a scratch asset root in front of the real ones.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "runtime/audio/AudioDevice.h"
#include "runtime/core/Assets.h"
#include "runtime/core/Clock.h"
#include "runtime/core/Log.h"
#include "runtime/core/Prefs.h"
#include "runtime/core/Scene.h"
#include "runtime/render/Font.h"
#include "runtime/render/Sprite.h"

namespace restest {

// Writes a 16-bit PCM WAV image of `frames` frames of a square wave.
std::vector<std::uint8_t> MakeWav(int channels, int rate, int frames, int bits = 16, std::uint16_t tag = 1);

// A scratch folder that is an asset root for the test's lifetime.
class ScratchAssets {
public:
    ScratchAssets();
    ~ScratchAssets();
    void Write(const std::string& relative, const std::string& text) const;
    void WriteBytes(const std::string& relative, const std::vector<std::uint8_t>& bytes) const;
    void Remove(const std::string& relative) const;
    const std::filesystem::path& root() const { return root_; }

private:
    std::filesystem::path root_;
    std::vector<std::string> previousRoots_;
};

// A minimal SVG of the given size.
std::string Svg(int width, int height);

// The fixture most resource tests start from.
class ResourceFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // One frame: real time moves by `seconds`, then Start and Update run and the frame ends.
    void Frame(double seconds);
    // Lines the log got whose text is exactly `text` (under `tag` when one is given).
    int CountLines(const std::string& text, const std::string& tag = "") const;

    rt::Scene scene_;
    std::unique_ptr<rt::ScopedScene> scoped_;
    rt::GameObject* main_ = nullptr;
    rt::SilentAudioDevice* audio_ = nullptr;
    std::unique_ptr<ScratchAssets> assets_;
    std::unique_ptr<rt::LogCapture> log_;
};

}  // namespace restest
