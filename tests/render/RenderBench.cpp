// Frame cost of drawing a full screen on the software renderer: 300 UI graphics (sliced
// buttons, sprites, texts) over a 15 x 15 board of cells with 100 stones.
//   render_bench [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include <string>

#include "runtime/core/Assets.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Scene.h"
#include "runtime/core/Screen.h"
#include "runtime/render/RenderDevice.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/SceneRenderer.h"
#include "runtime/ui/Text.h"

namespace rt {
namespace {

GameObject* Make(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size) {
    GameObject* o = GameObject::Create(name, parent);
    o->transform()->anchoredPosition = pos;
    o->transform()->sizeDelta = size;
    return o;
}

GameObject* MakeCanvas(const char* name, int order) {
    GameObject* c = GameObject::Create(name);
    c->transform()->anchorMin = {0, 0};
    c->transform()->anchorMax = {1, 1};
    c->transform()->sizeDelta = {0, 0};
    c->AddComponent<Canvas>()->sortingOrder = order;
    return c;
}

void BuildScene(float height) {
    // Board: the board picture, 225 cells (each a transparent hit image and a grid mark)
    // and 100 stones.
    GameObject* board = MakeCanvas("Board", -10);
    Make("Bg", board, {0, 0}, {1080, height})->AddComponent<Image>()->color = {0.18f, 0.29f, 0.23f, 1};
    Make("Wood", board, {0, -100}, {995, 995})->AddComponent<Image>()->sprite = "Atlas/Test:board";
    const float cell = 64;
    for (int i = 0; i < 225; ++i) {
        const float x = (static_cast<float>(i % 15) - 7) * cell,
                    y = (7 - static_cast<float>(i / 15)) * cell - 100;
        GameObject* c = Make("map" + std::to_string(i), board, {x, y}, {cell, cell});
        c->AddComponent<Image>()->color = {1, 1, 1, 0};  // the hit area of a cell
        if (i < 100) {
            GameObject* s = Make("stone", c, {0, 0}, {58, 58});
            s->AddComponent<Image>()->sprite = i % 2 ? "Atlas/Test:white_stone" : "Atlas/Test:stone";
        }
    }
    // Screens: 300 graphics, as a busy menu would have.
    GameObject* middle = MakeCanvas("MiddleCanvas", 10);
    for (int i = 0; i < 100; ++i) {
        const float x = static_cast<float>(i % 4) * 260 - 390, y = static_cast<float>(i / 4) * 70 - 850;
        GameObject* b = Make("Btn" + std::to_string(i), middle, {x, y}, {240, 64});
        auto* img = b->AddComponent<Image>();
        img->sprite = "Atlas/Test:button";
        img->type = Image::Type::Sliced;
        GameObject* icon = Make("Icon", b, {-90, 0}, {48, 48});
        icon->AddComponent<Image>()->sprite = "Atlas/Test:red";
        GameObject* label = Make("Label", b, {20, 0}, {180, 60});
        auto* t = label->AddComponent<Text>();
        t->font = "sans";
        t->fontSize = 30;
        t->alignment = TextAnchor::MiddleCenter;
        t->text = i % 2 ? "开始" + std::to_string(i) : "Play " + std::to_string(i);
    }
}

void BM_DrawFullScreen(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    Assets::SetRoots({RENDER_TEST_ASSETS});
    Screen::SetPixelSize(w, h);
    Scene scene;
    ScopedScene scoped(scene);
    auto device = RenderDevice::CreateOffscreen(w, h);
    SceneRenderer renderer(device.get());
    BuildScene(1080.0f * static_cast<float>(h) / static_cast<float>(w));
    renderer.Render(scene);  // textures and glyphs made once
    for (auto _ : state) {
        renderer.Render(scene);
        benchmark::ClobberMemory();
    }
    state.counters["meshes"] = device->Stats().meshes;
    state.counters["batches"] = device->Stats().batches;
    state.counters["textureMiB"] = static_cast<double>(device->TextureBytes()) / (1024.0 * 1024.0);
}
// 54 x 96 is nearly no pixels: what is left is the cost of walking the scene and issuing draws.
BENCHMARK(BM_DrawFullScreen)
    ->Args({54, 96})
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace rt

BENCHMARK_MAIN();
