#pragma once
// Constants the whole game shares: resource path prefixes and the board size.
#include <cstdint>

// Global values named as the game code expects (GlobalConst::PATH_UI, GlobalConst::GLOBAL_MAP_WIDTH).
struct GlobalConst {
    // Resource folders, each followed by an asset name.
    static constexpr const char* PATH_UI = "Prefabs/UI/";
    static constexpr const char* PATH_IMAGE = "Image/";
    static constexpr const char* PATH_TEXTURE = "Texture/";
    static constexpr const char* PATH_ATLAS = "Atlas/";
    static constexpr const char* PATH_SOUND = "Sound/";
    static constexpr const char* PATH_FONT = "Font/";
    static constexpr const char* PATH_EFFECT = "Effect/";
    static constexpr const char* PATH_ANIMATOR = "Animator/";
    static constexpr const char* PATH_CONFIG = "Config/";

    // Board size in cells, 15 x 15 from start-up; the board set-up writes it again.
    static inline std::int32_t GLOBAL_MAP_WIDTH = 15;
    static inline std::int32_t GLOBAL_MAP_HIGHT = 15;
};
