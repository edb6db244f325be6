/*
 * Keeps typed key-value pairs in one SQLite table, using five statements prepared when the file is
 * opened and reused for each operation. Opening sets the journal mode, runs an integrity check,
 * creates the table and prepares the statements; a damaged file is renamed and opening is tried
 * once more, and the last resort is an in-memory database. Setters and deletions bind a statement
 * and hand it to Write, while typed getters go through Find and must reset the row it returns.
 * Public operations hold one recursive mutex, because they call each other and share the
 * connection and its statements.
 */
#include "runtime/core/Prefs.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "runtime/core/Clock.h"
#include "runtime/core/Device.h"
#include "runtime/core/Log.h"

namespace rt {
namespace {

constexpr const char* kTag = "Prefs";

// The message belongs to the connection's latest failed call, so it has to be fetched before
// another call on it or before closing.
std::string SqliteError(sqlite3* db) {
    return db ? sqlite3_errmsg(db) : "out of memory";
}

bool Exec(sqlite3* db, const char* sql) {
    char* err = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &err);
    if (err) sqlite3_free(err);
    return rc == SQLITE_OK;
}

// The length is passed explicitly, so the key needs no terminating null. SQLITE_TRANSIENT makes
// SQLite copy the bytes, so the view may end before the statement runs.
void BindKey(sqlite3_stmt* stmt, int index, std::string_view key) {
    sqlite3_bind_text(stmt, index, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

constexpr const char* kSidecars[] = {"-wal", "-shm", "-journal"};

// Claims a name for a damaged copy that no file has yet: `base`, then `base`-2, -3, ... The
// exclusive create makes the claim, so a second damaged store in the same second (or another
// process doing the same) gets a name of its own and never replaces an earlier copy. Empty
// when no name could be claimed.
std::string ClaimAsideName(const std::string& base) {
    namespace fs = std::filesystem;
    for (int n = 1; n <= 1000; ++n) {
        std::string name = n == 1 ? base : base + "-" + std::to_string(n);
        std::error_code ec;
        // A leftover sidecar rules the name out even if its main file is gone: SQLite would pair
        // that journal with the copy, and moving our own sidecars could overwrite it.
        bool sidecarTaken = false;
        for (const char* suffix : kSidecars) sidecarTaken = sidecarTaken || fs::exists(name + suffix, ec);
        if (sidecarTaken) continue;
        if (std::FILE* f = std::fopen(name.c_str(), "wx")) {
            std::fclose(f);
            return name;
        }
        // Only a taken name is worth another number; an error such as a missing permission would
        // hit the next candidate too.
        if (errno != EEXIST) return {};
    }
    return {};
}

}  // namespace

PrefsStore::~PrefsStore() {
    Close();
}

PrefsStore& PrefsStore::Main() {
    static PrefsStore* store = new PrefsStore();  // never destroyed: values may be written at exit
    return *store;
}

// Also works on a partly prepared set, since finalizing a null statement does nothing. Nulling the
// pointers lets the operations see that no statement is available.
void PrefsStore::Finalize() {
    for (sqlite3_stmt** s : {&set_, &get_, &has_, &del_, &clear_}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
}

void PrefsStore::Close() {
    std::lock_guard lock(mutex_);
    // Statements go first: sqlite3_close refuses to close a connection that still has unfinalized
    // ones.
    Finalize();
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

// The table must exist before the statements are compiled against it. On failure some statements
// may already be set; closing the store releases them.
bool PrefsStore::Prepare() {
    // The value column has no declared type, so SQLite stores integers, floats and text as bound,
    // without conversion.
    const char* schema =
        "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);";
    if (!Exec(db_, schema)) return false;
    struct {
        sqlite3_stmt** stmt;
        const char* sql;
    } statements[] = {
        {&set_,
         "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
         "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value;"},
        {&get_, "SELECT value FROM prefs WHERE key = ?1 AND kind = ?2;"},
        {&has_, "SELECT 1 FROM prefs WHERE key = ?1;"},
        {&del_, "DELETE FROM prefs WHERE key = ?1;"},
        {&clear_, "DELETE FROM prefs;"},
    };
    for (auto& s : statements)
        if (sqlite3_prepare_v2(db_, s.sql, -1, s.stmt, nullptr) != SQLITE_OK) return false;
    return true;
}

PrefsStore::Opened PrefsStore::OpenFile(const std::string& file) {
    // Only "not a database" and "corrupt" mean the file itself is bad; anything else (locked,
    // permissions) must not cost the player a healthy file.
    auto failure = [this] {
        // The mask drops the extended part of the code: 779 (a corrupt index) becomes 11,
        // SQLITE_CORRUPT.
        int code = db_ ? (sqlite3_errcode(db_) & 0xff) : SQLITE_NOMEM;
        return code == SQLITE_NOTADB || code == SQLITE_CORRUPT ? Opened::Damaged : Opened::Failed;
    };
    if (sqlite3_open_v2(file.c_str(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK)
        return failure();
    // Waits up to two seconds for another connection's lock before an operation reports busy.
    sqlite3_busy_timeout(db_, 2000);
    // WAL: a commit is in the log file before the call returns, which survives a killed process.
    if (file != ":memory:" && !Exec(db_, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"))
        return failure();
    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA quick_check;", -1, &check, nullptr) != SQLITE_OK) return failure();
    int rc = sqlite3_step(check);
    const auto* verdict =
        rc == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(check, 0)) : nullptr;
    // The text is copied before the statement is finalized, which frees the column's memory.
    damage_ = verdict ? verdict : "";
    bool healthy = damage_ == "ok";
    sqlite3_finalize(check);
    if (rc != SQLITE_ROW) return failure();
    if (!healthy) return Opened::Damaged;
    if (Prepare()) return Opened::Ok;
    // A sound database whose "prefs" is not ours (other columns, no key constraint, not a
    // table) cannot hold a value; kept, nothing would persist again.
    if ((sqlite3_errcode(db_) & 0xff) == SQLITE_ERROR) {
        damage_ = std::string("not a preferences store of this layout (") + sqlite3_errmsg(db_) + ")";
        return Opened::Damaged;
    }
    return failure();
}

// Needs the connection closed already, and file_ still naming the damaged file. If the rename
// fails, the file stays where it is and the caller's second attempt meets it again.
void PrefsStore::MoveAside() {
    namespace fs = std::filesystem;
    LocalDateTime t = Clock::Main().LocalNow();
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    std::string aside = ClaimAsideName(file_ + ".damaged-" + stamp);
    std::error_code ec;
    if (aside.empty())
        ec = std::make_error_code(std::errc::file_exists);
    else
        fs::rename(file_, aside, ec);  // replaces only the empty file just claimed
    // The claimed name is an empty placeholder; without this it would remain looking like a saved
    // copy.
    if (ec && !aside.empty()) {
        std::error_code ignored;
        fs::remove(aside, ignored);
    }
    // The journal goes with its database: left behind, it would be replayed into the fresh store.
    for (const char* suffix : kSidecars) {
        std::error_code ignored;
        if (!ec && fs::exists(file_ + suffix, ignored)) fs::rename(file_ + suffix, aside + suffix, ignored);
    }
    if (ec)
        Log::Error(kTag, "damaged preferences file " + file_ + " could not be moved aside: " + ec.message());
    else
        Log::Error(kTag, "preferences file " + file_ + " was damaged; moved to " + aside +
                             ", starting a fresh store");
}

bool PrefsStore::Open(const std::string& file) {
    std::lock_guard lock(mutex_);
    // The mutex is recursive, so Close can lock it again here. Reopening drops the previous
    // connection and its statements first.
    Close();
    file_ = file;
    if (file != ":memory:") {
        // A failure here is not reported separately; opening the file then fails and takes the
        // usual path.
        std::error_code ec;
        std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ec);
    }
    Opened opened = OpenFile(file);
    if (opened == Opened::Ok) return true;
    // Taken before Close, which discards the connection holding the message.
    std::string why = opened == Opened::Damaged && !damage_.empty() ? damage_ : SqliteError(db_);
    Close();
    if (file != ":memory:") {
        if (opened == Opened::Damaged) {
            Log::Error(kTag, "cannot read " + file + ": " + why);
            MoveAside();
            if (OpenFile(file) == Opened::Ok) return true;
            why = SqliteError(db_);
            Close();
        }
        Log::Error(kTag, "cannot use " + file + ": " + why + "; keeping values in memory for this run");
    }
    // From here file() and the log messages name the in-memory store, and false tells the caller
    // that values will not outlive the run.
    file_ = ":memory:";
    OpenFile(file_);
    return false;
}

// Covers use before Open and after Close: values then live in memory until a file is opened.
void PrefsStore::EnsureOpen() {
    if (!db_) Open(":memory:");
}

// Expects its parameters bound and the mutex held. Resetting afterwards is required, as SQLite
// rejects new bindings on a statement that has been stepped but not reset. Deleting an absent key
// also finishes with SQLITE_DONE and so counts as written.
void PrefsStore::Write(sqlite3_stmt* stmt) {
    int rc = sqlite3_step(stmt);
    if (rc != SQLITE_DONE)
        Log::Error(kTag, "write failed in " + file_ + ": " + SqliteError(db_));
    else
        Device::DataWritten();
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
}

void PrefsStore::SetInt(std::string_view key, std::int64_t value) {
    std::lock_guard lock(mutex_);
    EnsureOpen();
    if (!set_) return;
    BindKey(set_, 1, key);
    sqlite3_bind_int(set_, 2, kInt);
    sqlite3_bind_int64(set_, 3, value);
    Write(set_);
}

void PrefsStore::SetFloat(std::string_view key, double value) {
    std::lock_guard lock(mutex_);
    EnsureOpen();
    if (!set_) return;
    BindKey(set_, 1, key);
    sqlite3_bind_int(set_, 2, kFloat);
    sqlite3_bind_double(set_, 3, value);
    Write(set_);
}

void PrefsStore::SetString(std::string_view key, std::string_view value) {
    std::lock_guard lock(mutex_);
    EnsureOpen();
    if (!set_) return;
    BindKey(set_, 1, key);
    sqlite3_bind_int(set_, 2, kString);
    sqlite3_bind_text(set_, 3, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    Write(set_);
}

// Returns the shared get_ statement positioned on its row, or null when the key is absent or holds
// another kind. The caller reads column 0 and then resets it; until then the read stays open and
// the statement cannot be bound again.
sqlite3_stmt* PrefsStore::Find(std::string_view key, Kind kind) {
    EnsureOpen();
    if (!get_) return nullptr;
    BindKey(get_, 1, key);
    sqlite3_bind_int(get_, 2, kind);
    if (sqlite3_step(get_) == SQLITE_ROW) return get_;
    sqlite3_reset(get_);
    return nullptr;
}

std::int64_t PrefsStore::GetInt(std::string_view key, std::int64_t fallback) {
    std::lock_guard lock(mutex_);
    sqlite3_stmt* row = Find(key, kInt);
    if (!row) return fallback;
    std::int64_t v = sqlite3_column_int64(row, 0);
    sqlite3_reset(row);
    return v;
}

double PrefsStore::GetFloat(std::string_view key, double fallback) {
    std::lock_guard lock(mutex_);
    sqlite3_stmt* row = Find(key, kFloat);
    if (!row) return fallback;
    double v = sqlite3_column_double(row, 0);
    sqlite3_reset(row);
    return v;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view fallback) {
    std::lock_guard lock(mutex_);
    sqlite3_stmt* row = Find(key, kString);
    if (!row) return std::string(fallback);
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
    // The byte count keeps embedded nulls in the string. It is asked for after the text, so it
    // matches the UTF-8 form just fetched.
    std::string v(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(row, 0)));
    sqlite3_reset(row);
    return v;
}

bool PrefsStore::HasKey(std::string_view key) {
    std::lock_guard lock(mutex_);
    EnsureOpen();
    if (!has_) return false;
    BindKey(has_, 1, key);
    bool found = sqlite3_step(has_) == SQLITE_ROW;
    sqlite3_reset(has_);
    return found;
}

bool PrefsStore::Lookup(std::string_view key, ValueKind& kind, std::string& text) {
    std::lock_guard lock(mutex_);
    // Checking presence first lets the last branch below treat whatever is neither integer nor
    // float as a string.
    if (!HasKey(key)) return false;
    if (sqlite3_stmt* row = Find(key, kInt)) {
        kind = ValueKind::Int;
        text = std::to_string(sqlite3_column_int64(row, 0));
        sqlite3_reset(row);
    } else if (sqlite3_stmt* frow = Find(key, kFloat)) {
        kind = ValueKind::Float;
        char buf[40];
        // Seventeen significant digits are enough to restore any finite double exactly: 0.1
        // becomes 0.10000000000000001.
        std::snprintf(buf, sizeof buf, "%.17g", sqlite3_column_double(frow, 0));
        text = buf;
        sqlite3_reset(frow);
    } else {
        kind = ValueKind::String;
        text = GetString(key);
    }
    return true;
}

void PrefsStore::DeleteKey(std::string_view key) {
    std::lock_guard lock(mutex_);
    EnsureOpen();
    if (!del_) return;
    BindKey(del_, 1, key);
    Write(del_);
}

void PrefsStore::DeleteAll() {
    std::lock_guard lock(mutex_);
    EnsureOpen();
    if (clear_) Write(clear_);
}

}  // namespace rt
