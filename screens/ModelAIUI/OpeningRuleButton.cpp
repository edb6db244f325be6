/*
 * Builds the two buttons placed above the difficulties: one steps through the opening rules, the
 * other opens the openings screen. The chosen rule is kept in GameOpening and the rule set in
 * GameLogic, so the button holds no choice of its own. Step writes the next rule and calls
 * Refresh, which rereads both and redraws the label. Code that changes the rule set must call
 * Refresh too, as nothing here listens for it.
 */
#include "screens/ModelAIUI/OpeningRuleButton.h"

#include <string>

#include "game/CommonFunction.h"
#include "game/GameLogic.h"
#include "game/GameOpening.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Prefs.h"
#include "runtime/core/RectTransform.h"
#include "runtime/core/Serialization.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Selectable.h"
#include "runtime/ui/Text.h"
#include "screens/ScreenText.h"
#include "ui/UIManager.h"

namespace {

constexpr std::uint32_t kLabel = 734;      // "Opening rule: {0}"
constexpr std::uint32_t kRuleNames = 730;  // none, Swap2, Soosorv-8, Taraguchi-10 in order
constexpr std::uint32_t kOpeningsTitle = 735;

// Without a game flow the buttons work as under freestyle rules.
RuleSet RulesInForce() {
    GameLogic* logic = GameLogic::Instance();
    return logic != nullptr ? logic->GetRuleSet() : RuleSet::Freestyle;
}

}  // namespace

void RegisterOpeningRuleButton() {
    rt::ComponentRegistry::Register<OpeningRuleButton>();
}

namespace {

// A button with a label, `width` x `height` at (x, y) in `parent`.
rt::Button* LabelledButton(rt::GameObject* parent, const char* name, float x, float y, float width,
                           float height, const char* sprite, rt::Text** label) {
    rt::GameObject* o = rt::GameObject::Create(name, parent);
    rt::RectTransform* t = o->transform();
    t->anchorMin = t->anchorMax = t->pivot = {0.5f, 0.5f};
    t->anchoredPosition = {x, y};
    t->sizeDelta = {width, height};
    rt::Image* image = o->AddComponent<rt::Image>();
    image->SetSprite(sprite);
    image->type = rt::Image::Type::Sliced;
    rt::Button* button = o->AddComponent<rt::Button>();
    button->targetGraphic = image;
    rt::GameObject* l = rt::GameObject::Create("Label", o);
    l->transform()->anchorMin = {0, 0};
    l->transform()->anchorMax = {1, 1};
    // The label's anchors stretch over the whole button, so this size is relative: 30 less in
    // width, which leaves 510 of a 540 wide button, and the full height.
    l->transform()->sizeDelta = {-30, 0};
    rt::Text* text = l->AddComponent<rt::Text>();
    text->fontSize = 36;
    text->resizeTextForBestFit = true;  // "Opening rule: Taraguchi-10" keeps to one line
    text->resizeTextMinSize = 22;
    text->resizeTextMaxSize = 36;
    text->font = "showcardgothic";
    text->alignment = rt::TextAnchor::MiddleCenter;
    text->raycastTarget = false;
    *label = text;
    return button;
}

}  // namespace

OpeningRuleButton* OpeningRuleButton::Attach(rt::GameObject* parent, float x, float y, float width) {
    if (parent == nullptr) return nullptr;
    rt::Text* label = nullptr;
    rt::Button* button =
        LabelledButton(parent, "OpeningRule", x, y, width, 96, "Atlas/Common:btn_orange", &label);
    OpeningRuleButton* self = button->gameObject()->AddComponent<OpeningRuleButton>();
    self->label_ = label;
    self->button_ = button;
    // The listener may hold a plain pointer because the button and this component sit on the same
    // object.
    button->onClick.AddListener([self] { self->Step(); });
    self->Refresh();
    return self;
}

rt::GameObject* AttachOpeningsEntry(rt::GameObject* parent, float x, float y, float width, float height) {
    if (parent == nullptr) return nullptr;
    rt::Text* label = nullptr;
    rt::Button* button =
        LabelledButton(parent, "Openings", x, y, width, height, "Atlas/Common:btn_blue", &label);
    label->SetText(screen::Tr(kOpeningsTitle));
    button->onClick.AddListener([] { UIManager::Instance().ShowGameUI("OpeningsUI"); });
    return button->gameObject();
}

void OpeningRuleButton::Step() {
    GameOpening& opening = GameOpening::Instance();
    const RuleSet rules = RulesInForce();
    OpeningRule rule = opening.ChosenRule();
    // A rule chosen under another rule set may not fit this one. Stepping then starts from None,
    // which is also what the label was showing.
    if (!OpeningRuleFits(rule, rules)) rule = OpeningRule::None;
    opening.ChooseRule(GameOpening::NextRule(rule, rules));
    Refresh();
}

// An unfitting choice is only displayed as None. The stored one is left alone, so it shows again
// once a rule set that allows it returns.
void OpeningRuleButton::Refresh() {
    const RuleSet rules = RulesInForce();
    OpeningRule rule = GameOpening::Instance().ChosenRule();
    if (!OpeningRuleFits(rule, rules)) rule = OpeningRule::None;
    // A rule set with no opening rule of its own (caro) offers no choice.
    if (rt::Button* b = button_.Get()) b->SetInteractable(OpeningRulesOf(rules).size() > 1);
    // The name's text id is the base plus the rule's numeric value, so a value of 2 reads text
    // 732. The enum and the texts must keep the same order.
    const std::string name = screen::Tr(kRuleNames + static_cast<std::uint32_t>(rule));
    if (rt::Text* t = label_.Get()) t->SetText(CommonFunction::FormatText(screen::Tr(kLabel), name));
}
