/*
 * Turns short asset names into folder paths, reads them through one cache, and finds sprites by
 * name across the preloaded atlases. The typed loaders differ in folder prefix and asset type, and
 * share LoadPrefixed, which builds the path and calls Load. PreloadAtlas has to run before
 * LoadSpriteForAtlas can find anything, and its order decides which atlas wins when two have the
 * same sprite name.
 */
#include "resources/ResourceManager.h"

#include <algorithm>

#include "resources/AudioSource.h"
#include "resources/GamePools.h"
#include "resources/PreloadedResManager.h"
#include "resources/SoundManager.h"
#include "runtime/core/Log.h"

namespace {
constexpr const char* kTag = "ResourceManager";
}

void ResourceManager::LogMissing(const std::string& path) {
    rt::Log::Error(kTag, path + " asset == null pls check the path");
}

std::shared_ptr<const Prefab> ResourceManager::LoadUI(const std::string& assetName) {
    return LoadPrefixed<Prefab>(GlobalConst::PATH_UI, assetName);
}

rt::SpriteRef ResourceManager::LoadSprite(const std::string& assetName) {
    // For example, "Common/btn" is read from, and cached as, "Image/Common/btn".
    return LoadPrefixed<rt::Sprite>(GlobalConst::PATH_IMAGE, assetName);
}

std::shared_ptr<const TextureAsset> ResourceManager::LoadTexture(const std::string& assetName) {
    return LoadPrefixed<TextureAsset>(GlobalConst::PATH_TEXTURE, assetName);
}

std::shared_ptr<const SpriteAtlas> ResourceManager::LoadAtlas(const std::string& assetName) {
    return LoadPrefixed<SpriteAtlas>(GlobalConst::PATH_ATLAS, assetName);
}

rt::AudioClipPtr ResourceManager::LoadAudioClip(const std::string& assetName) {
    return LoadPrefixed<rt::AudioClip>(GlobalConst::PATH_SOUND, assetName);
}

std::shared_ptr<const rt::FontFace> ResourceManager::LoadFont(const std::string& assetName) {
    return LoadPrefixed<rt::FontFace>(GlobalConst::PATH_FONT, assetName);
}

std::shared_ptr<const Prefab> ResourceManager::LoadEffectObj(const std::string& assetName) {
    return LoadPrefixed<Prefab>(GlobalConst::PATH_EFFECT, assetName);
}

std::shared_ptr<const rt::AnimatorController> ResourceManager::LoadAnimationClip(
    const std::string& assetName) {
    // Despite the method's name, this gives a whole animator controller, from "Animator/".
    return LoadPrefixed<rt::AnimatorController>(GlobalConst::PATH_ANIMATOR, assetName);
}

std::shared_ptr<const BytesAsset> ResourceManager::LoadBytes(const std::string& assetName) {
    return LoadPrefixed<BytesAsset>(GlobalConst::PATH_CONFIG, assetName);
}

void ResourceManager::PreloadAtlas(const std::string& name) {
    auto atlas = LoadAtlas(name);
    // The failed load has already been logged; returning here lets the list overload go on with
    // its remaining names.
    if (!atlas) return;
    // Paths are compared, not pointers: after UnloadAsset, a reload makes a new atlas object for
    // the same path, and the list then keeps the one it already has.
    const bool known = std::any_of(_atlas.begin(), _atlas.end(),
                                   [&](const auto& loaded) { return loaded->path() == atlas->path(); });
    if (!known) _atlas.push_back(std::move(atlas));
}

void ResourceManager::PreloadAtlas(const std::vector<std::string>& names) {
    for (const std::string& name : names) PreloadAtlas(name);
}

rt::SpriteRef ResourceManager::LoadSpriteForAtlas(const std::string& assetName) {
    for (const auto& atlas : _atlas) {
        // An atlas that lists the name but can't supply the sprite also gives null, so the search
        // moves on to the next one.
        if (rt::SpriteRef sprite = atlas->GetSprite(assetName)) return sprite;
    }
    rt::Log::Warning(kTag, "sprite " + assetName + " is in no loaded atlas");
    return nullptr;
}

// An unknown path changes nothing. An atlas in the preload list stays there and goes on serving
// sprites.
void ResourceManager::UnloadAsset(const std::string& path) {
    // The cache held the last strong reference the manager keeps; users still holding the
    // asset keep it alive until they let go.
    _loadeds.erase(path);
}

void RegisterResourceComponents() {
    rt::ComponentRegistry::Register<ResourceManager>();
    rt::ComponentRegistry::Register<PreloadedResManager>();
    rt::ComponentRegistry::Register<GamePools>();
    rt::ComponentRegistry::Register<PoolMember>();
    rt::ComponentRegistry::Register<SoundManager>();
    rt::ComponentRegistry::Register<AudioSource>();
}
