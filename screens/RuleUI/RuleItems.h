#pragma once
// The rules screen's two repeated parts: a menu entry and a page.
#include <functional>

#include "data/ConfigData.h"
#include "runtime/core/Component.h"
#include "runtime/core/Object.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/LayoutGroup.h"
#include "runtime/ui/Text.h"
#include "ui/UIButton.h"

// One entry of the rules menu: the rule's name on a button that opens its page.
class RuleItem : public rt::Component {
    RT_COMPONENT(RuleItem)

public:
    rt::Ref<rt::Image> Img_bg;
    rt::Ref<UIButton> Button_bg;
    rt::Ref<rt::Text> Txt_RuleName;
    const RuleData* curData = nullptr;
    int curIndex = 0;
    std::function<void(int)> OnChooseRuleItem;

    void SetValue(int idx, const RuleData* data, std::function<void(int)> func);
    void BtnEvnt_bg();

    void Serialize(rt::Fields& fields) override;

protected:
    void Awake() override;

private:
    bool bound_ = false;
};

// One page of the rules: its title, the text picture and the example board.
class RuleContentItem : public rt::Component {
    RT_COMPONENT(RuleContentItem)

public:
    rt::Ref<rt::Image> Img_WordRule;
    rt::Ref<rt::Image> Img_Chessboard;
    rt::Ref<rt::Text> Txt_ContentTitle;
    rt::Ref<rt::LayoutElement> layoutElement;
    const RuleData* curData = nullptr;

    // Title, text picture (the sprite WordID, or WordID + "_CN" in Chinese) and board (the
    // texture ChessboardID); a picture that does not exist is left out and its name logged.
    void SetValue(const RuleData* data, float width);
    // The sprite name of the text picture for a language.
    static std::string WordSprite(const RuleData& data, EAppLanguage language);

    void Serialize(rt::Fields& fields) override;

private:
    void LayOut();
};
