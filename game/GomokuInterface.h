#pragma once
// The binding to the native engine library "Gomoku" (libGomoku.so), loaded by name at run time.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/AIInterface.h"

struct GomokuLibrary;

// A stone of a position handed to the free analysis.
struct AnalysisStone {
    BoardPoint point;
    ChessType colour = ChessType::Black;
};

// One of the analysis's top moves: its score for the side to move (engine units) and its forced
// result in plies, the five counted (above 0 the side to move wins, below 0 it loses, 0 none).
struct EngineAnalysisLine {
    BoardPoint move;
    std::int32_t score = 0;
    std::int32_t proven = 0;
};

// The analysis's latest report (engine/include/gomoku.h, AnalyzeInfo); the best move is the
// first line, and the principal line starts with it.
struct EngineAnalysisReport {
    std::int32_t serial = -1;  // -1: no analysis in the engine
    bool thinking = false;
    std::int32_t depth = 0;
    std::int64_t nodes = 0;
    std::int32_t nps = 0;
    std::int32_t timeMs = 0;
    std::vector<BoardPoint> pv;
    std::vector<EngineAnalysisLine> lines;
    std::vector<BoardPoint> forbidden;  // points forbidden to Black on the analysed board (renju)
};

// Forwards every slot to the library function of the same name without "Plugin", at once and from
// any thread: the library serialises its calls itself, a change of position (a new game, a stone)
// cuts a search running on a worker short, and settings and forbidden-point queries answer
// without waiting for one, so the main thread never waits for a search. When the library or one
// of its 21 functions is missing, the failure is logged once and every slot answers as the base
// does.
class GomokuInterface : public AIInterface {
public:
    // Looks for libGomoku.so next to the executable, then on the loader's default path.
    GomokuInterface();
    // Loads exactly this file (tests, tools).
    explicit GomokuInterface(const std::string& libraryPath);
    ~GomokuInterface() override;

    // True when the library and all 21 functions were found.
    bool IsLoaded() const;
    // Why the library is not loaded (empty when it is).
    std::string LoadError() const;

    void PluginInit() override;
    void PluginStart(std::int32_t size) override;
    void PluginSetLevel(std::int32_t deep) override;
    void PluginReStart() override;
    void PluginTurn(std::int32_t x, std::int32_t y) override;
    void PluginTurnUndo() override;
    void PluginReverseChessType() override;
    std::int32_t PluginGetBest(std::int32_t flag) override;
    void PluginThinkMaxTime(std::int32_t ms) override;
    void PluginSetForbiden(bool flag) override;
    std::int32_t PluginGetForbidenCount() override;
    std::int32_t PluginGetForbidenPos(std::int32_t i) override;
    std::int32_t PluginGetForbidenKind(std::int32_t i) override;
    std::int32_t PluginSetRule(std::int32_t rule) override;
    std::int32_t PluginIsWin() override;
    void PluginIsLevel(bool flag) override;
    void PluginSetPlayerChess(ChessType colour) override;
    std::int32_t PluginGetRoadStep() override;
    std::int32_t PluginGetLevelBest(std::int32_t level) override;

    // Bound diagnostics without a slot: the last search's one-line summary, its node count, and
    // the threat solvers (see engine/include/gomoku.h). -1 (empty text) without the library.
    std::string GetLogText();
    std::int32_t GetSearched();
    std::int32_t GetVcfNode(std::int32_t i);
    std::int32_t GetVctNode(std::int32_t i);
    std::int32_t GetRootCand(std::int32_t i);

    // Free analysis, bound when the library has it: a search of the engine's own on a board of
    // its own, so the game's position and levels are untouched. StartAnalysis lays out `stones`
    // (a stone out of turn passes first) with `toMove` to move and thinks on its own thread for nbest top
    // moves for ms milliseconds (0: until stopped); false without the analysis or with nothing to think
    // about. StopAnalysis returns within milliseconds; ReadAnalysis never waits for the search.
    bool HasAnalysis() const;
    bool StartAnalysis(const std::vector<AnalysisStone>& stones, ChessType toMove, RuleSet rule,
                       std::int32_t nbest, std::int32_t ms);
    void StopAnalysis();
    EngineAnalysisReport ReadAnalysis();

private:
    std::shared_ptr<const GomokuLibrary> lib_;
};
