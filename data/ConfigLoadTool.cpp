/*
 * Turns a table's resource path into checked JSON records and then into typed fields. The header's
 * LoadConfig drives it: ResourcePath names the file, ReadTable fetches its text, ReadTableRecords
 * checks the envelope, and one FieldReader per record is handed to VisitFields, which calls the
 * overload matching each field's type. Failures travel back as values, and one bad field rejects
 * the whole table. The replaceable table source is the only state shared between loads.
 */
#include "data/ConfigLoadTool.h"

#include <cmath>
#include <limits>

#include "runtime/core/Assets.h"
#include "runtime/core/Log.h"

namespace {

ConfigLoadTool::TableSource& Source() {
    static ConfigLoadTool::TableSource source;
    return source;
}

// Index is 0-based while messages count from 1, so index 2 reads "record 3".
std::string RecordPlace(std::size_t index, const char* field) {
    return "record " + std::to_string(index + 1) + ", field '" + field + "'";
}

}  // namespace

void ConfigLoadTool::SetTableSource(TableSource source) {
    Source() = std::move(source);
}

rt::Result<std::string> ConfigLoadTool::ReadTable(const std::string& resourcePath) {
    // An empty std::function tests false here; calling it would throw instead of falling back to
    // the assets.
    if (Source()) return Source()(resourcePath);
    return rt::Assets::ReadText(resourcePath, {".json"});
}

std::string ConfigLoadTool::ResourcePath(std::string_view recordName, GameType gameType) {
    std::string name(recordName);
    if (gameType != GameType::Null) name += "_" + std::to_string(static_cast<int>(gameType));
    std::string path = ConfigConst::ConfigLoadPath;
    // The 3 is the length of "{0}", which ConfigLoadPath must contain, or replace would throw. For
    // record BigLevelData and a game type numbered 2 the result is "Config/BigLevelData_2".
    path.replace(path.find("{0}"), 3, name);
    return path;
}

namespace config_detail {

rt::Result<rt::Json> ReadTableRecords(std::string_view text, const std::string& file, const char* tableName,
                                      const char* recordName) {
    rt::Result<rt::Json> parsed = rt::ParseJson(text, file);
    if (!parsed) return parsed.error();
    const rt::Json& doc = parsed.value();
    if (!doc.is_object()) return rt::Error{file, 0, 0, "not a table file (the top level is not an object)"};
    auto table = doc.find("table");
    if (table == doc.end() || !table->is_string() || table->get<std::string>() != tableName) {
        std::string found = table != doc.end() && table->is_string() ? table->get<std::string>() : "nothing";
        return rt::Error{file, 0, 0, std::string("holds ") + found + ", expected the table " + tableName};
    }
    // The "record" entry is optional: a file without it passes, but one that names another record
    // type is refused.
    auto record = doc.find("record");
    if (record != doc.end() && (!record->is_string() || record->get<std::string>() != recordName))
        return rt::Error{file, 0, 0, std::string("holds records that are not ") + recordName};
    auto records = doc.find("records");
    if (records == doc.end() || !records->is_array())
        return rt::Error{file, 0, 0, "has no list of records (\"records\")"};
    for (std::size_t i = 0; i < records->size(); ++i)
        if (!(*records)[i].is_object())
            return rt::Error{file, 0, 0, "record " + std::to_string(i + 1) + " is not an object"};
    // Returns a copy of the array, because the parsed document it belongs to ends with this
    // function.
    return *records;
}

const rt::Json* FieldReader::Field(const char* name) {
    // After the first failure every later field is skipped and keeps its default, so VisitFields
    // can run to its end without checking after each field.
    if (error_) return nullptr;
    auto it = object_.find(name);
    if (it == object_.end()) {
        Fail(name, "is missing");
        return nullptr;
    }
    return &*it;
}

void FieldReader::Fail(const char* name, const std::string& reason) {
    if (error_) return;
    std::string where = RecordPlace(index_, name);
    // The id is added only when it is itself readable, as in "record 3, field 'Step' (ID 7) is
    // missing".
    if (auto id = object_.find("ID"); id != object_.end() && id->is_number_unsigned())
        where += " (ID " + std::to_string(id->get<std::uint64_t>()) + ")";
    error_ = rt::Error{file_, 0, 0, where + " " + reason};
}

void FieldReader::operator()(const char* name, std::uint32_t& value) {
    const rt::Json* f = Field(name);
    if (f == nullptr) return;
    // The range is checked at 64 bits before narrowing, so 4294967296 is refused rather than
    // wrapped to 0; negative and fractional numbers fail the type test.
    if (!f->is_number_unsigned() || f->get<std::uint64_t>() > std::numeric_limits<std::uint32_t>::max())
        return Fail(name, "is not an unsigned 32-bit integer: " + f->dump());
    value = f->get<std::uint32_t>();
}

void FieldReader::operator()(const char* name, std::int32_t& value) {
    const rt::Json* f = Field(name);
    if (f == nullptr) return;
    bool fits = false;
    // The parser stores non-negative integers as unsigned and negative ones as signed, so each
    // kind needs its own bounds: 2147483648 fails here, -2147483648 passes below.
    if (f->is_number_unsigned())
        fits = f->get<std::uint64_t>() <= std::numeric_limits<std::int32_t>::max();
    else if (f->is_number_integer())
        fits = f->get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
               f->get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max();
    if (!fits) return Fail(name, "is not a 32-bit integer: " + f->dump());
    value = f->get<std::int32_t>();
}

void FieldReader::operator()(const char* name, float& value) {
    const rt::Json* f = Field(name);
    if (f == nullptr) return;
    if (!f->is_number() || !std::isfinite(f->get<double>()))
        return Fail(name, "is not a number: " + f->dump());
    value = f->get<float>();
}

void FieldReader::operator()(const char* name, std::string& value) {
    const rt::Json* f = Field(name);
    if (f == nullptr) return;
    if (!f->is_string()) return Fail(name, "is not a text: " + f->dump());
    value = f->get<std::string>();
}

// A repeated id is only a warning: the loader drops the later record and carries on.
void LogDuplicate(const std::string& file, std::uint32_t id, std::size_t index) {
    rt::Log::Warning("Config", file + ": record " + std::to_string(index + 1) + " repeats the id " +
                                   std::to_string(id) + "; the first record with that id is kept");
}

}  // namespace config_detail
