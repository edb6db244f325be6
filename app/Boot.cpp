#include "app/Boot.h"

// The game's wiring is added here as its parts arrive.
void RegisterGame(rt::Application&) {}
