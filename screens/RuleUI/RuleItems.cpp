/*
 * Fills the two repeated parts of the rules screen from a RuleData row. A menu entry shows the
 * rule's name and passes its index to a callback when clicked. A page sets its title, text picture
 * and board picture, hides a picture that could not be loaded, and only then lays out what is
 * still visible. Both parts keep a pointer to the row without owning it, so the rule table must
 * outlive them.
 */
#include "screens/RuleUI/RuleItems.h"

#include <algorithm>

#include "data/LocalizationLanguage.h"
#include "game/CommonFunction.h"
#include "resources/ResourceManager.h"
#include "runtime/core/Log.h"
#include "runtime/core/RectTransform.h"
#include "runtime/core/Serialization.h"

namespace {
constexpr const char* kTag = "RuleUI";
// Room kept under the title ribbon and between the picture and the board, in canvas units.
constexpr float kTitleHeight = 150;
constexpr float kGap = 24;
constexpr float kBottomMargin = 60;  // the sheet's frame under the board
constexpr float kMinBoardScale = 0.4f;
}  // namespace

// ---- RuleItem ----

void RuleItem::Awake() {
    // bound_ keeps a second Awake from adding the listener again, which would report one click
    // twice.
    if (UIButton* button = Button_bg.Get(); button != nullptr && !bound_) {
        button->onClick.AddListener([this] { BtnEvnt_bg(); });
        bound_ = true;
    }
}

// May be called again on a reused entry: the click listener reads curIndex and OnChooseRuleItem at
// click time, so new values take effect without binding again. With null data the old name stays
// on the button.
void RuleItem::SetValue(int idx, const RuleData* data, std::function<void(int)> func) {
    curIndex = idx;
    curData = data;
    OnChooseRuleItem = std::move(func);
    if (rt::Text* name = Txt_RuleName.Get(); name != nullptr && data != nullptr)
        name->SetText("    " + data->Name());
}

void RuleItem::BtnEvnt_bg() {
    if (OnChooseRuleItem) OnChooseRuleItem(curIndex);
}

// curData and OnChooseRuleItem are not listed, so an entry restored from its fields needs SetValue
// before a click does anything.
void RuleItem::Serialize(rt::Fields& fields) {
    fields("Img_bg", Img_bg);
    fields("Button_bg", Button_bg);
    fields("Txt_RuleName", Txt_RuleName);
    fields("curIndex", curIndex);
}

// ---- RuleContentItem ----

std::string RuleContentItem::WordSprite(const RuleData& data, EAppLanguage language) {
    // A WordID of "A" gives "A_CN" in Chinese and plain "A" in any other language.
    return language == EAppLanguage::Chinese ? data.WordID + "_CN" : data.WordID;
}

void RuleContentItem::SetValue(const RuleData* data, float width) {
    curData = data;
    if (data == nullptr) return;
    if (rt::Text* title = Txt_ContentTitle.Get()) {
        // In the face of the other ribbons' titles in this language.
        title->font = LocalizationLanguage::FontFor(CommonFunction::CurrentLanguage());
        title->SetText(data->Name());
    }
    ResourceManager* resources = ResourceManager::Instance();
    // 1. The text picture, from the loaded atlases.
    if (rt::Image* word = Img_WordRule.Get()) {
        const std::string name = WordSprite(*data, CommonFunction::CurrentLanguage());
        rt::SpriteRef sprite = resources != nullptr ? resources->LoadSpriteForAtlas(name) : nullptr;
        if (!sprite) rt::Log::Error(kTag, "rule " + std::to_string(data->ID) + ": no text picture " + name);
        word->SetSprite(sprite);
        // Hiding the object also tells LayOut to give the picture no room.
        word->gameObject()->SetActive(sprite != nullptr);
    }
    // 2. The example board.
    if (rt::Image* board = Img_Chessboard.Get()) {
        // An empty ChessboardID skips the load but still ends in the error log and a hidden board.
        auto texture = resources != nullptr && !data->ChessboardID.empty()
                           ? resources->LoadTexture(data->ChessboardID)
                           : nullptr;
        if (!texture || !texture->image)
            rt::Log::Error(kTag,
                           "rule " + std::to_string(data->ID) + ": no board picture " + data->ChessboardID);
        board->SetSprite(texture ? texture->image : nullptr);
        board->gameObject()->SetActive(texture && texture->image);
    }
    // 3. The page's width in the pager.
    if (rt::LayoutElement* element = layoutElement.Get()) element->preferredWidth = width;
    // Has to come last, since LayOut reads the active flags and sprites set above.
    LayOut();
}

void RuleContentItem::LayOut() {
    // The picture under the title at its own size; the board below it, shrunk when the page is
    // too short for both (never below kMinBoardScale), and both centred in what is left.
    rt::Image* word = Img_WordRule.Get();
    rt::Image* board = Img_Chessboard.Get();
    // Heights are measured from the page's middle, so its top edge is at pageHeight / 2 and y
    // falls downwards.
    const float pageHeight = transform()->size().y;
    float wordHeight = 0, boardSide = 0, boardScale = 1;
    if (word != nullptr && word->gameObject()->activeSelf()) {
        word->SetNativeSize();
        wordHeight = word->transform()->sizeDelta.y;
    }
    if (board != nullptr && board->gameObject()->activeSelf()) {
        board->SetNativeSize();
        boardSide = board->transform()->sizeDelta.y;
        // The gap is reserved twice here but used once below, so a board shrunk to fit leaves one
        // kGap to share above and below. With a page of 1200, a picture of 400 and a board of 800,
        // room is 542 and the scale 0.6775.
        const float room = pageHeight - kTitleHeight - wordHeight - 2 * kGap - kBottomMargin;
        if (boardSide > 0) boardScale = std::clamp(room / boardSide, kMinBoardScale, 1.0f);
        board->transform()->localScale = {boardScale, boardScale, 1};
    }
    const float used = wordHeight + (boardSide > 0 ? kGap + boardSide * boardScale : 0);
    const float free = pageHeight - kTitleHeight - kBottomMargin - used;
    // When the minimum scale still leaves too little room, free is negative. The max keeps the
    // content starting under the title, and the excess runs off the bottom. In the example above
    // free is 24, so top is 600 - 150 - 12 = 438.
    float top = pageHeight / 2 - kTitleHeight - std::max(0.0f, free / 2);
    if (word != nullptr && wordHeight > 0) {
        word->transform()->SetLocalPosition({0, top - wordHeight / 2, 0});
        top -= wordHeight + kGap;
    }
    // localScale leaves sizeDelta unchanged, so the scaled height is worked out again to find the
    // centre: 14 - 271 = -257 in the example.
    if (board != nullptr && boardSide > 0)
        board->transform()->SetLocalPosition({0, top - boardSide * boardScale / 2, 0});
}

void RuleContentItem::Serialize(rt::Fields& fields) {
    fields("Img_WordRule", Img_WordRule);
    fields("Img_Chessboard", Img_Chessboard);
    fields("Txt_ContentTitle", Txt_ContentTitle);
    fields("layoutElement", layoutElement);
}
