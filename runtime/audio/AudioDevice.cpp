/*
 * Numbers started sounds, records them when no real output is open, and owns the one device that
 * players reach. That device sits in a function-local slot: Device() fills an empty slot with a
 * silent recorder, while opening, switching or shutting down replaces or empties it. Replacing a
 * device destroys it with its records, so references into it end there.
 */
#include "runtime/audio/AudioDevice.h"

#include <algorithm>
#include <atomic>

#include "runtime/audio/SdlAudioDevice.h"

namespace rt {

namespace detail {
// Voice ids are unique across devices, so a player holding an id from a closed device
// can never stop a sound on the next one.
VoiceId NextVoiceId() {
    static std::atomic<VoiceId> next{1};
    VoiceId id = next.fetch_add(1);
    // 0 means no voice, so it is skipped when the 32-bit counter wraps: after 4294967295 the first
    // call yields 0 and the second 1.
    if (id == 0) id = next.fetch_add(1);
    return id;
}
}  // namespace detail

VoiceId SilentAudioDevice::Play(const AudioClipPtr& clip, float volume, float pitch, bool loop) {
    if (!clip) return 0;
    PlayedSound sound;
    sound.voice = detail::NextVoiceId();
    sound.clip = clip->Name();
    sound.volume = volume;
    sound.pitch = pitch;
    sound.loop = loop;
    sound.startedAt = now_ ? now_() : 0.0;
    sound.length = clip->Length();
    // Past the limit, the older half goes, except sounds still playing (a loop, a long clip).
    if (played_.size() >= kKeptRecords) {
        // With 1024 records, older is 1024 - 512 = 512; index++ comes first in the condition, so
        // it counts every record. If those 512 have all ended, 512 stay; if all still play, none
        // goes and the list grows past the limit.
        std::size_t older = played_.size() - kKeptRecords / 2, index = 0;
        std::erase_if(played_, [&](const PlayedSound& s) { return index++ < older && !Playing(s); });
    }
    played_.push_back(std::move(sound));
    return played_.back().voice;
}

PlayedSound* SilentAudioDevice::FindMutable(VoiceId voice) {
    for (auto it = played_.rbegin(); it != played_.rend(); ++it) {
        if (it->voice == voice) return &*it;
    }
    return nullptr;
}

const PlayedSound* SilentAudioDevice::Find(VoiceId voice) const {
    return const_cast<SilentAudioDevice*>(this)->FindMutable(voice);
}

void SilentAudioDevice::SetVolume(VoiceId voice, float volume) {
    // Changes after Stop are not recorded, but a one-shot that merely ran out still takes them.
    if (PlayedSound* sound = FindMutable(voice); sound && !sound->stopped)
        sound->volumeChanges.push_back(volume);
}

void SilentAudioDevice::Stop(VoiceId voice) {
    if (PlayedSound* sound = FindMutable(voice)) sound->stopped = true;
}

bool SilentAudioDevice::IsPlaying(VoiceId voice) const {
    const PlayedSound* sound = Find(voice);
    return sound != nullptr && Playing(*sound);
}

bool SilentAudioDevice::Playing(const PlayedSound& sound) const {
    if (sound.stopped) return false;
    if (sound.loop || !now_) return true;
    // A 1.5 second clip started at 2.0 still plays at 3.4 and has ended at 3.5.
    return now_() < sound.startedAt + sound.length;
}

std::vector<const PlayedSound*> SilentAudioDevice::PlaysOf(const std::string& clip) const {
    std::vector<const PlayedSound*> plays;
    for (const PlayedSound& sound : played_) {
        // The pointers lead into played_, so they hold only until the next Play or Clear.
        if (sound.clip == clip) plays.push_back(&sound);
    }
    return plays;
}

namespace {
std::unique_ptr<AudioDevice>& Current() {
    static std::unique_ptr<AudioDevice> device;
    return device;
}
}  // namespace

namespace Audio {

AudioDevice& Device() {
    auto& device = Current();
    if (!device) device = std::make_unique<SilentAudioDevice>();
    return *device;
}

bool OpenSdlOutput(std::string* error) {
    auto device = SdlAudioDevice::Open(error);
    if (!device) {
        Device();  // keep (or make) the silent one
        return false;
    }
    Current() = std::move(device);
    return true;
}

SilentAudioDevice& UseSilent() {
    auto silent = std::make_unique<SilentAudioDevice>();
    SilentAudioDevice& ref = *silent;
    Current() = std::move(silent);
    return ref;
}

SilentAudioDevice* Silent() {
    return dynamic_cast<SilentAudioDevice*>(&Device());
}

void Shutdown() {
    Current().reset();
}

}  // namespace Audio
}  // namespace rt
