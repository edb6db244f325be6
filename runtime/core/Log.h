#pragma once
// The one log of the program: levels and a tag, to stderr, to a daily file and to test sinks.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

// A line as sinks receive it.
struct LogLine {
    LogLevel level;
    std::string tag;
    std::string text;
};

// Static log front end. Thread-safe; lines are UTF-8.
class Log {
public:
    using Sink = std::function<void(const LogLine&)>;

    static void Write(LogLevel level, std::string_view tag, std::string_view text);
    static void Debug(std::string_view tag, std::string_view text) { Write(LogLevel::Debug, tag, text); }
    static void Info(std::string_view tag, std::string_view text) { Write(LogLevel::Info, tag, text); }
    static void Warning(std::string_view tag, std::string_view text) { Write(LogLevel::Warning, tag, text); }
    static void Error(std::string_view tag, std::string_view text) { Write(LogLevel::Error, tag, text); }

    // Lines below this level are dropped (stderr and file); sinks see every line.
    static void SetMinLevel(LogLevel level);
    static void SetStderr(bool on);
    // Daily files "log-YYYY-MM-DD.txt" (local date of the clock) in this folder; empty: none.
    static void SetFileFolder(const std::string& folder);

    // Adds a sink and returns its id; sinks run under the log's lock, so they must not log.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
};

// Collects every line while it lives; for tests that assert on exact log texts.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    std::vector<LogLine> Lines() const;
    // True when some line's text contains `part`.
    bool Contains(std::string_view part) const;
    void Clear();

private:
    struct State;
    std::shared_ptr<State> state_;
    int id_;
};

}  // namespace rt
