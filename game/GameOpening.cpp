/*
 * Runs the opening phase of a game, from the chosen rule to the moment the colours are settled and
 * free play begins. OnGameStart builds a fresh flow, which then moves on through stones
 * (BeforeStone, AfterStone), answers and declarations, and through the computer's own decisions.
 * Advance is the hub after a step: it shows the offers, sets the person's colour and starts the
 * computer's step when one is due. That step is judged on a worker with a copy of the flow and
 * comes back to ApplyComputer on the main thread. A game number, raised at each start, lets
 * results of an earlier game be recognised and dropped.
 */
#include "game/GameOpening.h"

#include <atomic>
#include <cstdlib>
#include <limits>

#include "data/ConfigManager.h"
#include "framework/Loom.h"
#include "game/CommonFunction.h"
#include "game/GameLogic.h"
#include "game/GomokuInterface.h"
#include "game/NamedOpening.h"
#include "game/OpeningAdvisor.h"
#include "runtime/core/Clock.h"
#include "runtime/core/Log.h"
#include "runtime/core/Prefs.h"
#include "runtime/core/Random.h"

namespace {

constexpr const char* kTag = "GameOpening";
constexpr const char* kRuleKey = "Gomoku_openingRule";
constexpr int kQuickLevel = 4;   // screening a candidate: about 10,000 nodes
constexpr int kDeepLevel = 6;    // the last few candidates: about 65,000 nodes
constexpr int kDeeperLevel = 7;  // and a step deeper: about 180,000 nodes
constexpr double kComputerPause = 1.0;

// Text ids of the prompts, buttons and toasts.
enum Text : std::uint32_t {
    kSwap2Three = 700,
    kSwap2Choice = 701,
    kSwap2Two = 702,
    kSwap2Colour = 703,
    kPlaceAnywhere = 704,
    kPlaceInSquare = 705,
    kPlaceCentre = 706,
    kSwapQuestion = 707,
    kDeclare = 708,
    kPlaceOffers = 709,
    kPickOffer = 710,
    kFifthChoice = 711,
    kYou = 720,
    kComputer = 721,
    kFirstPlayer = 722,
    kSecondPlayer = 723,
    kBlack = 724,
    kWhite = 725,
    kComputerSwaps = 726,
    kComputerKeeps = 727,
    kComputerDeclares = 728,
    kRefused = 729,
    kComputerTwoMore = 737,
    kComputerOffers = 738,
};

// The game a worker's judging belongs to; a judge of an earlier game stops at once.
std::atomic<std::uint64_t> gCurrentGame{0};

// The search goes on behind the inserted value, so a value that contains the key is not replaced
// again. The key must not be empty: an empty one is found at every position and the loop would not
// end.
void Replace(std::string& text, const std::string& key, const std::string& value) {
    for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
        text.replace(at, key.size(), value);
}

std::string Tr(std::uint32_t id, EAppLanguage language) {
    return CommonFunction::GetConstString(id, language);
}

// The engine's own search as the advisor's judge: the score of the search summary, for the side
// to move. It borrows the game's engine, whose position the caller restores afterwards.
class EngineJudge : public PositionJudge {
public:
    EngineJudge(std::shared_ptr<AIInterface> engine, std::uint64_t game)
        : engine_(std::move(engine)), game_(game) {}
    // A deep score is an integer mean, so 40 and 61 give 50. For a game that is no longer current
    // the searches return 0, which means nothing; ApplyComputer drops that decision by its game
    // number.
    int Score(const std::vector<BoardPoint>& stones, bool deep) override {
        if (!deep) return Search(stones, kQuickLevel);
        // The score swings between odd and even depths: the mean of two a step apart.
        return (Search(stones, kDeepLevel) + Search(stones, kDeeperLevel)) / 2;
    }
    // The stones are replayed from an empty position, then either of the two searches finding
    // something counts as a win; the second runs only when the first finds nothing. An engine of
    // another class cannot be asked and gives false.
    bool ForcedWin(const std::vector<BoardPoint>& stones) override {
        auto* library = dynamic_cast<GomokuInterface*>(engine_.get());
        if (library == nullptr || gCurrentGame.load() != game_) return false;
        engine_->PluginReStart();
        for (const BoardPoint& s : stones) engine_->PluginTurn(s.x, s.y);
        return library->GetVcfNode(-1) > 0 || library->GetVctNode(-1) > 0;
    }

private:
    // The game is checked on entry, before the engine's position is touched. The score is read
    // from the log text: the 6 skips the length of "score ", so "score -35" gives -35. A log
    // without it, or an engine that has no log, gives 0, the same as an even position.
    int Search(const std::vector<BoardPoint>& stones, int level) {
        if (gCurrentGame.load() != game_) return 0;
        engine_->PluginReStart();
        for (const BoardPoint& s : stones) engine_->PluginTurn(s.x, s.y);
        engine_->PluginGetLevelBest(level);
        auto* library = dynamic_cast<GomokuInterface*>(engine_.get());
        const std::string log = library != nullptr ? library->GetLogText() : std::string();
        const std::size_t at = log.find("score ");
        return at == std::string::npos ? 0 : std::atoi(log.c_str() + at + 6);
    }

    std::shared_ptr<AIInterface> engine_;
    std::uint64_t game_;
};

// Without a hint service the text goes to the log, so callers need not check for one.
void Toast(GameLogic& logic, const std::string& text) {
    if (logic.Services().showHint)
        logic.Services().showHint(text);
    else
        rt::Log::Info(kTag, text);
}

}  // namespace

GameOpening::GameOpening() = default;

// The preference is a plain number, so it is checked before the cast: -1, or a value above the
// last rule, reads as None. Taraguchi10 has to stay the highest enumerator, or rules after it
// would be rejected here.
OpeningRule GameOpening::ChosenRule() const {
    const auto stored = static_cast<std::int32_t>(rt::Prefs::GetInt(kRuleKey, 0));
    if (stored < 0 || stored > static_cast<std::int32_t>(OpeningRule::Taraguchi10)) return OpeningRule::None;
    return static_cast<OpeningRule>(stored);
}

// The enumerator's number is what gets stored, so renumbering the rules would change the meaning
// of saved choices.
void GameOpening::ChooseRule(OpeningRule rule) {
    rt::Prefs::SetInt(kRuleKey, static_cast<std::int32_t>(rule));
}

// Steps through the rules that suit this rule set and wraps at the end: with three of them, index
// 2 leads to (2 + 1) % 3 = 0. A rule that is not among them gives None.
OpeningRule GameOpening::NextRule(OpeningRule rule, RuleSet rules) {
    const std::vector<OpeningRule> order = OpeningRulesOf(rules);
    for (std::size_t i = 0; i < order.size(); ++i)
        if (order[i] == rule) return order[(i + 1) % order.size()];
    return OpeningRule::None;
}

// A negative personPlayer_ means both players are people at this board, so each open step is a
// person's. Done is tested first, so a finished flow is not asked for its current step.
bool GameOpening::PersonActs() const {
    return !flow_.Done() && (personPlayer_ < 0 || flow_.Current().player == personPlayer_);
}

// The opening table has to be loaded before this is called, as it is dereferenced directly.
const OpeningData* GameOpening::NamedOpeningOf(const std::vector<BoardPoint>& moves) {
    return FindNamedOpening(moves, *ConfigManager::Instance().OpeningData);
}

std::string GameOpening::Prompt(EAppLanguage language) const {
    if (flow_.Done()) return {};
    const OpeningStep step = flow_.Current();
    const std::uint32_t whoId = personPlayer_ < 0 ? (step.player == 0 ? kFirstPlayer : kSecondPlayer)
                                : step.player == personPlayer_ ? kYou
                                                               : kComputer;
    std::uint32_t id = kPlaceAnywhere;
    const bool swap2 = flow_.Rule() == OpeningRule::Swap2;
    switch (step.kind) {
        case OpeningStepKind::Place:
            // The order of the tests matters: Swap2 is settled by its stone count alone, below
            // three or not, and the area is looked at only for the other rules.
            id = swap2 && flow_.Stones().size() < 3 ? kSwap2Three
                 : swap2                            ? kSwap2Two
                 : step.area == 0                   ? kPlaceCentre
                 : step.area > 0                    ? kPlaceInSquare
                                                    : kPlaceAnywhere;
            break;
        case OpeningStepKind::Swap2Choice:
            id = kSwap2Choice;
            break;
        case OpeningStepKind::SwapQuestion:
            id = swap2 ? kSwap2Colour : kSwapQuestion;
            break;
        case OpeningStepKind::DeclareOffers:
            id = kDeclare;
            break;
        case OpeningStepKind::PlaceOffers:
            id = kPlaceOffers;
            break;
        case OpeningStepKind::PickOffer:
            id = kPickOffer;
            break;
        case OpeningStepKind::FifthChoice:
            id = kFifthChoice;
            break;
    }
    // The translated text carries numbered placeholders whose meaning depends on the step; {0} is
    // the acting player in each of them. A placeholder that a translation leaves out is simply not
    // filled.
    std::string text = Tr(id, language);
    Replace(text, "{0}", Tr(whoId, language));
    if (step.kind == OpeningStepKind::Place) {
        Replace(text, "{1}", std::to_string(step.moveNumber));
        Replace(text, "{2}", Tr(step.stone == ChessType::Black ? kBlack : kWhite, language));
        // The area is a distance from the centre, so the side of the square is twice that plus the
        // centre line: area 2 gives 5.
        Replace(text, "{3}", std::to_string(2 * step.area + 1));
    } else if (step.kind == OpeningStepKind::DeclareOffers) {
        Replace(text, "{1}", "1-" + std::to_string(step.count));
    } else if (step.kind == OpeningStepKind::PlaceOffers) {
        Replace(text, "{1}", std::to_string(flow_.DeclaredOffers()));
        Replace(text, "{2}", std::to_string(step.count));
    }
    return text;
}

// Joins the numbers with commas, so 1, 2 and 4 become "1,2,4"; without swaps the text is empty.
std::string GameOpening::SwapsText() const {
    std::string out;
    for (int n : flow_.SwapsAfter()) out += (out.empty() ? "" : ",") + std::to_string(n);
    return out;
}

void GameOpening::OnGameStart(GameLogic& logic, GameModel model, bool personFirst) {
    OpeningRule rule =
        (model == GameModel::AI || model == GameModel::Double) ? ChosenRule() : OpeningRule::None;
    // The stored rule may belong to the other rule set, since the preference is kept apart from
    // it; such a rule counts as no opening at all.
    if (!OpeningRuleFits(rule, logic.GetRuleSet())) rule = OpeningRule::None;
    flow_ = OpeningFlow(rule);
    // Players are numbered by who begins: 0 is the first and 1 the second, whatever colours the
    // swaps give them later.
    personPlayer_ = model == GameModel::Double ? -1 : (personFirst ? 0 : 1);
    againstComputer_ = model == GameModel::AI;
    computerBusy_ = false;
    // From here on a judge of the previous game gives up at its next check, and its decision no
    // longer matches in ApplyComputer.
    gCurrentGame.store(++game_);
    if (IBoardView* view = logic.BoardView()) view->MarkOffers({});
    Changed();
    if (!preset_.empty()) {
        // The stones go on as moves; while they do, the computer does not answer them.
        const std::vector<BoardPoint> stones = std::move(preset_);
        // Emptied before the stones are played, so a preset serves one game only, also in a mode
        // that does not lay it out.
        preset_.clear();
        if (model == GameModel::AI || model == GameModel::Double) {
            // While this is set, BeforeStone passes stones without asking the flow and AfterStone
            // does not call Advance.
            presetting_ = true;
            for (const BoardPoint& p : stones) logic.PutChess(p);
            presetting_ = false;
            logic.SetGameState(GameStage::During);
            logic.SetPersonColour(model == GameModel::Double || personFirst ? ChessType::Black
                                                                            : ChessType::White);
        }
        Changed();
        return;
    }
    if (Active()) Advance(logic, false);
}

// Decides what becomes of a point before a stone is put there. Stone lets it go on the board,
// Handled means the flow took it as an offer and no stone follows, Refused means the step does not
// allow it. For an accepted stone the flow has already moved to its next step when AfterStone
// runs. A step that asks a question matches none of the kinds below, so the point is refused.
GameOpening::Take GameOpening::BeforeStone(GameLogic& logic, BoardPoint p) {
    if (!Active() || presetting_) return Take::Stone;
    const OpeningStepKind kind = flow_.Current().kind;
    bool ok = false;
    if (kind == OpeningStepKind::Place) ok = flow_.Place(p);
    if (kind == OpeningStepKind::PickOffer) ok = flow_.Pick(p);
    if (kind == OpeningStepKind::PlaceOffers && flow_.Place(p)) {
        Advance(logic, false);
        return Take::Handled;
    }
    if (!ok) {
        Toast(logic, Tr(kRefused, CommonFunction::CurrentLanguage()));
        return Take::Refused;
    }
    return Take::Stone;
}

// True means the opening, or the laying out of a preset, still decides what comes next; false
// leaves the game to normal play.
bool GameOpening::AfterStone(GameLogic& logic) {
    if (presetting_) return true;
    Advance(logic, true);
    return Active();
}

// The flow is asked last: Choose changes it, so a choice that comes out of turn or while the
// computer is deciding must be turned away before that. False means nothing has changed.
bool GameOpening::Answer(OpeningChoice choice) {
    GameLogic* logic = GameLogic::Instance();
    if (logic == nullptr || !PersonActs() || computerBusy_ || !flow_.Choose(choice)) return false;
    Advance(*logic, false);
    return true;
}

// Guarded in the same order as Answer, so a declaration out of turn leaves the flow as it was.
bool GameOpening::Declare(int offers) {
    GameLogic* logic = GameLogic::Instance();
    if (logic == nullptr || !PersonActs() || computerBusy_ || !flow_.Declare(offers)) return false;
    Advance(*logic, false);
    return true;
}

// fromStone tells whether a stone just put on the board led here. It matters only at the end of
// the opening, for who starts the computer's reply.
void GameOpening::Advance(GameLogic& logic, bool fromStone) {
    Changed();
    if (IBoardView* view = logic.BoardView()) view->MarkOffers(flow_.Offers());
    const ChessType turn = logic.GetCurChessTurn();
    const ChessType other = turn == ChessType::Black ? ChessType::White : ChessType::Black;
    // Step 1. Over: the colours the swaps left; the computer opens the free play when it is its turn.
    if (!Active()) {
        if (personPlayer_ < 0) {
            logic.SetPersonColour(ChessType::Black);
            return;
        }
        const ChessType person = PersonColour();
        logic.SetPersonColour(person);
        // After a stone, AfterStone returns false and its caller goes on with normal play, so
        // starting a search here as well would ask for a second move. After a swap or another
        // answer no stone follows, and the computer has to be started here.
        if (!fromStone && againstComputer_ && person != turn) logic.PutChessByAI();
        return;
    }
    // ApplyComputer may put several stones, and each can lead back here before it has finished;
    // going on would start another decision in the middle of this one. The test stands after step
    // 1, so a stone that ends the opening still settles the colours.
    if (applying_) return;
    // Step 2. The person's step: the board takes the stone the step asks for, nothing otherwise.
    const OpeningStepKind kind = flow_.Current().kind;
    const bool placing = kind == OpeningStepKind::Place || kind == OpeningStepKind::PlaceOffers ||
                         kind == OpeningStepKind::PickOffer;
    if (PersonActs()) {
        // At a question the person gets the colour that is not to move: with Black to move the
        // person is set to White, so a tap does not count as their stone. With two people at the
        // board the colour is left alone.
        if (personPlayer_ >= 0) logic.SetPersonColour(placing ? turn : other);
        return;
    }
    // Step 3. The computer's step (the board refuses stones meanwhile: the stage is Wait).
    RunComputerStep(logic);
}

void GameOpening::RunComputerStep(GameLogic& logic) {
    rt::Log::Info(kTag, "the computer decides step " +
                            std::to_string(static_cast<int>(flow_.Current().kind)) + " after " +
                            std::to_string(flow_.Stones().size()) + " stones");
    // Keeps Answer and Declare shut until ApplyComputer or a new game clears it.
    computerBusy_ = true;
    logic.SetGameState(GameStage::Wait);
    std::shared_ptr<AIInterface> engine = logic.GetAI() ? logic.GetAI() : std::make_shared<AIInterface>();
    // The worker gets its own copy, because the main thread may replace flow_ with that of a new
    // game while the judging runs.
    const OpeningFlow flow = flow_;
    const std::uint64_t game = game_;
    // Drawn from the program's one random source, so `--seed` repeats the computer's openings.
    const auto seed =
        static_cast<std::uint32_t>(rt::Random::Main().Range(0, std::numeric_limits<std::uint32_t>::max()));
    Loom::RunAsync([engine, flow, game, seed] {
        EngineJudge judge(engine, game);
        std::mt19937 rng(seed);
        const OpeningDecision decision = DecideOpeningStep(flow, judge, rng);
        // The judging moved the engine's position around: back to the game's stones.
        if (gCurrentGame.load() == game) {
            // Only for a game that is still current: the engine may be shared with its successor,
            // and replaying old stones would overwrite the new position.
            engine->PluginReStart();
            for (const BoardPoint& s : flow.Stones()) engine->PluginTurn(s.x, s.y);
        }
        rt::Clock::Main().WaitFor(kComputerPause);
        Loom::QueueOnMainThread([game, decision] { GameOpening::Instance().ApplyComputer(game, decision); });
    });
}

void GameOpening::ApplyComputer(std::uint64_t game, const OpeningDecision& d) {
    GameLogic* logic = GameLogic::Instance();
    // A stale decision leaves before computerBusy_ is touched, since by now that flag belongs to
    // the new game, whose own step may be under way.
    if (game != game_ || logic == nullptr || !Active()) return;
    computerBusy_ = false;
    // The stage has to leave Wait before any stone below is put, because the board refuses stones
    // in that stage.
    logic->SetGameState(flow_.Stones().empty() ? GameStage::Start : GameStage::During);
    const OpeningStep step = flow_.Current();
    const EAppLanguage language = CommonFunction::CurrentLanguage();
    applying_ = true;
    switch (step.kind) {
        case OpeningStepKind::Place:
        case OpeningStepKind::PickOffer: {
            std::vector<BoardPoint> points = d.points;
            // An empty decision must not stall the pick, so the first offer is taken.
            if (step.kind == OpeningStepKind::PickOffer && points.empty() && !flow_.Offers().empty())
                points = {flow_.Offers().front()};
            for (const BoardPoint& p : points) {
                // Once the turn passes to the other player the remaining points are dropped;
                // otherwise they would be played as that player's stones.
                if (!Active() || flow_.Current().player != step.player) break;
                logic->PutChess(p);
            }
            // A search that found nothing still keeps the game going: the first point the step allows.
            for (std::int32_t i = 0;
                 i < kBoardSize * kBoardSize && Active() && flow_.Current().player == step.player &&
                 flow_.Current().kind == OpeningStepKind::Place;
                 ++i) {
                // Starts at the centre and wraps round the edges, visiting each point at most
                // once. On a board of 15, i = 0 is (7,7), i = 8 is (0,7) and i = 15 is (7,8).
                const BoardPoint p{(kBoardSize / 2 + i % kBoardSize) % kBoardSize,
                                   (kBoardSize / 2 + i / kBoardSize) % kBoardSize};
                // Asking first avoids a refusal toast for each point the step does not allow.
                if (flow_.Allows(p)) logic->PutChess(p);
            }
            break;
        }
        case OpeningStepKind::PlaceOffers:
            // Offers go straight into the flow and not through PutChess, since they are markers
            // and not stones yet.
            for (const BoardPoint& p : d.points) flow_.Place(p);
            // If the decision brought too few valid offers, the rest are filled in row by row from
            // (0,0); points the flow rejects are passed over until it has enough.
            for (std::int32_t i = 0; i < kBoardSize * kBoardSize && Active() &&
                                     flow_.Current().kind == OpeningStepKind::PlaceOffers;
                 ++i)
                flow_.Place({i % kBoardSize, i / kBoardSize});
            break;
        case OpeningStepKind::DeclareOffers: {
            // A decision without a number declares one offer.
            const int n = d.declare > 0 ? d.declare : 1;
            flow_.Declare(n);
            std::string text = Tr(kComputerDeclares, language);
            Replace(text, "{0}", std::to_string(n));
            Toast(*logic, text);
            break;
        }
        case OpeningStepKind::Swap2Choice:
        case OpeningStepKind::SwapQuestion:
        case OpeningStepKind::FifthChoice: {
            // The choice used when the decision holds none, or holds one that the flow does not
            // accept at this step.
            const OpeningChoice fallback =
                step.kind == OpeningStepKind::Swap2Choice    ? OpeningChoice::StayWhite
                : step.kind == OpeningStepKind::SwapQuestion ? OpeningChoice::Keep
                                                             : OpeningChoice::PlayFifth;
            const OpeningChoice c = d.choice.value_or(fallback);
            if (!flow_.Choose(c)) flow_.Choose(fallback);
            // Offers chosen with the choice go on at once (the same player places them next).
            if (flow_.Current().kind == OpeningStepKind::PlaceOffers && flow_.Current().player == step.player)
                for (const BoardPoint& p : d.points) flow_.Place(p);
            // Zero stands for no toast, which is the case for PlayFifth.
            const std::uint32_t note = c == OpeningChoice::TakeBlack || c == OpeningChoice::Swap
                                           ? kComputerSwaps
                                       : c == OpeningChoice::PlaceTwo    ? kComputerTwoMore
                                       : c == OpeningChoice::PlaceOffers ? kComputerOffers
                                       : c == OpeningChoice::PlayFifth   ? 0
                                                                         : kComputerKeeps;
            if (note != 0) Toast(*logic, Tr(note, language));
            break;
        }
    }
    // Cleared before the Advance below, which would otherwise return early and leave the next step
    // unstarted.
    applying_ = false;
    // The stone that ended the opening has already handed the free play to whoever moves next.
    if (Active() || (step.kind != OpeningStepKind::Place && step.kind != OpeningStepKind::PickOffer))
        Advance(*logic, false);
}
