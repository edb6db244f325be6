/*
 * libGomoku: the five-in-a-row search engine, public C interface.
 *
 * The library keeps one game position, the rule in force and the search
 * settings. Every function takes and returns int32_t and has C linkage, so the
 * library can be loaded by name ("Gomoku", libGomoku.so) and called from any
 * language. Nothing else is exported.
 *
 * Points. A board point (x, y) is the column x counted from the left and the
 * row y counted from the top, both from 0. Functions that return a point pack
 * it as (x + 4) * 32 + (y + 4); decode with x = (v >> 5) - 4, y = (v & 31) - 4.
 *
 * Colours. 1 = Black, 2 = White. Black moves first; colours alternate with
 * every Turn.
 *
 * Rules. Without the forbidden rule (SetForbiden(0), "freestyle") a line of
 * five or more stones wins for either colour. With SetForbiden(1) ("renju")
 * Black wins only with exactly five and may not play a forbidden point:
 *   - overline: six or more in a row (unless the move also makes exactly five
 *     in another line);
 *   - double four: two or more fours at once, also two fours on one line
 *     (such as X.XXX.X completed in the middle);
 *   - double three: two or more open threes at once, where a three counts
 *     only if it can become a straight four by a move that is itself not
 *     forbidden (checked recursively).
 * A move that makes exactly five is never forbidden. White wins with five or
 * more and has no forbidden points.
 * Two more rules are set with SetRule: "standard", where only exactly five
 * wins, for both colours (six or more is no win, and a four that can only
 * become six is no four), and "caro", exactly five for both colours and not
 * when opponent stones close both of its ends (the board's edge does not
 * close a five). Neither has forbidden points. Win detection (IsWin), the
 * threats the search and the VCF/VCT solvers see, the evaluation and every
 * level follow the rule in force.
 *
 * Threads. Every function may be called from any thread, and none waits for
 * a search to run its course, so a game's main thread can call anything
 * while a worker searches:
 *   - Searches (GetBest, GetLevelBest, GetVcfNode(-1), GetVctNode(-1)) and
 *     position changes hold the engine one at a time, in the order they ask
 *     for it: a thread that searches back to back queues behind a call that
 *     is already waiting and never shuts it out.
 *   - A call that changes the position or the rule (Init, Start, ReStart,
 *     Turn, TurnUndo, ReverseChessType, SetForbiden, SetRule, and SetMaxMemory,
 *     which empties the table) stops the running search,
 *     and any search queued before it, within a few milliseconds, and runs
 *     next, so it returns a few milliseconds after it is made. The
 *     interrupted search returns the best move found so far. Starting a game
 *     (Init, Start, ReStart) therefore cuts a search for the old game short.
 *   - Every other call answers at once, also while a search runs: the settings
 *     (SetLevel, ThinkMaxTime, IsLevel, SetPlayerChess, SetSearchSteps) apply from the next
 *     search; the queries (GetForbidenCount, GetForbidenPos, IsWin, GetRoadStep,
 *     GetLog, GetRootCand, GetSearched, GetVcfNode(i >= 0), GetVctNode(i >= 0))
 *     see the position as the last change left it and the results of the
 *     last search or solve that ended.
 *
 * Calls before Init behave as if Init had been called first.
 *
 * Levels (SetLevel). The computer's strength, from a beginner to full
 * strength; each level is clearly stronger than the one below. Levels 1-7
 * are bounded by search depth or node count, so they answer a given
 * position, rule and level with the same move every time (their time limits
 * only guard slow devices); level 8 is bounded by time.
 *   level 1  1-ply search with wide random noise, blind to open threes at
 *            its horizon: misses threats now and then, never a four;
 *   level 2  2-ply search, small noise;
 *   level 3  3-ply search, no noise;
 *   level 4  iterative deepening for 8,000 nodes, VCF (continuous fours)
 *            for itself and against the opponent's;
 *   level 5  the same for 16,000 nodes;
 *   level 6  35,000 nodes;
 *   level 7  120,000 nodes (about an eighth of a second);
 *   level 8  full strength: iterative deepening for about 0.85 s (or the
 *            time set by ThinkMaxTime), VCF, and VCT (threes and fours).
 *            GetBest(0), a tip, always uses it.
 * In puzzle positions (IsLevel(1)) the level is the defender's strength.
 */
#ifndef GOMOKU_H
#define GOMOKU_H

#include <stdint.h>

#if defined(_WIN32)
#define GOMOKU_API __declspec(dllexport)
#else
#define GOMOKU_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Resets the engine: empty 15 x 15 board, Black to move, level 8, puzzle
 * flag 0, player colour Black, the default time limit. The rule set by
 * SetForbiden or SetRule is kept. Returns 1. */
GOMOKU_API int32_t Init(void);

/* New empty game on a size x size board, 5 <= size <= 20 (Gomocup uses 15
 * and 20). Returns 1, or 0 for an unsupported size (position unchanged). */
GOMOKU_API int32_t Start(int32_t size);

/* Sets the strength, 1..8 (values outside are clamped), for the next
 * GetBest(1). Never waits for a search. Returns the level set. */
GOMOKU_API int32_t SetLevel(int32_t level);

/* Empties the board (same size), Black to move; keeps every setting. Cuts a
 * running search short. Returns 1. */
GOMOKU_API int32_t ReStart(void);

/* Plays a stone of the side to move at column x, row y. Returns 1 when it
 * is placed, 0 when the point is off the board or occupied (position
 * unchanged). A point forbidden to Black is still accepted: the caller
 * decides what a foul means. */
GOMOKU_API int32_t Turn(int32_t x, int32_t y);

/* Takes back the latest stone (its colour is to move again). Returns 1, or
 * 0 when the board is empty. */
GOMOKU_API int32_t TurnUndo(void);

/* Swaps the side to move without a stone (a pass; lets a caller set up any
 * position). Returns the new side to move, 1 Black or 2 White. */
GOMOKU_API int32_t ReverseChessType(void);

/* The best move for the side to move. flag 1: the computer's move at the
 * level set by SetLevel; flag 0: a tip, always at full strength. Returns a
 * packed free point that is legal for the side to move (never a point
 * forbidden to Black under the forbidden rule), or -1 when there is none:
 * the board is full, it already holds a five, or every free point is
 * forbidden to Black. Takes as long as the level's limits allow, or less
 * when a position change from another thread cuts it short: it then returns
 * the best move found so far. Meant for a worker thread. */
GOMOKU_API int32_t GetBest(int32_t flag);

/* Per-move time limit in milliseconds for GetBest and GetLevelBest: level 8
 * (and a tip) thinks for this long, lower levels keep their own limits and
 * only get shorter ones. Values below 0 count as 0; 0 restores each level's
 * own limit. Applies from the next search; never waits for one. Returns the
 * limit set (0 = the levels' own). */
GOMOKU_API int32_t ThinkMaxTime(int32_t ms);

/* 1 switches the forbidden rule for Black on (renju), 0 off (freestyle);
 * any other non-zero value counts as 1. Returns the flag in force. The same
 * as SetRule(4) and SetRule(0). */
GOMOKU_API int32_t SetForbiden(int32_t flag);

/* Number of empty points forbidden to Black in the current position,
 * whoever is to move; 0 when the rule is off. Worked out when the position
 * changes, so this and GetForbidenPos answer at once, also during a
 * search. */
GOMOKU_API int32_t GetForbidenCount(void);

/* The i-th forbidden point (packed), in row-major order (by y, then x), for
 * 0 <= i < GetForbidenCount(); -1 when i is out of range. */
GOMOKU_API int32_t GetForbidenPos(int32_t i);

/* Why the i-th forbidden point is forbidden: 1 a double three, 2 a double
 * four, 3 an overline (the first that applies, in that order of the rule:
 * overline, then double four, then double three); -1 when i is out of
 * range. Answers at once, like GetForbidenPos. An addition to the game's
 * original 21 calls; a game that does not know it never calls it. */
GOMOKU_API int32_t GetForbidenKind(int32_t i);

/* 1 marks a puzzle or challenge position (the preset stones are then played
 * with Turn; the level set by SetLevel is the defender's strength), 0 a
 * normal game; other non-zero values count as 1. Returns the flag. */
GOMOKU_API int32_t IsLevel(int32_t flag);

/* The person's colour (1 Black, 2 White); the computer plays the other one.
 * Returns the colour set, or 0 for a bad value (setting unchanged). */
GOMOKU_API int32_t SetPlayerChess(int32_t colour);

/* Plies to the forced win found by the last search or solve, for the side
 * that searched (the winning move counts as 1); 0 when none was found. */
GOMOKU_API int32_t GetRoadStep(void);

/* Like GetBest(1) but at the given level 1..8 for this call only (0 = the
 * level set by SetLevel; other values are clamped). For tools and
 * matches. Returns a packed point or -1 as GetBest. */
GOMOKU_API int32_t GetLevelBest(int32_t level);

/* Character i (a byte value, ASCII) of the last search's one-line summary
 * ("depth D score S nodes N time T ms pv h8 i9 ..."), 0 past the end or for
 * i < 0. */
GOMOKU_API int32_t GetLog(int32_t i);

/* i = -1 runs the VCF solver (victory by continuous fours) for the side to
 * move and returns the length of the line found in moves, both sides
 * counted (0 = none). i >= 0 returns the i-th move (packed) of the last line
 * found, -1 past the end. */
GOMOKU_API int32_t GetVcfNode(int32_t i);

/* The same as GetVcfNode for VCT (victory by continuous threats: threes and
 * fours), bounded in nodes. */
GOMOKU_API int32_t GetVctNode(int32_t i);

/* i = -1 returns the number of root candidates of the last search; i >= 0
 * the i-th candidate (packed) in the final order, best first; -1 past the
 * end. */
GOMOKU_API int32_t GetRootCand(int32_t i);

/* Nodes searched by the last GetBest or GetLevelBest that ended (saturated
 * at INT32_MAX); a search still running is not counted yet. */
GOMOKU_API int32_t GetSearched(void);

/* Free analysis. A search of its own, on a position of its own, that thinks
 * on a thread of its own until it is stopped and keeps a report up to date;
 * additions to the game's original 21 calls, bound optionally like
 * GetForbidenKind. The analysis never touches the game's position, tables or
 * lock: GetBest and GetLevelBest play exactly as they would without it. Every
 * call may come from any thread.
 *
 * Build the position with AnalyzeReset and AnalyzeTurn, then AnalyzeStart;
 * read the report with AnalyzeInfo whenever you like, also while it thinks;
 * AnalyzeStop ends it. The analysis thinks on one thread of its own. The top
 * moves are found by searching again with the
 * moves found before left out at the root, all on one table: the second
 * line is the best move other than the first, and so on. */

/* Stops a running analysis and empties the analysis board (the size of the
 * game position), Black to move, with an empty report. rule -1: the rule of
 * the game position, as SetForbiden or SetRule left it; otherwise a rule as
 * SetRule names it (0 freestyle, 1 standard, 4 renju, 8 caro). Returns the
 * rule set, as SetRule numbers it; -1 for any other value (the game
 * position's rule is then used). */
GOMOKU_API int32_t AnalyzeReset(int32_t rule);

/* Stops a running analysis and plays a stone of the side to move on the
 * analysis board at column x, row y; x = y = -1 passes (the other side is to
 * move). Returns 1, or 0 for a point off the board or taken (unchanged). A
 * point forbidden to Black is accepted, as by Turn. */
GOMOKU_API int32_t AnalyzeTurn(int32_t x, int32_t y);

/* Starts thinking on the analysis board for the side to move, with nbest
 * top moves (clamped to 1..5), for ms milliseconds (0 or less: until
 * AnalyzeStop). Stops a running analysis first. The first report comes
 * within milliseconds; thinking ends by itself when the time is up, when
 * every line is proven, or at depth 60. Returns 1, or 0 when there is
 * nothing to think about (a five on the board, no legal point): the report
 * then says "not thinking" with no lines. */
GOMOKU_API int32_t AnalyzeStart(int32_t nbest, int32_t ms);

/* Stops the thinking; the last report stays readable, marked as not
 * thinking. Returns at once, as AnalyzeReset, AnalyzeTurn and AnalyzeStart
 * do: none of them waits for the search, which stops within milliseconds and
 * reports nothing more. Returns 1 when it was thinking, else 0. */
GOMOKU_API int32_t AnalyzeStop(void);

/* Fields of the report for AnalyzeInfo. */
enum GomokuAnalysisField {
    ANALYSIS_TAKE = 0,             /* copies the latest report for this thread; returns its serial
                                    * number, which grows with every report */
    ANALYSIS_THINKING = 1,         /* 1 while it thinks, 0 when it has stopped or ended */
    ANALYSIS_BEST = 2,             /* best move (packed), -1 before the first report */
    ANALYSIS_SCORE = 3,            /* its score for the side to move: about -20000..20000, a proven
                                    * result +-(30000 - plies) */
    ANALYSIS_PROVEN = 4,           /* plies to a forced result, the five counted: > 0 the side to
                                    * move wins, < 0 it loses, 0 nothing proven */
    ANALYSIS_DEPTH = 5,            /* plies of the deepest search finished for the best move */
    ANALYSIS_NODES = 6,            /* nodes searched so far (saturated at INT32_MAX) */
    ANALYSIS_NPS = 7,              /* nodes per second */
    ANALYSIS_TIME_MS = 8,          /* milliseconds since it started */
    ANALYSIS_PV_LENGTH = 9,        /* moves in the best line, the best move first */
    ANALYSIS_PV_MOVE = 10,         /* i-th move of the best line (packed), -1 past the end */
    ANALYSIS_LINES = 11,           /* top moves known, 0..nbest */
    ANALYSIS_LINE_MOVE = 12,       /* i-th top move (packed), -1 past the end */
    ANALYSIS_LINE_SCORE = 13,      /* its score, as ANALYSIS_SCORE (0 past the end) */
    ANALYSIS_LINE_PROVEN = 14,     /* its forced result, as ANALYSIS_PROVEN (0 past the end) */
    ANALYSIS_KNODES = 15,          /* nodes in thousands, for long runs */
    ANALYSIS_FORBIDDEN_COUNT = 16, /* empty points forbidden to Black on the analysis board (renju),
                                    * whoever is to move; known from AnalyzeStart on */
    ANALYSIS_FORBIDDEN_POS = 17    /* the i-th of them (packed), row-major; -1 past the end */
};

/* One field of the report, as copied by this thread's last
 * AnalyzeInfo(ANALYSIS_TAKE, 0), so fields read one after another belong to
 * the same report; i indexes the line fields. Never waits for the search
 * (only for a copy of a few hundred bytes). Returns -1 for an unknown
 * field. */
GOMOKU_API int32_t AnalyzeInfo(int32_t field, int32_t i);

/* Sets the rule by its Gomocup "INFO rule" value: 0 freestyle, 1 standard
 * (exactly five), 4 renju, 8 caro. Like SetForbiden it cuts a running search
 * short and applies to the position as it stands. Returns the value set, or
 * -1 for any other value (the rule is then unchanged). An addition to the
 * game's original 21 calls. */
GOMOKU_API int32_t SetRule(int32_t rule);

/* 1 when the latest stone completed a line that wins under the rule in
 * force, 0 otherwise (also on an empty board). Answers at once, also during
 * a search. An addition to the game's original 21 calls. */
GOMOKU_API int32_t IsWin(void);

/* Memory the transposition table of the searches (GetBest, GetLevelBest) may
 * use, in bytes; 0 or less restores the default size the game uses (4 MiB).
 * The table is a power of two of 64-byte buckets between 64 KiB and 256 MiB,
 * as large as fits. Like a position change it cuts a running search short, and
 * the table starts empty. Returns the bytes the table now takes (saturated at
 * INT32_MAX). An addition to the game's original 21 calls, for hosts that
 * are given a memory limit (such as a tournament manager's max_memory). */
GOMOKU_API int32_t SetMaxMemory(int32_t bytes);

/* Full strength (level 8 and a tip) with only some steps of its selective
 * search, as a bit set (bit k-1 for step k; 0 the plain search), for
 * measuring what each step brings; -1 restores its own steps. Applies from
 * the next search; never waits for one. Returns the value set, or -2 for a
 * value outside -1..255 (the setting is then unchanged). An addition to the
 * game's original 21 calls, for tools. */
GOMOKU_API int32_t SetSearchSteps(int32_t steps);

#ifdef __cplusplus
}
#endif

#endif /* GOMOKU_H */
