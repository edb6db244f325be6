#include "screens/ModelAIUI/OpeningRuleButton.h"

#include <string>

#include "game/GameOpening.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Prefs.h"
#include "runtime/core/RectTransform.h"
#include "runtime/core/Serialization.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Selectable.h"
#include "runtime/ui/Text.h"
#include "screens/ScreenText.h"

namespace {

constexpr std::uint32_t kLabel = 734;      // "Opening rule: {0}"
constexpr std::uint32_t kRuleNames = 730;  // none, Swap2, Soosorv-8, Taraguchi-10 in order

bool RenjuInForce() {
    return rt::Prefs::GetInt("gomokeForbiden", 0) == 1;
}

}  // namespace

void RegisterOpeningRuleButton() {
    rt::ComponentRegistry::Register<OpeningRuleButton>();
}

OpeningRuleButton* OpeningRuleButton::Attach(rt::GameObject* parent, float y) {
    if (parent == nullptr) return nullptr;
    rt::GameObject* o = rt::GameObject::Create("OpeningRule", parent);
    rt::RectTransform* t = o->transform();
    t->anchorMin = t->anchorMax = t->pivot = {0.5f, 0.5f};
    t->anchoredPosition = {0, y};
    t->sizeDelta = {760, 96};
    rt::Image* image = o->AddComponent<rt::Image>();
    image->SetSprite("Atlas/Common:btn_orange");
    image->type = rt::Image::Type::Sliced;
    rt::Button* button = o->AddComponent<rt::Button>();
    button->targetGraphic = image;
    OpeningRuleButton* self = o->AddComponent<OpeningRuleButton>();
    rt::GameObject* l = rt::GameObject::Create("Label", o);
    l->transform()->anchorMin = {0, 0};
    l->transform()->anchorMax = {1, 1};
    l->transform()->sizeDelta = {-30, 0};
    rt::Text* text = l->AddComponent<rt::Text>();
    text->fontSize = 38;
    text->font = "showcardgothic";
    text->alignment = rt::TextAnchor::MiddleCenter;
    text->raycastTarget = false;
    self->label_ = text;
    button->onClick.AddListener([self] { self->Step(); });
    self->Refresh();
    return self;
}

void OpeningRuleButton::Step() {
    GameOpening& opening = GameOpening::Instance();
    const bool renju = RenjuInForce();
    OpeningRule rule = opening.ChosenRule();
    if (!GameOpening::FitsRuleSet(rule, renju)) rule = OpeningRule::None;
    opening.ChooseRule(GameOpening::NextRule(rule, renju));
    Refresh();
}

void OpeningRuleButton::Refresh() {
    OpeningRule rule = GameOpening::Instance().ChosenRule();
    if (!GameOpening::FitsRuleSet(rule, RenjuInForce())) rule = OpeningRule::None;
    std::string text = screen::Tr(kLabel);
    const std::string name = screen::Tr(kRuleNames + static_cast<std::uint32_t>(rule));
    text.replace(text.find("{0}"), 3, name);
    if (rt::Text* t = label_.Get()) t->SetText(text);
}
