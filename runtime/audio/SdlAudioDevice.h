// SDL2_mixer output; private to runtime/audio (the game reaches it through Audio::OpenSdlOutput).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "runtime/audio/AudioDevice.h"

struct Mix_Chunk;

namespace rt {

namespace detail {
VoiceId NextVoiceId();
}

// Plays clips on SDL2_mixer channels; each clip is converted once per pitch to the device
// format (a different pitch is a resampling of the clip).
class SdlAudioDevice final : public AudioDevice {
public:
    static std::unique_ptr<SdlAudioDevice> Open(std::string* error);
    ~SdlAudioDevice() override;

    VoiceId Play(const AudioClipPtr& clip, float volume, float pitch, bool loop) override;
    void SetVolume(VoiceId voice, float volume) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    std::string Name() const override { return "sdl2_mixer"; }

private:
    // One converted clip at one pitch; the buffer belongs to us, the chunk only points at it.
    struct Converted {
        std::weak_ptr<const AudioClip> clip;
        std::vector<unsigned char> buffer;
        Mix_Chunk* chunk = nullptr;
    };
    SdlAudioDevice(int rate, unsigned short format, int channels);
    Converted* Convert(const AudioClipPtr& clip, int pitchPercent);
    void ForgetUnusedClips();
    int ChannelOf(VoiceId voice) const;

    int rate_;
    unsigned short format_;
    int channels_;
    std::map<std::pair<const AudioClip*, int>, Converted> converted_;
    std::vector<VoiceId> channelVoice_;  // which voice each mixer channel plays
    std::vector<Mix_Chunk*> channelChunk_;
};

}  // namespace rt
