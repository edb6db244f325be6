/*
 * Lists the puzzle levels of one chapter and moves between chapters, the game modes and the menu.
 * OnShow settles mBigLevelID first and then calls Init, which derives the title, the arrows and
 * the entries from it. The arrow handlers change only mBigLevelID and call Init again, so Init
 * must cope with being run repeatedly on the same view. Entries are recycled through itemPool,
 * which OnInitialize has to create before any can be listed. Chapter ids are expected to run from
 * 1 in table order, because list positions and the list's size are compared with them.
 */
#include "screens/SmallLevelUI/SmallLevelUI.h"

#include "data/ConfigManager.h"
#include "data/PlayerData.h"
#include "game/CommonFunction.h"
#include "game/GameLogic.h"
#include "runtime/core/Log.h"
#include "screens/SmallLevelUI/SmallLevelItem.h"
#include "ui/HintManager.h"
#include "ui/UIManager.h"

namespace {

constexpr const char* kTag = "SmallLevelUI";
constexpr std::uint32_t kChapterLockedText = 43;
constexpr std::uint32_t kLevelsPerChapterId = 10000;

// A control missing from the view is skipped, so the screen still works with the buttons that were
// found.
void Bind(UIButton* button, std::function<void()> action) {
    if (button != nullptr) button->onClick.AddListener(std::move(action));
}

}  // namespace

void SmallLevelUI::OnInitialize(rt::RectTransform* uiRoot) {
    SmallLevelUIBase::OnInitialize(uiRoot);
    Bind(Btn_Close, [this] { BtnEvnt_Close(); });
    Bind(Btn_CnClose, [this] { BtnEvnt_Close(); });
    Bind(Btn_AI, [this] { BtnEvent_AI(); });
    Bind(Btn_Double, [this] { BtnEvent_Double(); });
    Bind(Btn_Match, [this] { BtnEvnt_Match(); });
    Bind(Btn_Level, [this] { BtnEvent_Level(); });
    Bind(Btn_btnLeft, [this] { BtnEvent_BefLevel(); });
    Bind(Btn_btnRight, [this] { BtnEvent_NextLevel(); });
    // Without the template there is no pool, and Init then stops after the title and arrows.
    if (Gobj_SmallLevelItem != nullptr) itemPool = std::make_unique<GameObjPool>(Gobj_SmallLevelItem);
}

void SmallLevelUI::OnShow(const UIArgs& /*paras*/) {
    GetCurBigLevelID();
    // The developers' level field of the menu names a level: its chapter, and the level at once.
    GameLogic* logic = GameLogic::Instance();
    const std::int32_t jump = logic != nullptr ? logic->TakeRequestedLevel() : 0;
    const auto& levels = ConfigManager::Instance().SmallLevelData;
    // The sign is tested before the cast, since a negative number would turn into a huge unsigned
    // id.
    const bool known = jump > 0 && levels && levels->GetData(static_cast<std::uint32_t>(jump)) != nullptr;
    // Level 20003 gives chapter 20003 / 10000 = 2. This overrides the chapter picked by
    // GetCurBigLevelID, even if that chapter is still locked.
    if (known && Chapter(static_cast<std::uint32_t>(jump) / kLevelsPerChapterId) != nullptr)
        mBigLevelID = static_cast<std::uint32_t>(jump) / kLevelsPerChapterId;
    Init();
    // Comes last because StartLevel closes this screen; the list is already filled for the
    // requested chapter.
    if (known) SmallLevelItem::StartLevel(static_cast<std::uint32_t>(jump));
}

const BigLevelData* SmallLevelUI::Chapter(std::uint32_t id) const {
    const auto& table = ConfigManager::Instance().BigLevelData;
    return table ? table->GetData(id) : nullptr;
}

// A null chapter counts as closed, so callers can pass a lookup result unchecked. An UnlockLevel
// of 0 means open from the start; otherwise that level needs at least one star.
bool SmallLevelUI::ChapterOpen(const BigLevelData* chapter) {
    if (chapter == nullptr) return false;
    if (chapter->UnlockLevel == 0) return true;
    PlayerData* data = PlayerData::Instance();
    return data != nullptr && data->GetLevelData(chapter->UnlockLevel) > 0;
}

void SmallLevelUI::GetCurBigLevelID() {
    const auto& table = ConfigManager::Instance().BigLevelData;
    mBigLevelList = table ? table->GetDataList() : std::vector<const BigLevelData*>{};
    PlayerData* data = PlayerData::Instance();
    // The last match wins: if the unlock levels of the second and third chapters are both
    // completed, the result is 3. Chapters with no unlock level are passed over, so they never
    // replace the current choice.
    for (std::size_t i = 0; i < mBigLevelList.size(); ++i) {
        const std::uint32_t unlock = mBigLevelList[i]->UnlockLevel;
        if (unlock != 0 && data != nullptr && data->GetLevelData(unlock) > 0)
            mBigLevelID = static_cast<std::uint32_t>(i + 1);
    }
    // A chapter the tables no longer hold: the last open one.
    if (Chapter(mBigLevelID) == nullptr) {
        mBigLevelID = 1;
        for (const BigLevelData* chapter : mBigLevelList)
            if (ChapterOpen(chapter)) mBigLevelID = chapter->ID;
    }
}

void SmallLevelUI::Swing(UIButton* arrow, rt::TweenHandle& motion, std::optional<rt::Vec2>& rest, bool moving,
                         float travel) {
    if (arrow == nullptr) return;
    rt::RectTransform* t = arrow->transform();
    if (!moving) {
        motion.Kill();
        motion = {};
        if (rest) t->SetPosition(*rest);
        return;
    }
    // Going back to rest before reading the position keeps repeated calls from recording a
    // mid-swing point and letting the arrow drift.
    if (rest) t->SetPosition(*rest);
    rest = t->position();
    // A swing already running is kept; a second one would compete for the same arrow.
    if (motion.IsValid()) return;
    motion = rt::DOMove(t, {rest->x + travel, rest->y}, kArrowTime).SetLoops(-1, rt::LoopType::Yoyo);
}

void SmallLevelUI::Init() {
    // 1-3. The chapter, its first level, whether it is open, its title.
    mCurBigLevelData = Chapter(mBigLevelID);
    if (mCurBigLevelData == nullptr) {
        rt::Log::Error(kTag,
                       "no chapter " + std::to_string(mBigLevelID) + " in BigLevelData; nothing to list");
        return;
    }
    // Chapter 3 starts at level id 30001.
    mStartID = mBigLevelID * kLevelsPerChapterId + 1;
    mCurBigLevelState = ChapterOpen(mCurBigLevelData);
    if (Txt_levelTxt != nullptr) Txt_levelTxt->SetText(mCurBigLevelData->Name());
    // 4-5. The left arrow swings outside the first chapter, the right one while the next
    // chapter (or, in the last, this one) is open.
    Swing(Btn_btnLeft, leftArrow, tempLeft, mBigLevelID != 1, -kArrowTravel);
    // In the last chapter there is no next one to test, so the arrow depends on the chapter shown.
    const bool last = mBigLevelID >= mBigLevelList.size();
    Swing(Btn_btnRight, rightArrow, tempRight, ChapterOpen(Chapter(last ? mBigLevelID : mBigLevelID + 1)),
          kArrowTravel);
    // 6. Every entry back to the pool, last first.
    if (Gobj_Content == nullptr || itemPool == nullptr) return;
    // Counting down keeps the remaining indexes valid even when recycling takes a child out of the
    // list.
    for (int i = Gobj_Content->childCount() - 1; i >= 0; --i) itemPool->Recycle(Gobj_Content->GetChild(i));
    // 7. One entry per level; the content's layout places them.
    for (std::int32_t i = 0; i < mCurBigLevelData->LevelNum; ++i) {
        rt::GameObject* entry = itemPool->Spawn();
        if (entry == nullptr) break;
        entry->transform()->SetParent(Gobj_Content->transform(), false);
        // A pooled entry may carry values from earlier use, so its local transform is reset.
        entry->transform()->localScale = {1, 1, 1};
        entry->transform()->localRotation = 0;
        entry->transform()->SetLocalPosition({0, 0, 0});
        if (auto* item = entry->GetComponent<SmallLevelItem>())
            item->SetData(mStartID + static_cast<std::uint32_t>(i), mStartID, mCurBigLevelState);
    }
}

void SmallLevelUI::BtnEvent_BefLevel() {
    if (mBigLevelID > 1) --mBigLevelID;
    Init();
}

void SmallLevelUI::BtnEvent_NextLevel() {
    const bool last = mBigLevelID >= mBigLevelList.size();
    // In the last chapter the key stays the same, so a tap just refills the list if that chapter
    // is open.
    const std::uint32_t key = last ? mBigLevelID : mBigLevelID + 1;
    if (!ChapterOpen(Chapter(key))) {
        HintManager::Instance().ShowHint(
            CommonFunction::GetConstString(kChapterLockedText, CommonFunction::CurrentLanguage()));
        return;
    }
    mBigLevelID = key;
    Init();
}

void SmallLevelUI::BtnEvnt_Close() {
    UIManager::Instance().ShowGameUI("MenuUI");
    UIManager::Instance().CloseGameUI(NAME);
}

void SmallLevelUI::BtnEvent_AI() {
    UIManager::Instance().CloseGameUI(NAME);
    UIManager::Instance().ShowGameUI("ModelAIUI");
}

void SmallLevelUI::BtnEvent_Double() {
    UIManager::Instance().CloseGameUI(NAME);
    if (GameLogic* logic = GameLogic::Instance()) logic->EnterGame(GameModel::Double, 0);
    UIManager::Instance().ShowGameUI("GameUI");
}

void SmallLevelUI::BtnEvnt_Match() {
    UIManager::Instance().CloseGameUI(NAME);
    UIManager::Instance().ShowGameUI("LoadingUI", {std::string(NAME)});
}

void SmallLevelUI::BtnEvent_Level() {
    // Returns to the furthest opened chapter, also after paging back; OnShow ignores its
    // arguments, so empty ones will do.
    OnShow({});
}
