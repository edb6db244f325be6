// The sound manager on the silent output: player pool, music fades, repeat guard, the switch.
#include <gtest/gtest.h>

#include "resources/AudioSource.h"
#include "resources/ResourceManager.h"
#include "resources/SoundManager.h"
#include "tests/resources/TestSupport.h"

namespace {

using restest::ResourceFixture;

// Time moves only when a test advances the virtual clock, and audio_ records what the manager
// plays. The tests can therefore check a volume at an exact moment and see voices that have
// already ended.
class SoundManagerTest : public ResourceFixture {
protected:
    void SetUp() override {
        ResourceFixture::SetUp();
        // Short fixture clips in front of the generated ones: 0.5 s each.
        for (const char* name : {"GameBgm", "click", "GameTurn", "GameWin", "GameFail", "GameEnter"}) {
            // 4000 mono frames at 8000 Hz make the half second that the timing checks below count
            // on.
            assets_->WriteBytes(std::string("Sound/") + name + ".wav", restest::MakeWav(1, 8000, 4000));
        }
    }
    // Initialize comes first, then a frame of zero length that runs the start callbacks without
    // moving the clock. Preferences that a test wants the manager to read have to be written
    // before this call.
    SoundManager* Start() {
        SoundManager* sound = SoundManager::Instance();
        sound->Initialize();
        Frame(0.0);  // Start runs
        return sound;
    }
    // Gives the latest play of the clip, or null if it was never played. The record keeps changing
    // as the voice fades or stops, so tests hold on to the pointer and look again after later
    // frames.
    const rt::PlayedSound* Last(const std::string& clip) const {
        auto plays = audio_->PlaysOf(clip);
        return plays.empty() ? nullptr : plays.back();
    }
};

TEST_F(SoundManagerTest, InitializeMakesThreeIdlePlayersAndReadsTheSwitch) {
    SoundManager* sound = Start();
    EXPECT_EQ(sound->IdlePlayerCount(), 3);
    for (const char* name : {"audio0", "audio1", "audio2"}) {
        // The holders are children of the manager's own object and stay inactive while their
        // player is idle.
        rt::GameObject* holder = sound->gameObject()->FindChild(name);
        ASSERT_NE(holder, nullptr) << name;
        EXPECT_FALSE(holder->activeSelf());
        EXPECT_NE(holder->GetComponent<AudioSource>(), nullptr);
    }
    // The fixture deletes all preferences before each test, so these are the values used when
    // nothing is stored.
    EXPECT_EQ(sound->musicVolume(), 1.0f);
    EXPECT_EQ(sound->soundVolume(), 1.0f);
    EXPECT_FALSE(sound->IsMute());
}

TEST_F(SoundManagerTest, StoredSwitchIsReadAtStart) {
    rt::Prefs::SetFloat(SoundManager::LOCAL_KEY_MUSIC, 0.0f);
    rt::Prefs::SetFloat(SoundManager::LOCAL_KEY_SOUND, 0.0f);
    SoundManager* sound = Start();
    EXPECT_TRUE(sound->IsMute());
    EXPECT_EQ(sound->soundVolume(), 0.0f);
    sound->PlayerSound("click");
    // With the switch off no play is recorded at all. A pitch of zero, tested further down, does
    // leave a record, at volume 0.
    EXPECT_TRUE(audio_->Played().empty());
}

TEST_F(SoundManagerTest, BootMusicLoopsAndFadesToPointThreeFive) {
    SoundManager* sound = Start();
    sound->PlayerBG("GameBgm");
    const rt::PlayedSound* music = Last("GameBgm");
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->loop);
    EXPECT_EQ(music->volume, 1.0f);  // the switch value until the first fade step
    Frame(0.005);
    // Half of 0.35 after 0.005 s: the fade climbs from 0 over 0.01 s, even though the voice was
    // started at 1.0.
    EXPECT_NEAR(music->CurrentVolume(), 0.175f, 1e-3);
    Frame(0.01);
    // 0.015 s have passed in total, beyond the end of the fade, and the volume stays on its
    // target.
    EXPECT_FLOAT_EQ(music->CurrentVolume(), 0.35f);
    // Asking again for a started track does nothing.
    sound->PlayerBG("GameBgm");
    EXPECT_EQ(audio_->PlaysOf("GameBgm").size(), 1u);
    EXPECT_EQ(sound->StartedMusic(), std::vector<std::string>{"GameBgm"});
}

TEST_F(SoundManagerTest, PoolGrowsByFourWhenEveryPlayerIsBusy) {
    SoundManager* sound = Start();
    // Three different clips, because the clock stands still here and the repeat guard would drop a
    // second request for the same one.
    for (const char* name : {"click", "GameTurn", "GameWin"}) sound->PlayerSound(name);
    EXPECT_EQ(sound->IdlePlayerCount(), 0);
    EXPECT_EQ(sound->PlayerCount(), 3);
    sound->PlayerSound("GameFail");
    // Three busy players plus four new ones make 7. The fourth sound takes one of the new ones,
    // which leaves 3 idle.
    EXPECT_EQ(sound->PlayerCount(), 7);
    EXPECT_EQ(sound->IdlePlayerCount(), 3);
    EXPECT_EQ(audio_->Played().size(), 4u);
    // The new players are named after the (empty) pool's size when each was made.
    EXPECT_NE(sound->gameObject()->FindChild("audio3"), nullptr);
}

TEST_F(SoundManagerTest, RepeatWithinPointOneSecondIsDropped) {
    SoundManager* sound = Start();
    struct Step {
        double advance;
        std::size_t plays;  // clicks heard so far
    };
    // Exactly 0.1 s is still too soon; just over it plays.
    const Step steps[] = {{0.0, 1}, {0.05, 1}, {0.05, 1}, {0.001, 2}, {0.0, 2}, {0.5, 3}};
    // The requests fall at 0, 0.05, 0.1, 0.101, 0.101 and 0.601 s, and those at 0, 0.101 and 0.601
    // are heard. The one at 0.101 plays although another was dropped 0.001 s earlier, so the guard
    // counts from the last sound played, not from the last request.
    for (const Step& s : steps) {
        rt::Clock::Main().Advance(s.advance);
        sound->PlayerSound("click");
        EXPECT_EQ(audio_->PlaysOf("click").size(), s.plays);
    }
    // The guard is per clip: another sound plays at once.
    sound->PlayerSound("GameTurn");
    EXPECT_EQ(audio_->PlaysOf("GameTurn").size(), 1u);
}

TEST_F(SoundManagerTest, EffectsPlayAtTheirVolumeAndPitchAndReturnAfterLengthPlusOneSecond) {
    SoundManager* sound = Start();
    sound->PlayerSound("GameWin", 1.0f, 1.0f);
    const rt::PlayedSound* win = Last("GameWin");
    ASSERT_NE(win, nullptr);
    EXPECT_FALSE(win->loop);
    EXPECT_EQ(win->volume, 1.0f);
    EXPECT_EQ(win->pitch, 1.0f);
    EXPECT_EQ(sound->PlayersInUse().size(), 1u);
    Frame(1.4);  // clip 0.5 s + 1 s grace not yet over
    EXPECT_EQ(sound->PlayersInUse().size(), 1u);
    // 1.6 s in total, past the 1.5 s after which the player goes back to the pool.
    Frame(0.2);
    EXPECT_EQ(sound->PlayersInUse().size(), 0u);
    EXPECT_EQ(sound->IdlePlayerCount(), 3);
    EXPECT_TRUE(win->stopped);  // the player's clip was cleared
}

TEST_F(SoundManagerTest, ZeroPitchIsWarnedAndSilent) {
    SoundManager* sound = Start();
    // The arguments after the name are volume and pitch. A pitch of zero is still played, but with
    // its volume forced to 0.
    sound->PlayerSound("GameTurn", 1.0f, 0.0f);
    EXPECT_TRUE(log_->Contains("Pitch is zero:GameTurn"));
    ASSERT_NE(Last("GameTurn"), nullptr);
    EXPECT_EQ(Last("GameTurn")->volume, 0.0f);
}

TEST_F(SoundManagerTest, MissingClipPlaysNothingAndLogsThePath) {
    SoundManager* sound = Start();
    sound->PlayerSound("NoSuchSound");
    EXPECT_TRUE(audio_->Played().empty());
    EXPECT_GE(CountLines("Sound/NoSuchSound asset == null pls check the path"), 1);
    // The failed request must not keep a player out of the pool.
    EXPECT_EQ(sound->IdlePlayerCount(), 3);
}

TEST_F(SoundManagerTest, MusicRequestedWhileOffStartsAtFullVolumeWhenSwitchedOn) {
    rt::Prefs::SetFloat(SoundManager::LOCAL_KEY_MUSIC, 0.0f);
    SoundManager* sound = Start();
    sound->PlayerBG("GameBgm");
    // While the switch is off, the request is only remembered as the current music. Switching on
    // uses that name to start the track.
    EXPECT_EQ(sound->CurrentMusic(), "GameBgm");
    EXPECT_TRUE(audio_->Played().empty());
    sound->SetMusicMute(false);
    // The fallback of -1 tells a key that was never stored from a stored 0.
    EXPECT_EQ(rt::Prefs::GetFloat(SoundManager::LOCAL_KEY_MUSIC, -1.0f), 1.0f);
    const rt::PlayedSound* music = Last("GameBgm");
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->loop);
    Frame(0.05);  // halfway through the 0.1 s fade-in towards 1.0
    EXPECT_NEAR(music->CurrentVolume(), 0.5f, 1e-3);
    Frame(0.06);
    // 0.11 s have passed, so the fade is over. Its target is 1.0 here, unlike the 0.35 of music
    // started while the switch is on.
    EXPECT_FLOAT_EQ(music->CurrentVolume(), 1.0f);
}

TEST_F(SoundManagerTest, SwitchingOffFadesMusicOutAndSilencesEffectsThenOnRestartsOnlyTheMusic) {
    SoundManager* sound = Start();
    sound->PlayerBG("GameBgm");
    // Long enough to finish the opening fade, so the fade-out below starts from exactly 0.35.
    Frame(0.02);
    sound->PlayerSound("GameEnter");
    const rt::PlayedSound* music = Last("GameBgm");
    const rt::PlayedSound* enter = Last("GameEnter");
    sound->SetMusicMute(true);
    EXPECT_TRUE(sound->IsMute());
    EXPECT_EQ(rt::Prefs::GetFloat(SoundManager::LOCAL_KEY_MUSIC, -1.0f), 0.0f);
    // The track leaves the started list at once, while its voice is still fading.
    EXPECT_TRUE(sound->StartedMusic().empty());
    Frame(0.05);
    EXPECT_NEAR(music->CurrentVolume(), 0.175f, 1e-3);  // half of 0.35
    Frame(0.06);
    EXPECT_TRUE(music->stopped);
    EXPECT_FALSE(enter->stopped);  // effects play to their end
    Frame(0.1);
    sound->PlayerSound("click");
    EXPECT_TRUE(audio_->PlaysOf("click").empty());

    // Counted just before switching on. Exactly one more play means that neither the earlier
    // effect nor the click refused while muted is started now.
    const std::size_t before = audio_->Played().size();
    sound->SetMusicMute(false);
    ASSERT_EQ(audio_->Played().size(), before + 1);
    EXPECT_EQ(audio_->Played().back().clip, "GameBgm");
    EXPECT_TRUE(audio_->Played().back().loop);
}

TEST_F(SoundManagerTest, StopMusicFadesOnlyThatTrack) {
    SoundManager* sound = Start();
    sound->PlayerBG("GameBgm");
    sound->PlayerBG("GameWin");
    Frame(0.02);
    sound->StopMusic("GameBgm");
    // A name that is not playing is ignored and leaves the other track alone.
    sound->StopMusic("NotStarted");
    EXPECT_EQ(sound->StartedMusic(), std::vector<std::string>{"GameWin"});
    Frame(0.11);
    EXPECT_TRUE(Last("GameBgm")->stopped);
    EXPECT_FALSE(Last("GameWin")->stopped);
    // The current music is the last one requested, so stopping the older track does not change it.
    EXPECT_EQ(sound->CurrentMusic(), "GameWin");
}

// Stopped, started again and stopped again within the fade: the new player must stop too.
TEST_F(SoundManagerTest, RestartedMusicStopsEvenWhileTheOldCopyFades) {
    SoundManager* sound = Start();
    sound->PlayerBG("GameBgm");
    Frame(0.02);
    sound->StopMusic("GameBgm");
    // Accepted although the old voice is still audible, because stopping has already taken the
    // name off the started list.
    sound->PlayerBG("GameBgm");
    sound->PlayerSound("GameBgm");  // an effect of the same name is no music player
    Frame(0.02);
    sound->StopMusic("GameBgm");
    // Twice the 0.1 s fade, so both music voices have had time to end.
    Frame(0.2);
    Frame(0.0);  // a release lets the next player wait one frame
    // Music loops and the effect does not, so the loop flag picks out the two voices that must
    // have stopped.
    for (const rt::PlayedSound* play : audio_->PlaysOf("GameBgm")) {
        if (play->loop) EXPECT_TRUE(play->stopped) << "voice " << play->voice;
    }
    // Two music starts and one effect.
    EXPECT_EQ(audio_->PlaysOf("GameBgm").size(), 3u);
}

TEST_F(SoundManagerTest, PlayersDestroyedUnderTheManagerAreReplaced) {
    SoundManager* sound = Start();
    sound->PlayerSound("click");
    // Someone destroys every player object, idle or busy.
    for (int i = 0; i < 3; ++i) rt::Destroy(sound->gameObject()->FindChild("audio" + std::to_string(i)));
    // Two frames of zero length let the destruction take effect and the manager notice it. No clip
    // time passes, so the busy player leaves the in-use list because its object is gone, not
    // because its sound ended.
    Frame(0.0);
    Frame(0.0);
    EXPECT_EQ(sound->PlayersInUse().size(), 0u);
    sound->PlayerSound("GameTurn");
    ASSERT_EQ(audio_->PlaysOf("GameTurn").size(), 1u);
    EXPECT_EQ(sound->PlayersInUse().size(), 1u);
}

TEST_F(SoundManagerTest, SoundSwitchIsStoredButChangesNoPlayback) {
    SoundManager* sound = Start();
    sound->SetSoundMute(true);
    EXPECT_EQ(rt::Prefs::GetFloat(SoundManager::LOCAL_KEY_SOUND, -1.0f), 0.0f);
    sound->PlayerSound("click");
    ASSERT_NE(Last("click"), nullptr);
    // Only the stored value changed: the click still plays at full volume in this session.
    EXPECT_EQ(Last("click")->volume, 1.0f);
}

TEST_F(SoundManagerTest, UnmutingBeforeAnyMusicStartsNothing) {
    SoundManager* sound = Start();
    sound->SetMusicMute(true);
    sound->SetMusicMute(false);
    EXPECT_TRUE(audio_->Played().empty());
    // With no music remembered, switching on must not try to load a clip at all, which would show
    // up as a missing-asset line.
    EXPECT_FALSE(log_->Contains("asset == null"));
}

}  // namespace
