#pragma once
// Start-up wiring of the screens reached from the main menu: difficulty choice, match search,
// records, rules, settings, rating and the age notice.

// Registers the screens' controllers with the screen manager's factory, their components with
// the component registry, and their automation commands:
//   network on|off   (whether the device reports a network connection)
//   match-draw X     (the match screen's random draws all give X, 0 <= X < 1: a search of
//                     3 + 12 X seconds, the person Black when X < 0.5)
// Call before the first scene or template is loaded; safe to call again.
void InstallMenuPages();
