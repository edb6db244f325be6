#pragma once
// The player's persistent state: records per difficulty, puzzle stars and progress, the daily
// challenge, the free counters and the interstitial timer. Nothing is kept in memory: every
// read goes to the preferences store and every write is committed there at once.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "framework/MonoSingleton.h"
#include "framework/Types.h"

// Counts of finished games against one difficulty.
struct AILevelDataInfo {
    std::string name;
    std::int32_t win = 0;
    std::int32_t lose = 0;
    std::int32_t draw = 0;

    void ResetData() { win = lose = draw = 0; }
    // Sums stop at the largest count instead of wrapping (each count may already be at it).
    void AddData(const AILevelDataInfo& info) {
        win = SaturatingAdd(win, info.win);
        lose = SaturatingAdd(lose, info.lose);
        draw = SaturatingAdd(draw, info.draw);
    }
    static std::int32_t SaturatingAdd(std::int32_t a, std::int32_t b) {
        const std::int64_t sum = static_cast<std::int64_t>(a) + b;
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, INT32_MIN, INT32_MAX));
    }
};

// The player data manager, a component singleton under "Main".
class PlayerData : public MonoSingleton<PlayerData> {
    RT_COMPONENT(PlayerData)

public:
    // Key constants, spelled as they are stored (the misspellings are part of saved profiles).
    static constexpr const char* key_AIData = "key_AIData";
    static constexpr const char* key_LevelData = "key_LevelData";
    static constexpr const char* key_CurLevel = "key_CurLevel";
    static constexpr const char* key_CurCountLevel = "key_CurCountLevel";
    static constexpr const char* key_LevelUseTime = "key_LevelUseTime";
    static constexpr const char* key_LevelMinUseTime = "key_LevelMinUseTime";
    static constexpr const char* key_ChallengeTrueLv = "key_ChallengeTrueLv";
    static constexpr const char* key_TodayChallenged = "key_TodayChallenged";
    static constexpr const char* key_challengeTime = "key_challenageTime";
    static constexpr const char* key_freebackTimes = "key_freebackTimes";
    static constexpr const char* key_freeTipsTimes = "key_freeTipsTimes";
    static constexpr const char* key_challengeFreebackTimes = "challengeFreebackTimes";
    static constexpr const char* key_freeChallengeTipsTimes = "key_challengefreeTipsTimes";
    static constexpr const char* key_newPlayer = "key_newPlayer";                              // plain
    static constexpr const char* key_InterstitialVideoAdTime = "key_InterstitialVideoAdTime";  // plain
    static constexpr const char* key_pvpDeep = "key_pvpDeep";                                  // plain

    // --- Lifecycle -------------------------------------------------------------------------
    // Boot: seeds a new player, restarts the interstitial timer, clears yesterday's challenge.
    void LoadData();
    // True exactly once in the player's life (and records that it happened).
    bool isNewPlayer();
    // True while the player has never loaded (no write).
    bool GetNewPlayer();
    // Nothing to do: every value is already in the store.
    void SaveData() {}

    // --- Language ----------------------------------------------------------------------------
    // The device language now (Chinese for any Chinese variant, else English), also kept in
    // _currenLanguage.
    EAppLanguage CurrentLanguage();
    void SetCurrentLanguage(EAppLanguage language) { _currenLanguage = language; }

    // --- Records against the computer --------------------------------------------------------
    // Kept per rule set and difficulty. Freestyle and renju keep the keys they always had (one
    // record for both, as before rule sets); standard and caro have keys of their own.
    static std::string AIDataKey(std::uint32_t AIlv, GameResult result, RuleSet rule);
    void SetAIData(std::uint32_t AIlv, GameResult result, RuleSet rule = RuleSet::Freestyle);
    std::int32_t GetAIData(std::uint32_t AIlv, GameResult result, RuleSet rule = RuleSet::Freestyle);
    AILevelDataInfo GetAIDataInfo(std::uint32_t AIlv, RuleSet rule = RuleSet::Freestyle);
    void GetAIDataInfo(std::uint32_t AIlv, AILevelDataInfo& info, RuleSet rule = RuleSet::Freestyle);

    // --- Puzzle levels (level id = chapter * 10000 + number) --------------------------------------
    void SetLevelData(std::uint32_t levelID, std::int32_t star);
    std::int32_t GetLevelData(std::uint32_t levelID);
    std::int32_t GetCurLevel();                       // furthest level id passed, 0 before any
    std::int32_t GetCurLevelID(std::uint32_t bigID);  // level to play next in a chapter
    // 1-based place, in the level table, of the furthest level passed; 0 when it has none.
    std::int32_t GetLevelCount();
    void SetLevelUseTime(std::int32_t levelID, std::int32_t levelUseTime);
    std::int32_t GetLevelUseTime(std::int32_t levelID);
    // Keeps the lowest time; a stored 0 means none yet.
    void SetLevelMinUseTime(std::int32_t levelID, std::int32_t levelUseTime);
    std::int32_t GetLevelMinUseTime(std::int32_t levelID);

    // --- Daily challenge -----------------------------------------------------------------------
    std::int32_t GetTrueChallengeLV();  // 1..count; a stored 0 is stored as 1 first
    // Advances the map number, back to 1 after the number of challenge maps.
    void SetPlayerChallengeLv();
    void SetPlayerChallengeLv(std::int32_t challengeCount);
    std::int32_t GetTodayChallenged();
    void SetTodayChallenged(std::int32_t challenged);
    void SetLastChallengeTime();  // a challenge starts: now
    void SetChallengedTime();     // a challenge is won: now
    // The stored challenge time falls on another local date than today (also when none).
    bool ChallengedNewDay();
    // The stored challenge time falls on today's local date: another try needs a video.
    bool NeedAdInChallenge();

    // --- Free counters (never below 0 through the use operations) -------------------------------
    std::int32_t GetFreeBackTimes();
    void AddFreeBackTimes() { AddFreeBackTimes(5); }
    void AddFreeBackTimes(std::int32_t times);
    void UseFreeBack();
    std::int32_t GetFreeTipsTimes();
    void AddFreeTipsTimes();
    void UseFreeTips();
    std::int32_t GetChallengeFreeBackTimes();
    void AddChallengeFreeBackTimes();
    void UseChallengeFreeBack();
    std::int32_t GetChallengeFreeTipsTimes();
    void AddChallengeFreeTipsTimes();
    void UseChallengeFreeTips();

    // --- Interstitial timer (game time of the last interstitial video) -------------------------
    void SetInterstitialVideoAdTime(float time);
    float GetInterstitialVideoAdTime();

    // --- Match strength ("key_pvpDeep", stored but read by no screen) --------------------------
    std::int32_t GetPvpDeep();
    // After a match: +1 after a win; otherwise, when `roll` (0..99) is below 50, -2, and a value
    // below 2 becomes 1. The form without a roll draws one.
    void UpdatePvpDeep(GameResult result, std::int32_t roll);
    void UpdatePvpDeep(GameResult result);

    // --- What the player data needs from the rest of the game ----------------------------------
    // The game type whose name prefixes the keys (the game flow's; Gomoku unless set).
    static void SetGameType(GameType type);
    static GameType CurrentGameType();
    // The number of challenge maps (the game flow's challengeLvCount).
    static void SetChallengeCountSource(std::function<std::int32_t()> source);
    // The publisher's remote integer settings (used for "matchDeep"); 0 when absent.
    static void SetRemoteIntSource(std::function<std::int32_t(std::string_view)> source);

    // Stored key of a constant: "Gomoku_<key>", "Gomoku_<key>_<id>", "Gomoku_<key>_<lv>_<Result>".
    static std::string Key(std::string_view key);
    static std::string Key(std::string_view key, std::int64_t id);
    static std::string Key(std::string_view key, std::uint32_t level, GameResult result);

private:
    // A count as stored, read at full width and held to 0..2147483647.
    static std::int32_t ReadCount(const std::string& key);
    // Stores the count plus `amount`, stopping at 0 and at 2147483647.
    static void StoreCount(const std::string& key, std::int64_t amount);
    std::int32_t ReadCounter(const std::string& key);
    void AddCounter(const std::string& key, std::int32_t amount);
    void UseCounter(const std::string& key);
    bool ChallengeTimeIsToday();

    EAppLanguage _currenLanguage = EAppLanguage::English;
};

// Member name of a game result, as it appears in preference keys.
std::string_view GameResultName(GameResult result);
