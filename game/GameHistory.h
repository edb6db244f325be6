#pragma once
// The history of finished games in the player's profile: the newest 200, each with its mode,
// rule, level or puzzle id, colours, moves, result, date and duration. A record is one line of
// text under its own key, so one damaged record costs only itself.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/Types.h"
#include "game/OpeningRule.h"

// One finished game. `moves` holds every stone in order, a puzzle's preset stones first.
struct GameRecord {
    GameModel mode = GameModel::AI;
    RuleSet rule = RuleSet::Freestyle;     // the rule the game was played under
    std::uint32_t level = 0;               // difficulty, puzzle level id or challenge number; 0 for others
    ChessType player = ChessType::Black;   // the person's colour (Black in a two-player game)
    GameResult result = GameResult::Draw;  // seen from the person (from Black with two players)
    std::int64_t startUtc = 0;             // UTC seconds since 1970 when the game started
    std::int32_t seconds = 0;              // game-clock seconds the game lasted
    std::int32_t presetStones = 0;         // stones laid out before the first move (puzzles)
    std::vector<BoardPoint> moves;
    OpeningRule opening = OpeningRule::None;  // the opening rule the game was played under
    std::vector<int> swapsAfter;              // its swaps of colours: after how many stones each
};

// "v1;mode=0;rule=1;level=3;player=1;result=0;start=...;secs=95;preset=0;moves=h8i9j10", with
// ";opening=soosorv8;swaps=3,4" before the moves for a game under an opening rule (both fields
// optional when read, so older lines read as before). The rule is 0 for freestyle and 1 for
// renju, as lines have always had it, and "standard" or "caro" for the rules that came later.
std::string EncodeGameRecord(const GameRecord& record);
// The record, or nothing with `error` saying which field is wrong.
std::optional<GameRecord> DecodeGameRecord(std::string_view text, std::string* error = nullptr);

// The stored history. Keys "<game>_history_<slot>" (a ring of kCapacity slots) and
// "<game>_historyCount" (games recorded so far), so the profile never grows past the ring.
class GameHistory {
public:
    static constexpr std::size_t kCapacity = 200;

    static void Add(const GameRecord& record);
    // Newest first; a damaged record is skipped and logged with its key.
    static std::vector<GameRecord> Newest(std::size_t max = kCapacity);
    static std::int64_t Count();
};
