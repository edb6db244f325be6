#pragma once
// Text helpers for table cells: line-break symbols, "null" cells and separated lists.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// Static helpers the table fix-ups and their readers use on cell texts.
class ConfigParse {
public:
    // Every two-character "\n" (backslash, n) becomes a line break, then every "/n" too.
    static std::string ReplaceNewLineSymbol(std::string_view str);
    // True for no text at all, an empty text, or the text "0" (how spreadsheets mark "none").
    static bool StringIsNull(const std::string* str);
    static bool StringIsNull(std::string_view str);
    // Drops the first and the last character when the first one is a double quote.
    static std::string DelQuotationMarks(std::string_view str);
    // Split at `factor`; no list for a null-like text; a trailing empty element is dropped.
    static std::optional<std::vector<std::string>> ToStringList(std::string_view str, char factor = ',');

    // A parse failure of a list cell: the element that is not a number and its position.
    struct ListError {
        std::string element;
        std::size_t index = 0;  // 0-based position in the list
        std::string ToString() const;
    };
    // Every non-empty element as a decimal 32-bit integer, in order; an empty list for a
    // null-like text. A non-numeric element is an error.
    static std::variant<std::vector<std::int32_t>, ListError> ToIntList(std::string_view str,
                                                                        char factor = ',');
    static std::variant<std::vector<std::uint32_t>, ListError> ToUintList(std::string_view str,
                                                                          char factor = ',');
};
