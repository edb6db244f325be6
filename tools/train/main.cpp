// gomoku-train: trains the engine's evaluation table (engine/data/eval-table.txt) on positions
// labelled by deep searches of the engine itself.
//
// Positions come from games of a fast node-bounded level from random openings, a few taken from
// each game. Each is labelled by a level-8 search with a node budget (no time limit, so the label
// is the same on every run), its score turned into the side to move's chance to win,
// 1 / (1 + exp(-score / scale)), a proven win or loss into 1 or 0. A logistic model of that chance
// is fitted on the evaluation's own features: for each colour, how many empty points hold each
// set of four line patterns, counted for the side to move and for the other side. A point's value
// is the sum of its lines' values, a term for the threat it combines (two fours, a four-three,
// two threes, or void: a five point, or a renju double threat Black may not play) and a value of
// its own for the exact set, held near zero by a stronger penalty where the data are thin.
// Freestyle, renju Black and renju White have a table each. The values are written in the
// search's units (the model's logit times the scale) as the text table the build turns into code.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>
#include <vector>

#include "engine/src/Board.h"
#include "engine/src/Engine.h"
#include "engine/src/Notation.h"
#include "engine/src/Renju.h"
#include "engine/src/Search.h"

namespace {

using namespace gomoku;

const char* PatternName(int p) {
    static constexpr const char* names[P_COUNT] = {"NONE", "OVERLINE", "B1", "F1", "B2",  "F2",
                                                   "B3",   "F3",       "B4", "F4", "F44", "F5"};
    return names[p];
}

// The sets of four line patterns (in decreasing order) and, for every order of four patterns,
// which set it is.
struct PatternSets {
    // What it is for: the rank of each point's patterns among the 1365 sets.
    std::vector<std::array<uint8_t, 4>> sets;
    std::vector<uint16_t> rankOf = std::vector<uint16_t>(kEvalIndexCount);
    PatternSets() {
        for (int a = 0; a < P_COUNT; ++a)
            for (int b = 0; b <= a; ++b)
                for (int c = 0; c <= b; ++c)
                    for (int d = 0; d <= c; ++d)
                        sets.push_back({static_cast<uint8_t>(a), static_cast<uint8_t>(b),
                                        static_cast<uint8_t>(c), static_cast<uint8_t>(d)});
        for (size_t r = 0; r < sets.size(); ++r) {
            std::array<int, 4> p = {sets[r][3], sets[r][2], sets[r][1], sets[r][0]};
            do {
                rankOf[static_cast<size_t>(EvalIndex(p[0], p[1], p[2], p[3]))] = static_cast<uint16_t>(r);
            } while (std::next_permutation(p.begin(), p.end()));
        }
    }
};

const PatternSets& Sets() {
    static const PatternSets s;
    return s;
}
int SetCount() {
    return static_cast<int>(Sets().sets.size());
}

// The combination a point's four patterns make, as the board counts it.
Combo ComboOf(const std::array<uint8_t, 4>& pt, bool renjuBlack) {
    int fives = 0, fours = 0, threes = 0;
    for (uint8_t p : pt) {
        fives += p == P_F5;
        fours += p == P_B4 || p == P_F4 ? 1 : p == P_F44 ? 2 : 0;
        threes += p == P_F3;
    }
    if (fives) return COMBO_VOID;
    if (renjuBlack && (fours >= 2 || threes >= 2)) return COMBO_VOID;
    if (fours >= 2) return COMBO_FOUR_FOUR;
    if (fours == 1 && threes >= 1) return COMBO_FOUR_THREE;
    if (threes >= 2) return COMBO_THREE_THREE;
    return COMBO_NONE;
}

// Table sets: 0 freestyle, 1 renju Black, 2 renju White. A block is one set's own (side to
// move) or opp (other side) values: block = 2 * set + role.
int TableSet(Rule rule, Color c) {
    return rule == Rule::FREESTYLE ? 0 : c == BLACK ? 1 : 2;
}
constexpr int kBlocks = 6;

// SplitMix64: a fixed, portable generator (the standard distributions are not).
struct Rng {
    uint64_t s;
    uint64_t Next() {
        uint64_t z = (s += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    int Below(int n) { return static_cast<int>(Next() % static_cast<uint64_t>(n)); }
};

// One labelled position: the moves from the empty board, the label search's score for the side
// to move, and the hand-set evaluation's score (for comparison).
struct Position {
    Rule rule = Rule::FREESTYLE;
    std::vector<Pos> moves;
    int score = 0;
    int hand = 0;
};

// A position the evaluation is asked about: nobody can make five and the side to move has no
// straight four (the search settles those without it).
bool Quiet(const Board& b) {
    Color us = b.SideToMove(), them = Opp(us);
    return !b.Threats(us).five.Any() && !b.Threats(them).five.Any() && !b.Threats(us).openFour.Any();
}

struct GameOptions {
    int level = 4;
    int every = 3;
    int64_t labelNodes = 300000;
    int keepProven = 3;  // one proven position in this many is kept
};

// Plays one game and labels some of its quiet positions.
void PlayGame(uint64_t seed, Rule rule, const std::vector<std::vector<Pos>>& openings, const GameOptions& o,
              std::vector<Position>& out) {
    Rng rng{seed};
    Board b;
    b.Reset(15, rule);
    Searcher player, labeller;
    // Step 1. An opening drawn from the file, then 0-2 random stones in the central 7 x 7 (with
    // no file, 3-6 of them).
    int stones = 3 + rng.Below(4);
    if (!openings.empty()) {
        for (Pos p : openings[static_cast<size_t>(rng.Below(static_cast<int>(openings.size())))])
            if (b.IsEmpty(p) && IsLegal(b, p)) b.Play(p);
        stones = b.MoveCount() + rng.Below(3);
    }
    for (int tries = 0; b.MoveCount() < stones && tries < 200; ++tries) {
        Pos p = MakePos(4 + rng.Below(7), 4 + rng.Below(7));
        if (b.IsEmpty(p) && IsLegal(b, p) && !b.Threats(b.SideToMove()).five.Test(p)) b.Play(p);
    }
    SearchLimits play = LevelLimits(o.level);
    play.timeMs = 0;  // node limits only: a busy machine must not change the games
    SearchLimits label = LevelLimits(8);
    label.timeMs = 0;
    label.maxNodes = o.labelNodes;
    for (int ply = 0; b.MoveCount() < 15 * 15; ++ply) {
        // Step 2. Label one quiet position in `every` (from the fourth move on) by a deep search.
        if (b.MoveCount() >= 4 && Quiet(b) && rng.Below(o.every) == 0) {
            Position& pos = out.emplace_back();
            pos.rule = rule;
            for (int i = 0; i < b.MoveCount(); ++i) pos.moves.push_back(b.MoveAt(i));
            Color us = b.SideToMove();
            pos.hand = (b.ValueSum(us) * 6 - b.ValueSum(Opp(us)) * 5) / 5;
            labeller.Clear();
            pos.score = labeller.Run(b, label, nullptr).score;
            // Proven results are many and teach a smooth evaluation little: most are dropped.
            if (std::abs(pos.score) >= kWinThreshold && rng.Below(o.keepProven) != 0) out.pop_back();
        }
        // Step 3. The game goes on; the first moves, and now and then a later one, pick among
        // the best three for variety.
        player.Clear();
        SearchResult r = player.Run(b, play, nullptr);
        if (r.best == kNoPos) break;
        Pos m = r.best;
        if ((ply < 4 || rng.Below(8) == 0) && r.rootMoves.size() >= 3 && std::abs(r.score) < kWinThreshold)
            m = r.rootMoves[static_cast<size_t>(rng.Below(3))];
        b.Play(m);
        if (b.LastMoveWon()) break;
    }
}

// The fitted values: per block, line values by pattern, combination values and each set's own.
struct Model {
    std::vector<double> line = std::vector<double>(kBlocks * P_COUNT);
    std::vector<double> combo = std::vector<double>(kBlocks * COMBO_COUNT);
    std::vector<double> own = std::vector<double>(static_cast<size_t>(kBlocks * SetCount()));
    double tempo[3] = {0, 0, 0};  // the side to move's constant, by its table set
    // The starting point: the hand-set values in logits (or zeros), times a fitted gain per block.
    std::vector<double> prior = std::vector<double>(static_cast<size_t>(kBlocks * SetCount()));
    double gain[kBlocks] = {1, 1, 1, 1, 1, 1};

    // A set's value in a block, in logits.
    double Value(int block, int r) const {
        const auto& pt = Sets().sets[static_cast<size_t>(r)];
        Combo c = ComboOf(pt, block / 2 == 1);
        size_t k = static_cast<size_t>(block * SetCount() + r);
        double v = gain[block] * prior[k] + combo[static_cast<size_t>(block * COMBO_COUNT + c)] + own[k];
        if (c != COMBO_VOID)
            for (uint8_t p : pt) v += line[static_cast<size_t>(block * P_COUNT + p)];
        return v;
    }
};

// A position's features: signed counts of (block, set) pairs, and its target chance.
struct Features {
    std::vector<std::pair<int, float>> counts;  // index block * SetCount() + set
    double target = 0.5;
    double hand = 0;  // the hand-set evaluation in logits
    int moverSet = 0;
};

Features Extract(const Position& pos, double scale) {
    Features f;
    Board b;
    b.Reset(15, pos.rule);
    for (Pos p : pos.moves) b.Play(p);
    Color us = b.SideToMove();
    f.moverSet = TableSet(pos.rule, us);
    std::vector<float> n(static_cast<size_t>(kBlocks * SetCount()), 0.0f);
    for (Color c : {us, Opp(us)}) {
        int block = 2 * TableSet(pos.rule, c) + (c == us ? 0 : 1);
        float sign = c == us ? 1.0f : -1.0f;
        b.ForEachEmpty([&](Pos p) {
            int idx = EvalIndex(b.PatternAt(c, 0, p), b.PatternAt(c, 1, p), b.PatternAt(c, 2, p),
                                b.PatternAt(c, 3, p));
            n[static_cast<size_t>(block * SetCount() + Sets().rankOf[static_cast<size_t>(idx)])] += sign;
        });
    }
    for (size_t i = 0; i < n.size(); ++i)
        if (n[i] != 0) f.counts.emplace_back(static_cast<int>(i), n[i]);
    if (pos.score >= kWinThreshold) {
        f.target = 1;
    } else if (pos.score <= -kWinThreshold) {
        f.target = 0;
    } else {
        f.target = 1 / (1 + std::exp(-pos.score / scale));
    }
    f.hand = pos.hand / scale;
    return f;
}

double Logit(const std::vector<Features>& data, const std::vector<double>& v, const double* tempo, size_t i) {
    double z = tempo[data[i].moverSet];
    for (const auto& [k, n] : data[i].counts) z += n * v[static_cast<size_t>(k)];
    return z;
}

double CrossEntropy(double z, double t) {
    double p = std::clamp(1 / (1 + std::exp(-z)), 1e-9, 1 - 1e-9);
    return -(t * std::log(p) + (1 - t) * std::log(1 - p));
}

std::vector<double> AllValues(const Model& m) {
    std::vector<double> v(static_cast<size_t>(kBlocks * SetCount()));
    for (int b = 0; b < kBlocks; ++b)
        for (int r = 0; r < SetCount(); ++r) v[static_cast<size_t>(b * SetCount() + r)] = m.Value(b, r);
    return v;
}

// Adam on the mean cross-entropy, full batch, with L2 penalties: light on the line and
// combination values, heavier on each set's own value.
Model Fit(const std::vector<Features>& data, int iterations, double l2Line, double l2Set, bool fromHand,
          double scale) {
    Model m;
    const int nv = kBlocks * SetCount();
    if (fromHand)
        for (int b = 0; b < kBlocks; ++b) {
            Rule rule = b / 2 == 0 ? Rule::FREESTYLE : Rule::RENJU;
            Color c = b / 2 == 2 ? WHITE : BLACK;
            // The hand-set evaluation weighs the side to move's points by 6/5.
            double weight = (b % 2 == 0 ? 1.2 : 1.0) / scale;
            for (int r = 0; r < SetCount(); ++r)
                m.prior[static_cast<size_t>(b * SetCount() + r)] =
                    weight * HandPointValue(rule, c, Sets().sets[static_cast<size_t>(r)].data());
        }
    // Parameters in one vector: line, combo, own, tempo, gain.
    const size_t nl = m.line.size(), nc = m.combo.size(), no = m.own.size(), np = nl + nc + no + 3 + kBlocks;
    std::vector<double> g(np), mom(np, 0.0), vel(np, 0.0);
    const double b1 = 0.9, b2 = 0.999;
    std::vector<double> gv(static_cast<size_t>(nv));
    for (int it = 1; it <= iterations; ++it) {
        std::vector<double> v = AllValues(m);
        std::fill(gv.begin(), gv.end(), 0.0);
        double gt[3] = {0, 0, 0};
        for (size_t i = 0; i < data.size(); ++i) {
            double err = 1 / (1 + std::exp(-Logit(data, v, m.tempo, i))) - data[i].target;
            gt[data[i].moverSet] += err;
            for (const auto& [k, n] : data[i].counts) gv[static_cast<size_t>(k)] += err * n;
        }
        std::fill(g.begin(), g.end(), 0.0);
        for (int b = 0; b < kBlocks; ++b)
            for (int r = 0; r < SetCount(); ++r) {
                double d = gv[static_cast<size_t>(b * SetCount() + r)];
                if (d == 0) continue;
                const auto& pt = Sets().sets[static_cast<size_t>(r)];
                Combo c = ComboOf(pt, b / 2 == 1);
                g[nl + static_cast<size_t>(b * COMBO_COUNT + c)] += d;
                g[nl + nc + static_cast<size_t>(b * SetCount() + r)] += d;
                g[nl + nc + no + 3 + static_cast<size_t>(b)] +=
                    d * m.prior[static_cast<size_t>(b * SetCount() + r)];
                if (c != COMBO_VOID)
                    for (uint8_t p : pt) g[static_cast<size_t>(b * P_COUNT + p)] += d;
            }
        for (size_t t = 0; t < 3; ++t) g[nl + nc + no + t] = gt[t];
        const double n = static_cast<double>(data.size());
        // The step shrinks linearly to a twentieth, so the fit settles instead of circling.
        const double rate = 0.01 * (1 - 0.95 * it / iterations);
        for (size_t j = 0; j < np; ++j) {
            double& w = j < nl                 ? m.line[j]
                        : j < nl + nc          ? m.combo[j - nl]
                        : j < nl + nc + no     ? m.own[j - nl - nc]
                        : j < nl + nc + no + 3 ? m.tempo[j - nl - nc - no]
                                               : m.gain[j - nl - nc - no - 3];
            double gj = g[j] / n + (j < nl + nc ? l2Line : j < nl + nc + no ? l2Set : 0.0) * w;
            mom[j] = b1 * mom[j] + (1 - b1) * gj;
            vel[j] = b2 * vel[j] + (1 - b2) * gj * gj;
            double mh = mom[j] / (1 - std::pow(b1, it)), vh = vel[j] / (1 - std::pow(b2, it));
            w -= rate * mh / (std::sqrt(vh) + 1e-9);
        }
        if (it % 100 == 0) {
            double loss = 0;
            for (size_t i = 0; i < data.size(); ++i)
                loss += CrossEntropy(Logit(data, v, m.tempo, i), data[i].target);
            std::fprintf(stderr, "gomoku-train: step %d, training cross-entropy %.4f\n", it, loss / n);
        }
    }
    return m;
}

const char* RuleName(Rule r) {
    return r == Rule::RENJU ? "renju" : "freestyle";
}

bool WritePositions(const std::string& path, const std::vector<Position>& data) {
    std::ofstream f(path);
    if (!f) return false;
    for (const Position& p : data) {
        f << RuleName(p.rule) << ' ' << p.score << ' ' << p.hand << ' ';
        for (Pos m : p.moves) f << PosToText(m);
        f << '\n';
    }
    return static_cast<bool>(f);
}

bool ReadPositions(const std::string& path, std::vector<Position>& data) {
    std::ifstream f(path);
    if (!f) {
        std::fprintf(stderr, "gomoku-train: cannot read %s\n", path.c_str());
        return false;
    }
    std::string line;
    for (int number = 1; std::getline(f, line); ++number) {
        std::istringstream in(line);
        std::string rule, moves, error;
        Position p;
        if (!(in >> rule >> p.score >> p.hand >> moves) || (rule != "freestyle" && rule != "renju") ||
            !ParseMoves(moves, 15, p.moves, error)) {
            std::fprintf(stderr, "gomoku-train: %s:%d: bad position line %s\n", path.c_str(), number,
                         error.c_str());
            return false;
        }
        p.rule = rule == "renju" ? Rule::RENJU : Rule::FREESTYLE;
        data.push_back(std::move(p));
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Trains the engine's evaluation table on positions labelled by deep searches."};
    int games = 600;
    uint64_t seed = 1;
    int threads = 3;
    int iterations = 1500;
    double scale = 300;
    double l2Line = 1e-6, l2Set = 1e-4;
    GameOptions go;
    std::string start = "hand";
    std::string out = "engine/data/eval-table.txt", savePositions, positions, openingsFree, openingsRenju;
    app.add_option("--games", games, "games per rule (freestyle and renju)")->capture_default_str();
    app.add_option("--seed", seed, "seed of the openings and of the positions taken")->capture_default_str();
    app.add_option("--level", go.level, "level that plays the games (1-7: node-bounded, reproducible)")
        ->check(CLI::Range(1, 7))
        ->capture_default_str();
    app.add_option("--every", go.every, "one quiet position in this many is labelled")
        ->check(CLI::Range(1, 100))
        ->capture_default_str();
    app.add_option("--label-nodes", go.labelNodes, "node budget of each level-8 label search")
        ->check(CLI::Range(int64_t{1000}, int64_t{100000000}))
        ->capture_default_str();
    app.add_option("--threads", threads, "games played at the same time (the result does not depend on it)")
        ->check(CLI::Range(1, 64))
        ->capture_default_str();
    app.add_option("--iterations", iterations, "gradient steps")->capture_default_str();
    app.add_option("--scale", scale, "search units per logit: a score s means a chance 1/(1+exp(-s/scale))")
        ->check(CLI::PositiveNumber)
        ->capture_default_str();
    app.add_option("--l2-line", l2Line, "penalty on the line and combination values")->capture_default_str();
    app.add_option("--l2-set", l2Set, "penalty on each pattern set's own value")->capture_default_str();
    app.add_option("--keep-proven", go.keepProven, "one position with a proven result in this many is kept")
        ->check(CLI::Range(1, 100))
        ->capture_default_str();
    app.add_option("--openings-freestyle", openingsFree,
                   "openings (move lists, one a line) for the freestyle games");
    app.add_option("--openings-renju", openingsRenju, "openings for the renju games");
    app.add_option("--start", start,
                   "hand: fit corrections to the hand-set values (times a gain); zero: from nothing")
        ->check(CLI::IsMember({"hand", "zero"}))
        ->capture_default_str();
    app.add_option("--save-positions", savePositions, "also write the labelled positions to this file");
    app.add_option("--positions", positions, "fit on the labelled positions of this file instead of playing");
    app.add_option("--out", out, "table to write")->capture_default_str();
    CLI11_PARSE(app, argc, argv);

    std::vector<Position> data;
    if (!positions.empty()) {
        if (!ReadPositions(positions, data)) return 1;
    } else {
        // Game g of rule r seeded by (seed, r, g): the same positions whatever the thread count,
        // gathered in game order.
        const Rule rules[] = {Rule::FREESTYLE, Rule::RENJU};
        std::vector<std::vector<Pos>> openings[2];
        for (int r = 0; r < 2; ++r) {
            const std::string& path = r == 0 ? openingsFree : openingsRenju;
            if (path.empty()) continue;
            std::ifstream in(path);
            std::string line, error;
            for (int number = 1; std::getline(in, line); ++number) {
                if (line.empty()) continue;
                std::vector<Pos> moves;
                if (!ParseMoves(line, 15, moves, error)) {
                    std::fprintf(stderr, "gomoku-train: %s:%d: %s\n", path.c_str(), number, error.c_str());
                    return 1;
                }
                openings[r].push_back(std::move(moves));
            }
            if (openings[r].empty()) {
                std::fprintf(stderr, "gomoku-train: no openings in %s\n", path.c_str());
                return 1;
            }
        }
        const int total = 2 * games;
        std::vector<std::vector<Position>> perGame(static_cast<size_t>(total));
        std::atomic<int> next{0}, done{0};
        std::mutex printLock;
        auto worker = [&] {
            for (int g = next++; g < total; g = next++) {
                uint64_t gameSeed =
                    seed * 0x9E3779B97F4A7C15ull + static_cast<uint64_t>(g) * 0xD1B54A32D192ED03ull;
                PlayGame(gameSeed, rules[g / games], openings[g / games], go,
                         perGame[static_cast<size_t>(g)]);
                if (int d = ++done; d % 20 == 0) {
                    std::lock_guard<std::mutex> hold(printLock);
                    std::fprintf(stderr, "gomoku-train: %d of %d games\n", d, total);
                }
            }
        };
        std::vector<std::thread> pool;
        for (int i = 0; i < threads; ++i) pool.emplace_back(worker);
        for (auto& t : pool) t.join();
        for (auto& g : perGame) data.insert(data.end(), g.begin(), g.end());
        if (!savePositions.empty() && !WritePositions(savePositions, data)) {
            std::fprintf(stderr, "gomoku-train: cannot write %s\n", savePositions.c_str());
            return 1;
        }
    }
    if (data.empty()) {
        std::fprintf(stderr, "gomoku-train: no positions\n");
        return 1;
    }
    std::fprintf(stderr, "gomoku-train: %zu labelled positions\n", data.size());

    // Fit, holding out every tenth position to report the fit honestly.
    std::vector<Features> train, test;
    for (size_t i = 0; i < data.size(); ++i) (i % 10 == 9 ? test : train).push_back(Extract(data[i], scale));
    Model m = Fit(train, iterations, l2Line, l2Set, start == "hand", scale);
    std::fprintf(stderr, "gomoku-train: gains of the hand-set values %.3f %.3f %.3f %.3f %.3f %.3f\n",
                 m.gain[0], m.gain[1], m.gain[2], m.gain[3], m.gain[4], m.gain[5]);
    std::vector<double> v = AllValues(m);
    double lossModel = 0, lossHand = 0, lossNone = 0;
    for (size_t i = 0; i < test.size(); ++i) {
        lossModel += CrossEntropy(Logit(test, v, m.tempo, i), test[i].target);
        lossHand += CrossEntropy(test[i].hand, test[i].target);
        lossNone += CrossEntropy(0, test[i].target);
    }
    const double nt = static_cast<double>(std::max<size_t>(test.size(), 1));
    char summary[200];
    std::snprintf(summary, sizeof summary,
                  "held-out cross-entropy %.4f (hand-set evaluation %.4f, none %.4f) on %zu positions",
                  lossModel / nt, lossHand / nt, lossNone / nt, test.size());
    std::fprintf(stderr, "gomoku-train: %s\n", summary);

    // Values in search units.
    auto units = [&](double x) { return std::lround(std::clamp(x * scale, -20000.0, 20000.0)); };
    std::ofstream f(out);
    if (!f) {
        std::fprintf(stderr, "gomoku-train: cannot write %s\n", out.c_str());
        return 1;
    }
    f << "# Evaluation table of the engine, written by gomoku-train (tools/train): do not edit.\n";
    if (!positions.empty()) {
        f << "# gomoku-train --positions FILE --iterations " << iterations << " --scale " << scale
          << " --l2-line " << l2Line << " --l2-set " << l2Set << " --start " << start << "\n";
    } else {
        f << "# gomoku-train --games " << games << " --seed " << seed << " --level " << go.level
          << " --every " << go.every << " --label-nodes " << go.labelNodes << " --keep-proven "
          << go.keepProven << " --iterations " << iterations << " --scale " << scale << " --l2-line "
          << l2Line << " --l2-set " << l2Set << " --start " << start
          << (openingsFree.empty() ? "" : " --openings-freestyle FILE")
          << (openingsRenju.empty() ? "" : " --openings-renju FILE") << "\n";
    }
    f << "# " << data.size() << " positions; " << summary << "\n"
      << "# A point's four line patterns for one colour (any order), then its value when that colour\n"
      << "# is to move and when it is not: freestyle, renju Black, renju White. TEMPO: the side to\n"
      << "# move's constant, by the same three.\n"
      << "TEMPO " << units(m.tempo[0]) << ' ' << units(m.tempo[1]) << ' ' << units(m.tempo[2]) << '\n';
    for (int r = 0; r < SetCount(); ++r) {
        const auto& pt = Sets().sets[static_cast<size_t>(r)];
        f << PatternName(pt[0]) << ' ' << PatternName(pt[1]) << ' ' << PatternName(pt[2]) << ' '
          << PatternName(pt[3]);
        for (int b = 0; b < kBlocks; ++b) f << ' ' << units(v[static_cast<size_t>(b * SetCount() + r)]);
        f << '\n';
    }
    std::fprintf(stderr, "gomoku-train: wrote %s\n", out.c_str());
    return 0;
}
