#pragma once
// Games and positions as text: a position string ("h8i9j10": column letter a-o from the left,
// row number 1-15 from the bottom as the board is labelled, stones in the order played, Black
// first) and a Gomocup-style move list (one "x,y" a line, 0-based, y from the top as the
// protocol counts). Both read back into the same moves. Opening books that count rows from the
// top give the same position mirrored top to bottom, which plays exactly alike.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "framework/Types.h"

// The moves read from a text, or where the text first goes wrong.
struct PositionParse {
    std::vector<BoardPoint> moves;
    bool ok = true;
    std::size_t errorOffset = 0;  // byte offset of the first wrong character
    std::string errorText;        // that character (a whole UTF-8 sequence), or "" at the end
    std::string reason;           // what was wrong, in English, for the log
};

// "h8i9j10"; points off the board are skipped (a move list never holds them).
std::string FormatPosition(const std::vector<BoardPoint>& moves);
// "7,7\n8,8\n..." (0-based x,y, a line each, the last line ended too).
std::string FormatMoveList(const std::vector<BoardPoint>& moves);

// Reads either form. Spaces, tabs, line breaks and commas between stones of a position string
// are allowed; every stone must be on the board and played once (so at most 225 stones).
PositionParse ParsePosition(std::string_view text);

// A game as the copy buttons put it on the clipboard: the position string, a blank line, then
// the move list (what FirstBlock below reads back).
std::string FormatCopiedGame(const std::vector<BoardPoint>& moves);

// What a paste holds: a copied game has its position string, a blank line, then its move list,
// so only the first block of the text is read (the offsets count in that block).
std::string FirstBlock(std::string text);
