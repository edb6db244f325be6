// The history and the review as players meet them: reading the newest 200 games from a profile
// on disk (the history list opens with this), and the engine's review of a 60-move game.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>

#include "game/GameAnalysis.h"
#include "game/GameHistory.h"
#include "game/GomokuInterface.h"
#include "runtime/core/Log.h"
#include "runtime/core/Prefs.h"

namespace {

// 60 stones around the centre, nearest first, coloured so no line runs longer than two (the
// full-board draw pattern): a dense middle game without a five, the same on every run.
std::vector<BoardPoint> DenseGame(std::size_t moves) {
    std::vector<BoardPoint> cells;
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 15; ++x) cells.push_back({x, y});
    std::stable_sort(cells.begin(), cells.end(), [](BoardPoint a, BoardPoint b) {
        auto d = [](BoardPoint p) { return (p.x - 7) * (p.x - 7) + (p.y - 7) * (p.y - 7); };
        return d(a) < d(b);
    });
    std::vector<BoardPoint> black, white, game;
    for (BoardPoint p : cells) ((p.x / 2 + p.y) % 2 == 0 ? black : white).push_back(p);
    for (std::size_t k = 0; game.size() < moves; ++k) {
        game.push_back(black[k]);
        if (game.size() < moves) game.push_back(white[k]);
    }
    return game;
}

void BM_ReadNewest200(benchmark::State& state) {
    const std::string file = (std::filesystem::temp_directory_path() / "history_bench.db").string();
    std::filesystem::remove(file);
    rt::PrefsStore::Main().Open(file);
    GameRecord r;
    r.moves = std::vector<BoardPoint>(60, BoardPoint{});
    for (std::size_t k = 0; k < r.moves.size(); ++k)
        r.moves[k] = {static_cast<int>(k % 15), static_cast<int>(k / 15)};
    for (int k = 0; k < 200; ++k) GameHistory::Add(r);
    for (auto _ : state) benchmark::DoNotOptimize(GameHistory::Newest());
    rt::PrefsStore::Main().Close();
    std::filesystem::remove(file);
}
BENCHMARK(BM_ReadNewest200)->Unit(benchmark::kMillisecond);

void BM_Review60Moves(benchmark::State& state) {
    auto ai = std::make_shared<GomokuInterface>(GOMOKU_TEST_LIBRARY);
    ai->PluginInit();
    ai->PluginStart(15);
    const std::vector<BoardPoint> game = DenseGame(60);
    std::shared_ptr<IReviewEngine> engine = MakeLibraryReviewEngine(ai, 250);
    for (auto _ : state) benchmark::DoNotOptimize(GameReview::RunNow(*engine, RuleSet::Freestyle, game, 0));
    state.counters["moves"] = static_cast<double>(game.size());
}
BENCHMARK(BM_Review60Moves)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    rt::Log::SetMinLevel(rt::LogLevel::Warning);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
