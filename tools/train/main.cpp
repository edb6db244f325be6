// gomoku-train: trains the evaluation weights of the engine on positions from
// self-play. Games start from random openings and are played by a fixed
// node-bounded level, so a seed gives the same games, positions and weights on
// every run and any number of threads. Each quiet position is labelled by the
// outcome of its game, and a logistic model of the outcome is fitted on the
// evaluation's features: per colour, how many (point, line) pairs hold each
// line pattern and how many points hold each combination, counted for the
// side to move and for the other side. The weights are written, scaled to the
// engine's units, as engine/src/EvalWeights.h.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/src/Board.h"
#include "engine/src/Engine.h"
#include "engine/src/Renju.h"
#include "engine/src/Search.h"

namespace {

using namespace gomoku;

constexpr int kFeatures = int{P_COUNT} + int{COMBO_COUNT};  // per colour

// One training position: both colours' feature counts and the outcome.
struct Sample {
    float own[kFeatures];  // the side to move
    float opp[kFeatures];
    float label;  // 1 the side to move won, 0 lost, 0.5 drawn
};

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

void Count(const Board& b, Color c, float* f) {
    std::fill(f, f + kFeatures, 0.0f);
    b.ForEachEmpty([&](Pos p) {
        Combo combo = b.ComboAt(c, p);
        f[int{P_COUNT} + combo] += 1;
        if (combo == COMBO_VOID) return;
        for (int d = 0; d < 4; ++d) f[b.PatternAt(c, d, p)] += 1;
    });
}

// A position the evaluation is asked about: nobody can make five and the side
// to move has no straight four (the search settles those without it).
bool Quiet(const Board& b) {
    Color us = b.SideToMove(), them = Opp(us);
    return !b.Threats(us).five.Any() && !b.Threats(them).five.Any() && !b.Threats(us).openFour.Any();
}

// Plays one self-play game and appends its quiet positions.
void PlayGame(uint64_t seed, Rule rule, int level, std::vector<Sample>& out) {
    Rng rng{seed};
    Board b;
    b.Reset(15, rule);
    Searcher searcher;
    // Step 1. A random opening of 3-6 stones in the central 7 x 7.
    int stones = 3 + rng.Below(4);
    for (int tries = 0; b.MoveCount() < stones && tries < 200; ++tries) {
        Pos p = MakePos(4 + rng.Below(7), 4 + rng.Below(7));
        if (IsLegal(b, p) && !b.Threats(b.SideToMove()).five.Test(p)) b.Play(p);
    }
    // Step 2. Play out; the first moves pick among the best three for variety.
    std::vector<Sample> game;
    std::vector<Color> mover;
    SearchLimits lim = LevelLimits(level);
    lim.timeMs = 0;  // node limits only: a busy machine must not change the games
    Color winner = EMPTY;
    for (int ply = 0; b.MoveCount() < 15 * 15; ++ply) {
        if (Quiet(b)) {
            Sample& s = game.emplace_back();
            Count(b, b.SideToMove(), s.own);
            Count(b, Opp(b.SideToMove()), s.opp);
            mover.push_back(b.SideToMove());
        }
        searcher.Clear();
        SearchResult r = searcher.Run(b, lim, nullptr);
        if (r.best == kNoPos) {
            winner = Opp(b.SideToMove());  // no legal move: Black boxed in by forbidden points
            break;
        }
        Pos m = r.best;
        if (ply < 4 && r.rootMoves.size() >= 3 && r.score < kWinThreshold)
            m = r.rootMoves[static_cast<size_t>(rng.Below(3))];
        Color c = b.SideToMove();
        b.Play(m);
        if (b.LastMoveWon()) {
            winner = c;
            break;
        }
    }
    for (size_t i = 0; i < game.size(); ++i) {
        game[i].label = winner == EMPTY ? 0.5f : winner == mover[i] ? 1.0f : 0.0f;
        out.push_back(game[i]);
    }
}

// Full-batch gradient descent on the log loss; returns the weights
// (own[kFeatures] then opp[kFeatures]) in logit units per feature count.
std::vector<double> Fit(const std::vector<Sample>& data, int iterations, double l2) {
    const int n = 2 * kFeatures;
    // Features are scaled by their spread so one learning rate suits them all.
    std::vector<double> scale(n, 1.0);
    for (int j = 0; j < n; ++j) {
        double sq = 0;
        for (const Sample& s : data) {
            double v = j < kFeatures ? s.own[j] : -s.opp[j - kFeatures];
            sq += v * v;
        }
        scale[static_cast<size_t>(j)] = sq > 0 ? std::sqrt(sq / static_cast<double>(data.size())) : 1.0;
    }
    std::vector<double> w(n, 0.0), m(n, 0.0), v(n, 0.0), g(n);
    const double rate = 0.05, b1 = 0.9, b2 = 0.999;
    for (int it = 1; it <= iterations; ++it) {
        std::fill(g.begin(), g.end(), 0.0);
        for (const Sample& s : data) {
            double z = 0;
            for (int j = 0; j < kFeatures; ++j)
                z += w[static_cast<size_t>(j)] * s.own[j] / scale[static_cast<size_t>(j)] -
                     w[static_cast<size_t>(j + kFeatures)] * s.opp[j] /
                         scale[static_cast<size_t>(j + kFeatures)];
            double err = 1.0 / (1.0 + std::exp(-z)) - s.label;
            for (int j = 0; j < kFeatures; ++j) {
                g[static_cast<size_t>(j)] += err * s.own[j] / scale[static_cast<size_t>(j)];
                g[static_cast<size_t>(j + kFeatures)] -=
                    err * s.opp[j] / scale[static_cast<size_t>(j + kFeatures)];
            }
        }
        // Adam steps; a small L2 keeps unseen features at zero.
        for (size_t j = 0; j < static_cast<size_t>(n); ++j) {
            double gj = g[j] / static_cast<double>(data.size()) + l2 * w[j];
            m[j] = b1 * m[j] + (1 - b1) * gj;
            v[j] = b2 * v[j] + (1 - b2) * gj * gj;
            double mh = m[j] / (1 - std::pow(b1, it)), vh = v[j] / (1 - std::pow(b2, it));
            w[j] -= rate * mh / (std::sqrt(vh) + 1e-9);
        }
    }
    for (size_t j = 0; j < static_cast<size_t>(n); ++j) w[j] /= scale[j];
    return w;
}

double LogLoss(const std::vector<Sample>& data, const std::vector<double>& w) {
    double loss = 0;
    for (const Sample& s : data) {
        double z = 0;
        for (int j = 0; j < kFeatures; ++j)
            z += w[static_cast<size_t>(j)] * s.own[j] - w[static_cast<size_t>(j + kFeatures)] * s.opp[j];
        double p = std::clamp(1.0 / (1.0 + std::exp(-z)), 1e-9, 1 - 1e-9);
        loss -= s.label * std::log(p) + (1 - s.label) * std::log(1 - p);
    }
    return loss / static_cast<double>(data.size());
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Trains the engine's evaluation weights on self-play positions."};
    int games = 2000;
    uint64_t seed = 1;
    int level = 4;
    int threads = 4;
    int iterations = 600;
    double scaleTo = 96;
    std::string out = "engine/src/EvalWeights.h";
    app.add_option("--games", games, "self-play games per rule (freestyle and renju)")->capture_default_str();
    app.add_option("--seed", seed, "seed of the random openings")->capture_default_str();
    app.add_option("--level", level, "engine level that plays the games (1-7: node-bounded, reproducible)")
        ->check(CLI::Range(1, 7))
        ->capture_default_str();
    app.add_option("--threads", threads, "games played at the same time (the result does not depend on it)")
        ->check(CLI::Range(1, 64))
        ->capture_default_str();
    app.add_option("--iterations", iterations, "gradient steps")->capture_default_str();
    app.add_option("--scale-to", scaleTo, "engine units of the side to move's open-three weight")
        ->capture_default_str();
    app.add_option("--out", out, "header to write")->capture_default_str();
    CLI11_PARSE(app, argc, argv);

    // Step 1. Self-play, game g of rule r seeded by (seed, r, g): the same data
    // whatever the thread count, gathered in game order.
    const Rule rules[] = {Rule::FREESTYLE, Rule::RENJU};
    const int total = 2 * games;
    std::vector<std::vector<Sample>> perGame(static_cast<size_t>(total));
    std::atomic<int> next{0};
    std::mutex printLock;
    auto worker = [&] {
        for (int g = next++; g < total; g = next++) {
            uint64_t gameSeed =
                seed * 0x9E3779B97F4A7C15ull + static_cast<uint64_t>(g) * 0xD1B54A32D192ED03ull;
            PlayGame(gameSeed, rules[g / games], level, perGame[static_cast<size_t>(g)]);
            if ((g + 1) % 200 == 0) {
                std::lock_guard<std::mutex> hold(printLock);
                std::fprintf(stderr, "gomoku-train: %d games\n", g + 1);
            }
        }
    };
    std::vector<std::thread> pool;
    for (int i = 0; i < threads; ++i) pool.emplace_back(worker);
    for (auto& t : pool) t.join();
    std::vector<Sample> data;
    for (auto& g : perGame) data.insert(data.end(), g.begin(), g.end());
    std::fprintf(stderr, "gomoku-train: %zu positions from %d games\n", data.size(), total);

    // Step 2. Fit, holding out every tenth position to report the fit honestly.
    std::vector<Sample> train, test;
    for (size_t i = 0; i < data.size(); ++i) (i % 10 == 9 ? test : train).push_back(data[i]);
    std::vector<double> w = Fit(train, iterations, 1e-4);
    std::vector<double> zero(w.size(), 0.0);
    std::fprintf(stderr, "gomoku-train: held-out log loss %.4f (no model %.4f)\n", LogLoss(test, w),
                 LogLoss(test, zero));

    // Step 3. Scale to engine units and write the header.
    double k = w[P_F3] > 0 ? scaleTo / w[P_F3] : 1.0;
    auto row = [&](int from, int count) {
        std::string s = "{";
        for (int j = 0; j < count; ++j) {
            long v = std::lround(std::clamp(w[static_cast<size_t>(from + j)] * k, -3000.0, 3000.0));
            s += (j ? ", " : "") + std::to_string(v);
        }
        return s + "}";
    };
    std::ofstream f(out);
    if (!f) {
        std::fprintf(stderr, "gomoku-train: cannot write %s\n", out.c_str());
        return 1;
    }
    f << "// Evaluation weights, generated by gomoku-train (tools/train): do not edit.\n"
      << "// gomoku-train --games " << games << " --seed " << seed << " --level " << level << " --iterations "
      << iterations << " --scale-to " << scaleTo << "\n"
      << "// " << data.size() << " positions; rows: line patterns by Pattern, combinations by Combo,\n"
      << "// for the side to move, then for the other side.\n"
      << "#pragma once\n\n#include \"engine/src/Board.h\"\n\nnamespace gomoku {\n\n"
      << "inline constexpr EvalWeights kTrainedWeights = {\n"
      << "    " << row(0, P_COUNT) << ",\n"
      << "    " << row(P_COUNT, COMBO_COUNT) << ",\n"
      << "    " << row(kFeatures, P_COUNT) << ",\n"
      << "    " << row(kFeatures + P_COUNT, COMBO_COUNT) << ",\n"
      << "};\n\n}  // namespace gomoku\n";
    std::fprintf(stderr, "gomoku-train: wrote %s\n", out.c_str());
    return 0;
}
