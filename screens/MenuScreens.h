#pragma once
// Start-up wiring of the start screen, the main menu and the level list.

// Registers the three screens with the screen manager's factory, the components of their
// templates (the level entry, the image mask, the text reveal), and wraps the script command
// `start` so a scripted game begins once the boot has landed on the menu, with the menus closed.
// Call after the game flow has registered its commands, before the first scene is loaded.
void InstallMenuScreens();
