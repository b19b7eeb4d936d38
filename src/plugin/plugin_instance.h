// The one contest state of a loaded library, and the seams of the platform it runs on.
#pragma once

#include <memory>

#include "log/contest_state.h"
#include "log/seams.h"

namespace qvt::plugin {

// Created on first use, freed when the library is unloaded (the Linux library from its unload
// destructor, the Windows one from its entry's detach when FreeLibrary unmaps it; that may be
// the setup thread's own last FreeLibraryAndExitThread, after its windows are gone). At process
// exit it is never freed: the other threads were killed by then, one of them perhaps holding
// the heap's or the state's lock.
ContestState& State();
Seams& PlatformSeams();

// Frees the instance, if one was made; only for an unload where no other thread is in the
// library or can enter it. Plain frees only: the instance's destructors do no window, thread or
// wait work.
void ReleaseInstanceAtUnload();

// The platform's seams: message boxes and the header dialog on Windows, the console elsewhere.
std::unique_ptr<Seams> MakePlatformSeams();

}  // namespace qvt::plugin
