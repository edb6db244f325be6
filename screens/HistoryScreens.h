#pragma once
// Boot: the history and replay screens, the replay's slider component, and the script commands
// for the clipboard (`clipboard TEXT`, `expect-clipboard TEXT`; "\n" stands for a line break).
void InstallHistoryScreens();
