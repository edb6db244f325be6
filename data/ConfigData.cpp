/*
 * Chooses between the Chinese and English texts of table records and converts their newline
 * symbols after loading.
 */
#include "data/ConfigData.h"

#include "data/ConfigParse.h"
#include "data/Localization.h"

const std::string& ChooseByLanguage(EAppLanguage language, const std::string& chinese,
                                    const std::string& english) {
    // Any language but Chinese gets English. The result refers to an argument, so the strings
    // passed in must outlive it.
    return language == EAppLanguage::Chinese ? chinese : english;
}

void ConstStringData::DeserializeMember() {
    CN = ConfigParse::ReplaceNewLineSymbol(CN);
    EN = ConfigParse::ReplaceNewLineSymbol(EN);
}

const std::string& AILevelData::Name() const {
    return Name(Localization::CurrentLanguage());
}
const std::string& BigLevelData::Name() const {
    return Name(Localization::CurrentLanguage());
}
const std::string& SmallLevelData::Name() const {
    return Name(Localization::CurrentLanguage());
}
const std::string& RuleData::Name() const {
    return Name(Localization::CurrentLanguage());
}

const std::string& PvpNameData::ChooseName(EAppLanguage language, const std::string& chinese,
                                           const std::string& english) {
    // The fallback is the reverse of ChooseByLanguage: any language but English gets Chinese.
    return language == EAppLanguage::English ? english : chinese;
}

void PvpNameData::DeserializeMember() {
    // Chosen once at the fix-up, so unlike the Name() methods, mName does not follow a later
    // language change.
    mName = ChooseName(Localization::CurrentLanguage(), NameCN, NameEN);
}

void TestConfigData::DeserializeMember() {
    Content = ConfigParse::ReplaceNewLineSymbol(Content);
}
