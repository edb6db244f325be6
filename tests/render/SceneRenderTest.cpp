// A whole scene drawn offscreen: canvases in order, sprites, 9-slice, Chinese and English
// text, a missing sprite. The pixel checks fail when any part of drawing breaks.
#include <gtest/gtest.h>

#include <cstdlib>

#include "runtime/core/Assets.h"
#include "runtime/core/Json.h"
#include "runtime/core/Log.h"
#include "runtime/core/Scene.h"
#include "runtime/core/Screen.h"
#include "runtime/core/Serialization.h"
#include "runtime/render/Font.h"
#include "runtime/render/RenderDevice.h"
#include "runtime/render/Sprite.h"
#include "runtime/ui/EventSystem.h"
#include "runtime/ui/SceneRenderer.h"
#include "runtime/ui/Text.h"
#include "runtime/ui/UiComponents.h"
#include "runtime/ui/UiRenderer.h"
#include "tests/render/RenderTestUtil.h"

namespace rt {
namespace {

class SceneRenderTest : public testing::Test {
protected:
    void SetUp() override {
        ResetDrawingLibraries();
        Screen::SetPixelSize(540, 960);
        device = RenderDevice::CreateOffscreen(540, 960);
        ASSERT_TRUE(device);
        renderer = std::make_unique<SceneRenderer>(device.get());
    }
    GameObject* Load(const char* path) {
        auto t = Template::Load(path);
        EXPECT_TRUE(t.ok()) << (t.ok() ? "" : t.error().ToString());
        return t.ok() ? t.value()->Instantiate() : nullptr;
    }
    // Pixel of a canvas point.
    Color32 At(float x, float y) {
        return device->ReadPixel(static_cast<int>(device->View().ToPixelX(x)),
                                 static_cast<int>(device->View().ToPixelY(y)));
    }
    Scene scene;
    ScopedScene scoped{scene};
    std::unique_ptr<RenderDevice> device;
    std::unique_ptr<SceneRenderer> renderer;
};

TEST_F(SceneRenderTest, ShowcaseDrawsEveryLayerInOrder) {
    LogCapture log;
    GameObject* root = Load("Prefabs/Showcase");
    ASSERT_NE(root, nullptr);
    renderer->Render(scene);
    if (const char* dir = std::getenv("RENDER_SHOT_DIR")) device->SavePNG(std::string(dir) + "/showcase.png");

    // The board canvas is beneath: background colour at the very bottom, wood on the board.
    EXPECT_TRUE(Near(At(-500, -940), {0x2E, 0x4A, 0x3A, 255}, 4));
    const Color32 wood = At(-405, 215);  // between grid lines
    EXPECT_GT(wood.r, 180);
    EXPECT_GT(wood.r, wood.b + 60);
    // A black stone at the board's centre point (7,7).
    EXPECT_LT(At(0, -100).r, 90);
    // Middle canvas: the plain red sprite and the 9-slice panel (blue rim, white middle).
    EXPECT_TRUE(Near(At(300, 470), {255, 0, 0, 255}, 6));
    EXPECT_TRUE(Near(At(-300 - 190, 470), {0, 0, 255, 255}, 6));  // 10 units in from the left edge
    EXPECT_TRUE(Near(At(-300, 470), {255, 255, 255, 255}, 6));    // stretched centre
    EXPECT_TRUE(Near(At(-300 + 150, 470 + 40), {255, 255, 255, 255}, 6)) << "centre keeps its corners apart";
    // The top canvas comes first in the hierarchy but draws last: the toast covers the button.
    EXPECT_TRUE(Near(At(-250, -750), {0x30, 0x30, 0x30, 255}, 12));
    EXPECT_GT(At(-200, -600).b, 150);  // the button above the toast is blue
    // The missing sprite drew nothing and was logged with its path.
    EXPECT_TRUE(Near(At(50, 470), At(150, 470), 2));
    EXPECT_TRUE(log.Contains("Atlas/Test:nope"));

    // Text: ink inside the title boxes, three different ideographs (not three tofu boxes).
    const Rect cn = GameObject::Find("/UIRoot/MiddleCanvas/TitleCn")->transform()->GetWorldRect();
    const Rect en = GameObject::Find("/UIRoot/MiddleCanvas/TitleEn")->transform()->GetWorldRect();
    EXPECT_GT(CountInk(*device, en, {255, 255, 255, 255}), 300);
    const int ink = CountInk(*device, cn, {0xFF, 0xE9, 0xB0, 255});
    EXPECT_GT(ink, 1500);
    auto* title = GameObject::Find("/UIRoot/MiddleCanvas/TitleCn")->GetComponent<Text>();
    EXPECT_EQ(title->lastMetrics().glyphs, 3);
    const auto glyphs = GlyphInkColumns(*device, cn, {0xFF, 0xE9, 0xB0, 255}, 3);
    ASSERT_EQ(glyphs.size(), 3u);
    EXPECT_NE(glyphs[0], glyphs[1]);
    EXPECT_NE(glyphs[1], glyphs[2]);
}

TEST_F(SceneRenderTest, SoftwareFastPathMatchesTriangles) {
    ASSERT_NE(Load("Prefabs/Showcase"), nullptr);
    renderer->Render(scene);
    std::vector<Color32> fast;
    for (int y = 0; y < 960; y += 7) {
        for (int x = 0; x < 540; x += 7) fast.push_back(device->ReadPixel(x, y));
    }
    device->SetDirectQuads(false);
    renderer->Render(scene);
    int differ = 0;
    size_t k = 0;
    for (int y = 0; y < 960; y += 7) {
        for (int x = 0; x < 540; x += 7) differ += Near(device->ReadPixel(x, y), fast[k++], 24) ? 0 : 1;
    }
    // Edges may fall a pixel apart; the picture is the same.
    EXPECT_LT(differ, static_cast<int>(fast.size()) / 100);
}

TEST_F(SceneRenderTest, SameSceneAtAnotherWindowSizeKeepsCanvasLayout) {
    // A wider window (HiDPI-like 2x of a 540-wide one): everything scales, the layout holds.
    Screen::SetPixelSize(1080, 2400);
    auto big = RenderDevice::CreateOffscreen(1080, 2400);
    SceneRenderer r(big.get());
    ASSERT_NE(Load("Prefabs/Showcase"), nullptr);
    r.Render(scene);
    EXPECT_FLOAT_EQ(big->View().Height(), 2400);
    const int px = static_cast<int>(big->View().ToPixelX(300)),
              py = static_cast<int>(big->View().ToPixelY(470));
    EXPECT_TRUE(Near(big->ReadPixel(px, py), {255, 0, 0, 255}, 6));
}

TEST_F(SceneRenderTest, HeadlessRendererLaysOutEachFrameAndDrawsScreenshots) {
    ASSERT_NE(Load("Prefabs/Showcase"), nullptr);
    UiRenderer headless;  // no window
    headless.Render(scene);
    EXPECT_NE(EventSystem::current(), nullptr);  // the frame loop gets pointer events
    const std::string file = testing::TempDir() + "/headless.png";
    ASSERT_TRUE(headless.Screenshot(scene, file));
    float w = 0, h = 0;
    ASSERT_TRUE(ReadImageNativeSize(file, w, h));
    EXPECT_EQ(w, 540);
    EXPECT_EQ(h, 960);
    const int x = static_cast<int>(headless.device()->View().ToPixelX(300));
    const int y = static_cast<int>(headless.device()->View().ToPixelY(470));
    EXPECT_TRUE(Near(headless.device()->ReadPixel(x, y), {255, 0, 0, 255}, 6));
}

}  // namespace
}  // namespace rt
