#pragma once
// What the application calls to bring up resources and sound: the boot hooks and the output.
struct BootHooks;

// Fills the boot hooks this folder serves: InitSound (SoundManager::Initialize), PreloadAtlas
// (ResourceManager::PreloadAtlas) and PlayBgm (SoundManager::PlayerBG). Other hooks are kept.
void FillResourceBootHooks(BootHooks& hooks);

// Chooses the sound output: SDL2_mixer in a window, the silent recorder headless or when no
// audio device opens (logged; the game goes on without sound). Returns true for real sound.
bool OpenAudioOutput(bool headless);
