// The software renderer's shortcuts (stretches made once, then copied 1:1; opaque parts
// copied unblended; a clear skipped under a full-screen fill) must leave
// every pixel as the plain path draws it: each case draws the same frames both ways and
// compares whole outputs, alpha included.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "runtime/core/Assets.h"
#include "runtime/core/Scene.h"
#include "runtime/core/Screen.h"
#include "runtime/core/Serialization.h"
#include "runtime/render/Font.h"
#include "runtime/render/RenderDevice.h"
#include "runtime/render/Sprite.h"
#include "runtime/ui/SceneRenderer.h"
#include "runtime/ui/UiComponents.h"
#include "tests/render/RenderTestUtil.h"

namespace rt {
namespace {

constexpr int kW = 270, kH = 480;

std::vector<std::uint32_t> Pixels(RenderDevice& d) {
    d.Flush();
    std::vector<std::uint32_t> px(static_cast<size_t>(kW) * kH);
    EXPECT_EQ(SDL_RenderReadPixels(d.Native(), nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), kW * 4), 0);
    return px;
}

// Index of the first differing pixel, or -1.
long FirstDifference(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
        if (a[i] != b[i]) return static_cast<long>(i);
    }
    return a.size() == b.size() ? -1 : 0;
}

Mesh Quad(Texture* t, float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
          Color32 c) {
    Mesh m;
    m.texture = t;
    m.AddQuad(x0, y0, x1, y1, u0, v0, u1, v1, c);
    return m;
}

// Stretched pieces of textures: whole and partial source rects, up and down, tinted,
// faded, on a half-transparent clear (so the kept alpha shows), off the output's edge
// and under a clip that cuts some of them.
void DrawPieces(RenderDevice& d, bool clipped) {
    d.BeginFrame(Color{0.2f, 0.4f, 0.6f, 0.5f});
    Texture* button = d.Textures().Get(Assets::Find("Image/Test/button.svg").value_or(""), 120, 60);
    Texture* stone = d.Textures().Get(Assets::Find("Image/Test/stone.svg").value_or(""), 32, 32);
    ASSERT_TRUE(button && stone);
    const Affine2 id;
    if (clipped) d.PushClip(Rect{-300, -400, 500, 700});
    d.Draw(Quad(button, -500, 300, 300, 700, 0, 0, 1, 1, {255, 255, 255, 255}), id);
    d.Draw(Quad(button, -400, -100, -100, 100, 0.2f, 0, 0.8f, 1, {255, 128, 64, 255}), id);
    d.Draw(Quad(button, 0, -100, 500, -40, 0, 0.1f, 0.4f, 0.9f, {255, 255, 255, 255}), id, 0.6f);
    d.Draw(Quad(stone, -520, -900, -20, -400, 0, 0, 1, 1, {200, 255, 255, 180}), id);
    d.Draw(Quad(stone, 300, -700, 560, -200, 0, 0, 1, 1, {255, 255, 255, 255}), id);  // off the right edge
    d.Draw(Quad(stone, 100, 200, 112, 212, 0, 0, 1, 1, {255, 255, 255, 255}), id);    // shrunk
    // At the textures' own size (0.25 px per unit): copies 1:1, plain and tinted, whole
    // and in part, over other pictures.
    d.Draw(Quad(stone, -300, 400, -172, 528, 0, 0, 1, 1, {255, 255, 255, 255}), id);
    d.Draw(Quad(stone, -200, 450, -72, 578, 0, 0, 1, 1, {90, 200, 255, 255}), id);
    d.Draw(Quad(button, -400, -300, 80, -60, 0, 0, 1, 1, {255, 255, 255, 255}), id);
    d.Draw(Quad(button, -100, -400, 140, -160, 0.25f, 0, 0.75f, 1, {255, 60, 60, 255}), id);
    d.Draw(Quad(button, 0, 500, 480, 740, 0, 0, 1, 1, {255, 255, 255, 255}), id, 0.5f);
    if (clipped) d.PopClip();
    d.EndFrame();
}

std::vector<std::uint32_t> Draw(bool shortcuts, const std::function<void(RenderDevice&)>& draw, int frames) {
    auto d = RenderDevice::CreateOffscreen(kW, kH);
    EXPECT_TRUE(d);
    if (!d) return {};
    d->SetExactShortcuts(shortcuts);
    // Later frames reuse what the first made: compare the last.
    for (int i = 0; i < frames; ++i) draw(*d);
    return Pixels(*d);
}

class ShortcutTest : public testing::Test {
protected:
    void SetUp() override {
        ResetDrawingLibraries();
        Screen::SetPixelSize(kW, kH);
    }
};

TEST_F(ShortcutTest, StretchedPiecesMatchThePlainPath) {
    for (bool clipped : {false, true}) {
        for (int frames : {1, 3}) {
            auto draw = [clipped](RenderDevice& d) { DrawPieces(d, clipped); };
            const auto plain = Draw(false, draw, frames), fast = Draw(true, draw, frames);
            ASSERT_EQ(plain.size(), static_cast<size_t>(kW) * kH);
            const long at = FirstDifference(plain, fast);
            EXPECT_EQ(at, -1) << "clipped " << clipped << ", frames " << frames << ": pixel (" << at % kW
                              << ", " << at / kW << ")";
        }
    }
}

TEST_F(ShortcutTest, AStretchMadeAfterTintedTrianglesIsTintedOnce) {
    // SDL's software triangles that fill an upright rectangle (a piece of a line turned by so
    // little that its corners round to whole pixels in line) leave their vertex colour on the
    // texture they drew; a stretch made from that texture afterwards must still start from its
    // own pixels (the review's curve draws such a piece, then a flat one: it came out tinted twice).
    auto draw = [](RenderDevice& d) {
        d.BeginFrame(Color{0.1f, 0.1f, 0.1f, 1});
        Texture* button = d.Textures().Get(Assets::Find("Image/Test/button.svg").value_or(""), 120, 60);
        ASSERT_TRUE(button);
        const Color32 tint{242, 184, 74, 255};
        // Upright, but with its triangles' corners in another order: drawn as triangles.
        Mesh flat = Quad(button, -100, 290, 100, 310, 0, 0, 1, 1, tint);
        flat.indices = {0, 2, 1, 0, 3, 2};
        d.Draw(flat, Affine2{});
        d.Draw(Quad(button, -300, -200, 200, -180, 0.4f, 0.4f, 0.6f, 0.6f, tint), Affine2{});
        d.EndFrame();
    };
    for (int frames : {1, 2}) {
        const auto plain = Draw(false, draw, frames), fast = Draw(true, draw, frames);
        ASSERT_EQ(plain.size(), static_cast<size_t>(kW) * kH);
        const long at = FirstDifference(plain, fast);
        EXPECT_EQ(at, -1) << "frames " << frames << ": pixel (" << at % kW << ", " << at / kW << ") plain "
                          << std::hex << (at >= 0 ? plain[at] : 0) << ", fast " << (at >= 0 ? fast[at] : 0);
    }
}

TEST_F(ShortcutTest, ClearIsSkippedOnlyUnderAnOpaqueFullScreenFill) {
    struct Case {
        const char* name;
        Rect fill;
        float alpha;
        bool clip;
        bool copies = false;  // opaque pictures drawn 1:1 after the fill, one off the edge
    };
    const float h = 1080.0f * kH / kW;
    const Case cases[] = {
        {"opaque, whole screen", {-540, -h / 2, 1080, h}, 1.0f, false},
        {"opaque, larger than the screen", {-600, -h, 1300, 2 * h}, 1.0f, false},
        {"half alpha, whole screen", {-540, -h / 2, 1080, h}, 0.5f, false},
        {"opaque, under a clip", {-540, -h / 2, 1080, h}, 1.0f, true},
        {"opaque, a pixel short", {-540, -h / 2, 1076, h}, 1.0f, false},
        {"opaque, whole screen, then copies", {-540, -h / 2, 1080, h}, 1.0f, false, true},
        {"half alpha, whole screen, then copies", {-540, -h / 2, 1080, h}, 0.5f, false, true},
        {"opaque, under a clip, then copies", {-540, -h / 2, 1080, h}, 1.0f, true, true},
    };
    for (const Case& c : cases) {
        int frame = 0;
        // The first frame leaves a picture behind that a wrongly skipped clear would show.
        auto draw = [&](RenderDevice& d) {
            d.BeginFrame(Color{0.1f, 0.2f, 0.3f, 1});
            if (frame++ == 0) {
                d.Draw(Quad(nullptr, -300, -300, 300, 300, 0, 0, 1, 1, {250, 0, 0, 255}), Affine2{});
            } else {
                if (c.clip) d.PushClip(Rect{-500, -500, 1000, 1000});
                d.Draw(Quad(nullptr, c.fill.x, c.fill.y, c.fill.x + c.fill.width, c.fill.y + c.fill.height, 0,
                            0, 1, 1, {0, 200, 0, 255}),
                       Affine2{}, c.alpha);
                if (c.copies) {
                    Texture* red =
                        d.Textures().Get(Assets::Find("Image/Test/red.svg").value_or(""), 100, 100);
                    Texture* stone =
                        d.Textures().Get(Assets::Find("Image/Test/stone.svg").value_or(""), 64, 64);
                    ASSERT_TRUE(red && stone);
                    d.Draw(Quad(stone, -100, -100, 156, 156, 0, 0, 1, 1, {255, 255, 255, 255}), Affine2{});
                    d.Draw(Quad(red, 300, 400, 700, 800, 0, 0, 1, 1, {255, 255, 255, 255}), Affine2{});
                    d.Draw(Quad(red, -400, 300, 0, 700, 0, 0, 1, 1, {255, 255, 255, 255}), Affine2{});
                }
                if (c.clip) d.PopClip();
            }
            d.EndFrame();
        };
        const auto plain = Draw(false, draw, 2);
        frame = 0;
        const auto fast = Draw(true, draw, 2);
        const long at = FirstDifference(plain, fast);
        EXPECT_EQ(at, -1) << c.name << ": pixel (" << at % kW << ", " << at / kW << ")";
    }
}

TEST_F(ShortcutTest, ShowcaseSceneMatchesThePlainPath) {
    auto t = Template::Load("Prefabs/Showcase");
    ASSERT_TRUE(t.ok()) << t.error().ToString();
    Scene scene;
    ScopedScene scoped(scene);
    t.value()->Instantiate();
    std::vector<std::uint32_t> out[2];
    for (int shortcuts = 0; shortcuts < 2; ++shortcuts) {
        auto d = RenderDevice::CreateOffscreen(kW, kH);
        ASSERT_TRUE(d);
        d->SetExactShortcuts(shortcuts == 1);
        SceneRenderer renderer(d.get());
        renderer.Render(scene);
        renderer.Render(scene);
        out[shortcuts] = Pixels(*d);
    }
    const long at = FirstDifference(out[0], out[1]);
    EXPECT_EQ(at, -1) << "pixel (" << at % kW << ", " << at / kW << ")";
}

}  // namespace
}  // namespace rt
