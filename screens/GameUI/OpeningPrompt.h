#pragma once
// The opening rule's panel on the game screen: the step's prompt with the answers the step takes
// (swap, keep, how many offers, ...), shown in place of the bottom row while the opening runs, and
// the named opening's label just under the board.

#include <cstdint>
#include <functional>
#include <string>

#include "runtime/core/Component.h"
#include "runtime/core/Object.h"

namespace rt {
class GameObject;
class Text;
}  // namespace rt

class OpeningPrompt : public rt::Component {
    RT_COMPONENT(OpeningPrompt)

public:
    // Builds the panel and the label beside the bottom row `bottom` (CenterSize/Bottom).
    static OpeningPrompt* Attach(rt::GameObject* bottom);
    // Shows the state of the game's opening now (also every frame, when it changed).
    void Refresh();
    // Called when a step changed the colours or the side to move (the screen's player panels).
    std::function<void()> onChanged;

protected:
    void Update() override;

private:
    void Build(rt::GameObject* bottom);
    void SetChoice(int index, const std::string& label, bool shown);
    void OnChoice(int index);

    rt::Ref<rt::GameObject> bottom_;
    rt::Ref<rt::GameObject> panel_;
    rt::Ref<rt::Text> prompt_;
    rt::Ref<rt::Text> name_;
    rt::Ref<rt::GameObject> choices_[3];
    rt::Ref<rt::Text> choiceLabels_[3];
    std::uint64_t seenRevision_ = ~std::uint64_t{0};
    std::size_t seenStones_ = ~std::size_t{0};
    int offers_ = 3;  // the number a person declares, changed by the - and + buttons
};

// Registers the panel's component (screens' boot).
void RegisterOpeningPrompt();
