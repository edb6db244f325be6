/*
 * Adds each component type to the runtime's registry; a new one needs its own call.
 */
#include "data/DataComponents.h"

#include "data/LocalizationLanguage.h"
#include "data/PlayerData.h"
#include "runtime/core/Serialization.h"

void RegisterDataComponents() {
    rt::ComponentRegistry::Register<LocalizationLanguage>();
    rt::ComponentRegistry::Register<PlayerData>();
}
