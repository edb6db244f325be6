/*
 * Recognises a game's opening by turning and mirroring each table record's three stones and
 * comparing them with the first three moves. Board labels are converted to zero-based points
 * first, with y counted from the top, so all matching works on BoardPoint values.
 */
#include "game/NamedOpening.h"

namespace {

constexpr std::int32_t kCentre = kBoardSize / 2;

}  // namespace

BoardPoint ApplySymmetry(int symmetry, BoardPoint p) {
    // Relative to the centre, then rotated a quarter turn `symmetry % 4` times, mirrored for 4-7.
    std::int32_t dx = p.x - kCentre, dy = p.y - kCentre;
    // The mirror comes before the turns; swapping them would renumber the images. Point (8, 7)
    // becomes (7, 8) under symmetry 1 and (7, 6) under 5.
    if (symmetry >= 4) dx = -dx;
    for (int i = 0; i < symmetry % 4; ++i) {
        const std::int32_t t = dx;
        dx = -dy;
        dy = t;
    }
    return {kCentre + dx, kCentre + dy};
}

std::optional<BoardPoint> ParseBoardCoordinate(std::string_view text) {
    if (text.size() < 2 || text.size() > 3 || text[0] < 'a' || text[0] >= 'a' + kBoardSize)
        return std::nullopt;
    std::int32_t row = 0;
    for (char c : text.substr(1)) {
        if (c < '0' || c > '9') return std::nullopt;
        row = row * 10 + (c - '0');
    }
    // The leading-zero test refuses "h08", so each point has one spelling. Rows are flipped: "a15"
    // is (0, 0).
    if (row < 1 || row > kBoardSize || text[1] == '0') return std::nullopt;
    return BoardPoint{text[0] - 'a', kBoardSize - row};
}

std::string BoardCoordinate(BoardPoint p) {
    return std::string(1, static_cast<char>('a' + p.x)) + std::to_string(kBoardSize - p.y);
}

std::optional<std::array<BoardPoint, 3>> OpeningStones(const OpeningData& record) {
    const auto a = ParseBoardCoordinate(record.Move1), b = ParseBoardCoordinate(record.Move2),
               c = ParseBoardCoordinate(record.Move3);
    if (!a || !b || !c) return std::nullopt;
    return std::array<BoardPoint, 3>{*a, *b, *c};
}

// Stones are compared in playing order, and the first matching record wins. The result is the
// table's own entry, not a copy.
const OpeningData* FindNamedOpening(const std::vector<BoardPoint>& moves, const OpeningDataConfig& table) {
    if (moves.size() < 3) return nullptr;
    for (const OpeningData* record : table.GetDataList()) {
        const auto stones = OpeningStones(*record);
        if (!stones) continue;
        for (int s = 0; s < kBoardSymmetries; ++s) {
            bool same = true;
            for (std::size_t i = 0; i < 3 && same; ++i) same = ApplySymmetry(s, (*stones)[i]) == moves[i];
            if (same) return record;
        }
    }
    return nullptr;
}

std::string OpeningLabel(const OpeningData& record, EAppLanguage language) {
    if (language == EAppLanguage::Chinese) return record.NameCN;
    return record.Code + " " + record.NameEN;
}
