// The bench and solve commands of pbrain-gomoku.
#include <array>
#include <chrono>
#include <iostream>
#include <ostream>
#include <sstream>
#include <vector>

#include "engine/include/gomoku.h"
#include "engine/pbrain/Protocol.h"
#include "engine/src/Engine.h"
#include "engine/src/Notation.h"

namespace pbrain {

namespace {

// Fixed bench positions (freestyle and renju), in move notation.
struct BenchPosition {
    // What it is for: one position of the bench with its rule.
    const char* moves;
    // Setup hands this to SetForbiden, so true searches the position with the forbidden-move rule
    // on.
    bool renju;
};

// The text carries no colours: Setup plays the moves in turn, so in "h8i9j10" h8 and j10 belong to
// one side and i9 to the other. Editing an entry changes the node total, so totals compare only
// between runs over the same list.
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

bool Setup(const std::string& moves, bool renju, std::ostream& out) {
    SetForbiden(renju ? 1 : 0);
    Init();
    std::vector<gomoku::Pos> pts;
    std::string error;
    // The whole text is parsed before the first stone is placed, so a syntax error leaves the
    // board as Init left it. A taken point is found later, in the loop, and leaves the earlier
    // stones standing.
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
    std::vector<std::array<int, 3>> black, white;
    std::string line;
    while (std::getline(in, line)) {
        // A substring match, so a carriage return after DONE does no harm. End of input closes the
        // block as well.
        if (line.find("DONE") != std::string::npos) break;
        int x, y, c;
        char a, b;
        std::istringstream ls(line);
        // The extraction comes first in the test, so c is compared only once it has been read. The
        // separators land in a and b and may be any non-space characters.
        if (!(ls >> x >> a >> y >> b >> c) || (c != 1 && c != 2)) {
            out << "error: bad BOARD line: " << line << std::endl;
            return false;
        }
        (c == 1 ? black : white).push_back({x, y, c});
    }
    // Stones go down in pairs, the i-th black and then the i-th white. When one list runs out, the
    // turn is passed between the stones left over: three black and one white play as B, W, B,
    // pass, B.
    size_t n = std::max(black.size(), white.size());
    for (size_t i = 0; i < n; ++i)
        for (auto* list : {&black, &white}) {
            int colour = list == &black ? 1 : 2;
            if (i >= list->size()) continue;
            if (gomoku::Engine::Instance().SideToMove() != colour) ReverseChessType();
            if (!Turn((*list)[i][0], (*list)[i][1])) {
                out << "error: bad stone " << (*list)[i][0] << "," << (*list)[i][1] << std::endl;
                return false;
            }
        }
    // The stone counts decide who is to move: White if Black has more stones, otherwise Black.
    if (black.size() > white.size() && gomoku::Engine::Instance().SideToMove() != 2) ReverseChessType();
    if (black.size() <= white.size() && gomoku::Engine::Instance().SideToMove() != 1) ReverseChessType();
    return true;
}

}  // namespace

// Each position starts from a fresh Init and is searched to the same depth. A position that can't
// be set up ends the run with exit code 1 and no totals.
int RunBench(std::ostream& out, int depth) {
    int64_t nodes = 0;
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
    // A run shorter than one millisecond has ms == 0 and prints the plain node count instead of
    // dividing by zero. Otherwise 300000 nodes in 1500 ms print 200000.
    out << "nps " << (ms > 0 ? nodes * 1000 / ms : nodes) << std::endl;
    return 0;
}

// Returns 2 for a position that can't be set up, and 0 both for a found line and for "none", so
// callers must read the text to tell those apart.
int RunSolve(const std::string& position, bool renju, bool vct, std::ostream& out) {
    std::istringstream in(position);
    std::string first;
    in >> first;
    bool ok;
    if (first == "BOARD") {
        std::string rest;
        // Consumes what is left of the BOARD line. Without this, SetupBoardBlock would read an
        // empty first line and reject it.
        std::getline(in, rest);
        ok = SetupBoardBlock(in, renju, out);
    } else {
        std::string all, word;
        // Words are joined without spaces, so "h8 i9 j10" reaches ParseMoves as "h8i9j10".
        all = first;
        while (in >> word) all += word;
        ok = Setup(all, renju, out);
    }
    if (!ok) return 2;
    auto start = std::chrono::steady_clock::now();
    // The call with -1 is the timed one and gives the number of points; the calls with 0 to n-1
    // below then fetch them one at a time.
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
    // Timing goes to stderr so that out holds only the answer.
    std::cerr << "solve time " << us / 1000.0 << " ms" << std::endl;
    return 0;
}

}  // namespace pbrain
