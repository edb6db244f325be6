#pragma once
// Registers the data layer's components with the runtime, so scenes and templates can carry
// them. Call once at start-up, before the first scene or template is loaded.
void RegisterDataComponents();
