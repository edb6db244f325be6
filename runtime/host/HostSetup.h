#pragma once
// Which host the program runs, chosen in one place: the desktop program and headless runs use the
// simulated SDK (DesktopHost); unit tests install a RecordingHost of their own.
#include <string>

namespace rt {

class DesktopHost;

// Creates the program's desktop host from the settings file (empty: every default), reports each
// settings problem as one log line, and makes it the current host. Lives until the program ends.
DesktopHost& InstallDesktopHost(const std::string& settingsFile);

// The script commands that speak to the host:
//   sdk-message METHOD [TEXT]       deliver a message from the SDK to "InlandSdk"
//   expect-sdk-call METHOD [ARG...] the host has been called so (waits a little for it)
//   expect-no-sdk-call METHOD       the host has never been called so
//   expect-analytics METHOD [ARG...] analytics.jsonl has such a line
//   sdk-call METHOD [ARG...]        call the host as the game would (shows an overlay, say)
//   ad-finish | ad-close            end the simulated advertisement on show, with or without
//                                   its reward
void RegisterHostScriptCommands();

}  // namespace rt
