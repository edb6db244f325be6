/*
 * Connects the game to the five-in-a-row engine, a shared library opened at run time. The
 * constructor picks a library file, and Load keeps one table of function pointers per path, so
 * bindings to the same file share it. Play calls go through Command or Query, which check that the
 * table is usable before calling into it; the analysis methods check their own optional entries as
 * well. A binding without an engine can therefore still be called: commands do nothing, queries
 * answer -1 and analysis reports nothing.
 */
#include "game/GomokuInterface.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <string_view>
#include <vector>

#include "runtime/core/Log.h"
#include "runtime/core/SharedLibrary.h"

namespace {

constexpr std::string_view kTag = "AI";
constexpr const char* kLibraryFile = "libGomoku.so";

using Fn0 = std::int32_t (*)();
using Fn1 = std::int32_t (*)(std::int32_t);
using Fn2 = std::int32_t (*)(std::int32_t, std::int32_t);

}  // namespace

// The 21 entry points of one loaded library. Immutable once made; never unloaded, because a worker
// may still be inside it when the game drops its binding, and the engine's state is per process.
struct GomokuLibrary {
    std::string path;
    std::string error;  // empty when every entry point was found
    Fn0 Init = nullptr;
    Fn1 Start = nullptr;
    Fn1 SetLevel = nullptr;
    Fn0 ReStart = nullptr;
    Fn2 Turn = nullptr;
    Fn0 TurnUndo = nullptr;
    Fn0 ReverseChessType = nullptr;
    Fn1 GetBest = nullptr;
    Fn1 ThinkMaxTime = nullptr;
    Fn1 SetForbiden = nullptr;
    Fn0 GetForbidenCount = nullptr;
    Fn1 GetForbidenPos = nullptr;
    Fn1 GetForbidenKind = nullptr;  // optional: an engine without it gives no reasons
    Fn1 SetRule = nullptr;          // optional: an engine without it plays freestyle and renju only
    Fn0 IsWin = nullptr;            // optional: without it the game counts the line itself
    Fn1 IsLevel = nullptr;
    Fn1 SetPlayerChess = nullptr;
    Fn0 GetRoadStep = nullptr;
    Fn1 GetLevelBest = nullptr;
    Fn1 GetLog = nullptr;
    Fn1 GetVcfNode = nullptr;
    Fn1 GetVctNode = nullptr;
    Fn1 GetRootCand = nullptr;
    Fn0 GetSearched = nullptr;
    // Optional: free analysis; an engine without it offers none.
    Fn1 AnalyzeReset = nullptr;
    Fn2 AnalyzeTurn = nullptr;
    Fn2 AnalyzeStart = nullptr;
    Fn0 AnalyzeStop = nullptr;
    Fn2 AnalyzeInfo = nullptr;

    // All five or none: a library that exports four of them counts as having no analysis, so code
    // past this check may call each one without testing it.
    bool HasAnalysis() const {
        return AnalyzeReset && AnalyzeTurn && AnalyzeStart && AnalyzeStop && AnalyzeInfo;
    }
    // Judged by the error text, so a missing optional entry point does not make the library
    // unusable.
    bool ok() const { return error.empty(); }
};

namespace {

template <class F>
bool Resolve(const rt::SharedLibrary& handle, const char* name, F& out, std::vector<std::string>& missing) {
    // A missing name leaves out as it was (null from the struct) and goes on the caller's list.
    // Which list is passed decides whether the gap is fatal.
    void* symbol = handle.Symbol(name);
    if (symbol == nullptr) {
        missing.emplace_back(name);
        return false;
    }
    // The copy below moves raw pointer bytes, so a platform where the two pointer kinds differ in
    // size must fail to build.
    static_assert(sizeof(out) == sizeof(symbol));
    std::memcpy(&out, &symbol, sizeof(out));  // object-to-function pointer, as the loader requires
    return true;
}

std::shared_ptr<const GomokuLibrary> Open(const std::string& path) {
    auto lib = std::make_shared<GomokuLibrary>();
    lib->path = path;
    std::shared_ptr<const rt::SharedLibrary> opened = rt::SharedLibrary::Open(path, lib->error);
    // The table goes back with null pointers and lib->error, which the loader was given for its
    // reason. Callers test ok() and never get a null table.
    if (opened == nullptr) return lib;
    const rt::SharedLibrary& handle = *opened;
    std::vector<std::string> missing;
    // Required names share one list and are all tried before the verdict, so the error names every
    // gap at once. A new required entry point belongs in this group.
    Resolve(handle, "Init", lib->Init, missing);
    Resolve(handle, "Start", lib->Start, missing);
    Resolve(handle, "SetLevel", lib->SetLevel, missing);
    Resolve(handle, "ReStart", lib->ReStart, missing);
    Resolve(handle, "Turn", lib->Turn, missing);
    Resolve(handle, "TurnUndo", lib->TurnUndo, missing);
    Resolve(handle, "ReverseChessType", lib->ReverseChessType, missing);
    Resolve(handle, "GetBest", lib->GetBest, missing);
    Resolve(handle, "ThinkMaxTime", lib->ThinkMaxTime, missing);
    Resolve(handle, "SetForbiden", lib->SetForbiden, missing);
    Resolve(handle, "GetForbidenCount", lib->GetForbidenCount, missing);
    Resolve(handle, "GetForbidenPos", lib->GetForbidenPos, missing);
    Resolve(handle, "IsLevel", lib->IsLevel, missing);
    Resolve(handle, "SetPlayerChess", lib->SetPlayerChess, missing);
    Resolve(handle, "GetRoadStep", lib->GetRoadStep, missing);
    Resolve(handle, "GetLevelBest", lib->GetLevelBest, missing);
    Resolve(handle, "GetLog", lib->GetLog, missing);
    Resolve(handle, "GetVcfNode", lib->GetVcfNode, missing);
    Resolve(handle, "GetVctNode", lib->GetVctNode, missing);
    Resolve(handle, "GetRootCand", lib->GetRootCand, missing);
    Resolve(handle, "GetSearched", lib->GetSearched, missing);
    // This list is filled but not read: an absent optional function stays null, and the methods
    // that use it test for that before calling.
    std::vector<std::string> optional;
    Resolve(handle, "GetForbidenKind", lib->GetForbidenKind, optional);
    Resolve(handle, "AnalyzeReset", lib->AnalyzeReset, optional);
    Resolve(handle, "AnalyzeTurn", lib->AnalyzeTurn, optional);
    Resolve(handle, "AnalyzeStart", lib->AnalyzeStart, optional);
    Resolve(handle, "AnalyzeStop", lib->AnalyzeStop, optional);
    Resolve(handle, "AnalyzeInfo", lib->AnalyzeInfo, optional);
    Resolve(handle, "SetRule", lib->SetRule, optional);
    Resolve(handle, "IsWin", lib->IsWin, optional);
    if (!missing.empty()) {
        // A partly bound engine would get some calls and miss others; use none of it.
        lib->error = path + " lacks";
        // A library "libGomoku.so" without Turn and GetBest ends with the error "libGomoku.so
        // lacks Turn GetBest".
        for (const std::string& name : missing) lib->error += " " + name;
    }
    return lib;
}

// One load per file for the whole run.
std::shared_ptr<const GomokuLibrary> Load(const std::string& path) {
    static std::mutex mutex;
    // Allocated once and not deleted, so the destruction of statics at exit cannot take the tables
    // away from a thread that still uses the engine.
    static std::map<std::string, std::shared_ptr<const GomokuLibrary>>* cache =
        new std::map<std::string, std::shared_ptr<const GomokuLibrary>>();
    // Held through Open as well, so two threads that ask for the same path cannot both load it;
    // the second waits and finds the entry.
    std::lock_guard lock(mutex);
    auto found = cache->find(path);
    if (found != cache->end()) return found->second;
    std::shared_ptr<const GomokuLibrary> lib = Open(path);
    // Failed loads are stored too. A path that could not be opened is not tried again during the
    // run, and later callers get the same error text.
    cache->emplace(path, lib);
    return lib;
}

void ReportFailure(const GomokuLibrary& lib) {
    rt::Log::Error(kTag, "engine library \"Gomoku\" unavailable (" + lib.error +
                             "); the computer opponent, tips and forbidden points are off, "
                             "two-player games still work");
}

}  // namespace

// Tries the file beside the program first, then the bare name, and keeps the first usable one.
// Every way out leaves lib_ set, which is why the other methods use it without a null check.
GomokuInterface::GomokuInterface() {
    std::vector<std::string> candidates;
    std::string folder = rt::SharedLibrary::ProgramFolder();
    if (!folder.empty()) candidates.push_back((std::filesystem::path(folder) / kLibraryFile).string());
    candidates.emplace_back(kLibraryFile);  // the loader's own search path
    std::string reasons;
    for (const std::string& path : candidates) {
        std::shared_ptr<const GomokuLibrary> lib = Load(path);
        if (lib->ok()) {
            lib_ = lib;
            return;
        }
        // Collects one reason per candidate, joined by "; ", so the log shows why each place
        // failed and not just the last.
        reasons += (reasons.empty() ? "" : "; ") + lib->error;
        lib_ = lib;
    }
    // A new table carries the joined text because the cached ones are const, shared, and hold just
    // their own reason. Its function pointers stay null and its error makes ok() false.
    auto failed = std::make_shared<GomokuLibrary>();
    failed->error = reasons;
    lib_ = failed;
    ReportFailure(*lib_);
}

// Uses exactly the given path, with no fallback to the program's folder or the bare name.
GomokuInterface::GomokuInterface(const std::string& libraryPath) : lib_(Load(libraryPath)) {
    if (!lib_->ok()) ReportFailure(*lib_);
}

GomokuInterface::~GomokuInterface() = default;

bool GomokuInterface::IsLoaded() const {
    return lib_->ok();
}

std::string GomokuInterface::LoadError() const {
    return lib_->error;
}

namespace {

// Every call goes straight to the library, from whichever thread makes it. The library keeps its
// calls from overlapping and none of them waits for a search (engine/include/gomoku.h): a change
// of position cuts a running search short and runs next, settings and queries answer at once. A
// queue of our own in front of it would only make the main thread wait for the search again.
template <class F>
void Command(const std::shared_ptr<const GomokuLibrary>& lib, F call) {
    // Without a usable library the call is dropped silently; the constructor has already logged
    // the reason, so it is not repeated for each command.
    if (lib->ok()) call(*lib);
}

// A call with a result; -1 without the library, as the base binding answers.
template <class F>
std::int32_t Query(const std::shared_ptr<const GomokuLibrary>& lib, F call) {
    return lib->ok() ? call(*lib) : -1;
}

}  // namespace

void GomokuInterface::PluginInit() {
    Command(lib_, [](const GomokuLibrary& l) { l.Init(); });
}

void GomokuInterface::PluginStart(std::int32_t size) {
    Command(lib_, [size](const GomokuLibrary& l) { l.Start(size); });
}

void GomokuInterface::PluginSetLevel(std::int32_t deep) {
    // Logged before the library is checked, so the line appears even when no engine receives the
    // level.
    rt::Log::Info(kTag, "设置AI等级：" + std::to_string(deep));
    Command(lib_, [deep](const GomokuLibrary& l) { l.SetLevel(deep); });
}

void GomokuInterface::PluginReStart() {
    Command(lib_, [](const GomokuLibrary& l) { l.ReStart(); });
}

void GomokuInterface::PluginTurn(std::int32_t x, std::int32_t y) {
    Command(lib_, [x, y](const GomokuLibrary& l) {
        // A refusal means the game and the engine disagree about the board; worth a line.
        if (l.Turn(x, y) == 0) {
            rt::Log::Warning(kTag, "engine refused the stone " + std::to_string(x) + "," + std::to_string(y));
        }
    });
}

void GomokuInterface::PluginTurnUndo() {
    Command(lib_, [](const GomokuLibrary& l) { l.TurnUndo(); });
}

void GomokuInterface::PluginReverseChessType() {
    Command(lib_, [](const GomokuLibrary& l) { l.ReverseChessType(); });
}

std::int32_t GomokuInterface::PluginGetBest(std::int32_t flag) {
    return Query(lib_, [flag](const GomokuLibrary& l) { return l.GetBest(flag); });
}

void GomokuInterface::PluginThinkMaxTime(std::int32_t ms) {
    Command(lib_, [ms](const GomokuLibrary& l) { l.ThinkMaxTime(ms); });
}

void GomokuInterface::PluginSetForbiden(bool flag) {
    rt::Log::Info(kTag, std::string("是否是禁手：") + (flag ? "True" : "False"));
    Command(lib_, [flag](const GomokuLibrary& l) { l.SetForbiden(flag ? 1 : 0); });
}

// Without the library the count is -1, so a loop from 0 up to the count runs no turns and asks for
// no positions.
std::int32_t GomokuInterface::PluginGetForbidenCount() {
    return Query(lib_, [](const GomokuLibrary& l) { return l.GetForbidenCount(); });
}

std::int32_t GomokuInterface::PluginGetForbidenPos(std::int32_t i) {
    return Query(lib_, [i](const GomokuLibrary& l) { return l.GetForbidenPos(i); });
}

std::int32_t GomokuInterface::PluginGetForbidenKind(std::int32_t i) {
    // Three outcomes: -1 without a library, 0 from a library that lacks this entry point,
    // otherwise the engine's own answer.
    return Query(lib_, [i](const GomokuLibrary& l) { return l.GetForbidenKind ? l.GetForbidenKind(i) : 0; });
}

std::int32_t GomokuInterface::PluginSetRule(std::int32_t rule) {
    rt::Log::Info(kTag, "规则：" + std::to_string(rule));
    // -1 covers both a missing library and an engine without SetRule; the caller cannot tell them
    // apart by the result.
    return Query(lib_, [rule](const GomokuLibrary& l) { return l.SetRule ? l.SetRule(rule) : -1; });
}

std::int32_t GomokuInterface::PluginIsWin() {
    // An engine that lacks this entry point answers -1 as a missing library does, and the game
    // then has to count the line itself.
    return Query(lib_, [](const GomokuLibrary& l) { return l.IsWin ? l.IsWin() : -1; });
}

void GomokuInterface::PluginIsLevel(bool flag) {
    Command(lib_, [flag](const GomokuLibrary& l) { l.IsLevel(flag ? 1 : 0); });
}

void GomokuInterface::PluginSetPlayerChess(ChessType colour) {
    // The enum's number crosses the library boundary as it is, so ChessType's values must stay
    // equal to those the engine expects.
    Command(lib_, [colour](const GomokuLibrary& l) { l.SetPlayerChess(static_cast<std::int32_t>(colour)); });
}

std::int32_t GomokuInterface::PluginGetRoadStep() {
    return Query(lib_, [](const GomokuLibrary& l) { return l.GetRoadStep(); });
}

std::int32_t GomokuInterface::PluginGetLevelBest(std::int32_t level) {
    return Query(lib_, [level](const GomokuLibrary& l) { return l.GetLevelBest(level); });
}

// Fetches the log one byte per call, from index 0 until the engine returns something outside 1 to
// 255. Bytes above 127 are kept, so multi-byte characters come through whole. Without the library
// the loop does not run and the text is empty.
std::string GomokuInterface::GetLogText() {
    std::string text;
    Query(lib_, [&text](const GomokuLibrary& l) {
        for (std::int32_t i = 0;; ++i) {
            std::int32_t c = l.GetLog(i);
            if (c <= 0 || c > 255) break;
            text.push_back(static_cast<char>(c));
        }
        // Query needs an integer result from its callable; this one is ignored, the text comes
        // back through the captured reference.
        return std::int32_t{0};
    });
    return text;
}

std::int32_t GomokuInterface::GetSearched() {
    return Query(lib_, [](const GomokuLibrary& l) { return l.GetSearched(); });
}

std::int32_t GomokuInterface::GetVcfNode(std::int32_t i) {
    return Query(lib_, [i](const GomokuLibrary& l) { return l.GetVcfNode(i); });
}

std::int32_t GomokuInterface::GetVctNode(std::int32_t i) {
    return Query(lib_, [i](const GomokuLibrary& l) { return l.GetVctNode(i); });
}

std::int32_t GomokuInterface::GetRootCand(std::int32_t i) {
    return Query(lib_, [i](const GomokuLibrary& l) { return l.GetRootCand(i); });
}

// ok() is needed too: a library rejected for a missing required function may still have all five
// analysis pointers filled in.
bool GomokuInterface::HasAnalysis() const {
    return lib_->ok() && lib_->HasAnalysis();
}

// Rebuilds the position from an empty analysis board, replaying the stones in list order, then
// starts the search. Colours are not sent to the engine; they follow from whose turn it is, and
// passes correct the turn. For Black 7,7 then Black 8,8 with White next, the calls are 7,7, a
// pass, 8,8, and no closing pass. Gives false without analysis support, on a refused stone, or
// when the start call does not answer 1.
bool GomokuInterface::StartAnalysis(const std::vector<AnalysisStone>& stones, ChessType next, RuleSet rule,
                                    std::int32_t nbest, std::int32_t ms) {
    if (!HasAnalysis()) return false;
    const GomokuLibrary& l = *lib_;
    l.AnalyzeReset(static_cast<std::int32_t>(rule));
    // The replay counts Black as first to move after the reset, so a list that begins with a white
    // stone begins with a pass.
    ChessType toMove = ChessType::Black;
    for (const AnalysisStone& s : stones) {
        // A stone out of turn (a preset position) is a pass first.
        if (s.colour != toMove) l.AnalyzeTurn(-1, -1);
        if (l.AnalyzeTurn(s.point.x, s.point.y) == 0) {
            rt::Log::Warning(kTag, "analysis refused the stone " + std::to_string(s.point.x) + "," +
                                       std::to_string(s.point.y));
            // Stones already replayed stay in the analysis position; the reset at the start of the
            // next call clears them.
            return false;
        }
        toMove = s.colour == ChessType::Black ? ChessType::White : ChessType::Black;
    }
    // Hands the turn over when the last stone leaves the wrong side to move: a single black stone
    // with Black next needs one pass here.
    if (next != toMove) l.AnalyzeTurn(-1, -1);
    return l.AnalyzeStart(nbest, ms) == 1;
}

void GomokuInterface::StopAnalysis() {
    if (HasAnalysis()) lib_->AnalyzeStop();
}

// Copies the engine's current analysis into a report by asking for one number at a time. Without
// analysis support the default report goes back, its lists empty.
EngineAnalysisReport GomokuInterface::ReadAnalysis() {
    EngineAnalysisReport r;
    if (!HasAnalysis()) return r;
    const GomokuLibrary& l = *lib_;
    // Field numbers of engine/include/gomoku.h (GomokuAnalysisField).
    enum : std::int32_t {
        // The values count up from 0 in this order, so Take is 0, Best is 2 and ForbiddenPos is
        // 17. Inserting, removing or moving a name shifts the later ones off the engine's
        // numbering; Best, Score and Proven are not read below but hold their places.
        Take,
        Thinking,
        Best,
        Score,
        Proven,
        Depth,
        Nodes,
        Nps,
        TimeMs,
        PvLength,
        PvMove,
        Lines,
        LineMove,
        LineScore,
        LineProven,
        KNodes,
        ForbiddenCount,
        ForbiddenPos
    };
    // Asked before the other fields, with the answer kept as the report's serial; keep it first.
    r.serial = l.AnalyzeInfo(Take, 0);
    r.thinking = l.AnalyzeInfo(Thinking, 0) == 1;
    r.depth = l.AnalyzeInfo(Depth, 0);
    const std::int32_t nodes = l.AnalyzeInfo(Nodes, 0);
    // A node count at the 32-bit limit is taken as full, and the count in thousands is used
    // instead. It is widened before the multiplication: 3,000,000 thousands give 3,000,000,000,
    // which 32 bits could not hold.
    r.nodes = nodes < INT32_MAX ? nodes : std::int64_t{l.AnalyzeInfo(KNodes, 0)} * 1000;
    r.nps = l.AnalyzeInfo(Nps, 0);
    r.timeMs = l.AnalyzeInfo(TimeMs, 0);
    // The caps here and below bound the number of calls and the size of the lists whatever count
    // the engine reports; a negative count gives an empty list.
    const std::int32_t pv = std::min(l.AnalyzeInfo(PvLength, 0), 64);
    for (std::int32_t i = 0; i < pv; ++i) r.pv.push_back(UnpackEnginePoint(l.AnalyzeInfo(PvMove, i)));
    const std::int32_t lines = std::min(l.AnalyzeInfo(Lines, 0), 5);
    for (std::int32_t i = 0; i < lines; ++i)
        r.lines.push_back({UnpackEnginePoint(l.AnalyzeInfo(LineMove, i)), l.AnalyzeInfo(LineScore, i),
                           l.AnalyzeInfo(LineProven, i)});
    const std::int32_t forbidden = std::min(l.AnalyzeInfo(ForbiddenCount, 0), 225);
    for (std::int32_t i = 0; i < forbidden; ++i)
        r.forbidden.push_back(UnpackEnginePoint(l.AnalyzeInfo(ForbiddenPos, i)));
    return r;
}

// Gives every game type the five-in-a-row binding, with a warning for the others, and does not
// return null even when the engine failed to load; IsLoaded tells. Each call makes a new binding,
// but the library behind it comes from the cache.
std::shared_ptr<AIInterface> CreatePlugin(GameType gameType) {
    if (gameType != GameType::Gomoku) {
        rt::Log::Warning(kTag, "no engine of its own for game type " + std::string(GameTypeName(gameType)) +
                                   "; using the five-in-a-row engine");
    }
    return std::make_shared<GomokuInterface>();
}
