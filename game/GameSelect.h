#pragma once
// Selects five-in-a-row as the start screen does before any game, for paths that can come first
// (automation, a pasted position, a replay): the game type, the engine binding and the board.

class GameLogic;

// Nothing when an engine binding exists already. Returns the game flow, or null without one.
GameLogic* EnsureGomokuSelected();
