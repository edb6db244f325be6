// Every shipped level and challenge: read as the game reads it, its solutions proven against every
// defence the threat solver finds under both rules, each the shortest forced win of its rule with
// replies that hold out longest (the star limit and the title say that length), its first move
// unique where it says so, no two the same up to symmetry, and the tables, the scene's challenge
// count and the files agreeing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "game/ChessMapFile.h"
#include "runtime/core/Json.h"
#include "tools/levels/Generator.h"
#include "tools/levels/PuzzleBoard.h"
#include "tools/levels/PuzzleProof.h"
#include "tools/levels/ShortestWin.h"

namespace fs = std::filesystem;
using namespace puzzles;

namespace {

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// One shipped record, as the game reads it and with the tool's notes.
struct Shipped {
    std::string name;  // "Levels/2/3"
    ChessMapData data;
    rt::Json raw;
};

std::vector<Pt> Pts(const std::vector<BoardPoint>& points) {
    std::vector<Pt> out;
    for (BoardPoint p : points) out.push_back({p.x, p.y});
    return out;
}

// The shipped records' names ("Levels/2/3", "ChallengeLv/7"), in file order.
std::vector<std::string> ShippedNames() {
    fs::path root = GOMOKU_SOURCE_ASSETS;
    std::vector<std::string> names;
    for (const char* folder : {"Levels", "ChallengeLv"}) {
        if (!fs::is_directory(root / folder)) continue;
        for (const auto& e : fs::recursive_directory_iterator(root / folder))
            if (e.is_regular_file() && e.path().extension() == ".json")
                names.push_back(fs::relative(e.path(), root).replace_extension().generic_string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::optional<Shipped> ReadOne(const std::string& name, std::string& error) {
    std::string text = ReadAll(fs::path(GOMOKU_SOURCE_ASSETS) / (name + ".json"));
    auto data = ParseChessMapData(text, name);
    if (!data) {
        error = data.error().ToString();
        return std::nullopt;
    }
    auto raw = rt::ParseJson(text, name);
    return Shipped{name, data.value(), raw ? raw.value() : rt::Json()};
}

// One test per shipped record, so the proofs run side by side and a failure names its file.
constexpr std::int64_t kCheckBudget = 30000;  // search nodes of one shortest-win check in the suite
class ShippedPuzzle : public ::testing::TestWithParam<std::string> {};

// The chapter of a level ("Levels/3/7" -> 3), 0 for a challenge.
int ChapterOf(const std::string& name) {
    return name.rfind("Levels/", 0) == 0 ? std::stoi(name.substr(7)) : 0;
}

TEST_P(ShippedPuzzle, IsProvenUnderEachRuleItIsShippedFor) {
    std::string error;
    std::optional<Shipped> read = ReadOne(GetParam(), error);
    ASSERT_TRUE(read) << error;
    const Shipped& p = *read;
    std::vector<Pt> presets = Pts(p.data.ChessData);
    ChessType toMove = presets.size() % 2 == 0 ? ChessType::Black : ChessType::White;
    EXPECT_EQ(p.data.PlayerType, toMove) << p.name << ": the person must be the side to move";
    EXPECT_TRUE(p.data.chessTypeList.empty()) << p.name;
    // It looks played: the stone count of its chapter, no stone on the edge lines.
    EXPECT_EQ(CheckLook(presets, PlanFor(ChapterOf(p.name)).look), "") << p.name;
    const std::vector<Pt> freestyle = Pts(p.data.nForbindenClear);
    ASSERT_FALSE(freestyle.empty()) << p.name;
    EXPECT_EQ(p.raw.value("Idea", std::string()), IdeaName(IdeaOf(presets, freestyle, false), false))
        << p.name << ": the idea noted is not the one of its solution";
    std::vector<std::string> undecided;
    for (bool renju : {false, true}) {
        const std::vector<BoardPoint>& solution = renju ? p.data.forbindenClear : p.data.nForbindenClear;
        const char* which = renju ? " (rule on, forbindenClear): " : " (rule off, nForbindenClear): ";
        if (p.data.OnlyForbidden && *p.data.OnlyForbidden != renju) {
            // Shipped for the other rule only: under this one it must really be another puzzle.
            ASSERT_TRUE(renju) << p.name << ": levels of the rule on only are not made";
            const std::vector<Pt> other = ShortestWin(presets, true, kCheckBudget).Solve(p.data.Step + 2);
            EXPECT_NE(RuleOnReadingFault(presets, freestyle, other), "")
                << p.name << ": marked for the rule off only, but with the rule on it is the same puzzle";
            continue;
        }
        std::string why = ProveSolution(presets, Pts(solution), renju);
        EXPECT_EQ(why, "") << p.name << which << why;
        // No shorter win of any kind (fours and threes), and no reply that gives in sooner. The
        // longest proofs take more than this suite may spend: they are left to
        // `gomoku-puzzles --verify`, and named here as skipped.
        std::string shortest = ShortestWin(presets, renju, kCheckBudget).Check(Pts(solution), 12);
        if (shortest.find("undecided") != std::string::npos) {
            undecided.push_back(renju ? "rule on" : "rule off");
        } else {
            EXPECT_EQ(shortest, "") << p.name << which << shortest;
        }
        EXPECT_EQ(p.data.StepFor(renju), static_cast<std::int32_t>(solution.size() + 1) / 2)
            << p.name << which << "the move limit is the solution's moves";
        if (p.raw.value("UniqueFirst", false)) {
            EXPECT_TRUE(FirstMoveUnique(presets, Pts(solution), renju))
                << p.name << (renju ? " (rule on)" : " (rule off)") << ": another four or five also wins";
        }
    }
    // A level of both rules is the same puzzle under each: the same idea, every reply a real block.
    if (!p.data.OnlyForbidden)
        EXPECT_EQ(RuleOnReadingFault(presets, freestyle, Pts(p.data.forbindenClear)), "") << p.name;
    EXPECT_GT(p.data.Time, 0) << p.name;
    if (!undecided.empty())
        GTEST_SKIP() << p.name << ": the shortest-win proof (" << undecided.front()
                     << ") is longer than the suite's budget; gomoku-puzzles --verify proves it";
    // A name that counts moves counts those of the shortest win, the same under both rules.
    for (const char* field : {"NameEN", "NameCN"}) {
        const std::string name = p.raw.value(field, std::string());
        const std::size_t digit = name.find_first_of("0123456789");
        if (digit == std::string::npos) continue;
        EXPECT_EQ(std::stoi(name.substr(digit)), p.data.Step) << p.name << ": " << name;
        EXPECT_EQ(p.data.StepFor(true), p.data.Step)
            << p.name << ": " << name << " counts moves of one rule only";
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, ShippedPuzzle, ::testing::ValuesIn(ShippedNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param;
                             std::replace(name.begin(), name.end(), '/', '_');
                             return name;
                         });

// Every record read at once, for the checks across files.
class ShippedPuzzles : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        for (const std::string& name : ShippedNames()) {
            std::string error;
            if (auto p = ReadOne(name, error)) {
                puzzles_.push_back(*p);
            } else {
                readErrors_.push_back(error);
            }
        }
    }
    static std::vector<Shipped> puzzles_;
    static std::vector<std::string> readErrors_;
};
std::vector<Shipped> ShippedPuzzles::puzzles_;
std::vector<std::string> ShippedPuzzles::readErrors_;

TEST_F(ShippedPuzzles, NoTwoAreTheSameUpToSymmetry) {
    for (const std::string& e : readErrors_) ADD_FAILURE() << e;
    std::map<std::string, std::string> seen;
    for (const Shipped& p : puzzles_) {
        PuzzleBoard b;
        for (std::size_t i = 0; i < p.data.ChessData.size(); ++i)
            b.Set({p.data.ChessData[i].x, p.data.ChessData[i].y}, i % 2 == 0 ? kBlack : kWhite);
        auto [it, fresh] = seen.emplace(b.SymmetryKey(), p.name);
        EXPECT_TRUE(fresh) << p.name << " is " << it->second << " turned or mirrored";
    }
}

// Within a chapter each level teaches something else (no two the same idea, length and side), in
// ideas of the chapter's plan, and none is shorter than the one before it.
TEST_F(ShippedPuzzles, EachLevelOfAChapterHasATaskOfItsOwnAndNoneIsEasierThanTheOneBefore) {
    std::map<int, std::map<int, const Shipped*>> chapters;  // chapter -> number -> record
    for (const Shipped& p : puzzles_) {
        const int chapter = ChapterOf(p.name);
        if (chapter > 0) chapters[chapter][std::stoi(p.name.substr(p.name.rfind('/') + 1))] = &p;
    }
    EXPECT_EQ(chapters.size(), 8u);
    for (const auto& [chapter, levels] : chapters) {
        const ChapterPlan plan = PlanFor(chapter);
        std::map<std::string, std::string> tasks;
        std::int32_t before = 0;
        for (const auto& [number, p] : levels) {
            const std::vector<Pt> presets = Pts(p->data.ChessData);
            const Idea idea = IdeaOf(presets, Pts(p->data.nForbindenClear), false);
            EXPECT_NE(std::find(plan.ideas.begin(), plan.ideas.end(), idea), plan.ideas.end())
                << p->name << ": " << IdeaName(idea, false) << " is no idea of chapter " << chapter;
            const std::string task = TaskOf(idea, p->data.Step, p->data.PlayerType == ChessType::Black);
            auto [it, fresh] = tasks.emplace(task, p->name);
            EXPECT_TRUE(fresh) << p->name << " has the task of " << it->second << ": " << task;
            EXPECT_GE(p->data.Step, before) << p->name << " is shorter than the level before it";
            before = p->data.Step;
        }
    }
}

TEST_F(ShippedPuzzles, TablesSceneAndFilesAgree) {
    fs::path root = GOMOKU_SOURCE_ASSETS;
    std::set<std::string> levels;
    std::map<std::string, const Shipped*> byName;
    for (const Shipped& p : puzzles_) byName[p.name] = &p;
    // Every level row has its file with the row's names; no file without a row.
    std::ifstream table(root / "tables" / "SmallLevelData_1.csv");
    std::string line;
    std::getline(table, line);
    while (std::getline(table, line)) {
        if (line.empty()) continue;
        std::vector<std::string> f;
        std::stringstream in(line);
        for (std::string field; std::getline(in, field, ',');) f.push_back(field);
        ASSERT_GE(f.size(), 3u) << line;
        std::uint32_t id = static_cast<std::uint32_t>(std::stoul(f[0]));
        std::string name = "Levels/" + std::to_string(id / 10000) + "/" + std::to_string(id % 10000);
        levels.insert(name);
        auto it = byName.find(name);
        if (it == byName.end()) {
            ADD_FAILURE() << "level " << id << " has no file " << name << ".json";
            continue;
        }
        EXPECT_EQ(it->second->raw.value("NameCN", ""), f[1]) << name;
        EXPECT_EQ(it->second->raw.value("NameEN", ""), f[2]) << name;
        EXPECT_EQ(it->second->data.ID, id) << name;
    }
    EXPECT_EQ(levels.size(), 96u);
    // Challenges 1..count, the count the scene gives the game flow.
    auto scene = rt::ParseJson(ReadAll(root / "Scenes" / "Main.json"), "Scenes/Main");
    ASSERT_TRUE(scene) << scene.error().ToString();
    std::int64_t count = -1;
    for (const rt::Json& object : scene.value()["roots"])
        for (const rt::Json& child : object.value("children", rt::Json::array()))
            for (const rt::Json& c : child.value("components", rt::Json::array()))
                if (c.value("type", "") == "GameLogic") count = c.value("gumokuChallengeLvCount", -1);
    EXPECT_GE(count, 60);
    std::size_t challenges = 0;
    for (const Shipped& p : puzzles_) {
        if (p.name.rfind("Levels/", 0) == 0) {
            EXPECT_TRUE(levels.count(p.name)) << p.name << " has no row in SmallLevelData_1.csv";
        } else {
            ++challenges;
            EXPECT_TRUE(p.name >= "ChallengeLv/" && byName.count("ChallengeLv/" + std::to_string(p.data.ID)))
                << p.name;
        }
    }
    for (std::int64_t k = 1; k <= count; ++k)
        EXPECT_TRUE(byName.count("ChallengeLv/" + std::to_string(k))) << "challenge " << k << " has no file";
    EXPECT_EQ(static_cast<std::int64_t>(challenges), count);
}

// The proof itself: it must reject what is not a forced win, naming the entry at fault.
TEST(PuzzleProof, RejectsWhatIsNoForcedWinNamingTheEntry) {
    // Black to move with three in a row and a free line: c8 d8 e8 (x 2..4, y 7) against scattered
    // White stones.
    const std::vector<Pt> presets = {{2, 7}, {10, 1}, {3, 7}, {12, 3}, {4, 7}, {13, 13}, {5, 7}, {1, 13}};
    struct Case {
        const char* what;
        std::vector<Pt> presets;
        std::vector<Pt> solution;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"the five", presets, {{6, 7}}, ""},
        {"the other five", presets, {{1, 7}}, ""},
        {"no five at the end", presets, {{7, 7}}, "entry 0 (h8): the last move does not make five"},
        {"empty", presets, {}, "the solution is empty"},
        {"taken point", presets, {{2, 7}}, "entry 0 (c8): the point is taken"},
        {"five but goes on",
         presets,
         {{6, 7}, {0, 0}, {0, 1}},
         "entry 0 (g8): makes five but the solution goes on"},
        {"already five",
         {{2, 7}, {10, 1}, {3, 7}, {12, 3}, {4, 7}, {13, 13}, {5, 7}, {1, 13}, {6, 7}, {0, 0}},
         {{7, 7}},
         "already holds five"},
    };
    for (const Case& c : cases) {
        std::string why = ProveSolution(c.presets, c.solution, false);
        if (c.expected.empty()) {
            EXPECT_EQ(why, "") << c.what;
        } else {
            EXPECT_NE(why.find(c.expected), std::string::npos) << c.what << ": " << why;
        }
    }
    // With two fives to make, neither first move is unique; with one it is.
    EXPECT_FALSE(FirstMoveUnique(presets, {{6, 7}}, false));
    const std::vector<Pt> blocked = {{2, 7}, {1, 7}, {3, 7}, {12, 3}, {4, 7}, {13, 13}, {5, 7}, {1, 13}};
    EXPECT_TRUE(FirstMoveUnique(blocked, {{6, 7}}, false));
}

TEST(PuzzleProof, AWrongReplyOrALoneFourIsNamed) {
    // A four-three for Black: f8 makes the four c8-f8 (b8 is White's) and the three f6-f8; White
    // must block at g8, then f9 makes an open four.
    const std::vector<Pt> presets = {{2, 7},  {1, 7}, {3, 7},   {12, 1}, {4, 7},
                                     {13, 3}, {5, 5}, {12, 13}, {5, 6},  {10, 13}};
    EXPECT_EQ(ProveSolution(presets, {{5, 7}, {6, 7}, {5, 8}, {5, 4}, {5, 9}}, false), "");
    EXPECT_EQ(ShortestWin(presets, false).Check({{5, 7}, {6, 7}, {5, 8}, {5, 4}, {5, 9}}, 12), "");
    std::string why = ShortestWin(presets, false).Check({{5, 7}, {0, 0}, {6, 7}}, 12);
    EXPECT_NE(why.find("entry 1 (a1): blocks none of the attacker's fives"), std::string::npos) << why;
    // A lone four: after White's block at g8 Black has nothing left.
    const std::vector<Pt> lone = {{2, 7}, {1, 7}, {3, 7}, {12, 1}, {4, 7}, {13, 3}};
    why = ProveSolution(lone, {{5, 7}, {6, 7}, {0, 0}}, false);
    EXPECT_NE(why.find("entry 0 (f8): the defender's reply g8 leaves no win"), std::string::npos) << why;
}

// A scripted reply the computer could never play makes a level that stalls: the check refuses it.
TEST(PuzzleProof, AReplyOnATakenOrForbiddenPointIsRefused) {
    // White to move; Black's f8 g8 and h6 h7 make h8 a double three for Black.
    const std::vector<Pt> presets = {{5, 7},  {0, 0}, {6, 7},   {0, 14}, {7, 5},
                                     {14, 0}, {7, 6}, {14, 14}, {1, 1}};
    std::string why = ProveSolution(presets, {{10, 10}, {7, 7}, {11, 11}}, true);
    EXPECT_NE(why.find("entry 1 (h8): the reply is taken or forbidden"), std::string::npos) << why;
    why = ProveSolution(presets, {{10, 10}, {10, 10}, {11, 11}}, false);
    EXPECT_NE(why.find("entry 1 (k11): the reply is taken or forbidden"), std::string::npos) << why;
}

// Records as an earlier generator wrote them: a stated win longer than the shortest one, and a
// scripted reply that gives in sooner than another would. The check names both; the generator's
// solver builds the shortest win with the reply that holds out longest, which passes.
TEST(ShortestWin, RejectsALongerStatedWinAndAReplyThatGivesInEarlyAndSolvesBoth) {
    struct Case {
        const char* fixture;
        const char* expected;
        std::size_t shortestEntries;
    };
    for (const Case& c :
         {Case{"stated_longer_than_shortest", "the solution wins in 7 but the shortest win is 3", 5},
          Case{"reply_gives_in_early", "not a reply that holds out longest", 7}}) {
        const fs::path file =
            fs::path(GOMOKU_SOURCE_DIR) / "tests/puzzles/fixtures" / (std::string(c.fixture) + ".json");
        auto data = ParseChessMapData(ReadAll(file), c.fixture);
        ASSERT_TRUE(data) << data.error().ToString();
        const std::vector<Pt> presets = Pts(data.value().ChessData);
        std::string why = ShortestWin(presets, false).Check(Pts(data.value().nForbindenClear), 12);
        EXPECT_NE(why.find(c.expected), std::string::npos) << c.fixture << ": " << why;
        Puzzle p;
        p.presets = presets;
        ASSERT_TRUE(SolveShortest(p, 12)) << c.fixture;
        EXPECT_EQ(p.freestyle.size(), c.shortestEntries) << c.fixture;
        EXPECT_EQ(ShortestWin(presets, false).Check(p.freestyle, 12), "") << c.fixture;
        EXPECT_EQ(ShortestWin(presets, true).Check(p.renju, 12), "") << c.fixture;
        EXPECT_EQ(ProveSolution(presets, p.freestyle, false), "") << c.fixture;
    }
}

// The look rules refuse a position with too few or too many stones for its chapter, or a stone on
// an edge line.
TEST(LookRules, RefuseAStoneCountOutsideTheChapterAndEdgeStones) {
    const LookRules look{4, 6};
    const std::vector<Pt> fine = {{7, 7}, {8, 8}, {6, 6}, {1, 13}};
    EXPECT_EQ(CheckLook(fine, look), "");
    struct Case {
        std::vector<Pt> presets;
        const char* expected;
    };
    for (const Case& c :
         {Case{{{7, 7}, {8, 8}, {6, 6}}, "3 stones, not 4-6"},
          Case{{{7, 7}, {8, 8}, {6, 6}, {1, 13}, {2, 2}, {3, 3}, {4, 4}}, "7 stones, not 4-6"},
          Case{{{7, 7}, {8, 8}, {6, 6}, {14, 3}}, "edge line at o4"},
          Case{{{7, 7}, {0, 8}, {6, 6}, {1, 13}}, "edge line at a9"},
          Case{{{7, 7}, {8, 0}, {6, 6}, {1, 13}}, "edge line at i1"}}) {
        const std::string why = CheckLook(c.presets, look);
        EXPECT_NE(why.find(c.expected), std::string::npos) << why;
    }
    // The chapters grow gently: a beginner chapter far under 30 stones, none fewer than before.
    EXPECT_LE(PlanFor(1).look.maxStones, 20);
    for (int c = 2; c <= 8; ++c) {
        EXPECT_GE(PlanFor(c).look.minStones, PlanFor(c - 1).look.minStones) << c;
        EXPECT_GE(PlanFor(c).look.maxStones, PlanFor(c - 1).look.maxStones) << c;
        EXPECT_LE(PlanFor(c).look.maxStones - PlanFor(c - 1).look.maxStones, 5) << c;
    }
}

// The idea of a win, from its first moves; and a Black shape the rule forbids makes the rule-on
// reading another puzzle.
TEST(PuzzleIdea, NamesTheShapeTheWinTurnsOn) {
    // Black to move each time, White's stones out of the way.
    const std::vector<Pt> whites = {{10, 1}, {12, 3}, {13, 11}, {1, 12}, {12, 12}, {13, 5}};
    auto position = [&](const std::vector<Pt>& blacks, std::vector<Pt> ownWhites = {}) {
        for (std::size_t i = ownWhites.size(); ownWhites.size() < blacks.size(); ++i)
            ownWhites.push_back(whites[i]);
        std::vector<Pt> out;
        for (std::size_t i = 0; i < blacks.size(); ++i) {
            out.push_back(blacks[i]);
            out.push_back(ownWhites[i]);
        }
        return out;
    };
    struct Case {
        const char* what;
        std::vector<Pt> presets, solution;
        Idea idea;
    };
    const std::vector<Pt> doubleFour =
        position({{2, 7}, {3, 7}, {4, 7}, {5, 4}, {5, 5}, {5, 6}}, {{1, 7}, {5, 3}});
    const std::vector<Case> cases = {
        {"the four's end", position({{2, 7}, {3, 7}, {4, 7}, {5, 7}}), {{6, 7}}, Idea::kFourToFive},
        {"the gap", position({{2, 7}, {3, 7}, {5, 7}, {6, 7}}), {{4, 7}}, Idea::kGapToFive},
        {"a diagonal", position({{3, 3}, {4, 4}, {5, 5}, {6, 6}}), {{7, 7}}, Idea::kDiagonalFour},
        {"a diagonal gap", position({{3, 3}, {4, 4}, {6, 6}, {7, 7}}), {{5, 5}}, Idea::kDiagonalGap},
        {"an open four", position({{2, 7}, {3, 7}, {4, 7}}), {{5, 7}, {6, 7}, {1, 7}}, Idea::kOpenFour},
        {"a double four", doubleFour, {{5, 7}, {6, 7}, {5, 8}}, Idea::kDoubleFour},
        {"a four-three",
         {{2, 7}, {1, 7}, {3, 7}, {12, 1}, {4, 7}, {13, 3}, {5, 5}, {12, 13}, {5, 6}, {10, 13}},
         {{5, 7}, {6, 7}, {5, 8}, {5, 4}, {5, 9}},
         Idea::kFourThree},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IdeaName(IdeaOf(c.presets, c.solution, false), false), IdeaName(c.idea, false)) << c.what;
    // White's four across, Black to move: whatever Black plays, the puzzle is a counter.
    const std::vector<Pt> counter = {{2, 2}, {9, 3}, {4, 12}, {10, 3}, {12, 12}, {11, 3}, {1, 5}, {12, 3}};
    EXPECT_EQ(IdeaOf(counter, {{13, 3}, {0, 0}, {1, 1}}, false), Idea::kCounter);
    // The double four is forbidden to Black with the rule on: another puzzle there, or none.
    EXPECT_NE(
        RuleOnReadingFault(doubleFour, {{5, 7}, {6, 7}, {5, 8}}, ShortestWin(doubleFour, true).Solve(4)), "");
    EXPECT_EQ(RuleOnReadingFault(doubleFour, {{5, 7}, {6, 7}, {5, 8}}, {}), "no win with the rule on");
    const std::vector<Pt> four = position({{2, 7}, {3, 7}, {4, 7}, {5, 7}});
    EXPECT_EQ(RuleOnReadingFault(four, {{6, 7}}, ShortestWin(four, true).Solve(2)), "");
}

TEST(PuzzleBoard, EightImagesShareOneKeyAndOtherPositionsDoNot) {
    PuzzleBoard a, rotated, mirrored, other;
    const std::vector<std::pair<Pt, Stone>> stones = {{{1, 2}, kBlack}, {{3, 2}, kWhite}, {{7, 9}, kBlack}};
    for (auto [p, s] : stones) {
        a.Set(p, s);
        rotated.Set({kSize - 1 - p.y, p.x}, s);
        mirrored.Set({kSize - 1 - p.x, p.y}, s);
        other.Set({p.x, p.y + 1}, s == kBlack ? kWhite : kBlack);
    }
    EXPECT_EQ(a.SymmetryKey(), rotated.SymmetryKey());
    EXPECT_EQ(a.SymmetryKey(), mirrored.SymmetryKey());
    EXPECT_NE(a.SymmetryKey(), other.SymmetryKey());
    // Fives: exactly five for Black under the rule, five or more otherwise.
    PuzzleBoard line;
    for (int x : {0, 1, 2, 3, 5}) line.Set({x, 0}, kBlack);
    EXPECT_TRUE(line.MakesFive({4, 0}, kBlack, false));
    EXPECT_FALSE(line.MakesFive({4, 0}, kBlack, true));  // six: an overline
    PuzzleBoard white;
    for (int x : {0, 1, 2, 3, 5}) white.Set({x, 0}, kWhite);
    EXPECT_TRUE(white.MakesFive({4, 0}, kWhite, true));  // White wins with six too
}

}  // namespace
