// gomoku-beginner: the rule-based beginner as a Gomocup brain, so that the
// match tool can play it against any level.
#include <CLI/CLI.hpp>

#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/src/Board.h"
#include "tools/match/Beginner.h"

namespace {

using gomoku::Board;
using gomoku::Pos;

// The bits are tested in order, so 4 wins over 1: a value of 5 gives RENJU, 1 gives STANDARD, and
// a value with neither bit, such as 0, gives FREESTYLE.
gomoku::Rule RuleOf(int bits) {
    if (bits & 4) return gomoku::Rule::RENJU;
    if (bits & 1) return gomoku::Rule::STANDARD;
    return gomoku::Rule::FREESTYLE;
}

// Reads "x,y", or "x,y,c" when c is given, by turning commas into blanks and letting the stream
// split the numbers: "7,8,1" becomes "7 8 1". Text after the last number wanted is ignored. The
// outputs may already be written when it returns false.
bool ParseXY(const std::string& text, int size, int* x, int* y, int* c) {
    std::string t = text;
    for (char& ch : t)
        if (ch == ',') ch = ' ';
    std::istringstream in(t);
    int cc = 0;
    if (!(in >> *x >> *y)) return false;
    if (c) {
        if (!(in >> cc)) return false;
        *c = cc;
    }
    // Coordinates count from 0, so a size of 15 accepts 0 to 14. Callers rely on this before they
    // pass the pair to MakePos; the range of c is theirs to check.
    return *x >= 0 && *y >= 0 && *x < size && *y < size;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"A rule-based beginner that speaks the Gomocup protocol."};
    uint64_t seed = 1;
    match::BeginnerStyle style;
    app.add_option("--seed", seed, "seed of its random choices")->capture_default_str();
    app.add_option("--miss-three", style.missThree, "chance of overlooking an open three (0..1)")
        ->check(CLI::Range(0.0, 1.0))
        ->capture_default_str();
    app.add_option("--noise", style.noise, "random points added to each candidate's score")
        ->check(CLI::Range(0, 100000))
        ->capture_default_str();
    CLI11_PARSE(app, argc, argv);

    // One generator serves the whole run and is not reseeded by START or RESTART, so a second game
    // continues the random sequence of the first.
    std::mt19937_64 rng(seed);
    Board board;
    // Size and rule live outside the board because every Reset needs both: an INFO rule then still
    // holds after the next START, RESTART or BOARD.
    int size = 15;
    gomoku::Rule rule = gomoku::Rule::FREESTYLE;
    board.Reset(size, rule);
    // Records the move on the board before printing it, so the next TURN is played for the other
    // side. The flush matters: a manager on the other end of a pipe waits for this line.
    auto reply = [&] {
        Pos p = match::BeginnerMove(board, style, rng);
        if (p == gomoku::kNoPos) {
            std::cout << "ERROR no move left" << std::endl;
            return;
        }
        board.Play(p);
        std::cout << gomoku::PosX(p) << "," << gomoku::PosY(p) << std::endl;
    };
    std::string line;
    while (std::getline(std::cin, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream in(line);
        std::string cmd;
        in >> cmd;
        std::string rest;
        std::getline(in, rest);
        if (cmd == "START") {
            int n = 0;
            // A missing or unreadable number leaves n at 0, which the range check below refuses,
            // keeping the old size and board.
            std::istringstream(rest) >> n;
            if (n < 5 || n > gomoku::kMaxSize) {
                std::cout << "ERROR unsupported size" << std::endl;
                continue;
            }
            size = n;
            board.Reset(size, rule);
            std::cout << "OK" << std::endl;
        } else if (cmd == "RESTART") {
            board.Reset(size, rule);
            std::cout << "OK" << std::endl;
        } else if (cmd == "INFO") {
            std::istringstream info(rest);
            std::string key;
            int value = 0;
            // Other keys, such as timeout_turn, are dropped without an answer, and so is a value
            // that is not a whole number.
            if (info >> key >> value && key == "rule") {
                rule = RuleOf(value);
                board.SetRule(rule);
            }
        } else if (cmd == "BEGIN") {
            reply();
        } else if (cmd == "TURN") {
            int x = 0, y = 0;
            // ParseXY must come first: the || stops there on failure, so MakePos gets only
            // coordinates inside the board.
            if (!ParseXY(rest, size, &x, &y, nullptr) || !board.IsEmpty(gomoku::MakePos(x, y))) {
                std::cout << "ERROR bad TURN" << std::endl;
                continue;
            }
            board.Play(gomoku::MakePos(x, y));
            reply();
        } else if (cmd == "BOARD") {
            std::vector<Pos> own, other;
            bool ok = true;
            // Reading goes on to DONE even after a bad line, or the rest of the block would be
            // taken for commands. The prefix test also accepts "DONE" with a carriage return,
            // which this loop does not strip.
            while (std::getline(std::cin, line)) {
                if (line.rfind("DONE", 0) == 0) break;
                int x = 0, y = 0, c = 0;
                if (!ParseXY(line, size, &x, &y, &c) || c < 1 || c > 3)
                    ok = false;
                else
                    (c == 1 ? own : other).push_back(gomoku::MakePos(x, y));
            }
            if (!ok) {
                std::cout << "ERROR bad BOARD line" << std::endl;
                continue;
            }
            // The side to move is Black when both have as many stones.
            gomoku::Color me = own.size() == other.size() ? gomoku::BLACK : gomoku::WHITE;
            board.Reset(size, rule);
            // Replays the stones in rounds, Black then White, as the lists keep no order between
            // the colours. The shorter list runs out first, and a repeated point is skipped.
            for (size_t i = 0; i < std::max(own.size(), other.size()); ++i)
                for (int k = 0; k < 2; ++k) {
                    // Slot k = 0 is Black's: it takes from own when this brain is Black, else from
                    // other.
                    const auto& list = (k == 0) == (me == gomoku::BLACK) ? own : other;
                    gomoku::Color colour = (k == 0) ? gomoku::BLACK : gomoku::WHITE;
                    if (i >= list.size() || !board.IsEmpty(list[i])) continue;
                    // A skipped stone leaves the wrong side to move; the pass restores the colour
                    // due, so each stone lands in its own colour.
                    if (board.SideToMove() != colour) board.Pass();
                    board.Play(list[i]);
                }
            if (board.SideToMove() != me) board.Pass();
            reply();
        } else if (cmd == "ABOUT") {
            std::cout << "name=\"gomoku-beginner\", version=\"1.0\"" << std::endl;
        } else if (cmd == "END") {
            break;
        } else if (!cmd.empty()) {
            std::cout << "UNKNOWN " << cmd << std::endl;
        }
    }
    return 0;
}
