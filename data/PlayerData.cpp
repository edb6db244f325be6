/*
 * Turns game results, puzzle stars, challenge progress and free-use counts into entries of the
 * preferences store and reads them back. The setters and getters first build a key, normally
 * through Key, which puts the current game type in front, so changing the type switches to another
 * set of records. Counts then go through ReadCount and StoreCount, which hold them in range. The
 * game type and the two callbacks are statics shared by the process; set them before LoadData,
 * which seeds a first start and resets what must not survive a restart or a new day.
 */
#include "data/PlayerData.h"

#include <algorithm>

#include "data/ConfigManager.h"
#include "data/Localization.h"
#include "runtime/core/Clock.h"
#include "runtime/core/Log.h"
#include "runtime/core/Prefs.h"
#include "runtime/core/Random.h"

namespace {

// The static is created on first use, so SetGameType and Key work at any point of start-up.
// Returning a reference lets the setter write the same value that Key reads.
GameType& StoredGameType() {
    static GameType type = GameType::Gomoku;
    return type;
}

// Empty until SetChallengeCountSource is called. Calling an empty std::function throws, so test it
// first, as SetPlayerChallengeLv does.
std::function<std::int32_t()>& ChallengeCountSource() {
    static std::function<std::int32_t()> source;
    return source;
}

std::function<std::int32_t(std::string_view)>& RemoteIntSource() {
    static std::function<std::int32_t(std::string_view)> source;
    return source;
}

// Local calendar date of a UTC time in the device's time zone now.
bool SameLocalDate(std::int64_t utcA, std::int64_t utcB) {
    // One offset serves both times, so they are compared as dates of the same zone. At +120
    // minutes, 21:30 and 22:30 UTC become 23:30 and 00:30: one hour apart, yet different dates.
    const int offset = rt::Clock::Main().UtcOffsetMinutes();
    const rt::LocalDateTime a = rt::Clock::ToLocal(static_cast<double>(utcA), offset);
    const rt::LocalDateTime b = rt::Clock::ToLocal(static_cast<double>(utcB), offset);
    return a.year == b.year && a.month == b.month && a.day == b.day;
}

}  // namespace

// These words end the stored keys of the records, so changing one cuts players off from the counts
// already saved under it.
std::string_view GameResultName(GameResult result) {
    switch (result) {
        case GameResult::Win:
            return "Win";
        case GameResult::Lose:
            return "Lose";
        case GameResult::Draw:
            return "Draw";
        case GameResult::WhiteCatchLose:
            return "WhiteCatchLose";
        case GameResult::RedCatchLose:
            return "RedCatchLose";
        case GameResult::FoulWin:
            return "FoulWin";
        case GameResult::FoulLose:
            return "FoulLose";
    }
    // Reached by a value that no case names; it then shares the key of a win.
    return "Win";
}

// --- Keys ----------------------------------------------------------------------------------

void PlayerData::SetGameType(GameType type) {
    StoredGameType() = type;
}
GameType PlayerData::CurrentGameType() {
    return StoredGameType();
}
void PlayerData::SetChallengeCountSource(std::function<std::int32_t()> source) {
    ChallengeCountSource() = std::move(source);
}
void PlayerData::SetRemoteIntSource(std::function<std::int32_t(std::string_view)> source) {
    RemoteIntSource() = std::move(source);
}

// The prefix is read at the moment of the call, so a key should be built for each access and not
// kept across SetGameType. The new-player flag, the interstitial time and the match strength
// bypass this and are common to all game types.
std::string PlayerData::Key(std::string_view key) {
    return std::string(GameTypeName(StoredGameType())) + "_" + std::string(key);
}

std::string PlayerData::Key(std::string_view key, std::int64_t id) {
    return Key(key) + "_" + std::to_string(id);
}

// The level takes the id form first, then the result is appended: level 3 and a win give
// "Gomoku_key_AIData_3_Win".
std::string PlayerData::Key(std::string_view key, std::uint32_t level, GameResult result) {
    return Key(key, level) + "_" + std::string(GameResultName(result));
}

// --- Lifecycle -----------------------------------------------------------------------------

void PlayerData::LoadData() {
    // 1. A new player starts with 5 take-backs, 1 tip and 1 challenge take-back (no challenge
    //    tip), and a match strength from the publisher's "matchDeep" setting (1 when unset).
    if (isNewPlayer()) {
        // isNewPlayer has already set its flag, so this block will not run again. The counters go
        // under the game type current at this moment.
        AddFreeBackTimes();
        AddFreeTipsTimes();
        AddChallengeFreeBackTimes();
        // Asked only on the first start, so a source installed after LoadData has no effect on the
        // strength. A missing source and an answer of 0 both lead to 1.
        const std::int32_t deep = RemoteIntSource() ? RemoteIntSource()("matchDeep") : 0;
        rt::Prefs::SetInt(key_pvpDeep, deep == 0 ? 1 : deep);
    }
    // 2. Game time starts again at 0 with every start of the application.
    SetInterstitialVideoAdTime(0);
    // 3. A challenge won on an earlier day no longer counts as today's.
    if (ChallengedNewDay()) SetTodayChallenged(0);
}

bool PlayerData::isNewPlayer() {
    // The stored flag is reversed: 0 means new, 1 means seen.
    if (rt::Prefs::GetInt(key_newPlayer, 0) != 0) return false;
    rt::Prefs::SetInt(key_newPlayer, 1);
    return true;
}

// LoadData sets the flag through isNewPlayer, so this answers false from then on; ask before
// loading.
bool PlayerData::GetNewPlayer() {
    return rt::Prefs::GetInt(key_newPlayer, 0) == 0;
}

EAppLanguage PlayerData::CurrentLanguage() {
    _currenLanguage = Localization::CurrentLanguage();
    return _currenLanguage;
}

// --- Records against the computer ------------------------------------------------------------

std::string PlayerData::AIDataKey(std::uint32_t AIlv, GameResult result, RuleSet rule) {
    // Standard and caro add a suffix to the base key, as in "Gomoku_key_AIData_caro_3_Win". The
    // other two rule sets leave the switch and share the key without a suffix.
    switch (rule) {
        case RuleSet::Standard:
            return Key(std::string(key_AIData) + "_standard", AIlv, result);
        case RuleSet::Caro:
            return Key(std::string(key_AIData) + "_caro", AIlv, result);
        case RuleSet::Freestyle:
        case RuleSet::Renju:
            break;
    }
    return Key(key_AIData, AIlv, result);
}

// Adds one game to the count; it does not replace it.
void PlayerData::SetAIData(std::uint32_t AIlv, GameResult result, RuleSet rule) {
    StoreCount(AIDataKey(AIlv, result, rule), 1);
}

std::int32_t PlayerData::GetAIData(std::uint32_t AIlv, GameResult result, RuleSet rule) {
    return ReadCount(AIDataKey(AIlv, result, rule));
}

AILevelDataInfo PlayerData::GetAIDataInfo(std::uint32_t AIlv, RuleSet rule) {
    AILevelDataInfo info;
    GetAIDataInfo(AIlv, info, rule);
    return info;
}

// Overwrites the three counts and leaves the name as the caller had it. Results with other names
// have keys of their own and are not summed in.
void PlayerData::GetAIDataInfo(std::uint32_t AIlv, AILevelDataInfo& info, RuleSet rule) {
    info.win = GetAIData(AIlv, GameResult::Win, rule);
    info.lose = GetAIData(AIlv, GameResult::Lose, rule);
    info.draw = GetAIData(AIlv, GameResult::Draw, rule);
}

// --- Puzzle levels -----------------------------------------------------------------------------

void PlayerData::SetLevelData(std::uint32_t levelID, std::int32_t star) {
    // Read before the stars are written, since the later steps depend on whether this result beat
    // the old one.
    const std::int32_t old = GetLevelData(levelID);
    const bool improved = old < star;
    // 1. Best stars.
    if (improved) rt::Prefs::SetInt(Key(key_LevelData, levelID), star);
    // 2. The chapter's pointer to the level to play next. Replaying the chapter's first level
    //    without improving moves it back there.
    const std::string chapterKey = Key(key_CurLevel, levelID / SMALLLEVEL_MAXCOUNT);
    const auto next = static_cast<std::int32_t>(levelID + 1);
    if (levelID % SMALLLEVEL_MAXCOUNT == 1) {
        rt::Prefs::SetInt(chapterKey, improved ? next : static_cast<std::int32_t>(levelID));
    } else if (GetLevelData(levelID + 1) == 0) {
        // The pointer moves on only while the next level has no stars, so replaying an early level
        // does not pull it back from further progress.
        rt::Prefs::SetInt(chapterKey, next);
    }
    // 3. The furthest level never moves back.
    if (improved && static_cast<std::int64_t>(levelID) >= GetCurLevel())
        rt::Prefs::SetInt(Key(key_CurCountLevel), static_cast<std::int32_t>(levelID));
}

std::int32_t PlayerData::GetLevelData(std::uint32_t levelID) {
    return rt::Prefs::GetInt(Key(key_LevelData, levelID), 0);
}

std::int32_t PlayerData::GetCurLevel() {
    return rt::Prefs::GetInt(Key(key_CurCountLevel), 0);
}

std::int32_t PlayerData::GetCurLevelID(std::uint32_t bigID) {
    // A chapter without a stored pointer starts at its first level: with 10000 ids to a chapter,
    // chapter 3 gives 30001. The id must be the same quotient that SetLevelData uses for its key.
    return rt::Prefs::GetInt(Key(key_CurLevel, bigID),
                             static_cast<std::int32_t>(bigID * SMALLLEVEL_MAXCOUNT + 1));
}

std::int32_t PlayerData::GetLevelCount() {
    const std::int32_t current = GetCurLevel();
    const auto& levels = ConfigManager::Instance().SmallLevelData->GetDataList();
    // The result is the row's position, not its id: a match in the second row gives 2. Ids are
    // widened so that signed and unsigned values compare correctly.
    for (std::size_t i = 0; i < levels.size(); ++i)
        if (static_cast<std::int64_t>(levels[i]->ID) == current) return static_cast<std::int32_t>(i + 1);
    return 0;
}

void PlayerData::SetLevelUseTime(std::int32_t levelID, std::int32_t levelUseTime) {
    rt::Prefs::SetInt(Key(key_LevelUseTime, levelID), levelUseTime);
}

std::int32_t PlayerData::GetLevelUseTime(std::int32_t levelID) {
    return rt::Prefs::GetInt(Key(key_LevelUseTime, levelID), 0);
}

void PlayerData::SetLevelMinUseTime(std::int32_t levelID, std::int32_t levelUseTime) {
    const std::int32_t best = GetLevelMinUseTime(levelID);
    // With nothing stored, 40 is kept; a later 55 changes nothing and 30 replaces it. The test for
    // 0 is needed because no real time would be below it.
    if (best == 0 || levelUseTime < best) rt::Prefs::SetInt(Key(key_LevelMinUseTime, levelID), levelUseTime);
}

std::int32_t PlayerData::GetLevelMinUseTime(std::int32_t levelID) {
    return rt::Prefs::GetInt(Key(key_LevelMinUseTime, levelID), 0);
}

// --- Daily challenge -----------------------------------------------------------------------

std::int32_t PlayerData::GetTrueChallengeLV() {
    const std::string key = Key(key_ChallengeTrueLv);
    if (rt::Prefs::GetInt(key, 0) == 0) rt::Prefs::SetInt(key, 1);
    return rt::Prefs::GetInt(key, 1);
}

void PlayerData::SetPlayerChallengeLv() {
    if (!ChallengeCountSource())
        rt::Log::Warning("PlayerData", "challenge count unknown; the challenge map restarts at 1");
    // An unknown count is passed as 0, which any next map exceeds, so the map becomes 1.
    SetPlayerChallengeLv(ChallengeCountSource() ? ChallengeCountSource()() : 0);
}

void PlayerData::SetPlayerChallengeLv(std::int32_t challengeCount) {
    const std::int32_t map = GetTrueChallengeLV();
    // The count itself is still a valid map: with 30 maps, 29 moves to 30 and 30 moves to 1.
    rt::Prefs::SetInt(Key(key_ChallengeTrueLv), map + 1 > challengeCount ? 1 : map + 1);
}

std::int32_t PlayerData::GetTodayChallenged() {
    return rt::Prefs::GetInt(Key(key_TodayChallenged), 0);
}

void PlayerData::SetTodayChallenged(std::int32_t challenged) {
    rt::Prefs::SetInt(Key(key_TodayChallenged), challenged);
}

// The time is stored as the store's 64-bit integer: 32-bit seconds since 1970 run out in
// January 2038, after which every day would look like a new one.
void PlayerData::SetLastChallengeTime() {
    rt::PrefsStore::Main().SetInt(Key(key_challengeTime), rt::Clock::Main().UtcSeconds());
}

// Writes the same entry as the start of a challenge, so one begun at 23:50 and won at 00:10 counts
// for the later day.
void PlayerData::SetChallengedTime() {
    SetLastChallengeTime();
}

bool PlayerData::ChallengeTimeIsToday() {
    // With nothing stored the time is 0, a date around the start of 1970, so a player without a
    // challenge gets a new day and needs no video.
    const std::int64_t stored = rt::PrefsStore::Main().GetInt(Key(key_challengeTime), 0);
    return SameLocalDate(stored, rt::Clock::Main().UtcSeconds());
}

bool PlayerData::ChallengedNewDay() {
    return !ChallengeTimeIsToday();
}

bool PlayerData::NeedAdInChallenge() {
    return ChallengeTimeIsToday();
}

// --- Free counters -----------------------------------------------------------------------------

// Counts are 32-bit to every reader; the store holds 64, so a hand-edited or damaged profile can
// hold anything. Reading at full width and holding the result to 0..max keeps a huge count huge
// (not its low half) and a negative one at 0, and adding never wraps.
std::int32_t PlayerData::ReadCount(const std::string& key) {
    const std::int64_t stored = rt::PrefsStore::Main().GetInt(key, 0);
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(stored, 0, INT32_MAX));
}

void PlayerData::StoreCount(const std::string& key, std::int64_t amount) {
    // The sum is made in 64 bits before it is limited: 2147483645 plus 5 is stored as 2147483647,
    // and 0 minus 1 stays 0.
    rt::Prefs::SetInt(
        key, static_cast<std::int32_t>(std::clamp<std::int64_t>(ReadCount(key) + amount, 0, INT32_MAX)));
}

std::int32_t PlayerData::ReadCounter(const std::string& key) {
    return ReadCount(key);
}

void PlayerData::AddCounter(const std::string& key, std::int32_t amount) {
    StoreCount(key, amount);
}

// Using a counter at 0 changes nothing and reports nothing, so callers must read the count first
// to know whether a use is available.
void PlayerData::UseCounter(const std::string& key) {
    StoreCount(key, -1);
}

std::int32_t PlayerData::GetFreeBackTimes() {
    return ReadCounter(Key(key_freebackTimes));
}
void PlayerData::AddFreeBackTimes(std::int32_t times) {
    AddCounter(Key(key_freebackTimes), times);
}
void PlayerData::UseFreeBack() {
    UseCounter(Key(key_freebackTimes));
}

std::int32_t PlayerData::GetFreeTipsTimes() {
    return ReadCounter(Key(key_freeTipsTimes));
}
void PlayerData::AddFreeTipsTimes() {
    AddCounter(Key(key_freeTipsTimes), 1);
}
void PlayerData::UseFreeTips() {
    UseCounter(Key(key_freeTipsTimes));
}

std::int32_t PlayerData::GetChallengeFreeBackTimes() {
    return ReadCounter(Key(key_challengeFreebackTimes));
}
void PlayerData::AddChallengeFreeBackTimes() {
    AddCounter(Key(key_challengeFreebackTimes), 1);
}
void PlayerData::UseChallengeFreeBack() {
    UseCounter(Key(key_challengeFreebackTimes));
    rt::Log::Info("PlayerData", "使用悔棋");
}

std::int32_t PlayerData::GetChallengeFreeTipsTimes() {
    return ReadCounter(Key(key_freeChallengeTipsTimes));
}
void PlayerData::AddChallengeFreeTipsTimes() {
    AddCounter(Key(key_freeChallengeTipsTimes), 1);
}
void PlayerData::UseChallengeFreeTips() {
    UseCounter(Key(key_freeChallengeTipsTimes));
    rt::Log::Info("PlayerData", "使用提示");
}

// --- Interstitial timer and match strength -----------------------------------------------------

void PlayerData::SetInterstitialVideoAdTime(float time) {
    rt::Prefs::SetFloat(key_InterstitialVideoAdTime, time);
}

float PlayerData::GetInterstitialVideoAdTime() {
    return rt::Prefs::GetFloat(key_InterstitialVideoAdTime, 0);
}

std::int32_t PlayerData::GetPvpDeep() {
    return rt::Prefs::GetInt(key_pvpDeep, 1);
}

// Only Win raises the strength; other results, a draw included, depend on the roll. With a roll of
// 30, 5 becomes 3 and 3 becomes 1; with a roll of 50 or more the value is written back unchanged.
void PlayerData::UpdatePvpDeep(GameResult result, std::int32_t roll) {
    std::int32_t deep = GetPvpDeep();
    if (result == GameResult::Win) {
        deep += 1;
    } else if (roll < 50) {
        deep -= 2;
        if (deep < 2) deep = 1;
    }
    rt::Prefs::SetInt(key_pvpDeep, deep);
}

void PlayerData::UpdatePvpDeep(GameResult result) {
    // The roll is drawn before the result is looked at, so a win also uses up a random number.
    UpdatePvpDeep(result, static_cast<std::int32_t>(rt::Random::Main().Range(0, 99)));
}
