#pragma once
// Marks a fixed text or a language-specific picture of a screen template and switches it to
// the device language when the element is created: the text of its id, the font and size for
// that language, or the "_CN" variant of a picture.
#include <string>

#include "framework/Types.h"
#include "runtime/core/Component.h"
#include "runtime/core/Object.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"

// Which control of the same element a LocalizationLanguage drives.
enum class LocalizationComType : int { Text = 0, UIText = 1, Image = 2 };

// The per-element language switch placed in templates.
class LocalizationLanguage : public rt::Component {
    RT_COMPONENT(LocalizationLanguage)

public:
    // The fonts a text takes in each language unless its template names others (texts set by
    // code, such as a page title from a table, follow the same choice through FontFor).
    static constexpr const char* kChineseFont = "mljxx";
    static constexpr const char* kEnglishFont = "showcardgothic";
    static const char* FontFor(EAppLanguage language) {
        return language == EAppLanguage::Chinese ? kChineseFont : kEnglishFont;
    }

    std::string key;  // texts: the text id in decimal; images: the sprite's base name
    LocalizationComType type = LocalizationComType::Text;
    std::string ChineseFontName = kChineseFont;  // "Font/" + name; empty: fonts are never changed
    std::string EnglishFontName = kEnglishFont;
    int ChineseFontSize = 0;  // 0: keep the control's size
    int EnglishFontSize = 0;

    rt::Ref<rt::Text> text;
    rt::Ref<rt::Text> UItext;
    rt::Ref<rt::Image> image;
    std::string textFont;  // the font chosen for the current language, empty when none
    int fontSize = 0;
    EAppLanguage currentLanguae = EAppLanguage::English;  // what the element shows now

    // Switches the element to the device language; does nothing when it already shows it.
    void ChangeLanguage();
    // The text of `key` in the device language; empty for a key that is not a number.
    std::string GetText() const;

    void Serialize(rt::Fields& fields) override;

protected:
    // Binds the control named by `type` on this element, then switches the language.
    void Awake() override;
};
