// The cell helpers of the tables: line-break symbols, null-like cells, quotes and lists.
#include <gtest/gtest.h>

#include "data/ConfigParse.h"

namespace {

// Checks the helpers that turn the raw text of one table cell into display text, a string list or
// a number list. An empty cell and a lone "0" both count as nothing, and the list functions follow
// that rule. A string list then has no value at all, while a number list is empty. Number lists
// return either the numbers or a ListError naming the bad element, so callers must check which one
// they hold.
TEST(ConfigParse, ReplaceNewLineSymbolTurnsBothSymbolsIntoLineBreaks) {
    struct Case {
        const char* in;
        const char* out;
    };
    // In these literals \\n is a backslash followed by an n, as an author types it in a cell, and
    // \n is a real line break. A slash or backslash before another letter stays.
    const Case cases[] = {
        {"第一行\\n第二行", "第一行\n第二行"},
        {"one/ntwo", "one\ntwo"},
        {"a\\nb/nc", "a\nb\nc"},
        {"\\n\\n", "\n\n"},
        {"no breaks, a/b and a\\b", "no breaks, a/b and a\\b"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(ConfigParse::ReplaceNewLineSymbol(c.in), c.out) << c.in;
}

TEST(ConfigParse, StringIsNullForNothingEmptyAndZero) {
    // The cast selects the pointer overload, the one that accepts a missing string.
    EXPECT_TRUE(ConfigParse::StringIsNull(static_cast<const std::string*>(nullptr)));
    const std::string zero = "0";
    EXPECT_TRUE(ConfigParse::StringIsNull(&zero));
    EXPECT_TRUE(ConfigParse::StringIsNull(""));
    EXPECT_TRUE(ConfigParse::StringIsNull("0"));
    // Only the exact text "0" is null-like: nothing is trimmed or read as a number, so "00" and "
    // " are content.
    for (const char* notNull : {"00", " ", "0,", "1", "a"})
        EXPECT_FALSE(ConfigParse::StringIsNull(notNull)) << notNull;
}

TEST(ConfigParse, DelQuotationMarksLooksOnlyAtTheFirstCharacter) {
    EXPECT_EQ(ConfigParse::DelQuotationMarks("\"abc\""), "abc");
    EXPECT_EQ(ConfigParse::DelQuotationMarks("\"abcd"), "abc");  // the last one goes, whatever it is
    EXPECT_EQ(ConfigParse::DelQuotationMarks("abc\""), "abc\"");
    EXPECT_EQ(ConfigParse::DelQuotationMarks(""), "");
    // A lone quote is both first and last character, so removing both ends must stop at the empty
    // string.
    EXPECT_EQ(ConfigParse::DelQuotationMarks("\""), "");
}

TEST(ConfigParse, ToStringListDropsOnlyATrailingEmptyElement) {
    using List = std::vector<std::string>;
    EXPECT_EQ(ConfigParse::ToStringList("12,34,"), (List{"12", "34"}));
    EXPECT_EQ(ConfigParse::ToStringList("12,34"), (List{"12", "34"}));
    // The split gives "a", "" and ""; only the last one is dropped, so an empty element in the
    // middle keeps its place.
    EXPECT_EQ(ConfigParse::ToStringList("a,,"), (List{"a", ""}));
    EXPECT_EQ(ConfigParse::ToStringList(",a"), (List{"", "a"}));
    EXPECT_EQ(ConfigParse::ToStringList("a|b|", '|'), (List{"a", "b"}));
    EXPECT_EQ(ConfigParse::ToStringList("a,b", '|'), (List{"a,b"}));
    EXPECT_FALSE(ConfigParse::ToStringList("0").has_value());
    EXPECT_FALSE(ConfigParse::ToStringList("").has_value());
}

TEST(ConfigParse, NumberListsParseEveryNonEmptyElement) {
    using Ints = std::vector<std::int32_t>;
    using Uints = std::vector<std::uint32_t>;
    EXPECT_EQ(std::get<Ints>(ConfigParse::ToIntList("")), Ints{});
    // A cell holding just 0 means no entries, not a list with the number 0.
    EXPECT_EQ(std::get<Ints>(ConfigParse::ToIntList("0")), Ints{});
    EXPECT_EQ(std::get<Ints>(ConfigParse::ToIntList("1,-2,3,")), (Ints{1, -2, 3}));
    // Empty elements are skipped anywhere, unlike in ToStringList, so positions in the result can
    // shift against the text.
    EXPECT_EQ(std::get<Ints>(ConfigParse::ToIntList("1,,2")), (Ints{1, 2}));
    EXPECT_EQ(std::get<Ints>(ConfigParse::ToIntList("-2147483648,2147483647")), (Ints{INT32_MIN, INT32_MAX}));
    EXPECT_EQ(std::get<Uints>(ConfigParse::ToUintList("10001;10002", ';')), (Uints{10001, 10002}));
    EXPECT_EQ(std::get<Uints>(ConfigParse::ToUintList("4294967295")), (Uints{4294967295u}));
}

TEST(ConfigParse, NumberListsReportTheElementThatIsNotANumber) {
    struct Case {
        const char* in;
        bool isUnsigned;
        // Counted from zero: in "1,x,3" the bad element has index 1.
        std::size_t index;
        const char* element;
    };
    // Parsing is strict: a leading space, a plus sign or a fraction is an error. So is a value one
    // past the range, such as 2147483648 for signed or 4294967296 for unsigned, instead of
    // wrapping round.
    const Case cases[] = {
        {"1,x,3", false, 1, "x"}, {"1, 2", false, 1, " 2"}, {"2147483648", false, 0, "2147483648"},
        {"+1", false, 0, "+1"},   {"5,-1", true, 1, "-1"},  {"4294967296", true, 0, "4294967296"},
        {"1.5", true, 0, "1.5"},
    };
    for (const auto& c : cases) {
        ConfigParse::ListError error;
        if (c.isUnsigned) {
            auto r = ConfigParse::ToUintList(c.in);
            ASSERT_TRUE(std::holds_alternative<ConfigParse::ListError>(r)) << c.in;
            error = std::get<ConfigParse::ListError>(r);
        } else {
            auto r = ConfigParse::ToIntList(c.in);
            ASSERT_TRUE(std::holds_alternative<ConfigParse::ListError>(r)) << c.in;
            error = std::get<ConfigParse::ListError>(r);
        }
        EXPECT_EQ(error.index, c.index) << c.in;
        EXPECT_EQ(error.element, c.element) << c.in;
    }
}

}  // namespace
