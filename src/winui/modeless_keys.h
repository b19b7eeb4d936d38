// Keyboard for modeless dialogs. Enter, Esc and Tab reach a modeless dialog only when the
// thread's message loop passes each message through IsDialogMessage for it. A loop that is not
// ours (the system's modal loop of another dialog on the same thread) does that only for its
// own dialog, so a message hook of the thread does it for the modeless ones.
#pragma once

#include <windows.h>

namespace qvt::winui {

// Registers a modeless dialog of the calling thread for keyboard handling; the first
// registration on a thread installs the thread's hook, the last removal takes it away.
void AddModelessDialog(HWND dialog);
void RemoveModelessDialog(HWND dialog);

// For a message loop of our own: true when `msg` was a dialog message of a registered modeless
// dialog of this thread (and was handled).
bool RouteModelessDialogMessage(MSG& msg);

}  // namespace qvt::winui
