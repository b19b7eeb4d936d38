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

void PaintTable(HDC dc, const RECT& item, const PanelView& view) {
  FillArea(dc, item, kTableBackground);
  const int rowH = item.bottom / 7;
  if (view.currentBand >= 0) {
    const RECT row{0, rowH * (view.currentBand + 1), item.right, rowH * (view.currentBand + 2) - 10};
    FillArea(dc, row, kHighlight);
  }
  SetBkMode(dc, TRANSPARENT);
  Text(dc, 20, 18, "Band");
  Text(dc, 100, 18, "Mode");
  Text(dc, 140, 0, view.currentCall);
  Text(dc, 178, 18, "Time");
  Text(dc, 265, 18, "NR");
  // The 160 m slot is no contest band: its row, right under the header, stays empty.
  constexpr int kColumns[] = {20, 100, 180, 260};
  for (int band = 1; band < kBandSlots; ++band) {
    const auto& row = view.workedBeforeRows[static_cast<std::size_t>(band)];
    for (std::size_t column = 0; column < row.size(); ++column) {
      Text(dc, kColumns[column], rowH * (band + 1), row[column]);
    }
  }
}

void PaintGrid(HDC dc, const RECT& item, const PanelView& view) {
  FillArea(dc, item, kGridBackground);
  if (view.currentBand < 0) return;
  SetBkMode(dc, TRANSPARENT);
  int x = 5;
  int y = 0;
  for (const auto& prefix : view.prefixes) {
    Text(dc, x, y, prefix);
    x += 40;
    if (x > item.right - 40) {
      y += 15;
      x = 5;
    }
  }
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

void CZambInfoButton::Paint(HDC dc, const RECT& item, const PanelView& view) {
  if (!view.currentCall.empty()) {
    PaintTable(dc, item, view);
  } else {
    PaintGrid(dc, item, view);
  }
}

void CZambInfoButton::DrawItem(const DRAWITEMSTRUCT& item) {
  // The view is taken under the contest state's lock; the paint runs without it.
  PanelView view;
  if (env_.state != nullptr) view = env_.state->TakePanelView();
  CMemDC memory(item.hDC);
  Paint(memory.Get(), item.rcItem, view);
}

}  // namespace qvt::windows
