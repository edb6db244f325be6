/*
 * Turns JSON text into an AtlasIndex or a FontSpec without opening files. Both parsers reset their
 * output first, then check a value's type before reading it and stop at the first problem, which
 * they describe in `error`. On false the output may hold what was read before the problem, so a
 * caller must use it only after true. AtlasIndex::Find then looks up a parsed entry by name.
 */
#include <string>

#include "runtime/core/Json.h"
#include "runtime/render/Font.h"
#include "runtime/render/Sprite.h"

// The parsers of the drawing layer's resource files (atlas indexes, font specs), apart
// from everything else so the fuzz targets can build them alone.
namespace rt {

namespace {

// Reads exactly `count` numbers, each from 0 to 1,000,000. Values are written as they pass, so [5,
// -1] stores 5 in out[0] and then returns false.
bool ReadNumberPair(const Json& v, float* out, int count) {
    if (!v.is_array() || static_cast<int>(v.size()) != count) return false;
    for (int i = 0; i < count; ++i) {
        if (!v[static_cast<size_t>(i)].is_number()) return false;
        const double d = v[static_cast<size_t>(i)].get<double>();
        if (!(d >= 0.0 && d <= 1.0e6)) return false;  // also rejects NaN
        out[i] = static_cast<float>(d);
    }
    return true;
}

}  // namespace

// Scans in order, so the first of two entries with the same name wins. The pointer leads into
// `entries` and is valid only until that vector changes or is destroyed.
const AtlasEntry* AtlasIndex::Find(std::string_view name) const {
    for (const auto& e : entries) {
        if (e.name == name) return &e;
    }
    return nullptr;
}

bool ParseAtlasIndex(std::string_view text, std::string_view fileName, AtlasIndex& out, std::string& error) {
    out.entries.clear();
    const std::string where = std::string(fileName);
    const Result<Json> parsed = ParseJson(text, where);
    if (!parsed) {
        Error why = parsed.error();
        why.reason = "not valid JSON: " + why.reason;
        error = why.ToString();
        return false;
    }
    const Json& root = parsed.value();
    if (!root.is_object() || !root.contains("sprites") || !root["sprites"].is_object()) {
        error = where + ": expected an object with a \"sprites\" object";
        return false;
    }
    for (const auto& [name, spec] : root["sprites"].items()) {
        const std::string place = where + ": sprites." + name;
        if (!spec.is_object()) {
            error = place + ": expected an object";
            return false;
        }
        AtlasEntry e;
        e.name = name;
        auto file = spec.find("file");
        if (file == spec.end() || !file->is_string() || file->get<std::string>().empty()) {
            error = place + ".file: expected a resource path";
            return false;
        }
        e.file = file->get<std::string>();
        float size[2] = {0, 0};
        auto sz = spec.find("size");
        // Size is required but may be [0, 0], which passes here; SpriteLibrary::MakeSprite then
        // takes the size from the image file.
        if (sz == spec.end() || !ReadNumberPair(*sz, size, 2)) {
            error = place + ".size: expected [width, height] of non-negative numbers";
            return false;
        }
        e.width = size[0];
        e.height = size[1];
        auto border = spec.find("border");
        // Border is optional: without it the entry keeps its four zeros, but one with three
        // numbers fails the parse.
        if (border != spec.end() && !ReadNumberPair(*border, e.border, 4)) {
            error = place + ".border: expected [left, bottom, right, top] of non-negative numbers";
            return false;
        }
        out.entries.push_back(std::move(e));
    }
    return true;
}

bool ParseFontSpec(std::string_view text, std::string_view fileName, FontSpec& spec, std::string& error) {
    const std::string where(fileName);
    // A reused spec must not keep an earlier file's style or fallbacks, since both are optional
    // and may not be set below.
    spec = FontSpec{};
    const Result<Json> parsed = ParseJsonObject(text, where);
    if (!parsed) {
        error = parsed.error().ToString();
        return false;
    }
    const Json& root = parsed.value();
    auto fam = root.find("family");
    if (fam == root.end() || !fam->is_string() || fam->get<std::string>().empty()) {
        error = where + ": family: expected a font family name";
        return false;
    }
    spec.family = fam->get<std::string>();
    if (auto st = root.find("style"); st != root.end()) {
        if (!st->is_string()) {
            error = where + ": style: expected a style name such as \"Bold\"";
            return false;
        }
        spec.style = st->get<std::string>();
    }
    if (auto fb = root.find("fallbacks"); fb != root.end()) {
        if (!fb->is_array()) {
            error = where + ": fallbacks: expected a list of family names";
            return false;
        }
        for (const auto& f : *fb) {
            if (!f.is_string()) {
                error = where + ": fallbacks: expected a list of family names";
                return false;
            }
            spec.fallbacks.push_back(f.get<std::string>());
        }
    }
    return true;
}

}  // namespace rt
