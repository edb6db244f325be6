#pragma once
// The level list: the puzzle levels of one chapter, paged with two arrows, and a tab bar.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "data/ConfigData.h"
#include "resources/GameObjPool.h"
#include "runtime/core/Math.h"
#include "runtime/tween/Tween.h"
#include "screens/SmallLevelUI/SmallLevelUIBase.h"

// Opens on the furthest chapter opened, marks locked levels and the level to play next, and
// refuses locked levels and chapters with a toast. Entries come from a pool of the entry
// template; the chapter shown is kept between showings.
class SmallLevelUI final : public SmallLevelUIBase {
public:
    static constexpr const char* NAME = "SmallLevelUI";
    // How far the arrows swing, canvas units, and how long one way takes.
    static constexpr float kArrowTravel = 24.0f;
    static constexpr float kArrowTime = 1.0f;

    void OnInitialize(rt::RectTransform* uiRoot) override;
    void OnShow(const UIArgs& paras) override;

    void BtnEvnt_Close();
    void BtnEvent_AI();
    void BtnEvent_Double();
    void BtnEvnt_Match();
    void BtnEvent_Level();
    void BtnEvent_BefLevel();
    void BtnEvent_NextLevel();

    // The furthest chapter opened (kept when none qualifies), then the entries of the chapter.
    void GetCurBigLevelID();
    void Init();

    std::uint32_t BigLevelID() const { return mBigLevelID; }
    bool LeftArrowMoving() const { return leftArrow.IsValid(); }
    bool RightArrowMoving() const { return rightArrow.IsValid(); }

private:
    static bool ChapterOpen(const BigLevelData* chapter);
    const BigLevelData* Chapter(std::uint32_t id) const;
    // Puts the arrow back where it rests and swings it by `travel` when `moving`, else stops it.
    static void Swing(UIButton* arrow, rt::TweenHandle& motion, std::optional<rt::Vec2>& rest, bool moving,
                      float travel);

    std::uint32_t mBigLevelID = 1;
    std::vector<const BigLevelData*> mBigLevelList;
    const BigLevelData* mCurBigLevelData = nullptr;
    std::uint32_t mStartID = 0;
    bool mCurBigLevelState = false;
    std::unique_ptr<GameObjPool> itemPool;
    rt::TweenHandle leftArrow;
    rt::TweenHandle rightArrow;
    std::optional<rt::Vec2> tempLeft;
    std::optional<rt::Vec2> tempRight;
};
