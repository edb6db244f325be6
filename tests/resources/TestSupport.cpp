/*
 * Gives the resource tests a private world: a temporary asset folder placed ahead of the real
 * roots, small WAV and SVG files made in memory, and a fixture that resets clock, preferences,
 * audio and caches around each test. A test writes files into the folder, lets the code under test
 * load them, moves time with Frame and then reads the captured log or the recorded sounds. Roots,
 * clock and caches are global to the process, so set-up and tear-down must stay paired for one
 * test not to affect the next.
 */
#include "tests/resources/TestSupport.h"

#include <fstream>
#include <random>

namespace restest {

namespace {
// Appends the low bytes of the value, lowest first. Put(out, 44100, 4) appends 44 AC 00 00 in hex.
void Put(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>((value >> (8 * i)) & 0xFFu));
}
}  // namespace

// Writes a 44-byte header followed by a square wave. The format tag goes into the header as given
// and does not change how the samples are written, so a test can ask for a header that does not
// match its data.
std::vector<std::uint8_t> MakeWav(int channels, int rate, int frames, int bits, std::uint16_t tag) {
    const auto bytesPerSample = static_cast<std::uint32_t>(bits / 8);
    const auto dataBytes = static_cast<std::uint32_t>(frames * channels) * bytesPerSample;
    std::vector<std::uint8_t> out;
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // The size counts everything after this field: 36 header bytes plus the data. 2205 mono frames
    // at 16 bits give 4410 + 36 = 4446.
    Put(out, 36 + dataBytes, 4);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    Put(out, 16, 4);
    Put(out, tag, 2);
    Put(out, static_cast<std::uint32_t>(channels), 2);
    Put(out, static_cast<std::uint32_t>(rate), 4);
    Put(out, static_cast<std::uint32_t>(rate * channels) * bytesPerSample, 4);
    Put(out, static_cast<std::uint32_t>(channels) * bytesPerSample, 2);
    Put(out, static_cast<std::uint32_t>(bits), 2);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    Put(out, dataBytes, 4);
    for (int i = 0; i < frames * channels; ++i) {
        // Dividing by the channel count first gives all channels of a frame the same value. The
        // wave flips every 50 frames, so at 22050 Hz it sounds at 220.5 Hz.
        const bool high = (i / channels / 50) % 2 == 0;
        // 8-bit WAV samples are unsigned around 128, so 200 and 56 lie 72 above and below the
        // middle. The wider ones are signed: 0xC000 is -16384, the mirror of 0x4000. The last
        // branch writes four bytes, which fits a depth of 32 bits.
        if (bits == 8)
            Put(out, high ? 200u : 56u, 1);
        else if (bits == 16)
            Put(out, high ? 0x4000u : 0xC000u, 2);
        else
            Put(out, high ? 0x40000000u : 0xC0000000u, 4);
    }
    return out;
}

// The old roots are copied before the new one is added, so the destructor can put back exactly
// what was there.
ScratchAssets::ScratchAssets() : previousRoots_(rt::Assets::Roots()) {
    static std::mt19937_64 rng(std::random_device{}());
    root_ = std::filesystem::temp_directory_path() / ("res-assets-" + std::to_string(rng()));
    std::filesystem::create_directories(root_);
    rt::Assets::AddRootFront(root_.string());
}

ScratchAssets::~ScratchAssets() {
    // The roots are restored before the folder goes, so no lookup is sent to a deleted place.
    // Removal uses an error code because a destructor must not throw.
    rt::Assets::SetRoots(previousRoots_);
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
}

void ScratchAssets::Write(const std::string& relative, const std::string& text) const {
    const auto path = root_ / relative;
    std::filesystem::create_directories(path.parent_path());
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // test loads it.
    std::ofstream(path, std::ios::binary) << text;
}

void ScratchAssets::WriteBytes(const std::string& relative, const std::vector<std::uint8_t>& bytes) const {
    const auto path = root_ / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void ScratchAssets::Remove(const std::string& relative) const {
    // Needs the extension, unlike the asset paths. Removing a file that does not exist is not an
    // error.
    std::filesystem::remove(root_ / relative);
}

std::string Svg(int width, int height) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width) + "\" height=\"" +
           std::to_string(height) + "\"><rect width=\"" + std::to_string(width) + "\" height=\"" +
           std::to_string(height) + "\" fill=\"#f00\"/></svg>";
}

// Global state is reset before the test's own folder and scene are put in place. The log capture
// comes last, so the line counts start after set-up.
void ResourceFixture::SetUp() {
    rt::Clock::Main().SetMode(rt::Clock::Mode::Virtual);
    rt::Log::SetStderr(false);
    rt::Prefs::DeleteAll();
    audio_ = &rt::Audio::UseSilent();
    rt::SpriteLibrary::Instance().ClearCache();
    rt::FontLibrary::Instance().ClearCache();
    assets_ = std::make_unique<ScratchAssets>();
    scoped_ = std::make_unique<rt::ScopedScene>(scene_);
    main_ = rt::GameObject::Create("Main");
    log_ = std::make_unique<rt::LogCapture>();
}

// Takes things down in the reverse order of set-up: the scene is released while its files still
// exist. The sprite cache is cleared once they are gone, so the next test cannot be handed a
// sprite from the deleted folder.
void ResourceFixture::TearDown() {
    log_.reset();
    scoped_.reset();
    assets_.reset();
    rt::SpriteLibrary::Instance().ClearCache();
    rt::Log::SetStderr(true);
}

// The clock moves first, so start and update callbacks see the new time. Zero seconds still runs a
// complete frame.
void ResourceFixture::Frame(double seconds) {
    rt::Clock::Main().Advance(seconds);
    scene_.RunStart();
    scene_.RunUpdate();
    scene_.EndFrame();
}

// Counts lines whose whole text is equal, not lines that merely contain it. An empty tag accepts
// lines from any source.
int ResourceFixture::CountLines(const std::string& text, const std::string& tag) const {
    int count = 0;
    for (const auto& line : log_->Lines())
        count += line.text == text && (tag.empty() || line.tag == tag) ? 1 : 0;
    return count;
}

}  // namespace restest
