// The pbrain protocol in process: transcripts of manager lines and the brain's exact answers, for
// the commands whose answer does not depend on the search, and the per-move time budget.
#include <gtest/gtest.h>

#include <cctype>
#include <climits>
#include <iterator>
#include <sstream>
#include <string>

#include "engine/include/gomoku.h"
#include "engine/pbrain/Protocol.h"
#include "engine/src/Engine.h"

namespace {

// One session: what the manager sends, what the brain must answer, and what stays unread.
struct Transcript {
    const char* name;
    std::string input;
    std::string answer;
    std::string unread = "";
};

// Opponent (field 2) stones make five across row 9 ending at (5,9), so the brain has no move and
// (5,9) is the latest stone; (4,41) packs to the same value as (5,9).
const std::string kFiveEndingAt59 =
    "START 15\nBOARD\n0,0,1\n1,9,2\n0,2,1\n2,9,2\n0,4,1\n3,9,2\n0,6,1\n4,9,2\n5,9,2\nDONE\n";
const std::string kNoMove = "OK\nERROR no move: the board is full or the game is over\n";

const Transcript kTranscripts[] = {
    {"board sizes", "START 15\nSTART 3\nSTART 21\nSTART 20\nRESTART\n",
     "OK\nERROR unsupported board size\nERROR unsupported board size\nOK\nOK\n"},
    {"takeback of an off-board point that aliases a real stone",
     kFiveEndingAt59 + "TAKEBACK 4,41\nTAKEBACK 5,9\n", kNoMove + "ERROR bad point: 4,41\nOK\n"},
    {"takeback of points off every edge and of huge values",
     kFiveEndingAt59 + "TAKEBACK -1,9\nTAKEBACK 15,0\nTAKEBACK 0,15\nTAKEBACK 2147483647,2147483647\n"
                       "TAKEBACK -2147483648,9\nTAKEBACK 99999999999,9\nTAKEBACK 5,9\n",
     kNoMove + "ERROR bad point: -1,9\nERROR bad point: 15,0\nERROR bad point: 0,15\n"
               "ERROR bad point: 2147483647,2147483647\nERROR bad point: -2147483648,9\n"
               "ERROR bad point: 99999999999,9\nOK\n"},
    {"takeback of a stone that is not the latest",
     kFiveEndingAt59 + "TAKEBACK 4,9\nTAKEBACK 5,9\nTAKEBACK 5,9\n",
     kNoMove + "ERROR 4,9 is not the latest stone\nOK\nERROR 5,9 is not the latest stone\n"},
    // The session keeps its own record of the board: a refused TURN adds nothing to it, so the
    // stones still come back in the order played.
    {"turn on a stone or off the board is refused and leaves the record",
     kFiveEndingAt59 + "TURN 5,9\nTURN 0,0\nTURN 15,3\nTURN 3,-1\nTURN 4,41\nTURN 6,6\n"
                       "TAKEBACK 6,6\nTAKEBACK 5,9\nTAKEBACK 4,9\nTAKEBACK 5,9\n",
     kNoMove + "ERROR bad or occupied point: 5,9\nERROR bad or occupied point: 0,0\n"
               "ERROR bad or occupied point: 15,3\nERROR bad or occupied point: 3,-1\n"
               "ERROR bad or occupied point: 4,41\nERROR no move: the board is full or the game is over\n"
               "OK\nOK\nOK\nERROR 5,9 is not the latest stone\n"},
    {"the board size of START bounds the points, RESTART and START empty the record",
     "START 20\nBOARD\n19,19,2\n18,19,2\n17,19,2\n16,19,2\n15,19,2\nDONE\nTAKEBACK 15,19\n"
     "RESTART\nTAKEBACK 16,19\nTURN 20,0\nSTART 3\nTAKEBACK 16,19\nSTART 15\nTURN 15,19\n",
     "OK\nERROR no move: the board is full or the game is over\nOK\nOK\n"
     "ERROR 16,19 is not the latest stone\nERROR bad or occupied point: 20,0\n"
     "ERROR unsupported board size\nERROR 16,19 is not the latest stone\nOK\n"
     "ERROR bad or occupied point: 15,19\n"},
    {"END inside an unfinished BOARD block", "START 15\nBOARD\n7,7,1\nEND\nDONE\nABOUT\n", "OK\n",
     "DONE\nABOUT\n"},
    {"END in lower case, and nothing after it is read", "START 15\nend\nABOUT\n", "OK\n", "ABOUT\n"},
    {"rule values: the four rules silently, anything else refused",
     "INFO rule 0\nINFO rule 1\nINFO rule 4\nINFO rule 8\nINFO rule 2\nINFO rule 5\nINFO rule caro\n",
     "ERROR unsupported rule 2 (0, 1, 4 or 8)\nERROR unsupported rule 5 (0, 1, 4 or 8)\n"
     "ERROR unsupported rule caro (0, 1, 4 or 8)\n"},
    // Field 1 (the brain) has four down column 0 and must complete it at 0,4, unless the
    // opponent's line on row 9 has already won under the rule in force.
    {"exactly five: the opponent's six has not won, and a refused rule keeps that",
     "INFO rule 1\nINFO rule 3\nSTART 15\nBOARD\n0,0,1\n0,1,1\n0,2,1\n0,3,1\n"
     "2,9,2\n3,9,2\n4,9,2\n5,9,2\n6,9,2\n7,9,2\nDONE\n",
     "ERROR unsupported rule 3 (0, 1, 4 or 8)\nOK\n0,4\n"},
    {"caro: the opponent's five closed at both ends has not won",
     "INFO rule 8\nSTART 15\nBOARD\n0,0,1\n0,1,1\n0,2,1\n0,3,1\n1,9,1\n7,9,1\n"
     "2,9,2\n3,9,2\n4,9,2\n5,9,2\n6,9,2\nDONE\n",
     "OK\n0,4\n"},
    {"freestyle: the same closed five has won",
     "INFO rule 0\nSTART 15\nBOARD\n0,0,1\n0,1,1\n0,2,1\n0,3,1\n1,9,1\n7,9,1\n"
     "2,9,2\n3,9,2\n4,9,2\n5,9,2\n6,9,2\nDONE\n",
     kNoMove},
    {"unknown command", "FROBNICATE now\n", "UNKNOWN FROBNICATE\n"},
    {"unknown command with control bytes", "\x1b[2J\x07\n", "UNKNOWN \\x1b[2J\\x07\n"},
    {"unknown command of 10,000 bytes", std::string(10000, 'z') + "\n",
     "UNKNOWN " + std::string(32, 'Z') + "...\n"},
    {"bad TURN and BOARD lines are echoed escaped and short",
     "START 15\nTURN 1,\x01\nTURN " + std::string(100, '9') + ",1\nBOARD\n1,1,\x7f\nDONE\n",
     "OK\nERROR bad or occupied point: 1,\\x01\nERROR bad or occupied point: " + std::string(32, '9') +
         "...\nERROR bad BOARD line: 1,1,\\x7f\n"},
};

void PrintTo(const Transcript& t, std::ostream* os) {
    *os << t.name;
}

class ProtocolTranscript : public ::testing::TestWithParam<Transcript> {};

TEST_P(ProtocolTranscript, AnswersExactly) {
    const Transcript& t = GetParam();
    SetRule(0);
    std::istringstream in(t.input);
    std::ostringstream out;
    pbrain::Options opt;
    opt.level = 1;
    EXPECT_EQ(pbrain::RunProtocol(in, out, opt), 0);
    EXPECT_EQ(out.str(), t.answer);
    std::string rest(std::istreambuf_iterator<char>(in), {});
    EXPECT_EQ(rest, t.unread);
}

INSTANTIATE_TEST_SUITE_P(Pbrain, ProtocolTranscript, ::testing::ValuesIn(kTranscripts),
                         [](const ::testing::TestParamInfo<Transcript>& info) {
                             std::string name;
                             for (const char* c = info.param.name; *c; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

// The takeback refused above left the position as it was: (5,9) is still on the board.
TEST(Protocol, RefusedTakebackLeavesThePosition) {
    std::istringstream in(kFiveEndingAt59 + "TAKEBACK 4,41\n");
    std::ostringstream out;
    pbrain::RunProtocol(in, out, {});
    EXPECT_EQ(gomoku::Engine::Instance().LastMove(), (5 + 4) * 32 + (9 + 4));
    EXPECT_EQ(Turn(5, 9), 0) << "occupied";
}

// INFO max_memory reaches the engine's table: half of what the manager allows, and 0 (no limit)
// brings back the brain's own size, far larger than the game's.
TEST(Protocol, MaxMemoryBoundsTheTable) {
    SetMaxMemory(0);
    const int64_t game = gomoku::Engine::Instance().TableBytes();
    std::istringstream none("INFO max_memory 0\n");
    std::ostringstream out;
    pbrain::RunProtocol(none, out, {});
    const int64_t standard = gomoku::Engine::Instance().TableBytes();
    EXPECT_GE(standard, int64_t{32} << 20);
    EXPECT_GT(standard, game);
    std::istringstream limited("INFO max_memory 4000000\n");
    pbrain::RunProtocol(limited, out, {});
    const int64_t bytes = gomoku::Engine::Instance().TableBytes();
    EXPECT_LE(bytes, 2000000);
    EXPECT_GT(bytes, 1000000) << "as large a table as fits";
    std::istringstream back("INFO max_memory 0\n");
    pbrain::RunProtocol(back, out, {});
    EXPECT_EQ(gomoku::Engine::Instance().TableBytes(), standard);
    EXPECT_NE(standard, bytes);
    EXPECT_EQ(out.str(), "");
}

// ThinkMaxTime for a move from INFO timeout_turn / timeout_match / time_left.
TEST(Protocol, MoveBudgetSaturatesInsteadOfOverflowing) {
    struct Case {
        int turn, match, left;
        int32_t budget;
    };
    constexpr int kNone = pbrain::kNotGiven;
    const Case cases[] = {
        {kNone, kNone, kNone, 0},                   // no limits: the levels' own
        {1000, kNone, kNone, 938},                  // the turn less a sixteenth
        {20, kNone, kNone, 10},                     // never below 10 ms
        {0, kNone, kNone, 10},                      // as fast as possible
        {536870911, kNone, kNone, 503316480},       // the largest turn that fit before
        {536870912, kNone, kNone, 503316480},       // wrapped to a few ms before
        {INT_MAX, kNone, kNone, 2013265920},        // the largest the manager can send
        {kNone, 180000, 22000, 970},                // a share of the time left
        {kNone, kNone, 22000, 970},                 // time_left alone is enough
        {INT_MAX, INT_MAX, INT_MAX - 1, 97612863},  // the smaller of the two
        {1000, 180000, kNone, 938},                 // time left unknown: the turn limit only
        {1000, 180000, INT_MAX, 938},               // time left unlimited
        {1000, 0, 5000, 938},                       // no match limit
        {1000, 180000, 300, 10},                    // nearly out of time: the fastest move
        {1000, 180000, -400, 10},                   // overdrawn
        {kNone, 180000, INT_MIN + 1, 10},           // overdrawn, as far as it goes
    };
    for (const Case& c : cases)
        EXPECT_EQ(pbrain::MoveBudgetMs(c.turn, c.match, c.left), c.budget)
            << c.turn << " " << c.match << " " << c.left;
}

}  // namespace
