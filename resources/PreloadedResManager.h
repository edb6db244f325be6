#pragma once
// Preloads the game's sprite atlases in one call.
#include <string>
#include <vector>

#include "framework/MonoSingleton.h"

// Holds the atlas names the game uses, in the order their sprites take precedence.
class PreloadedResManager : public MonoSingleton<PreloadedResManager> {
    RT_COMPONENT(PreloadedResManager)

public:
    // ResourceManager::PreloadAtlas(_AtlasName).
    void PreloadAtlas();
    const std::vector<std::string>& AtlasNames() const { return _AtlasName; }

private:
    std::vector<std::string> _AtlasName{"Common", "Gomoku", "Level"};
};
