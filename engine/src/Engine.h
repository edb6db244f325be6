// The engine facade behind the C interface: one position, settings and a searcher, behind one lock.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/src/Analysis.h"
#include "engine/src/Board.h"
#include "engine/src/Search.h"

namespace gomoku {

// Search limits of a level 1..8 (clamped).
SearchLimits LevelLimits(int level);
// Turns on the threat-aware search steps in `steps` (SearchLimits::steps) with
// what each step replaces; StepsUpTo(n) is steps 1 to n.
void ApplySearchSteps(SearchLimits& lim, unsigned steps);
constexpr unsigned StepsUpTo(int n) {
    return (1u << n) - 1u;
}

// A lock handed out in the order it was asked for (a ticket lock). A thread that searches back
// to back takes a new ticket for each search, so it queues behind a call already waiting instead
// of taking the lock again at once, as a plain mutex lets it.
class FairLock {
public:
    void lock();
    void unlock();

private:
    std::mutex mu_;
    std::condition_variable turn_;
    uint64_t next_ = 0;     // the ticket the next caller gets
    uint64_t serving_ = 0;  // the ticket that holds the lock
};

// The engine state shared by every C function. Searches and position changes hold one fair
// lock; a position change first raises an interrupt, so a running search stops within
// milliseconds and the change gets the lock next. Settings are atomics, and what the other
// calls read (forbidden points, the last search's results) is published under a short lock of
// its own, so those calls never wait for a search.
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
    int32_t GetForbidenKind(int32_t i);
    int32_t IsLevel(int32_t flag);
    int32_t SetPlayerChess(int32_t colour);
    int32_t GetRoadStep();
    int32_t GetLevelBest(int32_t level);
    int32_t GetLog(int32_t i);
    int32_t GetVcfNode(int32_t i);
    int32_t GetVctNode(int32_t i);
    int32_t GetRootCand(int32_t i);
    int32_t GetSearched();
    int32_t AnalyzeReset(int32_t rule);
    int32_t AnalyzeTurn(int32_t x, int32_t y);
    int32_t AnalyzeStart(int32_t nbest, int32_t ms);
    int32_t AnalyzeStop();
    int32_t AnalyzeInfo(int32_t field, int32_t i);
    // The analysis behind the Analyze calls (tests and tools wait on it).
    Analyzer& Analysis() { return analyzer_; }

    // The rule by its Gomocup value (0 freestyle, 1 standard, 4 renju, 8 caro); -1 for any
    // other value, which changes nothing.
    int32_t SetRule(int32_t rule);
    // 1 when the latest stone made a line that wins under the rule, else 0.
    int32_t IsWin();
    // Memory the transposition table may use, in bytes (0: the default size); returns what the
    // table then takes, in bytes.
    int64_t SetMaxMemory(int64_t bytes);
    // What the transposition table takes now, in bytes (tests); cuts a running search short.
    int64_t TableBytes();
    // Full strength with the search steps `steps` (SearchLimits::steps) instead of its own
    // (-1: its own); for measuring the steps one by one.
    // Returns the steps set, or -2 for a value
    // outside -1..255 (unchanged).
    int32_t SetSearchSteps(int32_t steps) {
        if (steps < -1 || steps > 255) return -2;
        steps_ = steps;
        return steps;
    }
    // A search at a level with explicit limits (bench); returns the result.
    SearchResult SearchWith(const SearchLimits& lim);
    // The side to move (1 Black, 2 White), the latest stone (packed, -1 on an
    // empty board) and the board size; they never wait for a search.
    int32_t SideToMove();
    int32_t LastMove();
    int32_t BoardSize();

    // Searches (GetBest, GetLevelBest, GetVcfNode(-1), GetVctNode(-1)) so far: started, ended,
    // and ended while a position change was waiting (cut short). For tests and benches.
    struct SearchCounts {
        int64_t started = 0;
        int64_t ended = 0;
        int64_t interrupted = 0;
    };
    SearchCounts Searches() const;

private:
    // Holds the lock for a call that changes the position; interrupts a search first.
    class ChangeLock;
    // Holds the lock for a search; counts it.
    class SearchLock;

    // What calls read without the engine lock: facts of the current position and the results
    // of the last search or solve.
    struct Published {
        int32_t size = 15;
        Rule rule = Rule::FREESTYLE;
        int32_t sideToMove = BLACK;
        int32_t lastMove = -1;
        bool lastMoveWon = false;
        std::vector<Pos> forbidden;          // empty points forbidden to Black, row-major
        std::vector<int32_t> forbiddenKind;  // why, point by point (ForbiddenKind)
        int roadStep = 0;
        int64_t searched = 0;
        std::string log;
        std::vector<Pos> vcfLine, vctLine, rootCand;
    };

    void EnsureInit();
    int32_t Best(int level);
    int32_t Solve(bool vct);
    // GetVcfNode / GetVctNode: -1 solves, i >= 0 reads the published line.
    int32_t ThreatNode(bool vct, int32_t i);
    // Copies the position's facts out; called by every change before it lets go of the lock.
    void PublishPosition();

    FairLock lock_;
    std::atomic<int> interrupt_{0};
    // Under lock_.
    bool initialized_ = false;
    std::unique_ptr<Board> board_;
    std::unique_ptr<Searcher> searcher_;
    Rule rule_ = Rule::FREESTYLE;
    // Settings: read by the next search, written by any thread at any time.
    std::atomic<int> level_{8};
    std::atomic<bool> puzzle_{false};
    std::atomic<int> player_{BLACK};
    std::atomic<int> timeMs_{0};
    std::atomic<int> steps_{-1};
    // Under publishedMu_, which is only ever held to copy in or out.
    mutable std::mutex publishedMu_;
    Published published_;
    std::atomic<int64_t> started_{0}, ended_{0}, interrupted_{0};
    // Last, so it stops its thread before anything else goes.
    Analyzer analyzer_;
};

}  // namespace gomoku
