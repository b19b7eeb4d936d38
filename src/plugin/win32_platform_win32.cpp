// The Windows seams: real message boxes owned by the host's main window, the header dialog.
#include <windows.h>

#include <string>

#include "log/settings_keys.h"
#include "plugin/plugin_instance.h"
#include "setup/cabrillo_dialog.h"
#include "setup/setup_window.h"

namespace qvt::plugin {
namespace {

struct WindowSearch {
  DWORD process = 0;
  HWND found = nullptr;
};

BOOL CALLBACK FindMainWindow(HWND window, LPARAM param) {
  auto* search = reinterpret_cast<WindowSearch*>(param);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  if (process == search->process && IsWindowVisible(window) &&
      GetWindow(window, GW_OWNER) == nullptr) {
    search->found = window;
    return FALSE;
  }
  return TRUE;
}

// The application's main window: the active window of this thread, else the first visible
// unowned top-level window of the process; none when the host shows no window.
HWND ApplicationWindow() {
  if (HWND active = GetActiveWindow()) return active;
  WindowSearch search;
  search.process = GetCurrentProcessId();
  EnumWindows(FindMainWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

class Win32Seams : public Seams {
 public:
  void ShowMessage(std::string_view text, std::string_view caption, Icon icon) override {
    const std::string t(text);
    const std::string c(caption);
    UINT type = MB_OK;
    if (icon == Icon::kInformation) type |= MB_ICONINFORMATION;
    MessageBoxA(ApplicationWindow(), t.c_str(), c.empty() ? nullptr : c.c_str(), type);
  }
  bool EditCabrilloHeader(CabrilloHeaderFields& fields) override {
    return RunCabrilloHeaderDialog(fields);
  }
  bool SetupWindowOpen() override { return Shared().setupWindow.load() != nullptr; }
  void PostRefresh() override {
    if (HWND setup = Shared().setupWindow) PostMessageA(setup, setup::WM_SETUP_REFRESH, 0, 0);
  }
  void StartSetupThread() override { setup::StartSetupThread(Shared()); }

 private:
  // The setup window's shared part lives as long as the process: at process exit the setup
  // thread is gone and nothing of it may be touched, so it is never destroyed.
  static setup::SetupShared& Shared() {
    static setup::SetupShared* shared = [] {
      auto* made = new setup::SetupShared;
      made->env.settingsFile = std::string(settings::kPath);
      made->env.state = &State();
      return made;
    }();
    return *shared;
  }
};

}  // namespace

std::unique_ptr<Seams> MakePlatformSeams() { return std::make_unique<Win32Seams>(); }

}  // namespace qvt::plugin
