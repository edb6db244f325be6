// Font files that ship with the program (no fontconfig): a folder of font files and its index,
// fonts.json, a list of {"family", "style", "file"} written when the bundle is made.
#include <SDL_ttf.h>

#include <cctype>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "runtime/render/Font.h"
#include "runtime/render/RenderSupport.h"

#ifndef GOMOKU_FONT_BUNDLE
#define GOMOKU_FONT_BUNDLE "/fonts"
#endif

namespace rt {

namespace {

struct BundledFont {
    std::string family, style;
    FontFile file;
};

bool SameName(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The index, read once; a missing or malformed one is logged and means no fonts.
const std::vector<BundledFont>& Bundle() {
    static const std::vector<BundledFont> fonts = [] {
        std::vector<BundledFont> list;
        const std::string index = std::string(GOMOKU_FONT_BUNDLE) + "/fonts.json";
        std::string text;
        if (!render::ReadTextFile(index, text)) {
            render::Log(render::LogLevel::Error, index + ": no font index; text is not drawn");
            return list;
        }
        nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
        if (!j.is_array()) {
            render::Log(render::LogLevel::Error, index + ": not a list of fonts");
            return list;
        }
        for (const auto& e : j) {
            if (!e.is_object() || !e.contains("family") || !e["family"].is_string() || !e.contains("file") ||
                !e["file"].is_string())
                continue;
            BundledFont f;
            f.family = e["family"].get<std::string>();
            f.style = e.value("style", std::string());
            f.file.path = std::string(GOMOKU_FONT_BUNDLE) + "/" + e["file"].get<std::string>();
            list.push_back(std::move(f));
        }
        return list;
    }();
    return fonts;
}

}  // namespace

FontFile FontLibrary::MatchFamily(const std::string& family, const std::string& style, bool* installed) {
    if (installed) *installed = false;
    const auto& fonts = Bundle();
    const BundledFont* sameFamily = nullptr;
    const BundledFont* sansSerif = nullptr;
    for (const BundledFont& f : fonts) {
        if (SameName(f.family, family)) {
            if (style.empty() || SameName(f.style, style)) {
                if (installed) *installed = true;
                return f.file;
            }
            if (!sameFamily) sameFamily = &f;
        }
        if (!sansSerif && f.style.empty()) sansSerif = &f;
    }
    if (sameFamily) {
        if (installed) *installed = true;
        return sameFamily->file;
    }
    // Like fontconfig, always offer something: the first plain face of the bundle.
    if (sansSerif) return sansSerif->file;
    return fonts.empty() ? FontFile{} : fonts.front().file;
}

FontFile FontLibrary::FileForCodepoint(char32_t codepoint) {
    if (auto it = byCodepoint_.find(codepoint); it != byCodepoint_.end()) return it->second;
    // Each bundled file opened once, at a small size, only to ask which glyphs it has.
    static std::vector<std::pair<FontFile, TTF_Font*>> opened;
    if (opened.empty() && (TTF_WasInit() || TTF_Init() == 0)) {
        for (const BundledFont& f : Bundle())
            if (TTF_Font* font = TTF_OpenFontIndex(f.file.path.c_str(), 12, f.file.index))
                opened.emplace_back(f.file, font);
    }
    FontFile result;
    for (const auto& [file, font] : opened) {
        if (TTF_GlyphIsProvided32(font, static_cast<Uint32>(codepoint))) {
            result = file;
            break;
        }
    }
    byCodepoint_.emplace(codepoint, result);
    return result;
}

}  // namespace rt
