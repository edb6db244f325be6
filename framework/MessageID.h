#pragma once
// Notification ids of the notification hub. Interface ids start at 1, game-flow
// ids at 0x100001, the game-type change is 0x200001. Each id is sent as one
// message struct (named on it), which fixes what its observers read.

#include <cstdint>

namespace MessageID {

inline constexpr std::uint32_t UI_TEST_CHANGE_NAME = 1;      // a test's own struct
inline constexpr std::uint32_t UI_GAME_SHOW_MESSAGEBOX = 2;  // ShowMessageBoxMessage (ui/HintManager.h)
inline constexpr std::uint32_t UI_GAME_SHOW_HINT = 3;        // ShowHintMessage
inline constexpr std::uint32_t UI_GAME_BTN_HINT = 4;         // ButtonsLitMessage

inline constexpr std::uint32_t GAME_START = 0x100001;            // GameStartMessage
inline constexpr std::uint32_t GAME_GAMEOVER = 0x100002;         // GameOverMessage
inline constexpr std::uint32_t GAME_BACKGAMEUI = 0x100003;       // BackToGameMessage
inline constexpr std::uint32_t GAME_UPDATE_CHESS = 0x100004;     // StonesChangedMessage
inline constexpr std::uint32_t GAME_ENDCHESSPOS = 0x100005;      // LastStoneMessage (game/BoardSeams.h)
inline constexpr std::uint32_t UI_MARKCALLBACK = 0x100028;       // RateReturnedMessage
inline constexpr std::uint32_t UI_MARKCALLBACKLATER = 0x100029;  // RateLaterMessage

inline constexpr std::uint32_t GAME_CHANGEGAME = 0x200001;  // GameChangedMessage

}  // namespace MessageID
