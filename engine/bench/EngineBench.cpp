// Google Benchmark benches of the engine: search speed, forbidden checks, VCF solving.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/include/gomoku.h"
#include "engine/src/Board.h"
#include "engine/src/Notation.h"
#include "engine/src/Renju.h"
#include "engine/src/Search.h"
#include "engine/src/Threat.h"

namespace {

using namespace gomoku;

// The moves are read for a 15 x 15 board, the size Load resets to, so the two numbers must change
// together.
std::vector<Pos> Points(const char* moves) {
    std::vector<Pos> pts;
    std::string err;
    ParseMoves(moves, 15, pts, err);
    return pts;
}

// Resets the board in place, so one Board serves every pass. The stones take alternate colours,
// which makes the number of moves decide who is to move afterwards: an even count leaves Black to
// move.
void Load(Board& b, const char* moves, Rule rule) {
    b.Reset(15, rule);
    for (Pos p : Points(moves)) b.Play(p);
}

void BM_SearchNodes(benchmark::State& state) {
    auto board = std::make_unique<Board>();
    auto searcher = std::make_unique<Searcher>();
    int64_t nodes = 0;
    for (auto _ : state) {
        // Reloading and clearing in each pass starts every search from the same state, so the
        // passes can be averaged. Both are inside the timed loop and count towards the time.
        Load(*board, "h8i9j10h9h10i10", Rule::FREESTYLE);
        searcher->Clear();
        SearchLimits lim;
        lim.maxDepth = 8;
        nodes += searcher->Run(*board, lim, nullptr).nodes;
    }
    state.counters["nodes/s"] = benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SearchNodes)->Unit(benchmark::kMillisecond);

// A stone played and taken back at each candidate of a middle-game board, with the trained
// evaluation's sums kept (1) or not (0): what the table costs the incremental update.
void BM_PlayUndo(benchmark::State& state) {
    auto board = std::make_unique<Board>();
    Load(*board, "f12e10l4j11k5g8h7g10g11i8i10h8", Rule::FREESTYLE);
    board->TrackTrainedEval(state.range(0) != 0);
    std::vector<Pos> moves;
    board->Candidates().ForEach([&](int p) { moves.push_back(static_cast<Pos>(p)); });
    int64_t played = 0;
    for (auto _ : state) {
        for (Pos p : moves) {
            board->Play(p);
            benchmark::DoNotOptimize(board->EvalOwn(WHITE));
            board->Undo();
        }
        played += static_cast<int64_t>(moves.size());
    }
    state.counters["moves/s"] = benchmark::Counter(static_cast<double>(played), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PlayUndo)->Arg(0)->Arg(1);

// Dense random renju positions (fixed seed), where double threes are common.
std::vector<std::unique_ptr<Board>> DenseRenjuBoards() {
    std::vector<std::unique_ptr<Board>> boards;
    uint32_t seed = 12345;
    // The 32-bit product wraps by design, and a draw is bits 16 to 30 of the new seed, 0..32767.
    // The first one is 21468, and 21468 % 9 = 3 gives the coordinate 6. The seed runs on from
    // board to board, so the eight differ.
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7FFF; };
    for (int n = 0; n < 8; ++n) {
        auto b = std::make_unique<Board>();
        b->Reset(15, Rule::RENJU);
        for (int i = 0; i < 40; ++i) {
            // Both coordinates fall in 3..11, the central 9 x 9 points. Draws that hit a stone are
            // skipped, so a board holds at most 40 stones.
            Pos p = MakePos(3 + static_cast<int>(next() % 9), 3 + static_cast<int>(next() % 9));
            if (!b->IsEmpty(p)) continue;
            // About one stone in three is preceded by a pass, so the same colour can play twice
            // running and the colours need not balance.
            if (next() % 3 == 0) b->Pass();
            b->Play(p);
        }
        boards.push_back(std::move(b));
    }
    return boards;
}

// Every empty point of the positions, through the check the engine uses
// (patterns first) or the exact recursive check alone.
template <bool kExact>
void BM_Forbidden(benchmark::State& state) {
    // Built before the timed loop, and identical for both variants, so their forbidden shares can
    // be compared directly.
    auto boards = DenseRenjuBoards();
    int64_t points = 0, forbidden = 0;
    for (auto _ : state) {
        for (auto& b : boards)
            b->ForEachEmpty([&](Pos p) {
                forbidden += kExact ? IsForbiddenExact(*b, p) : IsForbidden(*b, p);
                ++points;
            });
    }
    // Counts points checked, not boards: a pass makes at least 8 * (225 - 40) = 1480 checks.
    state.counters["positions/s"] =
        benchmark::Counter(static_cast<double>(points), benchmark::Counter::kIsRate);
    state.counters["forbidden share"] = static_cast<double>(forbidden) / static_cast<double>(points);
}
BENCHMARK(BM_Forbidden<false>)->Name("BM_ForbiddenCheck");
BENCHMARK(BM_Forbidden<true>)->Name("BM_ForbiddenExact");

void BM_VcfPuzzles(benchmark::State& state) {
    // Game positions in which the side to move wins by continuous fours.
    struct Puzzle {
        // What it is for: one VCF position as the moves that led to it.
        Rule rule;
        // In the first puzzle Black, to move after twelve stones, has h8 i8 j8 and k9 k10 k11; k8
        // makes a four in both lines at once.
        const char* moves;
    };
    static const Puzzle kPuzzles[] = {
        {Rule::FREESTYLE, "h8g8i8k12j8a1k9a3k10a5k11a7"},
        {Rule::FREESTYLE, "h8g8i8a1j8a3k9a5k10a7"},
        {Rule::FREESTYLE, "f4g5c1e8b2f8f5c8d3c6b1h8a4a3b5h7"},
        {Rule::FREESTYLE, "g5l5l2h4j2n7g1f6k1j6f4g9j3h1k4i7l3o8h6g7g3f9k6d9f3d2f2j1l6i4"},
        {Rule::FREESTYLE, "l6h10n7o11k4i11j7g10o2g7m3k7n5n11o6m10l8j2k8l4l5k1l3j8n3"},
        {Rule::FREESTYLE, "o8h10o3h2n4l7l8m4m2g3k4o10l6j6j8k9i6o2o7f2i3f11n3h3"},
        {Rule::FREESTYLE, "d14g12c11a6a10e8c9a13a12d15d12d13a15e14c14a9d9c6b9g14b13d8d11b12b15g6"},
        {Rule::RENJU, "n11k10n13j5m8l5n9j15o8o11n7m5m13o10m7n14o7n4l10o13"},
        {Rule::RENJU, "k4m5g4g6i1m6i3c2j3k2h2e5g1f5e1i5e3n4f4c6k1"},
        {Rule::RENJU, "o14k11m12j15m11j12n13m9l15m13o12o10n12k15m15j8m14m10"},
        {Rule::RENJU, "m12m13o14o7l12o8n9m6m14l13m10i12m15k13o9k6l10o10m11k7o11i7o15j15"},
    };
    auto board = std::make_unique<Board>();
    auto solver = std::make_unique<ThreatSolver>();
    int64_t found = 0;
    for (auto _ : state) {
        for (const Puzzle& p : kPuzzles) {
            Load(*board, p.moves, p.rule);
            // Keeps a pass from profiting from what an earlier one left in the table.
            solver->ClearTable();
            ThreatLimits lim;
            // Adds 1 when the solver returns a line; the line itself is not checked.
            found += !solver->SolveVcf(*board, lim).empty();
        }
    }
    state.counters["puzzles"] = static_cast<double>(std::size(kPuzzles));
    // Average per pass, so it equals "puzzles" when every one is solved.
    state.counters["solved"] = static_cast<double>(found) / static_cast<double>(state.iterations());
    // An inverted rate, time divided by puzzles tried: a pass of 22 ms over 11 puzzles gives 2 ms
    // each.
    state.counters["per puzzle us"] =
        benchmark::Counter(static_cast<double>(state.iterations() * std::size(kPuzzles)),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_VcfPuzzles)->Unit(benchmark::kMillisecond);

// A new position while a deep analysis runs (three top moves, depth 6 or more): the calls that
// change it return at once; measured is the time from the new stone to the first report on it.
void BM_AnalysisRestart(benchmark::State& state) {
    SetForbiden(static_cast<int32_t>(state.range(0)));
    Init();
    const std::pair<int, int> stones[] = {{7, 7}, {8, 8}, {8, 6}, {6, 8}, {9, 7}};
    for (auto _ : state) {
        state.PauseTiming();
        AnalyzeReset(-1);
        for (auto [x, y] : stones) AnalyzeTurn(x, y);
        AnalyzeStart(3, 0);
        while (AnalyzeInfo(ANALYSIS_TAKE, 0) >= 0 && AnalyzeInfo(ANALYSIS_DEPTH, 0) < 6)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        state.ResumeTiming();
        AnalyzeTurn(10, 10);
        AnalyzeStart(3, 0);
        while (AnalyzeInfo(ANALYSIS_TAKE, 0) >= 0 && AnalyzeInfo(ANALYSIS_BEST, 0) < 0)
            std::this_thread::yield();
    }
    AnalyzeStop();
}
BENCHMARK(BM_AnalysisRestart)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

// Supplies the main that runs every registered bench linked in; LockBench.cpp registers one but
// defines no main itself.
BENCHMARK_MAIN();
