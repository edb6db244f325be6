#pragma once
// The difficulty screen's choice of opening rule for the next games against the computer and for
// two players: one button that steps through the rules of the rule set in force.

#include "runtime/core/Component.h"
#include "runtime/core/Object.h"

namespace rt {
class Button;
class GameObject;
class Text;
}  // namespace rt

class OpeningRuleButton : public rt::Component {
    RT_COMPONENT(OpeningRuleButton)

public:
    // Builds the button in `parent` at (x, y), `width` wide (named "OpeningRule").
    static OpeningRuleButton* Attach(rt::GameObject* parent, float x, float y, float width);
    // The next rule of the rule set; the label follows.
    void Step();
    // The label names the chosen rule, or none when the rule set in force does not offer it; the
    // button takes no taps under a rule set without opening rules.
    void Refresh();

protected:
    void OnEnable() override { Refresh(); }

private:
    rt::Ref<rt::Text> label_;
    rt::Ref<rt::Button> button_;
};

void RegisterOpeningRuleButton();

// A button that opens the openings screen (named "Openings"), in `parent` at (x, y).
rt::GameObject* AttachOpeningsEntry(rt::GameObject* parent, float x, float y, float width, float height = 96);
