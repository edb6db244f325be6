/*
 * Turns an engine report into the short localized strings of the analysis screen. A proven result,
 * signed from the side to move, takes precedence over the score in the verdict and in the move
 * labels; without one the score becomes a percentage. The functions keep no state, so each text
 * depends only on its arguments and the string table.
 */
#include "game/AnalysisTexts.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "game/GameAnalysis.h"
#include "game/PositionText.h"

namespace AnalysisTexts {

namespace {

constexpr std::uint32_t kWinsIn = 648, kToMove = 649, kFigures = 650, kLineWin = 651, kLineLoss = 652,
                        kLineChance = 653, kThinking = 654, kOver = 655, kStopped = 657, kBlack = 465,
                        kWhite = 466;

std::string T(std::uint32_t id, EAppLanguage language) {
    return Localization::GetConstString(id, language);
}

// Any value but White reads as Black, so callers must rule out Watch first.
std::string Colour(ChessType c, EAppLanguage language) {
    return T(c == ChessType::White ? kWhite : kBlack, language);
}

ChessType Other(ChessType c) {
    return c == ChessType::Black ? ChessType::White : ChessType::Black;
}

}  // namespace

// A proven 7 gives (7 + 1) / 2 = 4 moves for the side to move; -6 gives 3 for the other side.
int WinnerMoves(std::int32_t proven) {
    // The side to move plays plies 1, 3, 5, ...; the other side 2, 4, ...
    return proven > 0 ? (proven + 1) / 2 : -proven / 2;
}

ChessType ProvenWinner(std::int32_t proven, ChessType toMove) {
    return proven > 0 ? toMove : proven < 0 ? Other(toMove) : ChessType::Watch;
}

// The score counts only while nothing is proven; a chance of 0.376 then rounds to 38.
int ChancePercent(std::int32_t score, std::int32_t proven) {
    if (proven != 0) return proven > 0 ? 100 : 0;
    return static_cast<int>(std::lround(BlackWinChance(score, true) * 100.0));
}

std::string Verdict(const EngineAnalysisReport& report, ChessType toMove, bool over, EAppLanguage language) {
    if (over) return T(kOver, language);
    // Must come before front(), which is undefined on an empty list.
    if (report.lines.empty()) return T(kThinking, language);
    const EngineAnalysisLine& best = report.lines.front();
    if (best.proven != 0)
        return Localization::Format(
            T(kWinsIn, language),
            {Colour(ProvenWinner(best.proven, toMove), language), std::to_string(WinnerMoves(best.proven))});
    return Localization::Format(
        T(kToMove, language),
        {Colour(toMove, language), std::to_string(ChancePercent(best.score, best.proven))});
}

std::string Figures(const EngineAnalysisReport& report, EAppLanguage language) {
    std::string text = Localization::Format(
        T(kFigures, language), {std::to_string(report.depth), Count(report.nodes), Count(report.nps)});
    // A search that stopped without any line gets no suffix, just as Verdict still shows its
    // thinking text then.
    if (!report.thinking && !report.lines.empty()) text += " · " + T(kStopped, language);
    return text;
}

std::string TopMove(const EngineAnalysisLine& line, EAppLanguage language) {
    const std::string move = FormatPosition({line.move});
    if (line.proven > 0)
        return Localization::Format(T(kLineWin, language), {move, std::to_string(WinnerMoves(line.proven))});
    if (line.proven < 0)
        return Localization::Format(T(kLineLoss, language), {move, std::to_string(WinnerMoves(line.proven))});
    // Proven is 0 here, so the score decides the percentage.
    return Localization::Format(T(kLineChance, language),
                                {move, std::to_string(ChancePercent(line.score, 0))});
}

std::string Count(std::int64_t n) {
    // The longest result, the 64-bit maximum as "9223372036.85G", takes 14 characters plus the
    // terminator.
    char buffer[32];
    if (n < 1000) return std::to_string(n);
    if (n < 1000000) {
        std::snprintf(buffer, sizeof buffer, "%.1fk", static_cast<double>(n) / 1e3);
    } else if (n < 1000000000) {
        std::snprintf(buffer, sizeof buffer, "%.2fM", static_cast<double>(n) / 1e6);
    } else {
        std::snprintf(buffer, sizeof buffer, "%.2fG", static_cast<double>(n) / 1e9);
    }
    return buffer;
}

}  // namespace AnalysisTexts
