#pragma once
// Small fixtures shared by the data tests: table files served from memory and a device
// language set for the length of a test.
#include <map>
#include <string>

#include "data/ConfigLoadTool.h"
#include "data/Localization.h"

namespace datatest {

// Serves table files from a map while it lives; a path not in the map is "not found".
class MemoryTables {
public:
    MemoryTables() {
        ConfigLoadTool::SetTableSource([this](const std::string& path) -> rt::Result<std::string> {
            auto it = files.find(path);
            if (it == files.end()) return rt::Error{path, 0, 0, "asset not found"};
            return it->second;
        });
    }
    ~MemoryTables() { ConfigLoadTool::SetTableSource({}); }
    MemoryTables(const MemoryTables&) = delete;
    MemoryTables& operator=(const MemoryTables&) = delete;

    std::map<std::string, std::string> files;
};

// The device reports `tag` as its language while this lives.
class DeviceLanguage {
public:
    explicit DeviceLanguage(std::string tag) : tag_(std::move(tag)) {
        Localization::SetDeviceLanguageSource([this] { return tag_; });
    }
    ~DeviceLanguage() { Localization::SetDeviceLanguageSource({}); }
    DeviceLanguage(const DeviceLanguage&) = delete;
    DeviceLanguage& operator=(const DeviceLanguage&) = delete;
    void Set(std::string tag) { tag_ = std::move(tag); }

private:
    std::string tag_;
};

// A table file as the converter writes it, around the given record objects.
inline std::string TableFile(const std::string& record, const std::string& records) {
    return "{\"table\": \"" + record + "Config\", \"record\": \"" + record + "\", \"records\": [" + records +
           "]}";
}

// Minimal valid files for every table ConfigManager loads (game type Gomoku).
inline std::map<std::string, std::string> MinimalTables() {
    return {
        {"Config/ConstStringData",
         TableFile("ConstStringData", R"({"ID":15,"CN":"确定","EN":"OK","des":""})")},
        {"Config/AILevelData",
         TableFile("AILevelData", R"({"ID":1,"NameCn":"入门","NameEn":"Beginner","Step":12,"Time":120})")},
        {"Config/BigLevelData_1",
         TableFile("BigLevelData",
                   R"({"ID":1,"NameCN":"一","NameEN":"One","UnlockLevel":0,"LevelNum":2,"Deep":1})")},
        {"Config/SmallLevelData_1",
         TableFile("SmallLevelData",
                   R"({"ID":10001,"NameCN":"甲","NameEN":"A","DataID":10001,"IsBoss":0,"OffsetX":-90.5},)"
                   R"({"ID":10002,"NameCN":"乙","NameEN":"B","DataID":10002,"IsBoss":1,"OffsetX":90})")},
        {"Config/RuleData_1",
         TableFile("RuleData",
                   R"({"ID":1,"NameCN":"规则","NameEN":"Rules","WordID":"w","ChessboardID":"b"})")},
        {"Config/PvpNameData", TableFile("PvpNameData", R"({"ID":0,"NameCN":"小明","NameEN":"Ming"})")},
        {"Config/OpeningData",
         TableFile("OpeningData",
                   R"({"ID":2,"Code":"2D","NameEN":"Keigetsu","NameJP":"渓月","NameCN":"溪月",)"
                   R"("Move1":"h8","Move2":"h9","Move3":"i10"})")},
    };
}

}  // namespace datatest
