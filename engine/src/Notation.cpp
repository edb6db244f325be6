/*
 * Turns packed points into text and parses move lists back, skipping spaces and commas and
 * checking each point against the given board size.
 */
#include "engine/src/Notation.h"

#include <cctype>

namespace gomoku {

std::string PosToText(Pos p) {
    if (p == kNoPos) return "none";
    return std::string(1, static_cast<char>('a' + PosX(p))) + std::to_string(PosY(p) + 1);
}

bool ParseMoves(std::string_view text, int size, std::vector<Pos>& out, std::string& error) {
    out.clear();
    size_t i = 0;
    while (i < text.size()) {
        char ch = text[i];
        if (std::isspace(static_cast<unsigned char>(ch)) || ch == ',') {
            ++i;
            continue;
        }
        char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        if (lower < 'a' || lower > 'z') {
            error = "expected a column letter at offset " + std::to_string(i);
            return false;
        }
        int x = lower - 'a';
        size_t start = ++i;
        int row = 0;
        // Three digits at most keep row from overflowing; a fourth is then met where a column
        // letter is expected and fails.
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) && i - start < 3)
            row = row * 10 + (text[i++] - '0');
        if (i == start) {
            error = "expected a row number at offset " + std::to_string(start);
            return false;
        }
        // "h8" gives x = 7, y = 7; row 0 gives y = -1 and is refused below.
        int y = row - 1;
        if (x >= size || y < 0 || y >= size) {
            error = "point off the board at offset " + std::to_string(start - 1);
            return false;
        }
        // Points stored before a later error stay in out, so a false return can leave a partial
        // list.
        out.push_back(MakePos(x, y));
    }
    return true;
}

}  // namespace gomoku
