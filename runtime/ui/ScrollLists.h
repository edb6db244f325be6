#pragma once
// Lists built on a ScrollRect: a recycling list that makes only the rows in view, and a
// pager that shows one page per child and snaps between them.
#include <map>
#include <vector>

#include "runtime/core/Component.h"
#include "runtime/core/Math.h"
#include "runtime/ui/EventSystem.h"
#include "runtime/ui/LayoutGroup.h"
#include "runtime/ui/UiEvent.h"

namespace rt {

class ScrollRect;

// A list of `totalCount` items of one size, laid out in rows (vertical scrolling) or
// columns (horizontal) of `constraintCount`, made from `itemTemplate` (by default the
// content's first child, which is hidden). Only the items in view exist; an item that
// leaves the view is reused for the next one, and onItemShow(item, index) fills it.
class LoopScrollList : public Component, public ILayoutController {
    RT_COMPONENT(LoopScrollList)
public:
    Ref<GameObject> itemTemplate;
    int totalCount = 0;
    int constraintCount = 1;  // items per row (vertical) or per column (horizontal)
    Vec2 itemSize{0, 0};      // 0: the template's size
    Vec2 spacing{0, 0};
    UiEvent<GameObject*, int> onItemShow;

    void SetTotalCount(int count);
    // Fills every shown item again (data changed, count the same).
    void RefreshCells();
    // Scrolls so the item's row (or column) is first in view, as far as the list allows.
    void ScrollToIndex(int index);
    // The item object showing `index`, or null when it is not in view.
    GameObject* ItemAt(int index) const;
    int createdCount() const { return static_cast<int>(all_.size()); }

    void SetLayout() override;
    void Serialize(Fields& fields) override;

protected:
    void Start() override;
    void LateUpdate() override { SetLayout(); }

private:
    ScrollRect* Scroll() const;
    bool Vertical() const;
    Vec2 Cell() const;
    void UpdateContentSize();
    // Held by Ref: an item destroyed by other code is dropped, not touched.
    std::map<int, Ref<GameObject>> shown_;
    std::vector<Ref<GameObject>> pool_;
    std::vector<Ref<GameObject>> all_;
    bool forceRefresh_ = true;
};

// One page per child of the ScrollRect's content, each the size of the viewport. After a
// drag it snaps to the nearest page (or the next one after a quick swipe) and reports
// the page when the move ends.
class PageView : public Component,
                 public ILayoutController,
                 public IBeginDragHandler,
                 public IEndDragHandler {
    RT_COMPONENT(PageView)
public:
    float snapDuration = 0.25f;  // seconds of the snap move
    float swipeVelocity = 800;   // units per second that turn a page however short the drag
    UiEvent<int> onPageChanged;  // the page index, whenever a move ends

    int currentPage() const { return page_; }
    int pageCount() const;
    void SetPage(int index, bool animate = true);

    void OnBeginDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void SetLayout() override;
    void Serialize(Fields& fields) override;

protected:
    void Update() override;

private:
    ScrollRect* Scroll() const;
    bool Horizontal() const;
    float PageOffset(int index) const;  // content position (along the axis) that shows the page
    float ContentPos() const;
    void SetContentPos(float v);
    int page_ = 0;
    bool snapping_ = false;
    float snapFrom_ = 0, snapTo_ = 0, snapTime_ = 0;
};

}  // namespace rt
