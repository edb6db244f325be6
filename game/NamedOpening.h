#pragma once
// The 26 named renju openings: recognising the first three stones of a game as one of them up to
// the board's eight symmetries, and the label the screens show for it.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/ConfigData.h"
#include "framework/Types.h"

// The eight symmetries of the board about its centre point (h8): 0 is the identity, 1-3 the
// quarter turns, 4-7 the four mirror images.
inline constexpr int kBoardSymmetries = 8;
BoardPoint ApplySymmetry(int symmetry, BoardPoint p);

// "h8" as the board is labelled (column a-o from the left, row 1-15 from the bottom); none for
// anything else.
std::optional<BoardPoint> ParseBoardCoordinate(std::string_view text);
// The point as the board labels it ("h8").
std::string BoardCoordinate(BoardPoint p);

// An opening record's three stones on the board; none when a coordinate is malformed.
std::optional<std::array<BoardPoint, 3>> OpeningStones(const OpeningData& record);

// The named opening that the first three moves of a game are, in any of the eight symmetries;
// null when fewer than three moves were played or they are none of the table's openings.
const OpeningData* FindNamedOpening(const std::vector<BoardPoint>& moves, const OpeningDataConfig& table);

// What the screens show: "2D Keigetsu" in English, the name alone ("溪月") in Chinese.
std::string OpeningLabel(const OpeningData& record, EAppLanguage language);
