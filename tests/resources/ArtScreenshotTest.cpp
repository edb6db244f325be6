// The shipped art drawn by the real renderer: board, stones, sliced buttons and panels, Chinese
// and English labels in the game's font names. Pixel checks fail when an asset or its atlas
// entry breaks (a flat gradient, a lost sprite, a wrong border).
#include <gtest/gtest.h>

#include <cstdlib>

#include "runtime/core/Screen.h"
#include "runtime/render/RenderDevice.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/SceneRenderer.h"
#include "runtime/ui/Text.h"
#include "runtime/ui/UiComponents.h"
#include "tests/resources/TestSupport.h"

namespace {

class ArtScreenshotTest : public restest::ResourceFixture {
protected:
    void SetUp() override {
        ResourceFixture::SetUp();
        rt::RegisterUiComponents();
        rt::Screen::SetPixelSize(540, 960);
        device_ = rt::RenderDevice::CreateOffscreen(540, 960);
        ASSERT_NE(device_, nullptr);
        root_ = rt::GameObject::Create("UIRoot");
        Stretch(root_);
        root_->AddComponent<rt::Canvas>();
    }
    static void Stretch(rt::GameObject* o) {
        o->transform()->anchorMin = {0, 0};
        o->transform()->anchorMax = {1, 1};
        o->transform()->sizeDelta = {0, 0};
    }
    rt::Image* Add(const char* name, const std::string& sprite, rt::Vec2 at, rt::Vec2 size,
                   bool sliced = false, rt::GameObject* parent = nullptr) {
        rt::GameObject* o = rt::GameObject::Create(name, parent ? parent : root_);
        o->transform()->anchoredPosition = at;
        o->transform()->sizeDelta = size;
        auto* image = o->AddComponent<rt::Image>();
        image->sprite = sprite;
        if (sliced) image->type = rt::Image::Type::Sliced;
        return image;
    }
    void Label(rt::GameObject* parent, const char* text, const char* font) {
        rt::GameObject* o = rt::GameObject::Create("Text", parent);
        Stretch(o);
        auto* t = o->AddComponent<rt::Text>();
        t->text = text;
        t->font = font;
        t->fontSize = 52;
        t->alignment = rt::TextAnchor::MiddleCenter;
    }
    rt::Color32 At(float x, float y) {
        return device_->ReadPixel(static_cast<int>(device_->View().ToPixelX(x)),
                                  static_cast<int>(device_->View().ToPixelY(y)));
    }
    std::unique_ptr<rt::RenderDevice> device_;
    rt::GameObject* root_ = nullptr;
};

TEST_F(ArtScreenshotTest, BoardStonesButtonsAndLabelsLookRight) {
    // A game screen: the board 1000 units wide, its grid pitch 1000 / 15.5467 units.
    const float cell = 1000.0f / (15.0f + 20.5f / 37.5f);
    Stretch(Add("Bg", "Texture/bg_game", {0, 0}, {0, 0})->gameObject());
    Add("Board", "Atlas/Gomoku:tu_qipan", {0, 250}, {1000, 1000});
    Add("Black", "Atlas/Gomoku:qizi_hei", {0, 250}, {cell * 0.94f, cell * 0.94f});
    Add("White", "Atlas/Gomoku:qizi_bai", {cell, 250}, {cell * 0.94f, cell * 0.94f});
    Add("Last", "Atlas/Gomoku:tu_zuihou", {cell, 250}, {cell, cell});
    Add("Forbidden", "Atlas/Gomoku:tu_jinshou", {-2 * cell, 250 - 2 * cell}, {cell, cell});
    Add("Panel", "Atlas/Common:panel_bg", {0, -480}, {960, 260}, true);
    rt::Image* start = Add("Start", "Atlas/Common:btn_blue", {-240, -760}, {420, 130}, true);
    Label(start->gameObject(), "开始游戏", "mljxx");
    rt::Image* play = Add("Play", "Atlas/Common:btn_orange", {240, -760}, {420, 130}, true);
    Label(play->gameObject(), "Play", "showcardgothic");
    Add("Sound", "Atlas/Common:btn_icon_bg", {-420, -480}, {110, 110});
    Add("SoundIcon", "Atlas/Common:icon_sound_on", {-420, -480}, {80, 80});

    rt::SceneRenderer(device_.get()).Render(scene_);
    device_->Flush();
    if (const char* dir = std::getenv("RES_SHOT_DIR")) device_->SavePNG(std::string(dir) + "/art.png");

    // Wood between grid lines: warm, red over green over blue.
    const rt::Color32 wood = At(cell * 0.5f + 300, 250 + cell * 0.5f + 300);
    EXPECT_GT(wood.r, 170);
    EXPECT_GT(wood.r, wood.g);
    EXPECT_GT(wood.g, wood.b + 30);
    // A grid line is darker than the wood around it.
    const rt::Color32 line = At(3 * cell, 250 + 0.5f * cell);
    EXPECT_LT(line.r + line.g, wood.r + wood.g - 100);
    // Stones: a dark black one, a light white one, shaded (the rim differs from the centre).
    const rt::Color32 black = At(0.2f * cell, 250 - 0.2f * cell);  // away from the highlight
    EXPECT_LT(black.r, 70);
    const rt::Color32 blackShine = At(-0.14f * cell, 250 + 0.18f * cell);
    EXPECT_GT(blackShine.r, black.r + 20);
    const rt::Color32 white = At(cell - 0.3f * cell, 250);
    EXPECT_GT(white.r, 200);
    EXPECT_GT(white.b, 180);
    const rt::Color32 whiteRim = At(cell + 0.42f * cell, 250 - 0.1f * cell);
    EXPECT_LT(whiteRim.r, white.r);
    // The last-stone marker is red on the white stone.
    const rt::Color32 marker = At(cell, 250);
    EXPECT_GT(marker.r, 180);
    EXPECT_LT(marker.g, 110);
    // Sliced buttons keep their colours across the stretched middle.
    const rt::Color32 blue = At(-240 - 150, -760 + 20);
    EXPECT_GT(blue.b, blue.r + 60);
    const rt::Color32 orange = At(240 + 150, -760 + 20);
    EXPECT_GT(orange.r, orange.b + 80);
    // The panel's paper, far from its frame.
    const rt::Color32 paper = At(300, -480);
    EXPECT_GT(paper.r, 230);
    EXPECT_GT(paper.g, 210);
    // Labels: white glyph pixels inside each button's middle.
    auto whiteInside = [&](float cx, float cy) {
        int count = 0;
        for (float x = cx - 120; x <= cx + 120; x += 2)
            for (float y = cy - 20; y <= cy + 30; y += 2) {
                const rt::Color32 p = At(x, y);
                count += p.r > 235 && p.g > 235 && p.b > 235 ? 1 : 0;
            }
        return count;
    };
    EXPECT_GT(whiteInside(-240, -760), 20);
    EXPECT_GT(whiteInside(240, -760), 20);
    EXPECT_FALSE(log_->Contains("asset == null"));
}

}  // namespace
