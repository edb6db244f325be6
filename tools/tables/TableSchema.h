#pragma once
// The columns of every configuration table the game loads, as the converter checks them.
// The record classes in data/ read the same fields; a test keeps the two lists in step.
#include <string>
#include <string_view>
#include <vector>

namespace tablegen {

// The cell types a column may hold; they become JSON numbers or strings.
enum class CellType { U32, I32, F32, Text };

// One column of a table: its header name, its type and whether it may be left empty.
struct ColumnSchema {
    std::string name;
    CellType type = CellType::Text;
    bool required = true;  // text: must not be empty; numbers are always required
};

// One table: the record class it holds and its columns in file order; the first is the id.
struct TableSchema {
    std::string record;  // e.g. "BigLevelData"
    std::vector<ColumnSchema> columns;
};

// Every record type the game knows, by record name.
const std::vector<TableSchema>& AllSchemas();

// The schema for a source file's stem ("BigLevelData_1" -> BigLevelData), or null.
// A stem is a record name, optionally followed by "_" and a game type number.
const TableSchema* FindSchemaForStem(std::string_view stem);

std::string_view CellTypeName(CellType type);

}  // namespace tablegen
