#pragma once

#include <windows.h>

// Keyboard navigation for modeless dialogs. The player owns the message loop and never calls
// IsDialogMessage for our windows, so while a modeless dialog of ours lives on a thread, a message hook
// of that thread hands the keys meant for the dialog, or for anything inside it, to IsDialogMessage:
// Tab, Enter, Escape and Alt+mnemonics then work as in a modal dialog. The first dialog of a thread
// installs the hook, the last one removes it; unloading the module removes every hook that is left.
//
// A page placed inside another dialog goes with that dialog and is not registered: a modal dialog's own
// loop already does this work, and the holder's IsDialogMessage covers its pages.

// Registers a modeless dialog just created on this thread. False when it was not registered (a page
// inside a dialog, or the hook could not be installed); the dialog then works without the keys.
bool RegisterModelessDialog(HWND dialog);
// Forgets the dialog, and removes the hook of its thread with the last one. Harmless for any window.
void UnregisterModelessDialog(HWND dialog);
// Whether the thread has the hook now.
bool HasModelessDialogHook(DWORD threadId);
