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

std::vector<Pos> Points(const char* moves) {
  std::vector<Pos> pts;
  std::string err;
  ParseMoves(moves, 15, pts, err);
  return pts;
}

void Load(Board& b, const char* moves, Rule rule) {
  b.Reset(15, rule);
  for (Pos p : Points(moves)) b.Play(p);
}

// Black and White stones in any numbers, then `toMove` to move.
void LoadStones(Board& b, Rule rule, const char* black, const char* white, Color toMove) {
  b.Reset(15, rule);
  for (Pos p : Points(black)) {
    if (b.SideToMove() != BLACK) b.Pass();
    b.Play(p);
  }
  for (Pos p : Points(white)) {
    if (b.SideToMove() != WHITE) b.Pass();
    b.Play(p);
  }
  if (b.SideToMove() != toMove) b.Pass();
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
  // Positions with a VCF for the side to move (checked by the engine tests).
  struct Puzzle {
    // What it is for: one VCF position.
    Rule rule;
    const char* black;
    const char* white;
    Color toMove;
  };
  static const Puzzle kPuzzles[] = {
      {Rule::FREESTYLE, "e5f5g5h6h7h8", "d5h9a1c1a3c3", BLACK},
      {Rule::FREESTYLE, "h8i8j8h10h11i11", "g8l8a1a3a5a7", BLACK},
      {Rule::RENJU, "f6g7g9f10h13", "h10h11h12", WHITE},
      {Rule::FREESTYLE, "h8i9j10k11g8f8h10h12j12e5", "g7l12i8i10f9k9h11d4a1o1", BLACK},
  };
  auto board = std::make_unique<Board>();
  auto solver = std::make_unique<ThreatSolver>();
  int64_t found = 0;
  for (auto _ : state) {
    for (const Puzzle& p : kPuzzles) {
      LoadStones(*board, p.rule, p.black, p.white, p.toMove);
      solver->ClearTable();
      ThreatLimits lim;
      found += !solver->SolveVcf(*board, lim).empty();
    }
  }
  state.counters["solved"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_VcfPuzzles)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
