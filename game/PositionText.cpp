/*
 * Writes a list of moves in two text forms and reads either one back. The first non-space
 * character decides which form the parser expects for the whole text. Parsing goes stone by stone
 * with one index that ReadNumber also advances, and the first error ends it with an offset and a
 * reason.
 */
#include "game/PositionText.h"

#include <array>

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool OnBoard(BoardPoint p) {
    return p.x >= 0 && p.x < kBoardSize && p.y >= 0 && p.y < kBoardSize;
}

// The character that starts at `at`, whole (a UTF-8 sequence is shown as the letter it is).
std::string CharAt(std::string_view text, std::size_t at) {
    if (at >= text.size()) return "";
    const auto lead = static_cast<unsigned char>(text[at]);
    // The lead byte tells the length; a byte that cannot lead a sequence is taken alone.
    std::size_t len = lead < 0x80           ? 1
                      : (lead >> 5) == 0x6  ? 2
                      : (lead >> 4) == 0xE  ? 3
                      : (lead >> 3) == 0x1E ? 4
                                            : 1;
    if (at + len > text.size()) len = text.size() - at;
    return std::string(text.substr(at, len));
}

PositionParse Fail(std::string_view text, std::size_t at, std::string reason) {
    // Starts from a fresh result, so stones read before the error are not returned.
    PositionParse r;
    r.ok = false;
    r.errorOffset = at;
    r.errorText = CharAt(text, at);
    r.reason = std::move(reason);
    return r;
}

// Reads a number of at most `maxDigits` digits at `i`; -1 when there is no digit.
int ReadNumber(std::string_view text, std::size_t& i, std::size_t maxDigits) {
    int value = -1;
    // Moves `i` past the digits it takes and leaves the rest: with two allowed, "123" gives 12 and
    // `i` stops at the 3.
    for (std::size_t n = 0; i < text.size() && IsDigit(text[i]) && n < maxDigits; ++i, ++n)
        value = (value < 0 ? 0 : value * 10) + (text[i] - '0');
    return value;
}

// A move list is recognised by a digit first: a position string always starts with a letter.
bool LooksLikeMoveList(std::string_view text) {
    for (char c : text) {
        if (IsSpace(c)) continue;
        return IsDigit(c);
    }
    return false;
}

}  // namespace

std::string FormatCopiedGame(const std::vector<BoardPoint>& moves) {
    return FormatPosition(moves) + "\n\n" + FormatMoveList(moves);
}

std::string FirstBlock(std::string text) {
    std::erase(text, '\r');
    const std::size_t lead = text.find_first_not_of(" \t\n");
    if (lead == std::string::npos) return {};
    // Searching from the first visible character keeps leading blank lines from ending the block
    // early.
    const std::size_t blank = text.find("\n\n", lead);
    return blank == std::string::npos ? text : text.substr(0, blank);
}

std::string FormatPosition(const std::vector<BoardPoint>& moves) {
    std::string out;
    for (const BoardPoint& p : moves) {
        if (!OnBoard(p)) continue;
        out += static_cast<char>('a' + p.x);
        // Rows are labelled from the bottom: y 0 is row 15 and y 7 is row 8.
        out += std::to_string(kBoardSize - p.y);
    }
    return out;
}

std::string FormatMoveList(const std::vector<BoardPoint>& moves) {
    std::string out;
    for (const BoardPoint& p : moves) {
        if (!OnBoard(p)) continue;
        out += std::to_string(p.x) + "," + std::to_string(p.y) + "\n";
    }
    return out;
}

PositionParse ParsePosition(std::string_view text) {
    PositionParse result;
    std::array<bool, kBoardSize * kBoardSize> taken{};
    const bool moveList = LooksLikeMoveList(text);
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        // A comma may separate stones only in a position string; in a move list it is part of the
        // move.
        if (IsSpace(c) || (!moveList && c == ',')) {
            ++i;
            continue;
        }
        const std::size_t start = i;
        BoardPoint p;
        if (moveList) {
            // Step 1 (move list). "x,y", optionally followed by ",colour" as some managers write.
            p.x = ReadNumber(text, i, 2);
            if (p.x < 0) return Fail(text, i, "expected a column number");
            if (i >= text.size() || text[i] != ',') return Fail(text, i, "expected a comma after the column");
            ++i;
            p.y = ReadNumber(text, i, 2);
            if (p.y < 0) return Fail(text, i, "expected a row number");
            if (i < text.size() && text[i] == ',') {
                ++i;
                // The colour digit must be there but is not kept, so only the order of the stones
                // counts. In "7,7,12" the 2 is then refused below.
                if (ReadNumber(text, i, 1) < 0) return Fail(text, i, "expected a colour after the row");
            }
            if (i < text.size() && !IsSpace(text[i]))
                return Fail(text, i, "expected a line break after a move");
        } else {
            // Step 1 (position string). A column letter, then a row number 1-15.
            const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
            if (lower < 'a' || lower >= 'a' + kBoardSize)
                return Fail(text, i, "expected a column letter a-o");
            p.x = lower - 'a';
            ++i;
            // ReadNumber moves `i`, so the row's start is kept for the error: "h16" is reported at
            // the 1, not after the 6.
            const std::size_t rowAt = i;
            const int row = ReadNumber(text, i, 2);
            if (row < 0) return Fail(text, rowAt, "expected a row number 1-15");
            if (row < 1 || row > kBoardSize) return Fail(text, rowAt, "row off the board");
            p.y = kBoardSize - row;
        }
        // Step 2. On the board, free, and not past a full board.
        if (!OnBoard(p)) return Fail(text, start, "point off the board");
        // The board check has to come first, because this index is used on `taken` unchecked.
        const auto cell = static_cast<std::size_t>(CellIndex(p));
        if (taken[cell]) return Fail(text, start, "point played twice");
        taken[cell] = true;
        result.moves.push_back(p);
    }
    // Blank text ends here with ok true and no moves, so callers must check for an empty list
    // themselves.
    return result;
}
