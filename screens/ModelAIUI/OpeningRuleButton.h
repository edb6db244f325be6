#pragma once
// The difficulty screen's choice of opening rule for the next games against the computer and for
// two players: one button that steps through the rules of the rule set in force.

#include "runtime/core/Component.h"
#include "runtime/core/Object.h"

namespace rt {
class GameObject;
class Text;
}  // namespace rt

class OpeningRuleButton : public rt::Component {
    RT_COMPONENT(OpeningRuleButton)

public:
    // Builds the button at `position` in `parent` (named "OpeningRule").
    static OpeningRuleButton* Attach(rt::GameObject* parent, float y);
    // The next rule of the rule set; the label follows.
    void Step();
    void Refresh();

protected:
    void OnEnable() override { Refresh(); }

private:
    rt::Ref<rt::Text> label_;
};

void RegisterOpeningRuleButton();
