/*
 * Connects the start-up hooks to the sound and resource managers, and selects real or silent audio
 * output.
 */
#include "resources/ResourceBoot.h"

#include "framework/Main.h"
#include "resources/ResourceManager.h"
#include "resources/SoundManager.h"
#include "runtime/audio/AudioDevice.h"
#include "runtime/core/Log.h"

// Each hook looks up its manager when it runs, not when it is filled in, so this can be called
// before the managers are ready. A null instance turns the hook into a no-op.
void FillResourceBootHooks(BootHooks& hooks) {
    hooks.InitSound = [] {
        if (SoundManager* sound = SoundManager::Instance()) sound->Initialize();
    };
    hooks.PreloadAtlas = [](const std::vector<std::string>& names) {
        if (ResourceManager* resources = ResourceManager::Instance()) resources->PreloadAtlas(names);
    };
    hooks.PlayBgm = [](const std::string& name) {
        if (SoundManager* sound = SoundManager::Instance()) sound->PlayerBG(name);
    };
}

bool OpenAudioOutput(bool headless) {
    if (headless) {
        rt::Audio::UseSilent();
        return false;
    }
    std::string error;
    if (rt::Audio::OpenSdlOutput(&error)) return true;
    rt::Log::Warning("Audio", "no sound: " + error);
    return false;
}
