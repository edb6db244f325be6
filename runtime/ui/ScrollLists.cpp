/*
 * Drives two kinds of scroll content: a list that recycles objects for the lines in view, and a
 * pager that snaps to whole pages. LoopScrollList's SetLayout sizes the content for all items,
 * finds the visible index range, pools what left it and fills what entered through onItemShow.
 * PageView lays its active children out as view-sized pages; SetPage jumps or starts a snap that
 * Update advances, and a drag cancels it. Both look up the ScrollRect on their own object at each
 * use.
 */
#include "runtime/ui/ScrollLists.h"

#include <algorithm>
#include <cmath>

#include "runtime/core/Clock.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Serialization.h"
#include "runtime/ui/ScrollRect.h"

namespace rt {

// ---- LoopScrollList ----

void LoopScrollList::Serialize(Fields& f) {
    f("itemTemplate", itemTemplate);
    f("totalCount", totalCount);
    f("constraintCount", constraintCount);
    f("itemSize", itemSize);
    f("spacing", spacing);
}

ScrollRect* LoopScrollList::Scroll() const {
    return GetComponent<ScrollRect>();
}

bool LoopScrollList::Vertical() const {
    ScrollRect* s = Scroll();
    // Vertical wins when both axes are enabled, and is the fallback for neither axis or no
    // ScrollRect. PageView resolves the same cases to horizontal.
    return !s || s->vertical || !s->horizontal;
}

Vec2 LoopScrollList::Cell() const {
    Vec2 c = itemSize;
    if (GameObject* t = itemTemplate.Get()) {
        const Vec2 own = t->transform()->size();
        // Each axis falls back on its own: itemSize (0, 50) with a 200 by 80 template gives (200,
        // 50). The minimum of 1 keeps the line step above zero for spacing that isn't negative.
        if (c.x <= 0) c.x = own.x;
        if (c.y <= 0) c.y = own.y;
    }
    return {std::max(1.0f, c.x), std::max(1.0f, c.y)};
}

void LoopScrollList::Start() {
    ScrollRect* s = Scroll();
    GameObject* content = s ? s->content.Get() : nullptr;
    // The first content child serves as the template when none was set. The template is hidden
    // because it is only a source for copies.
    if (!itemTemplate && content && content->childCount() > 0) itemTemplate = content->GetChild(0);
    if (GameObject* t = itemTemplate.Get()) t->SetActive(false);
    forceRefresh_ = true;
}

void LoopScrollList::SetTotalCount(int count) {
    totalCount = std::max(0, count);
    // The flag makes SetLayout refill items that are already shown. If SetLayout returns early,
    // for instance while the list is inactive, the flag stays set and the refill happens at the
    // next full layout.
    forceRefresh_ = true;
    SetLayout();
}

void LoopScrollList::RefreshCells() {
    forceRefresh_ = true;
    SetLayout();
}

GameObject* LoopScrollList::ItemAt(int index) const {
    // Only items in the current range are in shown_, so an index scrolled out of view gives null
    // even when it is below totalCount.
    auto it = shown_.find(index);
    return it == shown_.end() ? nullptr : it->second.Get();
}

void LoopScrollList::UpdateContentSize() {
    ScrollRect* s = Scroll();
    GameObject* content = s ? s->content.Get() : nullptr;
    if (!content) return;
    const Vec2 cell = Cell();
    const int per = std::max(1, constraintCount);
    // Rounds up: 10 items at 3 per line make 4 lines. With cells 50 high and spacing 10 the
    // content is 4 * 50 + 3 * 10 = 230 high.
    const int lines = (totalCount + per - 1) / per;
    RectTransform* t = content->transform();
    if (Vertical()) {
        const float h =
            static_cast<float>(lines) * cell.y + static_cast<float>(std::max(0, lines - 1)) * spacing.y;
        // Anchored to the top edge of the viewport, full width.
        if (!(t->anchorMin == Vec2{0, 1}) || !(t->anchorMax == Vec2{1, 1})) {
            // Runs only when the anchors differ. Resetting anchoredPosition on every layout would
            // throw away the scroll position.
            t->anchorMin = {0, 1};
            t->anchorMax = {1, 1};
            t->pivot = {0.5f, 1};
            t->anchoredPosition = {0, 0};
        }
        t->sizeDelta = {0, h};
    } else {
        const float w =
            static_cast<float>(lines) * cell.x + static_cast<float>(std::max(0, lines - 1)) * spacing.x;
        if (!(t->anchorMin == Vec2{0, 0}) || !(t->anchorMax == Vec2{0, 1})) {
            t->anchorMin = {0, 0};
            t->anchorMax = {0, 1};
            t->pivot = {0, 0.5f};
            t->anchoredPosition = {0, 0};
        }
        t->sizeDelta = {w, 0};
    }
}

void LoopScrollList::SetLayout() {
    ScrollRect* s = Scroll();
    GameObject* content = s ? s->content.Get() : nullptr;
    GameObject* tmpl = itemTemplate.Get();
    if (!content || !tmpl || !isActiveAndEnabled()) return;
    UpdateContentSize();
    // Must come after the resize and before the bounds are read, since a shorter list can leave
    // the old scroll position past its end.
    s->EnsureInBounds();

    // Step 1. Which lines are in view: from the content's scroll offset and the view's length.
    const Vec2 cell = Cell();
    const int per = std::max(1, constraintCount);
    const Rect view = s->ViewBounds(), bounds = s->ContentBounds();
    const bool vertical = Vertical();
    const float step = vertical ? cell.y + spacing.y : cell.x + spacing.x;
    const float scrolled = vertical ? (bounds.y + bounds.height) - (view.y + view.height) : view.x - bounds.x;
    const float length = vertical ? view.height : view.width;
    const int lines = (totalCount + per - 1) / per;
    // With a step of 60, 130 scrolled and a view of 200, the lines are 2 to 5; at 3 per line and
    // 30 items that is indices 6 to 17. Clamping covers scrolling past either end.
    const int firstLine =
        std::clamp(static_cast<int>(std::floor(scrolled / step)), 0, std::max(0, lines - 1));
    const int lastLine =
        std::clamp(static_cast<int>(std::floor((scrolled + length) / step)), 0, std::max(0, lines - 1));
    const int first = totalCount > 0 ? firstLine * per : 0;
    // An empty list gives first 0 and last -1, so every shown item is pooled and the fill loop
    // doesn't run.
    const int last = totalCount > 0 ? std::min(totalCount - 1, lastLine * per + per - 1) : -1;

    // Step 2. Items that left the view go back to the pool.
    for (auto it = shown_.begin(); it != shown_.end();) {
        GameObject* item = it->second.Get();
        if (item && it->first >= first && it->first <= last) {
            ++it;
            continue;
        }
        // An object destroyed elsewhere has an empty reference: its entry is dropped without
        // pooling, and step 3 supplies another if the index is still in view.
        if (item) {
            item->SetActive(false);
            pool_.push_back(item);
        }
        it = shown_.erase(it);
    }
    // Pooled objects can be destroyed too. Dropping them here lets step 3 use the pool's last
    // entry without a null check.
    std::erase_if(pool_, [](const Ref<GameObject>& r) { return !r; });
    // Step 3. Items that came into view take a pooled object or a new copy, and are filled.
    for (int i = first; i <= last; ++i) {
        const bool isNew = shown_.find(i) == shown_.end();
        GameObject* item = nullptr;
        if (isNew) {
            if (!pool_.empty()) {
                item = pool_.back().Get();
                pool_.pop_back();
            } else {
                item = Instantiate(tmpl, content);
                all_.emplace_back(item);
            }
            shown_[i] = item;
        } else {
            item = shown_[i].Get();
        }
        const int line = i / per, slot = i % per;
        RectTransform* t = item->transform();
        t->anchorMin = t->anchorMax = {0, 1};
        t->sizeDelta = cell;
        const float x =
            vertical ? static_cast<float>(slot) * (cell.x + spacing.x) : static_cast<float>(line) * step;
        const float y =
            vertical ? static_cast<float>(line) * step : static_cast<float>(slot) * (cell.y + spacing.y);
        t->anchoredPosition = {x + cell.x * t->pivot.x, -y - cell.y * (1 - t->pivot.y)};
        if (!item->activeSelf()) item->SetActive(true);
        // A pooled object still carries the content of its previous index, so the handler must set
        // everything that differs between items. Items that stay in view are not filled again
        // unless a refresh was forced.
        if (isNew || forceRefresh_) onItemShow.Invoke(item, i);
    }
    forceRefresh_ = false;
}

void LoopScrollList::ScrollToIndex(int index) {
    ScrollRect* s = Scroll();
    if (!s || !s->content.Get() || totalCount <= 0) return;
    UpdateContentSize();
    const Vec2 cell = Cell();
    const int per = std::max(1, constraintCount);
    const int line = std::clamp(index, 0, totalCount - 1) / per;
    const Rect view = s->ViewBounds(), bounds = s->ContentBounds();
    if (Vertical()) {
        const float range = bounds.height - view.height;
        if (range > 0)
            s->SetVerticalNormalizedPosition(
                1 - std::clamp(static_cast<float>(line) * (cell.y + spacing.y) / range, 0.0f, 1.0f));
    } else {
        const float range = bounds.width - view.width;
        if (range > 0)
            s->SetHorizontalNormalizedPosition(
                std::clamp(static_cast<float>(line) * (cell.x + spacing.x) / range, 0.0f, 1.0f));
    }
    // Fills the items at the new position at once, so ItemAt can find the target after this call.
    SetLayout();
}

// ---- PageView ----

void PageView::Serialize(Fields& f) {
    f("snapDuration", snapDuration);
    f("swipeVelocity", swipeVelocity);
}

ScrollRect* PageView::Scroll() const {
    return GetComponent<ScrollRect>();
}

bool PageView::Horizontal() const {
    ScrollRect* s = Scroll();
    return !s || s->horizontal || !s->vertical;
}

int PageView::pageCount() const {
    ScrollRect* s = Scroll();
    GameObject* content = s ? s->content.Get() : nullptr;
    if (!content) return 0;
    int n = 0;
    // Inactive children are not pages. SetLayout skips them as well, so page indices and positions
    // agree.
    for (const auto& c : content->children()) n += c->activeSelf() ? 1 : 0;
    return n;
}

void PageView::SetLayout() {
    ScrollRect* s = Scroll();
    GameObject* content = s ? s->content.Get() : nullptr;
    if (!content) return;
    const Rect view = s->ViewBounds();
    const bool h = Horizontal();
    RectTransform* ct = content->transform();
    // The content spans the pages side by side (or stacked), from the view's top-left.
    const float keepX = ct->anchoredPosition.x, keepY = ct->anchoredPosition.y;
    ct->anchorMin = ct->anchorMax = {0, 1};
    ct->pivot = {0, 1};
    const int n = pageCount();
    ct->sizeDelta = h ? Vec2{view.width * static_cast<float>(n), view.height}
                      : Vec2{view.width, view.height * static_cast<float>(n)};
    // Keeps the position on the scroll axis, so a repeated layout doesn't undo a drag or a snap,
    // and zeroes the other axis.
    ct->anchoredPosition = {h ? keepX : 0, h ? 0 : keepY};
    int k = 0;
    for (const auto& c : content->children()) {
        if (!c->activeSelf()) continue;
        RectTransform* t = c->transform();
        t->anchorMin = t->anchorMax = {0, 1};
        t->sizeDelta = {view.width, view.height};
        const float x = h ? view.width * static_cast<float>(k) : 0,
                    y = h ? 0 : view.height * static_cast<float>(k);
        // In a 300 by 200 horizontal view, page 2 with a centered pivot lands at (750, -100).
        t->anchoredPosition = {x + view.width * t->pivot.x, -y - view.height * (1 - t->pivot.y)};
        ++k;
    }
}

float PageView::PageOffset(int index) const {
    ScrollRect* s = Scroll();
    const Rect view = s->ViewBounds();
    // Later pages need the content moved left (negative x) or up (positive y): page 2 at width 300
    // gives -600. The ScrollRect must exist; SetPage checks that first.
    return Horizontal() ? -view.width * static_cast<float>(index) : view.height * static_cast<float>(index);
}

float PageView::ContentPos() const {
    GameObject* c = Scroll() ? Scroll()->content.Get() : nullptr;
    if (!c) return 0;
    return Horizontal() ? c->transform()->anchoredPosition.x : c->transform()->anchoredPosition.y;
}

void PageView::SetContentPos(float v) {
    GameObject* c = Scroll() ? Scroll()->content.Get() : nullptr;
    if (!c) return;
    if (Horizontal()) {
        c->transform()->anchoredPosition.x = v;
    } else {
        c->transform()->anchoredPosition.y = v;
    }
}

void PageView::SetPage(int index, bool animate) {
    ScrollRect* s = Scroll();
    const int n = pageCount();
    if (!s || n == 0) return;
    // Layout comes first so the offsets match the current view size. page_ changes at once even
    // when animated, but onPageChanged waits until the snap ends, and it fires even if the page is
    // the same.
    SetLayout();
    page_ = std::clamp(index, 0, n - 1);
    s->StopMovement();
    if (!animate || snapDuration <= 0) {
        snapping_ = false;
        SetContentPos(PageOffset(page_));
        onPageChanged.Invoke(page_);
        return;
    }
    snapping_ = true;
    snapFrom_ = ContentPos();
    snapTo_ = PageOffset(page_);
    snapTime_ = 0;
}

void PageView::OnBeginDrag(PointerEventData&) {
    // The canceled snap never reports its page; OnEndDrag starts a new one.
    snapping_ = false;
}

void PageView::OnEndDrag(PointerEventData&) {
    ScrollRect* s = Scroll();
    const int n = pageCount();
    if (!s || n == 0) return;
    const Rect view = s->ViewBounds();
    const float size = Horizontal() ? view.width : view.height;
    if (size <= 0) return;
    // Nearest page, or one step in the swipe's direction when it was quick.
    const float along = Horizontal() ? -ContentPos() : ContentPos();
    // 700 along pages of 300 is 2.33, so page 2 is nearest.
    int target = static_cast<int>(std::lround(along / size));
    // The signs are matched so that negative means forward on both axes. A quick swipe steps from
    // page_, not from the nearest page, and SetPage clamps the result at the ends.
    const float v = Horizontal() ? s->velocity().x : -s->velocity().y;
    if (std::fabs(v) >= swipeVelocity) target = v < 0 ? page_ + 1 : page_ - 1;
    SetPage(target, true);
}

void PageView::Update() {
    if (!snapping_) return;
    // Unscaled time keeps the snap running when the time scale is zero.
    snapTime_ += static_cast<float>(Time::unscaledDeltaTime());
    const float t = std::clamp(snapTime_ / std::max(0.001f, snapDuration), 0.0f, 1.0f);
    // Fast start, slow finish: at t = 0.5 the move is already 0.875 done.
    const float ease = 1 - (1 - t) * (1 - t) * (1 - t);  // ease-out cubic
    SetContentPos(snapFrom_ + (snapTo_ - snapFrom_) * ease);
    // Repeated each frame so leftover scroll velocity doesn't pull against the snap.
    if (Scroll()) Scroll()->StopMovement();
    if (t >= 1) {
        // Cleared before the callback, so a handler that calls SetPage can start a new snap
        // without it being switched off here.
        snapping_ = false;
        onPageChanged.Invoke(page_);
    }
}

}  // namespace rt
