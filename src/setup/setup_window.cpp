/*
 * Runs the setup dialog. On opening it reads the shown-window flags, club membership and last mode
 * from the settings file, tells the host the mode through the link, places the window and sets its
 * texts in English or Russian. Button clicks toggle the prefix, DXCC and call-area windows, the
 * on-top flag, club membership and the mode, each writing its setting at once. Most of them then
 * arm the contest state's refresh and post WM_SETUP_REFRESH, so the update cycle runs from the
 * message loop. WM_SETUP_CLOSE_ALL, posted from another thread, closes the multiplier windows and
 * ends the dialog.
 */
#include "setup/setup_window.h"

#include <string>

#include "log/contest_state.h"
#include "log/settings_keys.h"
#include "platform/profile.h"
#include "platform/text_format.h"
#include "resources/resource.h"
#include "setup/setup_texts.h"
#include "windows/tool_window.h"

namespace qvt::setup {
namespace {

constexpr COLORREF kButtonFace = RGB(240, 240, 240);
constexpr COLORREF kSelectedFace = RGB(0, 255, 0);
constexpr COLORREF kButtonLabel = RGB(1, 1, 1);
constexpr COLORREF kDisabledLabel = RGB(128, 128, 128);
constexpr COLORREF kBackground = RGB(255, 250, 198);
constexpr COLORREF kTextBackground = RGB(255, 240, 198);

// Keys under which the setup window's position is read and saved.
constexpr windows::PlaceKeys kSetupPlace{"Setup_x", "Setup_y", windows::FirstPlace::kSetup};

}  // namespace

Setup::Setup(SetupShared& shared, HostLink& link)
    : winui::Dialog(IDD_SETUP), shared_(shared), link_(link) {}

// Only the five check boxes are exchanged; the mode buttons show the mode through their colours,
// set by SelectMode.
void Setup::DoDataExchange(winui::DataExchange& dx) {
  dx.Check(IDC_SETUP_PREFIX, m_showPrefix);
  dx.Check(IDC_SETUP_DXCC, m_showDxcc);
  dx.Check(IDC_SETUP_CALL_AREA, m_showCallArea);
  dx.Check(IDC_SETUP_ON_TOP, m_onTop);
  dx.Check(IDC_SETUP_MEMBER, m_clubMember);
}

void Setup::WriteSetting(const char* key, const std::string& value) const {
  platform::WriteProfileText(Settings(), settings::kSection, key, value);
}

// Posted rather than called, so the cycle runs after the current handler returns, from the
// dialog's own loop.
void Setup::PostRefresh() { PostMessageA(Handle(), WM_SETUP_REFRESH, 0, 0); }

void Setup::ArmRefresh() {
  if (shared_.env.state != nullptr) shared_.env.state->ArmRefresh();
}

void Setup::ReportFailure(const AutomationError& error) {
  MessageBoxA(Handle(), error.what(), "QVT", MB_OK | MB_ICONEXCLAMATION);
}

// Turns an AutomationError into a message box and false, so a failed host call never leaves a
// handler by exception; other exceptions pass through.
template <typename Handler>
bool Setup::Guarded(Handler&& handler) {
  try {
    handler();
    return true;
  } catch (const AutomationError& error) {
    ReportFailure(error);
    return false;
  }
}

// Only the unselected button's label colour is reset; the selected one keeps its current label.
void Setup::SelectMode(bool rtty) {
  windows::CAdvancedButton& selected = rtty ? m_rttyButton : m_bpskButton;
  windows::CAdvancedButton& other = rtty ? m_bpskButton : m_rttyButton;
  selected.SetFaceColor(kSelectedFace);
  other.SetFaceColor(kButtonFace);
  other.SetLabelColor(kButtonLabel);
}

bool Setup::OnInitDialog() {
  Dialog::OnInitDialog();
  // Published first, so CloseAllWindows on another thread can post WM_SETUP_CLOSE_ALL here and
  // StartSetupThread sees a window is open.
  shared_.setupWindow = Handle();
  windows::WindowEnvironment& env = shared_.env;
  const POINT place = windows::ReadPlace(env, kSetupPlace);

  m_bpskButton.Init(IDC_SETUP_BPSK, Handle(), kButtonFace, kButtonLabel, kDisabledLabel);
  m_bpskButton.Redraw();
  m_rttyButton.Init(IDC_SETUP_RTTY, Handle(), kButtonFace, kButtonLabel, kDisabledLabel);
  m_rttyButton.Redraw();

  const std::string settings = Settings();
  m_showDxcc = platform::ReadProfileInt(settings, settings::kSection, settings::kShowDxccWindow);
  m_showPrefix =
      platform::ReadProfileInt(settings, settings::kSection, settings::kShowPrefixWindow);
  m_showCallArea =
      platform::ReadProfileInt(settings, settings::kSection, settings::kShowCallAreaWindow);
  m_clubMember = platform::ReadProfileInt(settings, settings::kSection, settings::kClubMember);
  // The contest state gets the stored membership at opening, not only when the box is clicked.
  if (env.state != nullptr) env.state->SetClubMember(m_clubMember);

  // The host is told the mode chosen last. A missing setting counts as RTTY; an unknown one
  // selects nothing.
  const std::string mode = platform::ReadProfileText(settings, settings::kSection, settings::kMode);
  if (mode == "RTTY" || mode.empty() || mode == "BPSK63") {
    // Example: an empty setting gives rtty true, so RTTY is sent and "RTTY" is then stored in
    // place of the empty value.
    const bool rtty = mode != "BPSK63";
    const bool sent = Guarded([&] {
      link_.HostCommand(rtty ? "<MODE:RTTY>" : "<MODE:BPSK31>");
      link_.HostCommand(rtty ? "<BAUDRATE:75>" : "<BAUDRATE:63>");
    });
    // The buttons and stored mode change only if both commands went through; without a link
    // HostCommand does nothing and throws nothing, so sent is still true.
    if (sent) {
      SelectMode(rtty);
      WriteSetting(settings::kMode, rtty ? "RTTY" : "BPSK63");
    }
  }

  // Always topmost, whatever "Window on top" says.
  SetWindowPos(Handle(), nullptr, place.x, place.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  SetWindowPos(Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
  // Kept for OnCtlColor, which hands the same brush back for every control.
  m_bkBrush.Reset(CreateSolidBrush(kBackground));
  windows::SetPluginIcon(Handle(), false);

  // everLinked tells the next setup thread to connect before its window opens, so its opening mode
  // commands reach the host.
  if (link_.Connect()) shared_.everLinked = true;

  const bool russian = env.state != nullptr && env.state->RussianUi() != 0;
  const std::string year = env.state != nullptr ? env.state->ContestYear() : std::string();
  SetWindowTextA(Handle(), platform::Printf(russian ? kTitleRu : kTitleEn, year.c_str()).c_str());
  SetDlgItemTextA(Handle(), IDC_SETUP_TO_DISPLAY, russian ? kToDisplayRu : kToDisplayEn);
  SetDlgItemTextA(Handle(), IDC_SETUP_MODE_LABEL, russian ? kModeRu : kModeEn);
  // In Russian the mode label gets a fixed place and size: 100 by 20 at 160, 7 in the dialog's
  // client area.
  if (russian) MoveWindow(Item(IDC_SETUP_MODE_LABEL), 160, 7, 100, 20, TRUE);
  SetDlgItemTextA(Handle(), IDC_SETUP_PREFIX, russian ? kPrefixRu : kPrefixEn);
  SetDlgItemTextA(Handle(), IDC_SETUP_DXCC, russian ? kDxccRu : kDxccEn);
  SetDlgItemTextA(Handle(), IDC_SETUP_CALL_AREA, russian ? kAreaRu : kAreaEn);
  SetDlgItemTextA(Handle(), IDC_SETUP_ON_TOP, russian ? kOnTopRu : kOnTopEn);
  SetDlgItemTextA(Handle(), IDC_SETUP_MEMBER, russian ? kMemberRu : kMemberEn);

  // Loads the values read above into the check boxes.
  UpdateData(false);
  PostRefresh();
  windows::DisableCloseBox(Handle());
  return true;
}

bool Setup::OnCommand(int id, int code, HWND /*control*/) {
  // Only clicks are handled; other notifications go to the default handling.
  if (code != BN_CLICKED) return false;
  switch (id) {
    case IDC_SETUP_PREFIX:
    case IDC_SETUP_DXCC:
    case IDC_SETUP_CALL_AREA:
      Toggle(id);
      return true;
    case IDC_SETUP_ON_TOP:
      WindowOnTop();
      return true;
    case IDC_SETUP_MEMBER:
      ClubMember();
      return true;
    case IDC_SETUP_RTTY:
      ModeButton(true);
      return true;
    case IDC_SETUP_BPSK:
      ModeButton(false);
      return true;
    default:
      return false;
  }
}

void Setup::Toggle(int id) {
  auto toggle = [&](auto& slot, int& flag, const char* key) {
    // When slot.Set() is true the window is closed, else opened; the flag and the setting then
    // follow, 1 for open and 0 for closed.
    if (slot.Set()) {
      slot.Close();
      flag = 0;
      WriteSetting(key, "0");
    } else {
      slot.Open(shared_.env);
      flag = 1;
      WriteSetting(key, "1");
    }
  };
  if (id == IDC_SETUP_PREFIX) {
    toggle(shared_.prefixWindow, m_showPrefix, settings::kShowPrefixWindow);
  }
  if (id == IDC_SETUP_DXCC) toggle(shared_.dxccWindow, m_showDxcc, settings::kShowDxccWindow);
  if (id == IDC_SETUP_CALL_AREA) {
    toggle(shared_.callAreaWindow, m_showCallArea, settings::kShowCallAreaWindow);
  }
  // Every toggle arms the refresh and posts the cycle, so the update runs with the new window
  // state.
  ArmRefresh();
  PostRefresh();
}

void Setup::WindowOnTop() {
  // Any nonzero value flips to 0, so the flag stays 0 or 1.
  m_onTop = m_onTop != 0 ? 0 : 1;
  shared_.env.windowsOnTop = m_onTop;
  WriteSetting(settings::kWindowsOnTop, m_onTop != 0 ? "1" : "0");
  // The windows come back at the next cycle, opened with the new setting.
  shared_.dxccWindow.Close();
  shared_.callAreaWindow.Close();
  shared_.prefixWindow.Close();
  UpdateData(false);
  ArmRefresh();
  PostRefresh();
}

void Setup::ClubMember() {
  // Unlike the other buttons, no refresh follows: only the state and the setting change.
  m_clubMember = m_clubMember != 0 ? 0 : 1;
  if (shared_.env.state != nullptr) shared_.env.state->SetClubMember(m_clubMember);
  WriteSetting(settings::kClubMember, m_clubMember != 0 ? "1" : "0");
}

void Setup::ModeButton(bool rtty) {
  const bool sent = Guarded([&] {
    link_.HostCommand(rtty ? "<MODE:RTTY>" : "<MODE:BPSK31>");
    link_.HostCommand(rtty ? "<BAUDRATE:45.45>" : "<BAUDRATE:63>");
  });
  // On failure the message box has shown why, and the buttons, setting and refresh stay as they
  // were.
  if (!sent) return;
  SelectMode(rtty);
  WriteSetting(settings::kMode, rtty ? "RTTY" : "BPSK63");
  ArmRefresh();
  PostRefresh();
}

HBRUSH Setup::OnCtlColor(HDC dc, HWND /*control*/, UINT /*message*/) {
  // Controls get black text on kTextBackground, while the returned brush paints their remaining
  // area in kBackground.
  SetTextColor(dc, RGB(0, 0, 0));
  SetBkColor(dc, kTextBackground);
  return m_bkBrush.Get();
}

bool Setup::OnSetCursor(HWND, int, int) {
  // Mouse moves over the window trigger this, and the place is saved when the window has moved;
  // false leaves the cursor to the default handling.
  windows::SavePlaceIfMoved(Handle(), shared_.env, kSetupPlace);
  return false;
}

bool Setup::OnMessage(UINT message, WPARAM, LPARAM, INT_PTR& result) {
  if (message == WM_SETUP_REFRESH) {
    RunUpdateCycle();
    result = 0;
    return true;
  }
  if (message == WM_SETUP_CLOSE_ALL) {
    CloseAll();
    result = 0;
    return true;
  }
  return false;
}

void Setup::CloseAll() {
  shared_.prefixWindow.Close();
  shared_.callAreaWindow.Close();
  shared_.dxccWindow.Close();
  // The multiplier windows are closed before the dialog ends, so DoModal returns with none of them
  // open.
  End(IDCANCEL);
}

}  // namespace qvt::setup
