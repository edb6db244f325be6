/*
 * Composes the goal line of a puzzle in the chosen language and creates the label that carries it.
 * PuzzleTaskText words the task, and PuzzleGoalText puts the name before it and the star limits
 * below it. AttachPuzzleGoal only creates and styles the label, leaving it without text, so a
 * caller has to set the string itself. Nothing is kept between calls.
 */
#include "screens/GameUI/PuzzleGoal.h"

#include "game/ChessMapData.h"
#include "game/CommonFunction.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/RectTransform.h"
#include "runtime/ui/Text.h"
#include "screens/ScreenText.h"

namespace {

enum Text : std::uint32_t {
    kBlack = 860,
    kWhite = 861,
    kTask = 862,   // "{0} to play and win in {1}"
    kStars = 863,  // "3 stars: win within {0} moves and {1} s"
};

// The label sits between the board's lower edge and the bottom row's upper edge.
constexpr float kGoalY = -46;
constexpr float kGoalWidth = 990;
constexpr float kGoalHeight = 80;  // two lines at kGoalMaxSize, clear of the counters' badges
constexpr int kGoalMaxSize = 28;
constexpr rt::Color kGoalInk{1.0f, 0.92f, 0.74f, 1};

// FormatText puts `a` in first and the loop then replaces each "{1}", so a "{1}" inside `a` would
// be replaced as well. The search resumes behind the inserted `b`, which keeps a `b` that contains
// the mark from looping forever.
std::string Text2(std::uint32_t id, EAppLanguage language, const std::string& a, const std::string& b) {
    std::string out = CommonFunction::FormatText(CommonFunction::GetConstString(id, language), a);
    const std::string mark = "{1}";
    for (std::size_t at = out.find(mark); at != std::string::npos; at = out.find(mark, at + b.size()))
        out.replace(at, mark.size(), b);
    return out;
}

// 1..99 in Chinese numerals (一 .. 九十九).
std::string ChineseNumber(int n) {
    static const char* kDigits[10] = {"零", "一", "二", "三", "四", "五", "六", "七", "八", "九"};
    // Outside 1..99 the number stays in ordinary digits, so 0 gives "0" and 100 gives "100".
    if (n <= 0 || n >= 100) return std::to_string(n);
    if (n < 10) return kDigits[n];
    // From 20 up the tens digit is spoken, below that it is dropped: 35 gives 三十五, 12 gives 十二. A
    // zero unit adds nothing, so 20 is 二十.
    std::string out = n >= 20 ? std::string(kDigits[n / 10]) + "十" : std::string("十");
    if (n % 10 != 0) out += kDigits[n % 10];
    return out;
}

}  // namespace

std::string PuzzleTaskText(ChessType player, int moves, EAppLanguage language) {
    const std::string side =
        CommonFunction::GetConstString(player == ChessType::White ? kWhite : kBlack, language);
    const bool chinese = language == EAppLanguage::Chinese;
    return Text2(kTask, language, side, chinese ? ChineseNumber(moves) : std::to_string(moves));
}

std::string PuzzleGoalText(const ChessMapData& position, bool forbidden, const std::string& name,
                           EAppLanguage language) {
    // The win length depends on whether forbidden moves are in force. The same count serves the
    // task and the star limit, so the two lines cannot disagree.
    const int moves = position.StepFor(forbidden);
    std::string task = PuzzleTaskText(position.PlayerType, moves, language);
    const bool chinese = language == EAppLanguage::Chinese;
    std::string first = name.empty() ? task : name + (chinese ? "：" : ": ") + task;
    return first + "\n" + Text2(kStars, language, std::to_string(moves), std::to_string(position.Time));
}

rt::Text* AttachPuzzleGoal(rt::GameObject* centerSize) {
    if (centerSize == nullptr) return nullptr;
    rt::GameObject* o =
        screen::CentredChild(centerSize, "PuzzleGoal", {0, kGoalY}, {kGoalWidth, kGoalHeight});
    rt::RectTransform* t = o->transform();
    // Anchored to the middle of the parent's lower edge, so the negative kGoalY places the label
    // below the board.
    t->anchorMin = t->anchorMax = {0.5f, 0.0f};
    rt::Text* text = o->AddComponent<rt::Text>();
    text->fontSize = kGoalMaxSize;
    text->color = kGoalInk;
    text->font = "showcardgothic";
    text->alignment = rt::TextAnchor::MiddleCenter;
    text->raycastTarget = false;
    // A long name or translation shrinks the type from 28 down to 20 at the least.
    text->resizeTextForBestFit = true;
    text->resizeTextMinSize = 20;
    text->resizeTextMaxSize = kGoalMaxSize;
    return text;
}
