// Small deterministic synthesis kit for the game's generated sounds.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace soundgen {

inline constexpr int kSampleRate = 44100;

// A buffer of float samples, interleaved when stereo; the unit every recipe mixes into.
struct Buffer {
    int channels = 1;
    std::vector<float> data;

    Buffer(int channelCount, double seconds);
    std::size_t Frames() const { return data.size() / static_cast<std::size_t>(channels); }
    // Adds a mono signal at frame `start` with a constant pan (-1 left .. 1 right).
    // With `wrap` the tail continues at the start, so loops stay seamless.
    void Mix(const std::vector<float>& mono, std::size_t start, float gain, float pan, bool wrap);
    // Ramps the last `seconds` down to silence, so a cut reverb tail never clicks.
    void FadeOut(double seconds);
    // Scales so the loudest sample reaches `peak` (a silent buffer stays silent).
    void Normalize(float peak);
};

// Deterministic noise source (xorshift), so every build makes identical files.
struct Noise {
    std::uint32_t state;
    explicit Noise(std::uint32_t seed) : state(seed ? seed : 1u) {}
    float Next();  // uniform in [-1, 1)
};

// Plucked string (Karplus-Strong) with a bright attack; `brightness` 0..1 sets the damping.
std::vector<float> Pluck(double freq, double seconds, float brightness, std::uint32_t seed);
// Bell-like tone: a few inharmonic partials with exponential decays.
std::vector<float> Bell(double freq, double seconds, float decay);
// Soft sustained tone with an attack and a release (a pad voice).
std::vector<float> PadVoice(double freq, double seconds, double attack, double release, float detune);
// Damped wooden click: noise burst through resonators plus a low knock.
std::vector<float> WoodClick(double baseFreq, double seconds, std::uint32_t seed);
// Short UI tick: a pitched blip that glides from `f0` to `f1`.
std::vector<float> Blip(double f0, double f1, double seconds);

// MIDI note number to frequency in Hz.
double NoteHz(int midi);

// Writes 16-bit PCM WAV; returns an error text, empty on success.
std::string WriteWav(const std::string& path, const Buffer& buffer);

}  // namespace soundgen
