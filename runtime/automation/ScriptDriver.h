#pragma once
// The automation driver: runs a script of commands between frames against the live program.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "runtime/core/Application.h"
#include "runtime/core/Json.h"

namespace rt {

// One script line, split into words; `rest` is the text after the command word, untouched.
struct ScriptLine {
    int number = 0;
    std::string text;
    std::string command;
    std::vector<std::string> args;
    std::string rest;
};

// What a command asks of the driver once it has run.
struct CommandResult {
    std::string error;  // non-empty: the script fails with this message
    int frames = 0;     // frames to run before the next command
    // When set: frames run until it returns true; after `timeout` seconds of clock time the
    // script fails with the text `describe` returns (what was found instead).
    std::function<bool()> until;
    double timeout = 0;
    std::function<std::string()> describe;

    static CommandResult Ok(int frames = 0) { return {{}, frames, {}, 0, {}}; }
    static CommandResult Fail(std::string why) { return {std::move(why), 0, {}, 0, {}}; }
    static CommandResult WaitUntil(std::function<bool()> done, double timeoutSeconds,
                                   std::function<std::string()> describe) {
        return {{}, 0, std::move(done), timeoutSeconds, std::move(describe)};
    }
};

// Commands the game adds ("start", "expect-showing", ...), looked up by name when a script is
// loaded. Main thread only.
class ScriptCommands {
public:
    using Handler = std::function<CommandResult(const ScriptLine&)>;
    static void Register(const std::string& name, Handler handler);
    static const Handler* Find(const std::string& name);
};

// The longest script file taken: thousands of lines, far above any hand-written one.
inline constexpr std::size_t kMaxScriptBytes = std::size_t{1} << 20;

// Splits a script into lines (blank lines and # comments skipped). An unknown command is an
// error naming the file and line, found before anything runs.
Result<std::vector<ScriptLine>> ParseScript(const std::string& text, const std::string& file);

// Runs a parsed script, a few commands between each pair of frames:
//   tap TARGET | press TARGET | drag TARGET | release | key NAME | type TEXT | wait SECONDS |
//   expect PATH active|inactive|text=TEXT|Component.field=VALUE | expect-pref KEY VALUE |
//   set-pref KEY int|float|string VALUE | set-now YYYY-MM-DD HH:MM[:SS] [ZONE] | screenshot FILE |
//   dump [PATH] | registered commands.
// Component may be RectTransform (the object's rectangle as dump writes it); field[I] is element I
// of a list field.
// TARGET is "X Y" in canvas units or an object path (its rectangle's centre). A failed command
// prints "FILE:LINE: COMMAND: what was found" to stderr and ends the program with exit code 1.
class ScriptDriver {
public:
    ScriptDriver(Application& app, std::vector<ScriptLine> lines, std::string file);
    // Installs itself as the application's between-frames work.
    void Attach();
    // Runs commands until one needs frames to pass; called before every frame.
    void Step();
    bool finished() const { return next_ >= lines_.size() && pendingFrames_ == 0 && !waiting_ && !until_; }
    bool failed() const { return failed_; }
    // When the program stops before the script has ended (a frame or time limit):
    // "FILE: cut short at line N (TEXT)", N the line running or next to run. Empty once the
    // script has finished or failed.
    std::string CutShortMessage() const;
    // Headless runs end when the script does; in the window the program stays with the person.
    void SetQuitWhenDone(bool quit) { quitWhenDone_ = quit; }
    // A failure ends the program (exit code 1) unless this is turned off (a page's test probe,
    // which reads failed() and the error output instead).
    void SetQuitOnFailure(bool quit) { quitOnFailure_ = quit; }
    // Where `dump` prints (stdout by default) and where a failure is reported (stderr by default).
    void SetOutput(std::function<void(const std::string&)> out) { out_ = std::move(out); }
    void SetErrorOutput(std::function<void(const std::string&)> err) { err_ = std::move(err); }

    // Resolves a TARGET (words after the command) to canvas coordinates; empty on success.
    static std::string ResolveTarget(const std::vector<std::string>& words, Vec2& at);
    // Compares a serialized value with a script's expected text (numbers with a tolerance).
    static bool ValueMatches(const Json& found, const std::string& expected);

private:
    CommandResult Run(const ScriptLine& line);
    CommandResult Expect(const ScriptLine& line);
    CommandResult ExpectPref(const ScriptLine& line);
    void Fail(const ScriptLine& line, const std::string& why);

    Application& app_;
    std::vector<ScriptLine> lines_;
    std::string file_;
    std::size_t next_ = 0;
    int pendingFrames_ = 0;
    std::function<void()> afterFrames_;  // e.g. the release half of a tap
    bool waiting_ = false;
    double waitUntil_ = 0;
    std::function<bool()> until_;  // a command's condition, polled before each frame
    std::function<std::string()> describe_;
    double untilDeadline_ = 0;
    std::size_t untilLine_ = 0;
    bool failed_ = false;
    bool quitWhenDone_ = true;
    bool quitOnFailure_ = true;
    bool doneReported_ = false;
    Vec2 pointer_;
    std::function<void(const std::string&)> out_;
    std::function<void(const std::string&)> err_;
};

}  // namespace rt
