// pbrain-gomoku end to end: the protocol, and a full game of two processes against each other.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace {

// A pbrain-gomoku child process with pipes to its stdin and stdout.
class Brain {
public:
    // Starts the child with its stdin and stdout tied to two pipes. If a pipe can't be made, the
    // streams stay null and Ok() reports it.
    explicit Brain(const std::vector<std::string>& args) {
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(in[0], 0);
            dup2(out[1], 1);
            // The child must drop its copy of the write end, or its own stdin could never reach
            // end of file.
            close(in[1]);
            close(out[0]);
            std::vector<char*> argv;
            std::string path = PBRAIN_PATH;
            argv.push_back(path.data());
            // execv wants writable char pointers, so the arguments are copied into strings that
            // stay alive until the call.
            std::vector<std::string> copy = args;
            for (auto& a : copy) argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(path.c_str(), argv.data());
            // Reached only if execv failed. _exit skips the exit handlers and stdio buffers
            // inherited from the test process; the parent then reads "<eof>".
            _exit(127);
        }
        close(in[0]);
        close(out[1]);
        to_ = fdopen(in[1], "w");
        from_ = fdopen(out[0], "r");
    }
    // END and the fclose that flushes it come before waitpid, which would otherwise block on a
    // child still waiting for input.
    ~Brain() {
        if (to_) {
            fputs("END\n", to_);
            fclose(to_);
        }
        if (from_) fclose(from_);
        // The check matters because waitpid with -1 would wait for any child of the test process.
        if (pid_ > 0) waitpid(pid_, nullptr, 0);
    }
    Brain(const Brain&) = delete;
    Brain& operator=(const Brain&) = delete;

    bool Ok() const { return to_ && from_; }
    void Send(const std::string& line) {
        fputs((line + "\n").c_str(), to_);
        // A stream on a pipe is fully buffered; without the flush the command would stay here and
        // the following Read would block.
        fflush(to_);
    }
    // The next answer line, skipping MESSAGE and DEBUG lines.
    std::string Read() {
        std::array<char, 512> buf{};
        while (fgets(buf.data(), buf.size(), from_)) {
            std::string s = buf.data();
            while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
            if (s.rfind("MESSAGE", 0) == 0 || s.rfind("DEBUG", 0) == 0) continue;
            return s;
        }
        // A marker no test expects as an answer, so a child that died shows up as a failed
        // comparison and not as an empty line.
        return "<eof>";
    }
    // Only for commands that answer; after a silent one such as INFO, Read would block.
    std::string Ask(const std::string& line) {
        Send(line);
        return Read();
    }

private:
    pid_t pid_ = -1;
    FILE* to_ = nullptr;
    FILE* from_ = nullptr;
};

// False unless both numbers were read, so "OK", "ERROR ..." and "<eof>" are all rejected.
bool ParseMove(const std::string& s, int& x, int& y) {
    return std::sscanf(s.c_str(), "%d,%d", &x, &y) == 2;
}

// Runs pbrain-gomoku with arguments and standard input; returns its standard output.
std::string RunTool(const std::string& args, const std::string& input = "") {
    std::string cmd = std::string(PBRAIN_PATH) + " " + args + " 2>/dev/null";
    // The shell's printf turns the two characters \n into a line break, which is why callers write
    // \\n. The input sits inside single quotes and is also the format, so it must hold neither a
    // quote nor a percent sign.
    if (!input.empty()) cmd = "printf '" + input + "' | " + cmd;
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return out;
    std::array<char, 256> buf{};
    while (fgets(buf.data(), buf.size(), p)) out += buf.data();
    pclose(p);
    return out;
}

TEST(Pbrain, SolvePrintsTheVcfLineOrNone) {
    // Black e5 f5 g5 (blocked at d5) and h6 h7 h8 (blocked at h9): h5 makes two fours.
    std::string board =
        "BOARD\\n4,4,1\\n5,4,1\\n6,4,1\\n7,5,1\\n7,6,1\\n7,7,1\\n3,4,2\\n7,8,2\\n0,0,2\\n2,0,2\\n0,2,2\\n2,2,"
        "2\\nDONE\\n";
    // Points print as column letter and row from 1, so (7,4) is h5. Only the first move is pinned;
    // the rest of the line may vary.
    EXPECT_EQ(RunTool("solve", board).rfind("vcf h5 ", 0), 0u) << RunTool("solve", board);
    EXPECT_EQ(RunTool("solve h8i9"), "none\n");
    // Renju: White's four whose only block is forbidden to Black.
    EXPECT_EQ(RunTool("solve --renju",
                      "BOARD\\n5,5,1\\n6,6,1\\n6,8,1\\n5,9,1\\n7,12,1\\n7,9,2\\n7,10,2\\n7,11,2\\nDONE\\n"),
              "vcf h9\n");
    EXPECT_EQ(RunTool("solve z99").rfind("error", 0), 0u);
}

TEST(Pbrain, BenchIsDeterministic) {
    std::string a = RunTool("bench 3"), b = RunTool("bench 3");
    size_t at = a.find("\nnodes ");
    ASSERT_NE(at, std::string::npos) << a;
    // Cuts from the line break before "nodes" to the one after the count; the search starts at + 1
    // to step over the first. The nps figure depends on timing, so only its presence is checked.
    std::string nodesA = a.substr(at, a.find('\n', at + 1) - at);
    std::string nodesB = b.substr(b.find("\nnodes "), nodesA.size());
    EXPECT_EQ(nodesA, nodesB);
    EXPECT_NE(a.find("\nnps "), std::string::npos);
}

TEST(Pbrain, AnswersTheProtocolCommands) {
    Brain b({"--level", "2"});
    ASSERT_TRUE(b.Ok());
    EXPECT_EQ(b.Ask("START 15"), "OK");
    EXPECT_EQ(b.Ask("START 3").rfind("ERROR", 0), 0u);
    EXPECT_EQ(b.Ask("START 20"), "OK");
    EXPECT_NE(b.Ask("ABOUT").find("name=\"libGomoku\""), std::string::npos);
    EXPECT_EQ(b.Ask("FROBNICATE"), "UNKNOWN FROBNICATE");
    // INFO gives no answer, so it goes through Send; the next line read is the OK for RESTART.
    b.Send("INFO timeout_turn 500");
    b.Send("INFO rule 4");
    EXPECT_EQ(b.Ask("RESTART"), "OK");
    int x, y;
    ASSERT_TRUE(ParseMove(b.Ask("TURN 10,10"), x, y));
    EXPECT_FALSE(x == 10 && y == 10);
    EXPECT_EQ(b.Ask("TURN 10,10").rfind("ERROR", 0), 0u) << "occupied point";
    EXPECT_EQ(b.Ask("TURN 30,1").rfind("ERROR", 0), 0u) << "off the board";
    EXPECT_EQ(b.Ask("TAKEBACK 10,10").rfind("ERROR", 0), 0u) << "not the latest stone";
    // Stones come off latest first: the brain's reply, then 10,10.
    EXPECT_EQ(b.Ask("TAKEBACK " + std::to_string(x) + "," + std::to_string(y)), "OK");
    EXPECT_EQ(b.Ask("TAKEBACK 10,10"), "OK");
    ASSERT_TRUE(ParseMove(b.Ask("TURN 10,10"), x, y)) << "the point is free again";
    // A BOARD block: we (field 1) have a four; the answer must complete it.
    b.Send("START 15");
    EXPECT_EQ(b.Read(), "OK");
    // BOARD and its stone lines are silent; the move comes after DONE.
    b.Send("BOARD");
    for (const char* s : {"5,5,1", "0,0,2", "6,5,1", "0,2,2", "7,5,1", "0,4,2", "8,5,1", "14,14,2"})
        b.Send(s);
    std::string answer = b.Ask("DONE");
    ASSERT_TRUE(ParseMove(answer, x, y)) << answer;
    // The four covers x = 5 to 8 on y = 5, so either end, 4 or 9, makes five.
    EXPECT_TRUE((x == 4 || x == 9) && y == 5) << answer;
}

// Reads "x,y x,y ..." into points; false for anything else.
bool ParseMoves(const std::string& s, std::vector<std::pair<int, int>>& out) {
    out.clear();
    size_t at = 0;
    while (at < s.size()) {
        size_t end = s.find(' ', at);
        if (end == std::string::npos) end = s.size();
        int x, y;
        if (!ParseMove(s.substr(at, end - at), x, y) || x < 0 || y < 0 || x >= 15 || y >= 15) return false;
        out.emplace_back(x, y);
        at = end + 1;
    }
    return !out.empty();
}

std::string Swap2Board(Brain& b, const std::vector<std::pair<int, int>>& stones) {
    b.Send("SWAP2BOARD");
    for (const auto& [x, y] : stones) b.Send(std::to_string(x) + "," + std::to_string(y));
    return b.Ask("DONE");
}

TEST(Pbrain, AnswersSwap2BoardAtEachOfItsSteps) {
    Brain b({"--level", "3"});
    ASSERT_TRUE(b.Ok());
    ASSERT_EQ(b.Ask("START 15"), "OK");
    b.Send("INFO rule 0");
    // Empty board: three distinct stones in the central 9 x 9, different in some of a few games.
    using Stones = std::vector<std::pair<int, int>>;
    std::set<Stones> proposals;
    for (int game = 0; game < 3; ++game) {
        std::vector<std::pair<int, int>> three;
        const std::string answer = Swap2Board(b, {});
        ASSERT_TRUE(ParseMoves(answer, three)) << answer;
        ASSERT_EQ(three.size(), 3u) << answer;
        const std::set<std::pair<int, int>> distinct(three.begin(), three.end());
        EXPECT_EQ(distinct.size(), 3u) << answer;
        for (const auto& [x, y] : three) EXPECT_TRUE(std::abs(x - 7) <= 4 && std::abs(y - 7) <= 4) << answer;
        proposals.insert(three);
        // The session holds the proposal: its last stone can be taken back, and only that one.
        if (game == 0) {
            EXPECT_EQ(
                b.Ask("TAKEBACK " + std::to_string(three[2].first) + "," + std::to_string(three[2].second)),
                "OK");
            EXPECT_EQ(
                b.Ask("TAKEBACK " + std::to_string(three[0].first) + "," + std::to_string(three[0].second))
                    .rfind("ERROR", 0),
                0u);
        }
    }
    EXPECT_GT(proposals.size(), 1u);
    // Three stones, Black clearly ahead (two in the centre, White in the corner): take Black.
    EXPECT_EQ(Swap2Board(b, {{7, 7}, {0, 0}, {8, 7}}), "SWAP");
    // Three stones with White clearly ahead (Black in two corners, White in the centre): a White move.
    std::vector<std::pair<int, int>> reply;
    std::string answer = Swap2Board(b, {{0, 0}, {7, 7}, {14, 14}});
    ASSERT_TRUE(ParseMoves(answer, reply)) << answer;
    EXPECT_EQ(reply.size(), 1u) << answer;
    // Whatever it answers to a balanced start: SWAP, one move or two, on free points.
    answer = Swap2Board(b, {{7, 7}, {7, 6}, {8, 5}});
    if (answer != "SWAP") {
        ASSERT_TRUE(ParseMoves(answer, reply)) << answer;
        EXPECT_LE(reply.size(), 2u) << answer;
    }
    // Five stones, Black with an open three: take Black; White with two in the centre to Black's corners:
    // play.
    EXPECT_EQ(Swap2Board(b, {{7, 7}, {0, 0}, {8, 7}, {14, 14}, {9, 7}}), "SWAP");
    EXPECT_EQ(b.Ask("TAKEBACK 9,7"), "OK") << "the fifth stone is the latest after SWAP";
    answer = Swap2Board(b, {{0, 0}, {7, 7}, {14, 14}, {8, 7}, {0, 14}});
    ASSERT_TRUE(ParseMoves(answer, reply)) << answer;
    EXPECT_EQ(reply.size(), 1u) << answer;
    // After the answer the position holds it: the stone just proposed is taken.
    EXPECT_EQ(b.Ask("TURN " + std::to_string(reply[0].first) + "," + std::to_string(reply[0].second))
                  .rfind("ERROR", 0),
              0u);
    // Not a Swap2 position.
    EXPECT_EQ(Swap2Board(b, {{7, 7}, {8, 8}}).rfind("ERROR", 0), 0u);
    EXPECT_EQ(Swap2Board(b, {{7, 7}, {7, 7}, {8, 8}}).rfind("ERROR", 0), 0u);
    EXPECT_EQ(Swap2Board(b, {{7, 7}, {30, 1}, {8, 8}}).rfind("ERROR", 0), 0u);
}

TEST(Pbrain, ATurnTooShortForEverySearchStillGivesAWholeSwap2Answer) {
    // The strongest brain with the shortest turn a manager can give: the answer's searches run out
    // of time after the first candidate, and the answer is still a whole, legal one at each step.
    Brain b({"--level", "8"});
    ASSERT_TRUE(b.Ok());
    ASSERT_EQ(b.Ask("START 15"), "OK");
    b.Send("INFO rule 0");
    b.Send("INFO timeout_turn 1");
    std::vector<std::pair<int, int>> three, reply;
    std::string answer = Swap2Board(b, {});
    ASSERT_TRUE(ParseMoves(answer, three)) << answer;
    ASSERT_EQ(three.size(), 3u) << answer;
    const std::set<std::pair<int, int>> distinct(three.begin(), three.end());
    EXPECT_EQ(distinct.size(), 3u) << answer;
    for (const auto& [x, y] : three) EXPECT_TRUE(std::abs(x - 7) <= 4 && std::abs(y - 7) <= 4) << answer;
    // A balanced start (every kind of answer is fair), then five stones: on free points only.
    const std::vector<std::pair<int, int>> start{{7, 7}, {7, 6}, {8, 5}};
    for (const auto& stones :
         {start, std::vector<std::pair<int, int>>{{7, 7}, {7, 6}, {8, 5}, {9, 9}, {6, 6}}}) {
        answer = Swap2Board(b, stones);
        if (answer == "SWAP") continue;
        ASSERT_TRUE(ParseMoves(answer, reply)) << answer;
        ASSERT_GE(reply.size(), 1u) << answer;
        EXPECT_LE(reply.size(), stones.size() == 3 ? 2u : 1u) << answer;
        for (const auto& p : reply) {
            EXPECT_TRUE(p.first >= 0 && p.first < 15 && p.second >= 0 && p.second < 15) << answer;
            EXPECT_EQ(std::find(stones.begin(), stones.end(), p), stones.end()) << answer;
        }
    }
}

TEST(Pbrain, ASeedRepeatsTheSwap2Proposals) {
    // Two brains with the same seed propose the same stones, game after game.
    Brain a({"--level", "2", "--seed", "5"}), b({"--level", "2", "--seed", "5"});
    ASSERT_TRUE(a.Ok() && b.Ok());
    for (Brain* brain : {&a, &b}) {
        ASSERT_EQ(brain->Ask("START 15"), "OK");
        brain->Send("INFO rule 0");
    }
    for (int game = 0; game < 3; ++game) {
        const std::string first = Swap2Board(a, {});
        std::vector<std::pair<int, int>> three;
        ASSERT_TRUE(ParseMoves(first, three)) << first;
        EXPECT_EQ(Swap2Board(b, {}), first) << game;
    }
}

// Two brains play a whole game through the protocol; every move is a free
// point on the board and the game ends with five or a full board.
TEST(Pbrain, PlaysAFullGameAgainstItself) {
    Brain black({"--level", "2"}), white({"--level", "1"});
    ASSERT_TRUE(black.Ok() && white.Ok());
    ASSERT_EQ(black.Ask("START 15"), "OK");
    ASSERT_EQ(white.Ask("START 15"), "OK");
    int board[15][15] = {};
    // Counts same-coloured stones outwards from the new one, up to four each way. With stones at x
    // = 4 to 7 and a new one at 8, the backward loop adds 4 to the initial 1 and gives five.
    // Longer rows count as well.
    auto fiveAt = [&](int x, int y, int c) {
        const int dirs[4][2] = {{1, 0}, {0, 1}, {1, 1}, {1, -1}};
        for (auto& d : dirs) {
            int n = 1;
            // No x >= 0 test is needed, since no direction has a negative x step; the backward
            // loop leaves out x < 15 for the same reason.
            for (int k = 1; k < 5 && x + k * d[0] < 15 && y + k * d[1] >= 0 && y + k * d[1] < 15 &&
                            board[x + k * d[0]][y + k * d[1]] == c;
                 ++k)
                ++n;
            for (int k = 1; k < 5 && x - k * d[0] >= 0 && y - k * d[1] >= 0 && y - k * d[1] < 15 &&
                            board[x - k * d[0]][y - k * d[1]] == c;
                 ++k)
                ++n;
            if (n >= 5) return true;
        }
        return false;
    };
    // Only Black gets BEGIN; White's first move answers its first TURN.
    std::string reply = black.Ask("BEGIN");
    int moves = 0;
    bool finished = false;
    for (int colour = 1; moves < 225; colour = 3 - colour) {
        int x, y;
        ASSERT_TRUE(ParseMove(reply, x, y)) << "move " << moves << ": " << reply;
        ASSERT_TRUE(x >= 0 && x < 15 && y >= 0 && y < 15) << reply;
        ASSERT_EQ(board[x][y], 0) << "move " << moves << " on an occupied point";
        board[x][y] = colour;
        ++moves;
        // Stops before the other brain is asked, as it has no move to give in a finished game.
        if (fiveAt(x, y, colour)) {
            finished = true;
            break;
        }
        Brain& next = colour == 1 ? white : black;
        // After the 225th stone this still asks, but the loop ends before that reply is parsed.
        reply = next.Ask("TURN " + std::to_string(x) + "," + std::to_string(y));
    }
    EXPECT_TRUE(finished || moves == 225);
    // Black's fifth stone is move 9, so no five can come sooner.
    EXPECT_GT(moves, 8);
}

}  // namespace
