// The C interface: contract, bad input, forbidden points, threads.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include "engine/include/gomoku.h"
#include "engine/src/Engine.h"

namespace {

int32_t Pack(int x, int y) {
    return (x + 4) * 32 + (y + 4);
}
int X(int32_t v) {
    return (v >> 5) - 4;
}
int Y(int32_t v) {
    return (v & 31) - 4;
}

// The side to move, read by swapping it twice.
int GetSideToMove() {
    ReverseChessType();
    return ReverseChessType();
}

// Places stones without touching the rule.
void Place(const std::vector<std::pair<int, int>>& black, const std::vector<std::pair<int, int>>& white,
           int toMove) {
    for (auto [x, y] : black) {
        if (GetSideToMove() != 1) ReverseChessType();
        ASSERT_EQ(Turn(x, y), 1);
    }
    for (auto [x, y] : white) {
        if (GetSideToMove() != 2) ReverseChessType();
        ASSERT_EQ(Turn(x, y), 1);
    }
    if (GetSideToMove() != toMove) ReverseChessType();
}

// Puts Black and White stones (x, y pairs) on a fresh 15x15 board, then gives
// the move to `toMove`.
void NewGame(int forbid, const std::vector<std::pair<int, int>>& black,
             const std::vector<std::pair<int, int>>& white, int toMove) {
    SetForbiden(forbid);
    Init();
    Start(15);
    Place(black, white, toMove);
}

TEST(CApi, ContractAndBadInput) {
    SetForbiden(0);
    EXPECT_EQ(Init(), 1);
    EXPECT_EQ(Start(4), 0);
    EXPECT_EQ(Start(21), 0);
    EXPECT_EQ(Start(20), 1);
    EXPECT_EQ(Turn(19, 19), 1);
    EXPECT_EQ(Start(15), 1);
    EXPECT_EQ(Turn(15, 0), 0);
    EXPECT_EQ(Turn(-1, 3), 0);
    EXPECT_EQ(TurnUndo(), 0);
    EXPECT_EQ(SetLevel(0), 1);
    EXPECT_EQ(SetLevel(99), 8);
    EXPECT_EQ(SetLevel(3), 3);
    EXPECT_EQ(Turn(7, 7), 1);
    EXPECT_EQ(Turn(7, 7), 0);  // occupied
    EXPECT_EQ(ReverseChessType(), 1);
    EXPECT_EQ(ReverseChessType(), 2);
    EXPECT_EQ(TurnUndo(), 1);
    EXPECT_EQ(TurnUndo(), 0);
    EXPECT_EQ(ThinkMaxTime(-5), 0);
    EXPECT_EQ(ThinkMaxTime(250), 250);
    EXPECT_EQ(ThinkMaxTime(0), 0);
    EXPECT_EQ(SetPlayerChess(3), 0);
    EXPECT_EQ(SetPlayerChess(2), 2);
    EXPECT_EQ(IsLevel(5), 1);
    EXPECT_EQ(IsLevel(0), 0);
    EXPECT_EQ(GetForbidenCount(), 0);
    EXPECT_EQ(GetForbidenPos(0), -1);
    EXPECT_EQ(GetForbidenPos(-1), -1);
    EXPECT_EQ(GetLog(-1), 0);
    EXPECT_EQ(GetVcfNode(0), -1);
    EXPECT_EQ(GetVctNode(7), -1);
    EXPECT_EQ(SetForbiden(7), 1);
    EXPECT_EQ(SetForbiden(0), 0);
}

// The table's memory and the search steps, the two settings a tournament host or a tool gives.
TEST(CApi, MemoryAndSearchStepsSettings) {
    const int32_t standard = SetMaxMemory(0);
    EXPECT_GT(standard, 0);
    EXPECT_EQ(SetMaxMemory(-5), standard) << "no limit: the default size";
    const int32_t floor = SetMaxMemory(1);
    EXPECT_GT(floor, 0) << "a table that still holds a few searches";
    EXPECT_LT(floor, standard);
    const int32_t large = SetMaxMemory(INT32_MAX);
    EXPECT_GE(large, standard) << "the largest limit is no overflow to a small one";
    EXPECT_LE(SetMaxMemory(3000000), 3000000);
    EXPECT_EQ(SetMaxMemory(0), standard);
    for (int32_t bad : {-2, 256, INT32_MIN}) EXPECT_EQ(SetSearchSteps(bad), -2) << bad;
    EXPECT_EQ(SetSearchSteps(0), 0);
    EXPECT_EQ(SetSearchSteps(255), 255);
    EXPECT_EQ(SetSearchSteps(-1), -1);
}

TEST(CApi, LargeBoardMovesStayOnTheBoard) {
    SetForbiden(0);
    Init();
    ASSERT_EQ(Start(20), 1);
    SetLevel(1);  // GetBest(1) below only checks for a finished game
    ASSERT_EQ(Turn(19, 19), 1);
    for (int i = 0; i < 20; ++i) {
        int32_t v = GetLevelBest(1 + i % 4);
        ASSERT_GE(v, 0);
        ASSERT_TRUE(X(v) >= 0 && X(v) < 20 && Y(v) >= 0 && Y(v) < 20) << v;
        ASSERT_EQ(Turn(X(v), Y(v)), 1);
        if (GetBest(1) == -1) break;  // someone made five
    }
}

TEST(CApi, InitKeepsTheForbiddenRuleAndResetsTheRest) {
    SetForbiden(1);
    Init();
    Start(15);
    EXPECT_EQ(GetSideToMove(), 1);
    // Double three at h8 (7,7): f8 g8 and h6 h7.
    Place({{5, 7}, {6, 7}, {7, 5}, {7, 6}}, {{0, 0}, {0, 2}, {0, 4}, {14, 14}}, 1);
    ASSERT_EQ(GetForbidenCount(), 1);
    EXPECT_EQ(GetForbidenPos(0), Pack(7, 7));
    EXPECT_EQ(GetForbidenPos(1), -1);
    // Listed whoever is to move.
    ReverseChessType();
    EXPECT_EQ(GetForbidenCount(), 1);
    SetForbiden(0);
    EXPECT_EQ(GetForbidenCount(), 0);
}

TEST(CApi, ForbiddenPointsInRowMajorOrder) {
    // Two double-three points: h8 (7,7) and d4 (3,3).
    NewGame(1, {{5, 7}, {6, 7}, {7, 5}, {7, 6}, {1, 3}, {2, 3}, {3, 1}, {3, 2}},
            {{14, 0}, {14, 2}, {14, 4}, {14, 14}}, 1);
    ASSERT_EQ(GetForbidenCount(), 2);
    EXPECT_EQ(GetForbidenPos(0), Pack(3, 3));
    EXPECT_EQ(GetForbidenPos(1), Pack(7, 7));
}

TEST(CApi, ForbiddenPointsSayWhy) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> black;
        std::pair<int, int> point;
        int32_t kind;
    };
    const Case cases[] = {
        {"double three", {{5, 7}, {6, 7}, {7, 5}, {7, 6}}, {7, 7}, 1},
        {"double four", {{4, 7}, {5, 7}, {6, 7}, {7, 4}, {7, 5}, {7, 6}}, {7, 7}, 2},
        {"overline", {{2, 7}, {3, 7}, {4, 7}, {6, 7}, {7, 7}}, {5, 7}, 3},
    };
    for (const Case& c : cases) {
        NewGame(1, c.black, {{14, 0}, {14, 2}}, 1);
        const int32_t count = GetForbidenCount();
        int32_t found = -1;
        for (int32_t i = 0; i < count; ++i)
            if (GetForbidenPos(i) == Pack(c.point.first, c.point.second)) found = i;
        ASSERT_GE(found, 0) << c.name << ": the point is not forbidden";
        EXPECT_EQ(GetForbidenKind(found), c.kind) << c.name;
        EXPECT_EQ(GetForbidenKind(count), -1) << c.name << ": past the end";
        EXPECT_EQ(GetForbidenKind(-1), -1) << c.name;
    }
    // Off the rule there is nothing to explain.
    NewGame(0, cases[0].black, {{14, 0}, {14, 2}}, 1);
    EXPECT_EQ(GetForbidenKind(0), -1);
}

TEST(CApi, GetBestAvoidsForbiddenPointsAndFinishedBoards) {
    NewGame(1, {{5, 7}, {6, 7}, {7, 5}, {7, 6}}, {{0, 0}, {0, 2}, {0, 4}, {14, 14}}, 1);
    for (int level : {1, 4, 8}) {
        ThinkMaxTime(100);
        int32_t v = GetLevelBest(level);
        ASSERT_GE(v, 0);
        EXPECT_NE(v, Pack(7, 7)) << "level " << level;
    }
    // A five on the board: no move.
    NewGame(0, {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}}, {{9, 9}, {9, 10}}, 2);
    EXPECT_EQ(GetBest(1), -1);
    ThinkMaxTime(0);
}

TEST(CApi, TipPlaysFullStrengthAndReportsTheSearch) {
    NewGame(0, {{7, 7}, {7, 8}, {7, 9}, {7, 10}}, {{8, 7}, {8, 8}, {8, 9}}, 2);
    SetLevel(1);
    int32_t v = GetBest(0);
    EXPECT_TRUE(v == Pack(7, 6) || v == Pack(7, 11));
    EXPECT_GE(GetRootCand(-1), 1);
    EXPECT_EQ(GetRootCand(0), v);
    EXPECT_EQ(GetRootCand(GetRootCand(-1)), -1);
    EXPECT_GT(GetLog(0), 0);
    EXPECT_GE(GetSearched(), 0);
}

TEST(CApi, VcfAndVctLines) {
    // Black e5 f5 g5 (blocked at d5) and h6 h7 h8 (blocked at h9): h5 makes two fours.
    NewGame(0, {{4, 4}, {5, 4}, {6, 4}, {7, 5}, {7, 6}, {7, 7}}, {{3, 4}, {7, 8}, {0, 0}, {1, 0}}, 1);
    int n = GetVcfNode(-1);
    ASSERT_EQ(n, 3);
    EXPECT_EQ(GetVcfNode(0), Pack(7, 4));
    EXPECT_EQ(GetVcfNode(n), -1);
    EXPECT_EQ(GetRoadStep(), 3);
    EXPECT_GE(GetVctNode(-1), 3);
    // White to move has nothing.
    ReverseChessType();
    EXPECT_EQ(GetVcfNode(-1), 0);
    EXPECT_EQ(GetVcfNode(0), -1);
}

// A position change while a search runs on another thread stops the search;
// both calls return and the position is the one the change left.
TEST(CApi, PositionChangeInterruptsARunningSearch) {
    NewGame(0, {{7, 7}, {8, 8}}, {{7, 8}}, 2);
    ThinkMaxTime(20000);
    const gomoku::Engine::SearchCounts before = gomoku::Engine::Instance().Searches();
    std::atomic<int32_t> result{-2};
    std::thread worker([&] { result = GetBest(0); });
    // The change comes while the search runs: it has started and not ended.
    while (gomoku::Engine::Instance().Searches().started == before.started) std::this_thread::yield();
    EXPECT_EQ(Turn(3, 3), 1);
    worker.join();
    const gomoku::Engine::SearchCounts after = gomoku::Engine::Instance().Searches();
    EXPECT_EQ(after.started, before.started + 1);
    EXPECT_EQ(after.interrupted, before.interrupted + 1);  // cut short, not run to its 20 s
    EXPECT_NE(result.load(), -2);
    EXPECT_EQ(GetSideToMove(), 1);
    EXPECT_EQ(Turn(3, 3), 0);  // the change landed
    ThinkMaxTime(0);
}

// Many threads calling at once: no crash, and the position stays consistent
// (run under the thread sanitizer build to check for data races).
TEST(CApi, ConcurrentCallsKeepThePositionConsistent) {
    NewGame(0, {}, {}, 1);
    ThinkMaxTime(20);
    std::atomic<bool> done{false};
    std::vector<std::thread> threads;
    threads.emplace_back([&] {
        for (int i = 0; i < 30; ++i) GetLevelBest(1 + i % 8);
    });
    threads.emplace_back([&] {
        for (int i = 0; i < 200 && !done; ++i) {
            Turn(i % 15, (i * 7) % 15);
            if (i % 3 == 0) TurnUndo();
        }
    });
    threads.emplace_back([&] {
        for (int i = 0; i < 200; ++i) {
            GetForbidenCount();
            GetForbidenPos(0);
            GetLog(i % 10);
            GetRootCand(-1);
            SetForbiden(i % 2);
        }
    });
    threads[0].join();
    done = true;
    threads[1].join();
    threads[2].join();
    // The engine still answers sensibly.
    ThinkMaxTime(0);
    SetForbiden(0);
    Init();
    SetLevel(2);
    EXPECT_EQ(Turn(7, 7), 1);
    int32_t v = GetBest(1);
    ASSERT_GE(v, 0);
    EXPECT_EQ(Turn(X(v), Y(v)), 1);
}

// Calls the game's main thread makes while a worker searches back to back, each search long
// enough (ten minutes) that only an interrupt ends it: a call that changes the position cuts
// exactly the running search short and gets the engine next, even though the looping thread asks
// again at once; every other call answers while the search runs on. Each call is made while a
// search is known to run, and the loop is seen to search again after it.
TEST(CApi, EveryCallReturnsWhileAnotherThreadSearchesBackToBack) {
    NewGame(1, {{7, 7}, {8, 8}}, {{7, 8}}, 2);
    SetLevel(8);
    ThinkMaxTime(600000);
    auto counts = [] { return gomoku::Engine::Instance().Searches(); };
    std::atomic<bool> stop{false};
    std::thread loop([&] {
        while (!stop) GetBest(1);
    });
    // Until the loop is inside a search it started after `after` searches.
    auto searchRunning = [&](int64_t after) {
        for (;;) {
            gomoku::Engine::SearchCounts c = counts();
            if (c.started > after && c.started > c.ended) return c;
            std::this_thread::yield();
        }
    };
    struct Call {
        const char* name;
        std::function<int32_t()> call;
        bool changesPosition;
    };
    const Call calls[] = {
        {"SetLevel", [] { return SetLevel(8); }, false},
        {"ThinkMaxTime", [] { return ThinkMaxTime(600000); }, false},
        {"IsLevel", [] { return IsLevel(0); }, false},
        {"SetPlayerChess", [] { return SetPlayerChess(1); }, false},
        {"GetForbidenCount", [] { return GetForbidenCount(); }, false},
        {"GetForbidenPos", [] { return GetForbidenPos(0); }, false},
        {"GetRoadStep", [] { return GetRoadStep(); }, false},
        {"GetLog", [] { return GetLog(0); }, false},
        {"GetRootCand", [] { return GetRootCand(-1); }, false},
        {"GetSearched", [] { return GetSearched(); }, false},
        {"GetVcfNode", [] { return GetVcfNode(0); }, false},
        {"GetVctNode", [] { return GetVctNode(0); }, false},
        {"Turn", [] { return Turn(0, 14); }, true},
        {"TurnUndo", [] { return TurnUndo(); }, true},
        {"ReverseChessType", [] { return ReverseChessType(); }, true},
        {"ReverseChessType", [] { return ReverseChessType(); }, true},
        {"SetForbiden", [] { return SetForbiden(1); }, true},
        {"ReStart", [] { return ReStart(); }, true},
        {"Start", [] { return Start(15); }, true},
        {"Init", [] { return Init() + ThinkMaxTime(600000); }, true},
    };
    int64_t after = counts().started;
    int changes = 0;
    const int64_t interruptedBefore = counts().interrupted;
    for (int round = 0; round < 3; ++round) {
        for (const Call& c : calls) {
            gomoku::Engine::SearchCounts before = searchRunning(after);
            c.call();
            gomoku::Engine::SearchCounts past = counts();
            if (c.changesPosition) {
                ++changes;
                EXPECT_EQ(past.interrupted, before.interrupted + 1)
                    << c.name << ": the running search, cut short";
            } else {
                EXPECT_EQ(past.ended, before.ended) << c.name << " waited for the search or cut it short";
            }
            // After a change, the next call waits for the loop's next search; else the same one runs on.
            after = c.changesPosition ? before.started : before.started - 1;
        }
    }
    EXPECT_EQ(counts().interrupted - interruptedBefore, changes)
        << "one search cut short per change, no more";
    // A search the loop starts after the stop was set but before it sees it ends at once.
    ThinkMaxTime(1);
    stop = true;
    Turn(1, 1);  // cuts the last search short so the loop sees the stop
    loop.join();
    ThinkMaxTime(0);
}

}  // namespace
