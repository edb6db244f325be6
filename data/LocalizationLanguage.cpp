#include "data/LocalizationLanguage.h"

#include <charconv>
#include <cstdint>

#include "data/Localization.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Serialization.h"
#include "runtime/render/Font.h"

void LocalizationLanguage::Awake() {
    switch (type) {
        case LocalizationComType::Text:
            text = rt::Ref<rt::Text>(gameObject()->GetComponent<rt::Text>());
            break;
        case LocalizationComType::UIText:
            UItext = rt::Ref<rt::Text>(gameObject()->GetComponent<rt::Text>());
            break;
        case LocalizationComType::Image:
            image = rt::Ref<rt::Image>(gameObject()->GetComponent<rt::Image>());
            break;
    }
    ChangeLanguage();
}

void LocalizationLanguage::ChangeLanguage() {
    // 1. An element already in the device language keeps exactly what it shows.
    const EAppLanguage language = Localization::CurrentLanguage();
    if (currentLanguae == language) return;
    currentLanguae = language;

    // 2. The font and size of the language (texts only, and only when fonts are named).
    const bool isText = type == LocalizationComType::Text || type == LocalizationComType::UIText;
    if (isText && !ChineseFontName.empty()) {
        const bool chinese = language == EAppLanguage::Chinese;
        const std::string& name = chinese ? ChineseFontName : EnglishFontName;
        fontSize = chinese ? ChineseFontSize : EnglishFontSize;
        // The font library logs a missing Font/NAME once; the control then keeps its font.
        textFont = rt::FontLibrary::Instance().Find(name) != nullptr ? name : std::string();
    }

    // 3. A picture: its language variant from Image/, at its native size.
    if (type == LocalizationComType::Image) {
        if (rt::Image* img = image.Get()) {
            img->SetSprite("Image/" + Localization::GetSpriteNameByType(key, language));
            img->SetNativeSize();
        }
        return;
    }

    // 4. A text: the remembered font, then the text of the id.
    rt::Text* control = type == LocalizationComType::Text ? text.Get() : UItext.Get();
    if (control == nullptr) return;
    if (!textFont.empty()) {
        control->font = textFont;
        if (fontSize > 0) control->fontSize = fontSize;
    }
    if (!key.empty()) control->SetText(GetText());
}

std::string LocalizationLanguage::GetText() const {
    std::uint32_t id = 0;
    auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), id);
    if (ec != std::errc() || end != key.data() + key.size()) return {};
    return Localization::GetConstString(id, Localization::CurrentLanguage());
}

void LocalizationLanguage::Serialize(rt::Fields& f) {
    f("key", key);
    // "type" names the component in templates, so the control kind is stored as "comType".
    f("comType", type);
    f("ChineseFontName", ChineseFontName);
    f("EnglishFontName", EnglishFontName);
    f("ChineseFontSize", ChineseFontSize);
    f("EnglishFontSize", EnglishFontSize);
    f("currentLanguae", currentLanguae);
}
