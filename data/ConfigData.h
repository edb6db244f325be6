#pragma once
// The records of the game's tables and their table classes. Each record lists its fields in
// table order (VisitFields), which is how the loader reads a table file and how tests compare
// the records with the converter's columns.
#include <cstdint>
#include <string>

#include "data/ConfigBase.h"
#include "framework/Types.h"

// The name of a record in a language: the Chinese one for Chinese, the English one otherwise.
const std::string& ChooseByLanguage(EAppLanguage language, const std::string& chinese,
                                    const std::string& english);

// An interface text in both languages, addressed by id ("constant text N").
class ConstStringData : public ConfigDataBase {
public:
    static constexpr const char* kRecordName = "ConstStringData";
    std::uint32_t ID = 0;
    std::string CN;
    std::string EN;
    std::string des;  // a note for the table's authors; not read by the game

    std::uint32_t Key() const override { return ID; }
    void DeserializeMember() override;  // line-break symbols become line breaks
    template <class V>
    void VisitFields(V& v) {
        v("ID", ID), v("CN", CN), v("EN", EN), v("des", des);
    }
};

// One difficulty of the computer opponent; its id is the difficulty index of the game flow.
class AILevelData : public ConfigDataBase {
public:
    static constexpr const char* kRecordName = "AILevelData";
    std::uint32_t ID = 0;
    std::string NameCn;
    std::string NameEn;
    std::int32_t Step = 0;  // at most this many moves for the move star
    std::int32_t Time = 0;  // at most this many seconds for the time star

    // The name in the current language (read afresh every time).
    const std::string& Name() const;
    const std::string& Name(EAppLanguage language) const {
        return ChooseByLanguage(language, NameCn, NameEn);
    }
    std::uint32_t Key() const override { return ID; }
    template <class V>
    void VisitFields(V& v) {
        v("ID", ID), v("NameCn", NameCn), v("NameEn", NameEn), v("Step", Step), v("Time", Time);
    }
};

// One puzzle chapter.
class BigLevelData : public ConfigDataBase {
public:
    static constexpr const char* kRecordName = "BigLevelData";
    std::uint32_t ID = 0;
    std::string NameCN;
    std::string NameEN;
    std::uint32_t UnlockLevel = 0;  // level id whose completion opens the chapter; 0: always open
    std::int32_t LevelNum = 0;      // levels in the chapter
    std::int32_t Deep = 0;          // engine strength of the defender in this chapter's levels

    const std::string& Name() const;
    const std::string& Name(EAppLanguage language) const {
        return ChooseByLanguage(language, NameCN, NameEN);
    }
    std::uint32_t Key() const override { return ID; }
    template <class V>
    void VisitFields(V& v) {
        v("ID", ID), v("NameCN", NameCN), v("NameEN", NameEN), v("UnlockLevel", UnlockLevel),
            v("LevelNum", LevelNum), v("Deep", Deep);
    }
};

// Level ids are chapter * SMALLLEVEL_MAXCOUNT + level number, level numbers from 1.
inline constexpr std::uint32_t SMALLLEVEL_MAXCOUNT = 10000;

// One puzzle level.
class SmallLevelData : public ConfigDataBase {
public:
    static constexpr const char* kRecordName = "SmallLevelData";
    std::uint32_t ID = 0;
    std::string NameCN;
    std::string NameEN;
    std::uint32_t DataID = 0;  // not read by the game
    std::int32_t IsBoss = 0;   // 1: a boss level
    float OffsetX = 0;         // horizontal place of the level's button on the chapter map

    const std::string& Name() const;
    const std::string& Name(EAppLanguage language) const {
        return ChooseByLanguage(language, NameCN, NameEN);
    }
    std::uint32_t Key() const override { return ID; }
    template <class V>
    void VisitFields(V& v) {
        v("ID", ID), v("NameCN", NameCN), v("NameEN", NameEN), v("DataID", DataID), v("IsBoss", IsBoss),
            v("OffsetX", OffsetX);
    }
};

// One page of the rules screen.
class RuleData : public ConfigDataBase {
public:
    static constexpr const char* kRecordName = "RuleData";
    std::uint32_t ID = 0;
    std::string NameCN;
    std::string NameEN;
    std::string WordID;        // sprite of the page's text picture
    std::string ChessboardID;  // texture of the page's example board

    const std::string& Name() const;
    const std::string& Name(EAppLanguage language) const {
        return ChooseByLanguage(language, NameCN, NameEN);
    }
    std::uint32_t Key() const override { return ID; }
    template <class V>
    void VisitFields(V& v) {
        v("ID", ID), v("NameCN", NameCN), v("NameEN", NameEN), v("WordID", WordID),
            v("ChessboardID", ChessboardID);
    }
};

// An opponent name for the match mode.
class PvpNameData : public ConfigDataBase {
public:
    static constexpr const char* kRecordName = "PvpNameData";
    std::uint32_t ID = 0;
    std::string NameCN;
    std::string NameEN;
    std::string mName;  // the name in the language of the time the table was loaded

    // English for English, Chinese for every other language (Default and DE included).
    static const std::string& ChooseName(EAppLanguage language, const std::string& chinese,
                                         const std::string& english);
    std::uint32_t Key() const override { return ID; }
    void DeserializeMember() override;  // picks mName for the current language
    template <class V>
    void VisitFields(V& v) {
        v("ID", ID), v("NameCN", NameCN), v("NameEN", NameEN);
    }
};

// One of the 26 named renju openings: Black h8, White next to it, Black in the central 5 x 5.
class OpeningData : public ConfigDataBase {
public:
    static constexpr const char* kRecordName = "OpeningData";
    std::uint32_t ID = 0;
    std::string Code;  // "2D", "13I": D for a direct opening (White beside h8), I for a diagonal one
    std::string NameEN;
    std::string NameJP;
    std::string NameCN;
    std::string Move1;  // board coordinates, columns a-o, rows 1-15 from the bottom ("h8")
    std::string Move2;
    std::string Move3;

    // The name in a language: the Chinese one for Chinese, the romanised one otherwise.
    const std::string& Name(EAppLanguage language) const {
        return ChooseByLanguage(language, NameCN, NameEN);
    }
    std::uint32_t Key() const override { return ID; }
    template <class V>
    void VisitFields(V& v) {
        v("ID", ID), v("Code", Code), v("NameEN", NameEN), v("NameJP", NameJP), v("NameCN", NameCN),
            v("Move1", Move1), v("Move2", Move2), v("Move3", Move3);
    }
};

// A sample record type that no screen loads; kept so the table tool's samples stay readable.
class TestConfigData : public ConfigDataBase {
public:
    static constexpr const char* kRecordName = "TestConfigData";
    std::uint32_t ID = 0;
    std::string Name;
    std::string Content;

    std::uint32_t Key() const override { return ID; }
    void DeserializeMember() override;  // line-break symbols in Content become line breaks
    template <class V>
    void VisitFields(V& v) {
        v("ID", ID), v("Name", Name), v("Content", Content);
    }
};

// The table classes: a table of one record type each, named as the table files call them.
class ConstStringDataConfig : public ConfigBase<ConstStringData> {
public:
    static constexpr const char* kTableName = "ConstStringDataConfig";
};
class AILevelDataConfig : public ConfigBase<AILevelData> {
public:
    static constexpr const char* kTableName = "AILevelDataConfig";
};
class BigLevelDataConfig : public ConfigBase<BigLevelData> {
public:
    static constexpr const char* kTableName = "BigLevelDataConfig";
};
class SmallLevelDataConfig : public ConfigBase<SmallLevelData> {
public:
    static constexpr const char* kTableName = "SmallLevelDataConfig";
};
class RuleDataConfig : public ConfigBase<RuleData> {
public:
    static constexpr const char* kTableName = "RuleDataConfig";
};
class PvpNameDataConfig : public ConfigBase<PvpNameData> {
public:
    static constexpr const char* kTableName = "PvpNameDataConfig";
};
class OpeningDataConfig : public ConfigBase<OpeningData> {
public:
    static constexpr const char* kTableName = "OpeningDataConfig";
};
class TestConfigDataConfig : public ConfigBase<TestConfigData> {
public:
    static constexpr const char* kTableName = "TestConfigDataConfig";
};
