// Decoded sound clips: 16-bit PCM in memory, parsed from WAV files.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace rt {

// A decoded sound, shared by every player that plays it.
class AudioClip {
public:
    // Parses a RIFF/WAVE image (PCM 8, 16, 24 or 32 bit, or 32-bit float; any channel
    // count of 1 or 2) into 16-bit samples. On failure returns null and sets `error`.
    static std::shared_ptr<AudioClip> FromWavBytes(std::string name, std::span<const std::uint8_t> bytes,
                                                   std::string* error);
    // Reads and parses a WAV file; the clip is named after the file without extension.
    static std::shared_ptr<AudioClip> LoadFile(const std::string& path, std::string* error);
    // Wraps samples made in memory (interleaved when stereo).
    static std::shared_ptr<AudioClip> FromSamples(std::string name, int channels, int sampleRate,
                                                  std::vector<std::int16_t> samples);

    const std::string& Name() const { return name_; }
    int Channels() const { return channels_; }
    int SampleRate() const { return sampleRate_; }
    std::size_t Frames() const { return samples_.size() / static_cast<std::size_t>(channels_); }
    // Length in seconds.
    float Length() const;
    const std::vector<std::int16_t>& Samples() const { return samples_; }

    AudioClip(std::string name, int channels, int sampleRate, std::vector<std::int16_t> samples);

private:
    std::string name_;
    int channels_;
    int sampleRate_;
    std::vector<std::int16_t> samples_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace rt
