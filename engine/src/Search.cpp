#include "engine/src/Search.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/src/Notation.h"
#include "engine/src/Renju.h"

namespace gomoku {

namespace {

// Natural logarithms of 0..63 for the late-move reductions.
const auto kLogTable = [] {
    std::array<double, 64> t{};
    for (int i = 1; i < 64; ++i) t[static_cast<size_t>(i)] = std::log(i);
    return t;
}();

// No score yet (outside every score a node returns).
constexpr int kNoScore = -kInfinity - 1;

int ScoreToTT(int s, int ply) {
    return s >= kWinThreshold ? s + ply : s <= -kWinThreshold ? s - ply : s;
}
int ScoreFromTT(int s, int ply) {
    return s >= kWinThreshold ? s - ply : s <= -kWinThreshold ? s + ply : s;
}

Pos FirstLegal(const Board& b, const PosSet& s) {
    Pos found = kNoPos;
    s.ForEach([&](int p) {
        if (found == kNoPos && IsLegal(b, static_cast<Pos>(p))) found = static_cast<Pos>(p);
    });
    return found;
}

// The shape value of a point without the bonus for a double threat.
int LineValue(const Board& b, Color c, Pos p) {
    static constexpr int kComboBonus[COMBO_COUNT] = {0, 600, 500, 250, 0};
    return b.CellValue(c, p) - kComboBonus[b.ComboAt(c, p)];
}

// A point of c's open three that lies between two of c's stones (the gap of a broken three).
bool IsGap(const Board& b, Color c, Pos p) {
    for (int d : kDir)
        if (b.At(p - d) == c && b.At(p + d) == c) return true;
    return false;
}

}  // namespace

std::string SearchResult::Summary() const {
    std::string s = "depth " + std::to_string(depth) + " score " + std::to_string(score) + " nodes " +
                    std::to_string(nodes) + " time " + std::to_string(timeMs) + " ms pv";
    for (Pos p : pv) s += " " + PosToText(p);
    return s;
}

Searcher::Searcher() = default;

void Searcher::SetTableMemory(int64_t bytes) {
    tt_.Resize(bytes > 0 ? static_cast<size_t>(std::min<int64_t>(bytes, TransTable::kMaxBytes))
                         : TransTable::kDefaultBytes);
}

void Searcher::Clear() {
    tt_.Clear();
    for (auto& k : killers_) k[0] = k[1] = kNoPos;
    for (auto& h : history_)
        for (int& v : h) v = 0;
    solver_.ClearTable();
}

void Searcher::Store(uint64_t h, int depth, int score, Bound bound, Pos move, int ply) {
    if (!aborted_) tt_.Store(h, depth, ScoreToTT(score, ply), bound, move);
}

int64_t Searcher::ElapsedMs() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_)
        .count();
}

bool Searcher::TimeUp() {
    if (lim_.liveNodes) lim_.liveNodes->store(nodes_, std::memory_order_relaxed);
    if (aborted_) return true;
    if ((interrupt_ && interrupt_->load(std::memory_order_relaxed) > 0) ||
        (lim_.maxNodes && nodes_ >= lim_.maxNodes)) {
        aborted_ = true;
    } else if (lim_.timeMs && ElapsedMs() >= lim_.timeMs) {
        aborted_ = true;
    }
    return aborted_;
}

int Searcher::Evaluate(int /*ply*/) {
    Color us = b_->SideToMove(), them = Opp(us);
    // The side to move cashes in its potential first, hence the tempo weight
    // (in the trained weights: the two tables).
    int e = lim_.trainedEval && b_->HasTrainedEval() ? b_->EvalOwn(us) - b_->EvalOpp(them)
                                                     : (b_->ValueSum(us) * 6 - b_->ValueSum(them) * 5) / 5;
    if (lim_.noise) {
        uint64_t h = b_->Hash() * 0x9E3779B97F4A7C15ull;
        e += static_cast<int>((h >> 40) % static_cast<uint64_t>(2 * lim_.noise + 1)) - lim_.noise;
    }
    return std::clamp(e, -20000, 20000);
}

// Whether the opponent still has its straight four after our move m.
bool Searcher::KeepsThreat(Pos m) {
    Board& b = *b_;
    Color them = Opp(b.SideToMove());
    ScopedMove move(b, m);
    return HasPlayableOpenFour(b, them);
}

int Searcher::GenMoves(Pos* out, int ply, Pos ttMove, int limit, bool exactDefence) {
    Board& b = *b_;
    Color us = b.SideToMove(), them = Opp(us);
    int n = 0;
    auto add = [&](int p) { out[n++] = static_cast<Pos>(p); };
    if (HasPlayableOpenFour(b, them)) {
        // The opponent threatens a straight four: block it or counter with fours.
        // Exactly: only the points after which no straight four is left, and our fours.
        const PosSet& ourFours = b.Threats(us).four;
        (ourFours | b.Threats(them).openFour | b.Threats(them).four).ForEach([&](int p) {
            if (!exactDefence || ourFours.Test(p) || !KeepsThreat(static_cast<Pos>(p))) add(p);
        });
    } else if (b.MoveCount() == 0) {
        add(MakePos(b.Size() / 2, b.Size() / 2));
    } else {
        b.Candidates().ForEach(add);
    }
    // Scored moves, best first; only the first `limit` need to be in order.
    struct Scored {
        int score;
        Pos p;
    };
    Scored sc[kMaxMoves];
    int m = 0;
    bool renjuBlack = b.GetRule() == Rule::RENJU && us == BLACK;
    const int ci = Ci(us);
    for (int i = 0; i < n; ++i) {
        Pos p = out[i];
        if (renjuBlack && IsForbidden(b, p)) continue;
        int s = b.CellValue(us, p) * 2 + b.CellValue(them, p) + history_[ci][p] / 64;
        if (p == ttMove)
            s += 1 << 24;
        else if (ply < kMaxPly && (p == killers_[ply][0] || p == killers_[ply][1]))
            s += 1 << 20;
        sc[m++] = {s, p};
    }
    int k = std::min(m, limit);
    std::partial_sort(sc, sc + k, sc + m, [](const Scored& x, const Scored& y) {
        return x.score != y.score ? x.score > y.score : x.p < y.p;
    });
    for (int i = 0; i < k; ++i) out[i] = sc[i].p;
    return k;
}

// A proven win from a point that makes two threats at once, when the opponent
// has no four to answer with: two fours win at once, a four and an open three
// after the block. 0 when there is none.
int Searcher::DoubleThreatWin(int ply) {
    Board& b = *b_;
    Color us = b.SideToMove(), them = Opp(us);
    if (b.Threats(them).four.Any() || b.Threats(them).five.Any()) return 0;
    int found = 0;
    b.Threats(us).four.ForEach([&](int q) {
        if (found == kWinScore - ply - 2) return;
        Pos p = static_cast<Pos>(q);
        Combo c = b.ComboAt(us, p);
        if ((c != COMBO_FOUR_FOUR && c != COMBO_FOUR_THREE) || !IsLegal(b, p)) return;
        int s = c == COMBO_FOUR_FOUR ? kWinScore - ply - 2 : kWinScore - ply - 4;
        found = std::max(found, s);
    });
    return found;
}

// At the horizon: stand pat on the evaluation, or win by fours. Only the side
// to move attacks (with fours, each answered by its one block); a leaf with a
// VCF is so never scored as a quiet position.
// What every node does first: count itself, watch the clock, and settle a five to make or to
// stop. Returns the node's score when that settles it, else kNoScore with `block` the one stone
// that stops the opponent's five (under caro possibly a point that closes its end), kNoPos when
// the opponent has none.
int Searcher::NodeStart(int ply, Pos& block) {
    Board& b = *b_;
    tt_.Prefetch(b.Hash());  // its bucket arrives while the threats are looked at
    ++nodes_;
    selDepth_ = std::max(selDepth_, ply);
    if ((nodes_ & 1023) == 0) TimeUp();
    block = kNoPos;
    if (aborted_) return 0;
    Color us = b.SideToMove(), them = Opp(us);
    if (b.Threats(us).five.Any()) return kWinScore - ply;
    if (b.Threats(them).five.Any()) {
        block = b.FiveDefence(them);
        if (block == kNoPos || !IsLegal(b, block)) return -(kWinScore - ply - 1);
        if (ply >= kMaxPly - 2) return Evaluate(ply);
    }
    return kNoScore;
}

int Searcher::Quiesce(int alpha, int beta, int ply, int qply) {
    Pos block;
    if (int settled = NodeStart(ply, block); settled != kNoScore) return settled;
    Board& b = *b_;
    if (block != kNoPos) {
        ScopedMove forcedMove(b, block);
        return -Quiesce(-beta, -alpha, ply + 1, qply);
    }
    Color us = b.SideToMove(), them = Opp(us);
    if (HasPlayableOpenFour(b, us)) return kWinScore - ply - 2;
    if (int w = DoubleThreatWin(ply)) return w;
    if (ply >= kMaxPly - 4) return Evaluate(ply);
    bool threatened = HasPlayableOpenFour(b, them);

    uint64_t h = b.Hash();
    if (const TTEntry* e = Probe(h)) {
        int ts = ScoreFromTT(e->score, ply);
        if (e->depth >= 0 && (e->bound() == BOUND_EXACT || (e->bound() == BOUND_LOWER && ts >= beta) ||
                              (e->bound() == BOUND_UPPER && ts <= alpha)))
            return ts;
    }
    int standPat = threatened ? -kInfinity : Evaluate(ply);
    if (standPat >= beta) return standPat;
    int best = standPat;
    int origAlpha = alpha;
    if (standPat > alpha) alpha = standPat;

    // Our fours, best shapes first; past the first one, only those on a line
    // through our previous stone (the continuation of an attack).
    constexpr int kMaxQPly = 12;
    if (qply < kMaxQPly) {
        Pos prev = b.MoveCount() >= 2 ? b.MoveAt(b.MoveCount() - 2) : kNoPos;
        struct Scored {
            int score;
            Pos p;
        };
        Scored sc[64];
        int m = 0;
        b.Threats(us).four.ForEach([&](int q) {
            Pos p = static_cast<Pos>(q);
            if (m >= 64) return;
            if (qply > 0 && prev != kNoPos) {
                int dx = PosX(p) - PosX(prev), dy = PosY(p) - PosY(prev);
                bool aligned = dx == 0 || dy == 0 || dx == dy || dx == -dy;
                if (!aligned || std::max(std::abs(dx), std::abs(dy)) > 4) return;
            }
            if (!IsLegal(b, p)) return;
            sc[m++] = {b.CellValue(us, p) * 2 + b.CellValue(them, p), p};
        });
        std::sort(sc, sc + m, [](const Scored& x, const Scored& y) {
            return x.score != y.score ? x.score > y.score : x.p < y.p;
        });
        for (int i = 0; i < m; ++i) {
            b.Play(sc[i].p);
            int s = -Quiesce(-beta, -alpha, ply + 1, qply + 1);
            b.Undo();
            if (aborted_) return 0;
            if (s > best) {
                best = s;
                if (s > alpha) {
                    alpha = s;
                    if (s >= beta) break;
                }
            }
        }
    }
    // Under an open three with no winning four: the defences, one ply.
    if (threatened && best < beta && best < kWinThreshold) {
        int s = Search(alpha, beta, 1, ply);
        if (aborted_) return 0;
        best = std::max(best, s);
    }
    Store(h, 0, best, best >= beta ? BOUND_LOWER : best > origAlpha ? BOUND_EXACT : BOUND_UPPER, kNoPos, ply);
    return best;
}

int Searcher::Search(int alpha, int beta, int depth, int ply) {
    // Step 1. Immediate win, and forced replies to the opponent's four.
    Pos block;
    if (int settled = NodeStart(ply, block); settled != kNoScore) return settled;
    Board& b = *b_;
    if (block != kNoPos) {
        ScopedMove forcedMove(b, block);
        return -Search(-beta, -alpha, depth, ply + 1);  // a forced move costs no depth
    }
    Color us = b.SideToMove(), them = Opp(us);
    // Step 2. A straight four (or two fours on a line) wins when the opponent has no four;
    // so do two fours, or a four and an open three, when the opponent has no four at all.
    if ((lim_.leafThreats || depth > 0) && HasPlayableOpenFour(b, us)) return kWinScore - ply - 2;
    if (lim_.Step(1)) {
        if (int w = DoubleThreatWin(ply)) return w;
        // No line from here is shorter than a five next move, or longer than a five now.
        alpha = std::max(alpha, -(kWinScore - ply - 1));
        beta = std::min(beta, kWinScore - ply - 2);
        if (alpha >= beta) return alpha;
    }
    bool forced = HasPlayableOpenFour(b, them);
    // The horizon must not hide an open three of the opponent: look one more
    // ply at its defences; without one, our fours are searched to the end.
    if (depth <= 0 && ply < kMaxPly - 8 && forced) depth = 1;
    if (depth <= 0 && lim_.Step(2) && ply < kMaxPly - 8) return Quiesce(alpha, beta, ply, 0);
    if (depth <= 0 || ply >= kMaxPly - 2) return Evaluate(ply);

    // Step 3. Transposition table.
    uint64_t h = b.Hash();
    Pos ttMove = kNoPos;
    if (const TTEntry* e = Probe(h)) {
        ttMove = e->move;
        int ts = ScoreFromTT(e->score, ply);
        if (e->depth >= depth && (e->bound() == BOUND_EXACT || (e->bound() == BOUND_LOWER && ts >= beta) ||
                                  (e->bound() == BOUND_UPPER && ts <= alpha)))
            return ts;
    }

    // Step 4. A short VCF probe finds wins the horizon would hide.
    if (lim_.inSearchVcf && depth >= 2 && b.Threats(us).four.Any() && solver_.HasVcf(b, 8, 400))
        return kWinScore - ply - 15;

    // Step 5. Selectivity where nothing is threatened: a position far above beta
    // is taken as it stands, one far below alpha gets only its fours (razoring),
    // and quiet moves are pruned or reduced below.
    const bool pvNode = beta - alpha > 1;
    bool improving = true;
    int staticEval = 0;
    if (lim_.Step(3)) {
        staticEval = forced ? -kInfinity : Evaluate(ply);
        staticEval_[ply] = staticEval;
        improving = ply < 2 || forced || staticEval >= staticEval_[ply - 2];
        if (!pvNode && !forced && std::abs(beta) < kWinThreshold) {
            if (depth <= 4 && staticEval - 120 * depth + (improving ? 40 : 0) >= beta) return staticEval;
            if (depth <= 2 && staticEval + 250 * depth < alpha) {
                int v = Quiesce(alpha, alpha + 1, ply, 0);
                if (aborted_) return 0;
                if (v <= alpha) return v;
            }
        }
    }

    // Step 6. Moves, best first; quiet nodes look at a limited number.
    Pos moves[kMaxMoves];
    int n = GenMoves(moves, ply, ttMove, forced ? kMaxMoves : lim_.width + lim_.widthPerPly * depth,
                     lim_.Step(1) && depth >= 2);
    if (n == 0) {
        // Under an open three with no defence and no four: the straight four comes next.
        if (forced && lim_.Step(1)) return -(kWinScore - ply - 3);
        bool anyEmpty = false;
        b.ForEachEmpty([&](Pos) { anyEmpty = true; });
        return anyEmpty ? -(kWinScore - ply) : 0;  // Black boxed in by forbidden points loses
    }

    // Step 7. Principal-variation search with late-move reductions. Threat
    // moves (our fours and threes, blocks of the opponent's) are never pruned
    // or reduced.
    int best = -kInfinity;
    Pos bestMove = moves[0];
    int origAlpha = alpha;
    const bool selective = lim_.Step(3) && !pvNode && !forced && std::abs(alpha) < kWinThreshold;
    const int moveBudget = (3 + depth * depth) * (improving ? 2 : 1) / 2 + 1;
    const bool futile = selective && depth <= 3 && staticEval + 90 + 110 * depth <= alpha;
    int quiet = 0;
    for (int i = 0; i < n; ++i) {
        Pos m = moves[i];
        bool tactical = b.Threats(us).four.Test(m) || b.Threats(us).three.Test(m) || forced;
        bool threat = tactical || b.Threats(them).four.Test(m) || b.Threats(them).three.Test(m);
        if (!threat) ++quiet;
        if (selective && !threat && i > 0 && best > -kWinThreshold) {
            if (futile) continue;
            if (depth <= 5 && quiet > moveBudget) continue;
        }
        b.Play(m);
        int s;
        if (i == 0) {
            s = -Search(-beta, -alpha, depth - 1, ply + 1);
        } else {
            int r = 0;
            if (lim_.Step(3)) {
                if (i >= 2 && depth >= 3 && !threat) {
                    r = static_cast<int>(0.5 +
                                         kLogTable[std::min(depth, 63)] * kLogTable[std::min(i, 63)] / 2.0);
                    if (pvNode) --r;
                    if (!improving) ++r;
                    r = std::clamp(r, 0, depth - 2);
                }
            } else {
                r = (i >= 3 && depth >= 3 && !tactical) ? 1 + (i >= lim_.lmrSecond) : 0;
            }
            s = -Search(-alpha - 1, -alpha, depth - 1 - r, ply + 1);
            if (s > alpha && r) s = -Search(-alpha - 1, -alpha, depth - 1, ply + 1);
            if (s > alpha && s < beta) s = -Search(-beta, -alpha, depth - 1, ply + 1);
        }
        b.Undo();
        if (aborted_) return 0;
        if (s > best) {
            best = s;
            bestMove = m;
            if (s > alpha) {
                alpha = s;
                if (s >= beta) {
                    if (ply < kMaxPly && killers_[ply][0] != m) {
                        killers_[ply][1] = killers_[ply][0];
                        killers_[ply][0] = m;
                    }
                    history_[Ci(us)][m] += depth * depth;
                    break;
                }
            }
        }
    }
    Store(h, depth, best,
          best >= beta       ? BOUND_LOWER
          : best > origAlpha ? BOUND_EXACT
                             : BOUND_UPPER,
          bestMove, ply);
    return best;
}

int Searcher::RootSearch(int depth, int alpha, int beta) {
    Board& b = *b_;
    int best = -kInfinity;
    for (size_t i = 0; i < rootMoves_.size(); ++i) {
        Pos m = rootMoves_[i];
        b.Play(m);
        int s;
        if (i == 0) {
            s = -Search(-beta, -alpha, depth - 1, 1);
        } else {
            s = -Search(-alpha - 1, -alpha, depth - 1, 1);
            if (s > alpha && s < beta) s = -Search(-beta, -alpha, depth - 1, 1);
        }
        b.Undo();
        if (aborted_) break;
        rootScores_[i] = s;
        if (s > best) {
            best = s;
            if (s > alpha) alpha = s;
            // Keep the best move in front for the next iteration.
            std::rotate(rootMoves_.begin(), rootMoves_.begin() + static_cast<long>(i),
                        rootMoves_.begin() + static_cast<long>(i) + 1);
            std::rotate(rootScores_.begin(), rootScores_.begin() + static_cast<long>(i),
                        rootScores_.begin() + static_cast<long>(i) + 1);
        }
    }
    return best;
}

void Searcher::ExtractPv(SearchResult& r, Pos first) {
    Board& b = *b_;
    r.pv.clear();
    if (first == kNoPos) return;
    r.pv.push_back(first);
    b.Play(first);
    int played = 1;
    while (played < 20 && !b.LastMoveWon()) {
        const TTEntry* e = Probe(b.Hash());
        if (!e || e->move == kNoPos || !IsLegal(b, e->move)) break;
        r.pv.push_back(e->move);
        b.Play(e->move);
        ++played;
    }
    while (played--) b.Undo();
}

// When the opponent, given a free move, has a VCF (or a VCT), keeps the root
// moves after which it has none; keeps them all when none refutes it (the win
// is then beyond help, or the check too shallow to tell). A check that runs
// out of time keeps the moves refuted so far.
void Searcher::KeepThreatDefences(bool vct, int64_t findNodes, int64_t checkNodes, int64_t deadlineMs) {
    Board& b = *b_;
    auto opponentWins = [&](int64_t nodes) {
        if (!vct) return solver_.HasVcf(b, 30, nodes);
        ThreatLimits tl;
        tl.maxNodes = nodes;
        tl.maxDepth = 10;
        tl.stop = interrupt_;
        return !solver_.SolveVct(b, tl).empty();
    };
    b.Pass();
    bool threat = opponentWins(findNodes);
    b.Pass();
    if (!threat) return;
    // A check that runs out of nodes counts as a refutation too: keeping only
    // the moves proven to refute measured worse (24% against 36%).
    std::vector<Pos> kept;
    for (Pos m : rootMoves_) {
        ScopedMove reply(b, m);
        if (!opponentWins(checkNodes)) kept.push_back(m);
        if ((interrupt_ && interrupt_->load() > 0) || (deadlineMs && ElapsedMs() > deadlineMs)) break;
    }
    if (!kept.empty()) rootMoves_ = kept;
}

Pos Searcher::NaturalMove() {
    Board& b = *b_;
    Color us = b.SideToMove(), them = Opp(us);
    auto noise = [&](Pos p) {
        if (!lim_.noise) return 0;
        uint64_t h = (b.Hash() ^ (static_cast<uint64_t>(p) * 0xD6E8FEB86659FD93ull)) * 0x9E3779B97F4A7C15ull;
        return static_cast<int>((h >> 40) % static_cast<uint64_t>(lim_.noise + 1));
    };
    // The best-scored legal point of a set.
    auto pick = [&](const PosSet& set) {
        Pos best = kNoPos;
        int bestScore = -kInfinity;
        set.ForEach([&](int q) {
            Pos p = static_cast<Pos>(q);
            if (!IsLegal(b, p)) return;
            // The other side's shapes count only a little, whatever they threaten.
            int s = LineValue(b, us, p) * 2 + std::min(LineValue(b, them, p), 160) / 2 + noise(p);
            if (s > bestScore || (s == bestScore && p < best)) {
                bestScore = s;
                best = p;
            }
        });
        return best;
    };
    if (b.MoveCount() == 0) return MakePos(b.Size() / 2, b.Size() / 2);
    for (const PosSet* s : {&b.Threats(us).five, &b.Threats(them).five, &b.Threats(us).openFour})
        if (Pos p = pick(*s); p != kNoPos) return p;
    // A solid open three is seen and blocked at one of its ends; a broken one is missed.
    bool solidThree = false;
    b.Threats(them).openFour.ForEach([&](int q) {
        if (!IsGap(b, them, static_cast<Pos>(q))) solidThree = true;
    });
    if (solidThree)
        if (Pos p = pick(b.Threats(them).openFour); p != kNoPos) return p;
    return pick(b.Candidates());
}

SearchResult Searcher::Run(Board& b, const SearchLimits& lim, const std::atomic<int>* interrupt) {
    b_ = &b;
    if (lim.trainedEval) b.TrackTrainedEval(true);
    lim_ = lim;
    interrupt_ = interrupt;
    solver_.SetStop(interrupt);
    start_ = std::chrono::steady_clock::now();
    nodes_ = 0;
    selDepth_ = 0;
    aborted_ = false;
    tt_.NewSearch();
    for (auto& k : killers_) k[0] = k[1] = kNoPos;
    SearchResult r;
    auto finish = [&] {
        r.nodes = nodes_ + solver_.Nodes();
        r.selDepth = selDepth_;
        r.timeMs =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_)
                .count();
        if (r.pv.empty() && r.best != kNoPos) r.pv.push_back(r.best);
        return r;
    };
    if (b.HasFive()) return finish();
    Color us = b.SideToMove(), them = Opp(us);
    const bool excluding = lim.excludeRoot && !lim.excludeRoot->empty();
    auto excluded = [&](Pos p) {
        return excluding &&
               std::find(lim.excludeRoot->begin(), lim.excludeRoot->end(), p) != lim.excludeRoot->end();
    };

    // Step 1. Tactics settled without a tree: five, the opponent's four, a straight four. A search
    // with root moves left out lets the tree find the next best instead.
    if (!excluding && b.Threats(us).five.Any()) {
        r.best = static_cast<Pos>(b.Threats(us).five.First());
        r.score = kWinScore - 1;
        r.winPlies = 1;
        r.rootMoves = {r.best};
        return finish();
    }
    // The analysis (an exclusion list, empty or not) searches the forced block too, for its score.
    if (!lim.excludeRoot && b.Threats(them).five.Any()) {
        Pos defence = b.FiveDefence(them);
        r.best = defence != kNoPos && IsLegal(b, defence) ? defence : FirstLegal(b, b.Threats(them).five);
        r.score = defence == kNoPos ? -(kWinScore - 2) : 0;
    }
    if (!excluding && r.best == kNoPos && !b.Threats(them).five.Any() && HasPlayableOpenFour(b, us)) {
        r.best = FirstLegal(b, b.Threats(us).openFour);
        r.score = kWinScore - 3;
        r.winPlies = 3;
    }
    ThreatLimits tl;
    tl.stop = interrupt;
    // Root solving may use up to a third of the move's time.
    if (lim.timeMs) tl.deadline = start_ + std::chrono::milliseconds(lim.timeMs / 3);
    if (!excluding && r.best == kNoPos && !b.Threats(them).five.Any() && lim.vcfSelf) {
        tl.maxNodes = lim.vct ? 60000 : 20000;
        std::vector<Pos> line = solver_.SolveVcf(b, tl);
        if (!line.empty()) {
            r.best = line[0];
            r.pv = line;
            r.score = kWinScore - static_cast<int>(line.size());
            r.winPlies = static_cast<int>(line.size());
        }
    }
    if (!excluding && r.best == kNoPos && !b.Threats(them).five.Any() && lim.vct) {
        tl.maxNodes = lim.vctNodes;
        tl.maxDepth = 12;
        std::vector<Pos> line = solver_.SolveVct(b, tl);
        if (!line.empty()) {
            r.best = line[0];
            r.pv = line;
            r.score = kWinScore - static_cast<int>(line.size());
            r.winPlies = static_cast<int>(line.size());
        }
    }
    if (r.best != kNoPos) {
        r.rootMoves = {r.best};
        return finish();
    }

    if (lim.natural) {
        r.best = NaturalMove();
        if (r.best == kNoPos)
            b.ForEachEmpty([&](Pos p) {
                if (r.best == kNoPos && IsLegal(b, p)) r.best = p;
            });
        r.depth = 1;
        if (r.best != kNoPos) r.rootMoves = {r.best};
        return finish();
    }

    // Step 2. Root moves; when the opponent has a VCF, keep the moves that refute it.
    Pos moves[kMaxMoves];
    int n = GenMoves(moves, 0, kNoPos, kMaxMoves);
    if (lim.excludeRoot && b.Threats(them).five.Any()) {  // the analysis searches the block
        Pos defences[Board::kMaxDefences];
        const int k = b.FiveDefences(them, defences);
        n = 0;
        for (int i = 0; i < k; ++i)
            if (IsLegal(b, defences[i])) moves[n++] = defences[i];
    }
    if (n == 0) {
        // No point is worth a look (or every near point is forbidden): any legal point.
        b.ForEachEmpty([&](Pos p) {
            if (n == 0 && IsLegal(b, p)) moves[n++] = p;
        });
        if (n == 0) return finish();
    }
    rootMoves_.assign(moves, moves + n);
    if (lim.vcfOpp && b.Threats(them).four.Any())
        KeepThreatDefences(false, 20000, 5000, lim.timeMs ? lim.timeMs / 2 : 0);
    if (lim.vctOpp) KeepThreatDefences(true, lim.vctOppNodes * 4, lim.vctOppNodes, lim.timeMs / 3);
    if (excluding) {
        std::erase_if(rootMoves_, excluded);
        if (rootMoves_.empty()) return finish();
    }
    rootScores_.assign(rootMoves_.size(), -kInfinity);

    // Step 3. Iterative deepening.
    Pos best = rootMoves_[0];
    int bestScore = 0;
    for (int depth = 1; depth <= lim.maxDepth; ++depth) {
        int s;
        if (lim.Step(3) && depth >= 5 && std::abs(bestScore) < kWinThreshold) {
            // Aspiration: a window around the last score, widened on each failure.
            int delta = 60;
            int lo = bestScore - delta, hi = bestScore + delta;
            while (true) {
                s = RootSearch(depth, lo, hi);
                if (aborted_ || (s > lo && s < hi)) break;
                delta *= 4;
                if (s <= lo)
                    lo = delta > 2000 ? -kInfinity : s - delta;
                else
                    hi = delta > 2000 ? kInfinity : s + delta;
                std::fill(rootScores_.begin(), rootScores_.end(), -kInfinity);
            }
        } else {
            s = RootSearch(depth, -kInfinity, kInfinity);
        }
        if (aborted_) {
            // A partial iteration still counts when its first move was searched in full.
            if (rootScores_[0] > -kInfinity) {
                best = rootMoves_[0];
                bestScore = rootScores_[0];
            }
            break;
        }
        best = rootMoves_[0];
        bestScore = s;
        r.depth = depth;
        r.iterationNodes.push_back(nodes_);
        if (std::abs(s) >= kWinThreshold) break;
        // Step 4 (time): the iterations go on until the limit cuts one short, whose fully
        // searched moves still count, so no part of the turn is left unused.
        if (!lim.Step(4) && lim.timeMs && ElapsedMs() * 2 > lim.timeMs) {
            break;  // the next iteration would not finish in time
        }
        std::fill(rootScores_.begin(), rootScores_.end(), -kInfinity);
    }
    r.best = best;
    r.score = bestScore;
    if (bestScore >= kWinThreshold)
        r.winPlies = kWinScore - bestScore + 1;  // a win found at ply p is a five on ply p + 1
    r.rootMoves = rootMoves_;
    ExtractPv(r, best);
    return finish();
}

}  // namespace gomoku
