#pragma once
// What a test arranges on the game flow that no screen can set directly: a mode, an engine level,
// the person's colour or a puzzle position as an earlier game would have left them.

#include "game/GameLogic.h"

struct GameLogicTestAccess {
    static GameModel& Model(GameLogic& logic) { return logic.mGameModel; }
    static ChessType& PlayerChess(GameLogic& logic) { return logic.mPlayerChess; }
    static std::uint32_t& EngineLevel(GameLogic& logic) { return logic.mModelLevelIndex; }
    static std::shared_ptr<const ChessMapData>& Position(GameLogic& logic) { return logic.LevelData; }
    static std::int32_t& ChallengeCount(GameLogic& logic) { return logic.gumokuChallengeLvCount; }
};
