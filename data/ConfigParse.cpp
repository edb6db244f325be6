/*
 * Cleans and splits the text of table cells. Both number lists share one template, which splits
 * with ToStringList and parses each part strictly, stopping at the first bad one.
 */
#include "data/ConfigParse.h"

#include <charconv>

namespace {

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    std::size_t at = 0;
    while ((at = text.find(from, at)) != std::string::npos) {
        text.replace(at, from.size(), to);
        // Steps past the inserted text so that it is not searched again. The search text must not
        // be empty, or the loop would not end.
        at += to.size();
    }
    return text;
}

// Whole-text decimal parse; a sign is allowed only where the type has one.
template <class T>
bool ParseDecimal(std::string_view s, T& out) {
    // from_chars takes a minus only for signed types, so "-1" fails as unsigned.
    if (s.empty() || s.front() == '+') return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // Both tests matter: "12x" parses as 12 but stops early, and a number too large for T sets ec.
    return ec == std::errc() && end == s.data() + s.size();
}

template <class T>
std::variant<std::vector<T>, ConfigParse::ListError> ToNumberList(std::string_view str, char factor) {
    std::vector<T> numbers;
    auto parts = ConfigParse::ToStringList(str, factor);
    if (!parts) return numbers;
    for (std::size_t i = 0; i < parts->size(); ++i) {
        const std::string& part = (*parts)[i];
        // Empty parts are skipped but still counted, so "1,,x" reports x as element 3.
        if (part.empty()) continue;
        T value{};
        if (!ParseDecimal(part, value)) return ConfigParse::ListError{part, i};
        numbers.push_back(value);
    }
    return numbers;
}

}  // namespace

std::string ConfigParse::ReplaceNewLineSymbol(std::string_view str) {
    return ReplaceAll(ReplaceAll(std::string(str), "\\n", "\n"), "/n", "\n");
}

bool ConfigParse::StringIsNull(const std::string* str) {
    return str == nullptr || StringIsNull(*str);
}

bool ConfigParse::StringIsNull(std::string_view str) {
    return str.empty() || str == "0";
}

std::string ConfigParse::DelQuotationMarks(std::string_view str) {
    if (str.empty() || str.front() != '"') return std::string(str);
    // A lone quote has no last character left to drop.
    if (str.size() == 1) return {};
    return std::string(str.substr(1, str.size() - 2));
}

std::optional<std::vector<std::string>> ConfigParse::ToStringList(std::string_view str, char factor) {
    // The whole text "0" counts as no list, so a number list cannot hold a single 0 this way;
    // "0,5" gives both numbers.
    if (StringIsNull(str)) return std::nullopt;
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        std::size_t cut = str.find(factor, start);
        if (cut == std::string_view::npos) {
            parts.emplace_back(str.substr(start));
            break;
        }
        parts.emplace_back(str.substr(start, cut - start));
        start = cut + 1;
    }
    // Only one trailing empty part goes: "a,b," gives a and b, while "a,," keeps one empty part
    // after a.
    if (!parts.empty() && parts.back().empty()) parts.pop_back();
    return parts;
}

std::variant<std::vector<std::int32_t>, ConfigParse::ListError> ConfigParse::ToIntList(std::string_view str,
                                                                                       char factor) {
    return ToNumberList<std::int32_t>(str, factor);
}

std::variant<std::vector<std::uint32_t>, ConfigParse::ListError> ConfigParse::ToUintList(std::string_view str,
                                                                                         char factor) {
    return ToNumberList<std::uint32_t>(str, factor);
}

std::string ConfigParse::ListError::ToString() const {
    return "element " + std::to_string(index + 1) + " ('" + element + "') is not a number";
}
