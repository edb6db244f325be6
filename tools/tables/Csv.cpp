/*
 * Splits CSV text into records in one forward pass, with one index moving over the characters and
 * a separate counter tracking the physical line for error messages. The outer loop builds one row
 * per turn and the inner loop one field, read as quoted or unquoted according to its first
 * character. The first syntax error ends the parse at once, with the rows completed before it
 * still in the result.
 */
#include "tools/tables/Csv.h"

namespace tablegen {

CsvResult ParseCsv(std::string_view text) {
    CsvResult result;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);

    int line = 1;
    size_t i = 0;
    const size_t n = text.size();
    while (i < n) {
        CsvRow row;
        row.line = line;
        std::string field;
        bool rowDone = false;
        while (!rowDone) {
            field.clear();
            if (i < n && text[i] == '"') {
                // Quoted field: runs to the matching quote; "" is one quote.
                const int startLine = line;
                ++i;
                bool closed = false;
                while (i < n) {
                    char c = text[i];
                    if (c == '"') {
                        if (i + 1 < n && text[i + 1] == '"') {
                            field += '"';
                            i += 2;
                            continue;
                        }
                        ++i;
                        closed = true;
                        break;
                    }
                    // A line break inside quotes is data, but it still advances the counter so
                    // that later rows report their true line.
                    if (c == '\n') ++line;
                    field += c;
                    ++i;
                }
                if (!closed) {
                    result.error = "a quoted field is never closed";
                    result.errorLine = startLine;
                    return result;
                }
                if (i < n && text[i] != ',' && text[i] != '\n' && text[i] != '\r') {
                    result.error = "text after a closing quote (write a quote inside a quoted field as \"\")";
                    result.errorLine = line;
                    return result;
                }
            } else {
                while (i < n && text[i] != ',' && text[i] != '\n' && text[i] != '\r') {
                    if (text[i] == '"') {
                        result.error = "a quote inside an unquoted field (quote the whole field)";
                        result.errorLine = line;
                        return result;
                    }
                    field += text[i++];
                }
            }
            row.fields.push_back(field);
            if (i >= n) {
                rowDone = true;
            } else if (text[i] == ',') {
                // Stepping over the comma leaves the row open, so "a," at the end of the text
                // still yields a second, empty field.
                ++i;
            } else {
                // CRLF, LF and a lone CR each count as one row end.
                if (text[i] == '\r') ++i;
                if (i < n && text[i] == '\n') ++i;
                ++line;
                rowDone = true;
            }
        }
        // A line holding only "" is skipped too, while a lone comma gives two empty fields and is
        // kept.
        const bool blank = row.fields.size() == 1 && row.fields[0].empty();
        if (!blank) result.rows.push_back(std::move(row));
    }
    return result;
}

}  // namespace tablegen
