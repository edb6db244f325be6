/*
 * Builds the position the analysis screen opens on, from a running game or a bare move list,
 * keeping preset <= shown <= stones.size() either way.
 */
#include "game/AnalysisPosition.h"

#include <algorithm>

#include "game/GameLogic.h"

AnalysisPosition AnalysisPositionOfGame(const GameLogic& logic) {
    AnalysisPosition p;
    for (const IChessCell* cell : logic.Stones()) {
        const ChessInfo* info = cell != nullptr ? cell->Info() : nullptr;
        // A forbidden marker also carries a record, so the colour is tested besides null.
        if (info == nullptr || (info->type != ChessType::Black && info->type != ChessType::White)) continue;
        p.stones.push_back({cell->Point(), info->type});
    }
    p.shown = p.stones.size();
    p.preset = std::min(logic.PresetStoneCount(), p.stones.size());
    p.rule = logic.RuleInPlay();
    const ChessType turn = logic.GetCurChessTurn();
    // An empty board alternates to Black. If Black played last and Black is to move again, toMove
    // becomes Black; otherwise it stays unset.
    const ChessType alternate =
        p.stones.empty() || p.stones.back().colour == ChessType::White ? ChessType::Black : ChessType::White;
    if ((turn == ChessType::Black || turn == ChessType::White) && turn != alternate) p.toMove = turn;
    return p;
}

AnalysisPosition AnalysisPositionOfMoves(const std::vector<BoardPoint>& moves, std::size_t shown,
                                         std::size_t preset, RuleSet rule) {
    AnalysisPosition p;
    for (std::size_t k = 0; k < moves.size(); ++k)
        p.stones.push_back({moves[k], k % 2 == 0 ? ChessType::Black : ChessType::White});
    p.shown = std::min(shown, moves.size());
    // Clamped to the clamped shown: 10 moves, shown 4, preset 6 give preset 4.
    p.preset = std::min(preset, p.shown);
    p.rule = rule;
    return p;
}
