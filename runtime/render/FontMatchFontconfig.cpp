// Font files found through fontconfig: the desktop's installed fonts.
#include <fontconfig/fontconfig.h>

#include <cstdlib>

#include "runtime/render/Font.h"

namespace rt {

namespace {

bool EnsureFontconfig() {
    // The static initialiser runs FcInit once and keeps its answer, so a failed start is not
    // retried and later lookups find no file.
    static const bool ok = [] {
        const bool up = FcInit() == FcTrue;
        // Only this file uses fontconfig; releasing it at exit keeps leak checkers quiet.
        if (up) std::atexit(FcFini);
        return up;
    }();
    return ok;
}

FontFile FileOfPattern(FcPattern* match) {
    FontFile result;
    FcChar8* file = nullptr;
    int index = 0;
    // The string handed back still belongs to the pattern, so it is copied into the result here,
    // before the caller destroys the match.
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
        result.path = reinterpret_cast<const char*>(file);
        if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) result.index = index;
    }
    return result;
}

}  // namespace

FontFile FontLibrary::MatchFamily(const std::string& family, const std::string& style, bool* installed) {
    FontFile result;
    if (installed) *installed = false;
    if (!EnsureFontconfig()) return result;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    if (!style.empty())
        FcPatternAddString(pattern, FC_STYLE, reinterpret_cast<const FcChar8*>(style.c_str()));
    // Both substitutions must come before FcFontMatch: the first applies the configuration's
    // aliases and rules, the second fills in properties still unset.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult res = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(nullptr, pattern, &res)) {
        result = FileOfPattern(match);
        // fontconfig always offers something; it is the family asked for only when one of the
        // match's family names (it has one per language) is that name.
        FcChar8* name = nullptr;
        // Compares with the name the caller passed, not the substituted pattern: asking for
        // "sans-serif" and getting DejaVu Sans leaves the flag false. The loop ends at the first
        // equal name, or when index i is past the last one; a null `installed` skips it.
        for (int i = 0;
             installed && !*installed && FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i)
            *installed = FcStrCmpIgnoreCase(name, reinterpret_cast<const FcChar8*>(family.c_str())) == 0;
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return result;
}

FontFile FontLibrary::FileForCodepoint(char32_t codepoint) {
    if (auto it = byCodepoint_.find(codepoint); it != byCodepoint_.end()) return it->second;
    FontFile result;
    if (EnsureFontconfig()) {
        FcPattern* pattern = FcPatternCreate();
        FcCharSet* charset = FcCharSetCreate();
        FcCharSetAddChar(charset, codepoint);
        FcPatternAddCharSet(pattern, FC_CHARSET, charset);
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult res = FcResultNoMatch;
        if (FcPattern* match = FcFontMatch(nullptr, pattern, &res)) {
            FcCharSet* has = nullptr;
            // The charset in the pattern only weighs on the ranking, so the best match may still
            // lack the codepoint; without this check a font with no such glyph would be returned
            // and cached.
            if (FcPatternGetCharSet(match, FC_CHARSET, 0, &has) == FcResultMatch && has &&
                FcCharSetHasChar(has, codepoint)) {
                result = FileOfPattern(match);
            }
            FcPatternDestroy(match);
        }
        // The pattern holds its own reference to the charset, so this drops only the local one.
        FcCharSetDestroy(charset);
        FcPatternDestroy(pattern);
    }
    // An empty result is stored too, so a codepoint no font has costs one search, not one per
    // call.
    byCodepoint_.emplace(codepoint, result);
    return result;
}

}  // namespace rt
