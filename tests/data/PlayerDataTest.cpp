// Player data on a real preferences store: stored key names, new-player seeding, counters,
// puzzle progress, the daily challenge on the local date, and survival across restarts.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "data/ConfigManager.h"
#include "data/PlayerData.h"
#include "runtime/core/Clock.h"
#include "runtime/core/Prefs.h"
#include "runtime/core/Scene.h"
#include "tests/data/DataTestSupport.h"

namespace {

// Seconds since 1970-01-01 UTC of a UTC calendar time (proleptic Gregorian).
std::int64_t Utc(int y, int m, int d, int hour = 0, int minute = 0, int second = 0) {
    // January and February are counted as months 11 and 12 of the year before, so a leap day falls
    // at the very end of the shifted year and needs no special case below.
    y -= m <= 2;
    // Integer division rounds toward zero, so negative years are shifted by 399 first to get the
    // floor. That keeps yoe within 0 to 399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    // Day of the shifted year, with 1 March as 0. For 23 December the month index is 9, (153 * 9 +
    // 2) / 5 gives the 275 days from March through November, and adding 22 makes 297.
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era of 400 years has 146097 days, and 719468 is the day number of 1970-01-01 counted from
    // 0000-03-01. For 1970-01-01 itself, era is 4 and doe is 135080, so 584388 + 135080 - 719468
    // gives 0.
    const std::int64_t days = era * 146097 + doe - 719468;
    return days * 86400 + hour * 3600 + minute * 60 + second;
}

// Gives each test its own store file, a fixed clock and a fresh scene, and puts the process-wide
// clock, store and remote sources back afterwards. PlayerData is reached through its singleton, so
// state left behind here would leak into the next test.
class PlayerDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name make the directory unique, so test processes running in
        // parallel do not share a store.
        dir = std::filesystem::temp_directory_path() /
              ("gomoku-playerdata-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids are reused, so a directory left by a run that never reached TearDown may be
        // in the way. Every test has to start with no stored keys.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        file = (dir / "prefs.sqlite").string();
        ASSERT_TRUE(rt::PrefsStore::Main().Open(file));
        // The clock has to be read before SetNow replaces its values, or TearDown would restore
        // the test's own time.
        savedUtc = rt::Clock::Main().UtcNow();
        savedOffset = rt::Clock::Main().UtcOffsetMinutes();
        // Noon UTC with no offset is far from any day boundary, and the result does not depend on
        // the machine's date or zone.
        SetNow(Utc(2026, 12, 23, 12, 0), 0);
        rt::GameObject::Create("Main");
        data = PlayerData::Instance();
        ASSERT_NE(data, nullptr);
    }
    void TearDown() override {
        // The sources are static and outlive the fixture. An empty function takes out the lambda a
        // test installed, which MatchStrengthStartsAtOneWithoutARemoteSetting relies on.
        PlayerData::SetRemoteIntSource({});
        PlayerData::SetChallengeCountSource({});
        rt::Clock::Main().SetUtcNow(savedUtc);
        rt::Clock::Main().SetUtcOffsetMinutes(savedOffset);
        // Moves the store off the file before its directory is deleted.
        rt::PrefsStore::Main().Open(":memory:");
        std::filesystem::remove_all(dir);
    }
    // Offsets are minutes east of UTC, so 480 is eight hours ahead and -300 is five hours behind.
    static void SetNow(std::int64_t utc, int offsetMinutes) {
        rt::Clock::Main().SetUtcNow(static_cast<double>(utc));
        rt::Clock::Main().SetUtcOffsetMinutes(offsetMinutes);
    }
    // A restart of the application: the store is closed and opened again from its file.
    void Restart() {
        // The scene and the PlayerData object live on through this; the store alone is reopened.
        // Values a test expects after Restart() therefore have to come back from the file.
        rt::PrefsStore::Main().Close();
        ASSERT_TRUE(rt::PrefsStore::Main().Open(file));
    }

    std::filesystem::path dir;
    std::string file;
    // Saved as double, the type UtcNow and SetUtcNow work with.
    double savedUtc = 0;
    int savedOffset = 0;
    // The scene must be declared before the ScopedScene that refers to it. Both are built before
    // SetUp runs, so the objects created there already have a current scene, and both are
    // destroyed after TearDown in reverse order.
    rt::Scene scene;
    rt::ScopedScene current{scene};
    // Borrowed from Instance(); the fixture never deletes it.
    PlayerData* data = nullptr;
};

TEST_F(PlayerDataTest, StoredKeysHaveTheirDocumentedForms) {
    // The expected keys are written out as literals because they are the names under which
    // players' data is stored. A changed prefix, order or spelling would leave existing values
    // unread, so odd spellings such as "challenage" have to stay.
    EXPECT_EQ(PlayerData::Key(PlayerData::key_AIData, 1, GameResult::Lose), "Gomoku_key_AIData_1_Lose");
    EXPECT_EQ(PlayerData::Key(PlayerData::key_AIData, 2, GameResult::Win), "Gomoku_key_AIData_2_Win");
    EXPECT_EQ(PlayerData::Key(PlayerData::key_challengeFreebackTimes), "Gomoku_challengeFreebackTimes");
    EXPECT_EQ(PlayerData::Key(PlayerData::key_freeChallengeTipsTimes), "Gomoku_key_challengefreeTipsTimes");
    EXPECT_EQ(PlayerData::Key(PlayerData::key_challengeTime), "Gomoku_key_challenageTime");
    EXPECT_EQ(PlayerData::Key(PlayerData::key_LevelData, 10003), "Gomoku_key_LevelData_10003");

    // LoadData writes the new-player mark, the ad time, the match strength and the seeded
    // counters. The three setters after it add the record, level and challenge keys.
    data->LoadData();
    data->SetAIData(1, GameResult::Lose);
    data->SetLevelData(10001, 2);
    data->SetLastChallengeTime();
    // Checked through the raw store with literal names, so a change made to Key() and its callers
    // together is still noticed.
    for (const char* key :
         {"key_newPlayer", "key_InterstitialVideoAdTime", "key_pvpDeep", "Gomoku_key_freebackTimes",
          "Gomoku_key_freeTipsTimes", "Gomoku_challengeFreebackTimes", "Gomoku_key_AIData_1_Lose",
          "Gomoku_key_LevelData_10001", "Gomoku_key_CurLevel_1", "Gomoku_key_CurCountLevel",
          "Gomoku_key_challenageTime"})
        EXPECT_TRUE(rt::Prefs::HasKey(key)) << key;
    // The new-player mark, like the ad time and the match strength, is stored without the
    // "Gomoku_" prefix.
    EXPECT_FALSE(rt::Prefs::HasKey("Gomoku_key_newPlayer"));
}

TEST_F(PlayerDataTest, AFirstStartSeedsTheCountersOnce) {
    // Answers 4 for "matchDeep" alone, so a lookup under another name would give 0 and fail the
    // strength check below.
    PlayerData::SetRemoteIntSource([](std::string_view key) { return key == "matchDeep" ? 4 : 0; });
    // Before the first LoadData nothing is stored, which reads as a new player. LoadData seeds the
    // counters and clears that mark.
    EXPECT_TRUE(data->GetNewPlayer());
    data->LoadData();
    EXPECT_FALSE(data->GetNewPlayer());
    EXPECT_EQ(data->GetFreeBackTimes(), 5);
    EXPECT_EQ(data->GetFreeTipsTimes(), 1);
    EXPECT_EQ(data->GetChallengeFreeBackTimes(), 1);
    EXPECT_EQ(data->GetChallengeFreeTipsTimes(), 0);
    EXPECT_EQ(data->GetPvpDeep(), 4);

    // The second load finds the mark cleared and must not seed again. If it added the take-backs
    // once more, they would read 10 instead of 5.
    Restart();
    data->LoadData();
    EXPECT_EQ(data->GetFreeBackTimes(), 5);
    EXPECT_EQ(data->GetFreeTipsTimes(), 1);
    EXPECT_EQ(data->GetChallengeFreeBackTimes(), 1);
    EXPECT_EQ(data->GetChallengeFreeTipsTimes(), 0);
    EXPECT_FALSE(data->isNewPlayer());
}

TEST_F(PlayerDataTest, MatchStrengthStartsAtOneWithoutARemoteSetting) {
    // No remote source is installed here, so the strength falls back to 1, which is also the
    // lowest value UpdatePvpDeep leaves.
    data->LoadData();
    EXPECT_EQ(data->GetPvpDeep(), 1);
}

TEST_F(PlayerDataTest, UsesNeverTakeACounterBelowZero) {
    // One row per counter: how to read, use and add to it, the raw key for planting bad values,
    // and the amount a plain add gives.
    struct Counter {
        const char* name;
        std::function<std::int32_t()> get;
        std::function<void()> use;
        std::function<void()> add;
        std::string key;
        std::int32_t addAmount;
    };
    const Counter counters[] = {
        {"take-backs", [&] { return data->GetFreeBackTimes(); }, [&] { data->UseFreeBack(); },
         [&] { data->AddFreeBackTimes(); }, "Gomoku_key_freebackTimes", 5},
        {"tips", [&] { return data->GetFreeTipsTimes(); }, [&] { data->UseFreeTips(); },
         [&] { data->AddFreeTipsTimes(); }, "Gomoku_key_freeTipsTimes", 1},
        {"challenge take-backs", [&] { return data->GetChallengeFreeBackTimes(); },
         [&] { data->UseChallengeFreeBack(); }, [&] { data->AddChallengeFreeBackTimes(); },
         "Gomoku_challengeFreebackTimes", 1},
        {"challenge tips", [&] { return data->GetChallengeFreeTipsTimes(); },
         [&] { data->UseChallengeFreeTips(); }, [&] { data->AddChallengeFreeTipsTimes(); },
         "Gomoku_key_challengefreeTipsTimes", 1},
    };
    // LoadData is not called in this test, so no seeding happens and the counters start at 0.
    for (const auto& c : counters) {
        EXPECT_EQ(c.get(), 0) << c.name;
        c.use();
        EXPECT_EQ(c.get(), 0) << c.name;
        c.add();
        EXPECT_EQ(c.get(), c.addAmount) << c.name;
        c.use();
        EXPECT_EQ(c.get(), c.addAmount - 1) << c.name;
        // A negative count left by an older version counts as 0 for an add and a use.
        rt::Prefs::SetInt(c.key, -3);
        c.use();
        EXPECT_EQ(c.get(), 0) << c.name;
        rt::Prefs::SetInt(c.key, -3);
        // The add starts from 0 and not from -3, so the take-backs end at 5 and not at 2.
        c.add();
        EXPECT_EQ(c.get(), c.addAmount) << c.name;
    }
    // The loop left the take-backs at 5. An explicit amount replaces the default of 5, giving 5 +
    // 20 = 25.
    data->AddFreeBackTimes(20);
    EXPECT_EQ(data->GetFreeBackTimes(), 25);
}

// Counts stored at or past the 32-bit range (a hand-edited or damaged profile) read as the
// nearest count a reader can hold, and adding or using one never wraps.
TEST_F(PlayerDataTest, CountsReadAtFullWidthAndStopAtTheirLimits) {
    // The largest std::int32_t, held in 64 bits so that it compares directly with raw stored
    // values.
    constexpr std::int64_t kMax = 2147483647;
    // stored is the raw value planted in the store, read is what the getter must report for it,
    // and after is what both the store and the getter must hold once change has run.
    struct Case {
        const char* name;
        std::string key;
        std::int64_t stored;
        std::function<std::int32_t()> get;
        std::function<void()> change;
        std::int64_t read, after;
    };
    // 4294967296 is 2^32 and would read as 0 if cut to 32 bits; 4294967297 would read as 1.
    // Reading them as the limit shows that the full width is clamped. Using a take-back then
    // starts from the clamped value, so the store ends at 2147483646.
    const Case cases[] = {
        {"win at the limit", "Gomoku_key_AIData_1_Win", kMax,
         [&] { return data->GetAIData(1, GameResult::Win); }, [&] { data->SetAIData(1, GameResult::Win); },
         kMax, kMax},
        {"win past 32 bits", "Gomoku_key_AIData_1_Win", 4294967296,
         [&] { return data->GetAIData(1, GameResult::Win); }, [&] { data->SetAIData(1, GameResult::Win); },
         kMax, kMax},
        {"take-backs past 32 bits", "Gomoku_key_freebackTimes", 4294967297,
         [&] { return data->GetFreeBackTimes(); }, [&] { data->UseFreeBack(); }, kMax, kMax - 1},
        {"negative take-backs", "Gomoku_key_freebackTimes", -3, [&] { return data->GetFreeBackTimes(); },
         [&] { data->UseFreeBack(); }, 0, 0},
        {"tips at the limit", "Gomoku_key_freeTipsTimes", kMax, [&] { return data->GetFreeTipsTimes(); },
         [&] { data->AddFreeTipsTimes(); }, kMax, kMax},
        {"challenge take-backs far below", "Gomoku_challengeFreebackTimes", INT64_MIN,
         [&] { return data->GetChallengeFreeBackTimes(); }, [&] { data->AddChallengeFreeBackTimes(); }, 0, 1},
    };
    for (const Case& c : cases) {
        // Goes to the store itself, which takes the 64-bit value as it is.
        rt::PrefsStore::Main().SetInt(c.key, c.stored);
        EXPECT_EQ(c.get(), c.read) << c.name;
        c.change();
        // No case expects -1, so a missing key cannot pass as a correct result. Reading the store
        // also shows that the change wrote back a value within range.
        EXPECT_EQ(rt::PrefsStore::Main().GetInt(c.key, -1), c.after) << c.name;
        EXPECT_EQ(c.get(), c.after) << c.name;
    }
    // The records screen's sum over difficulties stops at the limit too.
    AILevelDataInfo total, full;
    full.win = full.lose = full.draw = static_cast<std::int32_t>(kMax);
    // Starting from zero, the first add reaches the limit exactly. The second would make
    // 4294967294, which wraps in 32 bits, so AddData has to stop at the limit.
    total.AddData(full);
    total.AddData(full);
    EXPECT_EQ(total.win, kMax);
    EXPECT_EQ(total.draw, kMax);
}

TEST_F(PlayerDataTest, RecordsAgainstTheComputerCountPerDifficultyAndResult) {
    // Two wins and a draw for difficulty 2 and one loss for difficulty 3: the counts must stay
    // apart in the store and come to 4 only when added up.
    data->SetAIData(2, GameResult::Win);
    data->SetAIData(2, GameResult::Win);
    data->SetAIData(2, GameResult::Draw);
    data->SetAIData(3, GameResult::Lose);
    AILevelDataInfo two = data->GetAIDataInfo(2);
    EXPECT_EQ(two.win, 2);
    EXPECT_EQ(two.lose, 0);
    EXPECT_EQ(two.draw, 1);
    // GetAIDataInfo fills in the counts but leaves the name to its caller.
    EXPECT_TRUE(two.name.empty());
    AILevelDataInfo total;
    total.AddData(two);
    total.AddData(data->GetAIDataInfo(3));
    EXPECT_EQ(total.win + total.lose + total.draw, 4);
    total.ResetData();
    EXPECT_EQ(total.win + total.lose + total.draw, 0);
}

TEST_F(PlayerDataTest, LevelProgressFollowsTheStarsAndTheChapterPointer) {
    // The first pass of a chapter's first level points the chapter at the second.
    EXPECT_EQ(data->GetCurLevelID(1), 10001);
    data->SetLevelData(10001, 2);
    EXPECT_EQ(data->GetLevelData(10001), 2);
    EXPECT_EQ(data->GetCurLevelID(1), 10002);
    // The furthest level is the last one passed, 10001, while the chapter pointer already names
    // the next one to play.
    EXPECT_EQ(data->GetCurLevel(), 10001);
    // Replaying it without improving points the chapter back at it.
    data->SetLevelData(10001, 2);
    EXPECT_EQ(data->GetCurLevelID(1), 10001);

    // 10003 with 1 star, then 2 stars: stored, furthest level, chapter at 10004.
    data->SetLevelData(10003, 1);
    data->SetLevelData(10003, 2);
    EXPECT_EQ(data->GetLevelData(10003), 2);
    EXPECT_EQ(data->GetCurLevel(), 10003);
    EXPECT_EQ(data->GetCurLevelID(1), 10004);

    // 10003 already at 3 stars: 2 changes neither the stars nor the furthest level.
    data->SetLevelData(10003, 3);
    data->SetLevelData(10005, 1);
    // Puts the furthest level past 10003 first; otherwise the replay below could not show that it
    // stays where it is.
    ASSERT_EQ(data->GetCurLevel(), 10005);
    data->SetLevelData(10003, 2);
    EXPECT_EQ(data->GetLevelData(10003), 3);
    EXPECT_EQ(data->GetCurLevel(), 10005);
    EXPECT_EQ(data->GetCurLevelID(1), 10004);  // 10004 has no stars yet

    // With 10004 passed the pointer stays; an earlier level won better never moves the furthest back.
    data->SetLevelData(10004, 1);
    data->SetLevelData(10005, 2);
    // Remembered instead of written as a number: the checks below are about the pointer not
    // moving, whatever level it names.
    const std::int32_t pointer = data->GetCurLevelID(1);
    data->SetLevelData(10003, 3);
    EXPECT_EQ(data->GetCurLevelID(1), pointer);
    data->SetLevelData(10004, 3);
    EXPECT_EQ(data->GetCurLevel(), 10005);
    // Chapters keep their own pointers.
    data->SetLevelData(20001, 1);
    // The chapter is the level id divided by 10000, so 20001 belongs to chapter 2 and moves that
    // pointer to 20002.
    EXPECT_EQ(data->GetCurLevelID(2), 20002);
    EXPECT_EQ(data->GetCurLevelID(1), pointer);
}

TEST_F(PlayerDataTest, LevelTimesKeepTheLastAndTheBest) {
    // A best time that was never stored must not count as zero seconds, or 90 could never replace
    // it. After that a slower 120 is ignored and a faster 45 is taken.
    data->SetLevelMinUseTime(10002, 90);
    data->SetLevelMinUseTime(10002, 120);
    EXPECT_EQ(data->GetLevelMinUseTime(10002), 90);
    data->SetLevelMinUseTime(10002, 45);
    EXPECT_EQ(data->GetLevelMinUseTime(10002), 45);
    // Kept apart from the best time: 120 is read back here although the best for this level is 45.
    data->SetLevelUseTime(10002, 120);
    EXPECT_EQ(data->GetLevelUseTime(10002), 120);
    EXPECT_EQ(data->GetLevelUseTime(10003), 0);
}

TEST_F(PlayerDataTest, LevelCountIsThePlaceOfTheFurthestLevelInTheTable) {
    datatest::MemoryTables tables;
    // The tables have to be in place before LoadConfig reads them.
    tables.files = datatest::MinimalTables();
    ASSERT_TRUE(ConfigManager::Instance().LoadConfig(GameType::Gomoku));
    EXPECT_EQ(data->GetLevelCount(), 0);
    data->SetLevelData(10002, 1);
    // 10002 is the second level in the table, so the count is a position and not the number of
    // levels passed; 10001 was never played here.
    EXPECT_EQ(data->GetLevelCount(), 2);
    data->SetLevelData(30001, 1);  // no such level in the table
    EXPECT_EQ(data->GetLevelCount(), 0);
}

TEST_F(PlayerDataTest, ChallengeMapsWrapAfterTheLastOne) {
    // Three maps make the wrap reachable in three days.
    PlayerData::SetChallengeCountSource([] { return 3; });
    EXPECT_EQ(data->GetTrueChallengeLV(), 1);
    // Plays 23, 24 and 25 December at 20:00. Each new date lets LoadData clear the previous day's
    // challenge, which the assert inside the loop depends on.
    for (int day = 0; day < 3; ++day) {
        SetNow(Utc(2026, 12, 23 + day, 20, 0), 0);
        data->LoadData();
        ASSERT_EQ(data->GetTodayChallenged(), 0) << day;
        // A won challenge, as the game-over screen records it.
        data->SetChallengedTime();
        // The map has to be recorded before SetPlayerChallengeLv moves on to the next one. On the
        // third day this stores 3, and the move then wraps to 1; in the other order it would store
        // 1.
        data->SetTodayChallenged(data->GetTrueChallengeLV());
        data->SetPlayerChallengeLv();
    }
    EXPECT_EQ(data->GetTrueChallengeLV(), 1);
    EXPECT_EQ(data->GetTodayChallenged(), 3);  // replaying today's challenge enters map 3
}

TEST_F(PlayerDataTest, DailyChallengeDaysFollowTheLocalDate) {
    struct Case {
        const char* what;
        std::int64_t stored;  // UTC of the last challenge time; -1: never stored
        std::int64_t now;
        int offsetMinutes;
        bool newDay;
    };
    // In the zone case, 15:30 and 16:30 UTC at +8 hours are 23:30 and 00:30 local, so the day
    // changes. At -5 hours, 23:30 and 00:30 UTC are 18:30 and 19:30 on the 23rd, so it does not.
    // The 2040 case needs times beyond signed 32-bit seconds.
    const Case cases[] = {
        {"nothing stored", -1, Utc(2026, 12, 23, 12, 0), 0, true},
        {"earlier the same day", Utc(2026, 12, 23, 8, 0), Utc(2026, 12, 23, 22, 0), 0, false},
        {"a minute before local midnight, then after", Utc(2026, 12, 23, 23, 59), Utc(2026, 12, 24, 0, 1), 0,
         true},
        {"midnight in the zone, not in UTC", Utc(2026, 12, 23, 15, 30), Utc(2026, 12, 23, 16, 30), 8 * 60,
         true},
        {"the same local day across UTC midnight", Utc(2026, 12, 23, 23, 30), Utc(2026, 12, 24, 0, 30),
         -5 * 60, false},
        {"exactly at local midnight", Utc(2026, 12, 23, 23, 59, 59), Utc(2026, 12, 24, 0, 0, 0), 0, true},
        {"after 2038", Utc(2040, 3, 1, 9, 0), Utc(2040, 3, 1, 21, 0), 0, false},
    };
    for (const auto& c : cases) {
        if (c.stored < 0) {
            // The cases share one store, so the key is removed explicitly and this case holds
            // wherever it stands in the list.
            rt::Prefs::DeleteKey(PlayerData::Key(PlayerData::key_challengeTime));
        } else {
            // SetLastChallengeTime records the current clock, so the clock is first set to the
            // moment the case wants stored.
            SetNow(c.stored, c.offsetMinutes);
            data->SetLastChallengeTime();
        }
        SetNow(c.now, c.offsetMinutes);
        EXPECT_EQ(data->ChallengedNewDay(), c.newDay) << c.what;
        // The first challenge of a local day needs no ad and later ones do, so the two answers are
        // always opposite.
        EXPECT_EQ(data->NeedAdInChallenge(), !c.newDay) << c.what;
    }
}

// The stored time stays the same while the offset changes, so the day has to be worked out at each
// call and not fixed when the time is stored.
TEST_F(PlayerDataTest, AChangeOfTimeZoneMovesTheDayBoundary) {
    SetNow(Utc(2026, 12, 23, 22, 30), 0);
    data->SetLastChallengeTime();
    SetNow(Utc(2026, 12, 23, 23, 30), 0);
    EXPECT_TRUE(data->NeedAdInChallenge());
    // The device travels one hour east: now is 00:30 of the next local day.
    rt::Clock::Main().SetUtcOffsetMinutes(60);
    EXPECT_FALSE(data->NeedAdInChallenge());
    EXPECT_TRUE(data->ChallengedNewDay());
    // And five hours west: both times fall on the 23rd again.
    rt::Clock::Main().SetUtcOffsetMinutes(-300);
    EXPECT_TRUE(data->NeedAdInChallenge());
}

TEST_F(PlayerDataTest, LoadDataClearsTodaysChallengeOnlyOnANewDay) {
    SetNow(Utc(2026, 12, 23, 21, 0), 0);
    data->SetChallengedTime();
    data->SetTodayChallenged(2);
    data->SetInterstitialVideoAdTime(75.5f);
    EXPECT_FLOAT_EQ(data->GetInterstitialVideoAdTime(), 75.5f);
    // Two hours later on the same date: the challenge stays, but LoadData sets the ad time back to
    // 0 even without a new day.
    SetNow(Utc(2026, 12, 23, 23, 0), 0);
    data->LoadData();
    EXPECT_EQ(data->GetTodayChallenged(), 2);
    EXPECT_FLOAT_EQ(data->GetInterstitialVideoAdTime(), 0.0f);
    // Only 65 minutes after the previous load, so it is the change of date that clears the
    // challenge, not the passing of 24 hours.
    SetNow(Utc(2026, 12, 24, 0, 5), 0);
    data->LoadData();
    EXPECT_EQ(data->GetTodayChallenged(), 0);
}

TEST_F(PlayerDataTest, MatchStrengthMovesWithResults) {
    // The roll is passed in instead of drawn at random, so both sides of the threshold can be
    // tested exactly.
    struct Case {
        std::int32_t before;
        GameResult result;
        std::int32_t roll;
        std::int32_t after;
    };
    // A win adds 1 whatever this low roll says. A loss takes off 2 at roll 49 and nothing at roll
    // 50, and a draw at roll 20 also takes off 2. The strength stops at 1, so a loss at 1 changes
    // nothing.
    const Case cases[] = {
        {5, GameResult::Win, 10, 6}, {5, GameResult::Lose, 49, 3}, {5, GameResult::Lose, 50, 5},
        {3, GameResult::Lose, 0, 1}, {4, GameResult::Draw, 20, 2}, {1, GameResult::Lose, 0, 1},
    };
    for (const auto& c : cases) {
        // This constant is already the full stored name; passing it through Key() would plant the
        // value under a prefixed name instead.
        rt::Prefs::SetInt(PlayerData::key_pvpDeep, c.before);
        data->UpdatePvpDeep(c.result, c.roll);
        EXPECT_EQ(data->GetPvpDeep(), c.after) << c.before << " roll " << c.roll;
    }
}

TEST_F(PlayerDataTest, EverythingSurvivesARestart) {
    data->LoadData();
    data->UseFreeBack();
    data->SetLevelData(10001, 3);
    data->SetAIData(4, GameResult::Win);
    data->SetLastChallengeTime();
    data->SetInterstitialVideoAdTime(12.5f);
    // LoadData is deliberately not called after this, because it would set the ad time back to 0
    // and the 12.5 could not be checked.
    Restart();
    EXPECT_EQ(data->GetFreeBackTimes(), 4);
    EXPECT_EQ(data->GetLevelData(10001), 3);
    EXPECT_EQ(data->GetCurLevel(), 10001);
    EXPECT_EQ(data->GetAIData(4, GameResult::Win), 1);
    EXPECT_TRUE(data->NeedAdInChallenge());
    EXPECT_FLOAT_EQ(data->GetInterstitialVideoAdTime(), 12.5f);
    EXPECT_FALSE(data->GetNewPlayer());
}

TEST_F(PlayerDataTest, AKilledProcessLosesNothingItWrote) {
    // An SQLite connection must not be carried across fork(), so the parent closes its own first
    // and the child opens a new one.
    rt::PrefsStore::Main().Close();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child writes through its own connection and dies without any clean-up.
        rt::PrefsStore::Main().Open(file);
        data->LoadData();
        data->UseFreeTips();
        data->SetLevelData(10002, 2);
        ::raise(SIGKILL);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Confirms that the child died from the signal. Had it come back from raise and left through
    // _exit, this would fail.
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_TRUE(rt::PrefsStore::Main().Open(file));
    // The parent reads without calling LoadData, so these values can only come from the child: 5
    // seeded take-backs, and the 1 seeded tip minus the one used.
    EXPECT_FALSE(data->GetNewPlayer());
    EXPECT_EQ(data->GetFreeBackTimes(), 5);
    EXPECT_EQ(data->GetFreeTipsTimes(), 0);
    EXPECT_EQ(data->GetLevelData(10002), 2);
}

}  // namespace
