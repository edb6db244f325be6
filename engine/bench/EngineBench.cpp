// Google Benchmark benches of the engine: search speed, forbidden checks, VCF solving.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/src/Board.h"
#include "engine/src/Notation.h"
#include "engine/src/Renju.h"
#include "engine/src/Search.h"
#include "engine/src/Threat.h"

namespace {

using namespace gomoku;

void Load(Board& b, const char* moves, Rule rule) {
  b.Reset(15, rule);
  std::vector<Pos> pts;
  std::string err;
  ParseMoves(moves, 15, pts, err);
  for (Pos p : pts) b.Play(p);
}

void BM_SearchNodes(benchmark::State& state) {
  auto board = std::make_unique<Board>();
  auto searcher = std::make_unique<Searcher>();
  int64_t nodes = 0;
  for (auto _ : state) {
    Load(*board, "h8i9j10h9h10i10", Rule::FREESTYLE);
    searcher->Clear();
    SearchLimits lim;
    lim.maxDepth = 8;
    nodes += searcher->Run(*board, lim, nullptr).nodes;
  }
  state.counters["nodes/s"] = benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SearchNodes)->Unit(benchmark::kMillisecond);

void BM_ForbiddenCheck(benchmark::State& state) {
  auto board = std::make_unique<Board>();
  Load(*board, "h8i9h10j8i7g9h6h7f7g8g7i6e8j10k11e6", Rule::RENJU);
  int64_t points = 0;
  for (auto _ : state) {
    int n = 0;
    board->ForEachEmpty([&](Pos p) { n += IsForbidden(*board, p); });
    benchmark::DoNotOptimize(n);
    points += board->Size() * board->Size() - board->MoveCount();
  }
  state.counters["positions/s"] = benchmark::Counter(static_cast<double>(points), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ForbiddenCheck);

void BM_VcfPuzzles(benchmark::State& state) {
  static const char* kPuzzles[] = {
      "h8a1i8a2j8a4h9a6h10a8i10a10",
      "h8h9i9g7j10k11g10f11i11i12h11j11",
      "h8i9g9i7i8j8g8g10f8e8f7g6f9h7",
  };
  auto board = std::make_unique<Board>();
  ThreatSolver solver;
  for (auto _ : state) {
    for (const char* p : kPuzzles) {
      Load(*board, p, Rule::FREESTYLE);
      solver.ClearTable();
      ThreatLimits lim;
      benchmark::DoNotOptimize(solver.SolveVcf(*board, lim).size());
    }
  }
}
BENCHMARK(BM_VcfPuzzles)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
