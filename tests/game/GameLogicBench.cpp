// Cost of one PutChess with everything it does: the stone record, the turn, the engine call, the
// forbidden refresh, both notifications to a listener, the line and full-board checks.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "framework/MessageCenter.h"
#include "framework/MessageID.h"
#include "game/ChessMapFile.h"
#include "game/GomokuInterface.h"
#include "runtime/core/Assets.h"
#include "runtime/core/Clock.h"
#include "runtime/core/Log.h"
#include "runtime/core/Scene.h"
#include "tests/game/GameTestSupport.h"

namespace {

// A listener that reads what the screens read.
class Listener : public IObserver {
public:
    std::int64_t seen = 0;
    std::optional<std::vector<std::uint32_t>> NotificationRegister() override {
        return std::vector<std::uint32_t>{MessageID::GAME_UPDATE_CHESS, MessageID::GAME_ENDCHESSPOS,
                                          MessageID::GAME_GAMEOVER};
    }
    void NotificationHandle(std::uint32_t, const MessageContent& content) override {
        seen += content.HasPayload() ? 1 : 0;
    }
};

// Black and White points of a full board without five, in playing order.
std::vector<BoardPoint> DrawOrder() {
    std::vector<BoardPoint> black, white, order;
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 15; ++x) (((x / 2) + y) % 2 == 0 ? black : white).push_back({x, y});
    for (std::size_t i = 0; i < black.size(); ++i) {
        order.push_back(black[i]);
        if (i < white.size()) order.push_back(white[i]);
    }
    return order;
}

// A scene with "Main" and the game flow on an in-memory board, for one benchmark run.
struct BenchGame {
    explicit BenchGame(std::shared_ptr<AIInterface> engine) : scoped(scene) {
        rt::Clock::Main().SetMode(rt::Clock::Mode::Virtual);
        rt::Log::SetMinLevel(rt::LogLevel::Warning);  // the flow logs every stone
        MessageCenter::Instance().Initialize();
        rt::GameObject* main = rt::GameObject::Create("Main");
        logic = rt::GameObject::Create("GameLogic", main)->AddComponent<GameLogic>();
        logic->SetBoardView(&board);
        logic->SetBoardInput(&input);
        logic->SetAI(std::move(engine));
    }
    ~BenchGame() { MessageCenter::Instance().Initialize(); }
    rt::Scene scene;
    rt::ScopedScene scoped;
    GameLogic* logic = nullptr;
    gametest::FakeBoard board;
    gametest::FakeInput input;
};

void RunPutChess(benchmark::State& state, std::shared_ptr<AIInterface> engine,
                 RuleSet rule = RuleSet::Freestyle) {
    BenchGame game(std::move(engine));
    GameLogic* logic = game.logic;
    logic->SetRuleSet(rule);
    Listener listener;
    MessageCenter::Instance().RegisterObserver(&listener);
    std::int64_t sounds = 0;
    logic->Services().playSound = [&sounds](const std::string&) { ++sounds; };  // no audio device here
    const std::vector<BoardPoint> order = DrawOrder();
    std::size_t next = order.size();
    for (auto _ : state) {
        if (next == order.size()) {
            state.PauseTiming();
            logic->EnterGame(GameModel::Double);
            next = 0;
            state.ResumeTiming();
        }
        logic->SetGameState(GameStage::During);
        logic->PutChess(order[next++]);
    }
    benchmark::DoNotOptimize(listener.seen);
    benchmark::DoNotOptimize(sounds);
    MessageCenter::Instance().Initialize();
}

void BM_PutChess_NoEngine(benchmark::State& state) {
    RunPutChess(state, std::make_shared<AIInterface>());
}

void BM_PutChess_RealEngineRenju(benchmark::State& state) {
    auto engine = std::make_shared<GomokuInterface>(GOMOKU_TEST_LIBRARY);
    if (!engine->IsLoaded()) {
        state.SkipWithError("libGomoku not loaded");
        return;
    }
    RunPutChess(state, engine, RuleSet::Renju);  // every stone also refreshes the forbidden markers
}

// Loading a shipped level from its file (no cache) and laying it out: the whole start of a level
// game with the real engine told every preset stone. Arg: the chapter (its last level).
void BM_LoadAndLayOutLevel(benchmark::State& state) {
    auto engine = std::make_shared<GomokuInterface>(GOMOKU_TEST_LIBRARY);
    if (!engine->IsLoaded()) {
        state.SkipWithError("libGomoku not loaded");
        return;
    }
    rt::Assets::SetRoots({GOMOKU_SOURCE_ASSETS});
    BenchGame game(engine);
    GameLogic* logic = game.logic;
    logic->SetGameType(GameType::Gomoku);
    logic->Services().playSound = [](const std::string&) {};
    logic->Services().levelDepth = [](std::uint32_t) { return std::optional<std::int32_t>(1); };
    logic->Services().loadPosition = [](const std::string& path) {
        return AssetLoader<ChessMapData>::Load(path);
    };
    const auto level = static_cast<std::uint32_t>(state.range(0) * 10000 + 12);
    std::size_t stones = 0;
    for (auto _ : state) {
        logic->EnterGame(GameModel::Level, level);
        stones += logic->Stones().size();
    }
    if (stones == 0) state.SkipWithError("the level did not load");
    benchmark::DoNotOptimize(stones);
}

BENCHMARK(BM_PutChess_NoEngine);
BENCHMARK(BM_PutChess_RealEngineRenju);
BENCHMARK(BM_LoadAndLayOutLevel)->Arg(1)->Arg(8)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
