#pragma once
// The seam where the game plugs into the program: component types, boot hooks, script commands.
namespace rt {
class Application;
}

// Called once before the first scene loads: registers the game's component types (so the
// scene can create "Main"), its boot hooks and its automation commands.
void RegisterGame(rt::Application& app);
