// The setup window: the small dialog that stays on screen while the plug-in runs. Its check
// boxes choose the multiplier windows and whether they stay on top, and record club
// membership; its two drawn buttons switch the host between RTTY and BPSK63. It runs modally on
// a thread of its own, whose loop also carries the multiplier windows and the update cycle
// (the handler of WM_SETUP_REFRESH).
#pragma once

#include <windows.h>

#include <atomic>
#include <memory>
#include <string>

#include "setup/host_link.h"
#include "windows/call_area_window.h"
#include "windows/drawn_button.h"
#include "windows/dxcc_window.h"
#include "windows/prefix_window.h"
#include "windows/window_environment.h"
#include "winui/dialog.h"

namespace qvt::setup {

// The setup window's private message: run the update cycle.
inline constexpr UINT WM_SETUP_REFRESH = WM_USER + 500;  // 1524
// Sent by CloseAllWindows: close the multiplier windows, forget them and end.
inline constexpr UINT WM_SETUP_CLOSE_ALL = WM_USER + 501;

// A multiplier window as the setup thread keeps it. A window that ended with its thread (the
// operator closed the setup window) is remembered as stale: the next cycle finds it closed and
// switches its setting off, as for a window the operator hid.
template <typename Window>
struct WindowSlot {
  std::unique_ptr<Window> window;
  bool stale = false;

  bool Set() const { return window != nullptr || stale; }
  bool Visible() const { return window != nullptr && window->IsVisible(); }
  void Open(windows::WindowEnvironment& env) {
    window = std::make_unique<Window>(env);
    stale = false;
    window->Open();  // a window that could not be made is not visible: the cycle drops it
  }
  void Drop() {
    window.reset();
    stale = false;
  }
  // The setup thread ends: its windows end with it, and a referenced one stays as stale.
  void EndWithThread() {
    if (window == nullptr) return;
    window.reset();
    stale = true;
  }
  // WM_CLOSE (the window hides), then forgotten.
  void Close() {
    if (window != nullptr) window->Close();
    Drop();
  }
};

// Everything of the setup window and its windows that lives longer than one opening. One per
// library; tests make their own.
struct SetupShared {
  windows::WindowEnvironment env;
  std::atomic<HWND> setupWindow{nullptr};

  // The setup thread's, across openings.
  WindowSlot<windows::Multiplier> prefixWindow;
  WindowSlot<windows::Multiplier_Mult> dxccWindow;
  WindowSlot<windows::Call_Area> callAreaWindow;
  double lastSp1Frequency = 0.0;
  int callAreaBand = 10;  // no band
  bool everLinked = false;

  // The host's thread's: the running setup thread, for the bounded wait of closing.
  HANDLE thread = nullptr;
};

class Setup : public winui::Dialog {
 public:
  Setup(SetupShared& shared, HostLink& link);

  // The update cycle: one run.
  void RunUpdateCycle();

  int m_showPrefix = 0;
  int m_showDxcc = 0;
  int m_showCallArea = 0;
  int m_onTop = 0;
  int m_clubMember = 0;

 protected:
  void DoDataExchange(winui::DataExchange& dx) override;
  bool OnInitDialog() override;
  bool OnCommand(int id, int code, HWND control) override;
  HBRUSH OnCtlColor(HDC dc, HWND control, UINT message) override;
  bool OnSetCursor(HWND over, int hitTest, int mouseMessage) override;
  bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;

 private:
  std::string Settings() const { return shared_.env.settingsFile; }
  void WriteSetting(const char* key, const std::string& value) const;
  void SelectMode(bool rtty);
  void Toggle(int id);
  void WindowOnTop();
  void ClubMember();
  void ModeButton(bool rtty);
  void PostRefresh();
  void ArmRefresh();
  void ReportFailure(const AutomationError& error);
  // Runs a handler that may call the host; a failed call stops it and is shown to the operator.
  template <typename Handler>
  bool Guarded(Handler&& handler);
  // Step one of the cycle: open what the flags ask for, notice what the operator hid.
  void ManageWindows();
  void CloseAll();

  SetupShared& shared_;
  HostLink& link_;
  winui::Brush m_bkBrush;
  windows::CAdvancedButton m_bpskButton;
  windows::CAdvancedButton m_rttyButton;
};

// Starts the setup window's thread; a running one is closed first. Returns at once.
void StartSetupThread(SetupShared& shared);
// Closes the multiplier windows and the setup window and waits, serving the calling thread's
// messages, until the setup thread has ended, for 5 seconds at most.
void CloseAllWindows(SetupShared& shared);

}  // namespace qvt::setup
