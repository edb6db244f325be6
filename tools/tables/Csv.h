#pragma once
// A small RFC 4180 reader for the table spreadsheets: quoted fields, doubled quotes,
// line breaks inside quotes, CRLF or LF, an optional UTF-8 byte-order mark.
#include <string>
#include <string_view>
#include <vector>

namespace tablegen {

// One record of a CSV file with the line it starts on (1-based).
struct CsvRow {
    int line = 0;
    std::vector<std::string> fields;
};

// The rows of a file, or the first syntax error with its line.
struct CsvResult {
    std::vector<CsvRow> rows;
    std::string error;  // empty on success
    int errorLine = 0;
};

// Splits `text` into rows; blank lines are skipped.
CsvResult ParseCsv(std::string_view text);

}  // namespace tablegen
