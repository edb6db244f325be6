/*
 * Registers two effect component types, which must happen before templates that use them load.
 */
#include "effects/EffectsBoot.h"

#include "effects/ImageMaskRect.h"
#include "effects/WordShowEffect.h"
#include "runtime/core/Serialization.h"

void RegisterEffectComponents() {
    rt::ComponentRegistry::Register<ImageMaskRect>();
    rt::ComponentRegistry::Register<WordShowEffect>();
}
