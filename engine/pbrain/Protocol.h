// The Gomocup "pbrain" text protocol over the engine's C interface.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

namespace pbrain {

// Options of one protocol session.
struct Options {
    int level = 8;         // strength of our moves (1..8)
    bool verbose = false;  // print MESSAGE lines with the search summary
    int steps = -1;        // level 8's search steps as a bit set (SearchLimits::steps; -1: its own)
};

// The think time of one move (ThinkMaxTime) from INFO timeout_turn, timeout_match and time_left
// (0 = not given, -1 = time left unknown): 0 for no limit, else at least 10 ms, saturated.
int32_t MoveBudgetMs(int turnMs, int matchMs, int leftMs);

// Reads commands from in until END or end of input, answering on out.
// Returns the process exit code.
int RunProtocol(std::istream& in, std::ostream& out, const Options& opt);

// The `bench` command: fixed positions at a fixed depth; prints nodes and nodes/s.
int RunBench(std::ostream& out, int depth);

// The `stats` command: at fixed middle-game positions, the depth level 8 reaches
// in a turn of turnMs and the effective branching factor of fixed-depth search
// (steps: level 8's search steps as a bit set, -1 its own).
int RunStats(std::ostream& out, int turnMs, int maxDepth, int steps);

// The `solve` command: a position as "h8i9j10" or a BOARD block; prints the
// VCF (or VCT with vct = true) line or "none".
int RunSolve(const std::string& position, bool renju, bool vct, std::ostream& out);

}  // namespace pbrain
