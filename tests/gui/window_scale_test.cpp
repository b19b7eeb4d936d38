// The windows at the screen scale of the Wine prefix the test runs in. scripts/test-windows.sh
// runs these tests once per scale (96, 120, 144 and 192 dpi), each in a prefix of its own;
// QVT_DPI names the scale, so that a prefix at the wrong scale fails instead of quietly testing
// another one.
//
// The setup window and the three multiplier windows are opened as the operator meets them:
// QVT.dll is loaded, the host's reset starts the setup window, and its update cycle opens the
// windows the settings ask for, at their first-opening places. The lamps and the info panel are
// also drawn in windows of the test's own, where marks and contents can be set directly.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "log/contest_state.h"
#include "plugin/qvt_exports.h"
#include "tool_window_fixture.h"
#include "window_test_support.h"
#include "windows/call_area_window.h"
#include "windows/prefix_window.h"
#include "winui/gdi.h"

namespace qvt::windows {
namespace {

using qvt::testing::Capture;
using qvt::testing::CaptureWindow;
using qvt::testing::ChildRect;
using qvt::testing::Rgb;
using qvt::testing::TextOf;

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

int ScreenDpi() {
  winui::WindowDc screen(nullptr);
  return GetDeviceCaps(screen.Get(), LOGPIXELSY);
}

// A length given at 96 dpi, at the screen's scale.
int Px(int at96) { return MulDiv(at96, ScreenDpi(), 96); }

std::string Artifact(const std::string& name) {
  return "scale-" + std::to_string(ScreenDpi()) + "dpi-" + name;
}

bool Overlap(const RECT& a, const RECT& b) {
  RECT common{};
  return IntersectRect(&common, &a, &b) != FALSE;
}

std::string Describe(const RECT& r) {
  return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + ")-(" + std::to_string(r.right) +
         "," + std::to_string(r.bottom) + ")";
}

std::string Trimmed(std::string text) {
  text.erase(0, text.find_first_not_of(' '));
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

TEST(ScreenScale, IsTheScaleOfThePrefix) {
  const char* expected = std::getenv("QVT_DPI");
  if (expected == nullptr) GTEST_SKIP() << "QVT_DPI not set";
  EXPECT_EQ(ScreenDpi(), std::atoi(expected));
}

// ---------------------------------------------------------------------------------------------
// The four windows of QVT.dll at their first openings.

// A control as the operator sees it: its caption in its own font and where it draws.
struct ControlFacts {
  HWND handle = nullptr;
  std::string text;
  RECT rect{};  // in the parent's client coordinates
  RECT used{};  // the part it draws something in
  RECT captionArea{};  // where its caption may stand (empty: not checked by its ink)
  int textWidth = 0;
  int textHeight = 0;
  int inkWidth = 0;  // of its caption, uncut
};

// Two controls overlap when what they draw shares more than a line of pixels: the edges of
// controls that meet in the template may share one when dialog units are rounded to pixels.
bool Collide(const RECT& a, const RECT& b) {
  RECT common{};
  if (!IntersectRect(&common, &a, &b)) return false;
  return common.right - common.left > 1 && common.bottom - common.top > 1;
}

bool IsInk(std::uint32_t p) { return ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) < 300; }

// The columns a text's ink takes, written in a font without anything to cut it.
int InkWidth(HFONT font, const std::string& text) {
  winui::WindowDc screen(nullptr);
  winui::MemoryDc dc(screen.Get());
  winui::SelectGuard selectedFont(dc.Get(), font);
  SIZE extent{};
  GetTextExtentPoint32A(dc.Get(), text.c_str(), static_cast<int>(text.size()), &extent);
  Capture shot;
  shot.width = extent.cx + 40;
  shot.height = extent.cy + 4;
  BITMAPINFO info = winui::TopDownDib(shot.width, shot.height);
  void* bits = nullptr;
  winui::Bitmap bitmap(CreateDIBSection(dc.Get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  winui::SelectGuard selectedBitmap(dc.Get(), bitmap.Get());
  const RECT all{0, 0, shot.width, shot.height};
  FillRect(dc.Get(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  SetTextColor(dc.Get(), RGB(0, 0, 0));
  SetBkMode(dc.Get(), TRANSPARENT);
  TextOutA(dc.Get(), 20, 2, text.c_str(), static_cast<int>(text.size()));
  GdiFlush();
  const auto* pixels = static_cast<const std::uint32_t*>(bits);
  shot.pixels.assign(pixels, pixels + static_cast<std::size_t>(shot.width) * static_cast<std::size_t>(shot.height));
  int left = shot.width;
  int right = -1;
  for (int y = 0; y < shot.height; ++y) {
    for (int x = 0; x < shot.width; ++x) {
      if (IsInk(shot.At(x, y) & 0xFFFFFFu)) {
        left = std::min(left, x);
        right = std::max(right, x);
      }
    }
  }
  return right < left ? 0 : right - left + 1;
}

// Lets a window of another thread finish its pending paints, its children's included.
void Painted(HWND window) {
  RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  Sleep(50);
}

// A window of QVT.dll above all others at the screen's top-left corner, painted, captured.
Capture OnTopAndCaptured(HWND window, const std::string& artifact, bool clientOnly) {
  SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE);
  Sleep(100);
  Painted(window);
  return artifact.empty() ? CaptureWindow(window, clientOnly) : CaptureWindow(window, artifact, clientOnly);
}

class OpenedByTheSetupWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    // No place stored: every window opens at its first place.
    folder_.WriteSettings("[Settings]\r\nDXCC=1\r\nsetup_view_dxcc_extended=1\r\nCall_Area=1\r\n");
    char self[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    const std::string dll = std::filesystem::path(self).replace_filename("QVT.dll").string();
    module_ = LoadLibraryA(dll.c_str());
    ASSERT_NE(module_, nullptr) << dll;
    auto reset = reinterpret_cast<abi::ResetStatsFn>(reinterpret_cast<void*>(GetProcAddress(module_, "ResetStats0")));
    ASSERT_NE(reset, nullptr);
    abi::HostDateTime start{44268.0, abi::kValid};  // 2021-03-13
    abi::HostDateTime end{44269.0, abi::kValid};
    reset("", 0, "DL1QVT", &start, &end, "", "", "", "", "", "", "", "", "", "DL", 0, 0, 0, 0.0, 0.0,
          "", "", "");
    const auto until = Clock::now() + 20s;
    while (!FindAll() && Clock::now() < until) Sleep(50);
    ASSERT_TRUE(FindAll()) << "the setup window and its three windows open";
    // Paints done before anything is read or captured.
    Sleep(300);
  }

  void TearDown() override {
    if (setup_ != nullptr) {
      PostMessageA(setup_, WM_CLOSE, 0, 0);
      const auto until = Clock::now() + 10s;
      while (IsWindow(setup_) && Clock::now() < until) Sleep(20);
    }
    // The setup thread lets go of its own reference as it ends.
    if (module_ != nullptr && (setup_ == nullptr || !IsWindow(setup_))) FreeLibrary(module_);
  }

  // The process's visible top-level windows, found by caption.
  bool FindAll() {
    setup_ = prefix_ = dxcc_ = callArea_ = nullptr;
    EnumWindows(&Collect, reinterpret_cast<LPARAM>(this));
    return setup_ != nullptr && prefix_ != nullptr && dxcc_ != nullptr && callArea_ != nullptr;
  }
  static BOOL CALLBACK Collect(HWND window, LPARAM self) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process != GetCurrentProcessId() || !IsWindowVisible(window)) return TRUE;
    auto* test = reinterpret_cast<OpenedByTheSetupWindow*>(self);
    const std::string title = TextOf(window);
    if (title == "Setup QVT-2021") test->setup_ = window;
    if (title == "Call_Area") test->callArea_ = window;
    if (title == "Multiplier") {
      // The DXCC window is the one with the tabs.
      (FindWindowExA(window, nullptr, WC_TABCONTROLA, nullptr) != nullptr ? test->dxcc_ : test->prefix_) = window;
    }
    return TRUE;
  }

  static RECT WindowRect(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    return r;
  }

  HWND Tabs() const { return GetDlgItem(dxcc_, 1073); }
  // The DXCC window's pages (its children other than the tab control) that show.
  std::vector<HWND> VisiblePages() const {
    std::vector<HWND> pages;
    for (HWND child = GetWindow(dxcc_, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
      if (child != Tabs() && IsWindowVisible(child)) pages.push_back(child);
    }
    return pages;
  }
  // The tab buttons in the DXCC window's client coordinates.
  std::vector<RECT> TabButtons() const {
    std::vector<RECT> buttons;
    const int count = static_cast<int>(SendMessageA(Tabs(), TCM_GETITEMCOUNT, 0, 0));
    for (int k = 0; k < count; ++k) {
      RECT item{};
      SendMessageA(Tabs(), TCM_GETITEMRECT, static_cast<WPARAM>(k), reinterpret_cast<LPARAM>(&item));
      MapWindowPoints(Tabs(), dxcc_, reinterpret_cast<POINT*>(&item), 2);
      buttons.push_back(item);
    }
    return buttons;
  }

  // What a control shows and where: its caption's extent in its own font; a check box or a
  // label draws no further than its caption reaches, a drawn button or lamp not on its
  // outermost pixel ring.
  static ControlFacts Facts(HWND parent, HWND control) {
    ControlFacts facts;
    facts.handle = control;
    facts.text = Trimmed(TextOf(control));
    facts.rect = ChildRect(parent, control);
    facts.used = facts.rect;
    winui::WindowDc dc(control);
    winui::SelectGuard font(dc.Get(), reinterpret_cast<HGDIOBJ>(SendMessageA(control, WM_GETFONT, 0, 0)));
    SIZE extent{};
    GetTextExtentPoint32A(dc.Get(), facts.text.c_str(), static_cast<int>(facts.text.size()), &extent);
    facts.textWidth = extent.cx;
    facts.textHeight = extent.cy;
    facts.inkWidth = InkWidth(reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0)), facts.text);
    char className[64] = {};
    GetClassNameA(control, className, sizeof className);
    const auto style = static_cast<DWORD>(GetWindowLongPtrA(control, GWL_STYLE));
    const RECT& r = facts.rect;
    if (lstrcmpiA(className, "Button") == 0) {
      const DWORD type = style & BS_TYPEMASK;
      if (type == BS_CHECKBOX || type == BS_AUTOCHECKBOX) {
        // The check mark, a gap, the caption; centred in the control's height.
        const int mark = GetSystemMetrics(SM_CXMENUCHECK) + Px(4);
        const int height = std::max(facts.textHeight, GetSystemMetrics(SM_CYMENUCHECK));
        const int middle = (r.top + r.bottom) / 2;
        facts.used = RECT{r.left, std::max<LONG>(r.top, middle - height / 2),
                          std::min<LONG>(r.right, r.left + mark + facts.textWidth),
                          std::min<LONG>(r.bottom, middle + (height + 1) / 2)};
        facts.captionArea = RECT{r.left + GetSystemMetrics(SM_CXMENUCHECK) + 1, r.top, r.right, r.bottom};
      } else if (type == BS_OWNERDRAW) {
        InflateRect(&facts.used, -Px(1), -Px(1));
      }
    } else if (lstrcmpiA(className, "Static") == 0 && (style & SS_TYPEMASK) == SS_LEFT) {
      facts.used = RECT{r.left, r.top, std::min<LONG>(r.right, r.left + facts.textWidth),
                        std::min<LONG>(r.bottom, r.top + facts.textHeight)};
      facts.captionArea = r;
    }
    return facts;
  }

  // The controls of a window (or a page) its template shows.
  static std::vector<ControlFacts> Controls(HWND parent) {
    std::vector<ControlFacts> controls;
    for (HWND child = GetWindow(parent, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
      if ((GetWindowLongPtrA(child, GWL_STYLE) & WS_VISIBLE) == 0) continue;
      char className[64] = {};
      GetClassNameA(child, className, sizeof className);
      if (lstrcmpiA(className, "#32770") == 0) continue;  // a DXCC page: checked on its own
      controls.push_back(Facts(parent, child));
    }
    return controls;
  }

  // No two controls draw over each other, and every caption shows whole: its ink in the
  // capture is as wide as the caption written uncut, and ends inside the control. `shot` is
  // the parent's client area as it shows.
  static void ExpectNoOverlapAndCaptionsFit(const std::string& name, const std::vector<ControlFacts>& controls,
                                            const Capture& shot) {
    SCOPED_TRACE(name);
    for (std::size_t i = 0; i < controls.size(); ++i) {
      const ControlFacts& a = controls[i];
      SCOPED_TRACE("control \"" + a.text + "\" at " + Describe(a.rect));
      for (std::size_t j = i + 1; j < controls.size(); ++j) {
        EXPECT_FALSE(Collide(a.used, controls[j].used))
            << Describe(a.used) << " overlaps \"" << controls[j].text << "\" " << Describe(controls[j].used);
      }
      if (a.text.empty()) continue;
      if (IsRectEmpty(&a.captionArea)) {
        // A drawn button or lamp: its label centred inside its border.
        if (a.handle != nullptr && GetDlgCtrlID(a.handle) != 1016) {
          EXPECT_LE(a.textWidth, a.rect.right - a.rect.left - 2 * Px(3)) << "caption cut off";
        }
        continue;
      }
      RECT area{};
      const RECT captured{0, 0, shot.width, shot.height};
      IntersectRect(&area, &a.captionArea, &captured);
      int left = area.right;
      int right = -1;
      for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
          if (IsInk(shot.At(x, y))) {
            left = std::min(left, x);
            right = std::max(right, x);
          }
        }
      }
      ASSERT_GE(right, left) << "caption shows";
      EXPECT_GE(right - left + 1, a.inkWidth) << "caption cut off";
      EXPECT_LE(left + a.inkWidth, a.captionArea.right) << "caption runs past the control";
      EXPECT_LE(a.textHeight, a.rect.bottom - a.rect.top) << "caption higher than its control";
    }
  }

  testing::ScratchFolder folder_;
  HMODULE module_ = nullptr;
  HWND setup_ = nullptr;
  HWND prefix_ = nullptr;
  HWND dxcc_ = nullptr;
  HWND callArea_ = nullptr;
};

TEST_F(OpenedByTheSetupWindow, FirstOpeningsCoverNothing) {
  const RECT setup = WindowRect(setup_);
  const RECT areas = WindowRect(callArea_);
  const RECT prefix = WindowRect(prefix_);
  const RECT dxcc = WindowRect(dxcc_);
  EXPECT_EQ(setup.left, 10);
  EXPECT_EQ(setup.top, 10);
  EXPECT_GE(areas.left, setup.right) << "the call-area window right of the setup window";
  EXPECT_EQ(areas.top, setup.top);
  EXPECT_EQ(prefix.left, setup.left) << "the prefix window below the setup window";
  EXPECT_GE(prefix.top, setup.bottom);
  EXPECT_GE(dxcc.left, prefix.right) << "the DXCC window right of the prefix window";
  EXPECT_EQ(dxcc.top, prefix.top);

  const struct {
    const char* name;
    RECT rect;
  } windows[] = {{"setup", setup}, {"call area", areas}, {"prefix", prefix}, {"DXCC", dxcc}};
  for (std::size_t i = 0; i < std::size(windows); ++i) {
    for (std::size_t j = i + 1; j < std::size(windows); ++j) {
      EXPECT_FALSE(Overlap(windows[i].rect, windows[j].rect))
          << windows[i].name << " " << Describe(windows[i].rect) << " and " << windows[j].name << " "
          << Describe(windows[j].rect);
    }
    if (ScreenDpi() <= 120) {
      RECT screen{0, 0, 1280, 1024};
      RECT inside{};
      IntersectRect(&inside, &windows[i].rect, &screen);
      EXPECT_TRUE(EqualRect(&inside, &windows[i].rect))
          << windows[i].name << " " << Describe(windows[i].rect) << " fits a 1280x1024 screen";
    }
  }

  // Screenshots, each window on the screen in turn.
  OnTopAndCaptured(setup_, Artifact("setup"), false);
  OnTopAndCaptured(callArea_, Artifact("call-area"), false);
  OnTopAndCaptured(prefix_, Artifact("prefix"), false);
  OnTopAndCaptured(dxcc_, Artifact("dxcc"), false);
}

TEST_F(OpenedByTheSetupWindow, NoControlsOverlapAndEveryCaptionFits) {
  for (HWND window : {setup_, callArea_, prefix_}) {
    ExpectNoOverlapAndCaptionsFit(TextOf(window), Controls(window), OnTopAndCaptured(window, {}, true));
  }

  // The DXCC window: the tab buttons and the page below them. (Each page's boxes are checked
  // as the page shows, below.)
  std::vector<ControlFacts> dxcc;
  for (const RECT& button : TabButtons()) {
    ControlFacts tab;
    tab.text = "tab button";
    tab.rect = tab.used = button;
    dxcc.push_back(tab);
  }
  const std::vector<HWND> shown = VisiblePages();
  ASSERT_EQ(shown.size(), 1u);
  ControlFacts page;
  page.text = "page";
  page.rect = page.used = ChildRect(dxcc_, shown[0]);
  dxcc.push_back(page);
  ExpectNoOverlapAndCaptionsFit("DXCC window", dxcc, OnTopAndCaptured(dxcc_, {}, true));
}

TEST_F(OpenedByTheSetupWindow, EveryTabButtonShowsAndAClickAtItsCentreSwitchesThePage) {
  // Above every other window, with its tabs on the screen.
  SetWindowPos(dxcc_, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE);
  Sleep(200);
  const std::vector<RECT> buttons = TabButtons();
  ASSERT_EQ(buttons.size(), 6u);
  for (int k : {1, 2, 3, 4, 5, 0}) {
    SCOPED_TRACE("tab " + std::to_string(k));
    RECT button = buttons[static_cast<std::size_t>(k)];
    for (HWND page : VisiblePages()) {
      EXPECT_FALSE(Overlap(button, ChildRect(dxcc_, page))) << "a page covers the tab button";
    }
    POINT centre{(button.left + button.right) / 2, (button.top + button.bottom) / 2};
    ClientToScreen(dxcc_, &centre);
    EXPECT_EQ(WindowFromPoint(centre), Tabs()) << "the tab control is what shows at the button's centre";

    // A click as the mouse gives it.
    SetCursorPos(centre.x, centre.y);
    INPUT clicks[2] = {};
    clicks[0].type = clicks[1].type = INPUT_MOUSE;
    clicks[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    clicks[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(2, clicks, sizeof(INPUT));
    const auto until = Clock::now() + 5s;
    while (SendMessageA(Tabs(), TCM_GETCURSEL, 0, 0) != k && Clock::now() < until) Sleep(20);
    EXPECT_EQ(SendMessageA(Tabs(), TCM_GETCURSEL, 0, 0), k);
    Painted(dxcc_);
    const std::vector<HWND> shown = VisiblePages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(GetWindowLongPtrA(shown[0], GWLP_ID), 0) << "a page, not a control";
    const RECT page = ChildRect(dxcc_, shown[0]);
    for (const RECT& other : buttons) EXPECT_GE(page.top, other.bottom) << "the page starts below the buttons";
    const char* names[] = {"eu", "af", "as", "na", "sa", "oc"};
    const Capture shot = CaptureWindow(shown[0], Artifact(std::string("dxcc-page-") + names[k]), true);
    ExpectNoOverlapAndCaptionsFit(std::string("page ") + names[k], Controls(shown[0]), shot);
  }
}

// ---------------------------------------------------------------------------------------------
// The lamps and the info panel, drawn in windows of the test's own.

class ScaledLamps : public qvt::testing::ToolWindowFixture<Call_Area> {};

TEST_F(ScaledLamps, ReadMagentaWhenWorkedAndGreenOtherwise) {
  Open([&] { SetWindowPos(window_->Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE); });
  const std::set<int> worked = {0, 2, 9, 13, 20, 29, 35, 39};
  ui_.Run([&] {
    SetFocus(nullptr);
    for (int i : worked) window_->MarkArea(i);
  });
  ui_.Settle();
  const Capture shot = CaptureWindow(Hwnd(), Artifact("call-area-marked"), true);
  for (int i = 0; i < kCallAreaCount; ++i) {
    SCOPED_TRACE("lamp " + std::to_string(i));
    const RECT r = ChildRect(Hwnd(), window_->m_areaButtons[static_cast<std::size_t>(i)].Handle());
    const bool isWorked = worked.count(i) != 0;
    const std::uint32_t face = isWorked ? Rgb(255, 0, 255) : Rgb(0, 255, 0);
    const std::uint32_t label = isWorked ? Rgb(255, 255, 0) : Rgb(1, 1, 1);
    // Most of the ellipse is its face; its label shows on it; the grey ring is as thick as the
    // scale makes it.
    const int area = (r.right - r.left) * (r.bottom - r.top);
    EXPECT_GT(shot.Count(r, face), area / 3);
    EXPECT_GT(shot.Count(r, label), 0);
    const int middle = (r.top + r.bottom) / 2;
    int ring = 0;
    for (int x = r.left; x < (r.left + r.right) / 2; ++x) {
      if (shot.At(x, middle) == Rgb(128, 128, 128)) ++ring;
    }
    EXPECT_GE(ring, Px(1)) << "ring of the lamp at its left edge";
  }
}

class ScaledPanel : public qvt::testing::ToolWindowFixture<Multiplier> {
 protected:
  void SetUp() override {
    ToolWindowFixture::SetUp();
    env_.state = &state_;
    auto& data = state_.Unlocked();
    qvt::testing::SetRowsUnworked(data);
    data.workedBeforeRows[3] = {"20m", "RTTY", "11:30", "042", "   -"};
    data.bandPrefixes[3] = {"WWW", "DL", "OK", "OM", "SP", "HA", "YO", "LZ", "UA", "UR", "EA",
                            "CT", "F", "G", "GM", "EI", "ON", "PA", "OZ", "SM", "LA", "OH"};
  }
  void Show(const std::string& call) {
    auto& data = state_.Unlocked();
    data.currentCall = call;
    data.currentBand = 3;
    ui_.Run([&] { window_->RefreshPanel(); });
    ui_.Settle();
  }
  // The rightmost dark pixel in a band of rows, left of `before`.
  static int InkRight(const Capture& shot, int top, int bottom, int before) {
    int right = -1;
    for (int y = top; y < bottom && y < shot.height; ++y) {
      for (int x = 0; x < before && x < shot.width; ++x) {
        const std::uint32_t p = shot.At(x, y);
        if (((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) < 200) right = std::max(right, x);
      }
    }
    return right;
  }

  ConsoleSeams seams_;
  ContestState state_{seams_, folder_.Path().string()};
};

TEST_F(ScaledPanel, GridAndTableFollowTheScale) {
  Open([&] { SetWindowPos(window_->Handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE); });
  Show("");
  const Capture grid = CaptureWindow(window_->Panel(), Artifact("panel-prefix-grid"), true);
  // Cells every 40 pixels at 96 dpi, lines every 15. "CT" opens the sorted grid; its text is
  // as wide as the scaled font makes it.
  const int cell = Px(40);
  const int line = Px(15);
  EXPECT_GT(grid.CountDark(RECT{Px(5), 0, Px(5) + cell - 4, line}), 5) << "first cell";
  EXPECT_GT(grid.CountDark(RECT{Px(5), line, Px(5) + cell - 4, 2 * line}), 5) << "second line";
  const int ctRight = InkRight(grid, 0, line, Px(5) + cell);
  EXPECT_GE(ctRight, Px(5) + Px(11)) << "CT as wide as the system font at this scale";
  EXPECT_LT(ctRight, Px(5) + cell) << "CT within its cell";

  Show("QQ1AB");
  const Capture table = CaptureWindow(window_->Panel(), Artifact("panel-worked-before"), true);
  RECT item{};
  GetClientRect(window_->Panel(), &item);
  const int rowH = item.bottom / 7;
  // The 20 m row highlighted up to the scaled gap before the next row.
  EXPECT_EQ(table.At(Px(2), rowH * 5 - Px(10) - 1), Rgb(198, 255, 255));
  EXPECT_EQ(table.At(Px(2), rowH * 5 - Px(10) + 1), Rgb(255, 255, 198));
  // Header and columns where the scale puts them: "Time" from x = 178, the QSO's time from 180.
  EXPECT_GT(table.CountDark(RECT{Px(178), Px(18), Px(178) + Px(30), Px(18) + Px(14)}), 5) << "Time";
  EXPECT_EQ(table.CountDark(RECT{Px(140), Px(18), Px(176), Px(18) + Px(14)}), 0)
      << "nothing between Mode and Time";
  EXPECT_GT(table.CountDark(RECT{Px(180), rowH * 4, Px(180) + Px(40), rowH * 4 + Px(14)}), 5) << "11:30";
  EXPECT_GT(table.CountDark(RECT{Px(260), rowH * 4, Px(260) + Px(30), rowH * 4 + Px(14)}), 5) << "042";
  CaptureWindow(Hwnd(), Artifact("prefix-window-worked-before"), false);
}

}  // namespace
}  // namespace qvt::windows
