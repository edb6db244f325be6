#pragma once
// The opening rule of the game on the board. GameLogic consults it before every stone and tells it
// after; it follows the rule's steps, lets the computer take its side's steps by its own search on
// a worker, and holds what the screens show: the step's prompt, the offers, the named opening.

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "framework/Singleton.h"
#include "framework/Types.h"
#include "game/OpeningAdvisor.h"
#include "game/OpeningRule.h"

class GameLogic;
class OpeningData;

class GameOpening : public Singleton<GameOpening> {
public:
    // What a stone on a point means to the opening.
    enum class Take { Stone, Handled, Refused };

    // ---- The rule of the next games (against the computer and for two players) ----
    // Kept in the preferences ("Gomoku_openingRule"); a rule the rule set in force does not offer
    // (Swap2 under renju or caro, Soosorv or Taraguchi without renju) counts as none.
    OpeningRule ChosenRule() const;
    void ChooseRule(OpeningRule rule);
    // The next rule in the choice for this rule set: none, then the rules that belong to it.
    static OpeningRule NextRule(OpeningRule rule, RuleSet rules);

    // ---- The game on the board ----
    const OpeningFlow& Flow() const { return flow_; }
    bool Active() const { return !flow_.Done() || presetting_; }
    // Which player the person is (0 first, 1 second); -1 when people play both sides.
    int PersonPlayer() const { return personPlayer_; }
    bool PersonActs() const;
    // The colour the person holds by the rule's swaps so far (Black for two players).
    ChessType PersonColour() const {
        return personPlayer_ < 0 || flow_.PlayerOf(ChessType::Black) == personPlayer_ ? ChessType::Black
                                                                                      : ChessType::White;
    }
    // Changes whenever the step, the offers or the colours change (screens compare it).
    std::uint64_t Revision() const { return revision_; }
    // The prompt of the current step in a language; empty once the opening is over.
    std::string Prompt(EAppLanguage language) const;
    // A started named opening, or null (the first three stones of any game, any rule).
    static const OpeningData* NamedOpeningOf(const std::vector<BoardPoint>& moves);

    // The next game starts with these stones on the board (a named opening chosen on the openings
    // screen) and no opening rule; the side to move after them plays on.
    void PresetNextGame(std::vector<BoardPoint> stones) { preset_ = std::move(stones); }

    // ---- The person's answers (the screen's buttons) ----
    bool Answer(OpeningChoice choice);
    bool Declare(int offers);

    // ---- From GameLogic ----
    // A new game: the chosen rule for AI and two-player games, none for the other modes.
    void OnGameStart(GameLogic& logic, GameModel model, bool personFirst);
    // Before a stone while the opening runs: Stone lets it be played (it was the step's), Handled
    // means the point became an offer, Refused that the step does not allow it (a toast says so).
    Take BeforeStone(GameLogic& logic, BoardPoint p);
    // After that stone: true while the opening still runs (the computer's reply is its business).
    bool AfterStone(GameLogic& logic);
    // The finished opening's swaps for the record ("3,4"), empty when there were none.
    std::string SwapsText() const;

private:
    friend class Singleton<GameOpening>;
    GameOpening();
    // After every change: the input colours, then the computer's step if it is its turn.
    void Advance(GameLogic& logic, bool fromStone);
    void RunComputerStep(GameLogic& logic);
    // The computer's decision, back on the main thread.
    void ApplyComputer(std::uint64_t game, const OpeningDecision& decision);
    void Changed() { ++revision_; }

    OpeningFlow flow_;
    int personPlayer_ = 0;
    bool againstComputer_ = false;
    std::uint64_t revision_ = 0;
    std::uint64_t game_ = 0;  // the game a computer step was started for
    bool computerBusy_ = false;
    bool applying_ = false;
    std::vector<BoardPoint> preset_;  // stones of the next game's start
    bool presetting_ =
        false;  // they are being played  // the computer's stones are being played: no new step is started
};
