/*
 * Turns a text reference into a shared, cached Sprite that holds the picture's file path, size and
 * border, but no pixels. Resolve hands the reference to an installed resolver, or else to
 * LoadDefault, which picks LoadAtlasSprite or LoadImage by the presence of a colon. Both end in
 * MakeSprite, which finds the file and, when no size is given, reads it from the start of the
 * image. Results, failed ones included, stay in the two maps until ClearCache, so a missing
 * picture is searched for and logged once.
 */
#include "runtime/render/Sprite.h"

#include <cstdio>
#include <cstring>
#include <fstream>

#include "runtime/render/RenderSupport.h"

namespace rt {

namespace {

// Reads a length attribute such as width="120" or width="120px"; false for percentages.
bool ParseSvgLength(const std::string& tag, const char* attr, float& out) {
    // The leading space keeps stroke-width="2" from being taken for width.
    const std::string key = std::string(" ") + attr + "=";
    size_t p = tag.find(key);
    if (p == std::string::npos) return false;
    p += key.size();
    if (p >= tag.size() || (tag[p] != '"' && tag[p] != '\'')) return false;
    const char quote = tag[p++];
    const size_t end = tag.find(quote, p);
    if (end == std::string::npos) return false;
    const std::string value = tag.substr(p, end - p);
    char* stop = nullptr;
    // strtof stops at the first character it cannot use: the end of "120", the px of "120px". Any
    // other rest, such as the mm of "10mm", refuses the length, so the caller falls back to the
    // viewBox.
    const float f = std::strtof(value.c_str(), &stop);
    if (stop == value.c_str() || !(f > 0) || (*stop != '\0' && std::strcmp(stop, "px") != 0)) {
        return false;
    }
    out = f;
    return true;
}

}  // namespace

bool ReadImageNativeSize(const std::string& file, float& width, float& height) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    // Only the first 4096 bytes are looked at, so an <svg> tag must close within them; a shorter
    // file is cut to the bytes actually read.
    std::string head(4096, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<size_t>(in.gcount()));
    // PNG: the IHDR chunk holds big-endian width and height at bytes 16..23.
    if (head.size() >= 24 && std::memcmp(head.data(), "\x89PNG", 4) == 0) {
        // Goes through unsigned char so that, where char is signed, bytes from 0x80 up are not
        // sign-extended into the higher ones. Bytes 00 00 01 2C give 300.
        auto be32 = [&](size_t at) {
            return (static_cast<unsigned>(static_cast<unsigned char>(head[at])) << 24) |
                   (static_cast<unsigned>(static_cast<unsigned char>(head[at + 1])) << 16) |
                   (static_cast<unsigned>(static_cast<unsigned char>(head[at + 2])) << 8) |
                   static_cast<unsigned>(static_cast<unsigned char>(head[at + 3]));
        };
        width = static_cast<float>(be32(16));
        height = static_cast<float>(be32(20));
        return width > 0 && height > 0;
    }
    const size_t open = head.find("<svg");
    if (open == std::string::npos) return false;
    const size_t close = head.find('>', open);
    if (close == std::string::npos) return false;
    std::string tag = head.substr(open, close - open);
    // ParseSvgLength looks for a space before the name, so attributes on lines of their own need
    // their line breaks and tabs turned into spaces.
    for (char& c : tag) {
        if (c == '\n' || c == '\t' || c == '\r') c = ' ';
    }
    if (ParseSvgLength(tag, "width", width) && ParseSvgLength(tag, "height", height)) return true;
    // Nine characters skip viewBox= and its opening quote. In viewBox="0 0 64 32" the last two
    // numbers give 64 x 32, replacing a width that parsed without a height.
    const size_t vb = tag.find("viewBox=");
    if (vb == std::string::npos || vb + 9 > tag.size()) return false;
    float x = 0, y = 0;
    if (std::sscanf(tag.c_str() + vb + 9, "%f%*[ ,]%f%*[ ,]%f%*[ ,]%f", &x, &y, &width, &height) != 4) {
        return false;
    }
    return width > 0 && height > 0;
}

SpriteLibrary& SpriteLibrary::Instance() {
    static SpriteLibrary library;
    return library;
}

SpriteRef SpriteLibrary::Resolve(std::string_view reference) {
    if (reference.empty()) return nullptr;
    // An installed resolver replaces the default whole, cache included; it can still call
    // LoadDefault itself.
    if (resolver_) return resolver_(reference);
    return LoadDefault(reference);
}

void SpriteLibrary::SetResolver(Resolver resolver) {
    resolver_ = std::move(resolver);
}

SpriteRef SpriteLibrary::LoadDefault(std::string_view reference) {
    const size_t colon = reference.find(':');
    if (colon != std::string_view::npos) {
        return LoadAtlasSprite(reference.substr(0, colon), reference.substr(colon + 1));
    }
    return LoadImage(reference);
}

std::shared_ptr<const AtlasIndex> SpriteLibrary::LoadAtlas(std::string_view atlasPath) {
    if (auto it = atlases_.find(atlasPath); it != atlases_.end()) return it->second;
    std::shared_ptr<const AtlasIndex> result;
    const std::string file = render::FindResourceFile(atlasPath, {".json"});
    std::string text;
    if (file.empty() || !render::ReadTextFile(file, text)) {
        render::Log(render::LogLevel::Error, std::string(atlasPath) + " asset == null pls check the path");
    } else {
        auto index = std::make_shared<AtlasIndex>();
        std::string error;
        if (ParseAtlasIndex(text, std::string(atlasPath) + ".json", *index, error)) {
            result = index;
        } else {
            render::Log(render::LogLevel::Error, "atlas " + error);
        }
    }
    atlases_.emplace(std::string(atlasPath), result);  // a failure is remembered too
    return result;
}

SpriteRef SpriteLibrary::MakeSprite(const AtlasEntry& entry, std::string reference) {
    const std::string file = render::FindResourceFile(entry.file, {".svg", ".png"});
    if (file.empty()) return nullptr;
    auto sprite = std::make_shared<Sprite>();
    sprite->name = entry.name;
    sprite->reference = std::move(reference);
    sprite->resourcePath = entry.file;
    sprite->file = file;
    sprite->width = entry.width;
    sprite->height = entry.height;
    std::memcpy(sprite->border, entry.border, sizeof(sprite->border));
    // One missing dimension is enough to take both from the image: with [120, 0] the 120 is
    // dropped.
    if ((sprite->width <= 0 || sprite->height <= 0) &&
        !ReadImageNativeSize(file, sprite->width, sprite->height)) {
        // Sized from the image, it would be 0 x 0 and draw nothing without a word.
        sprite->width = sprite->height = 0;
        render::Log(render::LogLevel::Warning,
                    "image " + file +
                        " has no size of its own (width and height, or viewBox) and none is "
                        "given; sized from it, " +
                        sprite->reference + " draws nothing");
    }
    return sprite;
}

SpriteRef SpriteLibrary::LoadAtlasSprite(std::string_view atlasPath, std::string_view spriteName) {
    std::string key = std::string(atlasPath) + ":" + std::string(spriteName);
    if (auto it = sprites_.find(key); it != sprites_.end()) return it->second;
    SpriteRef sprite;
    if (auto atlas = LoadAtlas(atlasPath)) {
        if (const AtlasEntry* entry = atlas->Find(spriteName)) {
            sprite = MakeSprite(*entry, key);
            if (!sprite) {
                render::Log(render::LogLevel::Error,
                            entry->file + " asset == null pls check the path (sprite " + key + ")");
            }
        } else {
            render::Log(render::LogLevel::Error, "sprite " + key + " is not in the atlas");
        }
    }
    // A null is stored as well, and later calls return it from the lookup above. The key is moved
    // only here, after its last use in the messages.
    sprites_.emplace(std::move(key), sprite);
    return sprite;
}

SpriteRef SpriteLibrary::LoadImage(std::string_view imagePath) {
    if (auto it = sprites_.find(imagePath); it != sprites_.end()) return it->second;
    // The entry has no size or border, so MakeSprite takes the image's own size and the sprite has
    // no 9-slice border.
    AtlasEntry entry;
    entry.file = std::string(imagePath);
    const size_t slash = imagePath.rfind('/');
    entry.name = std::string(slash == std::string_view::npos ? imagePath : imagePath.substr(slash + 1));
    SpriteRef sprite = MakeSprite(entry, std::string(imagePath));
    if (!sprite) {
        render::Log(render::LogLevel::Error, std::string(imagePath) + " asset == null pls check the path");
    }
    sprites_.emplace(std::string(imagePath), sprite);
    return sprite;
}

void SpriteLibrary::ClearCache() {
    // Sprites still held elsewhere live on through their shared pointers; later lookups load anew
    // and give a different object for the same reference.
    atlases_.clear();
    sprites_.clear();
}

}  // namespace rt
