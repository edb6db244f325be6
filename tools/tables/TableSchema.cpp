/*
 * Holds the fixed list of table layouts and answers lookups against it. A file stem is reduced to
 * a record name, which is then compared exactly, case included, with each entry in turn. The
 * result points into the one shared list, so callers must not free it.
 */
#include "tools/tables/TableSchema.h"

#include <cctype>

namespace tablegen {

const std::vector<TableSchema>& AllSchemas() {
    using T = CellType;
    // Built on the first call and kept until the program exits, so references and pointers into it
    // stay valid between calls. A trailing false marks a text column that may be empty; columns
    // without it are required.
    static const std::vector<TableSchema> schemas = {
        {"ConstStringData", {{"ID", T::U32}, {"CN", T::Text}, {"EN", T::Text}, {"des", T::Text, false}}},
        {"AILevelData",
         {{"ID", T::U32}, {"NameCn", T::Text}, {"NameEn", T::Text}, {"Step", T::I32}, {"Time", T::I32}}},
        {"BigLevelData",
         {{"ID", T::U32},
          {"NameCN", T::Text},
          {"NameEN", T::Text},
          {"UnlockLevel", T::U32},
          {"LevelNum", T::I32},
          {"Deep", T::I32}}},
        {"SmallLevelData",
         {{"ID", T::U32},
          {"NameCN", T::Text},
          {"NameEN", T::Text},
          {"DataID", T::U32},
          {"IsBoss", T::I32},
          {"OffsetX", T::F32}}},
        {"RuleData",
         {{"ID", T::U32},
          {"NameCN", T::Text},
          {"NameEN", T::Text},
          {"WordID", T::Text},
          {"ChessboardID", T::Text}}},
        {"PvpNameData", {{"ID", T::U32}, {"NameCN", T::Text}, {"NameEN", T::Text}}},
        {"OpeningData",
         {{"ID", T::U32},
          {"Code", T::Text},
          {"NameEN", T::Text},
          {"NameJP", T::Text},
          {"NameCN", T::Text},
          {"Move1", T::Text},
          {"Move2", T::Text},
          {"Move3", T::Text}}},
        {"TestConfigData", {{"ID", T::U32}, {"Name", T::Text}, {"Content", T::Text, false}}},
    };
    return schemas;
}

const TableSchema* FindSchemaForStem(std::string_view stem) {
    // Strip a "_<digits>" game-type suffix when there is one.
    std::string_view record = stem;
    // Only the last underscore counts, and something must follow it: "RuleData_1" gives
    // "RuleData", while "RuleData_" stays whole and "RuleData_1_2" becomes "RuleData_1", so
    // neither of those matches.
    if (auto cut = stem.rfind('_'); cut != std::string_view::npos && cut + 1 < stem.size()) {
        bool digits = true;
        // The cast matters because isdigit is undefined for negative char values, which non-ASCII
        // bytes can produce.
        for (char c : stem.substr(cut + 1)) digits = digits && std::isdigit(static_cast<unsigned char>(c));
        if (digits) record = stem.substr(0, cut);
    }
    for (const auto& schema : AllSchemas())
        if (schema.record == record) return &schema;
    return nullptr;
}

std::string_view CellTypeName(CellType type) {
    switch (type) {
        case CellType::U32:
            return "unsigned 32-bit integer";
        case CellType::I32:
            return "32-bit integer";
        case CellType::F32:
            return "number";
        case CellType::Text:
            return "text";
    }
    // Reached only by a value outside the enumerators; without it the function would run off its
    // end, which is undefined.
    return "text";
}

}  // namespace tablegen
