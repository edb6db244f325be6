#pragma once
// Loading of read-only assets by path, one cache entry per path, and sprites by name in atlases.
#include <any>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/MonoSingleton.h"
#include "resources/GlobalConst.h"
#include "resources/ResourceTypes.h"

// The one way the game reads assets: every load goes through the per-path cache, so an
// asset is read once and shared. Missing assets are logged with their path and give null.
class ResourceManager : public MonoSingleton<ResourceManager> {
    RT_COMPONENT(ResourceManager)

public:
    // The asset at a full resource path ("Image/Common/btn"), cached by that path. A path
    // cached as another kind of asset gives null and keeps the cached asset.
    template <class T>
    std::shared_ptr<const T> Load(const std::string& path) {
        if (auto it = _loadeds.find(path); it != _loadeds.end()) {
            if (const auto* asset = std::any_cast<std::shared_ptr<const T>>(&it->second)) return *asset;
            return nullptr;
        }
        std::shared_ptr<const T> asset = AssetLoader<T>::Load(path);
        if (asset) {
            _loadeds.emplace(path, asset);
        } else {
            LogMissing(path);
        }
        return asset;
    }

    std::shared_ptr<const Prefab> LoadUI(const std::string& assetName);
    rt::SpriteRef LoadSprite(const std::string& assetName);
    std::shared_ptr<const TextureAsset> LoadTexture(const std::string& assetName);
    std::shared_ptr<const SpriteAtlas> LoadAtlas(const std::string& assetName);
    rt::AudioClipPtr LoadAudioClip(const std::string& assetName);
    std::shared_ptr<const rt::FontFace> LoadFont(const std::string& assetName);
    std::shared_ptr<const Prefab> LoadEffectObj(const std::string& assetName);
    std::shared_ptr<const rt::AnimatorController> LoadAnimationClip(const std::string& assetName);
    std::shared_ptr<const BytesAsset> LoadBytes(const std::string& assetName);

    // Loads "Atlas/" + name and appends it to the atlas list, unless it is there already or missing.
    void PreloadAtlas(const std::string& name);
    void PreloadAtlas(const std::vector<std::string>& names);
    // The sprite of that name from the first atlas in loading order that has one.
    rt::SpriteRef LoadSpriteForAtlas(const std::string& assetName);
    // Forgets a cached path so the next load reads it again.
    void UnloadAsset(const std::string& path);

    // Introspection for tests and the stats display.
    bool IsCached(const std::string& path) const { return _loadeds.count(path) != 0; }
    std::size_t CachedCount() const { return _loadeds.size(); }
    const std::vector<std::shared_ptr<const SpriteAtlas>>& Atlases() const { return _atlas; }

private:
    // Logs the missing-asset line the game has always written: the path, then the fixed text.
    static void LogMissing(const std::string& path);
    template <class T>
    std::shared_ptr<const T> LoadPrefixed(const char* prefix, const std::string& assetName) {
        const std::string path = prefix + assetName;
        auto asset = Load<T>(path);
        if (!asset) LogMissing(path);
        return asset;
    }

    std::map<std::string, std::any> _loadeds;
    std::vector<std::shared_ptr<const SpriteAtlas>> _atlas;
};

// Registers the resource, pool and sound components for scenes and templates.
void RegisterResourceComponents();
