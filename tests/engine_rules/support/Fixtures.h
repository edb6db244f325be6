// Readers for the text fixtures of the rule tests (board diagrams with probe
// marks, and one-line position records).
#pragma once

#include <string>
#include <vector>

#include "tools/referee/ReferenceBoard.h"

namespace engine_test {

// One board diagram with the verdicts expected at its probe points.
struct DiagramCase {
    std::string name;
    int line = 0;  // line of "case" in the file, for failure messages
    gomoku_ref::Board board{15};
    std::vector<std::pair<gomoku_ref::Point, char>> probes;  // mark: T F L 5 +
};

// Reads every case of a diagram file; on a format fault returns what it read
// so far and sets *error to "FILE:LINE: what".
std::vector<DiagramCase> LoadDiagramCases(const std::string& path, std::string* error);

// One position record: "KIND MOVES [ANSWER...]  # comment".
struct PositionRecord {
    std::string kind;
    std::vector<gomoku_ref::Point> moves;
    std::vector<std::vector<gomoku_ref::Point>> answers;  // each answer field parsed as moves
    std::string text;                                     // the line as written
    int line = 0;
};

// Reads a record file on a board of the given size; same error convention.
std::vector<PositionRecord> LoadRecords(const std::string& path, int size, std::string* error);

// Path of a fixture file shipped with the tests.
std::string FixturePath(const std::string& name);

}  // namespace engine_test
