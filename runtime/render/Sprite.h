#pragma once
// Sprites, atlas indexes and the resolver that turns a sprite reference into a sprite.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

// One drawable picture: a file (SVG or PNG), its native size in canvas units and an
// optional 9-slice border (left, bottom, right, top) in canvas units.
struct Sprite {
    std::string name;          // the sprite's name in its atlas, or the file name of a single image
    std::string reference;     // what resolves to it: "Atlas/Common:btn_blue" or "Image/Some/Path"
    std::string resourcePath;  // "Image/Gomoku/stone", without extension
    std::string file;          // the file found for it in the asset roots
    float width = 0, height = 0;
    float border[4] = {0, 0, 0, 0};

    bool HasBorder() const { return border[0] > 0 || border[1] > 0 || border[2] > 0 || border[3] > 0; }
};

// One entry of an atlas index, as written in Atlas/NAME.json.
struct AtlasEntry {
    std::string name;
    std::string file;  // resource path of the sprite's own file, without extension
    float width = 0, height = 0;
    float border[4] = {0, 0, 0, 0};
};

// An atlas index: named sprites in the order the file lists them.
struct AtlasIndex {
    std::vector<AtlasEntry> entries;
    const AtlasEntry* Find(std::string_view name) const;
};

// Parses the text of an atlas index:
//   {"sprites": {"name": {"file": "Image/..", "size": [w, h], "border": [l, b, r, t]}}}
// Returns false with `error` naming the file and the place ("sprites.btn.size: ...").
// A bad entry fails the whole index so a broken file is noticed, not half used.
bool ParseAtlasIndex(std::string_view text, std::string_view fileName, AtlasIndex& out, std::string& error);

// Native size of an image file in its own units (SVG width/height or viewBox, PNG
// pixels); false when the file is not a readable SVG or PNG.
bool ReadImageNativeSize(const std::string& file, float& width, float& height);

using SpriteRef = std::shared_ptr<const Sprite>;

// Turns sprite references into sprites. A reference is "Atlas/NAME:sprite" (a sprite
// of an atlas index) or a resource path such as "Image/Some/Path" (a single image).
// The default loads from the asset roots with a cache; the game's resource manager may
// install its own resolver. Missing things are logged with their path once and give
// no sprite. Main thread only.
class SpriteLibrary {
public:
    using Resolver = std::function<SpriteRef(std::string_view reference)>;

    static SpriteLibrary& Instance();

    // Resolves through the installed resolver (or the default).
    SpriteRef Resolve(std::string_view reference);
    // Installs a resolver; an empty one restores the default.
    void SetResolver(Resolver resolver);

    // The default resolution: atlas sprite or single image, cached.
    SpriteRef LoadDefault(std::string_view reference);
    // An atlas index by resource path ("Atlas/Common"); nullptr when missing or bad.
    std::shared_ptr<const AtlasIndex> LoadAtlas(std::string_view atlasPath);
    // A sprite of an atlas by name; nullptr when either is missing.
    SpriteRef LoadAtlasSprite(std::string_view atlasPath, std::string_view spriteName);
    // A single image by resource path; nullptr when missing.
    SpriteRef LoadImage(std::string_view imagePath);

    void ClearCache();

private:
    SpriteRef MakeSprite(const AtlasEntry& entry, std::string reference);

    Resolver resolver_;
    std::map<std::string, std::shared_ptr<const AtlasIndex>, std::less<>> atlases_;
    std::map<std::string, SpriteRef, std::less<>> sprites_;  // by full reference
};

}  // namespace rt
