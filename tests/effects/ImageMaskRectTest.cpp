// The image mask: its first window is the whole picture, and each window's quad carries exactly
// the texture coordinates the whole image has under it, moving over the picture or fixed.
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "effects/ImageMaskRect.h"
#include "runtime/core/Assets.h"
#include "runtime/core/Clock.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Scene.h"
#include "runtime/render/RenderDevice.h"
#include "runtime/render/Sprite.h"
#include "runtime/ui/Graphic.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/UiComponents.h"

namespace {

// A picture of 200 x 100 units is put under a canvas with a mask on it, a window is set, and the
// mesh the image produces is compared corner by corner. A corner pairs a position with the texture
// coordinate expected there: on the whole picture u = (x + 100) / 200 and v = (50 - y) / 100, so v
// falls as y rises. Where the timing of updates matters, the tests read the mask's own vertices
// instead of building a mesh.
struct Corner {
    float x, y, u, v;
};

class ImageMaskRectTest : public testing::Test {
protected:
    void SetUp() override {
        rt::RegisterUiComponents();
        rt::Assets::SetRoots({GOMOKU_SOURCE_ASSETS});
        // The library is shared by the whole process while the device is new for each test, so
        // clearing it keeps sprites from an earlier test out of this one.
        rt::SpriteLibrary::Instance().ClearCache();
        rt::Clock::Main().SetMode(rt::Clock::Mode::Virtual);
        device = rt::RenderDevice::CreateOffscreen(1080, 1920);
        canvas = rt::GameObject::Create("Canvas");
        canvas->AddComponent<rt::Canvas>();
    }
    // A 200 x 100 image with its pivot at the centre and the mask on it.
    ImageMaskRect* MakeMasked(const char* sprite) {
        rt::GameObject* o = rt::GameObject::Create("Picture", canvas);
        // The size has to be set before the mask is added, because the mask takes its first window
        // from it.
        o->transform()->sizeDelta = {200, 100};
        // The member is replaced on each call, so Build and the clean-up work on the latest
        // picture only.
        image = o->AddComponent<rt::Image>();
        if (sprite != nullptr) image->sprite = sprite;
        return o->AddComponent<ImageMaskRect>();
    }
    // The image is asked, not the mask, so this also covers the hand-over between them: an enabled
    // mask supplies the quad, a disabled one leaves the image to draw its own.
    rt::Mesh Build() {
        rt::Mesh mesh;
        image->PopulateMesh(mesh, {device.get(), 1});
        return mesh;
    }
    // Corners run bottom left, bottom right, top right, top left, and the default indices are the
    // mask's two triangles. The image's own quad starts at the top left and needs a different
    // list.
    static void ExpectCorners(const rt::Mesh& mesh, const std::array<Corner, 4>& corners,
                              const std::vector<int>& indices = {0, 1, 2, 2, 3, 0}) {
        ASSERT_EQ(mesh.vertices.size(), 4u);
        EXPECT_EQ(mesh.indices, indices);
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_FLOAT_EQ(mesh.vertices[i].x, corners[i].x) << "corner " << i;
            EXPECT_FLOAT_EQ(mesh.vertices[i].y, corners[i].y) << "corner " << i;
            EXPECT_NEAR(mesh.vertices[i].u, corners[i].u, 1e-6) << "corner " << i;
            EXPECT_NEAR(mesh.vertices[i].v, corners[i].v, 1e-6) << "corner " << i;
        }
    }

    // Members are built in this order, so the scene must stand before the scope that refers to it.
    rt::Scene scene;
    rt::ScopedScene scoped{scene};
    std::unique_ptr<rt::RenderDevice> device;
    rt::GameObject* canvas = nullptr;
    rt::Image* image = nullptr;
};

TEST_F(ImageMaskRectTest, StartsWithTheWholePictureUnchanged) {
    ImageMaskRect* mask = MakeMasked("Atlas/Menu:menu_switch_lit");
    // The pivot is at the centre, so the left edge is -200 / 2 and the bottom edge is -100 / 2.
    EXPECT_FLOAT_EQ(mask->offX, -100);
    EXPECT_FLOAT_EQ(mask->offY, -50);
    EXPECT_FLOAT_EQ(mask->maskWidth, 200);
    EXPECT_FLOAT_EQ(mask->maskHeight, 100);
    EXPECT_FALSE(mask->fixMaskViewPort());
    const rt::Mesh mesh = Build();
    ASSERT_NE(mesh.texture, nullptr);
    // Our textures run v from the top (0) to the bottom (1).
    ExpectCorners(mesh, {Corner{-100, -50, 0, 1}, {100, -50, 1, 1}, {100, 50, 1, 0}, {-100, 50, 0, 0}});
    EXPECT_FLOAT_EQ(mask->uvs.x, 0);
    EXPECT_FLOAT_EQ(mask->uvs.y, 0);
}

TEST_F(ImageMaskRectTest, EachWindowShowsThePictureUnderIt) {
    struct Case {
        const char* what;
        float x, y, w, h;
        bool fixed;
        std::array<Corner, 4> corners;
    };
    // For the knob-sized window, u runs from (-48 + 100) / 200 = 0.26 to (2 + 100) / 200 = 0.51,
    // and v from (50 + 25) / 100 = 0.75 at the bottom to 0.25 at the top. Fixing the view port
    // moves the corners to start at 0, 0 and leaves these coordinates alone.
    const Case cases[] = {
        {"right half in place",
         0,
         -50,
         100,
         100,
         false,
         {Corner{0, -50, 0.5f, 1}, {100, -50, 1, 1}, {100, 50, 1, 0}, {0, 50, 0.5f, 0}}},
        {"right half drawn at the origin",
         0,
         -50,
         100,
         100,
         true,
         {Corner{0, 0, 0.5f, 1}, {100, 0, 1, 1}, {100, 100, 1, 0}, {0, 100, 0.5f, 0}}},
        {"a knob-sized window left of centre",
         -48,
         -25,
         50,
         50,
         false,
         {Corner{-48, -25, 0.26f, 0.75f},
          {2, -25, 0.51f, 0.75f},
          {2, 25, 0.51f, 0.25f},
          {-48, 25, 0.26f, 0.25f}}},
        {"the same window fixed at the origin",
         -48,
         -25,
         50,
         50,
         true,
         {Corner{0, 0, 0.26f, 0.75f}, {50, 0, 0.51f, 0.75f}, {50, 50, 0.51f, 0.25f}, {0, 50, 0.26f, 0.25f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ImageMaskRect* mask = MakeMasked("Atlas/Menu:menu_switch_lit");
        // The mode goes in before SetRect, so the window is laid out with it already in place.
        mask->fixMaskViewPort(c.fixed);
        mask->SetRect(c.x, c.y, c.w, c.h);
        ExpectCorners(Build(), c.corners);
        rt::Destroy(image->gameObject());
    }
}

TEST_F(ImageMaskRectTest, InnerRectangleAndMissingSpriteAndDisabledMask) {
    // msgbox_bg is 800 x 520 with borders left 90, bottom 90, right 90, top 120.
    ImageMaskRect* inner = MakeMasked("Atlas/Common:msgbox_bg");
    // The flag is written without a SetRect call, and the next mesh must already follow it.
    inner->isInner = true;
    // The borders trim the texture coordinates only, to u 0.1125 to 0.8875 and v about 0.231 to
    // 0.827, and the trimmed picture is stretched over the same 200 x 100 corners.
    const float l = 90.0f / 800, r = 1 - 90.0f / 800, b = 1 - 90.0f / 520, t = 120.0f / 520;
    ExpectCorners(Build(), {Corner{-100, -50, l, b}, {100, -50, r, b}, {100, 50, r, t}, {-100, 50, l, t}});
    rt::Destroy(image->gameObject());

    // No sprite: a plain rectangle whose coordinates come from an all-zero rectangle.
    MakeMasked(nullptr)->SetRect(-20, -10, 40, 20);
    const rt::Mesh plain = Build();
    // The window still sets the positions, -20 + 40 = 20 and -10 + 20 = 10, though there is
    // nothing to sample.
    ExpectCorners(plain, {Corner{-20, -10, 0, 0}, {20, -10, 0, 0}, {20, 10, 0, 0}, {-20, 10, 0, 0}});
    EXPECT_EQ(plain.texture, nullptr);
    rt::Destroy(image->gameObject());

    // Disabled, the image draws its own quad.
    ImageMaskRect* off = MakeMasked("Atlas/Menu:menu_switch_lit");
    // The small window makes a leak visible: if the disabled mask still took part, the quad would
    // be 10 units wide, not 200.
    off->SetRect(0, 0, 10, 10);
    off->SetEnabled(false);
    ExpectCorners(Build(), {Corner{-100, 50, 0, 0}, {100, 50, 1, 0}, {100, -50, 1, 1}, {-100, -50, 0, 1}},
                  {0, 1, 2, 0, 2, 3});
}

TEST_F(ImageMaskRectTest, OffsetsWrittenDirectlyMoveTheWindowAtTheNextFixedStep) {
    ImageMaskRect* mask = MakeMasked("Atlas/Menu:menu_switch_lit");
    mask->SetRect(-50, -50, 100, 100);
    mask->offX = 0;  // as the menu's knob tween writes it
    // A plain field write does not touch the vertices, so the old left edge of -50 is still there
    // until the fixed step runs.
    EXPECT_FLOAT_EQ(mask->vertices[0].x, -50);
    scene.RunStart();
    scene.RunFixedUpdate();
    EXPECT_FLOAT_EQ(mask->vertices[0].x, 0);
    EXPECT_FLOAT_EQ(mask->vertices[1].x, 100);
}

TEST_F(ImageMaskRectTest, ATemplateWindowIsKept) {
    rt::GameObject* o = rt::GameObject::Create("Picture", canvas);
    // While the object is inactive the mask does not wake, so the fields can be filled in first.
    // Waking must then keep them and not fall back to the picture's size.
    o->SetActive(false);
    o->transform()->sizeDelta = {200, 100};
    image = o->AddComponent<rt::Image>();
    ImageMaskRect* mask = o->AddComponent<ImageMaskRect>();
    mask->offX = -48;
    mask->offY = -32;
    mask->maskWidth = 192;
    mask->maskHeight = 64;
    o->SetActive(true);  // wakes as a template's copy does, with its fields read
    EXPECT_FLOAT_EQ(mask->maskWidth, 192);
    // Vertex 2 is the top right corner: -48 + 192 = 144 across and -32 + 64 = 32 up. A window
    // reset to the whole picture would give 100 and 50.
    EXPECT_FLOAT_EQ(mask->vertices[2].x, 144);
    EXPECT_FLOAT_EQ(mask->vertices[2].y, 32);
}

}  // namespace
