#pragma once
// Loads one table file ("Config/<Record>[_<game type>]") into its table class and runs the
// records' fix-ups. Problems come back as errors naming the file and the place; nothing throws.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "framework/Types.h"
#include "runtime/core/Json.h"
#include "runtime/core/Result.h"

// The format string of table resource paths; "{0}" is the table's name.
struct ConfigConst {
    static constexpr const char* ConfigLoadPath = "Config/{0}";
};

namespace config_detail {

// The records array of a table file, after checking that the file holds the expected table.
rt::Result<rt::Json> ReadTableRecords(std::string_view text, const std::string& file, const char* tableName,
                                      const char* recordName);

// Reads one record's fields from its JSON object; the first problem is kept with its place.
class FieldReader {
public:
    FieldReader(const rt::Json& object, const std::string& file, std::size_t index)
        : object_(object), file_(file), index_(index) {}
    void operator()(const char* name, std::uint32_t& value);
    void operator()(const char* name, std::int32_t& value);
    void operator()(const char* name, float& value);
    void operator()(const char* name, std::string& value);
    const std::optional<rt::Error>& error() const { return error_; }

private:
    const rt::Json* Field(const char* name);
    void Fail(const char* name, const std::string& reason);
    const rt::Json& object_;
    const std::string& file_;
    std::size_t index_;
    std::optional<rt::Error> error_;
};

void LogDuplicate(const std::string& file, std::uint32_t id, std::size_t index);

}  // namespace config_detail

// Table loading by record type.
class ConfigLoadTool {
public:
    // Where table text comes from: resource path -> file text. The default reads the resource
    // through the runtime's assets (".json"); tests may supply their own.
    using TableSource = std::function<rt::Result<std::string>(const std::string& resourcePath)>;
    static void SetTableSource(TableSource source);  // empty: back to the default
    static rt::Result<std::string> ReadTable(const std::string& resourcePath);

    // "Config/" + record name, + "_" + the game type's number unless it is Null.
    static std::string ResourcePath(std::string_view recordName, GameType gameType);

    // Loads the table of record TR for a game type.
    template <class TT, class TR>
    static rt::Result<std::shared_ptr<TT>> LoadConfig(GameType gameType = GameType::Null) {
        const std::string path = ResourcePath(TR::kRecordName, gameType);
        rt::Result<std::string> text = ReadTable(path);
        if (!text) {
            rt::Error error = text.error();
            if (error.file.empty()) error.file = path;
            return error;
        }
        if (text.value().empty()) return rt::Error{path, 0, 0, "the table file is empty"};
        return LoadConfig<TT, TR>(text.value(), path);
    }

    // Loads a table from its file text; an empty text gives no table (a null pointer).
    template <class TT, class TR>
    static rt::Result<std::shared_ptr<TT>> LoadConfig(std::string_view text, const std::string& file) {
        if (text.empty()) return std::shared_ptr<TT>();
        rt::Result<rt::Json> records =
            config_detail::ReadTableRecords(text, file, TT::kTableName, TR::kRecordName);
        if (!records) return records.error();
        auto table = std::make_shared<TT>();
        std::size_t index = 0;
        for (const rt::Json& object : records.value()) {
            auto record = std::make_unique<TR>();
            config_detail::FieldReader reader(object, file, index);
            record->VisitFields(reader);
            if (reader.error()) return *reader.error();
            const std::uint32_t id = record->Key();
            if (!table->AddData(std::move(record))) config_detail::LogDuplicate(file, id, index);
            ++index;
        }
        table->DeserializeDataMember();
        return table;
    }
};
