// pbrain-gomoku: the engine as a Gomocup brain, plus the bench and solve commands.
#include <iostream>
#include <iterator>
#include <string>

#include "engine/pbrain/Protocol.h"
#include "engine/pbrain/Tools.h"

namespace {

// Returns 2 so that main can end with it directly; the text goes to stderr, away from the
// commands' results.
int Usage() {
    std::cerr << "usage: pbrain-gomoku [--level N] [--steps N|1,2,4] [--verbose] [--seed N]\n"
                 "       pbrain-gomoku bench [DEPTH]\n"
                 "       pbrain-gomoku stats [TURN_MS [DEPTH [STEPS]]]\n"
                 "       pbrain-gomoku solve [--renju] [--vct] [MOVES]   (MOVES like h8i9j10, or a BOARD "
                 "block on stdin)\n";
    return 2;
}

// The whole string must be used up: "12x" fails because stoi stops after 2 of 3 characters. An
// empty or out-of-range number throws, which becomes false. v may already have changed when false
// is returned.
bool ParseInt(const std::string& s, int& v) {
    try {
        size_t used = 0;
        v = std::stoi(s, &used);
        return used == s.size();
    } catch (...) {
        return false;
    }
}

// Search steps: "N" is steps 1 to N, "1,2,4" those listed; a bit set, or -1 when malformed.
int ParseSteps(const std::string& s) {
    int n = 0;
    if (s.find(',') == std::string::npos) {
        if (!ParseInt(s, n) || n < 0 || n > 8) return -1;
        // "3" gives 8 - 1 = 7, the bits of steps 1, 2 and 3; "0" gives the empty set.
        return (1 << n) - 1;
    }
    int mask = 0;
    size_t start = 0;
    // The <= lets an empty last piece reach ParseInt, so "1,2," counts as malformed.
    while (start <= s.size()) {
        size_t end = s.find(',', start);
        if (end == std::string::npos) end = s.size();
        if (!ParseInt(s.substr(start, end - start), n) || n < 1 || n > 8) return -1;
        // "1,2,4" sets 1, 2 and 8, which makes 11; a repeated step changes nothing.
        mask |= 1 << (n - 1);
        start = end + 1;
    }
    return mask;
}

}  // namespace

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    if (argc >= 2 && std::string(argv[1]) == "bench") {
        int depth = 8;
        if (argc >= 3 && !ParseInt(argv[2], depth)) return Usage();
        return pbrain::RunBench(std::cout, depth);
    }
    if (argc >= 2 && std::string(argv[1]) == "stats") {
        int turnMs = 1000, depth = 10, steps = -1;
        // Depth starts at 6 because RunStats measures growth from depth 5 and needs an iteration
        // after it. Malformed STEPS are refused here, so -1 reaches RunStats only when the
        // argument is left out.
        if ((argc >= 3 && !ParseInt(argv[2], turnMs)) || (argc >= 4 && !ParseInt(argv[3], depth)) ||
            (argc >= 5 && (steps = ParseSteps(argv[4])) < 0) || turnMs < 1 || depth < 6 || depth > 60)
            return Usage();
        return pbrain::RunStats(std::cout, turnMs, depth, steps);
    }
    if (argc >= 2 && std::string(argv[1]) == "solve") {
        bool renju = false, vct = false;
        std::string position;
        for (int i = 2; i < argc; ++i) {
            std::string a = argv[i];
            if (a == "--renju")
                renju = true;
            else if (a == "--vct")
                vct = true;
            else
                position += a + " ";
        }
        // With no moves given, stdin is read whole, line breaks included, since the BOARD reader
        // works line by line.
        if (position.empty())
            position.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
        return pbrain::RunSolve(position, renju, vct, std::cout);
    }
    pbrain::Options opt;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // An option in last place has no value, fails the i + 1 test and ends in the usage text.
        if (a == "--level" && i + 1 < argc) {
            if (!ParseInt(argv[++i], opt.level) || opt.level < 1 || opt.level > 8) return Usage();
        } else if (a == "--steps" && i + 1 < argc) {
            if ((opt.steps = ParseSteps(argv[++i])) < 0) return Usage();
        } else if (a == "--verbose") {
            opt.verbose = true;
        } else if (a == "--seed" && i + 1 < argc) {
            int seed = 0;
            if (!ParseInt(argv[++i], seed) || seed < 0) return Usage();
            opt.seed = seed;
        } else {
            return Usage();
        }
    }
    return pbrain::RunProtocol(std::cin, std::cout, opt);
}
