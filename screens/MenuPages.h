#pragma once
// Start-up wiring of the screens reached from the main menu: difficulty choice, match search,
// records, rules, settings, rating and the age notice.

// Registers the screens' controllers with the screen manager's factory, their components with
// the component registry, and their automation commands:
//   network on|off   (whether the device reports a network connection)
// Call before the first scene or template is loaded; safe to call again.
void InstallMenuPages();
