/*
 * Shows a panel in place of the bottom button row while an opening procedure runs, with a prompt
 * and up to three choice buttons, and names the opening on the board. Update compares
 * GameOpening's revision and the stone count with the last ones seen and calls Refresh when either
 * differs. Refresh labels the buttons by the current step, and OnChoice turns a pressed index into
 * an answer by the same step. The two switches must therefore agree on what each index means. The
 * number of offers is kept here until it is declared.
 */
#include "screens/GameUI/OpeningPrompt.h"

#include <algorithm>
#include <vector>

#include "data/ConfigData.h"
#include "game/GameLogic.h"
#include "game/GameOpening.h"
#include "game/NamedOpening.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/RectTransform.h"
#include "runtime/core/Serialization.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Selectable.h"
#include "runtime/ui/Text.h"
#include "screens/ScreenText.h"

namespace {

using screen::Show;
using screen::Tr;

constexpr float kPanelWidth = 1000;
constexpr float kPanelHeight = 250;
constexpr float kNameOffset = 92;  // the label sits in the gap between the board and the bottom row
constexpr rt::Color kPanel{0.16f, 0.10f, 0.06f, 0.88f};
constexpr rt::Color kInk{1.0f, 0.94f, 0.82f, 1};
constexpr rt::Color kNameInk{1.0f, 0.86f, 0.45f, 1};

// Text ids handed to Tr; they have to match the text table.
enum Text : std::uint32_t {
    kTakeBlack = 712,
    kStayWhite = 713,
    kTwoMore = 714,
    kSwap = 715,
    kKeep = 716,
    kPlayFifth = 717,
    kTenOffers = 718,
    kOk = 719,
};

rt::Text* Label(rt::GameObject* o, int size, rt::Color color) {
    rt::Text* t = o->AddComponent<rt::Text>();
    t->fontSize = size;
    t->color = color;
    t->font = "showcardgothic";
    t->alignment = rt::TextAnchor::MiddleCenter;
    // Keeps the label out of hit testing, so it does not catch presses meant for the button
    // beneath it.
    t->raycastTarget = false;
    return t;
}

// The moves of the game on the board, in order.
std::vector<BoardPoint> Moves() {
    std::vector<BoardPoint> out;
    if (GameLogic* logic = GameLogic::Instance())
        for (IChessCell* cell : logic->Stones())
            if (cell != nullptr) out.push_back(cell->Point());
    return out;
}

}  // namespace

// Makes the component type known to the registry.
void RegisterOpeningPrompt() {
    rt::ComponentRegistry::Register<OpeningPrompt>();
}

// The prompt becomes a sibling of the row, not its child: Refresh deactivates the row, which would
// hide the prompt along with it. Returns null when the row has no parent to hold it.
OpeningPrompt* OpeningPrompt::Attach(rt::GameObject* bottom) {
    if (bottom == nullptr || bottom->parent() == nullptr) return nullptr;
    rt::GameObject* holder = screen::CentredChild(bottom->parent(), "OpeningPrompt", {0, 0}, {0, 0});
    OpeningPrompt* prompt = holder->AddComponent<OpeningPrompt>();
    prompt->Build(bottom);
    return prompt;
}

void OpeningPrompt::Build(rt::GameObject* bottom) {
    bottom_ = bottom;
    rt::RectTransform* b = bottom->transform();
    rt::RectTransform* t = transform();
    // Taking over the row's anchors and position puts the panel where the row was; the size is its
    // own.
    t->anchorMin = b->anchorMin;
    t->anchorMax = b->anchorMax;
    t->anchoredPosition = b->anchoredPosition;
    t->sizeDelta = {kPanelWidth, kPanelHeight};

    // Hangs on the holder, not on the panel, so the name can stay up after the panel is hidden.
    // Its centre is at 92 + 125 - 60 = 157, and with a height of 64 its lower edge is at 125,
    // level with the panel's top.
    rt::GameObject* name = screen::CentredChild(gameObject(), "OpeningName",
                                                {0, kNameOffset + kPanelHeight / 2 - 60}, {kPanelWidth, 64});
    name_ = Label(name, 40, kNameInk);

    rt::GameObject* panel =
        screen::CentredChild(gameObject(), "OpeningPanel", {0, 0}, {kPanelWidth, kPanelHeight});
    panel->AddComponent<rt::Image>()->color = kPanel;
    panel_ = panel;
    prompt_ = Label(screen::CentredChild(panel, "Prompt", {0, 58}, {kPanelWidth - 40, 120}), 36, kInk);
    for (int i = 0; i < 3; ++i) {
        rt::GameObject* o = screen::CentredChild(panel, ("OpeningChoice" + std::to_string(i + 1)).c_str(),
                                                 {-320.0f + 320.0f * i, -62}, {290, 96});
        rt::Image* image = o->AddComponent<rt::Image>();
        image->SetSprite(i == 1 ? "Atlas/Common:btn_green" : "Atlas/Common:btn_orange");
        image->type = rt::Image::Type::Sliced;
        rt::Button* button = o->AddComponent<rt::Button>();
        button->targetGraphic = image;
        // i is captured by value, so each button keeps its own index after the loop has moved on.
        button->onClick.AddListener([this, i] { OnChoice(i); });
        choiceLabels_[i] =
            Label(screen::CentredChild(o, "Label", {0, 4}, {270, 80}), 36, rt::Color{1, 1, 1, 1});
        choices_[i] = o;
    }
    // Comes after all parts are built, since it fills in the labels and decides whether panel or
    // row is visible.
    Refresh();
}

// index must be 0 to 2; it is not checked.
void OpeningPrompt::SetChoice(int index, const std::string& label, bool shown) {
    Show(choices_[index].Get(), shown);
    if (rt::Text* t = choiceLabels_[index].Get()) t->SetText(label);
}

void OpeningPrompt::Update() {
    const GameOpening& opening = GameOpening::Instance();
    GameLogic* logic = GameLogic::Instance();
    const std::size_t stones = logic != nullptr ? logic->Stones().size() : 0;
    // Both are compared because the opening's name depends on the stones, which can change without
    // a new revision.
    if (opening.Revision() != seenRevision_ || stones != seenStones_) Refresh();
}

void OpeningPrompt::Refresh() {
    const GameOpening& opening = GameOpening::Instance();
    GameLogic* logic = GameLogic::Instance();
    // Fires for a new revision, not for a mere change of stones. The handler must not lead back
    // into Refresh: seenRevision_ is stored only after it returns, so the nested call would fire
    // it again.
    if (onChanged && seenRevision_ != opening.Revision()) onChanged();
    seenRevision_ = opening.Revision();
    seenStones_ = logic != nullptr ? logic->Stones().size() : 0;
    const EAppLanguage language = CommonFunction::CurrentLanguage();

    // The named opening, once the first three stones are one.
    const OpeningData* named = GameOpening::NamedOpeningOf(Moves());
    // An empty label clears the name when a take-back or a new game leaves no named opening.
    if (rt::Text* t = name_.Get()) t->SetText(named != nullptr ? OpeningLabel(*named, language) : "");

    // The panel stands in for the bottom row while the opening runs.
    const bool active = opening.Active();
    Show(panel_.Get(), active);
    if (rt::GameObject* b = bottom_.Get(); b != nullptr && active) b->SetActive(false);
    if (!active) {
        // Hands the place back to the row once no opening runs; an already active row is left
        // alone.
        if (rt::GameObject* b = bottom_.Get(); b != nullptr && !b->activeSelf()) b->SetActive(true);
        return;
    }
    if (rt::Text* t = prompt_.Get()) t->SetText(opening.Prompt(language));
    const bool mine = opening.PersonActs();
    const OpeningStepKind kind = opening.Flow().Current().kind;
    // Cleared first, so that a step with two choices does not keep the third button of the step
    // before. When it is not the person who acts, the prompt stands alone.
    for (int i = 0; i < 3; ++i) SetChoice(i, "", false);
    if (!mine) return;
    switch (kind) {
        case OpeningStepKind::Swap2Choice:
            SetChoice(0, Tr(kTakeBlack), true);
            SetChoice(1, Tr(kStayWhite), true);
            SetChoice(2, Tr(kTwoMore), true);
            break;
        case OpeningStepKind::SwapQuestion:
            SetChoice(0, Tr(kSwap), true);
            SetChoice(1, Tr(kKeep), true);
            break;
        case OpeningStepKind::DeclareOffers:
            SetChoice(0, "-", true);
            // The middle button shows the number being chosen and confirms it; the outer two
            // change it.
            SetChoice(1, Tr(kOk) + " " + std::to_string(offers_), true);
            SetChoice(2, "+", true);
            break;
        case OpeningStepKind::FifthChoice:
            SetChoice(0, Tr(kPlayFifth), true);
            SetChoice(1, Tr(kTenOffers), true);
            break;
        default:
            break;  // stones and offers go on the board
    }
}

void OpeningPrompt::OnChoice(int index) {
    GameOpening& opening = GameOpening::Instance();
    // A press that arrives after the opening has ended is ignored.
    if (!opening.Active()) return;
    switch (opening.Flow().Current().kind) {
        case OpeningStepKind::Swap2Choice:
            opening.Answer(index == 0   ? OpeningChoice::TakeBlack
                           : index == 1 ? OpeningChoice::StayWhite
                                        : OpeningChoice::PlaceTwo);
            break;
        case OpeningStepKind::SwapQuestion:
            opening.Answer(index == 0 ? OpeningChoice::Swap : OpeningChoice::Keep);
            break;
        case OpeningStepKind::DeclareOffers:
            if (index == 1) {
                opening.Declare(offers_);
            } else {
                // Keeps the number between 1 and the step's count. With a count of 5, "+" at 5
                // gives 6 and is cut back to 5; "-" at 1 gives 0 and is raised to 1.
                offers_ =
                    std::max(1, std::min(opening.Flow().Current().count, offers_ + (index == 0 ? -1 : 1)));
            }
            break;
        case OpeningStepKind::FifthChoice:
            opening.Answer(index == 0 ? OpeningChoice::PlayFifth : OpeningChoice::PlaceOffers);
            break;
        default:
            break;
    }
    // Needed at once for "-" and "+": they change offers_ alone, neither revision nor stones, so
    // Update would not notice and the old number would stay on the button.
    Refresh();
}
