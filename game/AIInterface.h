#pragma once
// The game's view of the five-in-a-row engine: one virtual slot per engine call, a no-op
// (or -1 for a call with a result) in this base, so a game without an engine still runs.

#include <cstdint>
#include <memory>

#include "framework/Types.h"

// Engine points travel packed as (x + 4) * 32 + (y + 4).
constexpr std::int32_t PackEnginePoint(BoardPoint p) {
    return (p.x + 4) * 32 + (p.y + 4);
}
constexpr BoardPoint UnpackEnginePoint(std::int32_t v) {
    return {(v >> 5) - 4, (v & 31) - 4};
}

// Binding to the engine library; GameLogic holds one (made by CreatePlugin).
class AIInterface {
public:
    virtual ~AIInterface() = default;

    // Slot order is part of the binding; keep it.
    virtual void PluginInit() {}
    virtual void PluginStart(std::int32_t /*size*/) {}
    virtual void PluginSetLevel(std::int32_t /*deep*/) {}
    virtual void PluginReStart() {}
    virtual void PluginTurn(std::int32_t /*x*/, std::int32_t /*y*/) {}
    virtual void PluginTurnUndo() {}
    virtual void PluginReverseChessType() {}
    // 1: the computer's move, 0: a suggestion for the side to move. A packed point, or -1.
    virtual std::int32_t PluginGetBest(std::int32_t /*flag*/) { return -1; }
    virtual void PluginThinkMaxTime(std::int32_t /*ms*/) {}
    virtual void PluginSetForbiden(bool /*flag*/) {}
    virtual std::int32_t PluginGetForbidenCount() { return -1; }
    virtual std::int32_t PluginGetForbidenPos(std::int32_t /*i*/) { return -1; }
    virtual void PluginIsLevel(bool /*flag*/) {}
    virtual void PluginSetPlayerChess(ChessType /*colour*/) {}
    virtual std::int32_t PluginGetRoadStep() { return -1; }
    virtual std::int32_t PluginGetLevelBest(std::int32_t /*level*/) { return -1; }
    // Added after the slots above: why the i-th forbidden point is forbidden (1 double three,
    // 2 double four, 3 overline); 0 when the engine cannot tell.
    virtual std::int32_t PluginGetForbidenKind(std::int32_t /*i*/) { return 0; }
    // The rule by its value (RuleSet); the value set, or -1 when the engine cannot take it.
    virtual std::int32_t PluginSetRule(std::int32_t /*rule*/) { return -1; }
    // 1 when the latest stone won under the engine's rule, 0 when not, -1 when it cannot tell.
    virtual std::int32_t PluginIsWin() { return -1; }
};

// The engine binding for a game type: always a new GomokuInterface (the library "Gomoku").
// Shared ownership: a search on a worker keeps the binding alive when the game replaces it.
std::shared_ptr<AIInterface> CreatePlugin(GameType gameType);
