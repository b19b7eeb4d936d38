// The screen scale a window is shown at. The dialogs follow it by themselves: their font grows
// with the scale, and every dialog unit with it. What the windows draw by hand or place in
// pixels follows it through this: a length given for 96 dpi, scaled to the window's dpi.
#pragma once

#include <windows.h>

namespace qvt::windows {

inline constexpr int kBaseDpi = 96;

struct WindowScale {
  int dpi = kBaseDpi;

  // A length in pixels at 96 dpi, at this scale; at 96 dpi the length itself.
  int Px(int at96) const { return MulDiv(at96, dpi, kBaseDpi); }
  bool IsBase() const { return dpi == kBaseDpi; }
};

// The scale of a window: its own dpi where the system keeps one per window, else the screen's
// (also for no window).
WindowScale ScaleOf(HWND window);

}  // namespace qvt::windows
