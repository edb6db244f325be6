// Layout groups, the content size fitter, the recycling list and the pager.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "runtime/ui/LayoutGroup.h"
#include "runtime/ui/ScrollLists.h"
#include "runtime/ui/ScrollRect.h"
#include "runtime/ui/Text.h"
#include "tests/render/UiFixture.h"

namespace rt {
namespace {

// Builds small object trees on the fixture's canvas, lets the layout and scroll components place
// them, and compares the resulting rectangles, sizes and positions with figures worked out by
// hand. Group tests call SetLayout directly or run the scene's layout pass, while scroll tests
// feed pointer positions between virtual frames so that speed and elapsed time are exact.
// Rectangles are compared in top-left terms with y pointing down, although the transforms
// themselves have y pointing up. ListTest adds a masked scroll view shared by the scrolling,
// recycling and paging tests.
class UiLayoutTest : public UiFixture {
protected:
    // Rectangle of a child relative to its parent's top-left corner: x right, y down.
    static Rect FromTopLeft(GameObject* child) {
        // The parent must exist, and neither object may be rotated or scaled: the offset and size
        // are taken straight from world units, which match layout units on this canvas.
        const RectTransform* p = child->transform()->parent();
        const Rect pr = p->rect();
        const Rect w = child->transform()->GetWorldRect();
        const Vec2 pw = p->TransformPoint({pr.x, pr.y + pr.height});
        // World y grows upwards, so the distance down is the parent's top edge minus the child's
        // top edge, w.y + w.height, and not its origin.
        return {w.x - pw.x, pw.y - (w.y + w.height), w.width, w.height};
    }
    static void ExpectRect(GameObject* o, Rect expected) {
        const Rect r = FromTopLeft(o);
        EXPECT_NEAR(r.x, expected.x, 0.01f) << o->name();
        EXPECT_NEAR(r.y, expected.y, 0.01f) << o->name();
        EXPECT_NEAR(r.width, expected.width, 0.01f) << o->name();
        EXPECT_NEAR(r.height, expected.height, 0.01f) << o->name();
    }
};

TEST_F(UiLayoutTest, HorizontalAndVerticalGroupArithmetic) {
    struct Case {
        const char* name;
        bool horizontal;
        TextAnchor alignment;
        bool control, expand;
        // Expected results as FromTopLeft gives them. The inner area is 500 - 10 - 20 = 470 by 300
        // - 30 - 40 = 230, and a row takes 100 + 5 + 60 = 165. Centring therefore starts the row
        // at 10 + 152.5 = 162.5, and expanding gives each child half of the 305 left over. In a
        // column the second child starts at 30 + 50 + 5 = 85.
        Rect first, second;
    };
    // Parent 500 x 300, padding l10 r20 t30 b40, spacing 5, children 100x50 and 60x40.
    const Case cases[] = {
        {"row, upper left", true, TextAnchor::UpperLeft, false, false, {10, 30, 100, 50}, {115, 30, 60, 40}},
        {"row, middle centre",
         true,
         TextAnchor::MiddleCenter,
         false,
         false,
         {10 + (470 - 165) / 2.0f, 30 + (230 - 50) / 2.0f, 100, 50},
         {10 + (470 - 165) / 2.0f + 105, 30 + (230 - 40) / 2.0f, 60, 40}},
        {"row, lower right",
         true,
         TextAnchor::LowerRight,
         false,
         false,
         {480 - 165, 260 - 50, 100, 50},
         {480 - 60, 260 - 40, 60, 40}},
        {"row, controlled and expanded",
         true,
         TextAnchor::UpperLeft,
         true,
         true,
         {10, 30, 100 + 152.5f, 230},
         {10 + 252.5f + 5, 30, 60 + 152.5f, 230}},
        {"column, upper left",
         false,
         TextAnchor::UpperLeft,
         false,
         false,
         {10, 30, 100, 50},
         {10, 85, 60, 40}},
        {"column, upper centre",
         false,
         TextAnchor::UpperCenter,
         false,
         false,
         {10 + 185, 30, 100, 50},
         {10 + 205, 85, 60, 40}},
    };
    for (const auto& c : cases) {
        GameObject* parent = Make("Group", nullptr, {0, 0}, {500, 300});
        LayoutGroup* g = c.horizontal
                             ? static_cast<LayoutGroup*>(parent->AddComponent<HorizontalLayoutGroup>())
                             : static_cast<LayoutGroup*>(parent->AddComponent<VerticalLayoutGroup>());
        g->padding = {10, 20, 30, 40};
        g->spacing = 5;
        g->childAlignment = c.alignment;
        // Control and expansion are switched together on both axes. With them off the children
        // keep their own sizes and are only moved; with them on each child also fills the 230 of
        // inner height.
        g->childControlWidth = g->childControlHeight = c.control;
        g->childForceExpandWidth = g->childForceExpandHeight = c.expand;
        GameObject* a = Make("First", parent, {0, 0}, {100, 50});
        GameObject* b = Make("Second", parent, {0, 0}, {60, 40});
        Make("Hidden", parent, {0, 0}, {999, 999})->SetActive(false);  // inactive children take no room
        g->SetLayout();
        SCOPED_TRACE(c.name);
        ExpectRect(a, c.first);
        ExpectRect(b, c.second);
        // The children go with their group, so a and b must not be used after this; the next case
        // starts with a group of its own.
        DestroyImmediate(parent);
    }
}

TEST_F(UiLayoutTest, GridColumnsRowsAndFitter) {
    GameObject* grid = Make("Grid", nullptr, {0, 0}, {350, 100});
    auto* g = grid->AddComponent<GridLayoutGroup>();
    // The cells are made 1 x 1 below, so the 100 x 80 rectangles expected later can only come from
    // cellSize.
    g->cellSize = {100, 80};
    g->cellSpacing = {10, 20};
    g->padding = {5, 5, 5, 5};
    std::vector<GameObject*> cells;
    for (int i = 0; i < 7; ++i) cells.push_back(Make("Cell" + std::to_string(i), grid, {0, 0}, {1, 1}));
    int cols = 0, rows = 0;
    // The width alone decides the shape here. Seven cells in three columns need three rows, even
    // though those are far taller than the grid's 100 units.
    g->GridShape(7, cols, rows);
    EXPECT_EQ(cols, 3);  // (340 + 10) / 110
    EXPECT_EQ(rows, 3);
    g->SetLayout();
    ExpectRect(cells[0], {5, 5, 100, 80});
    // Cells fill row by row: index 4 is column 1 of row 1, one step of 100 + 10 across and one of
    // 80 + 20 down from the padding. Index 6 starts the third row.
    ExpectRect(cells[4], {5 + 110, 5 + 100, 100, 80});
    ExpectRect(cells[6], {5, 5 + 200, 100, 80});

    g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    g->constraintCount = 2;
    auto* fit = grid->AddComponent<ContentSizeFitter>();
    fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    // The whole pass is run because the fitter and the group have to work together on one object.
    // Two columns make four rows, so the height becomes 320 + 60 + 10 = 390, and cell 5 moves to
    // column 1 of row 2.
    SceneRenderer::RunLayout(scene);
    EXPECT_FLOAT_EQ(grid->transform()->size().y, 4 * 80 + 3 * 20 + 10);
    ExpectRect(cells[5], {5 + 110, 5 + 200, 100, 80});
}

TEST_F(UiLayoutTest, LayoutElementOverridesAndIgnores) {
    GameObject* parent = Make("Row", nullptr, {0, 0}, {1000, 100});
    auto* g = parent->AddComponent<HorizontalLayoutGroup>();
    g->childControlWidth = true;
    GameObject* a = Make("A", parent, {0, 0}, {100, 100});
    // The element's 250 replaces the object's own width of 100, while B, which has no element,
    // keeps its 100.
    a->AddComponent<LayoutElement>()->preferredWidth = 250;
    GameObject* skip = Make("Skip", parent, {0, 0}, {100, 100});
    skip->AddComponent<LayoutElement>()->ignoreLayout = true;
    GameObject* b = Make("B", parent, {0, 0}, {100, 100});
    g->SetLayout();
    ExpectRect(a, {0, 0, 250, 100});
    // Skip stands between A and B among the children; if it still took room, B would start at 350
    // instead of 250.
    ExpectRect(b, {250, 0, 100, 100});
}

TEST_F(UiLayoutTest, TextPreferredSizeDrivesFittersAndGroups) {
    GameObject* label = Make("Label", nullptr, {0, 0}, {400, 50});
    auto* text = label->AddComponent<Text>();
    text->font = "sans";
    text->fontSize = 40;
    text->text = "one two three four five six seven eight";
    // The width is that of the text on a single line, so it can exceed the 400 units of the box,
    // whereas the height depends on wrapping at the box's current width.
    const float wide = text->preferredWidth();
    const float tall = text->preferredHeight();  // wrapped at 400
    EXPECT_GT(wide, 400);
    EXPECT_GT(tall, 80);  // more than one line
    text->fontSize = 20;
    // Half the font size gives about half the width, and 0.6 leaves room for rounding. A width
    // remembered from size 40 would fail here.
    EXPECT_LT(text->preferredWidth(), wide * 0.6f);  // the cache follows the size
    text->fontSize = 40;
    label->transform()->sizeDelta = {900, 50};
    EXPECT_LT(text->preferredHeight(), tall);  // wider: fewer lines

    auto* fit = label->AddComponent<ContentSizeFitter>();
    fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    fit->SetLayout();
    EXPECT_FLOAT_EQ(label->transform()->size().y, text->preferredHeight());

    GameObject* column = Make("Column", nullptr, {0, 0}, {600, 1000});
    auto* g = column->AddComponent<VerticalLayoutGroup>();
    // Only the height is controlled, so A grows from 10 to its text's preferred height and B, with
    // no spacing set, begins exactly where A ends.
    g->childControlHeight = true;
    GameObject* a = Make("A", column, {0, 0}, {600, 10});
    auto* at = a->AddComponent<Text>();
    at->font = "sans";
    at->fontSize = 50;
    at->text = "Title";
    GameObject* b = Make("B", column, {0, 0}, {600, 10});
    g->SetLayout();
    EXPECT_FLOAT_EQ(FromTopLeft(a).height, at->preferredHeight());
    EXPECT_NEAR(FromTopLeft(b).y, at->preferredHeight(), 0.01f);
}

// A 400 x 500 masked view over a content object that holds one 400 x 100 row, the template for the
// recycling list. Scrolling starts out vertical, clamped and without inertia, so positions are
// exact until a test chooses otherwise.
class ListTest : public UiLayoutTest {
protected:
    void SetUp() override {
        // The base has to run first: it creates the canvas that becomes the view's parent.
        UiLayoutTest::SetUp();
        view = MakeImage("View", nullptr, {0, 0}, {400, 500});
        scroll = view->AddComponent<ScrollRect>();
        scroll->horizontal = false;
        scroll->inertia = false;
        scroll->movementType = ScrollRect::MovementType::Clamped;
        view->AddComponent<RectMask2D>();
        content = Make("Content", view, {0, 0}, {400, 100});
        scroll->content = content;
        GameObject* row = MakeImage("Row", content, {0, 0}, {400, 100});
        row->AddComponent<Text>();
    }
    GameObject* view = nullptr;
    GameObject* content = nullptr;
    ScrollRect* scroll = nullptr;
};

TEST_F(ListTest, ScrollRectPositionsInertiaAndEdges) {
    // Anchored and pivoted at the top edge, the content's anchoredPosition.y equals the distance
    // scrolled: 0 at the top and 1500 - 500 = 1000 at the bottom. The normalized position runs the
    // other way, from 1 at the top to 0 at the bottom.
    content->transform()->anchorMin = {0, 1};
    content->transform()->anchorMax = {1, 1};
    content->transform()->pivot = {0.5f, 1};
    content->transform()->sizeDelta = {0, 1500};
    content->transform()->anchoredPosition = {0, 0};
    EXPECT_FLOAT_EQ(scroll->normalizedPosition().y, 1);  // at the top
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(content->transform()->anchoredPosition.y, 1000, 0.01f);  // 1500 - 500
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(content->transform()->anchoredPosition.y, 500, 0.01f);

    // Clamped: a drag past the end stops at the end.
    Pointer({0, 0}, true);
    // The drag starts from 500, so 800 more would reach 1300 without the clamp.
    Pointer({0, 800}, true);
    Pointer({0, 800}, false);
    EXPECT_NEAR(content->transform()->anchoredPosition.y, 1000, 0.01f);

    // Elastic with inertia: a quick flick keeps going after release, and past the end it
    // springs back.
    scroll->movementType = ScrollRect::MovementType::Elastic;
    scroll->inertia = true;
    scroll->SetVerticalNormalizedPosition(1);
    Pointer({0, -200}, true);
    for (int i = 1; i <= 5; ++i) {
        Pointer({0, -200.0f + 30.0f * static_cast<float>(i)}, true);
        // Virtual time has to pass between the moves, or the drag would have no speed for inertia
        // to carry on. The five steps of 30 end at -50, where the pointer is then released.
        Frame();
    }
    Pointer({0, -50}, false);
    const float released = content->transform()->anchoredPosition.y;
    Frames(10);
    const float later = content->transform()->anchoredPosition.y;
    EXPECT_GT(later, released + 20);  // still moving up
    Frames(300);
    EXPECT_LT(std::fabs(scroll->velocity().y), 1.0f);  // came to rest

    scroll->SetVerticalNormalizedPosition(1);
    Pointer({0, 0}, true);
    Pointer({0, -300}, true);  // pulls the top edge down: it gives way less than the finger
    const float pulled = content->transform()->anchoredPosition.y;
    EXPECT_LT(pulled, 0);
    EXPECT_GT(pulled, -300);
    Pointer({0, -300}, false);
    Frames(120);
    EXPECT_NEAR(content->transform()->anchoredPosition.y, 0, 1);  // back at the top
}

TEST_F(ListTest, RecyclingListMakesOnlyVisibleRowsAndReusesThem) {
    auto* list = view->AddComponent<LoopScrollList>();
    list->spacing = {0, 10};
    std::map<int, int> shows;  // index -> times shown
    std::set<GameObject*> objects;
    // Runs whenever a row object is given an index. The set gathers the distinct objects seen,
    // which shows reuse independently of the list's own createdCount.
    list->onItemShow.AddListener([&](GameObject* row, int index) {
        ++shows[index];
        objects.insert(row);
        row->GetComponent<Text>()->text = "Row " + std::to_string(index);
    });
    Frame();  // Start hides the template
    list->SetTotalCount(100);
    EXPECT_FLOAT_EQ(content->transform()->size().y, 100 * 100 + 99 * 10);
    EXPECT_LE(list->createdCount(), 6);  // 500 / 110 rounds up to 5 rows in view, plus a partial one
    // On a map, count only tells whether the key exists: row 0 has been shown at least once, and
    // row 10, which starts at 1100 in a view of 500, never.
    EXPECT_EQ(shows.count(0), 1u);
    EXPECT_EQ(shows.count(10), 0u);
    ASSERT_NE(list->ItemAt(2), nullptr);
    EXPECT_EQ(list->ItemAt(2)->GetComponent<Text>()->text, "Row 2");

    // Row 50 starts at 50 * 110 = 5500, so row 0 is far out of view and its object is free to show
    // another index.
    list->ScrollToIndex(50);
    Frame();
    ASSERT_NE(list->ItemAt(50), nullptr);
    EXPECT_EQ(list->ItemAt(50)->GetComponent<Text>()->text, "Row 50");
    EXPECT_EQ(list->ItemAt(0), nullptr);
    EXPECT_LE(list->createdCount(), 6);  // rows were reused, not made anew
    EXPECT_LE(objects.size(), 6u);
    // The row showing 50 sits at the top of the view.
    const Rect viewRect = view->transform()->GetWorldRect();
    const Rect rowRect = list->ItemAt(50)->transform()->GetWorldRect();
    EXPECT_NEAR(rowRect.y + rowRect.height, viewRect.y + viewRect.height, 0.5f);

    // Row 99 starts at 10890, but the content is 10990 high and can scroll no further than 10490.
    list->ScrollToIndex(99);  // clamped: the last row ends at the bottom
    Frame();
    ASSERT_NE(list->ItemAt(99), nullptr);
    const Rect last = list->ItemAt(99)->transform()->GetWorldRect();
    EXPECT_NEAR(last.y, viewRect.y, 0.5f);

    // The list shrinks while scrolled to its end, so it must also come back to the rows that
    // remain.
    list->SetTotalCount(2);
    Frame();
    EXPECT_NE(list->ItemAt(1), nullptr);
    EXPECT_EQ(list->ItemAt(2), nullptr);
    int activeRows = 0;
    // Hidden objects such as the template stay among the children, so only the active ones are
    // counted.
    for (const auto& c : content->children()) activeRows += c->activeSelf() ? 1 : 0;
    EXPECT_EQ(activeRows, 2);
}

TEST_F(ListTest, PagerSnapsAndReportsThePageWhenTheMoveEnds) {
    // The template row would otherwise count as a page, since the pages are the content's
    // children.
    DestroyImmediate(content->GetChild(0));
    scroll->horizontal = true;
    scroll->vertical = false;
    scroll->movementType = ScrollRect::MovementType::Elastic;
    for (int i = 0; i < 3; ++i) MakeImage("Page" + std::to_string(i), content, {0, 0}, {10, 10});
    auto* pager = view->AddComponent<PageView>();
    std::vector<int> reported;
    pager->onPageChanged.AddListener([&](int p) { reported.push_back(p); });
    // The pages are made 10 x 10; after this first frame they are as wide as the view.
    Frame();
    EXPECT_EQ(pager->pageCount(), 3);
    EXPECT_FLOAT_EQ(content->GetChild(2)->transform()->size().x, 400);

    // A slow drag past half a page to the left: next page, reported once the snap is over.
    for (int x = 0; x >= -240; x -= 20) {
        // The pointer goes from 100 to -140, a distance of 240 where half a page is 200, at only
        // about 200 units per second, so this is no flick.
        Pointer({static_cast<float>(x) + 100, 0}, true);
        Frames(6);  // slow: 0.1 s per step
    }
    Pointer({-140, 0}, false);
    EXPECT_TRUE(reported.empty());
    Frames(30);
    EXPECT_EQ(reported, std::vector<int>{1});
    EXPECT_EQ(pager->currentPage(), 1);
    EXPECT_NEAR(content->transform()->anchoredPosition.x, -400, 0.5f);

    // A short drag snaps back to the same page, and that move's end is reported too.
    Pointer({0, 0}, true);
    Frames(6);
    // Sixty units is well short of the 200 that make half a page.
    Pointer({-60, 0}, true);
    Frames(6);
    Pointer({-60, 0}, false);
    Frames(30);
    EXPECT_EQ(reported, (std::vector<int>{1, 1}));

    // Without animation the page, the position and the report are all in place on return, with no
    // frame run.
    pager->SetPage(2, false);
    EXPECT_EQ(reported.back(), 2);
    EXPECT_NEAR(content->transform()->anchoredPosition.x, -800, 0.5f);
    pager->SetPage(7, false);  // clamped
    EXPECT_EQ(pager->currentPage(), 2);
}

TEST_F(UiLayoutTest, TextSizeGroupGivesSiblingLabelsTheSmallestSizeAnyTakesAlone) {
    GameObject* row = Make("Row", nullptr, {0, 0}, {900, 100});
    // Each label has the same 200 x 60 box and may shrink from 40 down to 10, so only the words
    // make their sizes differ.
    auto label = [&](const char* name, const char* words, float x) {
        auto* t = Make(name, row, {x, 0}, {200, 60})->AddComponent<Text>();
        t->font = "sans";
        t->fontSize = 40;
        t->resizeTextForBestFit = true;
        t->resizeTextMinSize = 10;
        t->resizeTextMaxSize = 40;
        t->text = words;
        return t;
    };
    Text* shortOne = label("Won", "Won", -300);
    Text* longOne = label("Rate", "Winning rate", 0);
    // Lays out and then draws, so that lastMetrics is read after both. Once the group exists, each
    // change is given two steps to settle before the sizes are compared.
    auto step = [&] {
        Frame();
        renderer->Render(scene);
    };
    step();
    // Alone, the long label shrinks to fit on one line and the short one keeps its size.
    EXPECT_LT(longOne->NaturalSize(), 40);
    // NaturalSize is what the label would take by itself; lastMetrics holds the size really used.
    // They agree until a group imposes a smaller one.
    EXPECT_FLOAT_EQ(shortOne->NaturalSize(), 40);
    EXPECT_FLOAT_EQ(shortOne->lastMetrics().fontSize, 40);
    // In a group they share the smaller size.
    row->AddComponent<TextSizeGroup>();
    step();
    step();
    EXPECT_FLOAT_EQ(shortOne->lastMetrics().fontSize, longOne->lastMetrics().fontSize);
    EXPECT_FLOAT_EQ(shortOne->NaturalSize(), 40) << "the size alone is kept for the next change";
    // A shorter text (another language) lets the group grow again; hidden labels do not count.
    longOne->text = "Rate";
    step();
    step();
    EXPECT_FLOAT_EQ(shortOne->lastMetrics().fontSize, 40);
    longOne->text = "Winning rate";
    // The long words are back, but the label is inactive, so its smaller size must not hold the
    // other one down.
    longOne->gameObject()->SetActive(false);
    step();
    step();
    EXPECT_FLOAT_EQ(shortOne->lastMetrics().fontSize, 40);
}

TEST_F(UiLayoutTest, TextSizeGroupWithMembersLeavesOtherTextsAlone) {
    GameObject* button = Make("Button", nullptr, {0, 0}, {400, 100});
    auto* label = Make("Label", button, {0, 0}, {200, 60})->AddComponent<Text>();
    auto* badge = Make("Badge", button, {150, 40}, {40, 40})->AddComponent<Text>();
    for (Text* t : {label, badge}) {
        t->font = "sans";
        t->text = "Undo";
    }
    label->fontSize = 40;
    badge->fontSize = 20;
    // Members are chosen by object name. Without the list the badge, at 20, would pull the label
    // down from 40.
    button->AddComponent<TextSizeGroup>()->members = {"Label"};
    for (int k = 0; k < 3; ++k) {
        Frame();
        renderer->Render(scene);
    }
    EXPECT_FLOAT_EQ(label->lastMetrics().fontSize, 40) << "the badge's small size is not the label's";
}

}  // namespace
}  // namespace rt
