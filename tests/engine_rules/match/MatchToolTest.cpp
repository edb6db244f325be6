// The match tool's judging, with scripted brains: every way a game can end
// must be reported as what it is.
#include <gtest/gtest.h>

#include "tools/match/Brain.h"
#include "tools/match/Match.h"

namespace {

using gomoku_ref::Rule;
using match::Winner;

// Each case starts two copies of a helper program as the players, lets match::PlayGame run a whole
// game between them, and compares the winner, the reason text and the number of stones. The
// helper's arguments choose its behaviour, such as playing a fixed list of moves, answering late
// or leaving. Further tests keep the two processes alive over several games and check command
// splitting, score figures and the opening file reader. GOMOKU_FAKE_BRAIN goes in front of the
// arguments because a command's first word is the program to start.
std::vector<std::string> Fake(std::vector<std::string> args) {
    args.insert(args.begin(), GOMOKU_FAKE_BRAIN);
    return args;
}

// The opening must parse on a board of the given size, because the result is dereferenced
// unchecked. The short limits keep the suite quick: the slow row waits 900 ms, beyond even turn
// and margin together (300 + 200 = 500 ms).
match::GameResult Play(std::vector<std::string> black, std::vector<std::string> white, Rule rule,
                       const char* opening = "", int size = 15) {
    match::GameSettings s;
    s.black = Fake(std::move(black));
    s.white = Fake(std::move(white));
    s.rule = rule;
    s.size = size;
    s.turn_ms = 300;
    s.margin_ms = 200;
    s.start_ms = 2000;
    auto moves = gomoku_ref::ParseMoves(opening, size, nullptr);
    return match::PlayGame(s, *moves);
}

TEST(MatchJudging, EndsEveryGameForTheRightReason) {
    // One row of the table below.
    struct Case {
        const char* name;
        std::vector<std::string> black;
        std::vector<std::string> white;
        Rule rule;
        const char* opening;
        Winner winner;
        const char* reason;
        // Opening stones count too: two from h8h9 plus five a side give 12. A move refused as
        // illegal does not, so the occupied-point row stays at 1.
        size_t stones;  // including a foul stone
    };
    // Each script lists only its own side's moves, so the two interleave. In the Renju overline
    // row Black holds a1 b1 c1 e1 f1 and then fills d1: a run of six, on stone 11. The same moves
    // win under Freestyle, and under Standard play simply continues until White's d5 completes a5
    // to e5 on stone 12. In the Caro row White's a2 and g2 close Black's b2 to f2, so the game
    // runs on to stone 14.
    const std::vector<Case> cases = {
        {"black five",
         {"script", "a1b1c1d1e1"},
         {"script", "a3b3c3d3"},
         Rule::Freestyle,
         "",
         Winner::Black,
         "five",
         9},
        {"white five after an opening",
         {"script", "a1a3a5a7a9"},
         {"script", "c5d5e5f5g5"},
         Rule::Renju,
         "h8h9",
         Winner::White,
         "five",
         12},
        {"overline wins freestyle",
         {"script", "a1b1c1e1f1d1"},
         {"script", "a5b5c5d6e5"},
         Rule::Freestyle,
         "",
         Winner::Black,
         "five",
         11},
        {"overline is a Black foul under renju",
         {"script", "a1b1c1e1f1d1"},
         {"script", "a5b5c5d6e5"},
         Rule::Renju,
         "",
         Winner::White,
         "foul d1 (overline)",
         11},
        {"double-three is a foul",
         {"script", "h8i8j9j10j8"},
         {"script", "a1a3a5a7"},
         Rule::Renju,
         "",
         Winner::White,
         "foul j8 (double-three)",
         9},
        {"overline does not win standard",
         {"script", "a1b1c1e1f1d1"},
         {"script", "a5b5c5e5m5d5"},
         Rule::Standard,
         "",
         Winner::White,
         "five",
         12},
        {"a five closed at both ends does not win caro",
         {"script", "b2c2d2e2f2m12n13"},
         {"script", "a2g2a5b5c5d5e5"},
         Rule::Caro,
         "",
         Winner::White,
         "five",
         14},
        {"occupied point",
         {"script", "h8"},
         {"repeat"},
         Rule::Freestyle,
         "",
         Winner::Black,
         "illegal move 7,7",
         1},
        {"bad reply",
         {"garbage"},
         {"script", "h8"},
         Rule::Freestyle,
         "",
         Winner::White,
         "bad reply 'hello there'",
         0},
        {"brain leaves", {"script", "h8i8"}, {"quit"}, Rule::Freestyle, "", Winner::Black, "brain quit", 1},
        {"too slow",
         {"slow", "900", "h8"},
         {"script", "a1"},
         Rule::Freestyle,
         "",
         Winner::White,
         "timeout",
         0},
        {"no OK to START",
         {"script", "h8"},
         {"silent"},
         Rule::Freestyle,
         "",
         Winner::Black,
         "no OK to START: (none)",
         0},
        {"full board",
         {"script", "a1b1e1f1c2d2a3b3e3f3c4d4a5b5e5f5c6d6"},
         {"script", "c1d1a2b2e2f2c3d3a4b4e4f4c5d5a6b6e6f6"},
         Rule::Freestyle,
         "",
         Winner::None,
         "full board",
         36},
    };
    for (const auto& c : cases) {
        // The board size is chosen by the row's name. The full-board row needs 6, since its 18 +
        // 18 stones fill 36 points; under another name it would run on 15 and not fill the board.
        auto r = Play(c.black, c.white, c.rule, c.opening, c.name == std::string("full board") ? 6 : 15);
        // EXPECT rather than ASSERT, so one wrong row does not hide the rows after it.
        EXPECT_EQ(r.winner, c.winner) << c.name << ": " << r.reason;
        EXPECT_EQ(r.reason, c.reason) << c.name;
        EXPECT_EQ(r.moves.size(), c.stones) << c.name << ": " << gomoku_ref::FormatMoves(r.moves);
    }
}

// Black's program does not exist, so White must win without a move being needed. Only part of the
// reason is matched, leaving the rest of its wording free.
TEST(MatchJudging, MissingProgramLosesWithoutCrashing) {
    match::GameSettings s;
    s.black = {"/nonexistent/brain"};
    s.white = Fake({"script", "h8"});
    auto r = match::PlayGame(s, {});
    EXPECT_EQ(r.winner, Winner::White);
    EXPECT_NE(r.reason.find("could not start"), std::string::npos) << r.reason;
}

// A match keeps one process per side: later games are RESTARTed in the same
// brains, with each side's own time, and a brain that loses on time is replaced.
TEST(MatchJudging, KeepsOneProcessPerSideAcrossGames) {
    match::GameSettings s;
    // The margin is added to a side's own turn time. The slow brain's 250 ms fits 300 + 100 but
    // would miss 100 + 100, so applying the fast side's limit to it would show up as a timeout.
    s.margin_ms = 100;
    s.start_ms = 2000;
    match::Player fast, slow;
    // The same five moves must win all three games, which works only if a restarted brain begins
    // its script again.
    fast.command = Fake({"script", "a1b1c1d1e1"});
    slow.command = Fake({"slow", "250", "a3b3c3d3"});
    fast.turn_ms = 100;
    slow.turn_ms = 300;  // 250 ms a move: within its own time, late by the other side's
    pid_t fastPid = -1, slowPid = -1;
    for (int game = 0; game < 3; ++game) {
        auto r = match::PlayGame(fast, slow, s, {});
        EXPECT_EQ(r.winner, Winner::Black) << "game " << game << ": " << r.reason;
        EXPECT_EQ(r.reason, "five");
        // The processes first start inside PlayGame, so the ids can be recorded only after game 0;
        // the later games are compared with them.
        if (game == 0) {
            fastPid = fast.brain.Pid();
            slowPid = slow.brain.Pid();
        }
        EXPECT_EQ(fast.brain.Pid(), fastPid) << "game " << game << " started a new process";
        EXPECT_EQ(slow.brain.Pid(), slowPid) << "game " << game << " started a new process";
    }
    // Too slow for its own time: it loses, and the next game gets a fresh brain.
    slow.turn_ms = 10;
    s.margin_ms = 50;
    // The slow brain now has Black and so moves first: 250 ms against 10 + 50 ends the game on its
    // opening move.
    auto late = match::PlayGame(slow, fast, s, {});
    EXPECT_EQ(late.reason, "timeout");
    slow.turn_ms = 300;
    s.margin_ms = 100;
    auto again = match::PlayGame(fast, slow, s, {});
    EXPECT_EQ(again.reason, "five");
    // slowPid still holds the id from game 0, so a different id shows that the timed-out process
    // was replaced.
    EXPECT_NE(slow.brain.Pid(), slowPid);
    // PlayGame leaves both processes running for a next game, so the test has to end them itself.
    fast.brain.Stop();
    slow.brain.Stop();
}

TEST(MatchCommandLine, SplitsWithoutAShell) {
    std::string error;
    // Covers single quotes, double quotes and a backslash before a space, each of which keeps a
    // space inside one word. $(rm) must come through as plain text, since nothing expands it.
    auto words = match::SplitCommand("pbrain-gomoku --level 3 'a b' \"c d\" e\\ f $(rm)", &error);
    ASSERT_TRUE(words);
    EXPECT_EQ(*words,
              (std::vector<std::string>{"pbrain-gomoku", "--level", "3", "a b", "c d", "e f", "$(rm)"}));
    // An unclosed quote and a command of blanks alone are both refused, rather than giving a
    // partial or empty word list.
    EXPECT_FALSE(match::SplitCommand("brain 'open", &error));
    EXPECT_FALSE(match::SplitCommand("   ", &error));
}

TEST(MatchScore, SummaryAndElo) {
    match::Score even{10, 10, 0};
    // The margin matches a 95% interval: 1.96 * 0.5 / sqrt(20) is about 21.9 points, and a 71.9%
    // score is worth about 163 Elo.
    EXPECT_EQ(even.Summary(), "score 10-10-0, 50.0%, Elo +0 +- 163");
    match::Score strong{75, 25, 0};
    // 75% means odds of 3 to 1, and 400 * log10(3) is about 190.8.
    EXPECT_NEAR(strong.Elo(), 190.8, 0.5);
    EXPECT_GT(strong.EloMargin(), 50);
    EXPECT_LT(strong.EloMargin(), 100);
    // The third number is draws, each worth half a point, so four draws alone give 50%.
    match::Score drawn{0, 0, 4};
    EXPECT_DOUBLE_EQ(drawn.Percent(), 50.0);
}

TEST(MatchOpenings, ReportsTheBadLine) {
    std::string dir = ::testing::TempDir();
    std::string path = dir + "/openings.txt";
    FILE* f = std::fopen(path.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs("# comment\nh8i9j10\n\nh8h8\n", f);
    // Closing flushes the buffered text to disk, so it must come before the load.
    std::fclose(f);
    std::vector<std::vector<gomoku_ref::Point>> openings;
    std::string error;
    EXPECT_FALSE(match::LoadOpenings(path, 15, Rule::Freestyle, &openings, &error));
    EXPECT_EQ(error, path + ":4: point played twice at column 3");
    f = std::fopen(path.c_str(), "w");
    // Black has the odd moves a1 b1 c1 d1 e1, so the ninth stone completes a five and leaves no
    // game to play.
    std::fputs("a1a2b1b2c1c2d1d2e1\n", f);
    std::fclose(f);
    // Emptied so that nothing stored by the first load carries over into the second.
    openings.clear();
    EXPECT_FALSE(match::LoadOpenings(path, 15, Rule::Freestyle, &openings, &error));
    EXPECT_EQ(error, path + ":1: the opening already holds a five");
}

}  // namespace
