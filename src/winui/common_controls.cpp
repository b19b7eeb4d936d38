#include "winui/common_controls.h"

#include <commctrl.h>

namespace qvt::winui {

bool EnsureCommonControls(DWORD classes) {
  using InitFn = BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*);
  static const InitFn init = []() -> InitFn {
    HMODULE module = LoadLibraryA("comctl32.dll");
    if (module == nullptr) return nullptr;
    // Kept for the life of the process.
    HMODULE pinned = nullptr;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_PIN, "comctl32.dll", &pinned);
    return reinterpret_cast<InitFn>(
        reinterpret_cast<void*>(GetProcAddress(module, "InitCommonControlsEx")));
  }();
  if (init == nullptr) return false;
  INITCOMMONCONTROLSEX request{sizeof(INITCOMMONCONTROLSEX), classes};
  return init(&request) != FALSE;
}

}  // namespace qvt::winui
