#include "resources/SoundManager.h"

#include <algorithm>

#include "resources/AudioSource.h"
#include "resources/ResourceManager.h"
#include "runtime/audio/AudioDevice.h"
#include "runtime/core/Clock.h"
#include "runtime/core/Log.h"
#include "runtime/core/Prefs.h"

namespace {
constexpr const char* kTag = "SoundManager";
constexpr int kGrowBy = 4;             // players added when every one is busy
constexpr float kMusicVolume = 0.35f;  // music as started at boot
constexpr float kBootFadeIn = 0.01f;
constexpr float kResumeFadeIn = 0.1f;
constexpr float kStopFadeOut = 0.1f;
constexpr float kOneShotGrace = 1.0f;  // a one-shot's player is kept this long past its clip
}  // namespace

float SoundManager::Now() {
    return static_cast<float>(rt::Time::realtimeSinceStartup());
}

void SoundManager::Initialize() {
    CreatePlayers(_initCount);
    _musicVolume = rt::Prefs::GetFloat(LOCAL_KEY_MUSIC, 1.0f);
    _soundVolume = rt::Prefs::GetFloat(LOCAL_KEY_SOUND, 1.0f);
    // Headless, the silent output ends one-shots on the same real time the fades use.
    if (rt::SilentAudioDevice* silent = rt::Audio::Silent())
        silent->SetTimeSource([] { return rt::Time::realtimeSinceStartup(); });
}

void SoundManager::CreatePlayers(int count) {
    for (int i = 0; i < count; ++i) {
        rt::GameObject* holder =
            rt::GameObject::Create("audio" + std::to_string(_soundSource.size()), gameObject());
        auto* source = holder->AddComponent<AudioSource>();
        holder->SetActive(false);
        _soundSource.push_back(source);
    }
}

AudioSource* SoundManager::TakePlayer(bool loop, float fadeTime, const AudioItem& item) {
    // A player whose object was destroyed under us is dropped, not reused.
    AudioSource* source = nullptr;
    while (!source) {
        if (_soundSource.empty()) CreatePlayers(kGrowBy);
        source = _soundSource.back().Get();
        _soundSource.pop_back();
    }
    source->gameObject()->SetActive(true);
    source->SetLoop(loop);
    AudioState state;
    state.audio = source;
    state.stateTime = Now();
    state.length = item.clip ? item.clip->Length() : 0.0f;
    state.isFadingIn = loop;
    state.isFadingOut = false;
    state.fadeTime = fadeTime;
    state.fadeOutStartVolume = 0.0f;
    state.item = item;
    _audioState.push_back(std::move(state));
    return source;
}

void SoundManager::PlayLoop(const AudioItem& item, float fadeTime) {
    if (!item.clip) return;
    AudioSource* source = TakePlayer(true, fadeTime, item);
    source->SetClip(item.clip);
    source->SetVolume(_musicVolume);
    source->Play();
}

void SoundManager::StartMusic(const std::string& name, float volume, float fadeTime) {
    if (std::find(_bgMusics.begin(), _bgMusics.end(), name) != _bgMusics.end()) return;
    _bgMusics.push_back(name);
    AudioItem item;
    item.name = name;
    item.volume = volume;
    ResourceManager* resources = ResourceManager::Instance();
    item.clip = resources ? resources->LoadAudioClip(name) : nullptr;
    PlayLoop(item, fadeTime);
}

void SoundManager::PlayerBG(const std::string& musicName) {
    currentMusic = musicName;
    if (IsMute()) return;
    StartMusic(musicName, kMusicVolume, kBootFadeIn);
}

void SoundManager::PlyaerCurrentBG() {
    // Nothing was ever requested: there is no track to resume (and no path to complain about).
    if (currentMusic.empty()) return;
    StartMusic(currentMusic, _musicVolume, kResumeFadeIn);
}

void SoundManager::PlayerSound(const std::string& soundName, float volume, float pitch) {
    // 1. The one switch silences effects too.
    if (IsMute()) return;
    // 2. The request.
    AudioItem item;
    item.name = soundName;
    item.volume = volume;
    item.pitch = pitch;
    ResourceManager* resources = ResourceManager::Instance();
    item.clip = resources ? resources->LoadAudioClip(soundName) : nullptr;
    if (!item.clip) return;
    // 3. A repeat within the minimum interval is dropped.
    const float now = Now();
    auto key = std::find_if(_audioKey.begin(), _audioKey.end(),
                            [&](const AudioKey& k) { return k.key == item.clip; });
    if (key == _audioKey.end()) key = _audioKey.insert(_audioKey.end(), AudioKey{item.clip, -1000.0f});
    if (now - key->lastTime <= item.minInterval) return;
    key->lastTime = now;
    // 4. Play it once on a pooled player.
    AudioSource* source = TakePlayer(false, 0.0f, item);
    source->SetVolume(item.volume);
    source->SetPitch(item.pitch);
    source->SetClip(item.clip);
    source->Play();
    if (source->pitch() == 0.0f) rt::Log::Warning(kTag, "Pitch is zero:" + item.clip->Name());
}

void SoundManager::StartFadeOut(AudioState& state, float fadeTime) {
    state.stateTime = Now();
    state.isFadingIn = false;
    state.isFadingOut = true;
    state.fadeTime = fadeTime;
    AudioSource* source = state.audio.Get();
    state.fadeOutStartVolume = source ? source->volume() : 0.0f;
}

void SoundManager::StopMusic(const std::string& musicName) {
    auto started = std::find(_bgMusics.begin(), _bgMusics.end(), musicName);
    if (started == _bgMusics.end()) return;
    // The track's player is the first looping one of that name that is not already on its
    // way out: an effect of the same name, or an earlier copy still fading, would leave the
    // music playing with nothing left to stop it.
    for (AudioState& state : _audioState) {
        if (state.item.name == musicName && state.audio && state.audio->loop() && !state.isFadingOut) {
            StartFadeOut(state, kStopFadeOut);
            break;
        }
    }
    _bgMusics.erase(started);
}

void SoundManager::StopAllMusic() {
    for (AudioState& state : _audioState) StartFadeOut(state, kStopFadeOut);
    _bgMusics.clear();
}

void SoundManager::SetMusicMute(bool mute) {
    if (mute) {
        StopAllMusic();
        _musicVolume = 0.0f;
    } else {
        _musicVolume = 1.0f;
        PlyaerCurrentBG();
    }
    rt::Prefs::SetFloat(LOCAL_KEY_MUSIC, _musicVolume);
}

void SoundManager::SetSoundMute(bool mute) {
    _soundVolume = mute ? 0.0f : 1.0f;
    rt::Prefs::SetFloat(LOCAL_KEY_SOUND, _soundVolume);
}

void SoundManager::Release(std::size_t index) {
    AudioSource* source = _audioState[index].audio.Get();
    _audioState.erase(_audioState.begin() + static_cast<std::ptrdiff_t>(index));
    if (!source) return;
    source->SetClip(nullptr);
    source->gameObject()->SetActive(false);
    _soundSource.push_back(source);
}

void SoundManager::Update() {
    const float now = Now();
    // The walk moves on after a release, so the entry that slid into the freed index waits
    // for the next frame; nothing is lost by that one-frame delay.
    for (std::size_t i = 0; i < _audioState.size(); ++i) {
        AudioState& state = _audioState[i];
        AudioSource* source = state.audio.Get();
        if (!source) {  // its object was destroyed: forget it like a release
            _audioState.erase(_audioState.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        const float t = now - state.stateTime;
        if (source->loop()) {
            if (state.isFadingIn) {
                if (t >= state.fadeTime) {
                    source->SetVolume(state.item.volume);
                    state.isFadingIn = false;
                } else {
                    source->SetVolume(t / state.fadeTime * state.item.volume);
                }
            } else if (state.isFadingOut) {
                if (t < state.fadeTime) {
                    source->SetVolume(state.fadeOutStartVolume * (1.0f - t / state.fadeTime));
                } else {
                    source->SetVolume(0.0f);
                    Release(i);
                }
            }
        } else if (t > state.length + kOneShotGrace) {
            Release(i);
        }
    }
}
