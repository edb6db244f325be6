// Toasts: the "#" text format, icon and second text, stacking height, the two-second life with
// fade-in, fade-out and float, reuse of finished items.
#include <algorithm>
#include <functional>
#include <vector>

#include "data/Localization.h"
#include "framework/MessageCenter.h"
#include "framework/MessageID.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/HintManager.h"
#include "ui/HintUI.h"
#include "ui/UIManager.h"

namespace {

using uitest::UiFixture;

// Checks toasts from the text that describes them to the items that display them. HintData::Parse
// splits the text, and ShowHint puts an item at the front of HintItems, where Newest finds it. A
// toast that ends, by age or because another replaces it, leaves that list at once, floats up
// while fading, and then waits in the recovery pool for a later toast. The screen tests advance
// time with Wait, so their figures depend on the two-second life and the short fades.
TEST(HintDataTest, SplitsAtTheFirstAndLastHash) {
    struct Case {
        const char* text;
        const char* info;
        const char* icon;
        const char* info2;
    };
    // A split needs two different hashes. In "one#hash" the first is also the last, so the text
    // stays whole. In "a#b#c#d" the cuts fall at the outer two and the icon name keeps the inner
    // one, "b#c". "##" does split, into three empty parts.
    for (const Case& c : {Case{"", "", "", ""}, Case{"plain text", "plain text", "", ""},
                          Case{"one#hash", "one#hash", "", ""}, Case{"#", "#", "", ""},
                          Case{"Got#Common/icon_tip#x5", "Got", "Common/icon_tip", "x5"},
                          Case{"Got#icon#", "Got", "icon", ""}, Case{"a#b#c#d", "a", "b#c", "d"},
                          Case{"##", "", "", ""}, Case{"#icon#after", "", "icon", "after"}}) {
        const HintData d = HintData::Parse(c.text);
        EXPECT_EQ(d.info, c.info) << c.text;
        EXPECT_EQ(d.iconName, c.icon) << c.text;
        EXPECT_EQ(d.info2, c.info2) << c.text;
    }
}

class HintUITest : public UiFixture {
protected:
    HintUI* Toasts() { return UIManager::Instance().GetUI<HintUI>(); }
    // The front of the list is the latest toast. The result is null once no toast is on show, even
    // while an old one is still fading out.
    HintItem* Newest() {
        auto items = Toasts()->HintItems();
        return items.empty() ? nullptr : items.front();
    }
    static float Y(const HintItem* item) { return item->transform()->localPosition().y; }
};

TEST_F(HintUITest, APlainToastShowsCentredWithoutIconAndFadesIn) {
    HintManager::Instance().ShowHint("Saved");
    EXPECT_TRUE(UIManager::Instance().IsTheUIShowing("HintUI"));
    EXPECT_EQ(UIManager::Instance().View("HintUI")->parent()->name(), "TopCanvas");
    HintItem* item = Newest();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->gameObject()->parent()->GetPath(), "/UIRoot/TopCanvas/HintUI/BG/Content");
    EXPECT_TRUE(item->gameObject()->activeSelf());
    EXPECT_EQ(item->Txt_info->text, "Saved");
    EXPECT_FALSE(item->Img_ItemIcon->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(item->Txt_info->transform()->localPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(Y(item), 210.0f);
    // No time has passed since ShowHint, so the fade-in is still at its start.
    EXPECT_FLOAT_EQ(item->Txt_info->color.a, 0.0f);

    // Just long enough for the fade-in to reach full opacity.
    Wait(0.12);
    EXPECT_FLOAT_EQ(item->Txt_info->color.a, 1.0f);
    EXPECT_FLOAT_EQ(item->Img_BG->color.a, 1.0f);
    EXPECT_TRUE(item->isUsed);
}

TEST_F(HintUITest, AnIconToastCentresTextIconAndSecondTextTogether) {
    HintManager::Instance().ShowHint("Hints#Common/icon_tip#+1");
    HintItem* item = Newest();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Txt_info->text, "Hints");
    ASSERT_TRUE(item->Img_ItemIcon->gameObject()->activeSelf());
    EXPECT_NE(item->Img_ItemIcon->GetSprite(), nullptr) << "loaded from Image/Common/icon_tip";
    EXPECT_FLOAT_EQ(item->Img_ItemIcon->transform()->size().x, 120.0f) << "native size";
    EXPECT_EQ(item->Txt_info2->text, "+1");
    // The first text moves left by half the width of what follows it, which centres the whole row.
    // With the icon at 120 and a second text of, say, 40, the group is 160 and the first text sits
    // at -80.
    const float group = item->Img_ItemIcon->transform()->size().x + item->Txt_info2->transform()->size().x;
    EXPECT_FLOAT_EQ(item->Txt_info->transform()->localPosition().x, -0.5f * group);
    Wait(0.12);
    EXPECT_FLOAT_EQ(item->Img_ItemIcon->color.a, 1.0f);
    EXPECT_FLOAT_EQ(item->Txt_info2->color.a, 1.0f);

    // The next plain toast on a reused item hides the icon again.
    HintManager::Instance().ShowHint("plain");
    // "plain" pushed the icon toast out, and this wait lets that one finish leaving. Its item is
    // then free in the pool, so "plain again" takes the very item that last showed an icon.
    Wait(0.4);
    HintManager::Instance().ShowHint("plain again");
    EXPECT_FALSE(Newest()->Img_ItemIcon->gameObject()->activeSelf());
}

TEST_F(HintUITest, ASecondToastReplacesTheFirstAtOnceAndSitsAtTwoHundredTen) {
    HintManager::Instance().ShowHint("first");
    HintItem* first = Newest();
    Wait(0.5);
    HintManager::Instance().ShowHint("second");
    HintItem* second = Newest();
    ASSERT_NE(second, first);
    // The first toast is ended inside the ShowHint call for the second, before any frame runs. It
    // has left the list but its object is still visible and moving.
    EXPECT_TRUE(first->isEnd);
    EXPECT_FALSE(first->isUsed);
    EXPECT_FLOAT_EQ(Y(second), 210.0f);
    EXPECT_EQ(Toasts()->HintItems().size(), 1u);

    // Covers the whole departure, after which the item is hidden and goes into the pool.
    Wait(0.35);
    EXPECT_FALSE(first->gameObject()->activeSelf());
    EXPECT_NEAR(Y(first), 410.0f, 0.01f) << "floated up by 200";
    EXPECT_EQ(Toasts()->RecoveryCount(), 1u);

    // The finished item comes back for the next toast, drawn on top of its siblings.
    HintManager::Instance().ShowHint("third");
    // The same pointer proves that the item was reused and not copied again. Its height must be
    // reset too, since it had floated to 410.
    EXPECT_EQ(Newest(), first);
    EXPECT_EQ(first->gameObject()->GetSiblingIndex(), first->gameObject()->parent()->childCount() - 1);
    EXPECT_FLOAT_EQ(Y(first), 210.0f);
    // The pool is empty because first was taken out of it, and second has only just begun to
    // leave.
    EXPECT_EQ(Toasts()->RecoveryCount(), 0u);
}

TEST_F(HintUITest, AToastLeavesByItselfTwoSecondsAfterItAppeared) {
    HintManager::Instance().ShowHint("bye");
    HintItem* item = Newest();
    // The waits add up: 1.9 s is still within the life, 2.05 s is past it, 2.15 s falls in the
    // middle of the fade-out, and 2.4 s is after its end.
    Wait(1.9);
    EXPECT_TRUE(item->isUsed);
    EXPECT_FLOAT_EQ(item->Img_BG->color.a, 1.0f);
    Wait(0.15);
    EXPECT_TRUE(item->isEnd);
    Wait(0.1);
    // Opacity strictly between 0 and 1 shows a gradual fade and not a sudden switch.
    EXPECT_LT(item->Img_BG->color.a, 1.0f);
    EXPECT_GT(item->Img_BG->color.a, 0.0f);
    EXPECT_GT(Y(item), 210.0f);
    Wait(0.25);
    EXPECT_FALSE(item->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(item->Img_BG->color.a, 0.0f);
    EXPECT_TRUE(Toasts()->HintItems().empty());
    EXPECT_TRUE(UIManager::Instance().IsTheUIShowing("HintUI")) << "the toast screen stays open";
}

// An empty toast (no text, icon or second text) would be an empty pill of the widest size: it
// shows nothing, leaves the toast on show alone, and says so in the log.
TEST_F(HintUITest, AnEmptyToastShowsNothingAndIsLogged) {
    HintManager::Instance().ShowHint("start");
    HintItem* before = Newest();
    ASSERT_NE(before, nullptr);
    // The two texts reach the same empty toast by different ways: the first has nothing to split,
    // the second splits into three empty parts.
    const std::vector<std::function<void()>> empties = {
        [] { HintManager::Instance().ShowHint(""); },
        [] { HintManager::Instance().ShowHint("##"); },
    };
    for (std::size_t i = 0; i < empties.size(); ++i) {
        // Cleared for each text, so that the message of the first cannot satisfy the check for the
        // second.
        log_->Clear();
        empties[i]();
        EXPECT_EQ(Newest(), before) << i;
        EXPECT_TRUE(before->isUsed && !before->isEnd) << i << ": the toast on show stays";
        EXPECT_EQ(Toasts()->HintItems().size(), 1u) << i;
        EXPECT_TRUE(log_->Contains("nothing shown")) << i;
    }
}

// Each toast of a quick run gets a new copy of the template item (the one before is still
// leaving). A new copy's text takes the Chinese font and size when it first wakes, so it must be
// measured after that: measured before, the last character broke onto a line of its own.
TEST_F(HintUITest, AFreshItemIsMeasuredInTheFontOfTheDeviceLanguage) {
    SetLanguage("zh");
    // Holds the items met so far, to prove that no toast in the run reuses one.
    std::vector<HintItem*> seen;
    for (std::uint32_t id : {20u, 28u, 42u, 43u}) {
        const std::string text = Localization::GetConstString(id, EAppLanguage::Chinese);
        ASSERT_FALSE(text.empty()) << id;
        HintManager::Instance().ShowHint(text);
        HintItem* item = Newest();
        ASSERT_NE(item, nullptr) << id;
        EXPECT_EQ(std::find(seen.begin(), seen.end(), item), seen.end()) << id << ": a fresh item";
        seen.push_back(item);
        rt::Text* label = item->Txt_info;
        EXPECT_EQ(label->font, "mljxx") << id;
        const float oneLine = label->preferredWidth();
        // A width of zero would make the comparison below pass without proving anything.
        ASSERT_GT(oneLine, 0.0f) << id;
        // The label must be at least as wide as its text on a single line, with half a unit of
        // tolerance for rounding.
        EXPECT_GE(label->transform()->size().x + 0.5f, oneLine) << id << ": \"" << text << "\" wraps";
        // One frame is too short for the toast to finish leaving once the next replaces it, so the
        // pool stays empty and each round needs a new copy.
        Frame();
    }
}

TEST_F(HintUITest, LongTextsWrapInsideTheirBackground) {
    SetLanguage("zh");
    HintManager::Instance().ShowHint(
        "免费次数已用完，暂时也没有可观看的视频，请稍后再试。免费次数已用完，暂时也没有可观看的视频，请稍后再"
        "试。");
    // Past the fade-in, so the screenshot shows the toast at full opacity.
    Wait(0.2);
    HintItem* item = Newest();
    const rt::Vec2 text = item->Txt_info->transform()->size();
    const rt::Vec2 bg = item->Img_BG->transform()->size();
    // The text may grow no wider than 920. Beyond that it has to grow in height, and the
    // background must stay larger than it both ways.
    EXPECT_LE(text.x, 920.0f);
    EXPECT_GT(text.y, 60.0f) << "more than one line";
    EXPECT_GT(bg.x, text.x);
    EXPECT_GT(bg.y, text.y);
    Screenshot("toast_long_zh");
}

}  // namespace
