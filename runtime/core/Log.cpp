/*
 * Hands each log line to the registered sinks first, then, if it reaches the minimum level, to
 * stderr and a daily text file. One mutex in a process-wide state object covers the settings, the
 * sinks and the open file. Setting a folder only stores it; the next accepted line opens the file,
 * and a change of date rolls it over. A capture object works as a sink that copies lines into
 * storage it shares with its callback.
 */
#include "runtime/core/Log.h"

#include <cstdio>
#include <filesystem>
#include <map>
#include <mutex>

#include "runtime/core/Clock.h"

namespace rt {
namespace {

// Shared state of the log, guarded by one mutex.
struct LogState {
    std::mutex mutex;
    LogLevel minLevel = LogLevel::Info;
    bool toStderr = true;
    std::string folder;
    std::string openDate;  // date of the open file
    std::FILE* file = nullptr;
    std::map<int, Log::Sink> sinks;
    int nextSink = 1;
};

LogState& State() {
    static LogState* state = new LogState();  // never destroyed: workers may log during exit
    return *state;
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "D";
        case LogLevel::Info:
            return "I";
        case LogLevel::Warning:
            return "W";
        case LogLevel::Error:
            return "E";
    }
    return "?";
}

// Opens the file of the current local date, closing the previous day's.
void EnsureFile(LogState& s, const LocalDateTime& now) {
    char date[16];
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", now.year, now.month, now.day);
    if (s.file && s.openDate == date) return;
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
    std::error_code ec;
    std::filesystem::create_directories(s.folder, ec);
    std::string path = (std::filesystem::path(s.folder) / ("log-" + std::string(date) + ".txt")).string();
    s.file = std::fopen(path.c_str(), "a");
    s.openDate = date;
    // Clearing the folder turns file output off, so a failed open is reported once and not retried
    // until SetFileFolder is called again. The report goes straight to stderr because the caller
    // holds the log mutex, which Write would try to lock again.
    if (!s.file) {
        std::fprintf(stderr, "E [Log] cannot open log file %s\n", path.c_str());
        s.folder.clear();
    }
}

}  // namespace

void Log::Write(LogLevel level, std::string_view tag, std::string_view text) {
    LogState& s = State();
    LocalDateTime now = Clock::Main().LocalNow();
    std::lock_guard lock(s.mutex);
    // Sinks come before the level check, so they also receive lines that stderr and the file drop.
    // The map is ordered by id, so they run in the order they were added.
    if (!s.sinks.empty()) {
        LogLine line{level, std::string(tag), std::string(text)};
        for (auto& [id, sink] : s.sinks) sink(line);
    }
    if (level < s.minLevel) return;
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%02d:%02d:%02d", now.hour, now.minute, now.second);
    if (s.toStderr) {
        // A string_view need not end in a null character, so its length is passed as the
        // precision.
        std::fprintf(stderr, "%s [%.*s] %.*s\n", LevelName(level), static_cast<int>(tag.size()), tag.data(),
                     static_cast<int>(text.size()), text.data());
    }
    if (!s.folder.empty()) {
        EnsureFile(s, now);
        if (s.file) {
            std::fprintf(s.file, "%s %s [%.*s] %.*s\n", stamp, LevelName(level), static_cast<int>(tag.size()),
                         tag.data(), static_cast<int>(text.size()), text.data());
            std::fflush(s.file);  // a crash right after must not lose the line
        }
    }
}

void Log::SetMinLevel(LogLevel level) {
    std::lock_guard lock(State().mutex);
    State().minLevel = level;
}

void Log::SetStderr(bool on) {
    std::lock_guard lock(State().mutex);
    State().toStderr = on;
}

void Log::SetFileFolder(const std::string& folder) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
    s.openDate.clear();
    s.folder = folder;
}

int Log::AddSink(Sink sink) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    int id = s.nextSink++;
    s.sinks[id] = std::move(sink);
    return id;
}

void Log::RemoveSink(int id) {
    std::lock_guard lock(State().mutex);
    State().sinks.erase(id);
}

struct LogCapture::State {
    std::mutex mutex;
    std::vector<LogLine> lines;
};

LogCapture::LogCapture() : state_(std::make_shared<State>()) {
    // The callback holds its own reference to the state and does not touch the LogCapture object.
    // It runs with the log mutex held and then takes the state's mutex; keep that order.
    id_ = Log::AddSink([s = state_](const LogLine& line) {
        std::lock_guard lock(s->mutex);
        s->lines.push_back(line);
    });
}

LogCapture::~LogCapture() {
    // Waits for the log mutex, so no callback is still running once this returns.
    Log::RemoveSink(id_);
}

std::vector<LogLine> LogCapture::Lines() const {
    std::lock_guard lock(state_->mutex);
    return state_->lines;
}

bool LogCapture::Contains(std::string_view part) const {
    std::lock_guard lock(state_->mutex);
    for (const LogLine& line : state_->lines)
        if (line.text.find(part) != std::string::npos) return true;
    return false;
}

void LogCapture::Clear() {
    std::lock_guard lock(state_->mutex);
    state_->lines.clear();
}

}  // namespace rt
