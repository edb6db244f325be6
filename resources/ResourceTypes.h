#pragma once
// The kinds of asset the resource manager loads, and how each is read from a resource path.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/audio/AudioClip.h"
#include "runtime/core/Serialization.h"
#include "runtime/render/Font.h"
#include "runtime/render/Sprite.h"
#include "runtime/ui/Animator.h"

namespace rt {
struct AtlasIndex;
}

// A template object tree (screen, effect): instantiate it to get objects.
using Prefab = rt::Template;

// A whole image used as a texture ("Texture/..."): drawn like a sprite without borders.
struct TextureAsset {
    rt::SpriteRef image;
    float width() const { return image ? image->width : 0.0f; }
    float height() const { return image ? image->height : 0.0f; }
};

// A loaded atlas index ("Atlas/NAME"), handing out its sprites by name.
class SpriteAtlas {
public:
    SpriteAtlas(std::string name, std::string path, std::shared_ptr<const rt::AtlasIndex> index)
        : name_(std::move(name)), path_(std::move(path)), index_(std::move(index)) {}
    const std::string& name() const { return name_; }
    const std::string& path() const { return path_; }
    int spriteCount() const;
    // The sprite of that name, or null when this atlas has none (or its file is missing).
    rt::SpriteRef GetSprite(std::string_view spriteName) const;
    std::vector<std::string> SpriteNames() const;

private:
    std::string name_;
    std::string path_;
    std::shared_ptr<const rt::AtlasIndex> index_;
};

// A raw byte resource ("Config/NAME"), e.g. a table file.
struct BytesAsset {
    std::vector<std::uint8_t> bytes;
    std::string_view text() const { return {reinterpret_cast<const char*>(bytes.data()), bytes.size()}; }
};

// How an asset of type T is read from a full resource path; null when it is missing or
// unreadable (the reason is logged with the path).
template <class T>
struct AssetLoader;

template <>
struct AssetLoader<Prefab> {
    static std::shared_ptr<const Prefab> Load(const std::string& path);
};
template <>
struct AssetLoader<rt::Sprite> {
    static std::shared_ptr<const rt::Sprite> Load(const std::string& path);
};
template <>
struct AssetLoader<TextureAsset> {
    static std::shared_ptr<const TextureAsset> Load(const std::string& path);
};
template <>
struct AssetLoader<SpriteAtlas> {
    static std::shared_ptr<const SpriteAtlas> Load(const std::string& path);
};
template <>
struct AssetLoader<rt::AudioClip> {
    static std::shared_ptr<const rt::AudioClip> Load(const std::string& path);
};
template <>
struct AssetLoader<rt::FontFace> {
    static std::shared_ptr<const rt::FontFace> Load(const std::string& path);
};
// "Animator/NAME": the named frame sequences the UI toolkit's Animator plays.
template <>
struct AssetLoader<rt::AnimatorController> {
    static std::shared_ptr<const rt::AnimatorController> Load(const std::string& path);
};
template <>
struct AssetLoader<BytesAsset> {
    static std::shared_ptr<const BytesAsset> Load(const std::string& path);
};
