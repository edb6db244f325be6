#pragma once
// Registration of the UI toolkit's components with the component registry.

namespace rt {

// Registers every UI component type by name, so templates and scenes can create them.
// Safe to call more than once; the app calls it before loading the first scene.
void RegisterUiComponents();

}  // namespace rt
