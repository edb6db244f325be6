// Start-up cost of the game's assets: every atlas, sprite, texture, sound, font and screen
// template loaded through the resource manager, and every sprite rasterized once.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <set>

#include "resources/PreloadedResManager.h"
#include "resources/ResourceManager.h"
#include "runtime/audio/AudioDevice.h"
#include "runtime/core/Assets.h"
#include "runtime/core/Log.h"
#include "runtime/core/Scene.h"
#include "runtime/render/Font.h"
#include "runtime/render/RenderDevice.h"
#include "runtime/render/Sprite.h"

namespace {

// Bare names: LoadAudioClip adds the "Sound/" folder, and the extension is left out as for the
// other loaders.
const char* const kSounds[] = {"GameBgm", "GameEnter", "GameTurn",       "GameTurnBlack", "GameTurnWhite",
                               "GameWin", "GameFail",  "ClickNormalBtn", "click"};

// Screen templates present in the asset roots (names without extension).
std::set<std::string> ScreenTemplates() {
    // A set, so a template found in several roots is listed once, and the names come out sorted
    // whatever order the file system returns.
    std::set<std::string> names;
    for (const std::string& root : rt::Assets::Roots()) {
        // With an error code, a root that has no Prefabs/UI folder gives an empty iteration
        // instead of throwing.
        std::error_code ec;
        for (const auto& entry :
             std::filesystem::directory_iterator(std::filesystem::path(root) / "Prefabs/UI", ec)) {
            // The stem drops ".json", because LoadUI expects the bare name.
            if (entry.path().extension() == ".json") names.insert(entry.path().stem().string());
        }
    }
    return names;
}

void BM_LoadEveryAsset(benchmark::State& state) {
    // Printing log lines and opening a sound device would add time that has nothing to do with
    // loading, so both are switched off before the loop.
    rt::Log::SetStderr(false);
    rt::Audio::UseSilent();
    // Scanned once outside the loop, so the directory walk is not part of the measured time.
    const auto screens = ScreenTemplates();
    std::size_t assets = 0;
    for (auto _ : state) {
        // These libraries outlive a round. Without clearing them, every round after the first
        // would measure cache hits. The clearing itself is timed, since the timer is never paused.
        rt::SpriteLibrary::Instance().ClearCache();
        rt::FontLibrary::Instance().ClearCache();
        // Each round gets its own scene, and the manager is fetched only once the scene and its
        // Main object exist. The scoped guard is declared after the scene, so it is destroyed
        // first, while the scene is still alive.
        rt::Scene scene;
        rt::ScopedScene scoped(scene);
        rt::GameObject::Create("Main");
        ResourceManager* rm = ResourceManager::Instance();
        PreloadedResManager::Instance()->PreloadAtlas();
        for (const auto& atlas : rm->Atlases()) {
            // Sprites are looked up by name across all atlases, so PreloadAtlas has to come before
            // this loop.
            for (const std::string& name : atlas->SpriteNames())
                benchmark::DoNotOptimize(rm->LoadSpriteForAtlas(name));
        }
        rm->LoadTexture("bg_main");
        rm->LoadTexture("bg_game");
        for (const char* sound : kSounds) rm->LoadAudioClip(sound);
        rm->LoadFont("mljxx");
        rm->LoadFont("showcardgothic");
        for (const std::string& screen : screens) rm->LoadUI(screen);
        // Read inside the loop because the manager pointer is local to the round. The value
        // reported at the end is that of the last round.
        assets = rm->CachedCount();
    }
    state.counters["cached_assets"] = static_cast<double>(assets);
    state.counters["screen_templates"] = static_cast<double>(screens.size());
}
BENCHMARK(BM_LoadEveryAsset)->Unit(benchmark::kMillisecond);

// Rasterizes every atlas sprite at its native size on a 1080 x 1920 software target, as the
// first drawing of each would.
void BM_RasterizeEverySprite(benchmark::State& state) {
    rt::Log::SetStderr(false);
    auto device = rt::RenderDevice::CreateOffscreen(1080, 1920);
    if (!device) {
        // SkipWithError only marks the run as failed and does not leave the function, so the
        // return is needed to keep the null device from being used.
        state.SkipWithError("no offscreen renderer");
        return;
    }
    std::vector<rt::SpriteRef> sprites;
    for (const char* atlas : {"Atlas/Common", "Atlas/Gomoku", "Atlas/Level"}) {
        auto index = rt::SpriteLibrary::Instance().LoadAtlas(atlas);
        // An atlas that cannot be loaded is passed over, and the benchmark goes on with the
        // others.
        if (!index) continue;
        for (const auto& entry : index->entries)
            sprites.push_back(rt::SpriteLibrary::Instance().LoadAtlasSprite(atlas, entry.name));
    }
    std::size_t bytes = 0;
    for (auto _ : state) {
        // Empties the texture cache so that every round draws each sprite again instead of
        // fetching the finished texture.
        device->Textures().Clear();
        for (const auto& sprite : sprites) {
            if (!sprite) continue;
            // The board is drawn about 1120 units wide on a 1080-wide screen.
            const float scale = sprite->name == "tu_qipan" ? 0.72f : 1.0f;
            // The casts drop the fraction: a width of 101 at scale 0.72 is 72.72 and asks for 72
            // pixels.
            benchmark::DoNotOptimize(device->Textures().Get(sprite->file,
                                                            static_cast<int>(sprite->width * scale),
                                                            static_cast<int>(sprite->height * scale)));
        }
        // The cache was emptied at the start of the round, so this is the size of one full set of
        // textures.
        bytes = device->Textures().Bytes();
    }
    state.counters["sprites"] = static_cast<double>(sprites.size());
    state.counters["texture_MB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
}
BENCHMARK(BM_RasterizeEverySprite)->Unit(benchmark::kMillisecond);

}  // namespace

// Supplies main(), which runs the benchmarks registered above.
BENCHMARK_MAIN();
