// Puzzle levels and the daily challenge in the game flow: preset positions, level tips and the
// computer's scripted replies.
#include <string>
#include <string_view>

#include "data/ConfigManager.h"
#include "game/GameLogic.h"
#include "game/StoneCheck.h"
#include "runtime/core/Log.h"

namespace {

constexpr std::string_view kTag = "GameLogic";

}  // namespace

// ---------------------------------------------------------------------------------------------
// Puzzle levels and the daily challenge

void GameLogic::StartPreset(bool challenge) {
    std::string path;
    std::optional<std::int32_t> depth;
    if (challenge) {
        // Step 1. Keep the number within the challenges there are.
        if (challengeLvCount() < static_cast<std::int64_t>(mModelLevelIndex)) mModelLevelIndex = 1;
        path = "ChallengeLv/" + std::to_string(mModelLevelIndex);
        depth = 8;
    } else {
        depth = LevelDepth(mModelLevelIndex);
        if (!depth) {
            rt::Log::Warning(kTag, "no level record " + std::to_string(mModelLevelIndex));
            return;  // LevelData stays as it was
        }
        path = "Levels/" + std::to_string(mModelLevelIndex / 10000) + "/" +
               std::to_string(mModelLevelIndex % 10000);
    }
    if (gameType != GameType::Gomoku) {
        LevelData = nullptr;
        return;
    }
    LevelData = services.loadPosition ? services.loadPosition(path) : nullptr;
    if (!LevelData) {
        rt::Log::Warning(kTag, "no position " + path + "; the game starts on an empty board");
        return;
    }
    // A position whose game is already won has nothing left to play: refused like a missing one.
    if (std::optional<std::size_t> five = FirstFive(LevelData->ChessData)) {
        rt::Log::Error(kTag, "position " + path + " holds a five at preset stone " +
                                 std::to_string(*five + 1) + "; the game starts on an empty board");
        LevelData = nullptr;
        return;
    }

    AIInterface& engine = Engine();
    // A puzzle of one rule only is played under that rule, whatever the switch says.
    if (LevelData->OnlyForbidden) {
        presetRule_ = *LevelData->OnlyForbidden ? RuleSet::Renju : RuleSet::Freestyle;
        TellEngineRule(*presetRule_);
    }
    engine.PluginSetLevel(*depth);
    engine.PluginIsLevel(true);
    LayOutPreset(*LevelData);
    presetLoaded_ = true;
    if (IsForbiddenRule()) UpdateForbidenChess();
    mPlayerChess = LevelData->PlayerType;
    engine.PluginSetPlayerChess(mPlayerChess);
    if (!challenge && services.customEvent) {
        services.customEvent("LevelNormal", "Start", std::to_string(mModelLevelIndex));
    }
}

// Gives the presets to the board and to the engine in list order, since the engine keeps its own
// position. The colour goes to the board alone; the engine gets just the point.
void GameLogic::LayOutPreset(const ChessMapData& data) {
    for (std::size_t i = 0; i < data.ChessData.size(); ++i) {
        // Indexes the colour list does not cover alternate instead: 0 gives 1, 1 gives 0, 2 gives
        // 1.
        std::int32_t type = !data.chessTypeList.empty() && i < data.chessTypeList.size()
                                ? data.chessTypeList[i]
                                : (i % 2 == 0 ? 1 : 0);
        BoardPoint p = data.ChessData[i];
        InitPutChess(type, p);
        Engine().PluginTurn(p.x, p.y);
    }
    // The side to move follows the count of presets, also when one of them was skipped on the board.
    mChessTurn = data.ChessData.size() % 2 == 0 ? ChessType::Black : ChessType::White;
}

void GameLogic::TipChessInLevel(const std::function<void(IChessCell& cell)>& action) {
    GameStage before = gameState.load();
    gameState.store(GameStage::Wait);
    if (!LevelData || !action) {
        gameState.store(before);  // nothing to show: do not leave the board refusing input
        return;
    }
    gameState.store(GameStage::During);
    const std::vector<BoardPoint>& solution =
        IsForbiddenRule() ? LevelData->forbindenClear : LevelData->nForbindenClear;
    for (std::size_t i = 0; i < solution.size(); i += 2) {
        if (IChessCell* cell = GetCell(solution[i]); cell != nullptr) action(*cell);
    }
}

void GameLogic::AIPutChessByFollow() {
    if (!LevelData) {
        gameState.store(GameStage::During);  // no script to follow; do not stay in Wait
        return;
    }
    const std::vector<BoardPoint>& solution =
        IsForbiddenRule() ? LevelData->forbindenClear : LevelData->nForbindenClear;
    if (followList < 0 || static_cast<std::size_t>(followList) >= solution.size()) {
        PutChessByAI();
        return;
    }
    // A scripted reply on a point the computer may not take (a stone, or a point forbidden to its
    // colour) would never be played and the game would wait for it for good: the engine answers.
    const BoardPoint reply = solution[static_cast<std::size_t>(followList)];
    if (IChessCell* cell = GetCell(reply); cell == nullptr || cell->Info() != nullptr) {
        rt::Log::Warning(kTag, "scripted reply " + std::to_string(reply.x) + "," + std::to_string(reply.y) +
                                   " is taken or forbidden; the engine answers instead");
        followList = 0;
        PutChessByAI();
        return;
    }
    gameState.store(GameStage::During);
    PutChess(reply);
}

std::int32_t GameLogic::GetStarNum(std::int32_t time, std::int32_t step) const {
    std::int32_t timeLimit = 0;
    std::int32_t stepLimit = 0;
    if (mGameModel == GameModel::Level && LevelData) {
        timeLimit = LevelData->Time;
        stepLimit = LevelData->StepFor(IsForbiddenRule());
    } else if (mGameModel == GameModel::AI) {
        const ConfigManager& tables = ConfigManager::Instance();
        const AILevelData* record =
            tables.AILevelData ? tables.AILevelData->GetData(mModelLevelIndex) : nullptr;
        if (record == nullptr) return 1;
        timeLimit = record->Time;
        stepLimit = record->Step;
    } else {
        return 1;
    }
    return 1 + (time <= timeLimit ? 1 : 0) + (step <= stepLimit ? 1 : 0);
}
