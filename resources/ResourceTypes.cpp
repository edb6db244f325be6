/*
 * Reads each kind of asset from a resource path, with one AssetLoader specialization per type, and
 * looks up sprites in a loaded atlas. Images, atlases, fonts and animator controllers come from
 * the runtime's own loaders after a path check, while sounds and raw bytes are read as files here.
 * Failure gives a null pointer, which ResourceManager::Load logs and doesn't cache, so a later
 * request tries again.
 */
#include "resources/ResourceTypes.h"

#include "runtime/core/Assets.h"
#include "runtime/core/Log.h"

namespace {

constexpr const char* kTag = "ResourceManager";

// The last component of a resource path: the asset's own name.
std::string BaseName(const std::string& path) {
    // "Atlas/Common" gives "Common"; a path without a slash is returned whole.
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    // substr stops at the end of the text, so a text shorter than the prefix simply compares
    // unequal.
    return text.substr(0, prefix.size()) == prefix;
}

}  // namespace

int SpriteAtlas::spriteCount() const {
    return index_ ? static_cast<int>(index_->entries.size()) : 0;
}

rt::SpriteRef SpriteAtlas::GetSprite(std::string_view spriteName) const {
    // Asking the index first keeps a lookup in the wrong atlas quiet (no missing-sprite log).
    if (!index_ || index_->Find(spriteName) == nullptr) return nullptr;
    // The index only tells whether the name exists; the library loads the sprite itself, using the
    // atlas path.
    return rt::SpriteLibrary::Instance().LoadAtlasSprite(path_, spriteName);
}

std::vector<std::string> SpriteAtlas::SpriteNames() const {
    std::vector<std::string> names;
    if (index_) {
        for (const auto& entry : index_->entries) names.push_back(entry.name);
    }
    return names;
}

std::shared_ptr<const Prefab> AssetLoader<Prefab>::Load(const std::string& path) {
    auto loaded = rt::Template::Load(path);
    if (!loaded) {
        // A missing file is reported by the caller with its path; a broken one says where it broke.
        if (rt::Assets::Find(path, {".json"})) rt::Log::Warning(kTag, loaded.error().ToString());
        return nullptr;
    }
    return loaded.value();
}

std::shared_ptr<const rt::Sprite> AssetLoader<rt::Sprite>::Load(const std::string& path) {
    // CheckPath returns an empty result for an acceptable path, so a non-empty one means
    // rejection.
    if (!rt::Assets::CheckPath(path).empty()) return nullptr;
    return rt::SpriteLibrary::Instance().LoadImage(path);
}

std::shared_ptr<const TextureAsset> AssetLoader<TextureAsset>::Load(const std::string& path) {
    if (!rt::Assets::CheckPath(path).empty()) return nullptr;
    rt::SpriteRef image = rt::SpriteLibrary::Instance().LoadImage(path);
    if (!image) return nullptr;
    return std::make_shared<const TextureAsset>(TextureAsset{std::move(image)});
}

std::shared_ptr<const SpriteAtlas> AssetLoader<SpriteAtlas>::Load(const std::string& path) {
    if (!rt::Assets::CheckPath(path).empty()) return nullptr;
    auto index = rt::SpriteLibrary::Instance().LoadAtlas(path);
    if (!index) return nullptr;
    // The full path is kept beside the short name because GetSprite needs it to load sprites.
    return std::make_shared<const SpriteAtlas>(BaseName(path), path, std::move(index));
}

std::shared_ptr<const rt::AudioClip> AssetLoader<rt::AudioClip>::Load(const std::string& path) {
    auto bytes = rt::Assets::ReadBytes(path, {".wav"});
    if (!bytes) return nullptr;  // missing: the caller logs the path
    std::string error;
    auto clip = rt::AudioClip::FromWavBytes(BaseName(path), bytes.value(), &error);
    // The file exists but could not be decoded: the reason is logged here, and the null clip makes
    // the caller log the path too.
    if (!clip) rt::Log::Warning(kTag, path + ": " + error);
    return clip;
}

std::shared_ptr<const rt::FontFace> AssetLoader<rt::FontFace>::Load(const std::string& path) {
    // Fonts are named by their file under Font/; the font library resolves the name itself.
    const std::string_view prefix = "Font/";
    // The prefix test must pass before the substr below, which would throw on a path shorter than
    // the five characters of "Font/". With "Font/main", the library is asked for "main".
    if (!StartsWith(path, prefix) || !rt::Assets::CheckPath(path).empty()) return nullptr;
    const rt::FontFace* face = rt::FontLibrary::Instance().Find(std::string_view(path).substr(prefix.size()));
    if (!face) return nullptr;
    // A shared_ptr built on the raw pointer from Find would delete the face it points to, so the
    // asset gets its own copy.
    return std::make_shared<const rt::FontFace>(*face);
}

std::shared_ptr<const rt::AnimatorController> AssetLoader<rt::AnimatorController>::Load(
    const std::string& path) {
    if (!rt::Assets::CheckPath(path).empty()) return nullptr;
    return rt::LoadAnimatorController(path);
}

std::shared_ptr<const BytesAsset> AssetLoader<BytesAsset>::Load(const std::string& path) {
    // Resource paths carry no extension; a file with one of these three is accepted.
    auto bytes = rt::Assets::ReadBytes(path, {".json", ".bytes", ".txt"});
    if (!bytes) return nullptr;
    // The buffer is moved into the asset, so a large table isn't copied.
    return std::make_shared<const BytesAsset>(BytesAsset{std::move(bytes.value())});
}
