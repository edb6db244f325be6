/*
 * Runs games between two brains, judging each move with the gomoku_ref rules, and also loads
 * openings and turns win, loss and draw counts into percentages and Elo. A game readies both
 * brains, sends them the settings, then alternates: a side gets the whole position at its first
 * move and just the opponent's last move after that. A brain that fails to start, times out,
 * quits, or answers with a bad or forbidden move loses at once. The state kept in Player outlasts
 * a game, so that the next one can restart a running process instead of launching a new one.
 */
#include "tools/match/Match.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <thread>

#include "tools/match/Brain.h"

namespace match {

using gomoku_ref::Board;
using gomoku_ref::Point;
using gomoku_ref::Rule;
using gomoku_ref::Stone;

namespace {

// Gomocup's INFO rule value: 0 freestyle, 1 exactly five, 4 renju, 8 caro.
int ProtocolRule(Rule rule) {
    switch (rule) {
        case Rule::Freestyle:
            return 0;
        case Rule::Standard:
            return 1;
        case Rule::Renju:
            return 4;
        case Rule::Caro:
            return 8;
    }
    return 0;
}

std::string Coord(Point p) {
    return std::to_string(p.x) + "," + std::to_string(p.y);
}

// Reads "x,y" strictly: two decimal numbers, a comma, optional blanks.
bool ParseCoord(const std::string& text, Point* p) {
    int x = 0;
    int y = 0;
    // Catches trailing text: "7,8" fills two fields and passes, while "7,8x" fills three and is
    // refused. The blank before %c skips blanks at the end.
    char tail = 0;
    if (std::sscanf(text.c_str(), " %d , %d %c", &x, &y, &tail) != 2) return false;
    *p = {x, y};
    return true;
}

// One side of a game: its player and whether it has seen the position yet.
struct Side {
    Player* player = nullptr;
    bool started = false;  // has had BEGIN or BOARD
    Stone colour = Stone::Black;
};

// Some brains lose a line that comes within a few ms of their move: wait
// out the quiet time since the brain's last reply.
bool SendAfterQuiet(Player& p, const GameSettings& settings, const std::string& line) {
    // The wait counts from the last reply, not from now: with a delay of 20 ms and a reply 15 ms
    // ago it sleeps about 5 ms, and after a longer pause not at all.
    if (settings.send_delay_ms > 0)
        std::this_thread::sleep_until(p.last_reply + std::chrono::milliseconds(settings.send_delay_ms));
    return p.brain.Send(line);
}

// Readies a player's brain for a new game: RESTART a running one, else start
// it and send START. Returns an empty string or why it failed.
std::string Ready(Player& p, const GameSettings& settings) {
    // A process is reused only if the player allows it and its output has not been seen to close.
    // In every other case a running one is stopped and replaced below.
    if (p.running && !p.fresh_process && !p.brain.Closed()) {
        SendAfterQuiet(p, settings, "RESTART");
        auto reply = p.brain.Receive(std::chrono::milliseconds(settings.start_ms));
        p.last_reply = std::chrono::steady_clock::now();
        if (reply && reply->rfind("OK", 0) == 0) return "";
        p.brain.Stop();  // a brain that cannot restart gets a new process
    } else if (p.running) {
        p.brain.Stop();
    }
    // Stays false if Start fails, so the next game does not try to RESTART a process that is not
    // there.
    p.running = false;
    std::string error;
    if (!p.brain.Start(p.command, settings.keep_stderr, &error)) return "could not start: " + error;
    p.running = true;
    p.brain.Send("START " + std::to_string(settings.size));
    auto reply = p.brain.Receive(std::chrono::milliseconds(settings.start_ms));
    p.last_reply = std::chrono::steady_clock::now();
    // On this failure running stays true, so the next call treats the process as a live one and
    // restarts or stops it.
    if (!reply || reply->rfind("OK", 0) != 0) return "no OK to START: " + reply.value_or("(none)");
    return "";
}

}  // namespace

// Plays a single game with two players of its own. Their processes last for this game only and are
// stopped whatever the result.
GameResult PlayGame(const GameSettings& settings, const std::vector<Point>& opening) {
    Player black, white;
    black.command = settings.black;
    white.command = settings.white;
    black.turn_ms = white.turn_ms = settings.turn_ms;
    black.fresh_process = white.fresh_process = true;
    GameResult r = PlayGame(black, white, settings, opening);
    black.brain.Stop();
    white.brain.Stop();
    return r;
}

GameResult PlayGame(Player& black, Player& white, const GameSettings& settings,
                    const std::vector<Point>& opening) {
    GameResult result;
    Board board(settings.size);
    Stone to_move = Stone::Black;
    // Opening stones alternate from Black, so after three of them White is to move. They also go
    // into result.moves, which the BOARD block and the TURN lines are built from.
    for (Point p : opening) {
        board.Set(p.x, p.y, to_move);
        result.moves.push_back(p);
        to_move = gomoku_ref::Opponent(to_move);
    }
    // Index 0 must be Black and 1 White, as the move loop picks the side by colour.
    Side sides[2];
    sides[0].player = &black;
    sides[0].colour = Stone::Black;
    sides[1].player = &white;
    sides[1].colour = Stone::White;
    // Takes the loser and credits the other side. The moves made so far stay in the result.
    auto lose = [&](Stone who, std::string why) {
        result.winner = who == Stone::Black ? Winner::White : Winner::Black;
        result.reason = std::move(why);
        return result;
    };

    // Step 1. Ready both brains and tell them the game's settings.
    for (Side& s : sides) {
        Player& p = *s.player;
        std::string error = Ready(p, settings);
        // Black is readied first, so if it fails White wins without being started.
        if (!error.empty()) return lose(s.colour, error);
        if (settings.send_time) p.brain.Send("INFO timeout_turn " + std::to_string(p.turn_ms));
        // In the Gomocup protocol a 0 means no limit, here for both the match time and the memory.
        p.brain.Send("INFO timeout_match 0");
        p.brain.Send("INFO max_memory 0");
        p.brain.Send("INFO rule " + std::to_string(ProtocolRule(settings.rule)));
    }

    // Step 2. Alternate moves until a five, a foul, a fault or a full board.
    while (true) {
        // Tested before a brain is asked, so an opening that fills the board ends here too.
        if (board.Full()) {
            result.reason = "full board";
            return result;
        }
        Side& s = sides[to_move == Stone::Black ? 0 : 1];
        Player& player = *s.player;
        if (!s.started) {
            // The first time a brain moves it gets the whole position.
            if (result.moves.empty()) {
                SendAfterQuiet(player, settings, "BEGIN");
            } else {
                SendAfterQuiet(player, settings, "BOARD");
                for (size_t i = 0; i < result.moves.size(); ++i) {
                    // Ownership follows from the index, as moves alternate from Black. The
                    // protocol wants 1 for the receiver's own stones and 2 for the opponent's:
                    // after three opening moves White receives 2, 1, 2.
                    Stone owner = i % 2 == 0 ? Stone::Black : Stone::White;
                    player.brain.Send(Coord(result.moves[i]) + "," + (owner == s.colour ? "1" : "2"));
                }
                player.brain.Send("DONE");
            }
            s.started = true;
        } else {
            SendAfterQuiet(player, settings, "TURN " + Coord(result.moves.back()));
        }
        // The clock starts after the sends, so the quiet wait is not charged to the brain.
        auto begin = std::chrono::steady_clock::now();
        // The margin is grace on top of the turn time: with 1000 ms and a margin of 500, a reply
        // after 1200 ms still counts.
        auto reply = player.brain.Receive(std::chrono::milliseconds(player.turn_ms + settings.margin_ms));
        player.last_reply = std::chrono::steady_clock::now();
        int spent = static_cast<int>(
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - begin)
                .count());
        // Updated before the reply is checked, so the time of a missed deadline is recorded as
        // well.
        int& slowest = to_move == Stone::Black ? result.black_ms_max : result.white_ms_max;
        slowest = std::max(slowest, spent);
        if (!reply) {
            // Must be read before Stop, which closes the output and would make each timeout look
            // like a brain that quit.
            bool quit = player.brain.Closed();
            player.brain.Stop();  // a late brain may still be thinking: it gets a new process
            player.running = false;
            return lose(to_move, quit ? "brain quit" : "timeout");
        }
        Point p;
        if (!ParseCoord(*reply, &p)) return lose(to_move, "bad reply '" + *reply + "'");
        if (!board.IsEmpty(p.x, p.y)) return lose(to_move, "illegal move " + *reply);
        // The stone goes on the board before JudgeMove looks at it. For a foul it is taken off
        // again, so that Judge sees the point empty when it names the kind of foul; the move
        // itself stays in result.moves.
        board.Set(p.x, p.y, to_move);
        result.moves.push_back(p);
        auto judged = gomoku_ref::JudgeMove(board, p, to_move, settings.rule);
        if (judged == gomoku_ref::MoveResult::Foul) {
            board.Set(p.x, p.y, Stone::Empty);
            auto verdict = gomoku_ref::Judge(board, p);
            return lose(to_move,
                        "foul " + gomoku_ref::FormatPoint(p) + " (" + gomoku_ref::VerdictName(verdict) + ")");
        }
        if (judged == gomoku_ref::MoveResult::Win) {
            result.winner = to_move == Stone::Black ? Winner::Black : Winner::White;
            result.reason = "five";
            return result;
        }
        to_move = gomoku_ref::Opponent(to_move);
    }
}

// Appends to *openings one opening per line. It stops at the first bad line, and the openings read
// before it remain in the list.
bool LoadOpenings(const std::string& path, int size, Rule rule, std::vector<std::vector<Point>>* openings,
                  std::string* error) {
    std::ifstream in(path);
    if (!in) {
        *error = path + ": cannot open";
        return false;
    }
    std::string line;
    int line_no = 0;
    while (std::getline(in, line)) {
        // Blank and comment lines count too, so the number in an error message matches the file.
        ++line_no;
        // Without a '#' the search gives npos and the whole line is kept.
        std::string body = line.substr(0, line.find('#'));
        if (body.find_first_not_of(" \t\r") == std::string::npos) continue;
        if (!body.empty() && body.back() == '\r') body.pop_back();
        gomoku_ref::ParseError perr;
        auto moves = gomoku_ref::ParseMoves(body, size, &perr);
        if (!moves) {
            *error = path + ":" + std::to_string(line_no) + ": " + perr.what + " at column " +
                     std::to_string(perr.offset + 1);
            return false;
        }
        Board b(size);
        // The colours must alternate as in PlayGame, or the check below would judge another
        // position than the one played.
        for (size_t i = 0; i < moves->size(); ++i)
            b.Set((*moves)[i].x, (*moves)[i].y, i % 2 ? Stone::White : Stone::Black);
        // PlayGame judges only the moves made after the opening, so a five that is already there
        // has to be refused here.
        if (gomoku_ref::HasWinningLine(b, Stone::Black, rule) ||
            gomoku_ref::HasWinningLine(b, Stone::White, rule)) {
            *error = path + ":" + std::to_string(line_no) + ": the opening already holds a five";
            return false;
        }
        openings->push_back(*moves);
    }
    if (openings->empty()) {
        *error = path + ": no openings";
        return false;
    }
    return true;
}

// A draw counts half: 6 wins, 2 losses and 2 draws give 100 * 7 / 10 = 70. With no games it
// returns an even 50, avoiding a division by zero.
double Score::Percent() const {
    int n = wins + losses + draws;
    return n == 0 ? 50.0 : 100.0 * (wins + 0.5 * draws) / n;
}

namespace {
double EloOf(double p) {
    // Keeps p within 0.001 to 0.999, since 0 would divide by zero and 1 would take the logarithm
    // of 0. A perfect score thus gives about +1200, and 0.75 about +191.
    p = std::min(std::max(p, 1e-3), 1 - 1e-3);
    return -400.0 * std::log10(1.0 / p - 1.0);
}
}  // namespace

double Score::Elo() const {
    double elo = EloOf(Percent() / 100.0);
    return std::fabs(elo) < 0.5 ? 0.0 : elo;  // no "-0" for an even score
}

double Score::EloMargin() const {
    int n = wins + losses + draws;
    if (n == 0) return 0;
    double p = Percent() / 100.0;
    // Variance of one game's result (1, 0.5 or 0) around the mean p. For 6-2-2, p is 0.7 and this
    // is (0.54 + 0.98 + 0.08) / 10 = 0.16.
    double var = (wins * std::pow(1 - p, 2) + losses * std::pow(p, 2) + draws * std::pow(0.5 - p, 2)) / n;
    // 1.96 standard errors span a 95% interval under the normal approximation; for the 6-2-2 score
    // half is about 0.248.
    double half = 1.96 * std::sqrt(var / n);
    // The Elo curve is not linear, so both ends are converted and half their distance is taken:
    // for 6-2-2 about +504 and -33, a margin of 269. If all games end alike the variance and the
    // margin are 0.
    return (EloOf(p + half) - EloOf(p - half)) / 2;
}

std::string Score::Summary() const {
    char text[128];
    // The counts are in the order wins, losses, draws: "score 6-2-2, 70.0%, Elo +147 +- 269".
    std::snprintf(text, sizeof text, "score %d-%d-%d, %.1f%%, Elo %+.0f +- %.0f", wins, losses, draws,
                  Percent(), Elo(), EloMargin());
    return text;
}

// Accepts only these exact lower-case names; for other text *rule is left untouched.
bool ParseRule(const std::string& text, Rule* rule) {
    if (text == "freestyle")
        *rule = Rule::Freestyle;
    else if (text == "standard")
        *rule = Rule::Standard;
    else if (text == "renju")
        *rule = Rule::Renju;
    else if (text == "caro")
        *rule = Rule::Caro;
    else
        return false;
    return true;
}

// The names must stay the same as those ParseRule accepts, so that a printed rule can be read
// back.
const char* RuleName(Rule rule) {
    switch (rule) {
        case Rule::Freestyle:
            return "freestyle";
        case Rule::Standard:
            return "standard";
        case Rule::Renju:
            return "renju";
        case Rule::Caro:
            return "caro";
    }
    return "freestyle";
}

}  // namespace match
