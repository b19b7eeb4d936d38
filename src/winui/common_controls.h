// The system's common controls (the tab control), loaded when a window first needs them.
//
// The library is not imported: a host that never opens these windows never loads it, and the
// plug-in's unload never unloads it under the host's other threads (under Wine that hung the
// host's exit). Once loaded it stays for the life of the process. It is loaded from the system
// folder only, never from the host's folder.
#pragma once

#include <windows.h>

namespace qvt::winui {

// Registers the common-control window classes named by `classes` (ICC_* flags). False when
// the library or the function is missing.
bool EnsureCommonControls(DWORD classes);

}  // namespace qvt::winui
