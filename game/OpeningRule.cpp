/*
 * Runs an opening as a walk through fixed tables of steps, one table per rule, with a phase index
 * as the position in the table. Current turns the table row at that index into a step, adding the
 * player and counts from the game's state. Place, Choose, Declare and Pick each check that the
 * current step is theirs, change the stones, offers or colours, then move the phase on. A phase of
 * -1 means the opening is over, and the actions then refuse. Stones carry no colour of their own:
 * their place in the list gives it, even for Black and odd for White.
 */
#include "game/OpeningRule.h"

#include <algorithm>
#include <cstdlib>

#include "game/NamedOpening.h"

namespace {

// Coordinates count from 0, so on a 15-line board this is 7, with seven lines on either side.
constexpr std::int32_t kCentre = kBoardSize / 2;
constexpr int kSoosorvMostOffers = 8;
constexpr int kTaraguchiOffers = 10;

using K = OpeningStepKind;
constexpr ChessType B = ChessType::Black;
constexpr ChessType W = ChessType::White;

// A step as the rule states it: the acting colour, the stone, the area. `player` and the counts
// are filled in from the game's state.
struct StepDef {
    K kind;
    ChessType actor;
    ChessType stone;
    int area;
};

// Phases of each rule in order; choices jump between them (see Choose).
// Swap2: 0-2 three stones by the first player; 3 the second player's choice; 4-5 two more
// stones by the second player; 6 the first player's choice of colour.
constexpr StepDef kSwap2[] = {
    {K::Place, B, B, -1}, {K::Place, B, W, -1}, {K::Place, B, B, -1},        {K::Swap2Choice, W, W, -1},
    {K::Place, W, W, -1}, {K::Place, W, B, -1}, {K::SwapQuestion, B, B, -1},
};
// Soosorv-8: 0-2 an opening (centre, 3 x 3, 5 x 5); 3 swap; 4 move 4; 5 declare; 6 swap;
// 7 offers; 8 pick.
constexpr StepDef kSoosorv[] = {
    {K::Place, B, B, 0},         {K::Place, B, W, 1},        {K::Place, B, B, 2},
    {K::SwapQuestion, W, W, -1}, {K::Place, W, W, -1},       {K::DeclareOffers, W, W, -1},
    {K::SwapQuestion, B, B, -1}, {K::PlaceOffers, B, B, -1}, {K::PickOffer, W, W, -1},
};
// Taraguchi-10: each of the first four stones in a growing square, then a swap; 8 Black's choice;
// 9-10 move 5 in the 9 x 9 and a swap; 11-12 ten offers and the pick.
constexpr StepDef kTaraguchi[] = {
    {K::Place, B, B, 0},         {K::SwapQuestion, W, W, -1}, {K::Place, W, W, 1},
    {K::SwapQuestion, B, B, -1}, {K::Place, B, B, 2},         {K::SwapQuestion, W, W, -1},
    {K::Place, W, W, 3},         {K::SwapQuestion, B, B, -1}, {K::FifthChoice, B, B, -1},
    {K::Place, B, B, 4},         {K::SwapQuestion, W, W, -1}, {K::PlaceOffers, B, B, -1},
    {K::PickOffer, W, W, -1},
};

// The phase is used as an index unchecked, so callers must rule out -1 through Done first.
// OpeningRule::None would land in the default case, but a flow under it starts at -1 and never
// gets here.
const StepDef& Def(OpeningRule rule, int phase) {
    switch (rule) {
        case OpeningRule::Swap2:
            return kSwap2[phase];
        case OpeningRule::Soosorv8:
            return kSoosorv[phase];
        default:
            return kTaraguchi[phase];
    }
}

}  // namespace

std::string_view OpeningRuleName(OpeningRule rule) {
    switch (rule) {
        case OpeningRule::Swap2:
            return "swap2";
        case OpeningRule::Soosorv8:
            return "soosorv8";
        case OpeningRule::Taraguchi10:
            return "taraguchi10";
        case OpeningRule::None:
            break;
    }
    return "none";
}

// Compares against OpeningRuleName, so both directions share one spelling. An unknown name gives
// nullopt, which differs from "none", a valid answer.
std::optional<OpeningRule> ParseOpeningRule(std::string_view name) {
    for (OpeningRule r :
         {OpeningRule::None, OpeningRule::Swap2, OpeningRule::Soosorv8, OpeningRule::Taraguchi10})
        if (OpeningRuleName(r) == name) return r;
    return std::nullopt;
}

std::vector<OpeningRule> OpeningRulesOf(RuleSet rules) {
    switch (rules) {
        case RuleSet::Freestyle:
        case RuleSet::Standard:
            return {OpeningRule::None, OpeningRule::Swap2};
        case RuleSet::Renju:
            return {OpeningRule::None, OpeningRule::Soosorv8, OpeningRule::Taraguchi10};
        case RuleSet::Caro:
            break;
    }
    return {OpeningRule::None};
}

bool OpeningRuleFits(OpeningRule rule, RuleSet rules) {
    const std::vector<OpeningRule> offered = OpeningRulesOf(rules);
    return std::find(offered.begin(), offered.end(), rule) != offered.end();
}

bool InCentralArea(BoardPoint p, int area) {
    if (p.x < 0 || p.y < 0 || p.x >= kBoardSize || p.y >= kBoardSize) return false;
    return area < 0 || (std::abs(p.x - kCentre) <= area && std::abs(p.y - kCentre) <= area);
}

// Tries each symmetry that carries a to b and asks whether it also preserves the position. With
// stones on (7,7) and (7,8), the left-right mirror keeps both, so (6,7) and (8,7) count as the
// same point; a third stone on (9,9) would break that mirror.
bool SymmetricInPosition(const std::vector<BoardPoint>& stones, BoardPoint a, BoardPoint b) {
    for (int s = 0; s < kBoardSymmetries; ++s) {
        if (ApplySymmetry(s, a) != b) continue;
        // The symmetry must map every stone onto a stone of its own colour.
        bool keeps = true;
        for (std::size_t i = 0; i < stones.size() && keeps; ++i) {
            const BoardPoint image = ApplySymmetry(s, stones[i]);
            bool found = false;
            // Starting at i % 2 and stepping by 2 visits only stones of the same colour as stone
            // i.
            for (std::size_t k = i % 2; k < stones.size() && !found; k += 2) found = stones[k] == image;
            keeps = found;
        }
        if (keeps) return true;
    }
    return false;
}

OpeningFlow::OpeningFlow(OpeningRule rule) : rule_(rule), phase_(rule == OpeningRule::None ? -1 : 0) {}

// Each swap flips who holds Black, so only the parity of their number matters: two swaps give
// player 0, three give player 1. The size is read before the vector is moved from.
OpeningFlow OpeningFlow::Finished(OpeningRule rule, std::vector<BoardPoint> stones,
                                  std::vector<int> swapsAfter) {
    OpeningFlow flow(rule);
    flow.phase_ = -1;
    flow.stones_ = std::move(stones);
    flow.blackPlayer_ = static_cast<int>(swapsAfter.size() % 2);
    flow.swapsAfter_ = std::move(swapsAfter);
    return flow;
}

OpeningStep OpeningFlow::Current() const {
    OpeningStep step;
    // A finished flow returns a default step whose kind is Place, so callers must test Done rather
    // than trust the kind.
    if (Done()) return step;
    const StepDef& d = Def(rule_, phase_);
    step.kind = d.kind;
    step.actor = d.actor;
    step.player = PlayerOf(d.actor);
    step.stone = d.stone;
    step.area = d.area;
    step.moveNumber = static_cast<int>(stones_.size()) + 1;
    if (d.kind == K::DeclareOffers) step.count = kSoosorvMostOffers;
    if (d.kind == K::FifthChoice) step.count = kTaraguchiOffers;
    // Counts down as offers arrive: with 10 declared and 3 placed, 7 remain.
    if (d.kind == K::PlaceOffers) step.count = declared_ - static_cast<int>(offers_.size());
    return step;
}

bool OpeningFlow::Allows(BoardPoint p) const {
    if (Done()) return false;
    const OpeningStep step = Current();
    if (step.kind != K::Place && step.kind != K::PlaceOffers) return false;
    if (!InCentralArea(p, step.area)) return false;
    if (std::find(stones_.begin(), stones_.end(), p) != stones_.end()) return false;
    // Symmetry is judged on the stones alone; offers already placed do not affect which symmetries
    // the position has.
    if (step.kind == K::PlaceOffers)
        for (const BoardPoint& o : offers_)
            if (SymmetricInPosition(stones_, p, o)) return false;
    return true;
}

bool OpeningFlow::Place(BoardPoint p) {
    if (!Allows(p)) return false;
    const OpeningStep step = Current();
    // Offers stay out of stones_, so they neither shift the colour order nor the move number until
    // one is picked.
    if (step.kind == K::PlaceOffers) {
        offers_.push_back(p);
        if (static_cast<int>(offers_.size()) == declared_) Next(phase_ + 1);
        return true;
    }
    stones_.push_back(p);
    const bool last =
        phase_ + 1 == static_cast<int>(rule_ == OpeningRule::Swap2      ? std::size(kSwap2)
                                       : rule_ == OpeningRule::Soosorv8 ? std::size(kSoosorv)
                                                                        : std::size(kTaraguchi));
    Next(last ? -1 : phase_ + 1);
    return true;
}

// The stones keep their colours and only the players change sides. The stone count is recorded so
// that a replay knows when it happened: a swap after the third stone stores 3.
void OpeningFlow::SwapColours() {
    blackPlayer_ = 1 - blackPlayer_;
    swapsAfter_.push_back(static_cast<int>(stones_.size()));
}

bool OpeningFlow::Choose(OpeningChoice choice) {
    if (Done()) return false;
    const K kind = Current().kind;
    if (kind == K::Swap2Choice) {
        // Three stones are down, so White moves next. Taking Black therefore leaves the other
        // player to place the fourth stone.
        if (choice == OpeningChoice::TakeBlack) {
            SwapColours();
            Next(-1);
        } else if (choice == OpeningChoice::StayWhite) {
            Next(-1);
        } else if (choice == OpeningChoice::PlaceTwo) {
            Next(phase_ + 1);
        } else {
            return false;
        }
        return true;
    }
    if (kind == K::SwapQuestion) {
        if (choice != OpeningChoice::Keep && choice != OpeningChoice::Swap) return false;
        // Table rows name colours, not players, so a swap also changes who acts next. In
        // Taraguchi, if the second player swaps after move 1, the first player becomes White and
        // places move 2.
        if (choice == OpeningChoice::Swap) SwapColours();
        // The swap questions that close a rule: Swap2's choice of colour and Taraguchi's after move 5.
        const bool last =
            (rule_ == OpeningRule::Swap2) || (rule_ == OpeningRule::Taraguchi10 && phase_ == 10);
        // Taraguchi has to stop at phase 10 although its table goes on: the rows after it belong
        // to the other branch, and entering them here would ask for offers with none declared.
        Next(last ? -1 : phase_ + 1);
        return true;
    }
    if (kind == K::FifthChoice) {
        if (choice == OpeningChoice::PlayFifth) {
            Next(phase_ + 1);
        } else if (choice == OpeningChoice::PlaceOffers) {
            // This table has no declaring step, so the number is set here for Place and Current to
            // use.
            declared_ = kTaraguchiOffers;
            // Jumps from phase 8 to 11, past the single fifth move and its swap.
            Next(phase_ + 3);
        } else {
            return false;
        }
        return true;
    }
    return false;
}

// At least one offer is required because Place compares the count only after adding an offer, so a
// declared 0 would never be matched and the step would not end.
bool OpeningFlow::Declare(int offers) {
    if (Done() || Current().kind != K::DeclareOffers || offers < 1 || offers > kSoosorvMostOffers)
        return false;
    declared_ = offers;
    Next(phase_ + 1);
    return true;
}

// Only a point that was actually offered is accepted, not its mirror image. It joins the four
// stones as the fifth, at index 4, which makes it Black, and White then plays move 6 freely.
bool OpeningFlow::Pick(BoardPoint offer) {
    if (Done() || Current().kind != K::PickOffer) return false;
    if (std::find(offers_.begin(), offers_.end(), offer) == offers_.end()) return false;
    stones_.push_back(offer);
    offers_.clear();
    Next(-1);
    return true;
}
