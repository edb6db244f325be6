// Rectangle layout: anchors, pivot, offsets, nesting, scale and rotation, in canvas units.
#include <gtest/gtest.h>

#include "runtime/core/Scene.h"
#include "runtime/core/Screen.h"

namespace rt {
namespace {

// Checks how rectangles are laid out from anchors, pivot, offset and size, how parents' scale and
// rotation carry over, and how pixels map to canvas units. The tests set the window size first,
// because it is shared state that fixes the canvas height and with it the root's rectangle. World
// rectangles start at their lower left corner, with the origin in the middle of the screen and y
// pointing up. ExpectRect compares them with a small tolerance, as the values are the result of
// floating-point arithmetic.
void ExpectRect(Rect r, Rect expected, const std::string& what) {
    EXPECT_NEAR(r.x, expected.x, 1e-3) << what;
    EXPECT_NEAR(r.y, expected.y, 1e-3) << what;
    EXPECT_NEAR(r.width, expected.width, 1e-3) << what;
    EXPECT_NEAR(r.height, expected.height, 1e-3) << what;
}

TEST(RectTransform, LayoutAgainstParent) {
    Screen::SetPixelSize(540, 960);  // canvas 1080 x 1920
    Scene scene;
    ScopedScene scoped(scene);
    GameObject* canvas = GameObject::Create("Canvas");
    RectTransform* ct = canvas->transform();
    // With anchors at opposite corners, sizeDelta is added to the parent's size, so zero means
    // exactly as large as the screen.
    ct->anchorMin = {0, 0};
    ct->anchorMax = {1, 1};
    ct->sizeDelta = {0, 0};
    ExpectRect(ct->GetWorldRect(), {-540, -960, 1080, 1920}, "stretched root fills the screen");

    struct Case {
        const char* what;
        Vec2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
        Rect expected;
    };
    // The bottom bar is 1080 - 40 = 1040 wide and centred, so it starts at -540 + 20 = -520; its
    // pivot at y 0 rests on the lower edge, -960. The top-left box hangs from y 960 by its upper
    // edge, so its lower edge is at 960 - 100 = 860.
    const Case cases[] = {
        {"centred box", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {-50, -25, 100, 50}},
        {"offset box", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, -20}, {100, 50}, {-40, -45, 100, 50}},
        {"top-left corner, pivot top-left",
         {0, 1},
         {0, 1},
         {0, 1},
         {0, 0},
         {200, 100},
         {-540, 860, 200, 100}},
        {"bottom bar stretched in x", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {-40, 150}, {-520, -960, 1040, 150}},
        {"full stretch with margins",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-100, -200},
         {-490, -860, 980, 1720}},
    };
    for (const Case& c : cases) {
        GameObject* o = GameObject::Create(c.what, canvas);
        RectTransform* t = o->transform();
        t->anchorMin = c.anchorMin;
        t->anchorMax = c.anchorMax;
        t->pivot = c.pivot;
        t->anchoredPosition = c.anchored;
        t->sizeDelta = c.sizeDelta;
        ExpectRect(t->GetWorldRect(), c.expected, c.what);
    }
}

TEST(RectTransform, NestedScaleRotationAndInverse) {
    Screen::SetPixelSize(540, 960);
    Scene scene;
    ScopedScene scoped(scene);
    GameObject* p = GameObject::Create("P");
    p->transform()->anchoredPosition = {100, 200};
    p->transform()->localScale = {2, 2, 1};
    GameObject* c = GameObject::Create("C", p);
    c->transform()->anchoredPosition = {10, 0};
    c->transform()->sizeDelta = {20, 10};
    // The centre is at 100 + 2 * 10 = 120 and y 200. The size doubles to 40 x 20, so the corner
    // lies at 120 - 20 and 200 - 10.
    ExpectRect(c->transform()->GetWorldRect(), {100, 190, 40, 20}, "scaled parent");
    EXPECT_NEAR(c->transform()->position().x, 120, 1e-3);

    // Degrees, counterclockwise: the child's scaled offset (20, 0) turns into (0, 20), which puts
    // it at (100, 220).
    p->transform()->localRotation = 90;
    Vec2 pos = c->transform()->position();
    EXPECT_NEAR(pos.x, 100, 1e-3);
    EXPECT_NEAR(pos.y, 220, 1e-3);
    ExpectRect(c->transform()->GetWorldRect(), {90, 200, 20, 40}, "rotated parent swaps the bounds");
    // A transform's own position is the origin of its local space.
    Vec2 back = c->transform()->InverseTransformPoint(pos);
    EXPECT_NEAR(back.x, 0, 1e-3);
    EXPECT_NEAR(back.y, 0, 1e-3);

    // Moving in world space and back through the parent keeps the world position.
    c->SetParent(nullptr, true);
    Vec2 after = c->transform()->position();
    EXPECT_NEAR(after.x, 100, 1e-3);
    EXPECT_NEAR(after.y, 220, 1e-3);
    // The parent's scale of 2 no longer applies, so the child takes it over to keep its size on
    // screen.
    EXPECT_FLOAT_EQ(c->transform()->localScale.x, 2);
}

TEST(RectTransform, LocalPositionAndAnchoredPositionAgree) {
    Screen::SetPixelSize(540, 960);
    Scene scene;
    ScopedScene scoped(scene);
    GameObject* p = GameObject::Create("P");
    p->transform()->sizeDelta = {400, 400};
    GameObject* c = GameObject::Create("C", p);
    RectTransform* t = c->transform();
    t->anchorMin = t->anchorMax = {1, 1};  // anchored to the parent's top-right corner
    t->anchoredPosition = {-10, -10};
    // The parent's corner is at (200, 200) from its centre, and -10 from there gives 190.
    EXPECT_EQ(t->localPosition(), (Vec3{190, 190, 0}));
    t->SetLocalPosition({0, 0, 5});
    // Setting the local position works the offset out backwards: 0 - 200 = -200. Depth has no
    // anchored counterpart and is kept in localZ.
    EXPECT_EQ(t->anchoredPosition, (Vec2{-200, -200}));
    EXPECT_EQ(t->localZ, 5);
    // Both anchors are at the same point, so the size does not depend on the parent.
    t->SetSizeWithCurrentAnchors({30, 40});
    EXPECT_EQ(t->size(), (Vec2{30, 40}));
}

TEST(Screen, PixelsToCanvasUnitsFollowWindowAspect) {
    Screen::SetPixelSize(1080, 1080);
    // The canvas stays 1080 units wide and its height follows the window: 1080 * 960 / 540 = 1920
    // for the second size.
    EXPECT_FLOAT_EQ(Screen::height(), 1080);
    Screen::SetPixelSize(540, 960);
    EXPECT_FLOAT_EQ(Screen::height(), 1920);
    // Pixels count from the top left corner downward, canvas units from the centre upward, so y
    // changes sign. One pixel is 2 units here.
    Vec2 topLeft = Screen::PixelToCanvas({0, 0});
    EXPECT_FLOAT_EQ(topLeft.x, -540);
    EXPECT_FLOAT_EQ(topLeft.y, 960);
    Vec2 centre = Screen::PixelToCanvas({270, 480});
    EXPECT_FLOAT_EQ(centre.x, 0);
    EXPECT_FLOAT_EQ(centre.y, 0);
    // The way back: (540 + 540) / 2 = 540 and (960 + 960) / 2 = 960, the bottom right corner.
    Vec2 px = Screen::CanvasToPixel({540, -960});
    EXPECT_FLOAT_EQ(px.x, 540);
    EXPECT_FLOAT_EQ(px.y, 960);
}

}  // namespace
}  // namespace rt
