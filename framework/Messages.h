#pragma once
// The payloads of the notification hub's messages made of the framework's own types; the id of
// each is fixed by its struct (`kId`). Messages carrying a game or interface type live beside
// their sender: LastStoneMessage in game/BoardSeams.h, ShowMessageBoxMessage in ui/HintManager.h.

#include <cstdint>
#include <string>

#include "framework/MessageID.h"
#include "framework/Types.h"

// A toast's text ("text" or "text#icon#second text").
struct ShowHintMessage {
    static constexpr std::uint32_t kId = MessageID::UI_GAME_SHOW_HINT;
    std::string text;
};

// The in-game buttons at full strength (true) or dimmed while the game-over panel is open.
struct ButtonsLitMessage {
    static constexpr std::uint32_t kId = MessageID::UI_GAME_BTN_HINT;
    bool lit = true;
};

// A new game has started on the board; the game flow's state is that game's.
struct GameStartMessage {
    static constexpr std::uint32_t kId = MessageID::GAME_START;
};

// A game has ended: its mode, the result for the person (with two players: for Black) and the
// person's colour.
struct GameOverMessage {
    static constexpr std::uint32_t kId = MessageID::GAME_GAMEOVER;
    GameModel model = GameModel::AI;
    GameResult result = GameResult::Draw;
    ChessType person = ChessType::Black;
};

// The game-over panel has closed onto the finished board: the game's mode, result and winner.
struct BackToGameMessage {
    static constexpr std::uint32_t kId = MessageID::GAME_BACKGAMEUI;
    GameModel model = GameModel::AI;
    GameResult result = GameResult::Draw;
    ChessType winner = ChessType::Black;
};

// A stone has been placed (or taken back): the stones now on the board.
struct StonesChangedMessage {
    static constexpr std::uint32_t kId = MessageID::GAME_UPDATE_CHESS;
    std::int32_t stones = 0;
};

// The game type was chosen; the board lays out its cells.
struct GameChangedMessage {
    static constexpr std::uint32_t kId = MessageID::GAME_CHANGEGAME;
    GameType type = GameType::Gomoku;
};

// Back from the store page of the rating prompt.
struct RateReturnedMessage {
    static constexpr std::uint32_t kId = MessageID::UI_MARKCALLBACK;
};

// The rating prompt is done with: the menu hides its rate button.
struct RateLaterMessage {
    static constexpr std::uint32_t kId = MessageID::UI_MARKCALLBACKLATER;
};
