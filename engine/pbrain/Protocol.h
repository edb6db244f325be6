// The Gomocup "pbrain" text protocol, over the engine's C interface only (engine/include/gomoku.h):
// the session keeps its own record of the board size, the stones and the side to move.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

namespace pbrain {

// Options of one protocol session.
struct Options {
    int level = 8;         // strength of our moves (1..8)
    bool verbose = false;  // print MESSAGE lines with the search summary
    int steps = -1;        // level 8's search steps as a bit set (SetSearchSteps; -1: its own)
    int seed = -1;         // of the Swap2 proposals' random draws, so a run repeats (-1: a fresh one)
};

// The transposition table of a brain given no memory limit: a tournament machine's share, where
// the game on a phone keeps a smaller one.
inline constexpr int32_t kBrainTableBytes = 32 << 20;

// The think time of one move (ThinkMaxTime) from INFO timeout_turn (0: as fast as possible),
// timeout_match (0: no limit) and time_left (INT32_MAX: no limit; negative when overdrawn), each
// kNotGiven when the manager did not send it: 0 for no limit, else at least 10 ms, saturated.
inline constexpr int kNotGiven = INT32_MIN;
int32_t MoveBudgetMs(int turnMs, int matchMs, int leftMs);

// Reads commands from in until END or end of input, answering on out.
// Returns the process exit code.
int RunProtocol(std::istream& in, std::ostream& out, const Options& opt);

}  // namespace pbrain
