// The offscreen drawer: canvas-to-pixel mapping, textures, batching, clipping, alpha.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "runtime/core/Assets.h"
#include "runtime/core/Log.h"
#include "runtime/render/RenderDevice.h"
#include "runtime/render/RenderSupport.h"
#include "runtime/render/Sprite.h"

namespace rt {
namespace {

Mesh Quad(float x0, float y0, float x1, float y1, Color32 c, Texture* t = nullptr) {
    Mesh m;
    m.texture = t;
    m.AddQuad(x0, y0, x1, y1, 0, 0, 1, 1, c);
    return m;
}

class DrawingTest : public testing::Test {
protected:
    void SetUp() override {
        Assets::SetRoots({RENDER_TEST_ASSETS});
        device = RenderDevice::CreateOffscreen(540, 960);  // half the reference: 0.5 px per unit
        ASSERT_TRUE(device);
        device->BeginFrame(Color{0, 0, 0, 1});
    }
    std::unique_ptr<RenderDevice> device;
};

TEST_F(DrawingTest, CanvasUnitsMapToPixelsFromTheCentreWithYUp) {
    EXPECT_FLOAT_EQ(device->PixelsPerUnit(), 0.5f);
    EXPECT_FLOAT_EQ(device->View().Height(), 1920);
    // A quad in the upper-right quadrant of the canvas.
    device->Draw(Quad(100, 100, 300, 300, {0, 255, 0, 255}), Affine2{});
    device->Flush();
    EXPECT_EQ(device->ReadPixel(270 + 100, 480 - 100), (Color32{0, 255, 0, 255}));  // (200, 200) units
    EXPECT_EQ(device->ReadPixel(270 - 100, 480 - 100).g, 0);  // mirrored in x: not drawn
    EXPECT_EQ(device->ReadPixel(270 + 100, 480 + 100).g, 0);  // mirrored in y: not drawn
}

TEST_F(DrawingTest, TransformScalesRotatesAndMoves) {
    // A 20x20 quad around the origin, scaled 10x and moved to (-200, 0).
    const Affine2 t = Affine2::TRS({-200, 0}, 90, {10, 10});
    device->Draw(Quad(-10, -5, 10, 5, {255, 255, 0, 255}), t);  // 200x100, turned: 100 wide, 200 tall
    device->Flush();
    EXPECT_EQ(device->ReadPixel(270 - 100, 480 - 45).r, 255);  // (-200, 90): inside when turned
    EXPECT_EQ(device->ReadPixel(270 - 100 + 45, 480).r, 0);    // (-110, 0): outside when turned
}

TEST_F(DrawingTest, SvgTexturesAreRasterizedAndBatched) {
    SpriteRef red = SpriteLibrary::Instance().Resolve("Atlas/Test:red");
    ASSERT_TRUE(red);
    Texture* tex = device->Textures().Get(red->file, 50, 50);
    ASSERT_NE(tex, nullptr);
    EXPECT_EQ(tex->Width(), 50);  // the first sizes are exact
    // Past a few sizes of one file, sizes share buckets.
    for (int i = 0; i < TextureCache::kExactSizesPerFile; ++i)
        device->Textures().Get(red->file, 60 + i, 60 + i);
    Texture* bucketed = device->Textures().Get(red->file, 101, 101);
    ASSERT_NE(bucketed, nullptr);
    EXPECT_EQ(bucketed->Width(), TextureCache::Bucket(101));
    EXPECT_EQ(device->Textures().Get(red->file, 103, 102), bucketed);
    device->SetDirectQuads(false);  // triangles, as on a GPU: one call for one texture
    for (int i = 0; i < 5; ++i) {
        const float x = -400 + 150.0f * static_cast<float>(i);
        device->Draw(Quad(x, -50, x + 100, 50, {255, 255, 255, 255}, tex), Affine2{});
    }
    device->Flush();
    EXPECT_EQ(device->Stats().batches, 1);  // one texture: one call
    EXPECT_EQ(device->Stats().meshes, 5);
    const Color32 c = device->ReadPixel(270 + static_cast<int>((-350 + 300) * 0.5f), 480);
    EXPECT_GT(c.r, 240);
    EXPECT_LT(c.g, 15);
}

TEST_F(DrawingTest, BrokenSvgDrawsNothing) {
    SpriteRef broken = SpriteLibrary::Instance().Resolve("Atlas/Test:broken");
    ASSERT_TRUE(broken);  // the file exists, it is just cut off
    Texture* tex = device->Textures().Get(broken->file, 100, 100);
    EXPECT_EQ(device->Textures().Get(broken->file, 100, 100), tex);  // remembered, not retried
    device->Draw(Quad(-100, -100, 100, 100, {255, 255, 255, 255}, tex), Affine2{});
    device->Flush();
    EXPECT_EQ(device->ReadPixel(270, 480), (Color32{0, 0, 0, 255}));
}

// Images that would draw nothing, or expand past what one image may, are logged naming the file,
// once; a complete SVG that is clear by design (a touch area) is not.
TEST_F(DrawingTest, DamagedOrOversizedImagesAreLoggedWithTheFile) {
    const std::string dir = testing::TempDir() + "/drawing_images";
    std::filesystem::create_directories(dir + "/Image");
    std::string bomb = "<?xml version=\"1.0\"?>\n<!DOCTYPE svg [\n<!ENTITY a \"aaaaaaaaaa\">\n";
    for (char c = 'b'; c <= 'j'; ++c)
        bomb +=
            std::string("<!ENTITY ") + c + " \"" + std::string(10, '&') + "\">\n";  // each ten of the last
    bomb += "]>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\"><text>&j;</text></svg>";
    const std::string png = std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\x01\x86\xa0\0\x01\x86\xa0", 24);
    const std::string svgHead = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\">";
    struct Case {
        const char* name;
        std::string content;
        const char* logged;  // empty: nothing logged
        bool drawn;          // a texture is made
    };
    const Case cases[] = {
        {"cut.svg", svgHead + "<rect width=\"10\" height=\"", "came out empty: it is cut off", true},
        {"nothing.svg", svgHead + "<g/></svg>", "came out empty: it has nothing to draw", true},
        {"bomb.svg", bomb, "not drawn: it declares XML entities", false},
        {"huge.png", png, "not drawn: 100000 x 100000 pixels, more than 4096 a side", false},
        {"large.svg", svgHead + std::string(TextureCache::kMaxImageFileBytes, ' ') + "</svg>",
         "more than the 16777216 an image may have", false},
        {"clear.svg", svgHead + "<rect width=\"10\" height=\"10\" fill-opacity=\"0\"/></svg>\n", "", true},
    };
    for (const Case& c : cases) {
        const std::string file = dir + "/Image/" + c.name;
        std::ofstream(file, std::ios::binary) << c.content;
        LogCapture log;
        Texture* tex = device->Textures().Get(file, 40, 40);
        device->Textures().Get(file, 41, 41);  // another size: no second line
        EXPECT_EQ(tex != nullptr, c.drawn) << c.name;
        int lines = 0;
        for (const LogLine& line : log.Lines()) lines += line.text.find(file) != std::string::npos ? 1 : 0;
        if (*c.logged == 0) {
            EXPECT_EQ(lines, 0) << c.name;
            continue;
        }
        EXPECT_EQ(lines, 1) << c.name;
        EXPECT_TRUE(log.Contains(c.logged))
            << c.name << ": " << (log.Lines().empty() ? "" : log.Lines().back().text);
    }
    // An image with no size of its own, sized from itself, would be 0 x 0.
    std::ofstream(dir + "/Image/nosize.svg") << "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect/></svg>";
    Assets::SetRoots({dir, RENDER_TEST_ASSETS});
    SpriteLibrary::Instance().ClearCache();
    LogCapture log;
    SpriteRef sized = SpriteLibrary::Instance().Resolve("Image/nosize");
    ASSERT_TRUE(sized);
    EXPECT_FLOAT_EQ(sized->width, 0);
    EXPECT_TRUE(log.Contains("nosize.svg has no size of its own"));
    SpriteLibrary::Instance().ClearCache();
}

TEST_F(DrawingTest, ClipAndAlpha) {
    device->PushClip(Rect{0, 0, 100, 100});
    device->Draw(Quad(-200, -200, 200, 200, {255, 0, 0, 255}), Affine2{});
    device->PopClip();
    device->Draw(Quad(-400, 300, -300, 400, {255, 255, 255, 255}), Affine2{}, 0.5f);
    device->Flush();
    EXPECT_EQ(device->ReadPixel(270 + 25, 480 - 25).r, 255);  // inside the clip
    EXPECT_EQ(device->ReadPixel(270 - 25, 480 - 25).r, 0);    // clipped away
    const Color32 half = device->ReadPixel(270 - 175, 480 - 175);
    EXPECT_NEAR(half.r, 128, 3);  // white at half alpha over black
    EXPECT_GE(device->Stats().batches, 2);
}

TEST_F(DrawingTest, EmptyClipHidesEverything) {
    device->PushClip(Rect{0, 0, 0, 0});
    device->Draw(Quad(-200, -200, 200, 200, {255, 0, 0, 255}), Affine2{});
    device->PopClip();
    device->Flush();
    EXPECT_EQ(device->ReadPixel(270, 480).r, 0);
}

TEST_F(DrawingTest, MalformedIndicesAreDroppedNotDrawnOutOfBounds) {
    Mesh m = Quad(-100, -100, 100, 100, {255, 0, 0, 255});
    m.indices.push_back(99);
    m.indices.push_back(-1);
    device->Draw(m, Affine2{});
    device->Flush();
    EXPECT_EQ(device->ReadPixel(270, 480).r, 255);
}

TEST_F(DrawingTest, ScreenshotWritesAPng) {
    device->Draw(Quad(-100, -100, 100, 100, {255, 0, 0, 255}), Affine2{});
    const std::string file = testing::TempDir() + "/shot.png";
    ASSERT_TRUE(device->SavePNG(file));
    float w = 0, h = 0;
    ASSERT_TRUE(ReadImageNativeSize(file, w, h));
    EXPECT_EQ(w, 540);
    EXPECT_EQ(h, 960);
    EXPECT_FALSE(device->SavePNG("/nonexistent-dir/x.png"));
}

}  // namespace
}  // namespace rt
