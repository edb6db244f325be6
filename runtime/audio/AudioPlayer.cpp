#include "runtime/audio/AudioPlayer.h"

#include <algorithm>

namespace rt {

AudioPlayer::~AudioPlayer() {
    Stop();
}

void AudioPlayer::SetClip(AudioClipPtr clip) {
    if (clip == clip_) return;
    Stop();
    clip_ = std::move(clip);
}

void AudioPlayer::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (voice_ != 0 && pitch_ > 0.0f) Audio::Device().SetVolume(voice_, volume_);
}

void AudioPlayer::SetPitch(float pitch) {
    pitch_ = std::clamp(pitch, -3.0f, 3.0f);
}

void AudioPlayer::Play() {
    Stop();
    if (!clip_) return;
    // A zero or reversed pitch has no forward playback: the source runs but is heard as silence.
    const bool audible = pitch_ > 0.0f;
    voice_ = Audio::Device().Play(clip_, audible ? volume_ : 0.0f, pitch_, loop_);
}

void AudioPlayer::Stop() {
    if (voice_ != 0) Audio::Device().Stop(voice_);
    voice_ = 0;
}

bool AudioPlayer::IsPlaying() const {
    return voice_ != 0 && Audio::Device().IsPlaying(voice_);
}

}  // namespace rt
