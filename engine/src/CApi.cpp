// The exported C functions: each forwards to the one engine instance.
#include "engine/include/gomoku.h"

#include <algorithm>
#include <cstdint>

#include "engine/src/Engine.h"

using gomoku::Engine;

extern "C" {
int32_t Init(void) {
    return Engine::Instance().Init();
}
// A size below 5 or above kMaxSize returns 0 and leaves the game as it was.
int32_t Start(int32_t size) {
    return Engine::Instance().Start(size);
}
int32_t SetLevel(int32_t level) {
    return Engine::Instance().SetLevel(level);
}
int32_t ReStart(void) {
    return Engine::Instance().ReStart();
}
int32_t Turn(int32_t x, int32_t y) {
    return Engine::Instance().Turn(x, y);
}
int32_t TurnUndo(void) {
    return Engine::Instance().TurnUndo();
}
int32_t ReverseChessType(void) {
    return Engine::Instance().ReverseChessType();
}
// Flag 0 searches at level 8, not at the level SetLevel stored; the result is a packed point, or
// -1 when there is no move.
int32_t GetBest(int32_t flag) {
    return Engine::Instance().GetBest(flag);
}
// Zero or less restores each level's own limit. Levels below 8 can only be shortened: 5000 ms
// leaves level 5 at 1500 but gives level 8 the full 5000.
int32_t ThinkMaxTime(int32_t ms) {
    return Engine::Instance().ThinkMaxTime(ms);
}
int32_t SetForbiden(int32_t flag) {
    return Engine::Instance().SetForbiden(flag);
}
int32_t GetForbidenCount(void) {
    return Engine::Instance().GetForbidenCount();
}
int32_t GetForbidenPos(int32_t i) {
    return Engine::Instance().GetForbidenPos(i);
}
int32_t GetForbidenKind(int32_t i) {
    return Engine::Instance().GetForbidenKind(i);
}
int32_t IsLevel(int32_t flag) {
    return Engine::Instance().IsLevel(flag);
}
int32_t SetPlayerChess(int32_t colour) {
    return Engine::Instance().SetPlayerChess(colour);
}
int32_t GetRoadStep(void) {
    return Engine::Instance().GetRoadStep();
}
// Here 0 means the stored level, unlike GetBest's flag 0.
int32_t GetLevelBest(int32_t level) {
    return Engine::Instance().GetLevelBest(level);
}
int32_t GetLog(int32_t i) {
    return Engine::Instance().GetLog(i);
}
// Passing -1 runs the solver and returns the line's length; indices from 0 then read that stored
// line, which later moves don't refresh.
int32_t GetVcfNode(int32_t i) {
    return Engine::Instance().GetVcfNode(i);
}
int32_t GetVctNode(int32_t i) {
    return Engine::Instance().GetVctNode(i);
}
int32_t GetRootCand(int32_t i) {
    return Engine::Instance().GetRootCand(i);
}
int32_t GetSearched(void) {
    return Engine::Instance().GetSearched();
}
// An unknown rule value still resets the analysis, under the game's rule, but returns -1.
int32_t AnalyzeReset(int32_t rule) {
    return Engine::Instance().AnalyzeReset(rule);
}
int32_t AnalyzeTurn(int32_t x, int32_t y) {
    return Engine::Instance().AnalyzeTurn(x, y);
}
int32_t AnalyzeStart(int32_t nbest, int32_t ms) {
    return Engine::Instance().AnalyzeStart(nbest, ms);
}
int32_t AnalyzeStop(void) {
    return Engine::Instance().AnalyzeStop();
}
// ANALYSIS_TAKE must come first on the calling thread, since the other fields read that thread's
// copy.
int32_t AnalyzeInfo(int32_t field, int32_t i) {
    return Engine::Instance().AnalyzeInfo(field, i);
}
int32_t SetRule(int32_t rule) {
    return Engine::Instance().SetRule(rule);
}
int32_t IsWin(void) {
    return Engine::Instance().IsWin();
}
int32_t SetMaxMemory(int32_t bytes) {
    const int64_t taken = Engine::Instance().SetMaxMemory(bytes > 0 ? bytes : 0);
    // Capped because a plain cast of a larger byte count could turn negative.
    return static_cast<int32_t>(std::min<int64_t>(taken, INT32_MAX));
}
int32_t SetSearchSteps(int32_t steps) {
    return Engine::Instance().SetSearchSteps(steps);
}
}
