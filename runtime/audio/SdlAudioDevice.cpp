/*
 * Plays clips through SDL_mixer by converting each one to the output format and keeping the result
 * for reuse. A start first clears finished channels and drops conversions of dead clips, then
 * finds or makes the conversion, plays it and records voice and chunk under the channel's index.
 * Later volume, stop and status calls search that record for the voice. Those two per-channel
 * lists must stay as long as the mixer's own channel count, and a chunk must outlive its playback.
 */
#include "runtime/audio/SdlAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace rt {

namespace {
constexpr int kInitialChannels = 16;
}

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) *error = std::string("SDL audio: ") + SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        if (error) *error = std::string("SDL_mixer: ") + Mix_GetError();
        // Undoes the successful subsystem start above, so a failed open leaves nothing running.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int rate = 0, channels = 0;
    Uint16 format = 0;
    // The opened output may differ from what was requested, so conversions target the values
    // reported here.
    Mix_QuerySpec(&rate, &format, &channels);
    Mix_AllocateChannels(kInitialChannels);
    return std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice(rate, format, channels));
}

SdlAudioDevice::SdlAudioDevice(int rate, unsigned short format, int channels)
    : rate_(rate),
      format_(format),
      channels_(channels),
      channelVoice_(kInitialChannels, 0),
      channelChunk_(kInitialChannels, nullptr) {}

// Order matters: playback halts before the chunks it reads are freed, and chunks are freed before
// the mixer closes.
SdlAudioDevice::~SdlAudioDevice() {
    Mix_HaltChannel(-1);
    for (auto& [key, converted] : converted_) Mix_FreeChunk(converted.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Returns the cached conversion for this clip and pitch, or builds one; null means conversion
// failed. The key holds a bare address, so the weak reference stored beside it tells whether the
// entry still belongs to a living clip.
SdlAudioDevice::Converted* SdlAudioDevice::Convert(const AudioClipPtr& clip, int pitchPercent) {
    const auto key = std::make_pair(clip.get(), pitchPercent);
    if (auto it = converted_.find(key); it != converted_.end()) {
        if (!it->second.clip.expired()) return &it->second;
        // A new clip at a freed clip's address: the old sound must stop before its buffer goes.
        for (std::size_t ch = 0; ch < channelChunk_.size(); ++ch) {
            if (channelChunk_[ch] == it->second.chunk) {
                Mix_HaltChannel(static_cast<int>(ch));
                channelChunk_[ch] = nullptr;
                channelVoice_[ch] = 0;
            }
        }
        Mix_FreeChunk(it->second.chunk);
        converted_.erase(it);
    }
    // Playing at a higher pitch is playing the samples as if they were recorded slower.
    const int sourceRate = std::max(1, clip->SampleRate() * pitchPercent / 100);
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip->Channels()), sourceRate, format_,
                          static_cast<Uint8>(channels_), rate_) < 0) {
        return nullptr;
    }
    Converted converted;
    converted.clip = clip;
    const auto sourceBytes = clip->Samples().size() * sizeof(std::int16_t);
    cvt.len = static_cast<int>(sourceBytes);
    // SDL converts in place and can need up to len_mult times the source size along the way, so
    // the buffer is sized for that first and trimmed to the real length afterwards.
    converted.buffer.resize(sourceBytes * static_cast<std::size_t>(std::max(1, cvt.len_mult)));
    if (sourceBytes > 0) std::memcpy(converted.buffer.data(), clip->Samples().data(), sourceBytes);
    cvt.buf = converted.buffer.data();
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) return nullptr;
    const auto length = static_cast<Uint32>(cvt.needed ? cvt.len_cvt : cvt.len);
    converted.buffer.resize(length);
    // The chunk points into this buffer without copying it, so the buffer must not be resized from
    // here on. Moving the vector into the map is fine, since its storage keeps its address.
    converted.chunk = Mix_QuickLoad_RAW(converted.buffer.data(), length);
    if (!converted.chunk) return nullptr;
    return &converted_.emplace(key, std::move(converted)).first->second;
}

// Frees conversions whose clip is gone and whose chunk is on no channel. It relies on finished
// channels having been cleared beforehand; otherwise their chunks would still look in use.
void SdlAudioDevice::ForgetUnusedClips() {
    for (auto it = converted_.begin(); it != converted_.end();) {
        const bool inUse =
            std::find(channelChunk_.begin(), channelChunk_.end(), it->second.chunk) != channelChunk_.end();
        if (it->second.clip.expired() && !inUse) {
            Mix_FreeChunk(it->second.chunk);
            it = converted_.erase(it);
        } else {
            ++it;
        }
    }
}

VoiceId SdlAudioDevice::Play(const AudioClipPtr& clip, float volume, float pitch, bool loop) {
    if (!clip || clip->Samples().empty()) return 0;
    // Channels that ended by themselves still list their chunk, so they are cleared before the
    // cleanup below looks at them.
    for (std::size_t ch = 0; ch < channelChunk_.size(); ++ch) {
        if (!Mix_Playing(static_cast<int>(ch))) channelChunk_[ch] = nullptr;
    }
    ForgetUnusedClips();
    // Rounding to whole percent limits the number of cached versions: 1.004 shares the entry for
    // 100. A pitch of 0 is raised to 25 percent.
    const int pitchPercent = static_cast<int>(std::lround(std::clamp(pitch, 0.25f, 4.0f) * 100.0f));
    Converted* converted = Convert(clip, pitchPercent);
    if (!converted) return 0;
    // The first -1 picks any free channel; the loop count is -1 for endless and 0 for a single
    // pass.
    int channel = Mix_PlayChannel(-1, converted->chunk, loop ? -1 : 0);
    if (channel < 0) {
        // Every channel busy: double them rather than drop the sound.
        const int count = static_cast<int>(channelVoice_.size()) * 2;
        // Mixer and both lists grow together, 16 to 32 the first time, so a channel number stays a
        // valid index.
        Mix_AllocateChannels(count);
        channelVoice_.resize(static_cast<std::size_t>(count), 0);
        channelChunk_.resize(static_cast<std::size_t>(count), nullptr);
        channel = Mix_PlayChannel(-1, converted->chunk, loop ? -1 : 0);
        if (channel < 0) return 0;
    }
    // A mixer channel keeps the volume of its previous sound, so it is set on every start. 0.5
    // becomes 64 of 128.
    Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    const VoiceId voice = detail::NextVoiceId();
    channelVoice_[static_cast<std::size_t>(channel)] = voice;
    channelChunk_[static_cast<std::size_t>(channel)] = converted->chunk;
    return voice;
}

int SdlAudioDevice::ChannelOf(VoiceId voice) const {
    // Idle slots hold 0, so searching for 0 would wrongly match one.
    if (voice == 0) return -1;
    for (std::size_t ch = 0; ch < channelVoice_.size(); ++ch) {
        if (channelVoice_[ch] == voice) return static_cast<int>(ch);
    }
    return -1;
}

void SdlAudioDevice::SetVolume(VoiceId voice, float volume) {
    const int channel = ChannelOf(voice);
    if (channel >= 0)
        Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

void SdlAudioDevice::Stop(VoiceId voice) {
    const int channel = ChannelOf(voice);
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    // Forgetting the voice makes later calls with it do nothing, and clearing the chunk lets its
    // conversion be freed once the clip is gone.
    channelVoice_[static_cast<std::size_t>(channel)] = 0;
    channelChunk_[static_cast<std::size_t>(channel)] = nullptr;
}

bool SdlAudioDevice::IsPlaying(VoiceId voice) const {
    const int channel = ChannelOf(voice);
    // A voice stays listed after its sound ends naturally, until the channel is reused, so the
    // mixer must be asked as well.
    return channel >= 0 && Mix_Playing(channel) != 0;
}

}  // namespace rt
