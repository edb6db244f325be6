// The offline commands of pbrain-gomoku (bench, stats, solve). Unlike the protocol they measure
// the search itself, so they use the engine's internals; they are not part of a protocol session.
#pragma once

#include <iosfwd>
#include <string>

namespace pbrain {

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
