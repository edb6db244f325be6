#include "tools/levels/Generator.h"

#include <algorithm>
#include <set>

#include "engine/include/gomoku.h"
#include "tools/levels/PuzzleProof.h"
#include "tools/levels/ShortestWin.h"

namespace puzzles {

namespace {

constexpr int kMaxSolution = 21;        // entries of a solution: longer ones tire players and the proof
constexpr int kMaxPlies = 110;          // a game is given up after this many stones
constexpr int kRandomPercent = 35;      // moves drawn at random rather than by the engine
constexpr int kBlunderPercent = 50;     // a four left unanswered while a win-in-one is wanted
constexpr int kSlack = 2;               // a solver line may be this much longer than the proven one
constexpr std::size_t kQuietPlies = 3;  // plies not screened after a position that failed
constexpr int kRelaxAfter = 150;        // games without a find before rare slots are widened

// A seeded game: the tool's own player with random moves mixed in, so positions vary; the engine
// is told every stone for the solver.
class Game {
public:
    explicit Game(Rng& rng) : rng_(rng) { Reset({}); }

    void Reset(const std::vector<Pt>& moves) {
        SetForbiden(0);
        Init();
        Start(kSize);
        board_ = PuzzleBoard();
        moves_.clear();
        for (Pt p : moves) Play(p);
    }
    void Play(Pt p) {
        Turn(p.x, p.y);
        board_.Set(p, moves_.size() % 2 == 0 ? kBlack : kWhite);
        moves_.push_back(p);
    }
    const std::vector<Pt>& Moves() const { return moves_; }
    const PuzzleBoard& Board() const { return board_; }
    Stone ToMove() const { return moves_.size() % 2 == 0 ? kBlack : kWhite; }

    // The next move: a random point next to the stones now and then, else the engine's choice.
    // `blunder`: leave the opponent's four unanswered now and then.
    Pt Choose(bool blunder) {
        if (moves_.empty()) return {5 + rng_.Below(5), 5 + rng_.Below(5)};
        std::vector<Pt> threats = board_.FivePoints(Other(ToMove()), false);
        bool skipBlock = blunder && threats.size() == 1 && rng_.Below(100) < kBlunderPercent;
        if (skipBlock || rng_.Below(100) < kRandomPercent || moves_.size() < 3) {
            std::vector<Pt> near;
            for (int y = 0; y < kSize; ++y)
                for (int x = 0; x < kSize; ++x)
                    if (board_.At({x, y}) == kEmpty && Near({x, y}) && !(skipBlock && Pt{x, y} == threats[0]))
                        near.push_back({x, y});
            if (!near.empty())
                return near[static_cast<std::size_t>(rng_.Below(static_cast<int>(near.size())))];
        }
        return BestByShape();
    }

private:
    // The point whose lines through it are longest and most open for either colour (attack and
    // block alike), with a little seeded noise: a plain player of our own, so the games (and so
    // the puzzles) do not change when the engine's search does.
    Pt BestByShape() {
        static constexpr int kDirs[4][2] = {{1, 0}, {0, 1}, {1, 1}, {1, -1}};
        static constexpr long kWeight[6] = {0, 1, 12, 150, 2000, 100000};
        Pt best{-1, -1};
        long bestScore = -1;
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                Pt p{x, y};
                if (board_.At(p) != kEmpty || !Near(p)) continue;
                long score = 0;
                for (Stone s : {ToMove(), Other(ToMove())}) {
                    for (const auto& d : kDirs) {
                        int run = 1, open = 0;
                        for (int sign : {1, -1}) {
                            Pt q{x + sign * d[0], y + sign * d[1]};
                            while (PuzzleBoard::OnBoard(q) && board_.At(q) == s) {
                                ++run;
                                q = {q.x + sign * d[0], q.y + sign * d[1]};
                            }
                            if (PuzzleBoard::OnBoard(q) && board_.At(q) == kEmpty) ++open;
                        }
                        long w = kWeight[std::min(run, 5)];
                        score += run >= 5 ? w : w * (open + 1) / (s == ToMove() ? 1 : 2);
                    }
                }
                score = score * (90 + rng_.Below(21)) / 100 + rng_.Below(3);
                if (score > bestScore) {
                    bestScore = score;
                    best = p;
                }
            }
        }
        return best;
    }

    bool Near(Pt p) const {
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                Pt q{p.x + dx, p.y + dy};
                if (PuzzleBoard::OnBoard(q) && board_.At(q) != kEmpty) return true;
            }
        return false;
    }

    Rng& rng_;
    PuzzleBoard board_;
    std::vector<Pt> moves_;
};

// Whether every attacker move of the line but the last makes a four (or more).
bool AllFours(const std::vector<Pt>& presets, const std::vector<Pt>& line, bool renju) {
    PuzzleBoard b;
    for (std::size_t i = 0; i < presets.size(); ++i) b.Set(presets[i], i % 2 == 0 ? kBlack : kWhite);
    Stone att = presets.size() % 2 == 0 ? kBlack : kWhite;
    for (std::size_t i = 0; i < line.size(); ++i) {
        Stone s = i % 2 == 0 ? att : Other(att);
        b.Set(line[i], s);
        if (s == att && i + 1 < line.size() && b.FivePoints(att, renju).empty()) return false;
    }
    return true;
}

bool Fits(const Slot& slot, const Puzzle& p) {
    int length = static_cast<int>(p.freestyle.size());
    return slot.kind == p.kind && length >= slot.minLength && length <= slot.maxLength &&
           (!slot.defendFirst || p.defendFirst);
}

// Solves, proves and grades the position of `moves`; false when it is no puzzle for us.
bool Evaluate(const std::vector<Pt>& moves, const std::set<std::string>& keys, Puzzle& out) {
    out = Puzzle();
    out.presets = moves;
    PuzzleBoard b;
    for (std::size_t i = 0; i < moves.size(); ++i) b.Set(moves[i], i % 2 == 0 ? kBlack : kWhite);
    out.key = b.SymmetryKey();
    if (keys.count(out.key) != 0) return false;
    // The shortest win under each rule, each reply holding out longest; a win only without the
    // rule (or one the search cannot decide) is dropped.
    if (!SolveShortest(out, (kMaxSolution + 1) / 2)) return false;
    if (!ProveSolution(moves, out.freestyle, false).empty() || !ProveSolution(moves, out.renju, true).empty())
        return false;
    ClassifyPuzzle(out);
    return true;
}

}  // namespace

std::uint64_t Rng::Next() {
    // splitmix64
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::vector<Puzzle> Generate(const std::vector<Slot>& wanted, std::uint64_t seed, int maxGames,
                             const std::function<void(const std::string&)>& progress) {
    std::vector<Slot> slots = wanted;
    std::vector<Puzzle> found(slots.size());
    std::vector<bool> filled(slots.size(), false);
    std::set<std::string> keys;
    Rng rng(seed);
    Game game(rng);
    int sinceProgress = 0;
    bool relaxed = false;
    // Whether an open slot may take a win of this kind whose solver line has `length` entries (0:
    // any); the proven solution may come out shorter than the solver's first line.
    auto open = [&](const std::string& kind, int length, bool threatened) {
        for (std::size_t i = 0; i < slots.size(); ++i) {
            const Slot& slot = slots[i];
            if (filled[i] || slot.kind != kind || (slot.defendFirst && !threatened)) continue;
            if (length == 0 || (length >= slot.minLength && length <= slot.maxLength + kSlack)) return true;
        }
        return false;
    };
    auto remaining = [&] {
        int n = 0;
        for (bool f : filled) n += f ? 0 : 1;
        return n;
    };
    for (int games = 0; remaining() > 0 && sinceProgress < maxGames; ++games) {
        ++sinceProgress;
        if (!relaxed && sinceProgress >= kRelaxAfter) {
            // Rare shapes are not forced: widen the slots still open.
            for (std::size_t i = 0; i < slots.size(); ++i) {
                if (filled[i]) continue;
                slots[i].defendFirst = false;
                slots[i].minLength = std::max(1, slots[i].minLength - 2);
                slots[i].maxLength = kMaxSolution;
            }
            relaxed = true;
            if (progress) progress("relaxed the open slots");
        }
        game.Reset({});
        std::size_t quietUntil = 0;
        while (static_cast<int>(game.Moves().size()) < kMaxPlies) {
            const std::vector<Pt>& moves = game.Moves();
            if (moves.size() >= 6 && moves.size() >= quietUntil) {
                // Step 1. Screen the position for a win of the side to move.
                Stone att = game.ToMove();
                std::string kind;
                std::size_t fives = game.Board().FivePoints(att, false).size();
                bool threatened = !game.Board().FivePoints(Other(att), false).empty();
                if (fives == 1 && open("five", 1, false)) {
                    kind = "five";
                } else if (fives == 0) {
                    int vcf = GetVcfNode(-1);
                    if (vcf > 0) {
                        if (open("vcf", vcf, threatened)) kind = "vcf";
                    } else if (open("vct", 0, threatened)) {
                        int vct = GetVctNode(-1);
                        if (vct > 0 && open("vct", vct, threatened)) kind = "vct";
                    }
                }
                // Step 2. Solve, prove and grade it; the game's engine position is rebuilt after.
                if (!kind.empty()) {
                    std::vector<Pt> saved = moves;
                    Puzzle p;
                    bool ok = Evaluate(saved, keys, p);
                    game.Reset(saved);
                    bool taken = false;
                    for (std::size_t i = 0; ok && !taken && i < slots.size(); ++i) {
                        if (filled[i] || !Fits(slots[i], p)) continue;
                        keys.insert(p.key);
                        found[i] = p;
                        filled[i] = true;
                        taken = true;
                        sinceProgress = 0;
                        if (progress)
                            progress("slot " + std::to_string(i) + ": " + p.kind + " " +
                                     std::to_string(p.freestyle.size()) + " after game " +
                                     std::to_string(games) + ", " + std::to_string(remaining()) + " open");
                    }
                    if (taken || kind == "five") break;  // a new game for the next puzzle
                    // The positions right after a win that is no puzzle for us are much the same.
                    quietUntil = game.Moves().size() + kQuietPlies;
                }
            }
            // Step 3. The next move; a five ends the game.
            Pt next = game.Choose(open("five", 1, false));
            if (!PuzzleBoard::OnBoard(next) || game.Board().At(next) != kEmpty) break;
            if (game.Board().MakesFive(next, game.ToMove(), false)) break;
            game.Play(next);
        }
    }
    std::vector<Puzzle> out;
    for (std::size_t i = 0; i < found.size(); ++i)
        if (filled[i]) out.push_back(found[i]);
    return out;
}

bool SolveShortest(Puzzle& p, int maxMoves) {
    for (bool renju : {false, true}) {
        ShortestWin search(p.presets, renju);
        std::vector<Pt> line = search.Solve(maxMoves);
        if (line.empty()) return false;
        (renju ? p.renju : p.freestyle) = line;
    }
    return true;
}

void ClassifyPuzzle(Puzzle& p) {
    const std::vector<Pt>& moves = p.presets;
    PuzzleBoard b;
    for (std::size_t i = 0; i < moves.size(); ++i) b.Set(moves[i], i % 2 == 0 ? kBlack : kWhite);
    p.key = b.SymmetryKey();
    p.kind = p.freestyle.size() == 1 ? "five" : AllFours(moves, p.freestyle, false) ? "vcf" : "vct";
    Stone att = moves.size() % 2 == 0 ? kBlack : kWhite;
    p.defendFirst = !b.FivePoints(Other(att), false).empty();
    p.uniqueFirst = p.kind != "vct" && FirstMoveUnique(moves, p.freestyle, false) &&
                    FirstMoveUnique(moves, p.renju, true);
    NamePuzzle(p);
}

void NamePuzzle(Puzzle& p) {
    static const char* kRegionCn[3][3] = {
        {"左上", "上方", "右上"}, {"左侧", "中央", "右侧"}, {"左下", "下方", "右下"}};
    static const char* kRegionEn[3][3] = {{"Upper Left", "Top", "Upper Right"},
                                          {"Left", "Centre", "Right"},
                                          {"Lower Left", "Bottom", "Lower Right"}};
    Pt first = p.freestyle.front();
    int col = first.x < 5 ? 0 : first.x < 10 ? 1 : 2;
    int row = first.y < 5 ? 0 : first.y < 10 ? 1 : 2;
    int moves = static_cast<int>(p.freestyle.size() + 1) / 2;
    const bool sameLength = p.renju.empty() || p.renju.size() == p.freestyle.size();
    std::string cn, en;
    if (p.kind == "five") {
        cn = "一击制胜";
        en = "One Blow";
    } else if (p.kind == "vcf" && moves == 2) {
        PuzzleBoard b;
        for (std::size_t i = 0; i < p.presets.size(); ++i) b.Set(p.presets[i], i % 2 == 0 ? kBlack : kWhite);
        Stone att = p.presets.size() % 2 == 0 ? kBlack : kWhite;
        b.Set(first, att);
        std::size_t fives = b.FivePoints(att, false).size();
        cn = fives >= 2 ? "活四" : "四三";
        en = fives >= 2 ? "Open Four" : "Four-Three";
    } else {
        const char* wordCn = p.kind == "vcf" ? "连冲" : p.defendFirst ? "反击" : "紧逼";
        const char* wordEn = p.kind == "vcf" ? "Chain" : p.defendFirst ? "Counter" : "Squeeze";
        cn = sameLength ? std::string(wordCn) + std::to_string(moves) + "步" : std::string(wordCn);
        en = sameLength ? std::to_string(moves) + "-Move " + wordEn : std::string(wordEn);
    }
    p.nameCn = cn + "·" + kRegionCn[row][col];
    p.nameEn = en + " · " + kRegionEn[row][col];
}

}  // namespace puzzles
