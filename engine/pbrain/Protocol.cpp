#include "engine/pbrain/Protocol.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <climits>
#include <cstdint>
#include <istream>
#include <ostream>
#include <random>
#include <sstream>
#include <vector>

#include "engine/include/gomoku.h"
#include "engine/pbrain/Swap2.h"

namespace pbrain {

namespace {

std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return "";
    size_t b = s.find_last_not_of(" \t\r\n");
    return s.substr(a, b - a + 1);
}

// Parses "x,y" or "x,y,f"; returns the number of fields read (0 on error).
int ParseFields(const std::string& s, int f[3]) {
    int n = 0;
    std::stringstream ss(s);
    std::string part;
    while (std::getline(ss, part, ',') && n < 3) {
        part = Trim(part);
        if (part.empty() || part.find_first_not_of("-0123456789") != std::string::npos) return 0;
        try {
            f[n++] = std::stoi(part);
        } catch (...) {
            return 0;
        }
    }
    return n;
}

// Text from the manager echoed back in an answer: a short prefix, with every byte that is not
// printable ASCII written as \xNN, so a hostile line can neither flood the answer nor put
// control bytes (a newline, an escape sequence) into the manager's log.
std::string Echo(const std::string& s) {
    constexpr size_t kMaxEcho = 32;
    std::string out;
    for (size_t i = 0; i < s.size() && i < kMaxEcho; ++i) {
        auto c = static_cast<unsigned char>(s[i]);
        if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else {
            constexpr char kHex[] = "0123456789abcdef";
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    if (s.size() > kMaxEcho) out += "...";
    return out;
}

// Per-move time from the manager's limits.
struct Clock {
    // What it is for: turns INFO timeouts into ThinkMaxTime budgets.
    int turnMs = kNotGiven;
    int matchMs = kNotGiven;
    int leftMs = kNotGiven;
    int Budget() const { return MoveBudgetMs(turnMs, matchMs, leftMs); }
    void Apply() const { ThinkMaxTime(Budget()); }
};

class Session {
public:
    Session(std::ostream& out, const Options& opt)
        : out_(out),
          opt_(opt),
          rng_(opt.seed >= 0 ? static_cast<std::uint32_t>(opt.seed) : std::random_device{}()) {}

    bool Handle(const std::string& line);

private:
    // The session's own record of the game, kept beside the engine's through the C calls only:
    // the board size, the stones in the order played with their colours, and the side to move.
    struct Placed {
        int x, y, colour;
    };
    bool OnBoard(int x, int y) const { return x >= 0 && y >= 0 && x < size_ && y < size_; }
    bool Taken(int x, int y) const {
        for (const Placed& p : moves_)
            if (p.x == x && p.y == y) return true;
        return false;
    }
    // An empty board of the session's size, Black to move.
    void Clear() {
        ReStart();
        moves_.clear();
        side_ = 1;
    }
    // A stone of the side to move; false (nothing changed) off the board or on a stone.
    bool Play(int x, int y) {
        if (!OnBoard(x, y) || Taken(x, y) || !Turn(x, y)) return false;
        moves_.push_back({x, y, side_});
        side_ = 3 - side_;
        return true;
    }
    void ToMove(int colour) {
        if (side_ != colour) side_ = ReverseChessType();
    }

    void Move() {
        clock_.Apply();
        int v = GetLevelBest(opt_.level);
        if (v < 0) {
            out_ << "ERROR no move: the board is full or the game is over" << std::endl;
            return;
        }
        int x = (v >> 5) - 4, y = (v & 31) - 4;
        if (!Play(x, y)) {
            out_ << "ERROR no move: the engine's move " << x << "," << y << " is not free" << std::endl;
            return;
        }
        if (opt_.verbose) {
            std::string log;
            for (int i = 0; GetLog(i); ++i) log += static_cast<char>(GetLog(i));
            out_ << "MESSAGE " << log << std::endl;
        }
        out_ << x << "," << y << std::endl;
    }
    void Info(const std::string& key, const std::string& value);
    bool Block(const std::string& line);
    void FinishBoard();
    void FinishSwap2();

    std::ostream& out_;
    Options opt_;
    Clock clock_;
    std::mt19937 rng_;  // Swap2 proposals differ from game to game
    std::vector<std::string> boardLines_;
    bool inBoard_ = false;
    bool inSwap2_ = false;  // the block is a SWAP2BOARD one
    int size_ = 15;         // as Init leaves the engine
    int side_ = 1;          // 1 Black, 2 White
    std::vector<Placed> moves_;
};

void Session::Info(const std::string& key, const std::string& value) {
    std::string k = Upper(key);
    int v = 0;
    try {
        v = std::stoi(value);
    } catch (...) {
        // Unknown values are ignored, as managers expect; a rule the brain cannot read is not,
        // since it would play the wrong game.
        // The echo is cut to 8 bytes: escaped, 32 of them would make the line longer than a
        // manager's answer may be.
        if (k == "RULE")
            out_ << "ERROR unsupported rule " << Echo(value.size() > 8 ? value.substr(0, 8) + "..." : value)
                 << " (0, 1, 4 or 8)" << std::endl;
        return;
    }
    if (k == "TIMEOUT_TURN")
        clock_.turnMs = std::max(v, kNotGiven + 1);
    else if (k == "TIMEOUT_MATCH")
        clock_.matchMs = std::max(v, kNotGiven + 1);
    else if (k == "TIME_LEFT")
        clock_.leftMs = std::max(v, kNotGiven + 1);
    else if (k == "MAX_MEMORY")
        // Half of what the manager allows goes to the transposition table; with no limit (0)
        // the brain's own size.
        SetMaxMemory(v > 0 ? v / 2 : kBrainTableBytes);
    else if (k == "RULE") {
        // 0 freestyle, 1 exactly five, 4 renju, 8 caro; the brain plays no other rule, so it
        // says so and keeps the one it has.
        if (SetRule(v) < 0) out_ << "ERROR unsupported rule " << v << " (0, 1, 4 or 8)" << std::endl;
    }
}

// A line inside a BOARD or SWAP2BOARD block; false when it is END.
bool Session::Block(const std::string& line) {
    // END stops the brain wherever it comes; an unfinished block is dropped.
    if (Upper(line) == "END") return false;
    if (Upper(line) != "DONE") {
        boardLines_.push_back(line);
        return true;
    }
    inBoard_ = false;
    if (inSwap2_)
        FinishSwap2();
    else
        FinishBoard();
    return true;
}

void Session::FinishBoard() {
    // Replay the stones; colours follow who owns them, passing where the
    // given order does not alternate.
    int own = 0, opp = 0;
    std::vector<std::array<int, 3>> stones;
    for (const std::string& s : boardLines_) {
        int f[3];
        if (ParseFields(s, f) != 3 || f[2] < 1 || f[2] > 3) {
            out_ << "ERROR bad BOARD line: " << Echo(s) << std::endl;
            return;
        }
        int field = f[2] == 3 ? 2 : f[2];  // winning-line stones of a continuous game count as the opponent's
        stones.push_back({f[0], f[1], field});
        (field == 1 ? own : opp)++;
    }
    int ourColour = opp > own ? 2 : 1;
    Clear();
    for (const auto& s : stones) {
        ToMove(s[2] == 1 ? ourColour : 3 - ourColour);
        if (!Play(s[0], s[1])) {
            out_ << "ERROR bad BOARD stone " << s[0] << "," << s[1] << std::endl;
            return;
        }
    }
    ToMove(ourColour);
    Move();
}

void Session::FinishSwap2() {
    // The stones in the order played, Black first; a colour field, if given, is not needed.
    std::vector<Stone> stones;
    for (const std::string& s : boardLines_) {
        int f[3];
        const int n = ParseFields(s, f);
        if (n < 2) {
            out_ << "ERROR bad SWAP2BOARD line: " << Echo(s) << std::endl;
            return;
        }
        stones.emplace_back(f[0], f[1]);
    }
    clock_.Apply();
    const std::string answer = Swap2Answer(stones, size_, opt_.level, clock_.Budget(), rng_);
    clock_.Apply();  // the answer shared the turn out among its searches
    if (answer.empty()) {
        out_ << "ERROR SWAP2BOARD takes 0, 3 or 5 distinct stones on the board" << std::endl;
        return;
    }
    // The engine now holds the stones and the answer's stones ("SWAP" has none), played in turn
    // from Black; the session's record follows.
    moves_.clear();
    side_ = 1;
    std::istringstream placed(answer == "SWAP" ? "" : answer);
    for (std::string point; placed >> point;) {
        int f[3];
        if (ParseFields(point, f) == 2) stones.emplace_back(f[0], f[1]);
    }
    for (const Stone& p : stones) {
        moves_.push_back({p.first, p.second, side_});
        side_ = 3 - side_;
    }
    out_ << answer << std::endl;
}

bool Session::Handle(const std::string& raw) {
    std::string line = Trim(raw);
    if (line.empty()) return true;
    if (inBoard_) return Block(line);
    std::string cmd = line, rest;
    size_t sp = line.find(' ');
    if (sp != std::string::npos) {
        cmd = line.substr(0, sp);
        rest = Trim(line.substr(sp + 1));
    }
    cmd = Upper(cmd);
    if (cmd == "START") {
        int size = 0;
        try {
            size = std::stoi(rest);
        } catch (...) {
            size = 0;
        }
        if (!Start(size)) {
            out_ << "ERROR unsupported board size" << std::endl;
            return true;
        }
        size_ = size;
        moves_.clear();
        side_ = 1;
        out_ << "OK" << std::endl;
    } else if (cmd == "RESTART") {
        Clear();
        out_ << "OK" << std::endl;
    } else if (cmd == "BEGIN") {
        Move();
    } else if (cmd == "TURN") {
        int f[3];
        if (ParseFields(rest, f) != 2 || !Play(f[0], f[1])) {
            out_ << "ERROR bad or occupied point: " << Echo(rest) << std::endl;
            return true;
        }
        Move();
    } else if (cmd == "BOARD" || cmd == "SWAP2BOARD") {
        inBoard_ = true;
        inSwap2_ = cmd == "SWAP2BOARD";
        boardLines_.clear();
    } else if (cmd == "TAKEBACK") {
        int f[3];
        // On the board first, as TURN checks: 4,41 is no stone, although it would pack to the
        // point of 5,9.
        if (ParseFields(rest, f) != 2 || !OnBoard(f[0], f[1])) {
            out_ << "ERROR bad point: " << Echo(rest) << std::endl;
            return true;
        }
        if (moves_.empty() || moves_.back().x != f[0] || moves_.back().y != f[1] || !TurnUndo()) {
            out_ << "ERROR " << Echo(rest) << " is not the latest stone" << std::endl;
            return true;
        }
        side_ = moves_.back().colour;
        moves_.pop_back();
        out_ << "OK" << std::endl;
    } else if (cmd == "INFO") {
        std::string key = rest, value;
        size_t s2 = rest.find(' ');
        if (s2 != std::string::npos) {
            key = rest.substr(0, s2);
            value = Trim(rest.substr(s2 + 1));
        }
        Info(key, value);
    } else if (cmd == "END") {
        return false;
    } else if (cmd == "ABOUT") {
        out_ << "name=\"libGomoku\", version=\"1.0\", author=\"libGomoku developers\", country=\"CN\""
             << std::endl;
    } else {
        out_ << "UNKNOWN " << Echo(cmd) << std::endl;
    }
    return true;
}

}  // namespace

int32_t MoveBudgetMs(int turnMs, int matchMs, int leftMs) {
    constexpr int64_t kFastest = 10;
    // In 64 bits: a timeout near INT32_MAX must give a long budget, not wrap to a short one.
    int64_t budget = 0;
    // Most of the turn: the search stops itself at its limit, so a sixteenth (at least 30 ms)
    // covers reading, writing and the last node checks. A turn of 0 asks for the fastest move.
    if (turnMs != kNotGiven)
        budget =
            turnMs > 0 ? std::max<int64_t>(turnMs - std::max<int64_t>(turnMs / 16, 30), kFastest) : kFastest;
    // The match clock: a manager that limits the match sends time_left before every move, so it
    // alone counts (INT32_MAX, or a timeout_match of 0, is no limit; overdrawn, the fastest move).
    if (leftMs != kNotGiven && leftMs != INT32_MAX && matchMs != 0) {
        const int64_t share = std::max<int64_t>(int64_t{leftMs} / 22 - 30, kFastest);
        budget = budget ? std::min(budget, share) : share;
    }
    return static_cast<int32_t>(std::min<int64_t>(budget, INT32_MAX));
}

int RunProtocol(std::istream& in, std::ostream& out, const Options& opt) {
    Init();
    SetMaxMemory(kBrainTableBytes);
    SetSearchSteps(opt.steps);
    Session s(out, opt);
    std::string line;
    while (std::getline(in, line))
        if (!s.Handle(line)) break;
    return 0;
}

}  // namespace pbrain
