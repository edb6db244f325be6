#include "engine/pbrain/Swap2.h"

#include <algorithm>
#include <cstdlib>

#include "engine/include/gomoku.h"

namespace pbrain {

namespace {

constexpr int kQuickLevel = 4;  // screening: about 10,000 nodes a position
constexpr int kDeepLevel = 6;   // the last few candidates: about 65,000 nodes
constexpr size_t kSample = 16;
constexpr size_t kFinal = 3;
constexpr int kClearEdge = 60;  // about half a stone: play on rather than pass the choice back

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
            const Stone p = Near(anchor, next.empty() ? 1 : 2, size, rng);
            ok = !Taken(next, p, size);
            next.push_back(p);
        }
        if (ok) out.push_back(std::move(next));
    }
    return out;
}

// The proposal closest to even: all are screened quickly, the closest few searched deeply; no
// search is stronger than the brain's level.
std::vector<Stone> MostBalanced(std::vector<std::vector<Stone>> proposals, int level) {
    const int quickLevel = std::min(kQuickLevel, level), deepLevel = std::min(kDeepLevel, level);
    std::vector<std::pair<int, size_t>> quick;
    for (size_t i = 0; i < proposals.size(); ++i)
        quick.emplace_back(std::abs(ScoreAfter(proposals[i], quickLevel)), i);
    std::sort(quick.begin(), quick.end());
    size_t best = quick.empty() ? 0 : quick.front().second;
    int bestDeep = -1;
    for (size_t k = 0; k < quick.size() && k < kFinal; ++k) {
        const int deep = std::abs(ScoreAfter(proposals[quick[k].second], deepLevel));
        if (bestDeep < 0 || deep < bestDeep) bestDeep = deep, best = quick[k].second;
    }
    return proposals.empty() ? std::vector<Stone>{} : proposals[best];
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

std::string Swap2Answer(const std::vector<Stone>& stones, int size, int level, std::mt19937& rng) {
    const int deepLevel = std::min(kDeepLevel, level);
    for (size_t i = 0; i < stones.size(); ++i)
        if (Taken(std::vector<Stone>(stones.begin(), stones.begin() + static_cast<std::ptrdiff_t>(i)),
                  stones[i], size))
            return "";
    if (stones.empty() || stones.size() == 3) {
        if (stones.size() == 3) {
            // Step 1. White to move: a clear edge either way is taken at once.
            const int white = ScoreAfter(stones, deepLevel);
            if (white < -kClearEdge) return SetUp(stones), "SWAP";
            if (white > kClearEdge) return PlayWhite(stones, level);
        }
        // Step 2. Otherwise propose stones that leave the choice of colour even.
        const std::vector<Stone> chosen =
            MostBalanced(Proposals(stones, stones.empty() ? 3 : 2, size, rng), level);
        SetUp(chosen);
        return Format(chosen, stones.size());
    }
    if (stones.size() == 5) {
        const int white = ScoreAfter(stones, deepLevel);
        if (white < 0) return SetUp(stones), "SWAP";
        return PlayWhite(stones, level);
    }
    return "";
}

}  // namespace pbrain
