// Plays engine-against-engine games through the Gomocup protocol and judges
// them on the reference board: fives by the rule, Renju fouls, illegal moves,
// timeouts and crashes.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "tools/match/Brain.h"
#include "tools/referee/ReferenceBoard.h"

namespace match {

// How one game is played.
struct GameSettings {
    std::vector<std::string> black;  // command line of the brain playing Black
    std::vector<std::string> white;
    gomoku_ref::Rule rule = gomoku_ref::Rule::Freestyle;
    int size = 15;
    int turn_ms = 1000;    // INFO timeout_turn sent to the brains
    int margin_ms = 1000;  // extra time allowed before a move counts as late
    int start_ms = 10000;  // time for a brain to answer START
    bool keep_stderr = false;
    bool send_time = true;  // send INFO timeout_turn; off lets brains use their own time
    int send_delay_ms = 0;  // quiet time after a brain's reply before it is sent the next line
};

// One engine of a match: its command line, its time a move and its process,
// which is kept from game to game (RESTART between games), as a game host
// keeps one engine for a whole session.
struct Player {
    std::vector<std::string> command;
    int turn_ms = 1000;          // INFO timeout_turn for this side; lateness is judged by it
    bool fresh_process = false;  // start a new process for every game instead
    Brain brain;
    bool running = false;
    std::chrono::steady_clock::time_point last_reply{};
};

// Who won a game; None is a draw.
enum class Winner { None, Black, White };

// What happened in one game.
struct GameResult {
    Winner winner = Winner::None;
    std::string reason;                    // "five", "foul d4 (double-three)", "timeout", "full board", ...
    std::vector<gomoku_ref::Point> moves;  // opening and game moves, in order
    int black_ms_max = 0;                  // slowest move of each side
    int white_ms_max = 0;
};

// Plays one game between two players, starting or RESTARTing their brains.
GameResult PlayGame(Player& black, Player& white, const GameSettings& settings,
                    const std::vector<gomoku_ref::Point>& opening);
// The same with a new process for each side (settings.black, settings.white, settings.turn_ms).
GameResult PlayGame(const GameSettings& settings, const std::vector<gomoku_ref::Point>& opening);

// Reads one opening a line in the position notation; '#' starts a comment.
// On a bad line returns false with *error = "FILE:LINE: what".
bool LoadOpenings(const std::string& path, int size, gomoku_ref::Rule rule,
                  std::vector<std::vector<gomoku_ref::Point>>* openings, std::string* error);

// Score of the first engine: wins, losses, draws; with the Elo difference it
// implies and the half-width of its 95% interval.
struct Score {
    int wins = 0;
    int losses = 0;
    int draws = 0;
    double Percent() const;
    double Elo() const;
    double EloMargin() const;
    std::string Summary() const;  // "score W-L-D, P%, Elo E +- M"
};

bool ParseRule(const std::string& text, gomoku_ref::Rule* rule);
const char* RuleName(gomoku_ref::Rule rule);

}  // namespace match
