// Preferences store: kinds, keys, persistence, damaged files, a killed process.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "runtime/core/Clock.h"
#include "runtime/core/Log.h"
#include "runtime/core/Prefs.h"

namespace rt {
namespace {

namespace fs = std::filesystem;

// A fresh folder per test for one store file.
class PrefsFile : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("prefs-test-" + std::to_string(getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids are reused, so a folder of the same name may be left over from an earlier
        // run.
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = (dir / "prefs.sqlite").string();
    }
    // Runs after the test body, when the stores declared there are already closed.
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
    std::string file;
};

TEST_F(PrefsFile, KindsKeysAndDeletion) {
    PrefsStore s;
    ASSERT_TRUE(s.Open(file));
    // The quote in this key would end a string literal if the key were pasted into a statement.
    // Keys have to be handed over as data, and this one must come back unchanged.
    const std::string odd = "Gomoku_'; DROP TABLE prefs; --\"键";
    s.SetInt("a", 42);
    s.SetFloat("b", 0.25);
    s.SetString(odd, "值 with 'quotes'");
    s.SetString("empty", "");
    EXPECT_EQ(s.GetInt("a"), 42);
    EXPECT_EQ(s.GetFloat("b"), 0.25);
    EXPECT_EQ(s.GetString(odd), "值 with 'quotes'");
    EXPECT_TRUE(s.HasKey("empty"));
    // An empty string is a stored value and not a missing one, so the fallback is not used.
    EXPECT_EQ(s.GetString("empty", "fallback"), "");
    // A key holds one kind; reading another kind gives the fallback.
    EXPECT_EQ(s.GetInt("b", -1), -1);
    EXPECT_EQ(s.GetString("a", "none"), "none");
    // Writing another kind replaces the old value together with its kind, so the integer 42 can no
    // longer be read.
    s.SetString("a", "now text");
    EXPECT_EQ(s.GetInt("a", -1), -1);
    EXPECT_EQ(s.GetString("a"), "now text");
    EXPECT_EQ(s.GetInt("missing", 7), 7);
    s.DeleteKey("a");
    EXPECT_FALSE(s.HasKey("a"));
    EXPECT_TRUE(s.HasKey(odd));
    s.DeleteAll();
    EXPECT_FALSE(s.HasKey(odd));
    EXPECT_FALSE(s.HasKey("b"));
}

TEST_F(PrefsFile, ValuesSurviveReopen) {
    {
        // The inner block closes this store before the file is opened again.
        PrefsStore s;
        ASSERT_TRUE(s.Open(file));
        s.SetInt("level", 12);
        s.SetString("name", "棋手");
    }
    PrefsStore s;
    ASSERT_TRUE(s.Open(file));
    EXPECT_EQ(s.GetInt("level"), 12);
    EXPECT_EQ(s.GetString("name"), "棋手");
}

TEST_F(PrefsFile, DamagedFileIsMovedAsideAndAFreshStoreStarts) {
    // Two kinds of damage: not a database at all, and a real store whose pages were overwritten.
    auto notADatabase = [&] {
        std::ofstream out(file, std::ios::binary);
        out << "this is not a database, just text that happens to be long enough to have a "
               "header............";
    };
    auto brokenPages = [&] {
        {
            PrefsStore s;
            ASSERT_TRUE(s.Open(file));
            // 400 values of 100 characters take up about 40 KB, so the store spreads over many
            // pages and the part overwritten below is in use.
            for (int i = 0; i < 400; ++i) s.SetString("key" + std::to_string(i), std::string(100, 'x'));
        }
        // Opening for both reading and writing keeps the contents; a plain output stream would
        // empty the file.
        std::fstream io(file, std::ios::binary | std::ios::in | std::ios::out);
        // With SQLite's default page size of 4096 bytes this lands just inside the second page.
        // The first page keeps its valid header, so the file still looks like a database, and 8000
        // bytes of junk reach through the third page.
        io.seekp(4096 + 16);
        std::string junk(8000, '\xff');
        io.write(junk.data(), static_cast<std::streamsize>(junk.size()));
    };
    // The two lambdas have different types, so both are wrapped in std::function to fit into one
    // list.
    for (auto damage : {std::function<void()>(notADatabase), std::function<void()>(brokenPages)}) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        damage();
        LogCapture log;
        PrefsStore s;
        EXPECT_TRUE(s.Open(file));
        EXPECT_TRUE(log.Contains("was damaged; moved to"));
        s.SetInt("fresh", 1);
        EXPECT_EQ(s.GetInt("fresh"), 1);
        // The broken store held key1. Its absence shows that the new store starts empty.
        EXPECT_FALSE(s.HasKey("key1"));
        int aside = 0;
        for (auto& entry : fs::directory_iterator(dir))
            if (entry.path().filename().string().starts_with("prefs.sqlite.damaged-") &&
                entry.path().extension() != ".sqlite-wal")
                ++aside;
        EXPECT_GE(aside, 1);
    }
}

// The damaged copies in the folder, by name.
std::vector<std::string> AsideCopies(const fs::path& dir) {
    std::vector<std::string> names;
    for (auto& entry : fs::directory_iterator(dir)) {
        std::string name = entry.path().filename().string();
        // SQLite's -wal and -shm files belong to a database, so a copy that has them still counts
        // once.
        if (name.starts_with("prefs.sqlite.damaged-") && !name.ends_with("-wal") && !name.ends_with("-shm"))
            names.push_back(name);
    }
    // A directory is listed in no particular order; sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(PrefsFile, DamagedCopiesInTheSameSecondAreAllKept) {
    // The copy's name has one-second resolution: three damaged stores at the same clock time.
    Clock& clock = Clock::Main();
    // This clock is shared by the whole program, so its mode, time and zone are noted here and
    // restored after the loop.
    const Clock::Mode mode = clock.GetMode();
    const double utc = clock.UtcNow();
    const int zone = clock.UtcOffsetMinutes();
    // Virtual time stands still without a tick, so all three stores are moved aside at the same
    // second.
    clock.SetMode(Clock::Mode::Virtual);
    ASSERT_EQ(clock.SetNowFromText("2026-12-26 08:00:00 +00:00"), "");
    std::vector<std::string> contents;
    for (int i = 0; i < 3; ++i) {
        // The number makes each content different, so a copy that had replaced another would show
        // up below.
        contents.push_back("damaged store number " + std::to_string(i) + std::string(100, '.'));
        std::ofstream(file, std::ios::binary) << contents.back();
        LogCapture log;
        PrefsStore s;
        EXPECT_TRUE(s.Open(file));
        EXPECT_TRUE(log.Contains("was damaged; moved to")) << i;
    }
    clock.SetMode(mode);
    clock.SetUtcNow(utc);
    clock.SetUtcOffsetMinutes(zone);
    const std::vector<std::string> names = AsideCopies(dir);
    ASSERT_EQ(names.size(), 3u);
    std::vector<std::string> kept;
    for (const std::string& name : names) kept.push_back(ReadAll(dir / name));
    // The copies' names need not sort in the order they were made. The contents were created in
    // ascending order, so sorting the kept ones lines both lists up.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, contents);  // every copy, none replaced by a later one
}

TEST_F(PrefsFile, SoundDatabaseOfAnotherLayoutIsMovedAside) {
    // Valid SQLite files whose "prefs" is not the store's: values could never be written to them.
    const char* layouts[] = {
        "CREATE TABLE prefs(a, b); INSERT INTO prefs VALUES(1, 2);",
        "CREATE TABLE prefs(key TEXT, kind INTEGER, value); INSERT INTO prefs VALUES('k', 1, 5);",
        "CREATE TABLE other(x); CREATE VIEW prefs AS SELECT x AS key, 1 AS kind, x AS value FROM other;",
    };
    for (const char* sql : layouts) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
        // Closed before the store opens the file, so the handle used for the setup holds no lock
        // on it.
        sqlite3_close(db);
        {
            LogCapture log;
            PrefsStore s;
            EXPECT_TRUE(s.Open(file)) << sql;
            // The store still uses the requested path and has not fallen back to memory.
            EXPECT_EQ(s.file(), file) << sql;
            EXPECT_TRUE(log.Contains("not a preferences store of this layout")) << sql;
            EXPECT_TRUE(log.Contains("moved to")) << sql;
            s.SetInt("fresh", 7);
        }
        EXPECT_EQ(AsideCopies(dir).size(), 1u) << sql;
        PrefsStore again;  // the fresh store persists
        ASSERT_TRUE(again.Open(file));
        EXPECT_EQ(again.GetInt("fresh"), 7) << sql;
    }
}

TEST_F(PrefsFile, WriteSurvivesSigkillRightAfter) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        PrefsStore s;
        // The child leaves through _exit, so it does not run the exit handlers it inherited from
        // the test program. Codes 3 and 4 tell a failed open from a signal that did not end it.
        if (!s.Open(file)) _exit(3);
        s.SetInt("Gomoku_Level", 31);
        s.SetString("note", "written before the kill");
        // SIGKILL cannot be caught and no destructor runs, so what the parent finds was written by
        // the Set calls themselves and not on closing.
        raise(SIGKILL);
        _exit(4);
    }
    int status = 0;
    // The parent waits for the child's end, so the store is not opened while the child may still
    // be writing.
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(WTERMSIG(status), SIGKILL);
    PrefsStore s;
    ASSERT_TRUE(s.Open(file));
    EXPECT_EQ(s.GetInt("Gomoku_Level"), 31);
    EXPECT_EQ(s.GetString("note"), "written before the kill");
}

TEST_F(PrefsFile, UnwritableFolderFallsBackToMemory) {
    // A regular file stands where a folder is needed. Unlike permission bits, this also stops a
    // test run as root.
    fs::path blocker = dir / "blocker";
    std::ofstream(blocker.string()) << "x";
    PrefsStore s;
    LogCapture log;
    // Open reports the failure, yet the store stays usable: it keeps values for as long as it
    // lives.
    EXPECT_FALSE(s.Open((blocker / "prefs.sqlite").string()));
    s.SetInt("k", 5);
    EXPECT_EQ(s.GetInt("k"), 5);
    EXPECT_EQ(s.file(), ":memory:");
    EXPECT_TRUE(log.Contains("keeping values in memory for this run"));
    EXPECT_FALSE(log.Contains("moved"));  // nothing was damaged, so nothing is moved aside
}

}  // namespace
}  // namespace rt
