#pragma once
// The audio player of a scene object: one clip with volume, pitch and looping.
#include "runtime/audio/AudioPlayer.h"
#include "runtime/core/Component.h"

// Puts an rt::AudioPlayer on an object; the sound stops when the object is switched off.
class AudioSource : public rt::Component {
    RT_COMPONENT(AudioSource)

public:
    void Serialize(rt::Fields& fields) override;

    void SetClip(rt::AudioClipPtr clip) { player_.SetClip(std::move(clip)); }
    const rt::AudioClipPtr& clip() const { return player_.Clip(); }
    void SetVolume(float volume) { player_.SetVolume(volume); }
    float volume() const { return player_.Volume(); }
    void SetPitch(float pitch) { player_.SetPitch(pitch); }
    float pitch() const { return player_.Pitch(); }
    void SetLoop(bool loop) { player_.SetLoop(loop); }
    bool loop() const { return player_.Loop(); }

    void Play() { player_.Play(); }
    void Stop() { player_.Stop(); }
    bool isPlaying() const { return player_.IsPlaying(); }
    rt::VoiceId voice() const { return player_.Voice(); }

protected:
    void OnDisable() override { player_.Stop(); }

private:
    rt::AudioPlayer player_;
};
