/*
 * Off Windows, the host's thread is a QuietHostThread, whose waits only sleep the calling thread.
 */
#include "host_thread.h"

#include <thread>

namespace qvt::host {

void QuietHostThread::Wait(std::chrono::milliseconds duration) {
  std::this_thread::sleep_for(duration);
}

#if !defined(_WIN32)
std::unique_ptr<HostThread> MakeHostThread() { return std::make_unique<QuietHostThread>(); }
#endif

}  // namespace qvt::host
