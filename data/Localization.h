#pragma once
// The interface language and the interface texts. The language is not a setting: it follows
// the device's system language (the --lang option on desktop) and is read afresh every time.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/Types.h"

// Language choice and text lookup shared by every screen (CommonFunction forwards here).
class Localization {
public:
    // Chinese for every Chinese tag (zh, zh-Hans, zh-Hant, zh-CN, zh_TW, zh_CN.UTF-8, and the
    // system-language names Chinese, ChineseSimplified, ChineseTraditional); English otherwise.
    static EAppLanguage LanguageFromDeviceTag(std::string_view tag);
    // The device's language now.
    static EAppLanguage CurrentLanguage();
    // The device's language tag as the platform reports it.
    static std::string DeviceLanguageTag();

    // Interface text `id`: its Chinese text for Chinese, its English text for any other language;
    // empty when the table has no such id. Callers that pass no language get Chinese.
    static std::string GetConstString(std::uint32_t id, EAppLanguage language = EAppLanguage::Chinese);
    // `format` with every "{0}", "{1}", ... replaced by the argument of that number.
    static std::string Format(std::string format, const std::vector<std::string>& args);
    // `name` + "_CN" for Chinese, `name` otherwise (language-specific pictures).
    static std::string GetSpriteNameByType(std::string_view name,
                                           EAppLanguage language = EAppLanguage::English);

    // Where the device language tag comes from; by default the runtime's device language.
    // Tests may replace it; an empty function restores the default.
    using TagSource = std::function<std::string()>;
    static void SetDeviceLanguageSource(TagSource source);
};
