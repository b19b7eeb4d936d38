// The drawn lamp buttons, the info panel and the prefix window, as an operator meets them: the
// windows live on a thread of their own (as on the plug-in's setup thread), the test feeds the
// contest state and reads back what the windows show: texts, rectangles, settings and the
// colours of captured pixels.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "log/contest_state.h"
#include "log/seams.h"
#include "resources/resource.h"
#include "test_dialogs.h"
#include "tool_window_fixture.h"
#include "window_test_support.h"
#include "windows/drawn_button.h"
#include "windows/info_panel.h"
#include "windows/prefix_window.h"
#include "winui/dialog.h"
#include "winui/gdi.h"

namespace qvt::windows {
namespace {

using qvt::testing::Capture;
using qvt::testing::CaptureWindow;
using qvt::testing::Rgb;
using qvt::testing::WindowThread;

// Face colours in the COLORREF form that Init and the setters take; the pixel checks name the same
// components through Rgb.
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kMagenta = RGB(255, 0, 255);

// A captured pixel value with all three channels set to g, for the grey levels the border painters
// and the raised rectangle buttons are expected to leave.
std::uint32_t Grey(int g) { return Rgb(g, g, g); }

// ---------------------------------------------------------------------------------------------
// Painters drawn into a bitmap of their own: the borders exactly, pixel by pixel.

class PainterCanvas {
 public:
  // The DIB section is selected into the memory DC, so painters draw straight into the memory that
  // bits_ points at and At reads back. Clear fills it with RGB(10, 20, 30), a colour none of the
  // tested painters writes, so an untouched pixel can be told from a drawn one.
  PainterCanvas(int width, int height) : width_(width), height_(height), memory_(nullptr) {
    BITMAPINFO info = winui::TopDownDib(width, height);
    void* bits = nullptr;
    bitmap_.Reset(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    bits_ = static_cast<std::uint32_t*>(bits);
    // Held through a pointer because the guard can only be built once the bitmap exists, inside
    // the constructor body.
    select_ = std::make_unique<winui::SelectGuard>(memory_.Get(), bitmap_.Get());
    Clear(RGB(10, 20, 30));
  }
  HDC Dc() const { return memory_.Get(); }
  RECT Whole() const { return RECT{0, 0, width_, height_}; }
  void Clear(COLORREF color) {
    winui::Brush brush(CreateSolidBrush(color));
    RECT all = Whole();
    FillRect(Dc(), &all, brush.Get());
  }
  // GdiFlush makes any GDI drawing still batched reach the bits before the read. The index assumes
  // one 32-bit pixel per entry and rows exactly width_ long. The mask keeps the 24 colour bits and
  // drops the top byte.
  std::uint32_t At(int x, int y) const {
    GdiFlush();
    return bits_[y * width_ + x] & 0x00FFFFFFu;
  }

 private:
  int width_;
  int height_;
  // Members are destroyed in reverse order: select_ first, which takes the bitmap out of the DC,
  // then bitmap_, then memory_. Moving select_ above bitmap_ or memory_ would delete a bitmap
  // still selected into the DC.
  winui::MemoryDc memory_;
  winui::Bitmap bitmap_;
  std::uint32_t* bits_ = nullptr;
  std::unique_ptr<winui::SelectGuard> select_;
};

// Ring r is sampled at the middle of each edge: x = r on the left, y = r at the top, x = 39 - r on
// the right, y = 29 - r at the bottom. For depth 3 the rings lie at 0, 1 and 2, and x = 3 must
// still hold the clear colour. A negative depth swaps the light and dark sides, as -1 shows (128
// left, 255 right) against 1 (255 left, 128 right).
TEST(DrawnRectBorder, RingsByDepth) {
  // Middle of the left edge and of the right edge of each ring, outermost first.
  struct Case {
    int depth;
    std::vector<std::pair<int, int>> leftRight;  // grey levels of the left and right pixels
  };
  const std::uint32_t untouched = Rgb(10, 20, 30);
  const Case cases[] = {
      {2, {{255, 127}, {223, 85}}},
      {1, {{255, 128}}},
      {-1, {{128, 255}}},
      {-2, {{127, 255}, {85, 223}}},
      {3, {{255, 127}, {223, 85}, {213, 63}}},
  };
  // Each case gets a fresh canvas, so rings from a deeper case can't be read as a shallower case's
  // rings.
  for (const auto& c : cases) {
    PainterCanvas canvas(40, 30);
    DrawnRect painter;
    painter.DrawBorder(canvas.Dc(), canvas.Whole(), c.depth);
    for (std::size_t ring = 0; ring < c.leftRight.size(); ++ring) {
      const int at = static_cast<int>(ring);
      EXPECT_EQ(canvas.At(at, 15), Grey(c.leftRight[ring].first)) << "depth " << c.depth << " ring " << ring;
      EXPECT_EQ(canvas.At(20, at), Grey(c.leftRight[ring].first)) << "top, depth " << c.depth;
      EXPECT_EQ(canvas.At(39 - at, 15), Grey(c.leftRight[ring].second)) << "depth " << c.depth << " ring " << ring;
      EXPECT_EQ(canvas.At(20, 29 - at), Grey(c.leftRight[ring].second)) << "bottom, depth " << c.depth;
    }
    const int inside = static_cast<int>(c.leftRight.size());
    EXPECT_EQ(canvas.At(inside, 15), untouched) << "depth " << c.depth << " drew too many rings";
  }
  PainterCanvas canvas(40, 30);
  DrawnRect().DrawBorder(canvas.Dc(), canvas.Whole(), 0);
  EXPECT_EQ(canvas.At(0, 15), untouched) << "depth 0 draws nothing";
  EXPECT_EQ(canvas.At(39, 15), untouched);
}

// The canvas is 41 by 31, so its centre is (20.5, 15.5). The test radii 18 and 13 and the bound
// 0.8 keep the checks well inside the edge, where the outline's exact pixels don't matter. The
// centre pixel (20, 15) gives dx = dy = 0 and must be green; (4, 15) gives dx² ≈ 0.79 and is still
// checked.
TEST(DrawnEllipseFill, CoversTheWholeEllipse) {
  PainterCanvas canvas(41, 31);
  DrawnEllipse().Fill(canvas.Dc(), canvas.Whole(), RGB(0, 255, 0));
  // Every pixel well inside the ellipse carries the colour: the outlines leave no gap.
  int gaps = 0;
  for (int y = 4; y < 27; ++y) {
    for (int x = 4; x < 37; ++x) {
      const double dx = (x + 0.5 - 20.5) / 18.0;
      const double dy = (y + 0.5 - 15.5) / 13.0;
      if (dx * dx + dy * dy < 0.8 && canvas.At(x, y) != Rgb(0, 255, 0)) ++gaps;
    }
  }
  EXPECT_EQ(gaps, 0);
}

// ---------------------------------------------------------------------------------------------
// Buttons on a bench dialog.

class CountingButton : public CAdvancedButton {
 public:
  // Counts every paint of the owner-drawn button, so a test can see whether a setter painted
  // before it returned.
  void DrawItem(const DRAWITEMSTRUCT& item) override {
    ++paints;
    CAdvancedButton::DrawItem(item);
  }
  int paints = 0;
};

// The six buttons are found by control id in the IDD_LAMP_BENCH template. Per the setter test,
// Init's colours are the face, then the label; the disabled test shows the third as the colour a
// disabled label is drawn in.
class Bench : public winui::Dialog {
 public:
  Bench() : Dialog(IDD_LAMP_BENCH) {}
  CountingButton check, rect, shape2, disabled, lamp, focus;

 protected:
  bool OnInitDialog() override {
    check.Init(IDC_BENCH_CHECK, Handle(), kGreen, RGB(0, 0, 255), RGB(128, 128, 128));
    // m_shape 1 gives the ellipse look; 0 and 2 draw the rectangle, as the rectangle test checks.
    check.m_shape = 1;
    rect.Init(IDC_BENCH_RECT, Handle(), RGB(240, 240, 240), RGB(1, 1, 1), RGB(128, 128, 128));
    shape2.Init(IDC_BENCH_SHAPE2, Handle(), RGB(240, 240, 240), RGB(1, 1, 1), RGB(128, 128, 128));
    shape2.m_shape = 2;
    disabled.Init(IDC_BENCH_DISABLED, Handle(), RGB(240, 240, 240), RGB(1, 1, 1), RGB(200, 0, 0));
    lamp.Init(IDC_BENCH_LAMP, Handle(), kMagenta, RGB(255, 255, 0), RGB(128, 128, 128));
    lamp.m_shape = 1;
    focus.Init(IDC_BENCH_FOCUS, Handle(), kGreen, RGB(1, 1, 1), RGB(128, 128, 128));
    focus.m_shape = 1;
    // m_shape is set after Init, so each button is redrawn to show the shape it now has.
    for (CountingButton* b : {&check, &rect, &shape2, &disabled, &lamp, &focus}) b->Redraw();
    return true;
  }
};

class DrawnButtons : public ::testing::Test {
 protected:
  // The bench is created, placed at (40, 40) at the top of the z-order, shown and painted on the
  // window thread. Settle then lets pending messages run before any capture.
  void SetUp() override {
    ui_.Run([&] {
      bench_ = std::make_unique<Bench>();
      ASSERT_TRUE(bench_->Create(nullptr));
      SetWindowPos(bench_->Handle(), HWND_TOP, 40, 40, 0, 0, SWP_NOSIZE);
      ShowWindow(bench_->Handle(), SW_SHOW);
      UpdateWindow(bench_->Handle());
    });
    ui_.Settle();
  }
  void TearDown() override {
    // Destroyed on the thread that created it, since the dialog's windows belong to that thread.
    ui_.Run([&] { bench_.reset(); });
  }
  // The button as it shows now.
  Capture Shot(const CAdvancedButton& button, const std::string& artifact = {}) {
    // Pending paints are served first, so the capture shows the button's latest state.
    ui_.Settle();
    return artifact.empty() ? CaptureWindow(button.Handle(), true)
                            : CaptureWindow(button.Handle(), artifact, true);
  }

  WindowThread ui_;
  std::unique_ptr<Bench> bench_;
};

TEST_F(DrawnButtons, CheckBoxBecomesAnOwnerDrawnButton) {
  const auto style = static_cast<DWORD>(GetWindowLongPtrA(bench_->check.Handle(), GWL_STYLE));
  // Init has turned the check box into an owner-drawn button. BM_CLICK then finds no check state
  // to toggle.
  EXPECT_EQ(style & BS_TYPEMASK, static_cast<DWORD>(BS_OWNERDRAW));
  // A click shows no check mark and toggles nothing.
  SendMessageA(bench_->check.Handle(), BM_CLICK, 0, 0);
  EXPECT_EQ(SendMessageA(bench_->check.Handle(), BM_GETCHECK, 0, 0), BST_UNCHECKED);
}

// Focus goes to another button so the lamp is captured without its focus ring.
TEST_F(DrawnButtons, EllipseFaceAndGreyRing) {
  ui_.Run([&] { SetFocus(bench_->rect.Handle()); });  // the dialog gave the lamp the focus
  const Capture shot = Shot(bench_->check, "lamp-green");
  const int w = shot.width;
  const int h = shot.height;
  EXPECT_EQ(shot.At(w / 2, h / 2), Rgb(0, 255, 0)) << "face inside the ellipse";
  // The grey 2-pixel ring on the ellipse 1 pixel inside the item rectangle.
  EXPECT_GT(shot.Count(RECT{0, h / 2 - 2, 4, h / 2 + 2}, Grey(128)), 0);
  // Both bands, three to four pixels deep at the left and top edges, must hold some of the grey
  // ring.
  EXPECT_GT(shot.Count(RECT{w / 2 - 2, 0, w / 2 + 2, 4}, Grey(128)), 0);
  // No focus: no dotted ring. An empty caption draws only the shape.
  EXPECT_EQ(shot.Count(RECT{0, 0, w, h}, Rgb(1, 1, 1)), 0);
  // No near-black focus dots and no pixel in the label colour: the check button has no caption to
  // draw.
  EXPECT_EQ(shot.Count(RECT{0, 0, w, h}, Rgb(0, 0, 255)), 0);
  // Outside the ellipse the corner is not painted with the face.
  EXPECT_NE(shot.At(1, 1), Rgb(0, 255, 0));
}

TEST_F(DrawnButtons, EllipseFocusAndPressedLooks) {
  ui_.Run([&] { SetFocus(bench_->focus.Handle()); });
  const Capture focused = Shot(bench_->focus, "lamp-focused");
  const int w = focused.width;
  const int h = focused.height;
  // The dotted near-black ring 4 pixels inside, on the face colour, and the label.
  const int ringDots = focused.Count(RECT{3, h / 2 - 3, 7, h / 2 + 3}, Rgb(1, 1, 1));
  // The sampled band, three to six pixels in at mid-height, must hold both dot pixels and face
  // pixels, which shows the ring is dotted. The outermost three columns must stay free of it.
  EXPECT_GT(ringDots, 0) << "dotted focus ring";
  EXPECT_GT(focused.Count(RECT{3, h / 2 - 3, 7, h / 2 + 3}, Rgb(0, 255, 0)), 0) << "gaps show the face";
  EXPECT_EQ(focused.Count(RECT{0, h / 2 - 2, 3, h / 2 + 2}, Rgb(1, 1, 1)), 0) << "outer ring still grey";

  // BM_SETSTATE TRUE gives the pushed look without a click; the later call with FALSE takes it off
  // again.
  ui_.Run([&] { SendMessageA(bench_->focus.Handle(), BM_SETSTATE, TRUE, 0); });
  const Capture pressed = Shot(bench_->focus, "lamp-pressed");
  // Near-black rings 1 and 2 pixels inside replace the grey ring.
  EXPECT_GT(pressed.Count(RECT{0, h / 2 - 2, 4, h / 2 + 2}, Rgb(1, 1, 1)), 0);
  EXPECT_EQ(pressed.At(w / 2, h / 4), Rgb(0, 255, 0)) << "face kept";
  ui_.Run([&] { SendMessageA(bench_->focus.Handle(), BM_SETSTATE, FALSE, 0); });
}

// Both shapes must show the same two raised rings as DrawnRect at depth 2: 255 then 223 on the
// left and top, 127 then 85 on the right and bottom. The face colour must reach (2, 2), and the
// label must leave more than ten dark pixels.
TEST_F(DrawnButtons, RectangleRaisedRingsForEveryShapeButOne) {
  for (CAdvancedButton* button : {&bench_->rect, &bench_->shape2}) {
    const Capture shot = Shot(*button, button == &bench_->rect ? "button-rect" : "button-shape2");
    const int w = shot.width;
    const int h = shot.height;
    EXPECT_EQ(shot.At(0, h / 2), Grey(255));
    EXPECT_EQ(shot.At(1, h / 2), Grey(223));
    EXPECT_EQ(shot.At(w - 1, h / 2), Grey(127));
    EXPECT_EQ(shot.At(w - 2, h / 2), Grey(85));
    EXPECT_EQ(shot.At(w / 2, 0), Grey(255));
    EXPECT_EQ(shot.At(w / 2, h - 2), Grey(85));
    EXPECT_EQ(shot.At(2, 2), Grey(240)) << "face up to the corner";
    EXPECT_GT(shot.CountDark(RECT{4, 4, w - 4, h - 4}), 10) << "label drawn";
  }
}

// With the button pushed and focused, the outer ring reads 128 on the left and 255 on the right,
// the sunken order DrawnRect draws for depth -1.
TEST_F(DrawnButtons, RectanglePressedWithFocusSinksTheOuterRing) {
  ui_.Run([&] {
    SetFocus(bench_->rect.Handle());
    SendMessageA(bench_->rect.Handle(), BM_SETSTATE, TRUE, 0);
  });
  const Capture shot = Shot(bench_->rect, "button-rect-pressed");
  const int h = shot.height;
  EXPECT_EQ(shot.At(0, h / 2), Grey(128));
  EXPECT_EQ(shot.At(shot.width - 1, h / 2), Grey(255));
  ui_.Run([&] { SendMessageA(bench_->rect.Handle(), BM_SETSTATE, FALSE, 0); });
}

// The label is drawn in the third Init colour, RGB(200, 0, 0), and never in the normal label
// colour. The face colour stays unchanged at (3, 3).
TEST_F(DrawnButtons, DisabledLabelColourAndFaceKept) {
  const Capture shot = Shot(bench_->disabled, "button-disabled");
  EXPECT_GT(shot.Count(RECT{0, 0, shot.width, shot.height}, Rgb(200, 0, 0)), 5);
  EXPECT_EQ(shot.Count(RECT{0, 0, shot.width, shot.height}, Rgb(1, 1, 1)), 0);
  EXPECT_EQ(shot.At(3, 3), Grey(240));
}

TEST_F(DrawnButtons, SettersRepaintAtOnceEvenWithTheSameColour) {
  int before = 0;
  int afterSame = 0;
  // Run inside the window thread because DrawItem runs there. Counts taken straight after each
  // setter prove it painted before returning, even with an unchanged colour.
  ui_.Run([&] {
    before = bench_->lamp.paints;
    bench_->lamp.SetFaceColor(kMagenta);  // the colour it already has
    afterSame = bench_->lamp.paints;
    bench_->lamp.SetLabelColor(RGB(255, 255, 0));
  });
  EXPECT_EQ(afterSame, before + 1);
  EXPECT_EQ(bench_->lamp.paints, before + 2);

  // No Settle before this capture: the green face must already be on screen when the setter
  // returns.
  ui_.Run([&] { bench_->lamp.SetFaceColor(kGreen); });
  // Painted before the setter returned: no message needs serving for the capture.
  const Capture shot = CaptureWindow(bench_->lamp.Handle(), true);
  EXPECT_EQ(shot.At(shot.width / 2, shot.height / 4), Rgb(0, 255, 0));
}

TEST_F(DrawnButtons, InitOnAMissingControlFails) {
  bool ok = true;
  ui_.Run([&] {
    CAdvancedButton none;
    // 4242 is not a control on the bench, so Init has no window to attach to and must report
    // failure.
    ok = none.Init(4242, bench_->Handle(), kGreen, 0, 0);
  });
  EXPECT_FALSE(ok);
}

TEST_F(DrawnButtons, BenchScreenshot) {
  ui_.Run([&] { SetFocus(bench_->focus.Handle()); });
  ui_.Settle();
  // The last argument is false here, unlike the button shots. Each button's screen rectangle is
  // shifted by the bench's own window origin to give capture coordinates.
  const Capture shot = CaptureWindow(bench_->Handle(), "drawn-buttons", false);
  // The picture shows each button in its face's colour where it stands: the colour covers
  // most of its place.
  RECT bench{};
  GetWindowRect(bench_->Handle(), &bench);
  // Gives the share, in whole percent, of a button's rectangle that holds the colour. A 40 by 20
  // button with 500 matching pixels gives 500 * 100 / 800 = 62.
  auto faceShare = [&](const CAdvancedButton& button, std::uint32_t rgb) {
    RECT r{};
    GetWindowRect(button.Handle(), &r);
    OffsetRect(&r, -bench.left, -bench.top);
    return shot.Count(r, rgb) * 100 / ((r.right - r.left) * (r.bottom - r.top));
  };
  EXPECT_GT(faceShare(bench_->lamp, Rgb(255, 0, 255)), 50);
  EXPECT_GT(faceShare(bench_->check, Rgb(0, 255, 0)), 50);
  EXPECT_GT(faceShare(bench_->rect, Rgb(240, 240, 240)), 50);
  // No magenta may reach the rectangle button, so the lamp's face stays inside its own place.
  EXPECT_EQ(faceShare(bench_->rect, Rgb(255, 0, 255)), 0);
}

// ---------------------------------------------------------------------------------------------
// The info panel and the prefix window.

class NoWindows : public ConsoleSeams {};

// The window reads the contest state through env_.state, which points at this test's state_.
// SetRowsUnworked prepares the rows the panel draws from.
class PrefixWindow : public qvt::testing::ToolWindowFixture<Multiplier> {
 protected:
  void SetUp() override {
    ToolWindowFixture::SetUp();
    env_.state = &state_;
    auto& data = state_.Unlocked();
    qvt::testing::SetRowsUnworked(data);
  }
  // Sizes the window so that its client area is width x height.
  void SetClientSize(int width, int height) {
    ui_.Run([&] {
      // AdjustWindowRectEx grows the rectangle by the caption and frame of the window's current
      // styles. The outer size it yields gives a client area of exactly width x height.
      RECT r{0, 0, width, height};
      const auto style = static_cast<DWORD>(GetWindowLongPtrA(Hwnd(), GWL_STYLE));
      const auto exStyle = static_cast<DWORD>(GetWindowLongPtrA(Hwnd(), GWL_EXSTYLE));
      AdjustWindowRectEx(&r, style, FALSE, exStyle);
      SetWindowPos(Hwnd(), nullptr, 0, 0, r.right - r.left, r.bottom - r.top, SWP_NOMOVE | SWP_NOZORDER);
    });
    ui_.Settle();
  }
  void Show(const std::string& call, int band) {
    // Call and band go straight into the shared data. RefreshPanel on the window thread and Settle
    // then let the panel repaint before a capture.
    auto& data = state_.Unlocked();
    data.currentCall = call;
    data.currentBand = band;
    ui_.Run([&] { window_->RefreshPanel(); });
    ui_.Settle();
  }
  Capture Panel(const std::string& artifact = {}) {
    return artifact.empty() ? CaptureWindow(window_->Panel(), true)
                            : CaptureWindow(window_->Panel(), artifact, true);
  }
  // A client rectangle starts at (0, 0), so right and bottom are the panel's width and height.
  RECT PanelRect() {
    RECT r{};
    GetClientRect(window_->Panel(), &r);
    return r;
  }

  NoWindows seams_;
  ContestState state_{seams_, folder_.Path().string()};
};

TEST_F(PrefixWindow, OpensAtTheDefaultPlaceWithItsConventions) {
  Open();
  RECT r{};
  GetWindowRect(Hwnd(), &r);
  // Without stored settings the window opens at the default prefix place. That place is also
  // recorded as the shared last saved position.
  const POINT first = FirstPlaceOf(FirstPlace::kPrefix);
  EXPECT_EQ(r.left, first.x);
  EXPECT_EQ(r.top, first.y);
  EXPECT_EQ(env_.lastSavedPos.x, first.x);
  EXPECT_EQ(env_.lastSavedPos.y, first.y);
  EXPECT_EQ(qvt::testing::TextOf(Hwnd()), "Multiplier");
  EXPECT_TRUE(IsWindowVisible(Hwnd()));
  EXPECT_EQ(GetWindowLongPtrA(Hwnd(), GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
  const UINT close = GetMenuState(GetSystemMenu(Hwnd(), FALSE), SC_CLOSE, MF_BYCOMMAND);
  EXPECT_NE(close & MF_DISABLED, 0u) << "close box disabled";
  EXPECT_NE(SendMessageA(Hwnd(), WM_GETICON, ICON_BIG, 0), 0);
  EXPECT_EQ(folder_.Setting("dxcc_x"), "<none>") << "opening writes nothing";
}

TEST_F(PrefixWindow, StoredPlaces) {
  struct Case {
    const char* settings;
    int x;
    int y;
  };
  const POINT first = FirstPlaceOf(FirstPlace::kPrefix);
  // An x of 0, or a value that isn't a number, falls back to the default coordinate, while the
  // other coordinate is still used. A negative x, as on a monitor left of the main one, is kept.
  const Case cases[] = {
      {"[Settings]\r\ndxcc_x=123\r\ndxcc_y=456\r\n", 123, 456},
      {"[Settings]\r\ndxcc_x=0\r\ndxcc_y=77\r\n", first.x, 77},
      {"[Settings]\r\ndxcc_x=abc\r\ndxcc_y=0\r\n", first.x, first.y},
      {"[Settings]\r\ndxcc_x=-300\r\ndxcc_y=20\r\n", -300, 20},
  };
  for (const auto& c : cases) {
    folder_.WriteSettings(c.settings);
    Open();
    RECT r{};
    GetWindowRect(Hwnd(), &r);
    EXPECT_EQ(r.left, c.x) << c.settings;
    EXPECT_EQ(r.top, c.y) << c.settings;
    // The window is destroyed on its own thread before the next case writes settings and opens it
    // again.
    ui_.Run([&] { window_.reset(); });
  }
}

TEST_F(PrefixWindow, TopmostWhenTheOperatorAskedForIt) {
  // Set before Open, because the topmost style is taken when the window is created.
  env_.windowsOnTop = 1;
  Open();
  EXPECT_NE(GetWindowLongPtrA(Hwnd(), GWL_EXSTYLE) & WS_EX_TOPMOST, 0);
}

TEST_F(PrefixWindow, MovedWindowIsSavedWhenTheCursorPasses) {
  Open();
  // The move alone stores nothing: the position is written only when WM_SETCURSOR arrives, which
  // the test sends at once on the window's thread.
  ui_.Run([&] { SetWindowPos(Hwnd(), nullptr, -1500, 300, 0, 0, SWP_NOSIZE | SWP_NOZORDER); });
  ui_.Settle();
  EXPECT_EQ(folder_.Setting("dxcc_x"), "<none>") << "not before the cursor passes";
  SendMessageA(Hwnd(), WM_SETCURSOR, reinterpret_cast<WPARAM>(Hwnd()), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  EXPECT_EQ(folder_.Setting("dxcc_x"), "-1500");
  EXPECT_EQ(folder_.Setting("dxcc_y"), "300");
  EXPECT_EQ(env_.lastSavedPos.x, -1500);

  // A coordinate equal to the shared last position is not written again.
  folder_.WriteSettings("[Settings]\r\n");
  // The x of the shared last position now equals the window's x, so only dxcc_y (300 against 0) is
  // written again.
  env_.lastSavedPos = POINT{-1500, 0};
  SendMessageA(Hwnd(), WM_SETCURSOR, reinterpret_cast<WPARAM>(Hwnd()), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  EXPECT_EQ(folder_.Setting("dxcc_x"), "<none>");
  EXPECT_EQ(folder_.Setting("dxcc_y"), "300");

  // And it reopens there.
  ui_.Run([&] { window_.reset(); });
  folder_.WriteSettings("[Settings]\r\ndxcc_x=-1500\r\ndxcc_y=300\r\n");
  Open();
  RECT r{};
  GetWindowRect(Hwnd(), &r);
  EXPECT_EQ(r.left, -1500);
}

TEST_F(PrefixWindow, EnterIsIgnoredEscapeAndCloseHide) {
  Open();
  HWND focus = window_->Panel();
  // Keys are posted to the panel, the control that has the keyboard.
  qvt::testing::PostKey(focus, VK_RETURN);
  ui_.Settle();
  EXPECT_TRUE(IsWindowVisible(Hwnd())) << "Enter leaves the window open";
  qvt::testing::PostKey(focus, VK_ESCAPE);
  ui_.Settle();
  EXPECT_FALSE(IsWindowVisible(Hwnd())) << "Esc hides it";
  EXPECT_TRUE(IsWindow(Hwnd())) << "hidden, not destroyed";

  ui_.Run([&] { window_.reset(); });
  Open();
  ui_.Run([&] { window_->Close(); });
  ui_.Settle();
  // WM_CLOSE hides the window just as Esc does, so the same object can be shown again.
  EXPECT_FALSE(IsWindowVisible(Hwnd())) << "WM_CLOSE hides it";
}

TEST_F(PrefixWindow, PanelFollowsTheClientArea) {
  Open();
  SetClientSize(300, 200);
  const RECT r = qvt::testing::ChildRect(Hwnd(), window_->Panel());
  // With a 300 by 200 client area the panel keeps one pixel free on the left and top and three on
  // the right and bottom: 300 - 1 - 296 = 3.
  EXPECT_EQ(r.left, 1);
  EXPECT_EQ(r.top, 1);
  EXPECT_EQ(r.right - r.left, 296);
  EXPECT_EQ(r.bottom - r.top, 196);
}

TEST_F(PrefixWindow, WorkedBeforeTableWithTheBandHighlighted) {
  auto& data = state_.Unlocked();
  data.workedBeforeRows[3] = {"20m", "RTTY", "11:30", "042", "   -"};
  data.workedBeforeRows[2] = {"40m", "BPSK63", "09:12", "007", "   -"};
  Open();
  SetClientSize(340, 300);
  Show("QQ1AB", 3);
  const Capture shot = Panel("panel-worked-before");
  const RECT item = PanelRect();
  // The panel is split into seven rows of equal height: row 0 carries the header and the call, and
  // band b is drawn in row b + 1. At 340 by 300 the panel is 336 by 296, so rows are 42 high and
  // band 3 fills row 4, from 168.
  const int rowH = item.bottom / 7;
  const int right = item.right;
  // The highlight of the 20 m row (band index 3) spans the width, 10 pixels short of the next row.
  EXPECT_EQ(shot.At(2, rowH * 4 + 1), Rgb(198, 255, 255));
  // The highlight stops just before the next row: 42 * 5 - 11 = 199 is still cyan, while 201
  // already shows the yellow background.
  EXPECT_EQ(shot.At(right - 3, rowH * 5 - 11), Rgb(198, 255, 255));
  EXPECT_EQ(shot.At(2, rowH * 5 - 9), Rgb(255, 255, 198));
  // Row 3, band 2, has a logged QSO but isn't the current band, so it keeps the background.
  EXPECT_EQ(shot.At(2, rowH * 3 + 1), Rgb(255, 255, 198));
  // Texts: header, the call, the rows 2 to 6, none in the 160 m row.
  EXPECT_GT(shot.CountDark(RECT{20, 18, 60, 18 + 12}), 5) << "Band";
  EXPECT_GT(shot.CountDark(RECT{140, 0, 200, 12}), 5) << "the call";
  for (int row = 2; row <= 6; ++row) {
    EXPECT_GT(shot.CountDark(RECT{20, rowH * row, 60, rowH * row + 12}), 5) << "label of row " << row;
  }
  // Band 0's row 1 must stay free of text.
  EXPECT_EQ(shot.CountDark(RECT{0, rowH, right, rowH * 2 - 2}), 0) << "160 m row stays empty";
  EXPECT_GT(shot.CountDark(RECT{180, rowH * 4, 230, rowH * 4 + 12}), 5) << "time of the 20 m QSO";

  // No band: no highlight anywhere.
  Show("QQ1AB", -1);
  const Capture none = Panel();
  EXPECT_EQ(none.Count(RECT{0, 0, none.width, none.height}, Rgb(198, 255, 255)), 0);
}

TEST_F(PrefixWindow, ResizeChangesTheRowHeight) {
  Open();
  SetClientSize(300, 200);  // panel 196 high: rows of 28
  Show("QQ1AB", 3);
  // A 196-pixel panel gives rows of 196 / 7 = 28, so row 4 runs from 112 and y = 115 lies in the
  // highlight.
  EXPECT_EQ(Panel().At(2, 115), Rgb(198, 255, 255));
  SetClientSize(300, 300);  // panel 296 high: rows of 42, the 20 m row from 168
  ui_.Settle();
  const Capture after = Panel();
  // At 296 pixels rows are 42 high: y = 115 now falls in row 2 (84 to 126) and shows the
  // background, while the highlight starts at 168.
  EXPECT_EQ(after.At(2, 115), Rgb(255, 255, 198));
  EXPECT_EQ(after.At(2, 170), Rgb(198, 255, 255));
}

TEST_F(PrefixWindow, PrefixGridSortedAndWrapped) {
  auto& data = state_.Unlocked();
  data.bandPrefixes[3] = {"W", "AAAA", "K1", "DL3", "OK1", "EA5", "F4", "G0", "I2", "S5"};
  Open();
  // Cells are 40 wide from x = 5. Nine end at 365; a tenth would end at 405, past the 400-pixel
  // panel, so it wraps to the next line, 15 pixels down.
  SetClientSize(404, 150);  // a panel 400 wide: 9 prefixes a line
  Show("", 3);
  const Capture shot = Panel("panel-prefix-grid");
  EXPECT_EQ(shot.At(shot.width - 2, shot.height - 2), Rgb(255, 250, 198));
  // Sorted: "AAAA" is first, so the first cell holds a wide text.
  EXPECT_GT(shot.CountDark(RECT{30, 0, 44, 15}), 0) << "first cell holds the longest prefix";
  // Nine on the first line (x = 5 ... 325), the tenth starts the second line.
  EXPECT_GT(shot.CountDark(RECT{325, 0, 360, 15}), 0);
  EXPECT_EQ(shot.CountDark(RECT{365, 0, 400, 15}), 0);
  EXPECT_GT(shot.CountDark(RECT{5, 15, 40, 30}), 0);
  EXPECT_EQ(shot.CountDark(RECT{45, 15, 400, 30}), 0);
  // The shared list is left sorted.
  const StringArray sorted = {"AAAA", "DL3", "EA5", "F4", "G0", "I2", "K1", "OK1", "S5", "W"};
  // Sorting happens in place on the shared list, so the state itself is left in sorted order.
  EXPECT_EQ(state_.Unlocked().bandPrefixes[3], sorted);

  // No band: only the background.
  Show("", -1);
  const Capture empty = Panel();
  // With band -1 no prefix is drawn, and the panel shows only its background colour.
  EXPECT_EQ(empty.CountDark(RECT{0, 0, empty.width, empty.height}), 0);
  EXPECT_EQ(empty.At(10, 10), Rgb(255, 250, 198));
}

TEST_F(PrefixWindow, FullGridScreenshot) {
  StringArray many;
  for (const char* p : {"DL", "DK", "OK", "OM", "SP", "HA", "YO", "LZ", "UA", "UR", "EA", "CT",
                        "F", "G", "GM", "EI", "ON", "PA", "OZ", "SM", "LA", "OH", "ES", "YL",
                        "LY", "9A", "S5", "I", "HB", "OE", "K1", "K2", "W3", "VE3", "JA1", "VK2"}) {
    many.emplace_back(p);
  }
  // 36 prefixes at nine a line fill exactly four lines, 60 pixels high, inside the 126-pixel
  // panel.
  state_.Unlocked().bandPrefixes[3] = many;
  Open();
  SetClientSize(404, 130);
  Show("", 3);
  CaptureWindow(Hwnd(), "prefix-window-grid", false);
  // 36 prefixes, nine a line in cells 40 wide and 15 high: four full lines, and nothing beside
  // or below them.
  const Capture panel = Panel();
  auto cellHasText = [&](int row, int column) {
    // The test area of a cell stops five pixels short of the next cell, so text from one cell
    // can't be counted in its neighbour.
    return panel.CountDark(RECT{5 + 40 * column, 15 * row, 40 + 40 * column, 15 * row + 15}) > 0;
  };
  int filled = 0;
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 9; ++column) filled += cellHasText(row, column) ? 1 : 0;
  }
  EXPECT_EQ(filled, 36) << "every cell of four lines of nine";
  // Nothing may appear from x = 365, where a tenth column would begin, or from y = 60, where a
  // fifth line would begin.
  EXPECT_EQ(panel.CountDark(RECT{365, 0, panel.width, panel.height}), 0) << "a tenth column";
  EXPECT_EQ(panel.CountDark(RECT{0, 60, panel.width, panel.height}), 0) << "a fifth line";
}

}  // namespace
}  // namespace qvt::windows
