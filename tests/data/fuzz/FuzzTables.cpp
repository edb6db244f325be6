// Fuzzes the table path end to end: spreadsheet text through the converter, and table files
// through the loader. A spreadsheet the converter accepts must load with every record; no input
// may crash either side.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "data/ConfigData.h"
#include "data/ConfigLoadTool.h"
#include "data/ConfigParse.h"
#include "runtime/core/Log.h"
#include "tools/tables/TableConvert.h"

namespace {

template <class TT, class TR>
void ConvertAndLoad(const char* file, const std::string& csv) {
    tablegen::Conversion out = tablegen::ConvertTable(file, csv);
    if (!out.Ok()) return;
    auto table = ConfigLoadTool::LoadConfig<TT, TR>(out.json, "Config/fuzz");
    if (!table || table.value() == nullptr) std::abort();  // accepted by the converter, refused by the game
    // Duplicates are dropped by the loader, so there can only be fewer records.
    if (table.value()->Count() > static_cast<std::size_t>(out.records)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool quiet = [] {
        rt::Log::SetStderr(false);
        return true;
    }();
    (void)quiet;
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 6) {
        case 0:
            ConvertAndLoad<ConstStringDataConfig, ConstStringData>("ConstStringData.csv", text);
            break;
        case 1:
            ConvertAndLoad<SmallLevelDataConfig, SmallLevelData>("SmallLevelData_1.csv", text);
            break;
        case 2:
            ConvertAndLoad<BigLevelDataConfig, BigLevelData>("BigLevelData_1.csv", text);
            break;
        case 3:
            (void)ConfigLoadTool::LoadConfig<AILevelDataConfig, AILevelData>(text, "Config/AILevelData");
            break;
        case 4:
            (void)ConfigLoadTool::LoadConfig<PvpNameDataConfig, PvpNameData>(text, "Config/PvpNameData");
            break;
        case 5:
            (void)ConfigParse::ToIntList(text);
            (void)ConfigParse::ToUintList(text, ';');
            (void)ConfigParse::ReplaceNewLineSymbol(text);
            (void)ConfigParse::DelQuotationMarks(text);
            break;
    }
    return 0;
}
