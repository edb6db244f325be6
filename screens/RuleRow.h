#pragma once
// The rule row shared by the difficulty and records screens: one chip a rule set, in the order
// the row shows them, each named as its object in the screen's template.
#include <array>

#include "framework/Types.h"

namespace screen {

struct RuleChoice {
    const char* name;
    RuleSet rule;
};
inline constexpr std::array<RuleChoice, 4> kRuleChoices{{{"Freestyle", RuleSet::Freestyle},
                                                         {"Standard", RuleSet::Standard},
                                                         {"Renju", RuleSet::Renju},
                                                         {"Caro", RuleSet::Caro}}};

}  // namespace screen
