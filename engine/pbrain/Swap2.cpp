#include "engine/pbrain/Swap2.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "engine/include/gomoku.h"

namespace pbrain {

namespace {

constexpr int kQuickLevel = 4;   // screening: about 10,000 nodes a position
constexpr int kDeepLevel = 6;    // the last few candidates: about 65,000 nodes
constexpr int kDeeperLevel = 7;  // and a step deeper: about 180,000 nodes
constexpr size_t kSample = 24;
constexpr size_t kFinal = 6;
constexpr int kClearEdge = 60;  // about half a stone: play on rather than pass the choice back
// A balanced opening leaves White (to move) this far ahead by our search: a stronger engine rates
// the three stones our search calls even better for Black than that, but the five after two more
// better for White, so those lean to Black instead.
constexpr int kWhiteLean = 80;
constexpr int kFiveLean = -100;
constexpr int kEvenEnough = 30;  // finalists this close to the best are drawn from at random

// The time an answer may take, shared out over the searches still to come: each search gets an
// even share of what is left (a quick one that needs less leaves more for the rest). No limit
// when the manager set none.
class Budget {
public:
    explicit Budget(int ms) : ms_(ms), start_(std::chrono::steady_clock::now()) {}
    // Sets the next search's limit for `searches` more to come; false once the time is spent
    // (the search would then get 1 ms).
    bool Share(int searches) const {
        if (ms_ <= 0) return true;
        const auto spent =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_)
                .count();
        const auto left = static_cast<std::int64_t>(ms_) - spent;
        ThinkMaxTime(static_cast<std::int32_t>(std::max<std::int64_t>(left / std::max(searches, 1), 1)));
        return left > 0;
    }

private:
    int ms_;
    std::chrono::steady_clock::time_point start_;
};

// Plays the stones on an empty board (colours alternate from Black); false if one is refused.
bool SetUp(const std::vector<Stone>& stones) {
    ReStart();
    for (const Stone& s : stones)
        if (!Turn(s.first, s.second)) return false;
    return true;
}

// The search's value of the position for the side to move, read from the search summary.
int ScoreAfter(const std::vector<Stone>& stones, int level) {
    if (!SetUp(stones)) return 0;
    GetLevelBest(level);
    std::string log;
    for (int i = 0; GetLog(i); ++i) log += static_cast<char>(GetLog(i));
    const size_t at = log.find("score ");
    return at == std::string::npos ? 0 : std::atoi(log.c_str() + at + 6);
}

bool Taken(const std::vector<Stone>& stones, Stone p, int size) {
    if (p.first < 0 || p.second < 0 || p.first >= size || p.second >= size) return true;
    return std::find(stones.begin(), stones.end(), p) != stones.end();
}

Stone Near(Stone p, int reach, int size, std::mt19937& rng) {
    std::uniform_int_distribution<int> d(-reach, reach);
    return {std::clamp(p.first + d(rng), 0, size - 1), std::clamp(p.second + d(rng), 0, size - 1)};
}

// Positions that add `count` stones near the given ones (near the centre on an empty board),
// each a random draw, so two games get different proposals.
std::vector<std::vector<Stone>> Proposals(const std::vector<Stone>& stones, int count, int size,
                                          std::mt19937& rng) {
    std::vector<std::vector<Stone>> out;
    for (int tries = 0; out.size() < kSample && tries < 1000; ++tries) {
        std::vector<Stone> next = stones;
        bool ok = true;
        for (int k = 0; k < count && ok; ++k) {
            const Stone anchor = next.empty() ? Stone{size / 2, size / 2} : next[rng() % next.size()];
            // The opening's stones up to three lines off (close-knit stones of one colour are rarely
            // even), two more up to two lines.
            const Stone p = Near(anchor, next.empty() ? 1 : stones.empty() ? 3 : 2, size, rng);
            // An opening of our own keeps to the central 9 x 9.
            const bool central = std::abs(p.first - size / 2) <= 4 && std::abs(p.second - size / 2) <= 4;
            ok = !Taken(next, p, size) && (central || !stones.empty());
            next.push_back(p);
        }
        if (ok) out.push_back(std::move(next));
    }
    return out;
}

// The score swings between odd and even depths: the mean of two searches a step apart, no
// stronger than the brain's level. `after` more searches are still to come once these are done.
int DeepScore(const std::vector<Stone>& stones, int level, const Budget& budget, int after) {
    const int deep = std::min(kDeepLevel, level), deeper = std::min(kDeeperLevel, level);
    budget.Share(after + (deep == deeper ? 1 : 2));
    if (deep == deeper) return ScoreAfter(stones, deep);
    const int first = ScoreAfter(stones, deep);
    budget.Share(after + 1);
    return (first + ScoreAfter(stones, deeper)) / 2;
}

// A proposal close to even for White to move: all are screened quickly, the closest few searched
// deeply, and one that the deep search puts about as close as the closest is drawn at random.
// With a short turn the screening and then the deep searches stop where the time runs out: the
// best scored so far wins.
std::vector<Stone> MostBalanced(std::vector<std::vector<Stone>> proposals, int level, const Budget& budget,
                                std::mt19937& rng) {
    if (proposals.empty()) return {};
    // The opening's three stones lean to White, five to Black.
    const int lean = proposals.front().size() == 3 ? kWhiteLean : kFiveLean;
    const int quickLevel = std::min(kQuickLevel, level);
    const int deepEach = std::min(kDeepLevel, level) == std::min(kDeeperLevel, level) ? 1 : 2;
    std::vector<std::pair<int, size_t>> quick;
    for (size_t i = 0; i < proposals.size(); ++i) {
        const int toCome = static_cast<int>(proposals.size() - i + kFinal * deepEach);
        if (!budget.Share(toCome) && !quick.empty()) break;
        quick.emplace_back(std::abs(ScoreAfter(proposals[i], quickLevel) - lean), i);
    }
    std::sort(quick.begin(), quick.end());
    if (quick.size() > kFinal) quick.resize(kFinal);
    std::vector<std::pair<int, size_t>> deep;
    for (size_t i = 0; i < quick.size(); ++i) {
        if (!budget.Share(1) && !deep.empty()) break;
        const int after = static_cast<int>(quick.size() - i - 1) * deepEach;
        deep.emplace_back(std::abs(DeepScore(proposals[quick[i].second], level, budget, after) - lean),
                          quick[i].second);
    }
    std::sort(deep.begin(), deep.end());
    size_t even = 1;
    while (even < deep.size() && deep[even].first <= deep.front().first + kEvenEnough) ++even;
    return proposals[deep[std::uniform_int_distribution<size_t>(0, even - 1)(rng)].second];
}

std::string Format(const std::vector<Stone>& stones, size_t from) {
    std::string out;
    for (size_t i = from; i < stones.size(); ++i)
        out += (out.empty() ? "" : " ") + std::to_string(stones[i].first) + "," +
               std::to_string(stones[i].second);
    return out;
}

// White's move in the position, played on the engine's board.
std::string PlayWhite(const std::vector<Stone>& stones, int level) {
    SetUp(stones);
    const int v = GetLevelBest(level);
    if (v < 0) return "";
    const int x = (v >> 5) - 4, y = (v & 31) - 4;
    Turn(x, y);
    return std::to_string(x) + "," + std::to_string(y);
}

}  // namespace

std::string Swap2Answer(const std::vector<Stone>& stones, int size, int level, int budgetMs,
                        std::mt19937& rng) {
    const Budget budget(budgetMs);
    for (size_t i = 0; i < stones.size(); ++i)
        if (Taken(std::vector<Stone>(stones.begin(), stones.begin() + static_cast<std::ptrdiff_t>(i)),
                  stones[i], size))
            return "";
    if (stones.empty() || stones.size() == 3) {
        if (stones.size() == 3) {
            // Step 1. White to move: a clear edge either way is taken at once.
            // The move it may play gets a share like the searches of the proposals that may follow.
            const int white = DeepScore(stones, level, budget, static_cast<int>(kSample / 2));
            if (white < -kClearEdge) return SetUp(stones), "SWAP";
            if (white > kClearEdge) return budget.Share(1), PlayWhite(stones, level);
        }
        // Step 2. Otherwise propose stones that leave the choice of colour even.
        const std::vector<Stone> chosen =
            MostBalanced(Proposals(stones, stones.empty() ? 3 : 2, size, rng), level, budget, rng);
        SetUp(chosen);
        return Format(chosen, stones.size());
    }
    if (stones.size() == 5) {
        // Half the turn for the choice, the rest for the move.
        const int white = DeepScore(stones, level, budget, 2);
        if (white < 0) return SetUp(stones), "SWAP";
        return budget.Share(1), PlayWhite(stones, level);
    }
    return "";
}

}  // namespace pbrain
