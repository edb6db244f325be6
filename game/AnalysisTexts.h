#pragma once
// The interface texts of the analysis screen, in the player's language: the verdict (a win
// chance, or "Black wins in 7"), the search figures and the labels of the top moves.
#include <cstdint>
#include <string>

#include "data/Localization.h"
#include "framework/Types.h"
#include "game/GomokuInterface.h"

namespace AnalysisTexts {

inline constexpr std::uint32_t kTitle = 640, kStop = 641, kThink = 642, kUndo = 643, kLimit5 = 644,
                               kLimit30 = 645, kNoLimit = 646, kLine = 647, kNoAnalysis = 656;

// Moves of the winner to its five for a forced result in plies, signed from the side to move
// (the five counted; 0 when nothing is proven).
int WinnerMoves(std::int32_t proven);
// The colour that wins by force, or Watch when nothing is proven.
ChessType ProvenWinner(std::int32_t proven, ChessType toMove);
// The side to move's chance to win, 0..100, from a score (a proven result gives 0 or 100).
int ChancePercent(std::int32_t score, std::int32_t proven);
// "Black wins in 7", "White to move · 38% to win", "Thinking…" before a result, "The game is
// over" on a finished board.
std::string Verdict(const EngineAnalysisReport& report, ChessType toMove, bool over, EAppLanguage language);
// "Depth 12 · 1.2M nodes · 980k/s", with " · Stopped" once it has stopped.
std::string Figures(const EngineAnalysisReport& report, EAppLanguage language);
// "h8 · 62%", "h8 win 4", "h8 loss 3".
std::string TopMove(const EngineAnalysisLine& line, EAppLanguage language);
// 950 -> "950", 12345 -> "12.3k", 1234567 -> "1.23M".
std::string Count(std::int64_t n);

}  // namespace AnalysisTexts
