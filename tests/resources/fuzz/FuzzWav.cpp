// Feeds arbitrary bytes to the WAV decoder: it must refuse or decode, never read out of bounds.
#include <cstddef>
#include <cstdint>
#include <string>

#include "runtime/audio/AudioClip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    auto clip = rt::AudioClip::FromWavBytes("fuzz", {data, size}, &error);
    if (clip && clip->Samples().size() % static_cast<std::size_t>(clip->Channels()) != 0) __builtin_trap();
    return 0;
}
