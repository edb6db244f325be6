/*
 * Turns a line-based text script into checked commands and runs them between an application's
 * frames, feeding input and comparing scene objects and stored preferences with expected values.
 * Parsing rejects the whole script at its first bad line, so the run can rely on the argument
 * counts checked there. Afterwards the step function is called between frames and runs commands
 * until one needs frames, time or a condition. Such a command leaves its unfinished work in the
 * driver's fields, and the next command starts only once that work is done. The first failure
 * stops the script for good.
 */
#include "runtime/automation/ScriptDriver.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sstream>

#include "runtime/core/Input.h"
#include "runtime/core/Log.h"
#include "runtime/core/Prefs.h"
#include "runtime/core/SerializeJson.h"

namespace rt {
namespace {

// Slack for rounding in clock sums: without it a reading a hair below the deadline would cost a
// wait one more frame.
constexpr double kTimeEpsilon = 1e-9;

// Built on first use, so commands can be registered even during static initialization. Map nodes
// stay put, so a pointer from Find survives later registrations; registering a name again replaces
// the handler behind it.
std::map<std::string, ScriptCommands::Handler>& Registered() {
    static std::map<std::string, ScriptCommands::Handler> handlers;
    return handlers;
}

// A name listed here gets its checks from CheckBuiltin and its branch in Run, which comes before
// the registry lookup, so a handler registered under the same name is not reached.
const char* const kBuiltins[] = {"tap",    "press",       "drag",     "release",    "key",  "type",   "wait",
                                 "expect", "expect-pref", "set-pref", "screenshot", "dump", "set-now"};

bool IsBuiltin(const std::string& name) {
    for (const char* b : kBuiltins)
        if (name == b) return true;
    return false;
}

// A whole number that fits the store's 64-bit integers, written as such ("12", "-3"; not
// "1.5", "1e3" or 20 digits).
bool ParseInteger(const std::string& s, std::int64_t& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // The end check refuses trailing characters ("12x"), and ec refuses overflow. Unlike strtod,
    // from_chars takes neither leading spaces nor a plus sign.
    return ec == std::errc() && end == s.data() + s.size() && !s.empty();
}

bool ParseNumber(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    // strtod stops early at "3s", which the end check catches; "inf", "nan" and an overflowing
    // "1e999" are refused by isfinite.
    return end == s.c_str() + s.size() && std::isfinite(out);
}

std::string Trim(const std::string& s) {
    // getline leaves the carriage return of a CRLF file on the line, so it counts as blank here.
    std::size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return {};
    std::size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

// Checks a built-in command's words before the script runs; empty when fine.
std::string CheckBuiltin(const ScriptLine& l) {
    // Run indexes args without checking again, so the counts required here must cover each index
    // it uses.
    const std::string& c = l.command;
    std::size_t n = l.args.size();
    if ((c == "tap" || c == "press" || c == "drag") && n == 0)
        return c + " needs a target: X Y or an object path";
    if (c == "release" && n != 0) return "release takes no arguments";
    if (c == "key") {
        Key k;
        if (n != 1 || !Input::KeyFromName(l.args[0], k))
            return "key needs one key name (Escape, Return, Backspace, ...)";
    }
    if (c == "wait") {
        double s;
        if (n != 1 || !ParseNumber(l.args[0], s) || s < 0) return "wait needs a number of seconds";
    }
    if (c == "expect" && n < 2)
        return "expect needs a path and active, inactive, text=... or Component.field=VALUE";
    if (c == "expect-pref" && n < 2) return "expect-pref needs a key and a value";
    if (c == "screenshot" && n == 0) return "screenshot needs a file name";
    if (c == "set-now") {
        // A throwaway clock tries the text with the same parser the run will use, so a bad date is
        // reported at load and no real clock changes.
        Clock probe;
        if (std::string why = probe.SetNowFromText(l.rest); !why.empty()) return "set-now: " + why;
    }
    // This test must come before the two below: it guarantees that args[1] exists. A string may
    // have no third word, which stores an empty value.
    if (c == "set-pref" && (n < 2 || (l.args[1] != "int" && l.args[1] != "float" && l.args[1] != "string")))
        return "set-pref needs a key, int|float|string and a value";
    if (c == "set-pref" && l.args[1] == "int") {
        std::int64_t v;
        if (n != 3 || !ParseInteger(l.args[2], v))
            return "set-pref int needs a whole number from -9223372036854775808 to 9223372036854775807";
    }
    if (c == "set-pref" && l.args[1] == "float") {
        double v;
        if (n != 3 || !ParseNumber(l.args[2], v)) return "set-pref float needs a number";
    }
    return {};
}

bool Close(double a, double b) {
    // The tolerance is absolute up to 1 and relative beyond: an expected 0.5 allows a difference
    // of 0.0001, an expected 2000 allows 0.2.
    return std::fabs(a - b) <= 1e-4 * std::max(1.0, std::fabs(b));
}

bool JsonClose(const Json& found, const Json& expected) {
    if (found.is_number() && expected.is_number()) return Close(found.get<double>(), expected.get<double>());
    if (found.is_array() && expected.is_array()) {
        if (found.size() != expected.size()) return false;
        for (std::size_t i = 0; i < found.size(); ++i)
            if (!JsonClose(found[i], expected[i])) return false;
        return true;
    }
    if (found.is_object() && expected.is_object()) {
        // Equal sizes plus every expected key being found leave no room for extra keys in the
        // found object.
        if (found.size() != expected.size()) return false;
        for (auto it = expected.begin(); it != expected.end(); ++it) {
            auto f = found.find(it.key());
            if (f == found.end() || !JsonClose(*f, it.value())) return false;
        }
        return true;
    }
    // Strings, booleans, nulls and mismatched types must be exactly equal.
    return found == expected;
}

// The text of a line after its first `words` arguments, as written (spaces kept).
std::string RestAfter(const ScriptLine& line, std::size_t words) {
    // For "Menu/Title text=Hello  World" and one word, the scan stops at the space at index 10 and
    // returns "text=Hello  World" with both inner spaces, which args would have lost. Too few
    // words give an empty string.
    std::size_t at = 0;
    const std::string& r = line.rest;
    for (std::size_t w = 0; w < words; ++w) {
        at = r.find_first_not_of(" \t", at);
        if (at == std::string::npos) return {};
        at = r.find_first_of(" \t", at);
        if (at == std::string::npos) return {};
    }
    return Trim(r.substr(at));
}

std::string Show(const Json& j) {
    // Prints on one line; the replace handler substitutes invalid UTF-8, where the default would
    // throw in the middle of a failure message.
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

// ---- Registry and parsing ----

void ScriptCommands::Register(const std::string& name, Handler handler) {
    Registered()[name] = std::move(handler);
}

const ScriptCommands::Handler* ScriptCommands::Find(const std::string& name) {
    auto it = Registered().find(name);
    return it == Registered().end() ? nullptr : &it->second;
}

Result<std::vector<ScriptLine>> ParseScript(const std::string& text, const std::string& file) {
    std::vector<ScriptLine> lines;
    // Editors on some systems start UTF-8 files with a byte-order mark.
    std::istringstream in(text.rfind("\xEF\xBB\xBF", 0) == 0 ? text.substr(3) : text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        // Blank and comment lines count too, so reported numbers match the text editor's.
        ++number;
        std::string t = Trim(raw);
        // A # starts a comment only at the beginning of a line; later on it is part of the
        // arguments.
        if (t.empty() || t[0] == '#') continue;
        ScriptLine l;
        l.number = number;
        l.text = t;
        std::size_t space = t.find_first_of(" \t");
        // Without a space, substr up to npos takes the whole line as the command.
        l.command = t.substr(0, space);
        l.rest = space == std::string::npos ? std::string() : Trim(t.substr(space));
        std::istringstream words(l.rest);
        for (std::string w; words >> w;) l.args.push_back(w);
        // Custom commands must be registered before the script is parsed, or their lines are
        // refused here.
        if (!IsBuiltin(l.command) && !ScriptCommands::Find(l.command))
            return Error{file, number, 1, "unknown command \"" + l.command + "\""};
        if (IsBuiltin(l.command))
            if (std::string why = CheckBuiltin(l); !why.empty()) return Error{file, number, 1, why};
        lines.push_back(std::move(l));
    }
    return lines;
}

// ---- Driver ----

ScriptDriver::ScriptDriver(Application& app, std::vector<ScriptLine> lines, std::string file)
    : app_(app), lines_(std::move(lines)), file_(std::move(file)) {
    out_ = [](const std::string& s) {
        std::fwrite(s.data(), 1, s.size(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    };
    err_ = [](const std::string& s) {
        std::fprintf(stderr, "%s\n", s.c_str());
        std::fflush(stderr);
    };
}

void ScriptDriver::Attach() {
    // The callback holds a bare this, so the driver must outlive the application's use of it.
    app_.SetBetweenFrames([this] { Step(); });
}

// The checks run in a fixed order: frames owed, the follow-up, a timed wait, a condition, then the
// next line. For a tap, the first call queues Down and returns for one frame, the second queues Up
// and returns for another, and the third goes on to the next line. Commands that need no frame run
// one after another within a single call.
void ScriptDriver::Step() {
    while (!failed_) {
        if (pendingFrames_ > 0) {  // let this frame run
            --pendingFrames_;
            return;
        }
        if (afterFrames_) {
            auto then = std::move(afterFrames_);
            // Cleared before the call, since a moved-from function need not be empty and the
            // follow-up may set new work.
            afterFrames_ = nullptr;
            then();
            continue;
        }
        if (waiting_) {
            if (app_.clock().RealtimeSinceStartup() + kTimeEpsilon < waitUntil_) return;
            waiting_ = false;
            continue;
        }
        if (until_) {
            // Tested before the deadline, so a condition that comes true on the last frame passes,
            // and even a timeout of 0 gets one check.
            if (until_()) {
                until_ = nullptr;
                continue;
            }
            if (app_.clock().RealtimeSinceStartup() + kTimeEpsilon >= untilDeadline_) {
                std::string found = describe_ ? describe_() : std::string("timed out");
                until_ = nullptr;
                Fail(lines_[untilLine_], found);
            }
            return;
        }
        if (next_ >= lines_.size()) {
            if (!doneReported_) {
                doneReported_ = true;
                Log::Info("Script", file_ + ": done");
                if (quitWhenDone_) app_.Quit(0);
            }
            return;
        }
        // next_ moves on before the command runs, so the line at work is next_ - 1, as the code
        // below and CutShortMessage assume.
        const ScriptLine& line = lines_[next_++];
        CommandResult r = Run(line);
        if (!r.error.empty()) {
            Fail(line, r.error);
            return;
        }
        pendingFrames_ += r.frames;
        if (r.until) {
            until_ = std::move(r.until);
            describe_ = std::move(r.describe);
            // The timeout counts from now, so the frames the command asked for use up part of it.
            untilDeadline_ = app_.clock().RealtimeSinceStartup() + r.timeout;
            untilLine_ = next_ - 1;
        }
    }
}

std::string ScriptDriver::CutShortMessage() const {
    if (failed_ || finished() || lines_.empty()) return {};
    // A command still at work (frames, a wait, a condition) is the one cut short.
    const bool busy = pendingFrames_ > 0 || waiting_ || until_ || afterFrames_;
    // With next_ at 3 and a wait running, index 2 is reported; when idle it is index 3, the line
    // about to run. The min keeps the index inside the list, which is known not to be empty.
    std::size_t at = busy && next_ > 0 ? next_ - 1 : std::min(next_, lines_.size() - 1);
    return file_ + ": cut short at line " + std::to_string(lines_[at].number) + " (" + lines_[at].text + ")";
}

void ScriptDriver::Fail(const ScriptLine& line, const std::string& why) {
    // Step's loop tests this flag, so no further line runs even when the application is not told
    // to quit.
    failed_ = true;
    err_(file_ + ":" + std::to_string(line.number) + ": " + line.text + ": " + why);
    if (quitOnFailure_) app_.Quit(1);
}

std::string ScriptDriver::ResolveTarget(const std::vector<std::string>& words, Vec2& at) {
    double x, y;
    // "100 200" is a point, while "Menu/New Game" fails the number test and is joined back into a
    // path. Runs of spaces inside a path shrink to one, and `at` is written only on success.
    if (words.size() == 2 && ParseNumber(words[0], x) && ParseNumber(words[1], y)) {
        at = {static_cast<float>(x), static_cast<float>(y)};
        return {};
    }
    std::string path;
    for (const std::string& w : words) path += (path.empty() ? "" : " ") + w;
    GameObject* o = GameObject::Find(path);
    if (!o) return "found no object at " + path;
    if (!o->activeInHierarchy()) return "object " + path + " is inactive";
    at = o->transform()->GetWorldRect().Center();
    return {};
}

bool ScriptDriver::ValueMatches(const Json& found, const std::string& expected) {
    // The type found decides how the expected text is read: a string field holding "5" needs
    // exactly "5", while a number 5 also matches "5.0".
    if (found.is_string()) return found.get<std::string>() == expected;
    if (found.is_boolean()) return expected == (found.get<bool>() ? "true" : "false");
    if (found.is_number()) {
        double e;
        return ParseNumber(expected, e) && Close(found.get<double>(), e);
    }
    if (found.is_null()) return expected == "null";
    // Through ParseJson, so a script's value is held to the nesting limit JsonClose relies on.
    auto e = ParseJson(expected, "expect");
    // Expected text that does not parse as JSON counts as a mismatch.
    return e.ok() && JsonClose(found, e.value());
}

CommandResult ScriptDriver::Run(const ScriptLine& line) {
    const std::string& c = line.command;
    using Type = PointerEvent::Type;
    if (c == "tap" || c == "press" || c == "drag") {
        Vec2 at;
        if (std::string why = ResolveTarget(line.args, at); !why.empty()) return CommandResult::Fail(why);
        // Kept for a later release, which takes no position: press A, drag B, release lifts the
        // pointer at B.
        pointer_ = at;
        if (c == "drag") {
            // Only a move is queued, so a drag with the button held needs a press before it.
            Input::QueuePointer(Type::Move, at);
            return CommandResult::Ok(1);
        }
        Input::QueuePointer(Type::Down, at);
        if (c == "tap") {
            // Down and Up go to separate frames. The point is captured by value because this
            // function has returned by then, and the extra frame lets Up be handled before the
            // next line runs.
            afterFrames_ = [this, at] {
                Input::QueuePointer(Type::Up, at);
                pendingFrames_ = 1;
            };
        }
        return CommandResult::Ok(1);
    }
    if (c == "release") {
        Input::QueuePointer(Type::Up, pointer_);
        return CommandResult::Ok(1);
    }
    if (c == "key") {
        Key k;
        // The result can be ignored: CheckBuiltin accepted the same name at load, so k is set.
        Input::KeyFromName(line.args[0], k);
        Input::QueueKey(k, true);
        afterFrames_ = [this, k] {
            Input::QueueKey(k, false);
            pendingFrames_ = 1;
        };
        return CommandResult::Ok(1);
    }
    if (c == "type") {
        // Uses the raw rest of the line, so spaces between words are typed as written; those at
        // either end were trimmed.
        Input::QueueText(line.rest);
        return CommandResult::Ok(1);
    }
    if (c == "wait") {
        double s = 0;
        ParseNumber(line.args[0], s);
        waiting_ = true;
        waitUntil_ = app_.clock().RealtimeSinceStartup() + s;
        // Asks for no frames: Step sees waiting_ on its next pass, and "wait 0" continues within
        // the same call.
        return CommandResult::Ok();
    }
    if (c == "set-now") {
        // The wall clock only (a new day for the daily challenge); game time and frames go on.
        std::string why = app_.clock().SetNowFromText(line.rest);
        return why.empty() ? CommandResult::Ok() : CommandResult::Fail(why);
    }
    if (c == "expect") return Expect(line);
    if (c == "expect-pref") return ExpectPref(line);
    if (c == "set-pref") {
        // Seeds the player profile, as an earlier session would have left it.
        const std::string& key = line.args[0];
        const std::string& kind = line.args[1];
        std::string value = RestAfter(line, 2);
        std::int64_t i = 0;
        double v = 0;
        if (kind == "string") {
            PrefsStore::Main().SetString(key, value);
        } else if (kind == "int" && ParseInteger(value, i)) {
            PrefsStore::Main().SetInt(key, i);
        } else if (ParseNumber(value, v)) {
            PrefsStore::Main().SetFloat(key, v);
        }
        return CommandResult::Ok();
    }
    if (c == "screenshot") {
        if (!app_.Screenshot(line.rest)) return CommandResult::Fail("could not write the screenshot");
        return CommandResult::Ok();
    }
    if (c == "dump") {
        if (line.rest.empty()) {
            out_(DumpScene());
            return CommandResult::Ok();
        }
        GameObject* o = GameObject::Find(line.rest);
        if (!o) return CommandResult::Fail("found no object at " + line.rest);
        out_(DumpObject(o));
        return CommandResult::Ok();
    }
    // The handler's result goes back to Step, so a custom command can ask for frames or a
    // condition just as it likes.
    if (const ScriptCommands::Handler* h = ScriptCommands::Find(c)) return (*h)(line);
    return CommandResult::Fail("unknown command");
}

CommandResult ScriptDriver::Expect(const ScriptLine& line) {
    // The path is a single word here, so unlike a tap target it cannot contain spaces. The check
    // is made once, at this moment, without waiting for the value to appear.
    const std::string& path = line.args[0];
    std::string condition = RestAfter(line, 1);
    GameObject* o = GameObject::Find(path);
    if (!o) return CommandResult::Fail("found no object at " + path);
    auto state = [&] {
        if (o->activeInHierarchy()) return std::string("found active");
        return std::string(o->activeSelf() ? "found inactive (an ancestor is inactive)" : "found inactive");
    };
    if (condition == "active")
        return o->activeInHierarchy() ? CommandResult::Ok() : CommandResult::Fail(state());
    if (condition == "inactive")
        return o->activeInHierarchy() ? CommandResult::Fail(state()) : CommandResult::Ok();
    // Splits at the first equals sign, so the value may hold more: "text=a=b" expects "a=b", and
    // "text=" expects an empty text.
    std::size_t eq = condition.find('=');
    if (eq == std::string::npos)
        return CommandResult::Fail("expected active, inactive, text=... or Component.field=VALUE");
    std::string lhs = condition.substr(0, eq), expected = condition.substr(eq + 1);
    // A bare "text=..." is short for "Text.text=...".
    std::string type = "Text", field = "text";
    if (lhs != "text") {
        std::size_t dot = lhs.find('.');
        if (dot == std::string::npos || dot == 0 || dot + 1 == lhs.size())
            return CommandResult::Fail("expected Component.field=VALUE, got " + lhs);
        type = lhs.substr(0, dot);
        field = lhs.substr(dot + 1);
    }
    // "field[i]": element i of a list field (a position's y is anchoredPosition[1]).
    std::optional<std::size_t> element;
    if (std::size_t open = field.find('['); open != std::string::npos) {
        std::int64_t i = -1;
        // For "anchoredPosition[1]" open is 16 and the size 19, so one character from index 17 is
        // read. Testing for the closing bracket first keeps the length from going below zero, and
        // "[]" fails as an empty number.
        if (field.back() != ']' || !ParseInteger(field.substr(open + 1, field.size() - open - 2), i) || i < 0)
            return CommandResult::Fail("expected Component.field[INDEX]=VALUE, got " + lhs);
        element = static_cast<std::size_t>(i);
        field.resize(open);
    }
    Json fields;
    if (type == "RectTransform") {
        // The rectangle comes from the object's transform; other types are looked up by name as
        // components. Both become JSON, so a script uses the field names the writers emit.
        fields = WriteRectJson(*o->transform());
    } else {
        Component* comp = o->GetComponent(type);
        if (!comp) return CommandResult::Fail("found no " + type + " component on " + path);
        fields = WriteComponentJson(comp);
    }
    auto it = fields.find(field);
    if (it == fields.end()) {
        std::string names;
        for (auto f = fields.begin(); f != fields.end(); ++f)
            if (f.key() != "type") names += (names.empty() ? "" : ", ") + f.key();
        return CommandResult::Fail(type + " has no field " + field + " (fields: " + names + ")");
    }
    // Points into fields, which must stay alive and unchanged until the comparison and message are
    // done.
    const Json* value = &*it;
    if (element) {
        if (!it->is_array() || *element >= it->size())
            return CommandResult::Fail(type + "." + field + " has no element " + std::to_string(*element) +
                                       " (found " + Show(*it) + ")");
        value = &(*it)[*element];
    }
    if (ValueMatches(*value, expected)) return CommandResult::Ok();
    return CommandResult::Fail("found " + lhs + "=" +
                               (value->is_string() ? value->get<std::string>() : Show(*value)));
}

CommandResult ScriptDriver::ExpectPref(const ScriptLine& line) {
    const std::string& key = line.args[0];
    std::string expected = RestAfter(line, 1);
    PrefsStore::ValueKind kind;
    std::string text;
    if (!PrefsStore::Main().Lookup(key, kind, text)) return CommandResult::Fail("found no value for " + key);
    // Strings must match exactly, while ints and floats compare as numbers within Close's
    // tolerance, so a stored 3 matches "3.0". The && chain reads a and b only after both have
    // parsed; text that is no number is a mismatch.
    bool match = kind == PrefsStore::ValueKind::String ? text == expected : [&] {
        double a, b;
        return ParseNumber(text, a) && ParseNumber(expected, b) && Close(a, b);
    }();
    return match ? CommandResult::Ok() : CommandResult::Fail("found " + key + "=" + text);
}

}  // namespace rt
