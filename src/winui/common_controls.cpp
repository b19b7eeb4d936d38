#include "winui/common_controls.h"

#include <commctrl.h>

#include <string>

namespace qvt::winui {
namespace {

// The system's common-controls library, never one lying in the host's folder or on the path:
// a bare name searches the program's own folder first, so a file planted there would run its
// code inside the host. Windows 7 without the search-flags update refuses the flag (invalid
// parameter); there the full path in the system folder does the same.
HMODULE LoadSystemCommonControls() {
  constexpr const char* kName = "comctl32.dll";
  if (HMODULE module = LoadLibraryExA(kName, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32)) return module;
  if (GetLastError() != ERROR_INVALID_PARAMETER) return nullptr;
  char folder[MAX_PATH];
  const UINT length = GetSystemDirectoryA(folder, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return nullptr;
  const std::string path = std::string(folder, length) + "\\" + kName;
  return LoadLibraryExA(path.c_str(), nullptr, 0);
}

}  // namespace

bool EnsureCommonControls(DWORD classes) {
  using InitFn = BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*);
  static const InitFn init = []() -> InitFn {
    HMODULE module = LoadSystemCommonControls();
    if (module == nullptr) return nullptr;
    // Kept for the life of the process: pinned by its own address, so that the pin holds the
    // module just loaded and no other of the same name.
    HMODULE pinned = nullptr;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_PIN | GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                       reinterpret_cast<LPCSTR>(module), &pinned);
    return reinterpret_cast<InitFn>(
        reinterpret_cast<void*>(GetProcAddress(module, "InitCommonControlsEx")));
  }();
  if (init == nullptr) return false;
  INITCOMMONCONTROLSEX request{sizeof(INITCOMMONCONTROLSEX), classes};
  return init(&request) != FALSE;
}

}  // namespace qvt::winui
