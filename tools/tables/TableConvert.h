#pragma once
// Turns one table spreadsheet (CSV) into the JSON table file the game loads, checking every
// cell against the table's columns. Problems name the file, the line, the row and the column.
#include <string>
#include <string_view>
#include <vector>

namespace tablegen {

// One problem found in a source file.
struct Problem {
    std::string file;
    int line = 0;        // line in the file where the row starts; 0 for the whole file
    int row = 0;         // data row, 1 = the first row under the header; 0 for the header
    std::string column;  // column name, empty when the problem is not about one column
    std::string message;
    bool error = true;  // false: a warning (a duplicate id)

    std::string Text() const;  // "file:line: row R, column 'C': message" (no severity)
};

// The outcome of converting one file.
struct Conversion {
    std::string tableName;  // the file stem, e.g. "BigLevelData_1": Config/<tableName>
    std::string json;       // the table file; empty when there were errors
    int records = 0;
    std::vector<Problem> problems;

    bool Ok() const;  // no errors (warnings allowed)
};

// Converts `csv`, read from a file named `fileName` (its stem picks the table).
Conversion ConvertTable(std::string_view fileName, std::string_view csv);

}  // namespace tablegen
