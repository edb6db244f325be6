// gomoku-match: plays two Gomocup brains against each other from a file of
// balanced openings, each opening twice with colours swapped, and prints every
// game and the first engine's score with its Elo estimate.
#include <CLI/CLI.hpp>

#include <atomic>
#include <cstdio>
#include <mutex>
#include <thread>

#include "tools/match/Brain.h"
#include "tools/match/Match.h"

namespace {

// The text is by colour, not by engine: "1-0" means Black won even when engine2 held Black. A
// winner that is neither colour prints as a draw.
const char* WinnerText(match::Winner w) {
    return w == match::Winner::Black ? "1-0" : w == match::Winner::White ? "0-1" : "1/2";
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Plays two Gomocup brains against each other and reports the first one's score."};
    std::string engine1;
    std::string engine2;
    std::string openings_path;
    std::string rule_name = "freestyle";
    int games = 0;
    int jobs = 1;
    match::GameSettings settings;
    bool verbose = false;
    app.add_option("--engine1,-1", engine1, "command line of the first brain (the one scored)")->required();
    app.add_option("--engine2,-2", engine2, "command line of the second brain")->required();
    app.add_option("--openings", openings_path, "file of openings, one a line in the h8i9j10 notation")
        ->required();
    app.add_option("--rule", rule_name, "freestyle, standard (exactly five), renju or caro")
        ->capture_default_str();
    app.add_option("--games,-n", games, "games to play (default: every opening twice)");
    app.add_option("--time,-t", settings.turn_ms, "time per move in ms (INFO timeout_turn)")
        ->capture_default_str();
    // A negative value stands for "not given". It is replaced by --time only after parsing,
    // because --time may come later on the command line than these options.
    int time1 = -1;
    int time2 = -1;
    app.add_option("--time1", time1, "time per move of engine1 only (default --time)");
    app.add_option("--time2", time2, "time per move of engine2 only (default --time)");
    bool fresh = false;
    app.add_flag("--fresh-process", fresh,
                 "start new brain processes for every game (default: one process per side per job, "
                 "RESTART between games)");
    // Set before the option is registered, so that capture_default_str shows 20 in the help text
    // and the value stays when the option is absent.
    settings.send_delay_ms = 20;
    app.add_option("--send-delay", settings.send_delay_ms,
                   "ms to wait after a brain's reply before sending it the next line (some brains lose "
                   "lines sent right after their move)")
        ->capture_default_str();
    app.add_option("--margin", settings.margin_ms, "extra ms before a move counts as a timeout")
        ->capture_default_str();
    app.add_option("--size", settings.size, "board size")->check(CLI::Range(5, 20))->capture_default_str();
    app.add_option("-j,--jobs", jobs, "games played at the same time")
        ->check(CLI::Range(1, 64))
        ->capture_default_str();
    bool no_time_info = false;
    app.add_flag("--no-time-info", no_time_info,
                 "do not send INFO timeout_turn (brains keep their own time; --time still judges lateness)");
    app.add_flag("--stderr", settings.keep_stderr, "pass the brains' stderr through");
    app.add_flag("-v,--verbose", verbose, "print every game's moves");
    CLI11_PARSE(app, argc, argv);

    settings.send_time = !no_time_info;
    if (!match::ParseRule(rule_name, &settings.rule)) {
        std::fprintf(stderr, "gomoku-match: unknown rule '%s' (freestyle, standard, renju, caro)\n",
                     rule_name.c_str());
        return 2;
    }
    std::string error;
    auto cmd1 = match::SplitCommand(engine1, &error);
    // The second command is split only when the first one succeeded, so `error` still holds the
    // message of the first failure when it is printed below.
    auto cmd2 = cmd1 ? match::SplitCommand(engine2, &error) : std::nullopt;
    std::vector<std::vector<gomoku_ref::Point>> openings;
    if (!cmd1 || !cmd2 ||
        !match::LoadOpenings(openings_path, settings.size, settings.rule, &openings, &error)) {
        std::fprintf(stderr, "gomoku-match: %s\n", error.c_str());
        return 2;
    }
    // Zero and negative counts both mean the default: 50 openings give 100 games, one with each
    // colour for engine1.
    if (games <= 0) games = static_cast<int>(openings.size()) * 2;

    if (time1 < 0) time1 = settings.turn_ms;
    if (time2 < 0) time2 = settings.turn_ms;
    std::printf("match: %s (engine1, %d ms) vs %s (engine2, %d ms), rule %s, %d games, -j %d, %s\n",
                engine1.c_str(), time1, engine2.c_str(), time2, match::RuleName(settings.rule), games, jobs,
                fresh ? "a new process every game" : "one process per side per job");
    std::fflush(stdout);
    // Hands out game numbers to all jobs. Each increment is atomic, so no two jobs play the same
    // game.
    std::atomic<int> next{0};
    // Guards the score, the counters below and the per-game output, which all jobs update.
    std::mutex lock;
    match::Score score;
    int black_wins = 0;
    int slowest1 = 0;
    int slowest2 = 0;
    // Captures main's locals by reference, which holds only because every thread is joined before
    // main returns.
    auto worker = [&] {
        // Each job keeps its two brains for all of its games.
        match::Player p1, p2;
        p1.command = *cmd1;
        p2.command = *cmd2;
        p1.turn_ms = time1;
        p2.turn_ms = time2;
        p1.fresh_process = p2.fresh_process = fresh;
        // A job takes a new number as soon as it is free, so a slow game does not hold up the
        // others. Each job stops on its first number at or past `games`, so the counter ends above
        // that total.
        for (int g = next++; g < games; g = next++) {
            // Game g plays opening g/2; engine1 has Black in even games.
            const auto& opening = openings[static_cast<size_t>(g / 2) % openings.size()];
            // With 3 openings, game index 7 gives 7 / 2 = 3, which wraps to opening 0, and being
            // odd it gives engine1 White. An odd number of games leaves the last pairing with one
            // colour only.
            bool first_black = g % 2 == 0;
            // Played without the lock, otherwise the jobs would run one at a time. PlayGame takes
            // the Black player first.
            match::GameResult r =
                match::PlayGame(first_black ? p1 : p2, first_black ? p2 : p1, settings, opening);
            // Held to the end of the loop body, so one game's tallies and its printed line are not
            // mixed with another's.
            std::lock_guard<std::mutex> hold(lock);
            // The result names a colour while the score is engine1's, so the colour engine1 held
            // decides: in game index 1 a White win counts as its win.
            match::Winner first = first_black ? match::Winner::Black : match::Winner::White;
            if (r.winner == match::Winner::None)
                ++score.draws;
            else if (r.winner == first)
                ++score.wins;
            else
                ++score.losses;
            if (r.winner == match::Winner::Black) ++black_wins;
            slowest1 = std::max(slowest1, first_black ? r.black_ms_max : r.white_ms_max);
            slowest2 = std::max(slowest2, first_black ? r.white_ms_max : r.black_ms_max);
            // Numbers are printed from one, so index 7 with 3 openings reads "game 8: opening 1".
            // With several jobs the lines come in order of finishing.
            std::printf("game %d: opening %d %s, black %s: %s %s, %zu stones%s%s\n", g + 1,
                        g / 2 % static_cast<int>(openings.size()) + 1,
                        gomoku_ref::FormatMoves(opening).c_str(), first_black ? "engine1" : "engine2",
                        WinnerText(r.winner), r.reason.c_str(), r.moves.size(), verbose ? " " : "",
                        verbose ? gomoku_ref::FormatMoves(r.moves).c_str() : "");
            std::fflush(stdout);
        }
        // Reached once the job has no more games.
        p1.brain.Stop();
        p2.brain.Stop();
    };
    std::vector<std::thread> pool;
    for (int i = 0; i < jobs; ++i) pool.emplace_back(worker);
    // After the joins no job can still write, so the totals below are read without the lock.
    for (auto& t : pool) t.join();
    std::printf("black won %d of %d; slowest move engine1 %d ms, engine2 %d ms\n", black_wins, games,
                slowest1, slowest2);
    std::printf("engine1 %s\n", score.Summary().c_str());
    return 0;
}
