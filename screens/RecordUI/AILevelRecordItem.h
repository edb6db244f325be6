#pragma once
// One row of the records list: a difficulty's (or the total's) wins, losses, draws and rate.
#include <string>

#include "data/PlayerData.h"
#include "runtime/core/Component.h"
#include "runtime/core/Math.h"
#include "runtime/core/Object.h"
#include "runtime/render/Color.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"

// The row component; its controls and colours are set in the row template. Row 0 (the total)
// is drawn plain in ColorBlack without its title ribbon; the others show the ribbon.
class AILevelRecordItem : public rt::Component {
    RT_COMPONENT(AILevelRecordItem)

public:
    rt::Ref<rt::Image> TitleBG;
    rt::Ref<rt::Text> Txt_Title;
    rt::Ref<rt::Text> Txt_WinValue;
    rt::Ref<rt::Text> Txt_LoseValue;
    rt::Ref<rt::Text> Txt_DrawValue;
    rt::Ref<rt::Text> Txt_RateValue;
    rt::Ref<rt::Text> Txt_Result_Win;
    rt::Ref<rt::Text> Txt_Result_Lose;
    rt::Ref<rt::Text> Txt_Result_Draw;
    rt::Ref<rt::Text> Txt_Result_Rate;  // the rate's label, coloured with the others
    rt::Color ColorBlack{0.2f, 0.13f, 0.07f, 1};
    rt::Color ColorBlue{0.16f, 0.35f, 0.62f, 1};
    rt::Vec3 TitlePos{0, 0, 0};
    // The row's own background for a difficulty and for the total (sprite references; empty
    // keeps what the template drew).
    std::string RowSprite;
    std::string TotalSprite;
    bool IsFirst = true;

    // Styles the row for its place, then writes the name, the counts and the whole-percent rate.
    void SetData(const AILevelDataInfo& info, int index);
    // The percent shown for a record: the win rate times 100 in single precision, cut toward 0.
    static int RatePercent(const AILevelDataInfo& info);

    void Serialize(rt::Fields& fields) override;

private:
    void FristOpen(int index);
};
