/*
 * Fills and styles one recycled row of the records list. SetData first lets FristOpen set colours,
 * background and title place from the row index, then writes the texts. Nothing is kept from the
 * row's previous use, so both halves set their values again for the new index.
 */
#include "screens/RecordUI/AILevelRecordItem.h"

#include <string>

#include "game/CommonFunction.h"
#include "runtime/core/RectTransform.h"
#include "runtime/core/Serialization.h"

namespace {
void SetColor(const rt::Ref<rt::Text>& text, rt::Color color) {
    if (rt::Text* t = text.Get()) t->color = color;
}
void SetText(const rt::Ref<rt::Text>& text, std::string value) {
    if (rt::Text* t = text.Get()) t->SetText(std::move(value));
}
}  // namespace

// The cast drops the fraction instead of rounding: a rate of 0.667 becomes 66.7 and is shown as
// 66.
int AILevelRecordItem::RatePercent(const AILevelDataInfo& info) {
    const float rate = CommonFunction::GetWinRate(info.win, info.lose, info.draw);
    const float percent = rate * 100.0f;
    return static_cast<int>(percent);
}

void AILevelRecordItem::SetData(const AILevelDataInfo& info, int index) {
    // SetData does not clear IsFirst, so with its default of true the row is restyled on each
    // call, as recycling requires.
    if (IsFirst) FristOpen(index);
    SetText(Txt_Title, info.name);
    SetText(Txt_WinValue, std::to_string(info.win));
    SetText(Txt_LoseValue, std::to_string(info.lose));
    SetText(Txt_DrawValue, std::to_string(info.draw));
    SetText(Txt_RateValue, std::to_string(RatePercent(info)) + "%");
}

void AILevelRecordItem::FristOpen(int index) {
    const bool total = index == 0;
    if (rt::Image* bg = TitleBG.Get()) bg->SetEnabled(!total);
    // An empty string leaves the sprite the image already has, so a row that serves both places
    // needs both strings set to switch back.
    if (const std::string& plank = total ? TotalSprite : RowSprite; !plank.empty())
        if (rt::Image* row = GetComponent<rt::Image>()) row->SetSprite(plank);
    // Rows are recycled: a row once drawn as the total gets its difficulty colours back.
    const rt::Color color = total ? ColorBlack : ColorBlue;
    for (const auto* text : {&Txt_Result_Win, &Txt_Result_Lose, &Txt_Result_Draw, &Txt_Result_Rate,
                             &Txt_Title, &Txt_WinValue, &Txt_LoseValue, &Txt_DrawValue, &Txt_RateValue})
        SetColor(*text, color);
    // Has to follow the loop, which also colours the title and would overwrite the white.
    if (rt::Text* title = Txt_Title.Get()) {
        title->transform()->SetLocalPosition(total ? rt::Vec3{0, 0, 0} : TitlePos);
        // On the ribbon the name is white; the plain total row takes the row colour.
        if (!total) title->color = {1, 1, 1, 1};
    }
}

void AILevelRecordItem::Serialize(rt::Fields& fields) {
    fields("TitleBG", TitleBG);
    fields("Txt_Title", Txt_Title);
    fields("Txt_WinValue", Txt_WinValue);
    fields("Txt_LoseValue", Txt_LoseValue);
    fields("Txt_DrawValue", Txt_DrawValue);
    fields("Txt_RateValue", Txt_RateValue);
    fields("Txt_Result_Win", Txt_Result_Win);
    fields("Txt_Result_Lose", Txt_Result_Lose);
    fields("Txt_Result_Draw", Txt_Result_Draw);
    fields("Txt_Result_Rate", Txt_Result_Rate);
    fields("ColorBlack", ColorBlack);
    fields("ColorBlue", ColorBlue);
    fields("TitlePos", TitlePos);
    fields("IsFirst", IsFirst);
    fields("RowSprite", RowSprite);
    fields("TotalSprite", TotalSprite);
}
