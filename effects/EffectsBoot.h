#pragma once
// Start-up wiring of the presentation effects.

// Registers ImageMaskRect and WordShowEffect with the component registry, so templates can carry
// them. Call before the first scene or template is loaded; safe to call again.
void RegisterEffectComponents();
