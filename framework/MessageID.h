#pragma once
// Notification ids of the notification hub. Interface ids start at 1, game-flow
// ids at 0x100001, the game-type change is 0x200001. The comment on each says
// what the content array carries.

#include <cstdint>

namespace MessageID {

inline constexpr std::uint32_t UI_TEST_CHANGE_NAME = 1;      // test data
inline constexpr std::uint32_t UI_GAME_SHOW_MESSAGEBOX = 2;  // one MessageInfo
inline constexpr std::uint32_t UI_GAME_SHOW_HINT = 3;        // one std::string, the toast text
inline constexpr std::uint32_t UI_GAME_BTN_HINT = 4;         // one bool: false on game-over open

inline constexpr std::uint32_t GAME_START = 0x100001;            // none
inline constexpr std::uint32_t GAME_GAMEOVER = 0x100002;         // GameModel, GameResult[, ChessType]
inline constexpr std::uint32_t GAME_BACKGAMEUI = 0x100003;       // GameModel, GameResult, ChessType
inline constexpr std::uint32_t GAME_UPDATE_CHESS = 0x100004;     // one int, stones on the board
inline constexpr std::uint32_t GAME_ENDCHESSPOS = 0x100005;      // the last stone's tile, or none
inline constexpr std::uint32_t UI_MARKCALLBACK = 0x100028;       // none
inline constexpr std::uint32_t UI_MARKCALLBACKLATER = 0x100029;  // none

inline constexpr std::uint32_t GAME_CHANGEGAME = 0x200001;  // one GameType

}  // namespace MessageID
