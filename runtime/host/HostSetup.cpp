/*
 * Installs the simulated SDK as the current host and registers the script commands that drive and
 * check it. InstallDesktopHost builds a DesktopHost from the settings and hands it to Host. The
 * commands look the host up through Host::Get when they run, so they act on whichever host is
 * current at that moment. The expect commands compare their arguments with the host's recorded
 * calls or with the analytics file. Two of them wait for a match, while expect-no-sdk-call judges
 * at once.
 */
#include "runtime/host/HostSetup.h"

#include <fstream>
#include <memory>
#include <vector>

#include "runtime/automation/ScriptDriver.h"
#include "runtime/core/Json.h"
#include "runtime/core/Log.h"
#include "runtime/host/AdOverlay.h"
#include "runtime/host/DesktopHost.h"

namespace rt {
namespace {

// Shared time limit of expect-sdk-call and expect-analytics, in seconds.
constexpr double kCallTimeoutSeconds = 5;

// Tries both host types that keep a call list. Any other host, or none, gives an empty list, which
// looks the same as no calls yet; expect-sdk-call therefore checks the host type itself first.
std::vector<RecordingHost::Record> CallsOfCurrentHost() {
    IHost* host = Host::Get();
    if (auto* desktop = dynamic_cast<DesktopHost*>(host)) return desktop->Calls();
    if (auto* recording = dynamic_cast<RecordingHost*>(host)) return recording->Calls();
    return {};
}

// With no arguments given, the method name alone decides. Otherwise the whole list must be equal
// in number, order and text, so asking for "a" does not match a call made with "a" and "b".
bool Matches(const RecordingHost::Record& call, const std::string& method,
             const std::vector<std::string>& args) {
    if (call.method != method) return false;
    if (args.empty()) return true;
    return call.args == args;
}

// Gives the call as source text: a method Foo with arguments a and b becomes Foo("a", "b"). Quotes
// inside an argument are not escaped, so the result is for reading, not for parsing.
std::string Describe(const RecordingHost::Record& call) {
    std::string text = call.method + "(";
    for (std::size_t i = 0; i < call.args.size(); ++i) text += (i ? ", \"" : "\"") + call.args[i] + "\"";
    return text + ")";
}

// What the host was called with instead: the calls of that method, or else the last few calls.
std::string FoundInstead(const std::string& method) {
    const auto calls = CallsOfCurrentHost();
    std::vector<std::string> same, last;
    for (const auto& c : calls)
        if (c.method == method) same.push_back(Describe(c));
    // Starts five from the end without letting the unsigned size wrap below zero: 8 calls start at
    // index 3, while 4 calls start at 0.
    for (std::size_t i = calls.size() > 5 ? calls.size() - 5 : 0; i < calls.size(); ++i)
        last.push_back(Describe(calls[i]));
    const auto& list = same.empty() ? last : same;
    std::string text =
        same.empty() ? (calls.empty() ? "no host calls" : "last calls: ") : "calls of " + method + ": ";
    for (std::size_t i = 0; i < list.size(); ++i) text += (i ? ", " : "") + list[i];
    return text;
}

// The analytics lines written so far that name `method` with `args` (all lines when args is empty).
int AnalyticsMatches(const std::string& file, const std::string& method,
                     const std::vector<std::string>& args) {
    // The file is opened afresh on each check, so lines appended while a command waits are seen. A
    // file that does not exist yet counts as zero matches.
    std::ifstream in(file);
    int n = 0;
    for (std::string text; std::getline(in, text);) {
        auto line = ParseJson(text, file);
        // Lines that are not a JSON object are passed over, so one of them does not end the count.
        if (!line || !line.value().is_object()) continue;
        const Json& l = line.value();
        if (l.value("method", std::string()) != method) continue;
        if (!args.empty() && l.value("args", Json::array()) != Json(args)) continue;
        ++n;
    }
    return n;
}

DesktopHost* Desktop() {
    return dynamic_cast<DesktopHost*>(Host::Get());
}

}  // namespace

// The static pointer owns the host and Host gets a plain pointer to it. A second call replaces and
// destroys the earlier host, so references returned before must not be used after it.
DesktopHost& InstallDesktopHost(const std::string& settingsFile) {
    std::vector<std::string> problems;
    DesktopHostSettings settings =
        settingsFile.empty() ? DesktopHostSettings{} : LoadDesktopHostSettings(settingsFile, problems);
    for (const std::string& p : problems) Log::Error("DesktopHost", p);
    static std::unique_ptr<DesktopHost> host;
    host = std::make_unique<DesktopHost>(std::move(settings));
    Host::Set(host.get());
    RegisterHostComponents();
    return *host;
}

void RegisterHostScriptCommands() {
    ScriptCommands::Register("sdk-message", [](const ScriptLine& line) {
        if (line.args.empty()) return CommandResult::Fail("usage: sdk-message METHOD [TEXT]");
        const std::string& method = line.args[0];
        // The text is cut from the raw rest of the line, not joined from args, so spacing inside
        // it survives. With rest "Foo  a  b" and method "Foo", the cut leaves "  a  b" and the
        // trim below gives "a  b".
        std::string text =
            line.rest.size() > method.size() ? line.rest.substr(line.rest.find(method) + method.size()) : "";
        if (auto start = text.find_first_not_of(" \t"); start != std::string::npos)
            text = text.substr(start);
        else
            text.clear();
        Host::SendMessage(DesktopHost::kSdkObject, method, text);
        return CommandResult::Ok(1);  // delivered between this frame and the next
    });
    ScriptCommands::Register("expect-sdk-call", [](const ScriptLine& line) {
        if (line.args.empty()) return CommandResult::Fail("usage: expect-sdk-call METHOD [ARG...]");
        if (!Desktop() && !dynamic_cast<RecordingHost*>(Host::Get()))
            return CommandResult::Fail("the current host records no calls");
        const std::string method = line.args[0];
        const std::vector<std::string> args(line.args.begin() + 1, line.args.end());
        // Both lambdas hold copies, because they run again on later checks and must not depend on
        // the script line passed in here.
        return CommandResult::WaitUntil(
            [method, args] {
                for (const auto& c : CallsOfCurrentHost())
                    if (Matches(c, method, args)) return true;
                return false;
            },
            kCallTimeoutSeconds, [method] { return FoundInstead(method); });
    });
    ScriptCommands::Register("expect-no-sdk-call", [](const ScriptLine& line) {
        if (line.args.size() != 1) return CommandResult::Fail("usage: expect-no-sdk-call METHOD");
        // Looks just at the calls recorded up to now; a call made later in the run does not fail
        // this command.
        for (const auto& c : CallsOfCurrentHost())
            if (c.method == line.args[0]) return CommandResult::Fail("found " + Describe(c));
        return CommandResult::Ok();
    });
    ScriptCommands::Register("expect-analytics", [](const ScriptLine& line) {
        if (line.args.empty()) return CommandResult::Fail("usage: expect-analytics METHOD [ARG...]");
        DesktopHost* host = Desktop();
        if (!host) return CommandResult::Fail("the simulated SDK is not the current host");
        const std::string file = host->AnalyticsFile();
        if (file.empty()) return CommandResult::Fail("no data folder, so no analytics file");
        const std::string method = line.args[0];
        const std::vector<std::string> args(line.args.begin() + 1, line.args.end());
        // The path is fixed when the command starts. The failure text counts lines of the method
        // with whatever arguments, which tells wrong arguments apart from a call that was not
        // logged at all.
        return CommandResult::WaitUntil(
            [file, method, args] { return AnalyticsMatches(file, method, args) > 0; }, kCallTimeoutSeconds,
            [file, method] {
                return std::to_string(AnalyticsMatches(file, method, {})) + " lines of " + method + " in " +
                       file;
            });
    });
    ScriptCommands::Register("sdk-call", [](const ScriptLine& line) {
        if (line.args.empty()) return CommandResult::Fail("usage: sdk-call METHOD [ARG...]");
        Host::Call(line.args[0], HostArgs(line.args.begin() + 1, line.args.end()));
        return CommandResult::Ok(1);
    });
    // Builds both advertisement commands from one body. The flag is captured by value because the
    // returned lambda outlives this call.
    auto end = [](bool finish) {
        return [finish](const ScriptLine&) {
            DesktopHost* host = Desktop();
            if (!host) return CommandResult::Fail("the simulated SDK is not the current host");
            if (!(finish ? host->FinishModal() : host->CloseModal()))
                return CommandResult::Fail("found no simulated advertisement on show");
            return CommandResult::Ok(1);
        };
    };
    ScriptCommands::Register("ad-finish", end(true));
    ScriptCommands::Register("ad-close", end(false));
}

}  // namespace rt
