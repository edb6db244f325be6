// Games and positions as text: both forms round-trip, and bad text names its first wrong character.
#include <gtest/gtest.h>

#include "game/PositionText.h"

namespace {

TEST(PositionText, FormatsBothFormsAndReadsThemBack) {
    const std::vector<BoardPoint> moves = {{7, 7}, {8, 8}, {9, 9}, {0, 14}, {14, 0}};
    EXPECT_EQ(FormatPosition(moves), "h8i7j6a1o15");
    EXPECT_EQ(FormatMoveList(moves), "7,7\n8,8\n9,9\n0,14\n14,0\n");
    for (const std::string& text : {FormatPosition(moves), FormatMoveList(moves)}) {
        const PositionParse parsed = ParsePosition(text);
        ASSERT_TRUE(parsed.ok) << text << ": " << parsed.reason;
        EXPECT_EQ(parsed.moves, moves) << text;
    }
    EXPECT_EQ(FormatPosition({}), "");
    EXPECT_TRUE(ParsePosition("  ").ok);
}

TEST(PositionText, AcceptsTheUsualVariants) {
    const std::vector<BoardPoint> h8i7 = {{7, 7}, {8, 8}};
    for (const char* text :
         {"H8I7", "h8, i7", " h8\ni7\n", "7,7\n8,8", "7,7,1\n8,8,2\n", "\n7,7\r\n8,8\r\n"}) {
        const PositionParse parsed = ParsePosition(text);
        ASSERT_TRUE(parsed.ok) << text << ": " << parsed.reason;
        EXPECT_EQ(parsed.moves, h8i7) << text;
    }
}

TEST(PositionText, APasteReadsTheFirstBlockOfACopiedGame) {
    const std::vector<BoardPoint> moves = {{7, 7}, {8, 8}, {9, 9}};
    const std::string copied = FormatCopiedGame(moves);
    const PositionParse parsed = ParsePosition(FirstBlock(copied));
    ASSERT_TRUE(parsed.ok) << parsed.reason;
    EXPECT_EQ(parsed.moves, moves);
    EXPECT_EQ(FirstBlock("\r\n\n7,7\r\n8,8\r\n"), "\n\n7,7\n8,8\n");
    EXPECT_EQ(FirstBlock(" \n "), "");
    EXPECT_EQ(FirstBlock("h8\r\n\r\nx"), "h8");
}

TEST(PositionText, NamesTheFirstWrongCharacter) {
    struct Case {
        const char* text;
        std::size_t offset;
        const char* character;
    };
    const Case cases[] = {
        {"h8i9x3", 4, "x"},       // column past o
        {"h8i", 3, ""},           // row missing at the end
        {"h0", 1, "0"},           // row 0
        {"h16", 1, "1"},          // row past 15
        {"h8h8", 2, "h"},         // played twice
        {"h8;i9", 2, ";"},        // stray punctuation
        {"h8五i9", 2, "五"},      // a whole UTF-8 character is named
        {"7,7\n8;8\n", 5, ";"},   // move list without its comma
        {"7,7\n15,0\n", 4, "1"},  // move list off the board
        {"7,7\n7,7\n", 4, "7"},   // move list, played twice
        {"7,7 x\n", 4, "x"},      // move list with trailing junk
    };
    for (const Case& c : cases) {
        const PositionParse parsed = ParsePosition(c.text);
        EXPECT_FALSE(parsed.ok) << c.text;
        EXPECT_EQ(parsed.errorOffset, c.offset) << c.text << ": " << parsed.reason;
        EXPECT_EQ(parsed.errorText, c.character) << c.text;
        EXPECT_FALSE(parsed.reason.empty()) << c.text;
    }
}

}  // namespace
