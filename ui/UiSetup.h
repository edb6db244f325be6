#pragma once
// Start-up wiring of this folder: its component types, its automation commands, its boot steps.

struct BootHooks;

// Everything the program's start-up does for the screen manager, in one call: registers the
// component types and the automation commands below, and fills boot step 6 (UIManager::Initialize)
// and the start-up states' ShowScreen (UIManager::ShowGameUI). Call before Main::SetBootHooks(hooks).
void InstallScreenManager(BootHooks& hooks);

// Registers UIButton and HintItem with the component registry, so templates can carry them.
// Call before the first scene or template is loaded; safe to call again.
void RegisterUIComponentTypes();

// Adds the screen commands to the automation driver:
//   expect-showing NAME | expect-not-showing NAME   (failure lists the showing screens)
//   show-ui NAME | close-ui NAME
//   hint TEXT                                       (a toast with this exact text, "#" format)
//   hint-id ID [ICON [ID2]]                         (a toast of interface text ID, in the device
//                                                    language, with icon Image/ICON and text ID2)
//   messagebox yes|yesno TITLE INFO [SURE [CANCEL]] (text ids; the buttons record what they ran)
//   expect-messagebox-action sure|cancel|none       (the action the last scripted box ran)
void RegisterUIAutomation();
