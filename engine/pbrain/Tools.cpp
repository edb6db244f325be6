// The bench and solve commands of pbrain-gomoku.
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <ostream>
#include <sstream>
#include <vector>

#include "engine/include/gomoku.h"
#include "engine/pbrain/Protocol.h"
#include "engine/pbrain/Tools.h"
#include "engine/src/Engine.h"
#include "engine/src/Notation.h"

namespace pbrain {

namespace {

// Fixed bench positions (freestyle and renju), in move notation.
struct BenchPosition {
    // What it is for: one position of the bench with its rule.
    const char* moves;
    // True replays and searches the position with the renju rule switched on, false as freestyle.
    bool renju;
};

constexpr BenchPosition kBench[] = {
    {"h8", false},
    {"h8i9j10", false},
    {"h8h9i8g8i10j9", false},
    {"i9h11e13h8", false},
    {"g12f12d12", false},
    {"h9h7l8j6i4h6l4o5j7", false},
    {"e12i12h13e13i10i11j15f11", false},
    {"h8i9i8g8j10k11j8k8", false},
    {"e5c8e7d6d8b5e2", true},
    {"i7h6h4i6j4j5", true},
    {"h8i9h10j8i7g9", true},
    {"k3l4k2m3i5i2n2", true},
};

// Middle-game positions (9-13 stones) from games of the upper levels.
constexpr BenchPosition kMiddleGames[] = {
    {"f12e10l4j11k5g8h7g10g11i8i10h8", false}, {"f12e10l4j11k5g8h7g10g11", false},
    {"g10k4k5l5m6j4l4j6j7h7g8i2", false},      {"g10k4k5l5m6j4l4j6j7i5", false},
    {"f12j9h10i9h9h8h11j10k11j11j8h12", true}, {"f12j9h10i9k9f9e11h11i12i8g12", true},
    {"g11e7j4d4g10e5h11f6g7", true},           {"g11e7j4d4j5c5d6e5f6c6j6", true},
};

// Replays a move list on a fresh 15x15 board and leaves the engine ready to search it. On failure
// the reason goes to out and the board may hold only part of the moves, so callers give up on
// false.
bool Setup(const std::string& moves, bool renju, std::ostream& out) {
    SetForbiden(renju ? 1 : 0);
    Init();
    SetMaxMemory(kBrainTableBytes);  // as the brain plays
    std::vector<gomoku::Pos> pts;
    std::string error;
    // The whole text is parsed before the first stone is played, so a malformed list is reported
    // without playing any of it.
    if (!gomoku::ParseMoves(moves, 15, pts, error)) {
        out << "error: " << error << std::endl;
        return false;
    }
    for (gomoku::Pos p : pts)
        if (!Turn(gomoku::PosX(p), gomoku::PosY(p))) {
            out << "error: point " << gomoku::PosToText(p) << " is taken" << std::endl;
            return false;
        }
    return true;
}

// Reads "x,y,c" lines (c 1 Black, 2 White) up to DONE into a move list,
// alternating colours as far as the stones allow.
bool SetupBoardBlock(std::istringstream& in, bool renju, std::ostream& out) {
    SetForbiden(renju ? 1 : 0);
    Init();
    // Split by colour because the block may list stones in any order, while the engine takes them
    // turn by turn.
    std::vector<std::array<int, 3>> black, white;
    std::string line;
    while (std::getline(in, line)) {
        // A search within the line, so a carriage return after DONE does no harm. Input that ends
        // without DONE is accepted too.
        if (line.find("DONE") != std::string::npos) break;
        int x, y, c;
        char a, b;
        std::istringstream ls(line);
        // The two separators are read as single characters and not checked; "7,7,1" gives x 7, y
        // 7, Black. A colour other than 1 or 2, or an empty line, ends the set-up.
        if (!(ls >> x >> a >> y >> b >> c) || (c != 1 && c != 2)) {
            out << "error: bad BOARD line: " << line << std::endl;
            return false;
        }
        (c == 1 ? black : white).push_back({x, y, c});
    }
    size_t n = std::max(black.size(), white.size());
    for (size_t i = 0; i < n; ++i)
        for (auto* list : {&black, &white}) {
            int colour = list == &black ? 1 : 2;
            if (i >= list->size()) continue;
            // Turn plays for the side to move, so the side is flipped when one colour has run out.
            // With three black stones and one white, the order is B, W, B, then a flip before the
            // last B.
            if (gomoku::Engine::Instance().SideToMove() != colour) ReverseChessType();
            if (!Turn((*list)[i][0], (*list)[i][1])) {
                out << "error: bad stone " << (*list)[i][0] << "," << (*list)[i][1] << std::endl;
                return false;
            }
        }
    // The side to move follows from the stone counts: White with more black stones (3 against 2),
    // otherwise Black. The flip is needed when the last stone played leaves the wrong side on
    // turn.
    if (black.size() > white.size() && gomoku::Engine::Instance().SideToMove() != 2) ReverseChessType();
    if (black.size() <= white.size() && gomoku::Engine::Instance().SideToMove() != 1) ReverseChessType();
    return true;
}

}  // namespace

// Searches each position in turn and adds up the nodes; returns 1 as soon as a position can't be
// set up, without printing totals.
int RunBench(std::ostream& out, int depth) {
    int64_t nodes = 0;
    // The clock runs over set-up and printing as well as the searches, so nps is slightly below
    // the pure search speed.
    auto start = std::chrono::steady_clock::now();
    for (const BenchPosition& bp : kBench) {
        if (!Setup(bp.moves, bp.renju, out)) return 1;
        gomoku::SearchLimits lim;
        lim.maxDepth = depth;
        gomoku::SearchResult r = gomoku::Engine::Instance().SearchWith(lim);
        nodes += r.nodes;
        out << bp.moves << (bp.renju ? " renju" : " freestyle") << ": best " << gomoku::PosToText(r.best)
            << " score " << r.score << " nodes " << r.nodes << std::endl;
    }
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
                  .count();
    out << "positions " << std::size(kBench) << " depth " << depth << std::endl;
    out << "nodes " << nodes << std::endl;
    out << "time " << ms << " ms" << std::endl;
    // 3,000,000 nodes in 1500 ms give 2,000,000. A run shorter than 1 ms prints the plain node
    // count instead of dividing by zero.
    out << "nps " << (ms > 0 ? nodes * 1000 / ms : nodes) << std::endl;
    return 0;
}

// Each position is searched twice, once under the clock and once to a fixed depth, with a new
// set-up before each search.
int RunStats(std::ostream& out, int turnMs, int maxDepth, int steps) {
    out << "position                             | turn of " << turnMs
        << " ms: depth sel nodes ms | fixed depth: ebf 5-" << maxDepth << " reached nodes" << std::endl;
    double ebfSum = 0;
    int counted = 0;
    for (const BenchPosition& bp : kMiddleGames) {
        // As in a game: level 8 with the think time the protocol gives that turn.
        if (!Setup(bp.moves, bp.renju, out)) return 1;
        gomoku::SearchLimits lim = gomoku::LevelLimits(8);
        // Zero is a real choice, the empty set of steps; only a negative value keeps the level's
        // own.
        if (steps >= 0) gomoku::ApplySearchSteps(lim, static_cast<unsigned>(steps));
        lim.timeMs = MoveBudgetMs(turnMs, kNotGiven, kNotGiven);
        gomoku::SearchResult timed = gomoku::Engine::Instance().SearchWith(lim);
        // Fixed depth, no time limit (a node cap keeps a wide tree from running for minutes).
        if (!Setup(bp.moves, bp.renju, out)) return 1;
        // The same limits are used again, so level 8's other settings and the chosen steps also
        // hold for the fixed-depth search.
        lim.timeMs = 0;
        lim.maxDepth = maxDepth;
        lim.maxNodes = 30'000'000;
        gomoku::SearchResult fixed = gomoku::Engine::Instance().SearchWith(lim);
        const auto& it = fixed.iterationNodes;
        std::string ebf = "-";
        // it[4] belongs to depth 5, the base of the ratio. Without a later iteration, or with a
        // zero base, the column stays "-".
        if (it.size() > 5 && it[4] > 0) {
            int span = static_cast<int>(it.size()) - 5;
            // The geometric mean growth per depth: with 10 iterations, 2,000 nodes at depth 5 and
            // 64,000 at the last, the ratio 32 over a span of 5 gives 2.00.
            double f = std::pow(static_cast<double>(it.back()) / static_cast<double>(it[4]), 1.0 / span);
            ebfSum += f;
            ++counted;
            char text[16];
            std::snprintf(text, sizeof text, "%.2f", f);
            ebf = text;
        }
        char line[200];
        std::snprintf(line, sizeof line, "%-36s | %2d %2d %8lld %4lld | %5s %2zu %9lld", bp.moves,
                      timed.depth, timed.selDepth, static_cast<long long>(timed.nodes),
                      static_cast<long long>(timed.timeMs), ebf.c_str(), it.size(),
                      static_cast<long long>(it.empty() ? 0 : it.back()));
        out << line << (bp.renju ? " renju" : "") << std::endl;
    }
    // The mean covers only positions that gave a factor; with none there is nothing to divide by.
    if (counted) out << "mean ebf " << ebfSum / counted << std::endl;
    return 0;
}

// Returns 2 for a position that can't be set up and 0 otherwise, whether or not a line was found.
int RunSolve(const std::string& position, bool renju, bool vct, std::ostream& out) {
    std::istringstream in(position);
    std::string first;
    in >> first;
    bool ok;
    if (first == "BOARD") {
        std::string rest;
        // Takes the rest of the BOARD line; otherwise the block reader would meet an empty first
        // line and reject it.
        std::getline(in, rest);
        ok = SetupBoardBlock(in, renju, out);
    } else {
        std::string all, word;
        // Moves may be separated by blanks: "h8 i9 j10" is joined to "h8i9j10" before parsing.
        all = first;
        while (in >> word) all += word;
        ok = Setup(all, renju, out);
    }
    if (!ok) return 2;
    auto start = std::chrono::steady_clock::now();
    // The call with -1 gives the number of moves in the line; the calls with an index below then
    // read them one by one.
    int n = vct ? GetVctNode(-1) : GetVcfNode(-1);
    auto us = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start)
                  .count();
    if (n == 0) {
        out << "none" << std::endl;
    } else {
        out << (vct ? "vct" : "vcf");
        for (int i = 0; i < n; ++i)
            out << " " << gomoku::PosToText(static_cast<gomoku::Pos>(vct ? GetVctNode(i) : GetVcfNode(i)));
        out << std::endl;
    }
    // Goes to stderr so that out carries only the answer.
    std::cerr << "solve time " << us / 1000.0 << " ms" << std::endl;
    return 0;
}

}  // namespace pbrain
