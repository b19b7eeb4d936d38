// The conventions the multiplier windows share: a modeless dialog without a parent that opens
// at its remembered place (saved as soon as the mouse passes over it after a move), topmost
// when the operator asked for it, with the plug-in's icon and a disabled close box. Enter does
// nothing; Esc and WM_CLOSE only hide it, and its owner notices that on its next update.
#pragma once

#include <windows.h>

#include <string>

#include "windows/window_environment.h"
#include "winui/dialog.h"

namespace qvt::windows {

// The windows that remember their place, by where they first open.
enum class FirstPlace { kSetup, kCallArea, kPrefix, kDxcc };

// Where a window opens while no place is stored for it. From the screen's top-left corner the
// windows stand side by side, so that none hides another: the setup window at (10, 10), the
// call-area window to its right, the prefix window below both, the DXCC window to the right of
// the prefix window. The windows grow with the screen scale, so the places are worked out from
// the sizes they have on this screen.
POINT FirstPlaceOf(FirstPlace window);

// The settings keys of a window's top-left corner and the window whose first place is used
// when they hold 0 (also missing or not a number).
struct PlaceKeys {
  const char* xKey;
  const char* yKey;
  FirstPlace first;
};

// Reads a window's place into the shared last-saved position; a coordinate of 0 becomes that
// of its first place (and the shared position takes it too).
POINT ReadPlace(WindowEnvironment& env, const PlaceKeys& keys);
// Writes each coordinate of a window's top-left corner that differs from the shared last-saved
// position, as its full decimal text, and moves the shared position with it.
void SavePlaceIfMoved(HWND window, WindowEnvironment& env, const PlaceKeys& keys);

// The plug-in's icon as a window's big icon, and as its small one when asked.
void SetPluginIcon(HWND window, bool alsoSmall);
// Greys the Close item of a window's system menu, and with it the caption's close box.
void DisableCloseBox(HWND window);

class ToolWindow : public winui::Dialog {
 public:
  ToolWindow(int templateId, WindowEnvironment& env, PlaceKeys keys);
  ~ToolWindow() override;

  // Creates the modeless window from its template without a parent and shows it.
  bool Open();
  // Sends WM_CLOSE: the window hides itself.
  void Close();
  bool IsVisible() const;
  // An 8-bit text in the thread's ANSI code page.
  void SetTitle(const std::string& text);

 protected:
  // Reads the place into the shared last-saved position; a coordinate of 0 becomes that of the
  // window's first place (and the shared position takes it too).
  POINT ReadPlace();
  void MoveToPlace(POINT place);
  // Topmost when the operator asked for windows on top.
  void ApplyOnTop();
  // The plug-in's icon as the big icon, and as the small one when asked.
  void SetIcons(bool alsoSmall);
  // Greys the Close item of the system menu, and with it the caption's close box.
  void DisableClose();

  void OnOK() override {}
  void OnCancel() override;
  bool OnSetCursor(HWND over, int hitTest, int mouseMessage) override;
  void OnDestroy() override;

  WindowEnvironment& env_;

 private:
  PlaceKeys keys_;
};

}  // namespace qvt::windows
