// Named openings (recognised in every symmetry), the opening rules' steps, and the computer's
// opening decisions against a judge whose scores the cases set.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "data/ConfigLoadTool.h"
#include "game/GameOpening.h"
#include "game/NamedOpening.h"
#include "game/OpeningAdvisor.h"
#include "game/OpeningRule.h"

namespace {

std::shared_ptr<OpeningDataConfig> ShippedOpenings() {
    std::ifstream in(std::string(GOMOKU_BUILD_ASSETS) + "/Config/OpeningData.json");
    std::stringstream text;
    text << in.rdbuf();
    auto table = ConfigLoadTool::LoadConfig<OpeningDataConfig, OpeningData>(text.str(), "Config/OpeningData");
    EXPECT_TRUE(table) << table.error().ToString();
    return table ? table.value() : std::make_shared<OpeningDataConfig>();
}

BoardPoint At(const char* coordinate) {
    return ParseBoardCoordinate(coordinate).value_or(BoardPoint{-1, -1});
}

TEST(NamedOpening, EveryOpeningIsRecognisedInAllEightSymmetries) {
    const auto table = ShippedOpenings();
    ASSERT_EQ(table->Count(), 26u);
    for (const OpeningData* record : table->GetDataList()) {
        const auto stones = OpeningStones(*record);
        ASSERT_TRUE(stones) << record->Code;
        for (int s = 0; s < kBoardSymmetries; ++s) {
            std::vector<BoardPoint> moves;
            for (const BoardPoint& p : *stones) moves.push_back(ApplySymmetry(s, p));
            moves.push_back({0, 0});  // later moves do not matter
            EXPECT_EQ(FindNamedOpening(moves, *table), record) << record->Code << " symmetry " << s;
        }
    }
}

TEST(NamedOpening, EveryStartInTheCentralSquareIsExactlyOneOpening) {
    // Black h8, White on one of its eight neighbours, Black anywhere free in the 5 x 5: each such
    // start is one of the 26, and all 26 turn up.
    const auto table = ShippedOpenings();
    std::set<std::string> seen;
    const BoardPoint centre = At("h8");
    for (int wy = -1; wy <= 1; ++wy)
        for (int wx = -1; wx <= 1; ++wx)
            for (int by = -2; by <= 2; ++by)
                for (int bx = -2; bx <= 2; ++bx) {
                    const BoardPoint w{centre.x + wx, centre.y + wy}, b{centre.x + bx, centre.y + by};
                    if (w == centre || b == centre || b == w) continue;
                    const OpeningData* found = FindNamedOpening({centre, w, b}, *table);
                    ASSERT_NE(found, nullptr) << BoardCoordinate(w) << " " << BoardCoordinate(b);
                    seen.insert(found->Code);
                }
    EXPECT_EQ(seen.size(), 26u);
}

TEST(NamedOpening, OtherStartsHaveNoNameAndLabelsFollowTheLanguage) {
    const auto table = ShippedOpenings();
    const struct {
        std::vector<const char*> moves;
    } none[] = {{{"h8", "h9"}}, {{"g8", "g9", "g10"}}, {{"h8", "h10", "h11"}}, {{"h8", "h9", "h11"}}, {{}}};
    for (const auto& c : none) {
        std::vector<BoardPoint> moves;
        for (const char* m : c.moves) moves.push_back(At(m));
        EXPECT_EQ(FindNamedOpening(moves, *table), nullptr) << moves.size();
    }
    const OpeningData* keigetsu = FindNamedOpening({At("h8"), At("g8"), At("f7")}, *table);  // 2D turned
    ASSERT_NE(keigetsu, nullptr);
    EXPECT_EQ(OpeningLabel(*keigetsu, EAppLanguage::English), "2D Keigetsu");
    EXPECT_EQ(OpeningLabel(*keigetsu, EAppLanguage::Chinese), "溪月");
    EXPECT_FALSE(ParseBoardCoordinate("p8"));
    EXPECT_FALSE(ParseBoardCoordinate("h16"));
    EXPECT_FALSE(ParseBoardCoordinate("h08"));
    EXPECT_EQ(BoardCoordinate(At("a15")), "a15");
}

// ---- Opening rules ----

using K = OpeningStepKind;

// One action of a scripted opening and the step it must meet first.
struct Act {
    K kind;
    int player;
    const char* point = nullptr;  // Place, PlaceOffers, PickOffer
    std::optional<OpeningChoice> choice = std::nullopt;
    int declare = 0;
};

void Play(OpeningFlow& flow, const std::vector<Act>& acts) {
    for (std::size_t i = 0; i < acts.size(); ++i) {
        const Act& a = acts[i];
        ASSERT_FALSE(flow.Done()) << "act " << i;
        const OpeningStep step = flow.Current();
        ASSERT_EQ(step.kind, a.kind) << "act " << i;
        ASSERT_EQ(step.player, a.player) << "act " << i;
        bool ok = false;
        if (a.kind == K::Place || a.kind == K::PlaceOffers) ok = flow.Place(At(a.point));
        if (a.kind == K::PickOffer) ok = flow.Pick(At(a.point));
        if (a.choice) ok = flow.Choose(*a.choice);
        if (a.kind == K::DeclareOffers) ok = flow.Declare(a.declare);
        ASSERT_TRUE(ok) << "act " << i;
    }
}

TEST(OpeningFlow, EachRuleWalksItsStepsToTheFirstFreeMove) {
    using C = OpeningChoice;
    const struct Case {
        const char* what;
        OpeningRule rule;
        std::vector<Act> acts;
        int blackPlayer;
        std::vector<int> swaps;
        std::size_t stones;
    } cases[] = {
        {"swap2, second player takes Black",
         OpeningRule::Swap2,
         {{K::Place, 0, "h8"},
          {K::Place, 0, "a1"},
          {K::Place, 0, "j9"},
          {K::Swap2Choice, 1, nullptr, C::TakeBlack}},
         1,
         {3},
         3},
        {"swap2, second player stays White",
         OpeningRule::Swap2,
         {{K::Place, 0, "h8"},
          {K::Place, 0, "h9"},
          {K::Place, 0, "j9"},
          {K::Swap2Choice, 1, nullptr, C::StayWhite}},
         0,
         {},
         3},
        {"swap2, two more stones, first player takes White",
         OpeningRule::Swap2,
         {{K::Place, 0, "h8"},
          {K::Place, 0, "h9"},
          {K::Place, 0, "j9"},
          {K::Swap2Choice, 1, nullptr, C::PlaceTwo},
          {K::Place, 1, "g7"},
          {K::Place, 1, "i7"},
          {K::SwapQuestion, 0, nullptr, C::Swap}},
         1,
         {5},
         5},
        {"soosorv, both swaps taken",
         OpeningRule::Soosorv8,
         {{K::Place, 0, "h8"},
          {K::Place, 0, "i9"},
          {K::Place, 0, "j10"},
          {K::SwapQuestion, 1, nullptr, C::Swap},
          {K::Place, 0, "g9"},  // the first player now holds White
          {K::DeclareOffers, 0, nullptr, std::nullopt, 2},
          {K::SwapQuestion, 1, nullptr, C::Swap},
          {K::PlaceOffers, 0, "g7"},
          {K::PlaceOffers, 0, "k11"},
          {K::PickOffer, 1, "k11"}},
         0,
         {3, 4},
         5},
        {"taraguchi, move 5 played and kept",
         OpeningRule::Taraguchi10,
         {{K::Place, 0, "h8"},
          {K::SwapQuestion, 1, nullptr, C::Keep},
          {K::Place, 1, "h9"},
          {K::SwapQuestion, 0, nullptr, C::Swap},
          {K::Place, 1, "j10"},  // the second player now holds Black
          {K::SwapQuestion, 0, nullptr, C::Keep},
          {K::Place, 0, "k7"},
          {K::SwapQuestion, 1, nullptr, C::Keep},
          {K::FifthChoice, 1, nullptr, C::PlayFifth},
          {K::Place, 1, "l8"},
          {K::SwapQuestion, 0, nullptr, C::Keep}},
         1,
         {2},
         5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OpeningFlow flow(c.rule);
        Play(flow, c.acts);
        EXPECT_TRUE(flow.Done());
        EXPECT_EQ(flow.BlackPlayer(), c.blackPlayer);
        EXPECT_EQ(flow.SwapsAfter(), c.swaps);
        EXPECT_EQ(flow.Stones().size(), c.stones);
        EXPECT_TRUE(flow.Offers().empty());
    }
    EXPECT_TRUE(OpeningFlow(OpeningRule::None).Done());
}

TEST(OpeningFlow, RefusesWhatTheStepDoesNotAllow) {
    OpeningFlow soosorv(OpeningRule::Soosorv8);
    EXPECT_FALSE(soosorv.Place(At("h9")));  // move 1 must be the centre
    EXPECT_FALSE(soosorv.Choose(OpeningChoice::Swap));
    EXPECT_FALSE(soosorv.Declare(3));
    ASSERT_TRUE(soosorv.Place(At("h8")));
    EXPECT_FALSE(soosorv.Place(At("h8")));   // taken
    EXPECT_FALSE(soosorv.Place(At("h10")));  // outside the 3 x 3
    ASSERT_TRUE(soosorv.Place(At("h9")));
    EXPECT_FALSE(soosorv.Place(At("h11")));  // outside the 5 x 5
    ASSERT_TRUE(soosorv.Place(At("h10")));
    EXPECT_EQ(soosorv.Current().kind, K::SwapQuestion);
    EXPECT_FALSE(soosorv.Choose(OpeningChoice::TakeBlack));
    ASSERT_TRUE(soosorv.Choose(OpeningChoice::Keep));
    ASSERT_TRUE(soosorv.Place(At("i9")));
    EXPECT_FALSE(soosorv.Declare(0));
    EXPECT_FALSE(soosorv.Declare(9));
    ASSERT_TRUE(soosorv.Declare(3));
    ASSERT_TRUE(soosorv.Choose(OpeningChoice::Keep));
    EXPECT_EQ(soosorv.Current().count, 3);
    ASSERT_TRUE(soosorv.Place(At("g7")));
    EXPECT_FALSE(soosorv.Place(At("g7")));  // the same offer twice
    EXPECT_EQ(soosorv.Current().count, 2);
    EXPECT_FALSE(soosorv.Pick(At("g7")));  // offers are not complete yet
    ASSERT_TRUE(soosorv.Place(At("a1")));
    ASSERT_TRUE(soosorv.Place(At("o15")));
    EXPECT_EQ(soosorv.Current().kind, K::PickOffer);
    EXPECT_FALSE(soosorv.Pick(At("b2")));  // not an offer
    ASSERT_TRUE(soosorv.Pick(At("a1")));
    EXPECT_EQ(soosorv.Stones().back(), At("a1"));

    // Taraguchi's squares grow one line a move.
    OpeningFlow taraguchi(OpeningRule::Taraguchi10);
    ASSERT_TRUE(taraguchi.Place(At("h8")));
    ASSERT_TRUE(taraguchi.Choose(OpeningChoice::Keep));
    EXPECT_FALSE(taraguchi.Place(At("h10")));
    ASSERT_TRUE(taraguchi.Place(At("g7")));
    ASSERT_TRUE(taraguchi.Choose(OpeningChoice::Keep));
    EXPECT_FALSE(taraguchi.Place(At("h11")));
    ASSERT_TRUE(taraguchi.Place(At("h10")));
    ASSERT_TRUE(taraguchi.Choose(OpeningChoice::Keep));
    EXPECT_FALSE(taraguchi.Place(At("h12")));
    ASSERT_TRUE(taraguchi.Place(At("h11")));
    ASSERT_TRUE(taraguchi.Choose(OpeningChoice::Keep));
    ASSERT_TRUE(taraguchi.Choose(OpeningChoice::PlaceOffers));
    EXPECT_EQ(taraguchi.Current().kind, K::PlaceOffers);
    EXPECT_EQ(taraguchi.Current().count, 10);
    EXPECT_TRUE(taraguchi.Allows(At("a1")));  // offers go anywhere
}

TEST(OpeningFlow, OffersMayNotMirrorEachOtherInThePositionsOwnSymmetry) {
    // h8 h9 h10 with White h7 is symmetric left to right: g6 and i6 are the same offer, g6 and
    // g10 are not.
    OpeningFlow flow(OpeningRule::Soosorv8);
    for (const char* p : {"h8", "h9", "h10"}) ASSERT_TRUE(flow.Place(At(p)));
    ASSERT_TRUE(flow.Choose(OpeningChoice::Keep));
    ASSERT_TRUE(flow.Place(At("h7")));
    ASSERT_TRUE(flow.Declare(3));
    ASSERT_TRUE(flow.Choose(OpeningChoice::Keep));
    ASSERT_TRUE(flow.Place(At("g6")));
    EXPECT_FALSE(flow.Allows(At("i6")));
    EXPECT_TRUE(flow.Allows(At("g10")));
    EXPECT_TRUE(SymmetricInPosition(flow.Stones(), At("g6"), At("i6")));
    EXPECT_FALSE(SymmetricInPosition({At("h8"), At("i9")}, At("g6"), At("i6")));
}

TEST(OpeningFlow, NamesReadBackAndAFinishedOpeningKeepsItsSwaps) {
    for (OpeningRule r :
         {OpeningRule::None, OpeningRule::Swap2, OpeningRule::Soosorv8, OpeningRule::Taraguchi10})
        EXPECT_EQ(ParseOpeningRule(OpeningRuleName(r)), r);
    EXPECT_FALSE(ParseOpeningRule("swap3"));
    const OpeningFlow done = OpeningFlow::Finished(OpeningRule::Swap2, {At("h8"), At("h9"), At("h10")}, {3});
    EXPECT_TRUE(done.Done());
    EXPECT_EQ(done.BlackPlayer(), 1);
    EXPECT_EQ(done.SwapsAfter(), std::vector<int>{3});
}

TEST(OpeningFlow, EachRuleSetOffersOnlyItsOwnOpeningRules) {
    // Swap2 for freestyle and standard, Soosorv-8 and Taraguchi-10 for renju, nothing for caro:
    // the choice steps through exactly these, from none and back to none.
    const struct {
        RuleSet rules;
        std::vector<OpeningRule> offered;
    } cases[] = {
        {RuleSet::Freestyle, {OpeningRule::None, OpeningRule::Swap2}},
        {RuleSet::Standard, {OpeningRule::None, OpeningRule::Swap2}},
        {RuleSet::Renju, {OpeningRule::None, OpeningRule::Soosorv8, OpeningRule::Taraguchi10}},
        {RuleSet::Caro, {OpeningRule::None}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.rules));
        std::vector<OpeningRule> stepped{OpeningRule::None};
        for (OpeningRule r = GameOpening::NextRule(OpeningRule::None, c.rules); r != OpeningRule::None;
             r = GameOpening::NextRule(r, c.rules)) {
            stepped.push_back(r);
            ASSERT_LE(stepped.size(), 4u);
        }
        EXPECT_EQ(stepped, c.offered);
        for (OpeningRule r :
             {OpeningRule::None, OpeningRule::Swap2, OpeningRule::Soosorv8, OpeningRule::Taraguchi10}) {
            const bool offered = std::find(c.offered.begin(), c.offered.end(), r) != c.offered.end();
            EXPECT_EQ(OpeningRuleFits(r, c.rules), offered) << OpeningRuleName(r);
        }
    }
}

// ---- The computer's decisions ----

// Scores a position from a table of the last stone's point (for the side to move), 0 otherwise;
// counts the calls.
class TableJudge : public PositionJudge {
public:
    std::map<std::pair<int, int>, int> lastStone;
    std::set<std::pair<int, int>> winsAfter;  // last stones after which the side to move wins by force
    int fixed = 0;
    int calls = 0;
    int Score(const std::vector<BoardPoint>& stones, bool) override {
        ++calls;
        if (stones.empty()) return fixed;
        auto it = lastStone.find({stones.back().x, stones.back().y});
        return it == lastStone.end() ? fixed : it->second;
    }
    bool ForcedWin(const std::vector<BoardPoint>& stones) override {
        return !stones.empty() && winsAfter.count({stones.back().x, stones.back().y}) > 0;
    }
};

OpeningFlow SoosorvAt(OpeningStepKind kind, int declare = 2) {
    OpeningFlow flow(OpeningRule::Soosorv8);
    for (const char* p : {"h8", "i9", "j10"}) flow.Place(At(p));
    if (kind == K::SwapQuestion) return flow;
    flow.Choose(OpeningChoice::Keep);
    if (kind == K::Place) return flow;
    flow.Place(At("g9"));
    if (kind == K::DeclareOffers) return flow;
    flow.Declare(declare);
    flow.Choose(OpeningChoice::Keep);
    return flow;
}

TEST(OpeningAdvisor, SwapsTowardsTheColourItsSearchPrefers) {
    std::mt19937 rng(1);
    // After three stones White is to move; the swap question is White's own.
    for (const auto& [score, expected] :
         {std::pair{-40, OpeningChoice::Swap}, std::pair{40, OpeningChoice::Keep}}) {
        TableJudge judge;
        judge.fixed = score;
        EXPECT_EQ(DecideOpeningStep(SoosorvAt(K::SwapQuestion), judge, rng).choice, expected) << score;
    }
    // Swap2's second player: a clear edge for White stays, for Black takes it, else two more.
    OpeningFlow swap2(OpeningRule::Swap2);
    for (const char* p : {"h8", "h9", "j9"}) swap2.Place(At(p));
    for (const auto& [score, expected] :
         {std::pair{300, OpeningChoice::StayWhite}, std::pair{-300, OpeningChoice::TakeBlack},
          std::pair{10, OpeningChoice::PlaceTwo}}) {
        TableJudge judge;
        judge.fixed = score;
        EXPECT_EQ(DecideOpeningStep(swap2, judge, rng).choice, expected) << score;
    }
}

TEST(OpeningAdvisor, AForcedWinForWhiteOutweighsEveryScore) {
    // The searches like g7 best for Black and i7 for White, but White's solvers win by force
    // after k11: Black leaves it out of its offers, and White, given it, takes it.
    std::mt19937 rng(1);
    TableJudge judge;
    judge.fixed = 100;
    judge.lastStone[{At("g7").x, At("g7").y}] = -300;
    judge.lastStone[{At("k11").x, At("k11").y}] = -400;
    judge.lastStone[{At("i7").x, At("i7").y}] = 200;
    judge.winsAfter.insert({At("k11").x, At("k11").y});
    OpeningFlow flow = SoosorvAt(K::PlaceOffers, 2);
    const OpeningDecision offers = DecideOpeningStep(flow, judge, rng);
    ASSERT_EQ(offers.points.size(), 2u);
    EXPECT_EQ(offers.points[0], At("g7"));
    EXPECT_NE(offers.points[1], At("k11"));
    OpeningFlow given = SoosorvAt(K::PlaceOffers, 3);
    for (const char* p : {"g7", "i7", "k11"}) ASSERT_TRUE(given.Place(At(p)));
    const OpeningDecision pick = DecideOpeningStep(given, judge, rng);
    ASSERT_EQ(pick.points.size(), 1u);
    EXPECT_EQ(pick.points[0], At("k11"));
}

TEST(OpeningAdvisor, OffersLeaveWhiteLeastAndWhitePicksItsBest) {
    std::mt19937 rng(1);
    TableJudge judge;
    judge.fixed = 100;  // most fifth moves leave White well off
    judge.lastStone[{At("g7").x, At("g7").y}] = -300;
    judge.lastStone[{At("k11").x, At("k11").y}] = -200;
    judge.lastStone[{At("i7").x, At("i7").y}] = -250;
    OpeningFlow flow = SoosorvAt(K::PlaceOffers, 2);
    const OpeningDecision offers = DecideOpeningStep(flow, judge, rng);
    ASSERT_EQ(offers.points.size(), 2u);
    EXPECT_EQ(offers.points[0], At("g7"));
    EXPECT_EQ(offers.points[1], At("i7"));
    for (const BoardPoint& p : offers.points) ASSERT_TRUE(flow.Place(p));

    const OpeningDecision pick = DecideOpeningStep(flow, judge, rng);
    ASSERT_EQ(pick.points.size(), 1u);
    EXPECT_EQ(pick.points[0], At("i7"));  // -250 is White's better one
    EXPECT_TRUE(flow.Pick(pick.points[0]));
}

// Scores by the last stone's point with a table each for the quick and the deep search (for the
// side to move), `otherwise` for the points in neither.
class TwoDepthJudge : public PositionJudge {
public:
    std::map<std::pair<int, int>, int> quick, deep;
    int otherwise = 500;
    int Score(const std::vector<BoardPoint>& stones, bool isDeep) override {
        const auto& table = isDeep ? deep : quick;
        auto it = stones.empty() ? table.end() : table.find({stones.back().x, stones.back().y});
        return it == table.end() ? otherwise : it->second;
    }
    void Set(const char* point, int q, int d) {
        quick[{At(point).x, At(point).y}] = q;
        deep[{At(point).x, At(point).y}] = d;
    }
};

TEST(OpeningAdvisor, BalancedStonesFollowTheDeepSearchLeaningToWhite) {
    // White's move 2 of Taraguchi-10, in the central 3 x 3; Black is to move after it, so the
    // scores are Black's. The quick search finds g7, i7 and h9 even; the deep one finds g7 good for
    // Black by 20, i7 good for White by 40 and h9 lost for White: the aim is White slightly ahead,
    // so i7, in every game.
    auto moveTwo = [] {
        OpeningFlow flow(OpeningRule::Taraguchi10);
        flow.Place(At("h8"));
        flow.Choose(OpeningChoice::Keep);
        return flow;
    };
    for (unsigned seed = 1; seed <= 8; ++seed) {
        std::mt19937 rng(seed);
        TwoDepthJudge judge;
        judge.Set("g7", 0, 20);
        judge.Set("i7", 0, -40);
        judge.Set("h9", 0, 600);
        const OpeningDecision d = DecideOpeningStep(moveTwo(), judge, rng);
        ASSERT_EQ(d.points.size(), 1u);
        EXPECT_EQ(d.points[0], At("i7")) << seed;
    }
    // Two about as even are drawn from at random, so games differ.
    std::set<std::pair<int, int>> chosen;
    for (unsigned seed = 1; seed <= 12; ++seed) {
        std::mt19937 rng(seed);
        TwoDepthJudge judge;
        judge.Set("g7", 0, -30);
        judge.Set("i7", 0, -45);
        const OpeningDecision d = DecideOpeningStep(moveTwo(), judge, rng);
        ASSERT_EQ(d.points.size(), 1u);
        chosen.emplace(d.points[0].x, d.points[0].y);
    }
    EXPECT_EQ(chosen, (std::set<std::pair<int, int>>{{At("g7").x, At("g7").y}, {At("i7").x, At("i7").y}}));
}

TEST(OpeningAdvisor, OffersTheQuickSearchLikesButTheDeepOneRefutesAreLeftOut) {
    // White to move after each offer: the quick search ranks g7, i7, k11, g10 best for Black, the
    // deep one finds g7 a good move for White after all.
    std::mt19937 rng(1);
    TwoDepthJudge judge;
    judge.otherwise = 200;
    judge.Set("g7", -300, 400);
    judge.Set("i7", -280, -280);
    judge.Set("k11", -260, -100);
    judge.Set("g10", -240, -240);
    const OpeningDecision offers = DecideOpeningStep(SoosorvAt(K::PlaceOffers, 2), judge, rng);
    EXPECT_EQ(offers.points, (std::vector<BoardPoint>{At("i7"), At("g10")}));
}

TEST(OpeningAdvisor, DeclaresTheOffersThatLeaveWhitesPickAboutEven) {
    // White to move after each fifth move; Black offers its best ones and White picks the best of
    // those for itself, so with n offers White gets the n-th best. Black's four best leave White
    // -300, -200, -100 and +60: four offers leave White slightly ahead. When even Black's best
    // leaves White ahead, one.
    const struct {
        int best, second, third, fourth;
        int declared;
    } cases[] = {{-300, -200, -100, 60, 4}, {-300, 70, 300, 400, 2}, {90, 200, 300, 400, 1}};
    for (const auto& c : cases) {
        std::mt19937 rng(1);
        TwoDepthJudge judge;
        judge.otherwise = 1000;
        judge.Set("g7", c.best, c.best);
        judge.Set("i7", c.second, c.second);
        judge.Set("k11", c.third, c.third);
        judge.Set("g10", c.fourth, c.fourth);
        EXPECT_EQ(DecideOpeningStep(SoosorvAt(K::DeclareOffers), judge, rng).declare, c.declared) << c.best;
    }
}

TEST(OpeningAdvisor, TaraguchisTenOffersComeWithTheChoiceToPlaceThem) {
    OpeningFlow flow(OpeningRule::Taraguchi10);
    for (const char* p : {"h8", "h9", "j10", "k7"}) {
        ASSERT_TRUE(flow.Place(At(p)));
        ASSERT_TRUE(flow.Choose(OpeningChoice::Keep));
    }
    ASSERT_EQ(flow.Current().kind, K::FifthChoice);
    std::mt19937 rng(1);
    TableJudge judge;
    // Every fifth move leaves White (to move) behind: even White's best pick does, so offers.
    judge.fixed = -100;
    const OpeningDecision d = DecideOpeningStep(flow, judge, rng);
    ASSERT_EQ(d.choice, OpeningChoice::PlaceOffers);
    ASSERT_TRUE(flow.Choose(OpeningChoice::PlaceOffers));
    ASSERT_EQ(d.points.size(), 10u);
    for (const BoardPoint& p : d.points) EXPECT_TRUE(flow.Place(p));  // none mirrors another
    EXPECT_EQ(flow.Current().kind, K::PickOffer);
    // A fifth move White stands well after: Black plays it instead, and no offers come along.
    judge.fixed = 100;
    OpeningFlow again(OpeningRule::Taraguchi10);
    for (const char* p : {"h8", "h9", "j10", "k7"}) {
        again.Place(At(p));
        again.Choose(OpeningChoice::Keep);
    }
    const OpeningDecision play = DecideOpeningStep(again, judge, rng);
    EXPECT_EQ(play.choice, OpeningChoice::PlayFifth);
    EXPECT_TRUE(play.points.empty());
}

TEST(OpeningAdvisor, BalancedStonesAreLegalAndDifferFromGameToGame) {
    std::set<std::vector<std::pair<int, int>>> seen;
    for (unsigned seed = 1; seed <= 6; ++seed) {
        std::mt19937 rng(seed);
        TableJudge judge;
        OpeningFlow flow(OpeningRule::Soosorv8);
        const OpeningDecision d = DecideOpeningStep(flow, judge, rng);
        ASSERT_EQ(d.points.size(), 3u);
        std::vector<std::pair<int, int>> key;
        for (const BoardPoint& p : d.points) {
            EXPECT_TRUE(flow.Place(p)) << seed;  // centre, 3 x 3, 5 x 5
            key.emplace_back(p.x, p.y);
        }
        seen.insert(key);
    }
    EXPECT_GT(seen.size(), 1u);
}

}  // namespace
