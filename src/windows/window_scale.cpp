#include "windows/window_scale.h"

#include "winui/gdi.h"

namespace qvt::windows {

WindowScale ScaleOf(HWND window) {
  using DpiForWindow = UINT(WINAPI*)(HWND);
  // Looked up, not imported: systems before Windows 10 have no dpi per window, and the plug-in
  // must load there too.
  static const auto dpiForWindow = reinterpret_cast<DpiForWindow>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("user32.dll"), "GetDpiForWindow")));
  if (window != nullptr && dpiForWindow != nullptr) {
    const UINT dpi = dpiForWindow(window);
    if (dpi != 0) return WindowScale{static_cast<int>(dpi)};
  }
  winui::WindowDc dc(window);
  const int dpi = dc ? GetDeviceCaps(dc.Get(), LOGPIXELSY) : 0;
  return WindowScale{dpi > 0 ? dpi : kBaseDpi};
}

}  // namespace qvt::windows
