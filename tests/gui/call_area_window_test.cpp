// The call-area window as the operator meets it: forty elliptic lamps on a thread of their own
// (as on the plug-in's setup thread), marked from lists of worked areas as the update cycle
// does, read back from the flags and from the colours of a capture of the window. Also the
// conventions the multiplier windows share, for this window and the DXCC window alike.
#include <windows.h>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "multiplier_ids.h"
#include "tool_window_fixture.h"
#include "window_test_support.h"
#include "windows/call_area_table.h"
#include "windows/call_area_window.h"
#include "windows/dxcc_window.h"

namespace qvt::windows {
namespace {

using qvt::testing::Capture;
using qvt::testing::CaptureWindow;
using qvt::testing::ChildRect;
using qvt::testing::Rgb;
using qvt::testing::TextOf;
using qvt::testing::WindowThread;

constexpr std::uint32_t kGreen = Rgb(0, 255, 0);
constexpr std::uint32_t kMagenta = Rgb(255, 0, 255);
constexpr std::uint32_t kYellowLabel = Rgb(255, 255, 0);
constexpr std::uint32_t kBlackLabel = Rgb(1, 1, 1);

using Areas = std::array<StringArray, kAreaGroups>;  // K, VE, JA, VK

// The paints of one lamp, counted on the window thread.
int drawItems = 0;
// The control id whose paints the hook counts. It is a global because the hook procedure gets no
// context pointer. Set it before the hook is installed.
int drawnControl = 0;
// A WH_CALLWNDPROC hook sees each message sent on the hooked thread. This one counts only
// WM_DRAWITEM messages whose wParam equals drawnControl. It hands every message on through
// CallNextHookEx, so the window still gets its paints.
LRESULT CALLBACK CountDrawItems(int code, WPARAM wParam, LPARAM lParam) {
  const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
  if (code == HC_ACTION && sent->message == WM_DRAWITEM && static_cast<int>(sent->wParam) == drawnControl) {
    ++drawItems;
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

class CallAreaWindow : public qvt::testing::ToolWindowFixture<Call_Area> {
 protected:
  void Open() {
    ToolWindowFixture::Open([&] {
      // Out of the way of the other test windows, and the focus on no lamp.
      SetWindowPos(window_->Handle(), HWND_TOPMOST, 700, 80, 0, 0, SWP_NOSIZE);
      SetFocus(nullptr);
    });
  }
  // Lamp index 0..39 maps straight to the button array, with no range check of its own.
  HWND Lamp(int index) const { return window_->m_areaButtons[static_cast<std::size_t>(index)].Handle(); }

  // The lamps as they show now: the set of magenta ones, after checking that every lamp is
  // either a green lamp with a near-black label or a magenta one with a yellow label.
  std::set<int> MagentaLamps(const std::string& artifact = {}) {
    // Pending paints must finish before the capture, or a lamp could be read in its old colour.
    ui_.Settle();
    // When an artifact name is given, the capture is also kept under that name for inspection.
    const Capture shot = artifact.empty() ? CaptureWindow(Hwnd(), true) : CaptureWindow(Hwnd(), artifact, true);
    std::set<int> magenta;
    for (int i = 0; i < kCallAreaCount; ++i) {
      const RECT r = ChildRect(Hwnd(), Lamp(i));
      const int area = (r.right - r.left) * (r.bottom - r.top);
      // A colour claims a lamp only if it fills more than a third of the lamp's rectangle. For a
      // 30 by 14 rectangle the area is 420, so it needs more than 140 pixels. The rest of the
      // rectangle, outside the ellipse, holds other colours.
      const bool worked = shot.Count(r, kMagenta) > area / 3;
      const bool open = shot.Count(r, kGreen) > area / 3;
      // Exactly one colour must claim the lamp. A lamp with both colours, or neither, fails here.
      EXPECT_NE(worked, open) << "lamp " << i << " is green or magenta";
      if (worked) {
        magenta.insert(i);
        EXPECT_GT(shot.Count(r, kYellowLabel), 0) << "yellow label on lamp " << i;
        // A worked lamp must keep no green pixel at all, so a half-repainted face is caught.
        EXPECT_EQ(shot.Count(r, kGreen), 0) << "lamp " << i;
      } else {
        EXPECT_GT(shot.Count(r, kBlackLabel), 0) << "near-black label on lamp " << i;
        EXPECT_EQ(shot.Count(r, kMagenta), 0) << "lamp " << i;
      }
    }
    return magenta;
  }
  // Reads the flags straight from the window object. Only the value 1 counts as worked.
  std::set<int> Flagged() const {
    std::set<int> flagged;
    for (int i = 0; i < kCallAreaCount; ++i) {
      if (window_->m_areaWorked[static_cast<std::size_t>(i)] == 1) flagged.insert(i);
    }
    return flagged;
  }
};

TEST_F(CallAreaWindow, TemplateLabelsAndFortyGreenLamps) {
  Open();
  EXPECT_EQ(TextOf(Hwnd()), "Call_Area");
  RECT client{};
  GetClientRect(Hwnd(), &client);
  // Used as a size, not a place. After MapDialogRect, right and bottom hold the pixel width and
  // height of 99 by 144 dialog units in the window's font.
  RECT size{0, 0, 99, 144};
  MapDialogRect(Hwnd(), &size);
  EXPECT_EQ(client.right, size.right);
  EXPECT_EQ(client.bottom, size.bottom);

  std::vector<HWND> labels;
  // Children are walked in z-order. The labels found are compared to the table in that order, so
  // the order of creation matters.
  for (HWND child = GetWindow(Hwnd(), GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    char name[32] = {};
    GetClassNameA(child, name, sizeof name);
    if (lstrcmpiA(name, "Static") == 0) labels.push_back(child);
  }
  ASSERT_EQ(labels.size(), CallAreaLabels().size());
  for (std::size_t i = 0; i < labels.size(); ++i) {
    const CallAreaLabel& want = CallAreaLabels()[i];
    EXPECT_EQ(TextOf(labels[i]), want.text);
    // Only the mapped left and top of each label are compared.
    RECT place{want.x, want.y, want.width, want.height};
    MapDialogRect(Hwnd(), &place);
    const RECT got = ChildRect(Hwnd(), labels[i]);
    EXPECT_EQ(got.left, place.left) << want.text;
    EXPECT_EQ(got.top, place.top) << want.text;
  }

  for (const CallArea& area : CallAreas()) {
    SCOPED_TRACE(area.key);
    HWND lamp = GetDlgItem(Hwnd(), area.controlId);
    ASSERT_NE(lamp, nullptr);
    EXPECT_EQ(lamp, Lamp(area.index));
    EXPECT_EQ(TextOf(lamp), area.caption);
    const auto style = static_cast<DWORD>(GetWindowLongPtrA(lamp, GWL_STYLE));
    EXPECT_EQ(style & BS_TYPEMASK, static_cast<DWORD>(BS_OWNERDRAW)) << "the check box became a lamp";
    // Right and bottom hold width and height in dialog units. After mapping they are compared
    // against the width and height of the real child rectangle.
    RECT place{area.x, area.y, area.width, area.height};
    MapDialogRect(Hwnd(), &place);
    const RECT got = ChildRect(Hwnd(), lamp);
    EXPECT_EQ(got.left, place.left);
    EXPECT_EQ(got.top, place.top);
    EXPECT_EQ(got.right - got.left, place.right);
    EXPECT_EQ(got.bottom - got.top, place.bottom);
    const CAdvancedButton& button = window_->m_areaButtons[static_cast<std::size_t>(area.index)];
    EXPECT_EQ(button.m_shape, CAdvancedButton::kEllipse);
    EXPECT_EQ(button.DisabledLabelColor(), RGB(128, 128, 128));
  }
  EXPECT_TRUE(MagentaLamps("call-area-first-open").empty());
  EXPECT_TRUE(Flagged().empty());

  // The labels stand on small boxes a shade darker than the window.
  const Capture shot = CaptureWindow(Hwnd(), true);
  // The window background at a corner pixel. The label boxes carry the darker 240 green.
  EXPECT_EQ(shot.At(2, 2), Rgb(255, 250, 198));
  for (HWND label : labels) {
    EXPECT_GT(shot.Count(ChildRect(Hwnd(), label), Rgb(255, 240, 198)), 0) << TextOf(label);
  }
}

TEST_F(CallAreaWindow, WorkedAreasOfEachGroupLightTheirLamps) {
  Open();
  // Each case resets the lamps, marks its lists, then expects the same set from the flags and from
  // the capture. With K3 as lamp 2 and JA0 as lamp 29, the first case lights {2, 29}.
  const struct {
    const char* name;
    Areas areas;
    std::set<int> lit;
  } cases[] = {
      {"K3 and JA0", {StringArray{"K3"}, {}, StringArray{"JA0"}, {}}, {2, 29}},
      {"each list only against its own group",
       {StringArray{"JA0", "VE1"}, StringArray{"K1"}, StringArray{"VK5"}, StringArray{"JA5"}}, {}},
      {"not keys", {StringArray{"K10", "W1", "", "k3"}, StringArray{"VE"}, {}, StringArray{"VK10"}}, {}},
      {"the same key twice", {StringArray{"K3", "K3"}, {}, {}, {}}, {2}},
      {"every group", {StringArray{"K0", "K1"}, StringArray{"VE1", "VE0"}, StringArray{"JA1"}, StringArray{"VK9", "VK0"}},
       {9, 0, 10, 19, 20, 38, 39}},
  };
  for (const auto& c : cases) {
    ui_.Run([&] {
      window_->ResetAreas();
      window_->MarkWorkedAreas(c.areas);
    });
    EXPECT_EQ(Flagged(), c.lit) << c.name;
    EXPECT_EQ(MagentaLamps(), c.lit) << c.name;
  }

  // A key twice marks its lamp once: one paint for the face and one for the label.
  drawItems = 0;
  // Lamp 2, the one K3 lights in the first case.
  drawnControl = CallAreas()[2].controlId;
  ui_.Run([&] {
    window_->ResetAreas();
    // The hook is set on the window thread itself, only around the mark call. Paints that come
    // after the call returns are not counted.
    HHOOK hook = SetWindowsHookExA(WH_CALLWNDPROC, CountDrawItems, nullptr, GetCurrentThreadId());
    window_->MarkWorkedAreas({StringArray{"K3", "K3"}, {}, {}, {}});
    UnhookWindowsHookEx(hook);
  });
  EXPECT_EQ(drawItems, 2);

  // Marks accumulate while the band stays; ResetAreas turns every lamp green again.
  ui_.Run([&] {
    window_->ResetAreas();
    window_->MarkWorkedAreas({StringArray{"K3"}, {}, {}, {}});
    window_->MarkWorkedAreas({StringArray{"K4"}, {}, StringArray{"JA0"}, {}});
  });
  // The two calls add up: K3, then K4 and JA0, give lamps 2, 3 and 29. The second call does not
  // clear the first.
  EXPECT_EQ(MagentaLamps("call-area-worked"), (std::set<int>{2, 3, 29}));
  ui_.Run([&] { window_->ResetAreas(); });
  EXPECT_TRUE(MagentaLamps().empty());
  EXPECT_TRUE(Flagged().empty());

  // MarkArea outside the table does nothing.
  ui_.Run([&] {
    // One below and one above the indices 0..39.
    window_->MarkArea(-1);
    window_->MarkArea(40);
  });
  EXPECT_TRUE(Flagged().empty());
}

// Lamp 2 is tried green and lamp 29 magenta. The press must show rings over either face. It must
// leave no check state, and the flags must stay {29}.
TEST_F(CallAreaWindow, AClickShowsThePressedLookButChangesNothing) {
  Open();
  ui_.Run([&] { window_->MarkArea(29); });
  for (int index : {2, 29}) {
    SCOPED_TRACE(index);
    HWND lamp = Lamp(index);
    const std::uint32_t face = index == 29 ? kMagenta : kGreen;
    RECT r{};
    GetClientRect(lamp, &r);
    const LPARAM middle = MAKELPARAM(r.right / 2, r.bottom / 2);
    PostMessageA(lamp, WM_LBUTTONDOWN, MK_LBUTTON, middle);
    ui_.Settle();
    const Capture held = CaptureWindow(lamp, index == 2 ? "call-area-lamp-pressed" : "", true);
    // Near-black rings inside the grey one, the face kept.
    EXPECT_GT(held.Count(RECT{0, r.bottom / 2 - 2, 4, r.bottom / 2 + 2}, kBlackLabel), 0) << "pressed look";
    EXPECT_GT(held.Count(RECT{0, 0, r.right, r.bottom}, face), 0);
    PostMessageA(lamp, WM_LBUTTONUP, 0, middle);
    ui_.Settle();
    EXPECT_EQ(SendMessageA(lamp, BM_GETCHECK, 0, 0), BST_UNCHECKED) << "no check mark";
  }
  EXPECT_EQ(Flagged(), std::set<int>{29});
  EXPECT_EQ(MagentaLamps(), std::set<int>{29});
}

// ---------------------------------------------------------------------------------------------
// What the DXCC and the call-area window share: place, on-top, icons, close box, keys.

struct ToolWindowCase {
  const char* name;
  // Builds the window under test from the fixture's environment.
  std::function<std::unique_ptr<ToolWindow>(WindowEnvironment&)> make;
  // The settings keys that hold the saved x and y of this window.
  const char* xKey;
  const char* yKey;
  FirstPlace first;
  // Whether the window is expected to carry a small icon as well as the big one.
  bool smallIcon;
};

// Lets gtest print a case by its name instead of by its bytes.
void PrintTo(const ToolWindowCase& c, std::ostream* out) { *out << c.name; }

const ToolWindowCase kToolWindows[] = {
    {"Multiplier_Mult", [](WindowEnvironment& env) { return std::make_unique<Multiplier_Mult>(env); },
     "dxcc_extended_x", "dxcc_extended_y", FirstPlace::kDxcc, true},
    {"Call_Area", [](WindowEnvironment& env) { return std::make_unique<Call_Area>(env); }, "area_x",
     "area_y", FirstPlace::kCallArea, false},
};

class SharedConventions
    : public qvt::testing::ToolWindowFixture<ToolWindow, ::testing::TestWithParam<ToolWindowCase>> {
 protected:
  // The fixture builds whichever window the parameter names, sharing env_ with it.
  std::unique_ptr<ToolWindow> Make() override { return GetParam().make(env_); }
  POINT Place() const {
    RECT r{};
    GetWindowRect(Hwnd(), &r);
    return POINT{r.left, r.top};
  }
  // The control that has the focus on the window thread, so keys reach it as typed keys would.
  // With no focus, it falls back to the window itself.
  HWND Focus() const {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    GetGUIThreadInfo(ui_.Id(), &info);
    return info.hwndFocus != nullptr ? info.hwndFocus : Hwnd();
  }
};

TEST_P(SharedConventions, OpensAtTheDefaultsWithIconAndDisabledCloseBox) {
  const ToolWindowCase& c = GetParam();
  Open();
  const POINT first = FirstPlaceOf(c.first);
  EXPECT_EQ(Place().x, first.x);
  EXPECT_EQ(Place().y, first.y);
  // The environment records the first place, though nothing is written to the settings file.
  EXPECT_EQ(env_.lastSavedPos.x, first.x);
  EXPECT_EQ(env_.lastSavedPos.y, first.y);
  EXPECT_TRUE(window_->IsVisible());
  EXPECT_EQ(GetParent(Hwnd()), nullptr);
  EXPECT_EQ(GetWindowLongPtrA(Hwnd(), GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
  const UINT close = GetMenuState(GetSystemMenu(Hwnd(), FALSE), SC_CLOSE, MF_BYCOMMAND);
  EXPECT_NE(close & MF_DISABLED, 0u);
  EXPECT_NE(SendMessageA(Hwnd(), WM_GETICON, ICON_BIG, 0), 0);
  EXPECT_EQ(SendMessageA(Hwnd(), WM_GETICON, ICON_SMALL, 0) != 0, c.smallIcon);
  EXPECT_EQ(folder_.Setting(c.xKey), "<none>") << "opening writes nothing";

  // The on-top choice is read on opening, so the second Open must give a topmost window.
  env_.windowsOnTop = 1;
  Open();
  EXPECT_NE(GetWindowLongPtrA(Hwnd(), GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
}

TEST_P(SharedConventions, AMovedWindowIsSavedWhenTheCursorPassesAndReopensThere) {
  const ToolWindowCase& c = GetParam();
  // A saved x of 0 and a y that is not a number both fall back to the first place.
  folder_.WriteSettings(std::string("[Settings]\r\n") + c.xKey + "=0\r\n" + c.yKey + "=abc\r\n");
  Open();
  EXPECT_EQ(Place().x, FirstPlaceOf(c.first).x) << "0 and text read as missing";
  EXPECT_EQ(Place().y, FirstPlaceOf(c.first).y);

  ui_.Run([&] { SetWindowPos(Hwnd(), nullptr, -1200, 250, 0, 0, SWP_NOSIZE | SWP_NOZORDER); });
  ui_.Settle();
  // Moving alone saves nothing.
  EXPECT_EQ(folder_.Setting(c.xKey), "0") << "not before the cursor passes";
  // Sent from the test thread, this blocks until the window thread has handled it. The settings
  // can be read right after.
  SendMessageA(Hwnd(), WM_SETCURSOR, reinterpret_cast<WPARAM>(Hwnd()), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  EXPECT_EQ(folder_.Setting(c.xKey), "-1200");
  EXPECT_EQ(folder_.Setting(c.yKey), "250");

  // Opening again reads back the saved place, negative x included.
  Open();
  EXPECT_EQ(Place().x, -1200);
  EXPECT_EQ(Place().y, 250);
}

TEST_P(SharedConventions, EnterIsIgnoredEscapeAndCloseHide) {
  Open();
  // Posted, not sent, so the key goes through the window thread's message loop and dialog
  // handling.
  qvt::testing::PostKey(Focus(), VK_RETURN);
  ui_.Settle();
  EXPECT_TRUE(window_->IsVisible()) << "Enter leaves the window open";
  qvt::testing::PostKey(Focus(), VK_ESCAPE);
  ui_.Settle();
  EXPECT_FALSE(window_->IsVisible()) << "Esc hides it";
  // Escape only hides. The handle stays valid for the next Open.
  EXPECT_TRUE(IsWindow(Hwnd())) << "hidden, not destroyed";

  Open();
  // Close runs on the window thread, like the other window calls.
  ui_.Run([&] { window_->Close(); });
  ui_.Settle();
  EXPECT_FALSE(window_->IsVisible()) << "WM_CLOSE hides it";
  EXPECT_TRUE(IsWindow(Hwnd()));
}

// Both windows run every shared test. Each instance is named after its case, and the names must
// stay valid test-name characters.
INSTANTIATE_TEST_SUITE_P(MultiplierWindows, SharedConventions, ::testing::ValuesIn(kToolWindows),
                         [](const ::testing::TestParamInfo<ToolWindowCase>& param) {
                           return std::string(param.param.name);
                         });

}  // namespace
}  // namespace qvt::windows
