// A sound source: one clip with volume, pitch and looping, played on the current device.
#pragma once

#include "runtime/audio/AudioDevice.h"

namespace rt {

// Plays one clip at a time, the way a scene object's audio source does.
class AudioPlayer {
public:
    AudioPlayer() = default;
    AudioPlayer(const AudioPlayer&) = delete;
    AudioPlayer& operator=(const AudioPlayer&) = delete;
    ~AudioPlayer();

    // Changing the clip stops what is playing.
    void SetClip(AudioClipPtr clip);
    const AudioClipPtr& Clip() const { return clip_; }
    // Volume 0..1 (clamped); applies at once to a playing sound.
    void SetVolume(float volume);
    float Volume() const { return volume_; }
    // Playback speed, clamped to -3..3 as stored; the device plays at least 0.25 and at
    // most 4 times the speed, and a pitch of 0 or below is heard as silence.
    void SetPitch(float pitch);
    float Pitch() const { return pitch_; }
    void SetLoop(bool loop) { loop_ = loop; }
    bool Loop() const { return loop_; }

    // Starts the clip from its beginning (restarting it when already playing).
    void Play();
    void Stop();
    bool IsPlaying() const;
    VoiceId Voice() const { return voice_; }

private:
    AudioClipPtr clip_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    VoiceId voice_ = 0;
};

}  // namespace rt
