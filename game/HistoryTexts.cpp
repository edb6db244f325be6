/*
 * Turns game records, review results and refused positions into finished text. Wording comes
 * mainly from the interface-text table through T, and Localization::Format fills in the numbers
 * and names; labels made of several parts join them with " · ". PastedStones is the one multi-step
 * path: it cuts the clipboard to its first block, parses that, has the stones checked, and takes
 * the toast from BadPaste or StoneRefusal when a step fails. Nothing is kept between calls; the
 * level and opening tables are read from ConfigManager each time.
 */
#include "game/HistoryTexts.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "data/ConfigManager.h"
#include "data/Localization.h"
#include "game/AIInterface.h"
#include "game/NamedOpening.h"
#include "runtime/core/Clock.h"
#include "runtime/core/Log.h"

namespace HistoryTexts {

namespace {

// Row ids of the interface-text table, so a number here may change only together with its row.
// kRenju serves twice: as the rule's name in Mode and as the fallback reason in StoneRefusal.
constexpr std::uint32_t kMoveOf = 458, kProgress = 457, kMissedWin = 459, kMissedDefence = 460, kLost = 461,
                        kNoTurn = 462, kBadPaste = 464, kBlack = 465, kWhite = 466, kWon = 467,
                        kLostGame = 468, kDraw = 469, kModeAI = 470, kModeDouble = 471, kModeLevel = 472,
                        kModeChallenge = 473, kModePvp = 474, kRenju = 475, kDoubleThree = 476,
                        kDoubleFour = 477, kOverline = 478, kMoves = 481, kBlackWon = 482, kWhiteWon = 483,
                        kLevel = 484, kStandard = 761, kCaro = 763, kNotPlacedForbidden = 901,
                        kNotPlacedAfterFive = 902, kShortDoubleThree = 903, kShortDoubleFour = 904,
                        kShortOverline = 905;

std::string T(std::uint32_t id, EAppLanguage language) {
    return Localization::GetConstString(id, language);
}

// Characters counted from 1 up to the byte offset (a UTF-8 sequence is one character).
std::size_t CharacterNumber(const std::string& text, std::size_t byteOffset) {
    std::size_t n = 1;
    // Continuation bytes (10xxxxxx) are skipped, so only the first byte of a sequence counts. With
    // a two-byte letter, a digit and then the bad character, the offset is 3 and the result is
    // also 3; offset 0 gives 1. An offset past the end stops at the text's length.
    for (std::size_t i = 0; i < byteOffset && i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++n;
    return n;
}

}  // namespace

std::string Date(std::int64_t utcSeconds, int offsetMinutes) {
    const rt::LocalDateTime t = rt::Clock::ToLocal(static_cast<double>(utcSeconds), offsetMinutes);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d", t.year, t.month, t.day, t.hour,
                  t.minute);
    return buffer;
}

std::string Mode(const GameRecord& r, EAppLanguage language) {
    std::string out;
    switch (r.mode) {
        case GameModel::AI: {
            // The difficulty's own name ("Beginner"), as the records show it; its number without a table.
            const ConfigManager& tables = ConfigManager::Instance();
            // Both the table and its row may be missing, and either case falls back to the
            // numbered level text.
            const AILevelData* level = tables.AILevelData ? tables.AILevelData->GetData(r.level) : nullptr;
            out = T(kModeAI, language) + " · " +
                  (level != nullptr ? level->Name(language)
                                    : Localization::Format(T(kLevel, language), {std::to_string(r.level)}));
            break;
        }
        case GameModel::Double:
            out = T(kModeDouble, language);
            break;
        case GameModel::Level:
            // The level packs two numbers, the first in units of 10000: 20005 reads "2-5", without
            // padding.
            out = T(kModeLevel, language) + " " + std::to_string(r.level / 10000) + "-" +
                  std::to_string(r.level % 10000);
            break;
        case GameModel::Challenge:
            out = T(kModeChallenge, language) + " " + std::to_string(r.level);
            break;
        default:
            out = T(kModePvp, language);
            break;
    }
    switch (r.rule) {
        case RuleSet::Renju:
            out += " · " + T(kRenju, language);
            break;
        case RuleSet::Standard:
            out += " · " + T(kStandard, language);
            break;
        case RuleSet::Caro:
            out += " · " + T(kCaro, language);
            break;
        // Freestyle adds nothing, so a label without a rule name means freestyle.
        case RuleSet::Freestyle:
            break;
    }
    return out;
}

std::string Opening(const GameRecord& r, EAppLanguage language, bool withSwaps) {
    constexpr std::uint32_t kRuleNames = 730;
    std::vector<std::string> parts;
    // The name's id is 730 plus the enum's value, which ties the order of OpeningRule to the order
    // of the table's rows.
    if (r.opening != OpeningRule::None)
        parts.push_back(T(kRuleNames + static_cast<std::uint32_t>(r.opening), language));
    const auto& openings = ConfigManager::Instance().OpeningData;
    // Preset stones were not played, so the opening is looked for in the moves after them. The min
    // keeps the start iterator inside the vector: 3 preset stones with 2 moves give an empty list,
    // which FindNamedOpening answers with null.
    const std::vector<BoardPoint> start(
        r.moves.begin() + std::min<std::size_t>(r.presetStones, r.moves.size()), r.moves.end());
    if (const OpeningData* named = openings ? FindNamedOpening(start, *openings) : nullptr)
        parts.push_back(OpeningLabel(*named, language));
    if (withSwaps && !r.swapsAfter.empty()) parts.push_back(Swaps(r, language));
    std::string out;
    for (const std::string& p : parts) out += (out.empty() ? "" : " · ") + p;
    return out;
}

std::string Swaps(const GameRecord& r, EAppLanguage language) {
    constexpr std::uint32_t kSwappedAfter = 736;
    std::string out;
    for (int n : r.swapsAfter)
        out += (out.empty() ? "" : " · ") +
               Localization::Format(T(kSwappedAfter, language), {std::to_string(n)});
    return out;
}

std::string Result(const GameRecord& r, EAppLanguage language) {
    // A draw must be taken out first, because the lines below treat whatever is not a Win as the
    // loss. With two players a Win stands for Black.
    if (r.result == GameResult::Draw) return T(kDraw, language);
    if (r.mode == GameModel::Double) return T(r.result == GameResult::Win ? kBlackWon : kWhiteWon, language);
    return T(r.result == GameResult::Win ? kWon : kLostGame, language);
}

std::string MoveCount(int moves, EAppLanguage language) {
    return Localization::Format(T(kMoves, language), {std::to_string(moves)});
}

std::string MovePosition(int shown, int total, EAppLanguage language) {
    return Localization::Format(T(kMoveOf, language), {std::to_string(shown), std::to_string(total)});
}

std::string Progress(int done, int total, EAppLanguage language) {
    return Localization::Format(T(kProgress, language), {std::to_string(done), std::to_string(total)});
}

std::string Verdict(const ReviewResult& review, EAppLanguage language) {
    // turningMove is a zero-based index, and a negative one counts as no turning point even when a
    // kind is set.
    if (review.kind == TurnKind::None || review.turningMove < 0) return T(kNoTurn, language);
    const std::uint32_t id = review.kind == TurnKind::MissedWin       ? kMissedWin
                             : review.kind == TurnKind::MissedDefence ? kMissedDefence
                                                                      : kLost;
    // Black has the even indices: index 8 is shown as move 9, a black stone.
    const std::string colour = T(review.turningMove % 2 == 0 ? kBlack : kWhite, language);
    // Without a better move a dash fills the pattern's third place.
    const std::string better = review.better ? FormatPosition({*review.better}) : "-";
    return Localization::Format(T(id, language), {std::to_string(review.turningMove + 1), colour, better});
}

// `text` must be the very string that was parsed, since errorOffset is a byte position in it.
// PastedStones therefore passes the cut block and not the whole clipboard.
std::string BadPaste(const std::string& text, const PositionParse& parsed, EAppLanguage language) {
    const std::string shown = parsed.errorText.empty() ? "…" : parsed.errorText;
    return Localization::Format(T(kBadPaste, language),
                                {std::to_string(CharacterNumber(text, parsed.errorOffset)), shown});
}

std::string StoneRefusal(const StoneProblem& problem, EAppLanguage language) {
    const std::string number = std::to_string(problem.index + 1), point = FormatPosition({problem.point});
    // Answered before forbiddenKind is looked at, as a stone after a five needs no reason of that
    // sort.
    if (problem.kind == StoneProblem::Kind::AfterFive)
        return Localization::Format(T(kNotPlacedAfterFive, language), {number, point});
    // Kinds 1 to 3 have short names that fit inside the sentence; any other kind names the renju
    // rule itself as the reason.
    const std::uint32_t why = problem.forbiddenKind == 1   ? kShortDoubleThree
                              : problem.forbiddenKind == 2 ? kShortDoubleFour
                              : problem.forbiddenKind == 3 ? kShortOverline
                                                           : kRenju;
    return Localization::Format(T(kNotPlacedForbidden, language), {number, point, T(why, language)});
}

std::optional<std::vector<BoardPoint>> PastedStones(const std::string& clipboard, EAppLanguage language,
                                                    std::string& refusal, AIInterface* engine, RuleSet rule) {
    const std::string text = FirstBlock(clipboard);
    PositionParse parsed = ParsePosition(text);
    // `refusal` is written only on the paths that return nullopt; on success it keeps what the
    // caller had in it.
    if (!parsed.ok) {
        rt::Log::Info("Paste", "pasted text refused at byte " + std::to_string(parsed.errorOffset) + ": " +
                                   parsed.reason);
        refusal = BadPaste(text, parsed, language);
        return std::nullopt;
    }
    // Text can parse without error and still hold no stones, which gets its own toast instead of
    // an empty position.
    if (parsed.moves.empty()) {
        refusal = T(kClipboardEmpty, language);
        return std::nullopt;
    }
    // Placed as given or not at all: a refused stone would swap every later colour.
    AIInterface none;
    // Without an engine the plain base object stands in, so CheckStones always has something to
    // ask. It must outlive this call, hence the local variable.
    if (std::optional<StoneProblem> problem = CheckStones(parsed.moves, rule, engine ? *engine : none)) {
        refusal = StoneRefusal(*problem, language);
        rt::Log::Info("Paste", "pasted stones refused: " + refusal);
        return std::nullopt;
    }
    // The move is spelled out because a member of a local is not moved implicitly on return;
    // without it the vector would be copied.
    return std::move(parsed.moves);
}

// Uses the same kind numbers as StoneRefusal but the full toast texts, and an unknown kind gives
// no text instead of a fallback.
std::string ForbiddenReason(std::int32_t kind, EAppLanguage language) {
    switch (kind) {
        case 1:
            return T(kDoubleThree, language);
        case 2:
            return T(kDoubleFour, language);
        case 3:
            return T(kOverline, language);
        default:
            return "";
    }
}

}  // namespace HistoryTexts
