/*
 * Derives the interface language from a device tag and selects texts and sprite names by language.
 * CurrentLanguage fetches the tag on every call, from the replaceable source or else from the
 * runtime, and caches nothing. The text and sprite lookups use just the language passed to them.
 */
#include "data/Localization.h"

#include <cctype>
#include <mutex>

#include "data/ConfigManager.h"
#include "runtime/core/Device.h"

namespace {

// A function-local static is created on first use, so it is ready even for a call made during
// static initialisation.
std::mutex& SourceMutex() {
    static std::mutex m;
    return m;
}

Localization::TagSource& Source() {
    static Localization::TagSource source;
    return source;
}

// The device's system language as the runtime reports it (--lang, else the system locale).
std::string DefaultTag() {
    return rt::Device::Language();
}

}  // namespace

EAppLanguage Localization::LanguageFromDeviceTag(std::string_view tag) {
    std::string lower;
    // std::tolower is undefined for negative values other than EOF, hence the cast for bytes above
    // 127.
    for (char c : tag) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The separator is part of each prefix, so "zh-Hant" matches while a longer word such as "zha"
    // falls through to English.
    if (lower == "zh" || lower.rfind("zh-", 0) == 0 || lower.rfind("zh_", 0) == 0 ||
        lower.rfind("zh.", 0) == 0)
        return EAppLanguage::Chinese;
    if (lower == "chinese" || lower == "chinesesimplified" || lower == "chinesetraditional")
        return EAppLanguage::Chinese;
    return EAppLanguage::English;
}

std::string Localization::DeviceLanguageTag() {
    TagSource source;
    {
        // The source is copied under the lock and called after it is released, so a source may
        // itself call SetDeviceLanguageSource without deadlocking.
        std::lock_guard lock(SourceMutex());
        source = Source();
    }
    return source ? source() : DefaultTag();
}

EAppLanguage Localization::CurrentLanguage() {
    return LanguageFromDeviceTag(DeviceLanguageTag());
}

void Localization::SetDeviceLanguageSource(TagSource source) {
    std::lock_guard lock(SourceMutex());
    Source() = std::move(source);
}

std::string Localization::GetConstString(std::uint32_t id, EAppLanguage language) {
    const ConstStringData* text = ConfigManager::Instance().ConstStringData->GetData(id);
    if (text == nullptr) return {};
    return language == EAppLanguage::Chinese ? text->CN : text->EN;
}

std::string Localization::GetSpriteNameByType(std::string_view name, EAppLanguage language) {
    std::string sprite(name);
    if (language == EAppLanguage::Chinese) sprite += "_CN";
    return sprite;
}

std::string Localization::Format(std::string format, const std::vector<std::string>& args) {
    for (std::size_t k = 0; k < args.size(); ++k) {
        const std::string mark = "{" + std::to_string(k) + "}";
        // The search resumes after the inserted text, so an argument containing its own mark, such
        // as "{0}" for mark 0, cannot loop forever.
        for (std::size_t at = format.find(mark); at != std::string::npos;
             at = format.find(mark, at + args[k].size()))
            format.replace(at, mark.size(), args[k]);
    }
    return format;
}
