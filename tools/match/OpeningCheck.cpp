// gomoku-opening-check: how our Swap2 play looks to another engine. Our brain answers SWAP2BOARD;
// the judge brain (any Gomocup brain that prints "MESSAGE ... Eval N ...") evaluates the
// positions from the side to move. Reports how even our proposals are and how often our swap
// choices go the judge's way.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "CLI/CLI.hpp"
#include "game/OpeningAdvisor.h"
#include "game/OpeningRule.h"
#include "tools/match/Brain.h"

namespace {

using Stone = std::pair<int, int>;
constexpr int kMate = 10000;  // a proven win or loss, as an evaluation

std::string Coords(const std::vector<Stone>& s) {
    std::string out;
    for (const auto& [x, y] : s) out += static_cast<char>('a' + x) + std::to_string(y + 1);
    return out;
}

bool StartBrain(match::Brain& b, const std::string& command, int rule, int ms) {
    std::string error;
    auto argv = match::SplitCommand(command, &error);
    if (!argv || !b.Start(*argv, false, &error)) {
        std::cerr << "could not start " << command << ": " << error << "\n";
        return false;
    }
    b.Send("START 15");
    if (b.Receive(std::chrono::seconds(30)) != std::string("OK")) return false;
    b.Send("INFO rule " + std::to_string(rule));
    if (ms > 0) b.Send("INFO timeout_turn " + std::to_string(ms));
    return true;
}

// The judge's evaluation for the side to move after the stones (Black first).
std::optional<int> Judge(match::Brain& judge, const std::vector<Stone>& stones, int ms) {
    judge.Send("RESTART");
    if (!judge.Receive(std::chrono::seconds(10))) return std::nullopt;
    judge.Send("BOARD");
    const size_t mover = stones.size() % 2;  // index parity of the side to move's stones
    for (size_t i = 0; i < stones.size(); ++i)
        judge.Send(std::to_string(stones[i].first) + "," + std::to_string(stones[i].second) + "," +
                   (i % 2 == mover ? "1" : "2"));
    judge.Send("DONE");
    std::vector<std::string> messages;
    if (!judge.Receive(std::chrono::milliseconds(ms * 3 + 2000), &messages)) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(30));  // it may lose a line sent at once
    // The latest line that reports an evaluation ("Eval -120" or our "score -120").
    std::string m;
    for (const std::string& line : messages)
        if (line.find("Eval ") != std::string::npos || line.find(" score ") != std::string::npos) m = line;
    size_t at = m.rfind("Eval ");
    if (at != std::string::npos) at += 5;
    if (at == std::string::npos && (at = m.rfind(" score ")) != std::string::npos) at += 7;
    if (at == std::string::npos) return std::nullopt;
    const std::string v = m.substr(at);
    if (v.size() > 1 && (v[0] == '+' || v[0] == '-') && v[1] == 'M') return v[0] == '+' ? kMate : -kMate;
    return std::atoi(v.c_str());
}

// Our answer to SWAP2BOARD: "SWAP" or the stones it adds.
std::optional<std::string> Ours(match::Brain& ours, const std::vector<Stone>& stones) {
    ours.Send("SWAP2BOARD");
    for (const auto& [x, y] : stones) ours.Send(std::to_string(x) + "," + std::to_string(y));
    ours.Send("DONE");
    return ours.Receive(std::chrono::seconds(60));
}

std::vector<Stone> ParseStones(const std::string& s) {
    std::vector<Stone> out;
    std::istringstream in(s);
    std::string word;
    while (in >> word) {
        int x, y;
        if (std::sscanf(word.c_str(), "%d,%d", &x, &y) == 2) out.emplace_back(x, y);
    }
    return out;
}

// A random start of `count` stones near the centre, spread over `reach` lines.
std::vector<Stone> RandomStart(int count, int reach, std::mt19937& rng) {
    std::uniform_int_distribution<int> d(-reach, reach);
    std::vector<Stone> out;
    while (static_cast<int>(out.size()) < count) {
        Stone p{7 + d(rng), 7 + d(rng)};
        if (std::find(out.begin(), out.end(), p) == out.end()) out.push_back(p);
    }
    return out;
}

void Summary(const char* what, std::vector<int> evals) {
    if (evals.empty()) return;
    std::vector<int> mags;
    for (int e : evals) mags.push_back(std::abs(e));
    std::sort(mags.begin(), mags.end());
    long sum = 0;
    int in100 = 0, in200 = 0;
    for (int m : mags) sum += m, in100 += m <= 100, in200 += m <= 200;
    std::cout << what << ": " << evals.size() << " positions, judge |eval| median " << mags[mags.size() / 2]
              << ", mean " << sum / static_cast<long>(mags.size()) << ", within 100: " << in100
              << ", within 200: " << in200 << "\n";
}

// Our engine's search as the game's opening advisor sees it: a quick brain process and two deep
// ones a level apart, their summary score for the side to move (the same numbers the game reads
// from the library); forced wins from the brain's own threat solvers (`solve --vct`, renju).
class BrainJudge : public PositionJudge {
public:
    BrainJudge(match::Brain& quick, match::Brain& deep, match::Brain& deeper, std::string solver)
        : quick_(quick), deep_(deep), deeper_(deeper), solver_(std::move(solver)) {}
    bool ForcedWin(const std::vector<BoardPoint>& stones) override {
        if (solver_.empty()) return false;
        std::vector<Stone> s;
        for (const BoardPoint& p : stones) s.emplace_back(p.x, p.y);
        // By fours, then by threes and fours, as the game asks its library.
        for (const bool vct : {false, true}) {
            match::Brain solve;
            std::string error;
            std::vector<std::string> argv{solver_, "solve", "--renju", Coords(s)};
            if (vct) argv.insert(argv.begin() + 3, "--vct");
            if (!solve.Start(argv, false, &error)) return false;
            const auto line = solve.Receive(std::chrono::seconds(30));
            solve.Stop();
            if (line && line->rfind("vc", 0) == 0) return true;
        }
        return false;
    }
    int Score(const std::vector<BoardPoint>& stones, bool deep) override {
        std::vector<Stone> s;
        for (const BoardPoint& p : stones) s.emplace_back(p.x, p.y);
        if (!deep) return Judge(quick_, s, 2000).value_or(0);
        return (Judge(deep_, s, 2000).value_or(0) + Judge(deeper_, s, 2000).value_or(0)) / 2;
    }

private:
    match::Brain& quick_;
    match::Brain& deep_;
    match::Brain& deeper_;
    std::string solver_;  // the brain's program, empty for no solver
};

// The program of a brain command (its first word).
std::string ProgramOf(const std::string& command) {
    std::string error;
    const auto argv = match::SplitCommand(command, &error);
    return argv && !argv->empty() ? argv->front() : std::string();
}

// The brains behind a BrainJudge, started for one rule.
struct AdvisorBrains {
    match::Brain quick, deep, deeper;
    bool Start(const std::string& oursCmd, int rule) {
        return StartBrain(quick, oursCmd + " --level 4 --verbose", rule, 0) &&
               StartBrain(deep, oursCmd + " --level 6 --verbose", rule, 0) &&
               StartBrain(deeper, oursCmd + " --level 7 --verbose", rule, 0);
    }
    void Stop() {
        quick.Stop();
        deep.Stop();
        deeper.Stop();
    }
};

// The game's Swap2 proposals (the advisor's three stones on an empty board), judged for White.
void AdvisorSwap2(const std::string& oursCmd, const std::string& judgeCmd, int count, int judgeMs,
                  unsigned seed, int rule) {
    AdvisorBrains brains;
    match::Brain judge;
    if (!brains.Start(oursCmd, rule) || !StartBrain(judge, judgeCmd, rule, judgeMs)) return;
    BrainJudge ours(brains.quick, brains.deep, brains.deeper, "");
    std::mt19937 rng(seed);
    std::vector<int> evals;
    for (int i = 0; i < count; ++i) {
        const OpeningDecision d = DecideOpeningStep(OpeningFlow(OpeningRule::Swap2), ours, rng);
        std::vector<Stone> three;
        for (const BoardPoint& p : d.points) three.emplace_back(p.x, p.y);
        const auto e = three.size() == 3 ? Judge(judge, three, judgeMs) : std::nullopt;
        if (!e) continue;
        evals.push_back(*e);
        std::cout << "game proposal " << Coords(three) << " judge eval for White " << *e << std::endl;
    }
    Summary("the game's three-stone proposals", evals);
    brains.Stop();
    judge.Stop();
}

// Soosorv-8 played by the game's advisor on both sides up to White's pick; the judge evaluates
// every offer and the picked one (White to move).
void SoosorvOffers(const std::string& oursCmd, const std::string& judgeCmd, int games, int judgeMs,
                   unsigned seed) {
    AdvisorBrains brains;
    match::Brain judge;
    if (!brains.Start(oursCmd, 4) || !StartBrain(judge, judgeCmd, 4, judgeMs)) return;
    BrainJudge ours(brains.quick, brains.deep, brains.deeper, ProgramOf(oursCmd));
    std::mt19937 rng(seed);
    std::vector<int> picked, offered;
    for (int g = 0; g < games; ++g) {
        OpeningFlow flow(OpeningRule::Soosorv8);
        std::vector<BoardPoint> offers;
        while (!flow.Done()) {
            const OpeningStepKind kind = flow.Current().kind;
            if (kind == OpeningStepKind::PickOffer) offers = flow.Offers();
            const OpeningDecision d = DecideOpeningStep(flow, ours, rng);
            bool ok = false;
            if (kind == OpeningStepKind::Place || kind == OpeningStepKind::PlaceOffers)
                for (const BoardPoint& p : d.points) ok = flow.Place(p) || ok;
            else if (kind == OpeningStepKind::PickOffer)
                ok = !d.points.empty() && flow.Pick(d.points[0]);
            else if (kind == OpeningStepKind::DeclareOffers)
                ok = flow.Declare(d.declare);
            else if (d.choice)
                ok = flow.Choose(*d.choice);
            if (!ok) break;
        }
        if (!flow.Done()) continue;
        std::vector<Stone> four;
        for (std::size_t i = 0; i < 4; ++i) four.emplace_back(flow.Stones()[i].x, flow.Stones()[i].y);
        std::string line = "soosorv " + Coords(four) + " offers " + std::to_string(offers.size()) + ":";
        for (const BoardPoint& o : offers) {
            std::vector<Stone> five = four;
            five.emplace_back(o.x, o.y);
            const auto e = Judge(judge, five, judgeMs);
            if (!e) continue;
            offered.push_back(*e);
            const bool chosen = o == flow.Stones()[4];
            if (chosen) picked.push_back(*e);
            line += " " + Coords({{o.x, o.y}}) + "=" + std::to_string(*e) + (chosen ? "*" : "");
        }
        std::cout << line << " (judge eval for White, * White's pick)" << std::endl;
    }
    Summary("Soosorv offers (White to move)", offered);
    Summary("Soosorv offer White picked", picked);
    brains.Stop();
    judge.Stop();
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Measures our Swap2 proposals and swap choices against a judge engine."};
    std::string oursCmd, judgeCmd, ownJudgeCmd, ruleName = "freestyle";
    int proposals = 20, positions = 30, judgeMs = 1000;
    unsigned seed = 20261231;
    app.add_option("--ours", oursCmd, "our brain (answers SWAP2BOARD)")->required();
    app.add_option("--judge", judgeCmd, "the judge brain (prints MESSAGE ... Eval N)")->required();
    app.add_option("--own-judge", ownJudgeCmd,
                   "our engine as a judge too (pbrain-gomoku --level 6 --verbose): both scores side by side");
    app.add_option("--rule", ruleName, "freestyle or standard")->capture_default_str();
    app.add_option("--proposals", proposals, "empty-board proposals to judge")->capture_default_str();
    app.add_option("--positions", positions, "random three- and five-stone starts to decide")
        ->capture_default_str();
    app.add_option("--judge-time", judgeMs, "judge's time a position, ms")->capture_default_str();
    app.add_option("--seed", seed, "seed of the random starts")->capture_default_str();
    int soosorv = 0;
    app.add_option("--soosorv", soosorv,
                   "Soosorv-8 openings to play with the game's advisor (renju), judging its offers")
        ->capture_default_str();
    int advisor = 0;
    app.add_option(
           "--game-proposals", advisor,
           "Swap2 proposals to have the game's advisor make (judging with our engine as --soosorv does)")
        ->capture_default_str();
    CLI11_PARSE(app, argc, argv);
    const int rule = ruleName == "standard" ? 1 : 0;
    if (soosorv > 0) SoosorvOffers(oursCmd, judgeCmd, soosorv, judgeMs, seed);
    if (advisor > 0) AdvisorSwap2(oursCmd, judgeCmd, advisor, judgeMs, seed, rule);
    if (proposals == 0 && positions == 0) return 0;
    match::Brain ours, judge, own;
    if (!StartBrain(ours, oursCmd, rule, 0) || !StartBrain(judge, judgeCmd, rule, judgeMs)) return 1;
    if (!ownJudgeCmd.empty() && !StartBrain(own, ownJudgeCmd, rule, 0)) return 1;
    auto ownScore = [&](const std::vector<Stone>& stones) -> std::string {
        if (ownJudgeCmd.empty()) return "";
        const auto e = Judge(own, stones, 1000);
        return e ? " (ours " + std::to_string(*e) + ")" : " (ours ?)";
    };

    // Step 1. Empty board: how even are our three stones (White to move)? And our answer to them
    // as the second player: where it places two more, how even are the five?
    std::vector<int> evals, fives;
    for (int i = 0; i < proposals; ++i) {
        const auto answer = Ours(ours, {});
        const std::vector<Stone> three = answer ? ParseStones(*answer) : std::vector<Stone>{};
        const auto e = three.size() == 3 ? Judge(judge, three, judgeMs) : std::nullopt;
        if (!e) continue;
        evals.push_back(*e);
        std::cout << "proposal " << Coords(three) << " judge eval for White " << *e << ownScore(three);
        const auto reply = Ours(ours, three);
        std::vector<Stone> five = three;
        for (const Stone& s : reply ? ParseStones(*reply) : std::vector<Stone>{}) five.push_back(s);
        if (five.size() == 5) {
            if (const auto after = Judge(judge, five, judgeMs)) {
                fives.push_back(*after);
                std::cout << "; two more " << Coords({five[3], five[4]}) << " judge " << *after;
            }
        } else if (reply) {
            std::cout << "; answer " << *reply;
        }
        std::cout << "\n";
    }
    Summary("three-stone proposals", evals);
    Summary("two more stones on them (five stones, White to move)", fives);

    // Step 2. Random starts: does our choice take the colour the judge prefers?
    std::mt19937 rng(seed);
    int agree3 = 0, decided3 = 0, agree5 = 0, decided5 = 0;
    std::vector<int> passed;
    for (int i = 0; i < positions; ++i) {
        for (int count : {3, 5}) {
            const std::vector<Stone> start = RandomStart(count, 2 + i % 3, rng);
            const auto answer = Ours(ours, start);
            const auto e = Judge(judge, start, judgeMs);
            if (!answer || !e) continue;
            const std::vector<Stone> added = ParseStones(*answer);
            std::string verdict;
            if (*answer == "SWAP" || added.size() == 1) {
                // SWAP takes Black, a move stays White; the judge's sign is White's view.
                const bool agree = (*answer == "SWAP") == (*e < 0) || *e == 0;
                (count == 3 ? agree3 : agree5) += agree;
                (count == 3 ? decided3 : decided5) += 1;
                verdict = agree ? "agrees" : "differs";
            } else {
                std::vector<Stone> five = start;
                five.insert(five.end(), added.begin(), added.end());
                const auto after = Judge(judge, five, judgeMs);
                if (after) passed.push_back(*after);
                verdict =
                    "two more stones, judge then " + (after ? std::to_string(*after) : std::string("?"));
            }
            std::cout << Coords(start) << " judge " << *e << ownScore(start) << " ours " << *answer << ": "
                      << verdict << "\n";
        }
    }
    std::cout << "three stones: swap choice agrees with the judge " << agree3 << " of " << decided3 << "\n";
    std::cout << "five stones: swap choice agrees with the judge " << agree5 << " of " << decided5 << "\n";
    Summary("two-stone answers (five stones, White to move)", passed);
    ours.Stop();
    judge.Stop();
    return 0;
}
