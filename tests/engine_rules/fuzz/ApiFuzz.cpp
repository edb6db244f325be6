// Fuzzes libGomoku's C interface: each input is decoded into a sequence of
// calls; a shadow model of the position predicts what every call must return,
// and the forbidden points and VCF lines are checked with the reference rule.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/include/gomoku.h"
#include "tools/referee/ReferenceBoard.h"
#include "tools/referee/ReferenceVcf.h"

namespace {

using gomoku_ref::Board;
using gomoku_ref::Point;
using gomoku_ref::Stone;

// Reads the fuzz input byte by byte; zeros once it runs out.
struct Input {
    const uint8_t* data;
    size_t size;
    size_t at = 0;
    bool More() const { return at < size; }
    // Bytes are returned as 0 to 255, so the remainders taken from them are never negative. An
    // operation whose arguments are cut off reads zeros and still runs the same way each time.
    int Byte() { return at < size ? data[at++] : 0; }
};

// What the engine's position must be after each call.
struct Shadow {
    Board board{15};
    Stone to_move = Stone::Black;
    // Belongs to the rule and not to the position: NewBoard leaves it alone, so the engine is
    // expected to keep the switch across Start, ReStart and Init.
    bool forbidden = false;
    std::vector<Point> stones;  // in the order placed, for TurnUndo
};

// Aborting is how the fuzzer learns that an input failed. The board printed is the shadow's, which
// is what the engine was expected to hold.
[[noreturn]] void Fail(const char* what, long got, long want, const Shadow& s) {
    std::fprintf(stderr, "API fuzz: %s: got %ld, want %ld\nforbidden %d, %s to move\n%s", what, got, want,
                 s.forbidden ? 1 : 0, s.to_move == Stone::Black ? "Black" : "White",
                 gomoku_ref::FormatBoard(s.board).c_str());
    std::abort();
}

// Only ok decides; got and want are there for the message. The arguments are evaluated even when
// the check passes, so an engine call repeated among them really runs twice.
void Expect(bool ok, const char* what, long got, long want, const Shadow& s) {
    if (!ok) Fail(what, got, want, s);
}

// The engine packs a point as (x + 4) * 32 + (y + 4). For {7, 7} that is 11 * 32 + 11 = 363, and
// 363 >> 5 and 363 & 31 both give 11, hence 7. The "no point" answer -1 would turn into {-5, 27},
// so CheckBest deals with it before unpacking.
Point Unpack(int32_t v) {
    return {(v >> 5) - 4, (v & 31) - 4};
}

// Counts five or more in a row for either colour, whatever the rule, so a six also marks the board
// as finished.
bool HasAnyFive(const Board& b) {
    for (int y = 0; y < b.Size(); ++y)
        for (int x = 0; x < b.Size(); ++x)
            if (b.At(x, y) != Stone::Empty && gomoku_ref::LongestRun(b, {x, y}, b.At(x, y)) >= 5) return true;
    return false;
}

void CheckForbidden(const Shadow& s) {
    int32_t n = GetForbidenCount();
    if (!s.forbidden) {
        Expect(n == 0, "forbidden count with the rule off", n, 0, s);
        return;
    }
    // Positions with a finished line are outside what the rule is asked about.
    if (HasAnyFive(s.board)) return;
    auto want = gomoku_ref::ForbiddenPoints(s.board);
    Expect(n == static_cast<int32_t>(want.size()), "forbidden count", n, static_cast<long>(want.size()), s);
    // Compared index by index, so the engine must list the points in the reference's row-major
    // order and not merely return the same set. The side to move plays no part: the list is
    // expected to be the same when White is to move.
    for (int32_t i = 0; i < n; ++i) {
        Point p = Unpack(GetForbidenPos(i));
        Expect(p == want[static_cast<size_t>(i)], "forbidden point (packed x*32+y)", p.x * 32 + p.y,
               want[static_cast<size_t>(i)].x * 32 + want[static_cast<size_t>(i)].y, s);
    }
    Expect(GetForbidenPos(n) == -1, "forbidden point past the end", GetForbidenPos(n), -1, s);
}

void CheckBest(const Shadow& s, int32_t v) {
    // A finished line is tested along with a full board because Turn goes on accepting stones
    // after a five, so the fuzzer does reach such positions.
    bool over = s.board.Full() || HasAnyFive(s.board);
    if (over) {
        Expect(v == -1, "GetBest on a finished board", v, -1, s);
        return;
    }
    if (v == -1) {
        // Allowed only when every free point is forbidden to Black.
        Board b = s.board;
        // Both loop conditions test this flag, so the scan ends at the first legal point.
        bool any_legal = false;
        for (int y = 0; y < b.Size() && !any_legal; ++y)
            for (int x = 0; x < b.Size() && !any_legal; ++x)
                any_legal = gomoku_ref::IsLegalMove(
                    b, {x, y}, s.to_move,
                    s.forbidden ? gomoku_ref::Rule::Renju : gomoku_ref::Rule::Freestyle);
        Expect(!any_legal, "GetBest gave no move with legal points left", v, 0, s);
        return;
    }
    Point p = Unpack(v);
    Expect(s.board.IsEmpty(p.x, p.y), "GetBest point not free", v, 0, s);
    if (s.forbidden && s.to_move == Stone::Black) {
        Board b = s.board;
        Expect(!gomoku_ref::IsForbidden(b, p), "GetBest point forbidden to Black", v, 0, s);
    }
}

void CheckVcf(const Shadow& s) {
    if (HasAnyFive(s.board)) return;
    // Index -1 asks for the length of the line and 0 to length - 1 for its moves. The length
    // cannot exceed the number of points on the board.
    int32_t n = GetVcfNode(-1);
    Expect(n >= 0 && n <= s.board.Size() * s.board.Size(), "VCF length", n, 0, s);
    // No line is accepted without asking the reference solver, so this checks that a claimed win
    // holds, not that each win is found.
    if (n == 0) return;
    std::vector<Point> line;
    for (int32_t i = 0; i < n; ++i) line.push_back(Unpack(GetVcfNode(i)));
    Expect(GetVcfNode(n) == -1, "VCF node past the end", GetVcfNode(n), -1, s);
    std::string why;
    bool ok = gomoku_ref::CheckVcfLine(
        s.board, s.to_move, s.forbidden ? gomoku_ref::Rule::Renju : gomoku_ref::Rule::Freestyle, line, &why);
    if (!ok) {
        // The line and the reason are printed first because Fail does not return.
        std::fprintf(stderr, "API fuzz: VCF line %s does not win: %s\n",
                     gomoku_ref::FormatMoves(line).c_str(), why.c_str());
        Fail("VCF line", n, 0, s);
    }
}

void NewBoard(Shadow& s, int size) {
    s.board = Board(size);
    s.to_move = Stone::Black;
    s.stones.clear();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Input in{data, size};
    Shadow s;
    // Every input starts from a known state; the first input of a run also
    // exercises calls made before Init.
    // (Init clears the engine's tables, which is slow under the sanitizers, so
    // inputs reset with Start and call Init only now and then.)
    static bool first = true;
    if (first) Init();
    first = false;
    // The engine's state outlives one input, so it is brought to what a new Shadow assumes: rule
    // off, an empty 15 x 15 board, Black to move.
    SetForbiden(0);
    Start(15);
    IsLevel(0);
    ThinkMaxTime(5);
    SetLevel(1);
    // The cap bounds the time a long input can take.
    for (int calls = 0; in.More() && calls < 200; ++calls) {
        int op = in.Byte() % 16;
        switch (op) {
            case 0:
                if (in.Byte() % 8 == 0) {
                    Expect(Init() == 1, "Init", 0, 1, s);
                    // Set again so that the calls after Init stay fast, whatever limit and level
                    // Init leaves behind.
                    ThinkMaxTime(5);
                    SetLevel(1);
                } else {
                    Expect(Start(15) == 1, "Start(15)", 0, 1, s);
                }
                NewBoard(s, 15);
                break;
            case 1: {
                int n = in.Byte() % 20 + 3;  // 3..22: some sizes are refused
                int32_t r = Start(n);
                bool ok = n >= 5 && n <= 20;
                Expect(r == (ok ? 1 : 0), "Start", r, ok, s);
                // A refused size must leave the current game untouched. The shadow keeps its
                // board, so an engine that cleared its own would be caught by a later call.
                if (ok) NewBoard(s, n);
                break;
            }
            case 2:
                Expect(ReStart() == 1, "ReStart", 0, 1, s);
                NewBoard(s, s.board.Size());
                break;
            // Turn takes three of the sixteen operation values, so that boards fill up faster than
            // undo and restart empty them.
            case 3:
            case 4:
            case 5: {
                // Mostly on-board points near the centre, some off the board.
                int x = in.Byte() % (s.board.Size() + 4) - 2;
                int y = in.Byte() % (s.board.Size() + 4) - 2;
                bool free = s.board.IsEmpty(x, y);
                int32_t r = Turn(x, y);
                // Being free is the sole condition: Turn is expected to accept a point that is
                // forbidden to Black, and a stone after the game is won.
                Expect(r == (free ? 1 : 0), "Turn", r, free, s);
                if (free) {
                    s.board.Set(x, y, s.to_move);
                    s.stones.push_back({x, y});
                    s.to_move = gomoku_ref::Opponent(s.to_move);
                }
                break;
            }
            case 6: {
                int32_t r = TurnUndo();
                Expect(r == (s.stones.empty() ? 0 : 1), "TurnUndo", r, !s.stones.empty(), s);
                if (!s.stones.empty()) {
                    Point p = s.stones.back();
                    // Taken from the stone itself and read before the point is cleared, because
                    // ReverseChessType may have changed the side since. If Black plays and the
                    // side is then reversed, Black is to move; undoing must leave Black to move,
                    // whereas flipping the side would give White.
                    s.to_move = s.board.At(p.x, p.y);
                    s.board.Set(p.x, p.y, Stone::Empty);
                    s.stones.pop_back();
                }
                break;
            }
            case 7: {
                // Flipped before the comparison because the call returns the new side. The cast
                // relies on Stone having the same numbers as the engine's colours.
                s.to_move = gomoku_ref::Opponent(s.to_move);
                int32_t r = ReverseChessType();
                Expect(r == static_cast<int32_t>(s.to_move), "ReverseChessType", r,
                       static_cast<long>(s.to_move), s);
                break;
            }
            case 8: {
                int flag = in.Byte() % 3;
                int32_t r = SetForbiden(flag);
                // The flag runs from 0 to 2, and any nonzero value must switch the rule on and be
                // answered with 1, so 2 does not come back as 2.
                s.forbidden = flag != 0;
                Expect(r == (s.forbidden ? 1 : 0), "SetForbiden", r, s.forbidden, s);
                break;
            }
            case 9:
                CheckForbidden(s);
                break;
            case 10: {
                int level = in.Byte() % 3 + 1;  // fast levels keep the run short
                SetLevel(level);
                CheckBest(s, GetBest(1));
                Expect(GetSearched() >= 0, "GetSearched", GetSearched(), 0, s);
                break;
            }
            case 11:
                if (s.board.StoneCount() <= 40) CheckVcf(s);
                break;
            case 12: {
                int v = in.Byte() - 100;
                int32_t r = SetLevel(v);
                // The byte gives -100 to 155, clamped to 1 to 8: -100 becomes 1, 5 stays 5 and 155
                // becomes 8. Case 10 sets its own level before calling GetBest, so a high level
                // left here does not slow that search.
                int want = v < 1 ? 1 : v > 8 ? 8 : v;
                Expect(r == want, "SetLevel", r, want, s);
                break;
            }
            case 13: {
                int v = in.Byte() % 4;
                Expect(IsLevel(v) == (v != 0 ? 1 : 0), "IsLevel", IsLevel(v), v != 0, s);
                // Puts back the value each input starts with.
                IsLevel(0);
                int32_t c = SetPlayerChess(v);
                // 1 and 2 are kept; 0 and 3 must both come back as 0.
                Expect(c == (v == 1 || v == 2 ? v : 0), "SetPlayerChess", c, v, s);
                break;
            }
            case 14: {
                int ms = in.Byte() % 24 - 4;
                int32_t r = ThinkMaxTime(ms);
                Expect(r == (ms < 0 ? 0 : ms), "ThinkMaxTime", r, ms, s);
                // ms runs from -4 to 19 and negatives become 0. A limit of 0 is not left standing,
                // so later searches keep a short one.
                if (r == 0) ThinkMaxTime(5);
                break;
            }
            default: {
                // Runs from -8 to 247, so GetLog is also asked for negative positions and must
                // still answer with a byte value.
                int i = in.Byte() - 8;
                int32_t c = GetLog(i);
                Expect(c >= 0 && c < 256, "GetLog", c, 0, s);
                int32_t cands = GetRootCand(-1);
                Expect(cands >= 0, "GetRootCand(-1)", cands, 0, s);
                Expect(GetRootCand(cands) == -1, "GetRootCand past the end", GetRootCand(cands), -1, s);
                Expect(GetRoadStep() >= 0, "GetRoadStep", GetRoadStep(), 0, s);
                // -1 - i * i is negative for any i: 0 gives -1 and 3 gives -10.
                Expect(GetForbidenPos(-1 - i * i) == -1, "GetForbidenPos out of range",
                       GetForbidenPos(-1 - i * i), -1, s);
                break;
            }
        }
    }
    return 0;
}
