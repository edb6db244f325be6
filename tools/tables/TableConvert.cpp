/*
 * Converts one CSV table to JSON text in stages: the file stem selects a schema, ParseCsv splits
 * the text, the header is matched to the schema's columns, and the cells are then checked and
 * stored. Problems gather in the returned Conversion, so one run can report many bad cells. An
 * unknown table, a syntax error or an empty file ends the work at once, while header and row
 * errors are collected first and stop it at the end of their stage. The JSON is filled in only
 * when no error was found.
 */
#include "tools/tables/TableConvert.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>

#include "tools/tables/Csv.h"
#include "tools/tables/TableSchema.h"

namespace tablegen {
namespace {

// Strips spaces and tabs only. The result is a view into the caller's characters, so it must not
// outlive them.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Accepts both slash styles, whatever the platform; a name without a slash comes back whole.
std::string_view Basename(std::string_view fileName) {
    if (auto slash = fileName.find_last_of("/\\"); slash != std::string_view::npos)
        fileName.remove_prefix(slash + 1);
    return fileName;
}

// The directory goes first, so a dot in a folder name is not taken for the extension. Only the
// last dot cuts: "a/b.c.csv" gives "b.c".
std::string_view Stem(std::string_view fileName) {
    fileName = Basename(fileName);
    if (auto dot = fileName.rfind('.'); dot != std::string_view::npos) fileName = fileName.substr(0, dot);
    return fileName;
}

bool ValidUtf8(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the number of continuation bytes: 0xC3 >> 5 is 6, so one
        // more byte follows. A stray continuation byte such as 0x80 matches no case and gives -1.
        int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        // For a multi-byte character the bound reduces to i + extra >= size, meaning the text ends
        // too early; for ASCII it is never met.
        if (extra < 0 || i + static_cast<size_t>(extra) >= s.size() + 1 - (extra > 0 ? 1 : 0)) return false;
        for (int k = 1; k <= extra; ++k)
            if ((static_cast<unsigned char>(s[i + static_cast<size_t>(k)]) >> 6) != 0x2) return false;
        i += static_cast<size_t>(extra) + 1;
    }
    return true;
}

// Parses a whole cell as an integer of type T; false when it is not one or out of range.
template <class T>
bool ParseInteger(std::string_view s, T& out) {
    if (s.empty() || s.front() == '+') return false;
    // from_chars stops at the first character it cannot use, so "12x" parses as 12 and is refused
    // only by the end check below. A minus sign is accepted for signed types only, which makes
    // "-1" fail for a U32.
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

bool ParseFloat(std::string_view s, float& out) {
    if (s.empty() || s.front() == '+') return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // from_chars also reads "inf" and "nan", which JSON numbers cannot express, hence the finite
    // check.
    return ec == std::errc() && end == s.data() + s.size() && std::isfinite(out);
}

// Checks one cell against its column and stores it into `record`; returns the problem text.
std::string ConvertCell(const ColumnSchema& column, std::string_view raw, nlohmann::ordered_json& record) {
    // Numbers are parsed from the trimmed cell, but messages quote it untrimmed, so stray
    // characters show. The record gains a key only when the cell passes.
    switch (column.type) {
        case CellType::U32: {
            std::uint32_t v = 0;
            std::string_view s = Trim(raw);
            if (!ParseInteger(s, v)) {
                if (s.empty()) return "empty, needs an " + std::string(CellTypeName(column.type));
                return "'" + std::string(raw) + "' is not an " + std::string(CellTypeName(column.type)) +
                       " (0 to 4294967295)";
            }
            record[column.name] = v;
            return {};
        }
        case CellType::I32: {
            std::int32_t v = 0;
            std::string_view s = Trim(raw);
            if (!ParseInteger(s, v)) {
                if (s.empty()) return "empty, needs a " + std::string(CellTypeName(column.type));
                return "'" + std::string(raw) + "' is not a " + std::string(CellTypeName(column.type));
            }
            record[column.name] = v;
            return {};
        }
        case CellType::F32: {
            float v = 0;
            std::string_view s = Trim(raw);
            if (!ParseFloat(s, v)) {
                if (s.empty()) return "empty, needs a number";
                return "'" + std::string(raw) + "' is not a number";
            }
            record[column.name] = v;
            return {};
        }
        case CellType::Text:
            if (!ValidUtf8(raw)) return "not valid UTF-8 (save the spreadsheet as UTF-8)";
            if (column.required && Trim(raw).empty()) return "empty; this column needs a text";
            // Trimming served only the emptiness test; the text is stored with its outer spaces
            // intact.
            record[column.name] = std::string(raw);
            return {};
    }
    return {};
}

}  // namespace

std::string Problem::Text() const {
    std::string out = file;
    if (line > 0) out += ":" + std::to_string(line);
    out += ": ";
    if (row > 0) out += "row " + std::to_string(row);
    if (!column.empty()) out += std::string(row > 0 ? ", " : "") + "column '" + column + "'";
    if (row > 0 || !column.empty()) out += ": ";
    out += message;
    return out;
}

bool Conversion::Ok() const {
    for (const auto& p : problems)
        if (p.error) return false;
    return true;
}

Conversion ConvertTable(std::string_view fileName, std::string_view csv) {
    Conversion out;
    const std::string file(Basename(fileName));
    out.tableName = std::string(Stem(fileName));
    auto problem = [&](int line, int row, std::string column, std::string message, bool error = true) {
        out.problems.push_back({file, line, row, std::move(column), std::move(message), error});
    };

    // 1. Which table: the file stem names the record class.
    const TableSchema* schema = FindSchemaForStem(out.tableName);
    if (schema == nullptr) {
        problem(0, 0, "",
                "no table is called '" + out.tableName +
                    "' (known: ConstStringData, AILevelData, "
                    "BigLevelData_1, SmallLevelData_1, RuleData_1, PvpNameData)");
        return out;
    }

    // 2. Syntax.
    CsvResult parsed = ParseCsv(csv);
    if (!parsed.error.empty()) {
        problem(parsed.errorLine, 0, "", parsed.error);
        return out;
    }
    if (parsed.rows.empty()) {
        problem(0, 0, "", "the file is empty; the first line must name the columns");
        return out;
    }

    // 3. Header: every column exactly once, nothing unknown; map header positions to columns.
    const CsvRow& header = parsed.rows.front();
    std::map<std::string, size_t> position;
    for (size_t c = 0; c < header.fields.size(); ++c) {
        std::string name(Trim(header.fields[c]));
        bool known = false;
        for (const auto& col : schema->columns) known = known || col.name == name;
        if (!known) {
            problem(header.line, 0, name,
                    "unknown column (column " + std::to_string(c + 1) + " of the header)");
        } else if (!position.emplace(name, c).second) {
            // emplace leaves the existing entry alone, so the first position stays recorded.
            problem(header.line, 0, name, "appears twice in the header");
        }
    }
    for (const auto& col : schema->columns)
        if (!position.count(col.name)) problem(header.line, 0, col.name, "is missing from the header");
    // The row stage relies on this stop: position[col.name] would silently insert 0 for a column
    // missing from the header.
    if (!out.Ok()) return out;

    // 4. Rows: each cell checked and converted; duplicate ids noted.
    nlohmann::ordered_json records = nlohmann::ordered_json::array();
    std::map<std::uint32_t, int> firstRowOfId;
    for (size_t r = 1; r < parsed.rows.size(); ++r) {
        const CsvRow& row = parsed.rows[r];
        // Index 0 is the header, so r is already the 1-based data row. ParseCsv drops blank lines,
        // so this number can lag behind the file line.
        const int rowNumber = static_cast<int>(r);
        if (row.fields.size() > header.fields.size()) {
            problem(row.line, rowNumber, "",
                    std::to_string(row.fields.size()) + " fields, but the header names " +
                        std::to_string(header.fields.size()) + " columns (quote a field that holds a comma)");
            continue;
        }
        nlohmann::ordered_json record = nlohmann::ordered_json::object();
        bool rowOk = true;
        // Going by schema order, not header order, fixes the key order of the output, since
        // ordered_json keeps insertion order.
        for (const auto& col : schema->columns) {
            size_t at = position[col.name];
            // A short row is reported once for each column whose header position lies beyond its
            // end.
            if (at >= row.fields.size()) {
                problem(row.line, rowNumber, col.name,
                        "missing (the row has only " + std::to_string(row.fields.size()) + " of " +
                            std::to_string(header.fields.size()) + " fields)");
                rowOk = false;
                continue;
            }
            std::string message = ConvertCell(col, row.fields[at], record);
            if (!message.empty()) {
                problem(row.line, rowNumber, col.name, message);
                rowOk = false;
            }
        }
        if (!rowOk) continue;
        // Reached only when every cell converted, so the id exists; each schema's first column is
        // a U32, matching the type read here.
        const auto id = record[schema->columns.front().name].get<std::uint32_t>();
        // A failed emplace leaves the first row number in place, so a third copy also cites the
        // first. This is a warning only, and the duplicate record is still written.
        if (auto [it, fresh] = firstRowOfId.emplace(id, rowNumber); !fresh) {
            problem(row.line, rowNumber, schema->columns.front().name,
                    "duplicate id " + std::to_string(id) + "; row " + std::to_string(it->second) +
                        " has it first and the game keeps that one",
                    false);
        }
        records.push_back(std::move(record));
    }
    if (!out.Ok()) return out;

    // 5. The table file: one record per line keeps diffs of generated files readable.
    out.records = static_cast<int>(records.size());
    // The record name carries no game type suffix: BigLevelData_1.csv yields "BigLevelDataConfig".
    // The file name goes through dump() to be quoted and escaped.
    std::string json = "{\n  \"table\": \"" + schema->record + "Config\",\n  \"record\": \"" +
                       schema->record + "\",\n  \"source\": " + nlohmann::json(file).dump() +
                       ",\n  \"records\": [";
    for (size_t i = 0; i < records.size(); ++i) {
        json += i == 0 ? "\n    " : ",\n    ";
        // An indent of -1 puts the record on a single line; the strict handler throws on invalid
        // UTF-8 instead of replacing it.
        json += records[i].dump(-1, ' ', false, nlohmann::json::error_handler_t::strict);
    }
    json += records.empty() ? "]\n}\n" : "\n  ]\n}\n";
    out.json = std::move(json);
    return out;
}

}  // namespace tablegen
