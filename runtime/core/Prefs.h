#pragma once
// The player's key-value preferences: integer, float and string values in SQLite.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <mutex>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace rt {

// One store file. Every write is its own committed transaction, so a process killed right after
// a write still finds the value on the next start. A file SQLite reports as not a database or
// corrupt, that fails its integrity check, or a sound database whose "prefs" table is of another
// layout, is renamed aside (".damaged-<date>-<time>", then "-2", "-3", ...: an earlier copy is
// never replaced) with a logged error, and a fresh store is started. A file that cannot be used
// for another reason (locked, no permission, no such folder) is left alone and the run keeps its
// values in memory. A key holds one kind; reading it as another kind gives the default.
class PrefsStore {
public:
    PrefsStore() = default;
    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    // Opens (or creates) `file`; ":memory:" keeps values in memory. False when even a fresh store
    // could not be made (then the store stays in memory).
    bool Open(const std::string& file);
    void Close();
    const std::string& file() const { return file_; }

    void SetInt(std::string_view key, std::int64_t value);
    void SetFloat(std::string_view key, double value);
    void SetString(std::string_view key, std::string_view value);
    std::int64_t GetInt(std::string_view key, std::int64_t fallback = 0);
    double GetFloat(std::string_view key, double fallback = 0);
    std::string GetString(std::string_view key, std::string_view fallback = {});
    bool HasKey(std::string_view key);
    // Any kind, as text (floats with enough digits to read back); false when absent.
    enum class ValueKind { Int, Float, String };
    bool Lookup(std::string_view key, ValueKind& kind, std::string& text);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // The program's store (opened by the app in the data folder; in memory until then).
    static PrefsStore& Main();

private:
    enum Kind { kInt = 1, kFloat = 2, kString = 3 };
    enum class Opened { Ok, Damaged, Failed };
    Opened OpenFile(const std::string& file);
    bool Prepare();
    void Finalize();
    void EnsureOpen();
    void MoveAside();
    sqlite3_stmt* Find(std::string_view key, Kind kind);
    void Write(sqlite3_stmt* stmt);

    std::recursive_mutex mutex_;
    std::string file_;
    std::string damage_;  // what the integrity check reported
    sqlite3* db_ = nullptr;
    sqlite3_stmt* set_ = nullptr;
    sqlite3_stmt* get_ = nullptr;
    sqlite3_stmt* has_ = nullptr;
    sqlite3_stmt* del_ = nullptr;
    sqlite3_stmt* clear_ = nullptr;
};

// Game-facing static view of PrefsStore::Main(), named as game code expects.
struct Prefs {
    static void SetInt(std::string_view key, int value) { PrefsStore::Main().SetInt(key, value); }
    // The store holds 64 bits; a value past the int range reads as the nearest int, never as its
    // low half (4294967297 is not 1).
    static int GetInt(std::string_view key, int fallback = 0) {
        const std::int64_t v = PrefsStore::Main().GetInt(key, fallback);
        return static_cast<int>(
            std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    }
    static void SetFloat(std::string_view key, float value) { PrefsStore::Main().SetFloat(key, value); }
    static float GetFloat(std::string_view key, float fallback = 0) {
        return static_cast<float>(PrefsStore::Main().GetFloat(key, fallback));
    }
    static void SetString(std::string_view key, std::string_view value) {
        PrefsStore::Main().SetString(key, value);
    }
    static std::string GetString(std::string_view key, std::string_view fallback = {}) {
        return PrefsStore::Main().GetString(key, fallback);
    }
    static bool HasKey(std::string_view key) { return PrefsStore::Main().HasKey(key); }
    static void DeleteKey(std::string_view key) { PrefsStore::Main().DeleteKey(key); }
    static void DeleteAll() { PrefsStore::Main().DeleteAll(); }
    static void Save() {}  // every write is already committed
};

}  // namespace rt
