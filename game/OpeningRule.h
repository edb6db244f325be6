#pragma once
// Opening rules for fair games: who places what in the first moves, the swap questions, the
// fifth-move offers and the choice among them, as a step machine the game flow, the screens and
// the computer all follow. The first player starts as (tentative) Black.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/Types.h"

// Which opening rule a game is played under. Swap2 belongs to freestyle and standard, Soosorv-8
// and Taraguchi-10 to renju; caro has none.
enum class OpeningRule : std::int32_t { None = 0, Swap2 = 1, Soosorv8 = 2, Taraguchi10 = 3 };

// The rule's name in records ("none", "swap2", "soosorv8", "taraguchi10").
std::string_view OpeningRuleName(OpeningRule rule);
std::optional<OpeningRule> ParseOpeningRule(std::string_view name);
// The opening rules a rule set offers, none first: Swap2 for freestyle and standard, Soosorv-8
// and Taraguchi-10 for renju, only none for caro.
std::vector<OpeningRule> OpeningRulesOf(RuleSet rules);
// Whether a game under `rules` may be played with `rule` (none always may).
bool OpeningRuleFits(OpeningRule rule, RuleSet rules);

// What the current step asks for.
enum class OpeningStepKind : std::int32_t {
    Place,          // place one stone of `stone` colour inside `area`
    Swap2Choice,    // White after three stones: take Black, stay White and play, or place two more
    SwapQuestion,   // the player may swap colours (Keep or Swap)
    DeclareOffers,  // White declares how many fifth-move offers Black must place (1..`count`)
    PlaceOffers,    // Black places `count` fifth-move offers, no two symmetrical
    PickOffer,      // White picks one offer; it becomes move 5
    FifthChoice,    // Black plays move 5 itself or places `count` offers
};

// An answer to a choosing step.
enum class OpeningChoice : std::int32_t {
    TakeBlack,   // Swap2Choice
    StayWhite,   // Swap2Choice
    PlaceTwo,    // Swap2Choice
    Keep,        // SwapQuestion
    Swap,        // SwapQuestion
    PlayFifth,   // FifthChoice
    PlaceOffers  // FifthChoice
};

// One step: who acts and what they may do.
struct OpeningStep {
    OpeningStepKind kind = OpeningStepKind::Place;
    int player = 0;                      // 0 the first player, 1 the second
    ChessType actor = ChessType::Black;  // the colour that player holds now
    ChessType stone = ChessType::Black;  // Place: the colour of the stone
    int area = -1;                       // Place, PlaceOffers: half-width of the central square, -1 anywhere
    int count = 0;       // PlaceOffers: offers still to place; DeclareOffers, FifthChoice: the most
    int moveNumber = 0;  // Place: the number of the stone (1 = the first stone)
};

// The opening of one game under a rule, step by step. Every action is refused (false, nothing
// changes) unless it answers the current step within its limits.
class OpeningFlow {
public:
    explicit OpeningFlow(OpeningRule rule = OpeningRule::None);

    OpeningRule Rule() const { return rule_; }
    // True once the rule has nothing more to ask: the side to move plays freely.
    bool Done() const { return phase_ < 0; }
    // The current step (meaningless once Done).
    OpeningStep Current() const;

    // Stones on the board, in order, Black first.
    const std::vector<BoardPoint>& Stones() const { return stones_; }
    // Fifth-move offers placed and not yet picked.
    const std::vector<BoardPoint>& Offers() const { return offers_; }
    // Which player (0 first, 1 second) holds Black now.
    int BlackPlayer() const { return blackPlayer_; }
    int PlayerOf(ChessType colour) const {
        return colour == ChessType::Black ? blackPlayer_ : 1 - blackPlayer_;
    }
    // After how many stones each swap of colours happened, in order.
    const std::vector<int>& SwapsAfter() const { return swapsAfter_; }
    // Offers declared (Soosorv) or required (Taraguchi); 0 before that.
    int DeclaredOffers() const { return declared_; }

    // Whether a stone or an offer may go on this point now: free, inside the step's area, and an
    // offer not the mirror image of another one in the position's own symmetries.
    bool Allows(BoardPoint p) const;
    // Place or PlaceOffers.
    bool Place(BoardPoint p);
    // Swap2Choice, SwapQuestion, FifthChoice.
    bool Choose(OpeningChoice choice);
    bool Declare(int offers);
    bool Pick(BoardPoint offer);

    // Rebuilds a finished opening from a record: the stones and the swaps (replay, analysis).
    static OpeningFlow Finished(OpeningRule rule, std::vector<BoardPoint> stones,
                                std::vector<int> swapsAfter);

private:
    void SwapColours();
    void Next(int phase) { phase_ = phase; }
    ChessType StoneColour(std::size_t index) const {
        return index % 2 == 0 ? ChessType::Black : ChessType::White;
    }

    OpeningRule rule_;
    int phase_ = -1;
    int blackPlayer_ = 0;
    int declared_ = 0;
    std::vector<BoardPoint> stones_;
    std::vector<BoardPoint> offers_;
    std::vector<int> swapsAfter_;
};

// Whether two points are the same up to a symmetry of the board that maps these stones (with
// their colours, Black first) onto themselves.
bool SymmetricInPosition(const std::vector<BoardPoint>& stones, BoardPoint a, BoardPoint b);

// Whether a point lies in the central square of half-width `area` (-1: anywhere on the board).
bool InCentralArea(BoardPoint p, int area);
