// The engine facade behind the C interface: one position, settings and a searcher, behind one lock.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/src/Board.h"
#include "engine/src/Search.h"

namespace gomoku {

// Search limits of a level 1..8 (clamped).
SearchLimits LevelLimits(int level);

// The engine state shared by every C function. All public operations lock;
// those that change the position first raise an interrupt so a running
// search stops quickly and releases the lock.
class Engine {
public:
    static Engine& Instance();
    Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    int32_t Init();
    int32_t Start(int32_t size);
    int32_t SetLevel(int32_t level);
    int32_t ReStart();
    int32_t Turn(int32_t x, int32_t y);
    int32_t TurnUndo();
    int32_t ReverseChessType();
    int32_t GetBest(int32_t flag);
    int32_t ThinkMaxTime(int32_t ms);
    int32_t SetForbiden(int32_t flag);
    int32_t GetForbidenCount();
    int32_t GetForbidenPos(int32_t i);
    int32_t IsLevel(int32_t flag);
    int32_t SetPlayerChess(int32_t colour);
    int32_t GetRoadStep();
    int32_t GetLevelBest(int32_t level);
    int32_t GetLog(int32_t i);
    int32_t GetVcfNode(int32_t i);
    int32_t GetVctNode(int32_t i);
    int32_t GetRootCand(int32_t i);
    int32_t GetSearched();

    // For the command-line front end: exact-five rule (Gomocup "standard"),
    // used while the forbidden rule is off.
    void SetExactFive(bool on);
    // Memory the transposition table may use, in bytes (0: the default size).
    void SetMaxMemory(int64_t bytes);
    // A search at a level with explicit limits (bench); returns the result.
    SearchResult SearchWith(const SearchLimits& lim);
    // The side to move (1 Black, 2 White), the latest stone (packed, -1 on an
    // empty board) and the board size.
    int32_t SideToMove();
    int32_t LastMove();
    int32_t BoardSize();

private:
    // Holds the lock for a call that changes the position; interrupts a search first.
    class ChangeLock;

    void EnsureInit();
    Rule CurrentRule() const;
    int32_t Best(int level);
    int32_t Solve(bool vct);
    void RefreshForbidden();

    std::mutex mu_;
    std::atomic<int> interrupt_{0};
    bool initialized_ = false;
    std::unique_ptr<Board> board_;
    std::unique_ptr<Searcher> searcher_;
    int level_ = 8;
    bool puzzle_ = false;
    int player_ = BLACK;
    int timeMs_ = 0;
    bool forbid_ = false;
    bool exactFive_ = false;
    int roadStep_ = 0;
    int64_t searched_ = 0;
    std::string log_;
    std::vector<Pos> vcfLine_, vctLine_, rootCand_;
    std::vector<Pos> forbidden_;
    uint64_t forbiddenFor_ = 0;  // hash of the position forbidden_ belongs to
    bool forbiddenValid_ = false;
};

}  // namespace gomoku
