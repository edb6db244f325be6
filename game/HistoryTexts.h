#pragma once
// The interface texts of the history, the replay and its review, in the player's language:
// text ids of the interface-text table and the labels made from them.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framework/Types.h"
#include "game/GameAnalysis.h"
#include "game/GameHistory.h"
#include "game/PositionText.h"
#include "game/StoneCheck.h"

// Labels for history rows, the replay title and the review's verdict.
namespace HistoryTexts {

inline constexpr std::uint32_t kClipboardEmpty = 479;
inline constexpr std::uint32_t kCopied = 463;

// "2026-12-26 08:00" in the device's zone.
std::string Date(std::int64_t utcSeconds, int offsetMinutes);
// "vs computer · level 3 · Renju" and the like.
std::string Mode(const GameRecord& record, EAppLanguage language);
// "Swap2 · 2D Keigetsu · Swapped after move 3": the opening rule, the named opening the game
// started with and the rule's swaps, whichever there are; "" for none.
std::string Opening(const GameRecord& record, EAppLanguage language, bool withSwaps = true);
// "Swapped after move 3 · Swapped after move 5"; "" without swaps.
std::string Swaps(const GameRecord& record, EAppLanguage language);
// "Won" / "Lost" / "Draw" from the person's side; "Black won" / "White won" with two players.
std::string Result(const GameRecord& record, EAppLanguage language);
std::string MoveCount(int moves, EAppLanguage language);
// "Move 12 of 40" (0 of 40 before the first move).
std::string MovePosition(int shown, int total, EAppLanguage language);
// "Analysing… 12/41".
std::string Progress(int done, int total, EAppLanguage language);
// The review's verdict on the turning move, with the better move in board notation.
std::string Verdict(const ReviewResult& review, EAppLanguage language);
// "Cannot read the position: character 5 "x" is wrong" (characters counted from 1).
std::string BadPaste(const std::string& text, const PositionParse& parsed, EAppLanguage language);
// The stones of a pasted text (the first block of a copied game), or none with the toast that
// says why in `refusal` (bad text, logged with its reason; no stones at all; or stones the board
// cannot hold as given under `rule`, see StoneRefusal). `engine` judges the stones as the game
// does; without one only the text and a line of five are checked.
std::optional<std::vector<BoardPoint>> PastedStones(const std::string& clipboard, EAppLanguage language,
                                                    std::string& refusal, AIInterface* engine = nullptr,
                                                    RuleSet rule = RuleSet::Freestyle);
// The toast of stones that cannot be placed as given: "Not placed: stone 9 (h8) is forbidden to
// Black (double three)", "... stone 9 (e8) already makes five; no stone may follow it".
std::string StoneRefusal(const StoneProblem& problem, EAppLanguage language);
// The toast of a forbidden point by its reason (1 double three, 2 double four, 3 overline); ""
// for anything else.
std::string ForbiddenReason(std::int32_t kind, EAppLanguage language);

}  // namespace HistoryTexts
