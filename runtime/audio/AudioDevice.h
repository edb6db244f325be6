// Sound output: the device interface, the silent recording device, and the process-wide choice.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/audio/AudioClip.h"

namespace rt {

// Handle of one started sound on a device; 0 means none.
using VoiceId = std::uint32_t;

// Where players send their sound: SDL2_mixer in the window, the silent recorder headless.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // Starts `clip` from its beginning; returns 0 when it cannot be started.
    virtual VoiceId Play(const AudioClipPtr& clip, float volume, float pitch, bool loop) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual bool IsPlaying(VoiceId voice) const = 0;
    virtual std::string Name() const = 0;
};

// One sound the silent device was asked to play, with everything done to it since.
struct PlayedSound {
    VoiceId voice = 0;
    std::string clip;
    float volume = 0.0f;  // the volume it started with
    float pitch = 1.0f;
    bool loop = false;
    double startedAt = 0.0;            // time source reading at the start (0 without one)
    double length = 0.0;               // the clip's length in seconds
    std::vector<float> volumeChanges;  // every later SetVolume, in order
    bool stopped = false;

    float CurrentVolume() const { return volumeChanges.empty() ? volume : volumeChanges.back(); }
};

// A device that plays nothing and records everything, so headless runs and tests can see
// what would have been heard. With a time source a one-shot ends after its clip's length;
// without one it plays until stopped. A long run keeps the newest kKeptRecords records: older
// sounds that have ended are dropped, so the record does not grow with every stone played.
class SilentAudioDevice final : public AudioDevice {
public:
    static constexpr std::size_t kKeptRecords = 1024;

    VoiceId Play(const AudioClipPtr& clip, float volume, float pitch, bool loop) override;
    void SetVolume(VoiceId voice, float volume) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    std::string Name() const override { return "silent"; }

    void SetTimeSource(std::function<double()> now) { now_ = std::move(now); }
    const std::vector<PlayedSound>& Played() const { return played_; }
    const PlayedSound* Find(VoiceId voice) const;
    // Every start of the clip named `clip`, oldest first.
    std::vector<const PlayedSound*> PlaysOf(const std::string& clip) const;
    void Clear() { played_.clear(); }

private:
    PlayedSound* FindMutable(VoiceId voice);
    bool Playing(const PlayedSound& sound) const;
    std::vector<PlayedSound> played_;
    std::function<double()> now_;
};

// The process-wide output. Until a device is opened, sound goes to a silent device.
namespace Audio {
// The device players use now.
AudioDevice& Device();
// Opens SDL2_mixer output; on failure keeps the silent device and returns false with `error`.
bool OpenSdlOutput(std::string* error);
// Makes a fresh silent device current and returns it (tests, headless runs).
SilentAudioDevice& UseSilent();
// The current device when it is the silent one, else null.
SilentAudioDevice* Silent();
// Closes the current device; sound goes to a new silent device afterwards.
void Shutdown();
}  // namespace Audio

}  // namespace rt
