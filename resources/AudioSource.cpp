/*
 * Copies volume, pitch and looping through locals, so one routine saves them and, when reading,
 * sets them on the player.
 */
#include "resources/AudioSource.h"

#include "runtime/core/Serialization.h"

void AudioSource::Serialize(rt::Fields& fields) {
    float volume = player_.Volume();
    float pitch = player_.Pitch();
    bool loop = player_.Loop();
    fields("volume", volume);
    fields("pitch", pitch);
    fields("loop", loop);
    if (fields.reading()) {
        player_.SetVolume(volume);
        player_.SetPitch(pitch);
        player_.SetLoop(loop);
    }
}
