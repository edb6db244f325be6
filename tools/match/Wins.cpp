// gomoku-wins: a set of proven forced wins and the share of them an engine keeps.
//
//   collect: an oracle brain that reports proven wins in its status lines
//   ("Eval +M15": a forced win in 15 plies for the side to move) plays itself
//   from openings; the first position of each game where it reports such a
//   win is written out with the win's length.
//   check: an engine plays one move in each such position, and the oracle,
//   asked about the position after it, says whether the opponent is still
//   proven lost ("-M"): the win was kept.
#include <CLI/CLI.hpp>

#include <atomic>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tools/match/Brain.h"
#include "tools/referee/ReferenceBoard.h"

namespace {

using gomoku_ref::Point;
using gomoku_ref::Rule;
using gomoku_ref::Stone;

// Gomocup's numbers for INFO rule: 0 freestyle, 1 exactly five (standard), 4 Renju.
int ProtocolRule(Rule rule) {
    return rule == Rule::Freestyle ? 0 : rule == Rule::Standard ? 1 : 4;
}

// A brain for one worker, started on first use and kept (RESTART between positions).
struct Worker {
    // Must be set before the first Ready(), which starts the process from it.
    std::vector<std::string> command;
    match::Brain brain;
    // Holds the outcome of the last Start(); AskMove() clears it when it stops a silent brain, so
    // the next Ready() skips RESTART and starts a new process.
    bool running = false;
};

// Brings the brain to an empty board, by RESTART when the process still lives and otherwise by a
// new process. Only the time limit is sent again after a RESTART; size and rule go out once after
// START, so a worker has to keep the same size and rule throughout. On false the caller must not
// ask for a move.
bool Ready(Worker& w, int size, Rule rule, int turn_ms) {
    if (w.running && !w.brain.Closed()) {
        w.brain.Send("RESTART");
        auto r = w.brain.Receive(std::chrono::milliseconds(10000));
        if (r && r->rfind("OK", 0) == 0) {
            w.brain.Send("INFO timeout_turn " + std::to_string(turn_ms));
            return true;
        }
        // A brain that fails to confirm RESTART is stopped here, and control falls through to a
        // fresh start.
        w.brain.Stop();
    }
    std::string error;
    w.running = w.brain.Start(w.command, false, &error);
    if (!w.running) {
        std::fprintf(stderr, "gomoku-wins: %s\n", error.c_str());
        return false;
    }
    w.brain.Send("START " + std::to_string(size));
    auto r = w.brain.Receive(std::chrono::milliseconds(10000));
    if (!r || r->rfind("OK", 0) != 0) return false;
    w.brain.Send("INFO timeout_turn " + std::to_string(turn_ms));
    // In the Gomocup protocol 0 lifts the limit, for the match time as for the memory below, so
    // only the time per turn binds the brain.
    w.brain.Send("INFO timeout_match 0");
    w.brain.Send("INFO max_memory 0");
    w.brain.Send("INFO rule " + std::to_string(ProtocolRule(rule)));
    return true;
}

// Asks for a move in a position (moves alternate from Black); the reply and the
// brain's status lines. A brain that does not answer in time is restarted next time.
std::optional<Point> AskMove(Worker& w, const std::vector<Point>& moves, int turn_ms,
                             std::vector<std::string>* messages) {
    // Some brains lose a line sent right after their last reply.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    w.brain.Send("BOARD");
    // BOARD marks stones by owner, "1" for the side to move and "2" for its opponent, not by
    // colour. After three stones White is to move, so stones 0 and 2 go out as "2" and stone 1 as
    // "1".
    Stone mover = moves.size() % 2 == 0 ? Stone::Black : Stone::White;
    for (size_t i = 0; i < moves.size(); ++i) {
        Stone s = i % 2 == 0 ? Stone::Black : Stone::White;
        w.brain.Send(std::to_string(moves[i].x) + "," + std::to_string(moves[i].y) + "," +
                     (s == mover ? "1" : "2"));
    }
    w.brain.Send("DONE");
    // Two seconds beyond the turn time cover slow replies: a limit of 100 ms waits up to 2100 ms.
    auto reply = w.brain.Receive(std::chrono::milliseconds(turn_ms + 2000), messages);
    if (!reply) {
        // Stopping the process also discards a late reply, which would otherwise be read as the
        // answer to the next question.
        w.brain.Stop();
        w.running = false;
        return std::nullopt;
    }
    int x = 0, y = 0;
    char tail = 0;
    // The trailing %c catches extra text: "7,8" fills two fields and passes, "7,8 9" fills three
    // and is refused.
    if (std::sscanf(reply->c_str(), " %d , %d %c", &x, &y, &tail) != 2) return std::nullopt;
    return Point{x, y};
}

// The last evaluation in the status lines: +n / -n for a proven win / loss in n
// plies of the side to move, 0 when none is proven (or none was reported).
int ProvenPlies(const std::vector<std::string>& messages) {
    static const std::regex kEval(R"(Eval ([+-])M(\d+))");
    // Also matches the proven form, so it is tried only after kEval has failed.
    static const std::regex kAny(R"(Eval [+-]?M?\d+)");
    int result = 0;
    for (const std::string& m : messages) {
        std::smatch match;
        if (std::regex_search(m, match, kEval))
            result = (match[1] == "+" ? 1 : -1) * std::stoi(match[2]);
        else if (std::regex_search(m, kAny))
            result = 0;
    }
    return result;
}

// Cuts each line at '#' and drops those left blank, so indexes into lines count entries, not lines
// of the file. False means the file could not be opened.
bool Load(const std::string& path, std::vector<std::string>* lines) {
    std::ifstream in(path);
    if (!in) return false;
    std::string line;
    while (std::getline(in, line)) {
        std::string body = line.substr(0, line.find('#'));
        if (body.find_first_not_of(" \t\r") != std::string::npos) lines->push_back(body);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{
        "Proven forced wins: collects them with an oracle brain, and checks how many an engine keeps."};
    // With exactly one subcommand required, whatever gets past the collect branch below is a check
    // run.
    app.require_subcommand(1);
    std::string oracle, openings, out_path, positions, engine, rule_name = "freestyle";
    int oracle_ms = 100, engine_ms = 1000, games = 0, jobs = 1, min_plies = 7, max_plies = 40, size = 15;
    auto* collect =
        app.add_subcommand("collect", "self-play of the oracle; writes positions with a proven win");
    collect->add_option("--oracle", oracle, "command line of the oracle brain")->required();
    collect->add_option("--openings", openings, "file of openings, one a line")->required();
    collect->add_option("--out", out_path, "file to write (moves and the win's plies, one a line)")
        ->required();
    collect->add_option("--games", games, "games to play (default: one per opening)");
    collect->add_option("--min-plies", min_plies)->capture_default_str();
    collect->add_option("--max-plies", max_plies)->capture_default_str();
    auto* check = app.add_subcommand("check", "plays the engine's move in each position and asks the oracle");
    check->add_option("--engine", engine, "command line of the engine under test")->required();
    check->add_option("--oracle", oracle, "command line of the oracle brain")->required();
    check->add_option("--positions", positions, "file written by collect")->required();
    check->add_option("--engine-time", engine_ms, "INFO timeout_turn for the engine")->capture_default_str();
    for (auto* sub : {collect, check}) {
        sub->add_option("--rule", rule_name, "freestyle, standard or renju")->capture_default_str();
        sub->add_option("--oracle-time", oracle_ms, "INFO timeout_turn for the oracle")
            ->capture_default_str();
        sub->add_option("-j,--jobs", jobs)->check(CLI::Range(1, 64))->capture_default_str();
    }
    CLI11_PARSE(app, argc, argv);
    Rule rule;
    if (rule_name == "freestyle")
        rule = Rule::Freestyle;
    else if (rule_name == "standard")
        rule = Rule::Standard;
    else if (rule_name == "renju")
        rule = Rule::Renju;
    else {
        std::fprintf(stderr, "gomoku-wins: unknown rule '%s'\n", rule_name.c_str());
        return 2;
    }
    std::string error;
    auto oracle_cmd = match::SplitCommand(oracle, &error);
    if (!oracle_cmd) {
        std::fprintf(stderr, "gomoku-wins: %s\n", error.c_str());
        return 2;
    }
    // Guards what the workers share: the output file and found in collect, the tallies and the
    // printed lines in check.
    std::mutex lock;
    // Hands each index to one worker only, so faster workers simply take more of the work.
    std::atomic<int> next{0};
    std::vector<std::thread> pool;

    if (collect->parsed()) {
        std::vector<std::string> lines;
        if (!Load(openings, &lines)) {
            std::fprintf(stderr, "gomoku-wins: cannot read %s\n", openings.c_str());
            return 2;
        }
        if (games <= 0) games = static_cast<int>(lines.size());
        std::ofstream out(out_path);
        int found = 0;
        // Each thread runs its own copy of this lambda and so has its own Worker, while the
        // captured references still point into main; the joins below must come before those
        // variables go out of scope.
        auto work = [&] {
            Worker w;
            w.command = *oracle_cmd;
            for (int g = next++; g < games; g = next++) {
                gomoku_ref::ParseError perr;
                // More games than openings wrap round to the first: with 10 openings, game 12 uses
                // entry 2.
                auto opening =
                    gomoku_ref::ParseMoves(lines[static_cast<size_t>(g) % lines.size()], size, &perr);
                if (!opening || !Ready(w, size, rule, oracle_ms)) continue;
                std::vector<Point> moves = *opening;
                gomoku_ref::Board board(size);
                for (size_t i = 0; i < moves.size(); ++i)
                    board.Set(moves[i].x, moves[i].y, i % 2 ? Stone::White : Stone::Black);
                while (static_cast<int>(moves.size()) < size * size) {
                    std::vector<std::string> messages;
                    auto m = AskMove(w, moves, oracle_ms, &messages);
                    // No usable move, or one on an occupied point, ends the game with nothing
                    // written.
                    if (!m || !board.IsEmpty(m->x, m->y)) break;
                    int plies = ProvenPlies(messages);
                    // The win belongs to the side to move in moves, which does not hold the
                    // oracle's new move yet, so the position is written as it was asked. A proven
                    // loss is negative and falls below the default minimum.
                    if (plies >= min_plies && plies <= max_plies) {
                        std::lock_guard<std::mutex> hold(lock);
                        out << gomoku_ref::FormatMoves(moves) << " " << plies << "\n";
                        // Flushed at once, so positions already found survive an interrupted run.
                        out.flush();
                        ++found;
                        break;
                    }
                    Stone s = moves.size() % 2 ? Stone::White : Stone::Black;
                    board.Set(m->x, m->y, s);
                    moves.push_back(*m);
                    // The stone is already on the board when the move is judged; any result but
                    // Continue ends the game.
                    if (gomoku_ref::JudgeMove(board, *m, s, rule) != gomoku_ref::MoveResult::Continue) break;
                }
            }
            w.brain.Stop();
        };
        for (int i = 0; i < jobs; ++i) pool.emplace_back(work);
        for (auto& t : pool) t.join();
        std::printf("positions %d of %d games\n", found, games);
        return 0;
    }

    // Split only here, since collect takes no engine command.
    auto engine_cmd = match::SplitCommand(engine, &error);
    std::vector<std::string> lines;
    if (!engine_cmd || !Load(positions, &lines)) {
        std::fprintf(stderr, "gomoku-wins: %s\n", engine_cmd ? "cannot read the positions" : error.c_str());
        return 2;
    }
    // Kept and total by the length of the win: up to 12 plies, 13-19, 20 and more.
    int kept[3] = {0, 0, 0}, total[3] = {0, 0, 0};
    auto work = [&] {
        Worker e, o;
        e.command = *engine_cmd;
        o.command = *oracle_cmd;
        for (int i = next++; i < static_cast<int>(lines.size()); i = next++) {
            std::istringstream in(lines[static_cast<size_t>(i)]);
            std::string text;
            int plies = 0;
            in >> text >> plies;
            gomoku_ref::ParseError perr;
            auto moves = gomoku_ref::ParseMoves(text, size, &perr);
            // An unreadable position is left out of the totals as well.
            if (!moves) continue;
            bool ok = false;
            std::string what = "no move";
            if (Ready(e, size, rule, engine_ms))
                if (auto m = AskMove(e, *moves, engine_ms, nullptr)) {
                    gomoku_ref::Board board(size);
                    for (size_t k = 0; k < moves->size(); ++k)
                        board.Set((*moves)[k].x, (*moves)[k].y, k % 2 ? Stone::White : Stone::Black);
                    Stone s = moves->size() % 2 ? Stone::White : Stone::Black;
                    if (!board.IsEmpty(m->x, m->y)) {
                        what = "illegal move";
                    } else {
                        board.Set(m->x, m->y, s);
                        auto judged = gomoku_ref::JudgeMove(board, *m, s, rule);
                        what = gomoku_ref::FormatPoint(*m);
                        // A move that wins at once keeps the win without the oracle; a result that
                        // is neither Win nor Continue leaves ok false.
                        if (judged == gomoku_ref::MoveResult::Win) {
                            ok = true;
                        } else if (judged == gomoku_ref::MoveResult::Continue) {
                            moves->push_back(*m);
                            std::vector<std::string> messages;
                            // After the engine's move the opponent is to move, so a kept win shows
                            // up as a negative count, such as -14. If the oracle gives no move, ok
                            // stays false and the position is counted as lost.
                            if (Ready(o, size, rule, oracle_ms) && AskMove(o, *moves, oracle_ms, &messages))
                                ok = ProvenPlies(messages) < 0;
                        }
                    }
                }
            // 12 plies falls in the first group, 13 and 19 in the second, 20 in the third.
            int bucket = plies <= 12 ? 0 : plies <= 19 ? 1 : 2;
            std::lock_guard<std::mutex> hold(lock);
            ++total[bucket];
            kept[bucket] += ok;
            std::printf("%d: %s (%d plies): %s %s\n", i + 1, text.c_str(), plies, what.c_str(),
                        ok ? "kept" : "lost");
            std::fflush(stdout);
        }
        e.brain.Stop();
        o.brain.Stop();
    };
    for (int i = 0; i < jobs; ++i) pool.emplace_back(work);
    for (auto& t : pool) t.join();
    int k = kept[0] + kept[1] + kept[2], n = total[0] + total[1] + total[2];
    // With no position counted the share prints as 0.0 instead of dividing by zero.
    std::printf("kept %d of %d (%.1f%%); up to 12 plies %d/%d, 13-19 %d/%d, 20+ %d/%d\n", k, n,
                n ? 100.0 * k / n : 0.0, kept[0], total[0], kept[1], total[1], kept[2], total[2]);
    return 0;
}
