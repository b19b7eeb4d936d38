// The library's entry. It gives its module handle to the dialog layer (the templates and icon
// live in the library) and, when the library is freed, frees the contest state: no window,
// thread, COM or wait work ever runs under the loader lock.
#include <windows.h>

#include "plugin/plugin_instance.h"
#include "winui/dialog.h"

#if defined(__GLIBCXX__)
// The C++ runtime linked into the library keeps a reserve for exceptions thrown when memory
// runs out (about 19 kB), taken at load and never given back; this frees it.
namespace __gnu_cxx {
void __freeres() noexcept;
}
#endif

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
  if (reason == DLL_PROCESS_ATTACH) {
    qvt::winui::SetResourceModule(instance);
    DisableThreadLibraryCalls(instance);
  } else if (reason == DLL_PROCESS_DETACH && reserved == nullptr) {
    // Freed by FreeLibrary: the host let go of its reference, and the setup thread holds one of
    // its own until it has ended (FreeLibraryAndExitThread), so no thread is in the library now
    // and none will enter it. Freeing the state is plain heap work. At process exit (reserved
    // not null) the other threads were killed wherever they stood, perhaps holding the state's
    // or the heap's lock: nothing is touched then.
    qvt::plugin::ReleaseInstanceAtUnload();
#if defined(__GLIBCXX__)
    __gnu_cxx::__freeres();
#endif
  }
  return TRUE;
}
