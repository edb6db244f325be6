#include "game/StoneCheck.h"

#include <array>

#include "game/AIInterface.h"

namespace {

constexpr std::array<BoardPoint, 4> kDirections{{{1, 0}, {0, 1}, {1, 1}, {1, -1}}};

bool OnBoard(BoardPoint p) {
    return p.x >= 0 && p.x < kBoardSize && p.y >= 0 && p.y < kBoardSize;
}

// Five or more of `colour` through `p` on the board `cells` (0 empty, 1 Black, 2 White).
bool MakesFive(const std::array<std::uint8_t, kBoardSize * kBoardSize>& cells, BoardPoint p,
               std::uint8_t colour) {
    for (BoardPoint d : kDirections) {
        int count = 1;
        for (int sign : {1, -1}) {
            for (BoardPoint q{p.x + sign * d.x, p.y + sign * d.y};
                 OnBoard(q) && cells[static_cast<std::size_t>(CellIndex(q))] == colour;
                 q = {q.x + sign * d.x, q.y + sign * d.y})
                ++count;
        }
        if (count >= 5) return true;
    }
    return false;
}

// Whether the engine lists `p` among Black's forbidden points now, and why.
std::optional<std::int32_t> ForbiddenKind(AIInterface& engine, BoardPoint p) {
    const std::int32_t packed = PackEnginePoint(p);
    const std::int32_t n = engine.PluginGetForbidenCount();
    for (std::int32_t i = 0; i < n; ++i)
        if (engine.PluginGetForbidenPos(i) == packed) return engine.PluginGetForbidenKind(i);
    return std::nullopt;
}

}  // namespace

std::optional<std::size_t> FirstFive(const std::vector<BoardPoint>& stones) {
    std::array<std::uint8_t, kBoardSize * kBoardSize> cells{};
    for (std::size_t i = 0; i < stones.size(); ++i) {
        const BoardPoint p = stones[i];
        if (!OnBoard(p) || cells[static_cast<std::size_t>(CellIndex(p))] != 0) continue;
        const std::uint8_t colour = i % 2 == 0 ? 1 : 2;
        cells[static_cast<std::size_t>(CellIndex(p))] = colour;
        if (MakesFive(cells, p, colour)) return i;
    }
    return std::nullopt;
}

std::optional<StoneProblem> CheckStones(const std::vector<BoardPoint>& stones, RuleSet rule,
                                        AIInterface& engine) {
    // Step 1. The engine on an empty board under the rule, told as a game start tells it.
    engine.PluginSetForbiden(rule == RuleSet::Renju);
    if (rule == RuleSet::Standard || rule == RuleSet::Caro)
        engine.PluginSetRule(static_cast<std::int32_t>(rule));
    engine.PluginInit();
    engine.PluginStart(kBoardSize);
    std::array<std::uint8_t, kBoardSize * kBoardSize> cells{};
    for (std::size_t i = 0; i < stones.size(); ++i) {
        const BoardPoint p = stones[i];
        const std::uint8_t colour = i % 2 == 0 ? 1 : 2;
        // Step 2. A Black stone on a forbidden point under renju.
        if (rule == RuleSet::Renju && colour == 1) {
            if (std::optional<std::int32_t> kind = ForbiddenKind(engine, p))
                return StoneProblem{StoneProblem::Kind::Forbidden, i, p, *kind};
        }
        // Step 3. The stone, and whether it won: nothing may follow a win.
        engine.PluginTurn(p.x, p.y);
        if (OnBoard(p)) cells[static_cast<std::size_t>(CellIndex(p))] = colour;
        const std::int32_t won = engine.PluginIsWin();
        const bool five = won == 1 || (won < 0 && OnBoard(p) && MakesFive(cells, p, colour));
        if (five) {
            if (i + 1 < stones.size()) return StoneProblem{StoneProblem::Kind::AfterFive, i, p, 0};
            break;
        }
    }
    return std::nullopt;
}
