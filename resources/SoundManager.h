#pragma once
// Background music with fades and short sound effects from a pool of players.
#include <string>
#include <vector>

#include "framework/MonoSingleton.h"
#include "resources/AudioSource.h"
#include "runtime/audio/AudioClip.h"

// One request to play a sound.
struct AudioItem {
    rt::AudioClipPtr clip;
    float minInterval = 0.1f;  // a repeat of the same clip sooner than this is dropped
    float volume = 0.3f;
    float pitch = 1.0f;
    std::string name;
};

// When a clip was last started, for the minimum interval between repeats.
struct AudioKey {
    rt::AudioClipPtr key;
    float lastTime = -1000.0f;  // real seconds since start
};

// A player in use and where its fade stands.
struct AudioState {
    rt::Ref<AudioSource> audio;  // empty once its object is gone
    float stateTime = 0.0f;      // real seconds since start when this state began
    float length = 0.0f;         // the clip's length in seconds
    bool isFadingIn = false;
    bool isFadingOut = false;
    float fadeTime = 0.0f;
    float fadeOutStartVolume = 0.0f;
    AudioItem item;
};

// Plays the music as a looping, fading track and effects as one-shots, with one persisted
// on/off switch. Fades and the repeat limit run on real time.
class SoundManager : public MonoSingleton<SoundManager> {
    RT_COMPONENT(SoundManager)

public:
    static constexpr const char* LOCAL_KEY_MUSIC = "LOCAL_KEY_MUSIC";
    static constexpr const char* LOCAL_KEY_SOUND = "LOCAL_KEY_SOUND";

    // Boot step: the first players, then both volumes from the preferences (1 when absent).
    void Initialize();
    // Starts background music (looping, short fade-in) unless muted or already playing.
    void PlayerBG(const std::string& musicName);
    // Starts the last requested music again at the switch volume with a 0.1 s fade-in.
    void PlyaerCurrentBG();
    // A one-shot effect; nothing when muted, the clip is missing or it repeats within 0.1 s.
    void PlayerSound(const std::string& soundName, float volume = 1.0f, float pitch = 1.0f);
    // Fades out the first player of that music over 0.1 s.
    void StopMusic(const std::string& musicName);
    // Fades out every looping player over 0.1 s and forgets every started track.
    void StopAllMusic();
    void SetMusicMute(bool mute);
    void SetSoundMute(bool mute);
    bool IsMute() const { return _musicVolume <= 0.0f; }

    // State, for the settings screen, tests and diagnostics.
    float musicVolume() const { return _musicVolume; }
    float soundVolume() const { return _soundVolume; }
    const std::string& CurrentMusic() const { return currentMusic; }
    const std::vector<std::string>& StartedMusic() const { return _bgMusics; }
    const std::vector<AudioState>& PlayersInUse() const { return _audioState; }
    int IdlePlayerCount() const { return static_cast<int>(_soundSource.size()); }
    int PlayerCount() const { return static_cast<int>(_soundSource.size() + _audioState.size()); }

protected:
    void Update() override;

private:
    static float Now();
    void CreatePlayers(int count);
    AudioSource* TakePlayer(bool loop, float fadeTime, const AudioItem& item);
    void PlayLoop(const AudioItem& item, float fadeTime);
    void StartMusic(const std::string& name, float volume, float fadeTime);
    void StartFadeOut(AudioState& state, float fadeTime);
    void Release(std::size_t index);

    float _musicVolume = 1.0f;
    float _soundVolume = 1.0f;
    int _initCount = 3;
    std::vector<rt::Ref<AudioSource>> _soundSource;  // idle players, a stack: the back is the top
    std::vector<AudioKey> _audioKey;
    std::vector<AudioState> _audioState;
    std::vector<std::string> _bgMusics;
    std::string currentMusic;
};
