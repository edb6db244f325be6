#pragma once
// Shared value types of the game: modes, stages, stone colours, results and the
// small records that travel between the game flow, the board and the screens.
// Plain enums and structs only, so every game folder can include this header.

#include <cstdint>
#include <string_view>

// Which board game a run plays; its member name prefixes preference keys and
// analytics event names, so the text form below must not change.
enum class GameType : std::int32_t { Null = 0, Gomoku = 1, CnChess = 2 };

// How a game is played.
enum class GameModel : std::int32_t {
    AI = 0,         // against the computer
    Double = 1,     // two players on one device
    Level = 2,      // puzzle level
    Network = 3,    // reserved; no control starts it
    Challenge = 4,  // daily challenge
    Pvp = 5,        // match against a named simulated opponent
};

// The rule set a game is played under, by its Gomocup "INFO rule" value (the value stored under
// "Gomoku_ruleSet" and handed to the engine).
enum class RuleSet : std::int32_t {
    Freestyle = 0,  // five or more wins
    Standard = 1,   // exactly five wins, for both colours
    Renju = 4,      // Black: exactly five and no forbidden point; White: five or more
    Caro = 8,       // exactly five, not closed by opponent stones at both ends
};

// Where a game on the board stands.
enum class GameStage : std::int32_t {
    Ready = 0,
    Start = 1,  // no stone played yet
    Wait = 2,   // the computer or a tip is being computed; input refused
    During = 3,
    GotoEnd = 4,  // the game has ended, the game-over panel is open
    End = 5,      // reviewing a finished board
};

// Colour of a stone on a cell (or the forbidden-point marker).
enum class ChessType : std::int32_t { Watch = 0, Black = 1, White = 2, Forbiden = 3 };

// Outcome of a game; the game itself produces only Win, Lose and Draw.
enum class GameResult : std::int32_t {
    Win = 0,
    Lose = 1,
    Draw = 2,
    WhiteCatchLose = 3,
    RedCatchLose = 4,
    FoulWin = 5,
    FoulLose = 6,
};

// The three screen canvases, drawn bottom first.
enum class EUICanvas : std::int32_t { Bottom = 0, Middle = 1, Top = 2 };

// Interface language; only Chinese and English are ever produced.
enum class EAppLanguage : std::int32_t { Default = 0, Chinese = 1, English = 2, DE = 3 };

// Form of a message box: None and YesAndNo both give two buttons, Yes gives one.
enum class MessageBoxType : std::int32_t { None = 0, Yes = 1, YesAndNo = 2 };

// A board point: x is the column 0..14 from the left, y the row 0..14 from the top.
struct BoardPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;

    friend constexpr bool operator==(const BoardPoint&, const BoardPoint&) = default;
};

// Side length of the board, and the cell index of a point on it.
inline constexpr std::int32_t kBoardSize = 15;
constexpr std::int32_t CellIndex(BoardPoint p) {
    return p.x + kBoardSize * p.y;
}

// The stone record handed to a board cell.
struct ChessInfo {
    ChessType type = ChessType::Watch;
};

// Result record of a finished game: made by the in-game screen from the
// game-over notification and completed by the game-over panel.
struct SettlementInfo {
    std::uint32_t ModelLevelIndex = 0;  // the game's index (difficulty, level id, ...)
    GameModel model = GameModel::AI;
    GameResult Result = GameResult::Win;
    ChessType Winner = ChessType::Black;  // winning colour (two players) or the person's colour
    std::int32_t UseTime = 0;             // seconds on the game clock
    std::int32_t Step = 0;                // the person's moves (the winner's with two players)
    std::int32_t Star = 0;                // stars of a won game
};

// Member name of a game type, as used in preference keys and analytics events.
constexpr std::string_view GameTypeName(GameType t) {
    switch (t) {
        case GameType::Null:
            return "Null";
        case GameType::Gomoku:
            return "Gomoku";
        case GameType::CnChess:
            return "CnChess";
    }
    return "Null";
}

// Member names of the other enums that travel as text (logs, analytics, dumps).
constexpr std::string_view GameModelName(GameModel m) {
    switch (m) {
        case GameModel::AI:
            return "AI";
        case GameModel::Double:
            return "Double";
        case GameModel::Level:
            return "Level";
        case GameModel::Network:
            return "Network";
        case GameModel::Challenge:
            return "Challenge";
        case GameModel::Pvp:
            return "Pvp";
    }
    return "AI";
}
