// The one contest state of a loaded library, and the seams of the platform it runs on.
#pragma once

#include <memory>

#include "log/contest_state.h"
#include "log/seams.h"

namespace qvt::plugin {

// Created on first use. Its lifetime ends with the platform: the Linux library frees it when it
// is unloaded; the Windows library never frees it, since its last unload may run from the
// setup thread's exit under the loader lock and its process exit comes after the other threads
// were killed (one of them may hold the heap's or the state's lock): there no code of ours runs.
ContestState& State();
Seams& PlatformSeams();

// Frees the instance; only for an unload where every thread is alive and none is in the library.
void ReleaseInstanceAtUnload();

// The platform's seams: message boxes and the header dialog on Windows, the console elsewhere.
std::unique_ptr<Seams> MakePlatformSeams();

}  // namespace qvt::plugin
