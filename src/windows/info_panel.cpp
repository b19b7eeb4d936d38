#include "windows/info_panel.h"

#include <string>

#include "log/contest_state.h"

namespace qvt::windows {
namespace {

constexpr COLORREF kTableBackground = RGB(255, 255, 198);
constexpr COLORREF kHighlight = RGB(198, 255, 255);
constexpr COLORREF kGridBackground = RGB(255, 250, 198);

struct HeaderText {
  int x;
  int y;
};

void FillArea(HDC dc, const RECT& r, COLORREF color) {
  winui::Brush brush(CreateSolidBrush(color));
  FillRect(dc, &r, brush.Get());
}

void Text(HDC dc, int x, int y, const std::string& text) {
  TextOutA(dc, x, y, text.data(), static_cast<int>(text.size()));
}

// The panel's places and spacing are pixels at 96 dpi (s.Px scales them); the row height
// follows the panel's own height.
void PaintTable(HDC dc, const RECT& item, const PanelView& view, WindowScale s) {
  FillArea(dc, item, kTableBackground);
  const int rowH = item.bottom / 7;
  if (view.currentBand >= 0) {
    const RECT row{0, rowH * (view.currentBand + 1), item.right, rowH * (view.currentBand + 2) - s.Px(10)};
    FillArea(dc, row, kHighlight);
  }
  SetBkMode(dc, TRANSPARENT);
  Text(dc, s.Px(20), s.Px(18), "Band");
  Text(dc, s.Px(100), s.Px(18), "Mode");
  Text(dc, s.Px(140), 0, view.currentCall);
  Text(dc, s.Px(178), s.Px(18), "Time");
  Text(dc, s.Px(265), s.Px(18), "NR");
  // The 160 m slot is no contest band: its row, right under the header, stays empty.
  constexpr int kColumns[] = {20, 100, 180, 260};
  for (int band = 1; band < kBandSlots; ++band) {
    const auto& row = view.workedBeforeRows[static_cast<std::size_t>(band)];
    for (std::size_t column = 0; column < row.size(); ++column) {
      Text(dc, s.Px(kColumns[column]), rowH * (band + 1), row[column]);
    }
  }
}

void PaintGrid(HDC dc, const RECT& item, const PanelView& view, WindowScale s) {
  FillArea(dc, item, kGridBackground);
  if (view.currentBand < 0) return;
  SetBkMode(dc, TRANSPARENT);
  const int left = s.Px(5);
  const int cell = s.Px(40);
  int x = left;
  int y = 0;
  for (const auto& prefix : view.prefixes) {
    Text(dc, x, y, prefix);
    x += cell;
    if (x > item.right - cell) {
      y += s.Px(15);
      x = left;
    }
  }
}

// The panel writes in the system font. At 96 dpi that is the stock font itself, 16 pixels high
// and 7 wide on average; at other scales a font of its face with both sizes scaled (the stock
// font does not follow the scale everywhere: under Wine it grows in height only).
winui::Font ScaledPanelFont(WindowScale s) {
  LOGFONTA font{};
  GetObjectA(GetStockObject(SYSTEM_FONT), sizeof font, &font);
  font.lfHeight = s.Px(16);
  font.lfWidth = s.Px(7);
  return winui::Font(CreateFontIndirectA(&font));
}

}  // namespace

CMemDC::CMemDC(HDC target) : m_targetDC(target), m_memory(target) {
  GetClipBox(target, &m_area);
  m_offscreenBitmap.Reset(
      CreateCompatibleBitmap(target, m_area.right - m_area.left, m_area.bottom - m_area.top));
  m_previousBitmap = SelectObject(m_memory.Get(), m_offscreenBitmap.Get());
  SetWindowOrgEx(m_memory.Get(), m_area.left, m_area.top, nullptr);
}

CMemDC::~CMemDC() {
  BitBlt(m_targetDC, m_area.left, m_area.top, m_area.right - m_area.left,
         m_area.bottom - m_area.top, m_memory.Get(), m_area.left, m_area.top, SRCCOPY);
  SelectObject(m_memory.Get(), m_previousBitmap);
}

void CZambInfoButton::Paint(HDC dc, const RECT& item, const PanelView& view, WindowScale scale) {
  const winui::Font font = scale.IsBase() ? winui::Font() : ScaledPanelFont(scale);
  // At 96 dpi the DC keeps its font: a new memory DC's is the stock system font.
  winui::SelectGuard selected(dc, font ? static_cast<HGDIOBJ>(font.Get()) : GetCurrentObject(dc, OBJ_FONT));
  if (!view.currentCall.empty()) {
    PaintTable(dc, item, view, scale);
  } else {
    PaintGrid(dc, item, view, scale);
  }
}

void CZambInfoButton::DrawItem(const DRAWITEMSTRUCT& item) {
  // The view is taken under the contest state's lock; the paint runs without it.
  PanelView view;
  if (env_.state != nullptr) view = env_.state->TakePanelView();
  CMemDC memory(item.hDC);
  Paint(memory.Get(), item.rcItem, view, ScaleOf(Handle()));
}

}  // namespace qvt::windows
