// The setup window's thread: started by the reset, it runs the setup window modally; that
// loop also carries the multiplier windows and the update cycle. The thread holds its own
// reference to the library, so the code it runs is never unmapped under it, and leaves COM
// with its link released.
#include <windows.h>

#include <chrono>

#include "setup/setup_window.h"

namespace qvt::setup {
namespace {

constexpr DWORD kCloseWaitMs = 5000;

struct ThreadStart {
  SetupShared* shared;
  HMODULE module;
};

DWORD WINAPI SetupThreadProc(LPVOID param) {
  const ThreadStart start = *static_cast<ThreadStart*>(param);
  delete static_cast<ThreadStart*>(param);
  SetupShared& shared = *start.shared;
  DWORD code = 0;
  if (shared.setupWindow != nullptr) {
    code = 1;  // there is never a second setup window
  } else {
    // The thread joins COM before the window opens: a link is remade here when an earlier
    // setup window had one, so the mode the window announces at opening reaches the host as
    // it did through that earlier link.
    const HRESULT com = CoInitialize(nullptr);
    {
      HostLink link;
      if (shared.everLinked) link.Connect();
      {
        Setup setup(shared, link);
        setup.DoModal(nullptr);
      }
      // The multiplier windows end with the thread; those still referenced are remembered
      // as stale, so the next setup window's first cycle switches their settings off.
      shared.prefixWindow.EndWithThread();
      shared.dxccWindow.EndWithThread();
      shared.callAreaWindow.EndWithThread();
      shared.setupWindow = nullptr;
    }  // the link is released here, before the thread leaves COM
    if (SUCCEEDED(com)) CoUninitialize();
  }
  if (start.module != nullptr && start.module != GetModuleHandleA(nullptr)) {
    FreeLibraryAndExitThread(start.module, code);
  }
  return code;
}

// Waits for a thread to end, serving the calling thread's messages meanwhile (the setup
// thread may be inside a call to the host, which the host serves on this very thread). A call
// may already wait in the queue, one the host's own loop saw before it called us: the wait
// wakes for any message in the queue, not only for those that arrive after it began.
bool WaitServingMessages(HANDLE thread, DWORD limitMs) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        until - std::chrono::steady_clock::now());
    if (left.count() <= 0) return WaitForSingleObject(thread, 0) == WAIT_OBJECT_0;
    const DWORD woke = MsgWaitForMultipleObjectsEx(1, &thread, static_cast<DWORD>(left.count()),
                                                   QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    if (woke == WAIT_OBJECT_0) return true;
    if (woke != WAIT_OBJECT_0 + 1) return WaitForSingleObject(thread, 0) == WAIT_OBJECT_0;
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
  }
}

}  // namespace

void CloseAllWindows(SetupShared& shared) {
  if (HWND setup = shared.setupWindow) PostMessageA(setup, WM_SETUP_CLOSE_ALL, 0, 0);
  if (shared.thread == nullptr) return;
  if (WaitServingMessages(shared.thread, kCloseWaitMs)) {
    CloseHandle(shared.thread);
    shared.thread = nullptr;
  }
}

void StartSetupThread(SetupShared& shared) {
  const auto running = [&] {
    return shared.thread != nullptr && WaitForSingleObject(shared.thread, 0) == WAIT_TIMEOUT;
  };
  if (shared.setupWindow != nullptr || running()) CloseAllWindows(shared);
  if (running()) return;  // the old window did not end in time: no second one beside it
  if (shared.thread != nullptr) {
    CloseHandle(shared.thread);
    shared.thread = nullptr;
  }
  HMODULE module = nullptr;
  GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                     reinterpret_cast<LPCSTR>(&SetupThreadProc), &module);
  auto* start = new ThreadStart{&shared, module};
  HANDLE thread = CreateThread(nullptr, 0, SetupThreadProc, start, 0, nullptr);
  if (thread == nullptr) {
    delete start;
    if (module != nullptr) FreeLibrary(module);
    return;
  }
  shared.thread = thread;
}

}  // namespace qvt::setup
