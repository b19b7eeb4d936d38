#include "windows/tool_window.h"

#include <algorithm>
#include <memory>
#include <string>
#include <type_traits>

#include "log/settings_keys.h"
#include "platform/profile.h"
#include "resources/multiplier_ids.h"
#include "resources/resource.h"
#include "winui/modeless_keys.h"

namespace qvt::windows {
namespace {

// From the screen's corner to the setup window, and between the windows.
constexpr int kMargin = 10;

INT_PTR CALLBACK MeasuringProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

struct DestroyWindowDeleter {
  void operator()(HWND window) const { DestroyWindow(window); }
};

// The size, frame included, of a window made from a dialog template on this screen: a hidden
// copy of the template is made and measured. Nothing for a template that cannot be made.
SIZE TemplateWindowSize(int templateId) {
  const std::unique_ptr<std::remove_pointer_t<HWND>, DestroyWindowDeleter> copy(CreateDialogParamA(
      winui::ResourceModule(), MAKEINTRESOURCEA(templateId), nullptr, &MeasuringProc, 0));
  RECT r{};
  if (copy == nullptr || !GetWindowRect(copy.get(), &r)) return SIZE{0, 0};
  return SIZE{r.right - r.left, r.bottom - r.top};
}

}  // namespace

POINT FirstPlaceOf(FirstPlace window) {
  const POINT setup{kMargin, kMargin};
  if (window == FirstPlace::kSetup) return setup;
  const SIZE setupSize = TemplateWindowSize(IDD_SETUP);
  if (window == FirstPlace::kCallArea) return POINT{setup.x + setupSize.cx + kMargin, setup.y};
  const SIZE areaSize = TemplateWindowSize(IDD_CALL_AREA);
  const POINT prefix{setup.x, setup.y + std::max(setupSize.cy, areaSize.cy) + kMargin};
  if (window == FirstPlace::kPrefix) return prefix;
  return POINT{prefix.x + TemplateWindowSize(IDD_MULTIPLIER).cx + kMargin, prefix.y};
}

POINT ReadPlace(WindowEnvironment& env, const PlaceKeys& keys) {
  int x = platform::ReadProfileInt(env.settingsFile, settings::kSection, keys.xKey);
  int y = platform::ReadProfileInt(env.settingsFile, settings::kSection, keys.yKey);
  if (x == 0 || y == 0) {
    // Only now: working the first place out makes windows to measure.
    const POINT first = FirstPlaceOf(keys.first);
    if (x == 0) x = first.x;
    if (y == 0) y = first.y;
  }
  env.lastSavedPos = POINT{x, y};
  return env.lastSavedPos;
}

void SavePlaceIfMoved(HWND window, WindowEnvironment& env, const PlaceKeys& keys) {
  RECT rect{};
  if (!GetWindowRect(window, &rect)) return;
  if (rect.left != env.lastSavedPos.x) {
    env.lastSavedPos.x = rect.left;
    platform::WriteProfileText(env.settingsFile, settings::kSection, keys.xKey,
                               std::to_string(rect.left));
  }
  if (rect.top != env.lastSavedPos.y) {
    env.lastSavedPos.y = rect.top;
    platform::WriteProfileText(env.settingsFile, settings::kSection, keys.yKey,
                               std::to_string(rect.top));
  }
}

ToolWindow::ToolWindow(int templateId, WindowEnvironment& env, PlaceKeys keys)
    : winui::Dialog(templateId), env_(env), keys_(keys) {}

ToolWindow::~ToolWindow() {
  if (Handle() != nullptr) winui::RemoveModelessDialog(Handle());
}

bool ToolWindow::Open() {
  if (!Create(nullptr)) return false;
  // Enter and Esc reach the window whichever loop of this thread takes its messages.
  winui::AddModelessDialog(Handle());
  ShowWindow(Handle(), SW_SHOW);
  return true;
}

void ToolWindow::Close() {
  if (Handle() != nullptr) SendMessageA(Handle(), WM_CLOSE, 0, 0);
}

bool ToolWindow::IsVisible() const {
  return Handle() != nullptr && IsWindowVisible(Handle()) != FALSE;
}

void ToolWindow::SetTitle(const std::string& text) {
  if (Handle() == nullptr) return;
  // The cycle sets the titles on every run; an unchanged one is not set again (setting a
  // top-level window's title is a round trip to the display server under Wine).
  char current[512] = {};
  const int length = GetWindowTextA(Handle(), current, sizeof current);
  if (text.size() < sizeof current - 1 && std::string(current, static_cast<std::size_t>(length)) == text) return;
  SetWindowTextA(Handle(), text.c_str());
}

POINT ToolWindow::ReadPlace() { return windows::ReadPlace(env_, keys_); }

void ToolWindow::MoveToPlace(POINT place) {
  SetWindowPos(Handle(), nullptr, place.x, place.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

void ToolWindow::ApplyOnTop() {
  if (env_.windowsOnTop == 1) {
    SetWindowPos(Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
  }
}

void SetPluginIcon(HWND window, bool alsoSmall) {
  // A shared resource icon: never destroyed.
  HICON icon = LoadIconA(winui::ResourceModule(), MAKEINTRESOURCEA(IDI_QVT));
  SendMessageA(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
  if (alsoSmall) SendMessageA(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
}

void DisableCloseBox(HWND window) {
  if (HMENU menu = GetSystemMenu(window, FALSE)) {
    EnableMenuItem(menu, SC_CLOSE, MF_BYCOMMAND | MF_DISABLED);
  }
}

void ToolWindow::SetIcons(bool alsoSmall) { SetPluginIcon(Handle(), alsoSmall); }

void ToolWindow::DisableClose() { DisableCloseBox(Handle()); }

void ToolWindow::OnCancel() {
  // A modeless window is not ended, only hidden: its owner notices on its next update.
  ShowWindow(Handle(), SW_HIDE);
}

bool ToolWindow::OnSetCursor(HWND, int, int) {
  SavePlaceIfMoved(Handle(), env_, keys_);
  return false;  // the cursor is set as usual
}

void ToolWindow::OnDestroy() { winui::RemoveModelessDialog(Handle()); }

}  // namespace qvt::windows
