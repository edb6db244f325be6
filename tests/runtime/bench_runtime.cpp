// Benchmarks of the runtime: one headless frame over a scene of 2,000 objects, Instantiate of a
// screen-sized template, and the game binary's start-up to its first frame (headless).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <vector>

#include "runtime/core/Application.h"
#include "runtime/core/Serialization.h"

extern char** environ;

namespace rt {
namespace {

// A component with per-frame work about as small as a real one (a counter and a field).
class Ticker : public Component {
    RT_COMPONENT(Ticker)
    int ticks = 0;
    float speed = 1;
    void Update() override { ticks += speed > 0 ? 1 : 0; }
    void Serialize(Fields& f) override {
        f("ticks", ticks);
        f("speed", speed);
    }
};

class Headless : public IBackend {
public:
    bool headless() const override { return true; }
    bool PollEvents() override { return true; }
};

// 20 panels of 99 children each under one root: 2,000 objects, each with a component.
void BuildScene(int panels, int perPanel) {
    GameObject* root = GameObject::Create("UIRoot");
    root->AddComponent<Ticker>();
    for (int p = 0; p < panels; ++p) {
        GameObject* panel = GameObject::Create("Panel" + std::to_string(p), root);
        panel->AddComponent<Ticker>();
        for (int c = 0; c < perPanel; ++c)
            GameObject::Create("Cell" + std::to_string(c), panel)->AddComponent<Ticker>();
    }
}

void BM_HeadlessFrame2000Objects(benchmark::State& state) {
    Clock clock;
    clock.SetMode(Clock::Mode::Virtual);
    Headless backend;
    Scene scene;
    Application app(backend, scene, clock);
    BuildScene(20, 99);  // 1 + 20 + 1980 = 2,001
    app.RunFrame();
    for (auto _ : state) app.RunFrame();
    state.counters["objects"] = scene.ObjectCount();
}
BENCHMARK(BM_HeadlessFrame2000Objects)->Unit(benchmark::kMicrosecond);

// What drawing asks of every object each frame: its world rectangle, here 8 levels deep.
void BM_WorldRects2000ObjectsDepth8(benchmark::State& state) {
    Scene scene;
    ScopedScene scoped(scene);
    std::vector<GameObject*> all;
    for (int chain = 0; chain < 250; ++chain) {
        GameObject* parent = nullptr;
        for (int depth = 0; depth < 8; ++depth) {
            parent = GameObject::Create("N", parent);
            parent->transform()->anchorMin = {0.1f, 0.1f};
            parent->transform()->anchorMax = {0.9f, 0.9f};
            all.push_back(parent);
        }
    }
    for (auto _ : state) {
        float sum = 0;
        for (GameObject* o : all) sum += o->transform()->GetWorldRect().width;
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_WorldRects2000ObjectsDepth8)->Unit(benchmark::kMicrosecond);

void BM_Instantiate200ObjectTemplate(benchmark::State& state) {
    Scene scene;
    ScopedScene scoped(scene);
    ComponentRegistry::Register<Ticker>();
    GameObject* source = GameObject::Create("Screen");
    for (int p = 0; p < 10; ++p) {
        GameObject* row = GameObject::Create("Row", source);
        for (int c = 0; c < 19; ++c) GameObject::Create("Cell", row)->AddComponent<Ticker>();
    }
    for (auto _ : state) {
        GameObject* copy = Instantiate(source);
        scene.DestroyNow(copy);
    }
}
BENCHMARK(BM_Instantiate200ObjectTemplate)->Unit(benchmark::kMicrosecond);

// Whole process: exec, load the first scene, run one frame, exit.
void BM_StartupToFirstFrameHeadless(benchmark::State& state) {
    std::string dataDir = "/tmp/fiveinarow-bench-" + std::to_string(getpid());
    std::vector<std::string> words = {GOMOKU_GAME_BINARY, "--headless", "--frames", "1",
                                      "--data-dir",       dataDir};
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    for (auto _ : state) {
        pid_t pid = 0;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
            state.SkipWithError("cannot start the game binary");
            break;
        }
        posix_spawn_file_actions_destroy(&actions);
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the game binary failed");
            break;
        }
    }
}
BENCHMARK(BM_StartupToFirstFrameHeadless)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
}  // namespace rt

BENCHMARK_MAIN();
