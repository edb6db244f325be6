/*
 * Reads the rule tests' text fixtures line by line into board diagrams or position records. Both
 * loaders stop at the first fault, write *error and return the entries completed before it. On
 * success *error is left untouched, so a caller that tests it must clear it first.
 */
#include "tests/engine_rules/support/Fixtures.h"

#include <fstream>
#include <sstream>

namespace engine_test {

using gomoku_ref::Point;
using gomoku_ref::Stone;

namespace {

std::string Where(const std::string& path, int line, const std::string& what) {
    return path + ":" + std::to_string(line) + ": " + what;
}

}  // namespace

std::vector<DiagramCase> LoadDiagramCases(const std::string& path, std::string* error) {
    std::vector<DiagramCase> cases;
    std::ifstream in(path);
    if (!in) {
        *error = Where(path, 0, "cannot open");
        return cases;
    }
    std::string text;
    int line_no = 0;
    int size = 15;
    Point origin{0, 0};
    bool open = false;
    std::string name;
    int case_line = 0;
    std::vector<std::vector<std::string>> rows;

    // Builds the pending case from its collected rows. It runs at a blank line, at the next "case"
    // and at the end of the file; clearing open first makes a repeated call harmless. A faulty
    // case is dropped, and its error names the line of "case", not of the row.
    auto finish = [&]() -> bool {
        if (!open) return true;
        open = false;
        DiagramCase c;
        c.name = name;
        c.line = case_line;
        c.board = gomoku_ref::Board(size);
        for (size_t r = 0; r < rows.size(); ++r)
            for (size_t k = 0; k < rows[r].size(); ++k) {
                // The origin is the point of the diagram's top left cell: after "at h8" it is {7,
                // 7}, so the third cell of the second row lands on {9, 8}.
                Point p{origin.x + static_cast<int>(k), origin.y + static_cast<int>(r)};
                if (!c.board.OnBoard(p.x, p.y)) {
                    *error = Where(path, case_line, "diagram runs off the board");
                    return false;
                }
                const std::string& cell = rows[r][k];
                if (cell == "X")
                    c.board.Set(p.x, p.y, Stone::Black);
                else if (cell == "O")
                    c.board.Set(p.x, p.y, Stone::White);
                else if (cell == "T" || cell == "F" || cell == "L" || cell == "5" || cell == "+")
                    c.probes.push_back({p, cell[0]});
                else if (cell != ".") {
                    *error = Where(path, case_line, "unknown cell '" + cell + "'");
                    return false;
                }
            }
        cases.push_back(std::move(c));
        return true;
    };

    while (std::getline(in, text)) {
        ++line_no;
        // Skipped before the blank-line test, so a comment between rows does not end the case.
        if (!text.empty() && text[0] == '#') continue;
        std::istringstream words(text);
        std::string first;
        if (!(words >> first)) {
            if (!finish()) return cases;
            continue;
        }
        if (first == "case") {
            if (!finish()) return cases;
            open = true;
            case_line = line_no;
            name = text.substr(5);
            size = 15;
            origin = {0, 0};
            rows.clear();
        } else if (!open) {
            *error = Where(path, line_no, "text outside a case");
            // "size" and "at" are settings only before the first row. Later they are taken as
            // cells, and finish rejects them as unknown.
            return cases;
        } else if (first == "size" && rows.empty()) {
            if (!(words >> size) || size < 5 || size > 20) {
                *error = Where(path, line_no, "bad size");
                return cases;
            }
        } else if (first == "at" && rows.empty()) {
            std::string at;
            words >> at;
            gomoku_ref::ParseError perr;
            // Parsed against 20, the largest size accepted, because a "size" line may still
            // follow; finish checks the cells against the final size.
            auto moves = gomoku_ref::ParseMoves(at, 20, &perr);
            if (!moves || moves->size() != 1) {
                *error = Where(path, line_no, "bad point after 'at'");
                return cases;
            }
            origin = moves->front();
        } else {
            std::vector<std::string> cells{first};
            for (std::string w; words >> w;) cells.push_back(w);
            rows.push_back(cells);
        }
    }
    // A last case needs no blank line after it. The result can be ignored, as the cases read so
    // far are returned either way.
    finish();
    return cases;
}

std::vector<PositionRecord> LoadRecords(const std::string& path, int size, std::string* error) {
    std::vector<PositionRecord> records;
    std::ifstream in(path);
    if (!in) {
        *error = Where(path, 0, "cannot open");
        return records;
    }
    std::string text;
    int line_no = 0;
    while (std::getline(in, text)) {
        ++line_no;
        // Without a '#', find gives npos and substr keeps the whole line. Lines left blank by the
        // cut have no kind and are skipped.
        std::string body = text.substr(0, text.find('#'));
        std::istringstream words(body);
        PositionRecord r;
        std::string moves;
        if (!(words >> r.kind)) continue;
        if (!(words >> moves)) {
            *error = Where(path, line_no, "a record needs KIND and MOVES");
            return records;
        }
        gomoku_ref::ParseError perr;
        // A lone "-" stands for the empty board, since the MOVES field itself may not be left out.
        auto parsed = gomoku_ref::ParseMoves(moves == "-" ? "" : moves, size, &perr);
        if (!parsed) {
            *error = Where(path, line_no, "moves: " + perr.what + " at " + std::to_string(perr.offset));
            return records;
        }
        r.moves = *parsed;
        // Each word is a separate answer of one or more moves. Repeated points are refused within
        // a word, but not between words or against the record's moves.
        for (std::string a; words >> a;) {
            auto ans = gomoku_ref::ParseMoves(a, size, &perr);
            if (!ans) {
                *error = Where(path, line_no, "answer '" + a + "': " + perr.what);
                return records;
            }
            r.answers.push_back(*ans);
        }
        r.text = text;
        r.line = line_no;
        records.push_back(std::move(r));
    }
    return records;
}

// The fixture directory is fixed at compile time by the macro.
std::string FixturePath(const std::string& name) {
    return std::string(GOMOKU_RULES_FIXTURES) + "/" + name;
}

}  // namespace engine_test
