#include "windows/drawn_button.h"

#include <cstdlib>

#include "winui/gdi.h"

namespace qvt::windows {
namespace {

void Shrink(RECT& r, int by) { InflateRect(&r, -by, -by); }

// The class library's solid rectangle: the background colour and an opaque empty text.
void FillSolidRect(HDC dc, int x, int y, int cx, int cy, COLORREF color) {
  SetBkColor(dc, color);
  RECT r{x, y, x + cx, y + cy};
  ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);
}

// Top and left edges in one colour, bottom and right in the other, one pixel wide.
void Draw3dRect(HDC dc, const RECT& r, COLORREF topLeft, COLORREF bottomRight) {
  const int x = r.left;
  const int y = r.top;
  const int cx = r.right - r.left;
  const int cy = r.bottom - r.top;
  FillSolidRect(dc, x, y, cx - 1, 1, topLeft);
  FillSolidRect(dc, x, y, 1, cy - 1, topLeft);
  FillSolidRect(dc, x + cx - 1, y, 1, cy, bottomRight);
  FillSolidRect(dc, x, y + cy - 1, cx, 1, bottomRight);
}

void EllipseWithPen(HDC dc, const RECT& r, int style, int width, COLORREF color) {
  winui::Pen pen(CreatePen(style, width, color));
  winui::SelectGuard selected(dc, pen.Get());
  Ellipse(dc, r.left, r.top, r.right, r.bottom);
}

}  // namespace

bool CAdvancedComponent::SetLabelColor(COLORREF color) {
  m_labelColor = color;
  Redraw();
  return true;
}

bool CAdvancedComponent::SetFaceColor(COLORREF color) {
  m_faceColor = color;
  Redraw();
  return true;
}

void DrawnObject::DrawLabel(HDC dc, RECT rect, const char* text, COLORREF color) {
  const COLORREF old = SetTextColor(dc, color);
  SetBkMode(dc, TRANSPARENT);
  DrawTextA(dc, text, -1, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  SetTextColor(dc, old);
}

void DrawnRect::Draw(HDC dc, RECT rect, UINT state, COLORREF face) {
  Fill(dc, rect, face);
  DrawBorder(dc, rect, 2);
  // Without the focus the control is drawn raised, even while pressed.
  if ((state & ODS_FOCUS) == 0) return;
  if ((state & ODS_SELECTED) != 0) DrawBorder(dc, rect, -1);
  Shrink(rect, 2 * scale_.Px(1));
  DrawFocus(dc, rect, face);
}

void DrawnRect::DrawBorder(HDC dc, RECT rect, int depth) {
  const int n = std::abs(depth);
  // Each ring is one pixel wide at 96 dpi.
  const int ringWidth = scale_.Px(1);
  for (int c = 1; c <= n; ++c) {
    COLORREF light = RGB(255, 255, 255);
    COLORREF dark = RGB(128, 128, 128);
    if (n != 1) {
      const int lightGrey = 63 / c + 192;
      const int darkGrey = 255 / (c + 1);
      light = PaletteRgb(lightGrey, lightGrey, lightGrey);
      dark = PaletteRgb(darkGrey, darkGrey, darkGrey);
    }
    for (int line = 0; line < ringWidth; ++line) {
      if (depth > 0) {
        Draw3dRect(dc, rect, light, dark);
      } else {
        Draw3dRect(dc, rect, dark, light);
      }
      Shrink(rect, 1);
    }
  }
}

void DrawnRect::Fill(HDC dc, RECT rect, COLORREF color) {
  winui::Brush brush(CreateSolidBrush(color));
  FillRect(dc, &rect, brush.Get());
}

void DrawnRect::DrawFocus(HDC dc, RECT rect, COLORREF) { DrawFocusRect(dc, &rect); }

void DrawnEllipse::Draw(HDC dc, RECT rect, UINT state, COLORREF face) {
  const int one = scale_.Px(1);
  RECT r = rect;
  Shrink(r, one);
  DrawBorder(dc, r, 2);
  Shrink(r, one);
  Fill(dc, r, face);
  if ((state & ODS_FOCUS) == 0) return;
  if ((state & ODS_SELECTED) != 0) {
    Shrink(r, -one);
    DrawBorder(dc, r, -1);
    Shrink(r, one);
    DrawBorder(dc, r, -1);
  }
  Fill(dc, r, face);
  Shrink(r, 2 * one);
  DrawFocus(dc, r, face);
  Shrink(r, one);
  Fill(dc, r, face);
}

void DrawnEllipse::DrawBorder(HDC dc, RECT rect, int depth) {
  // The inside gets whatever brush the DC holds; the fills that follow cover it.
  EllipseWithPen(dc, rect, PS_SOLID, 2 * scale_.Px(1), depth < 0 ? RGB(1, 1, 1) : RGB(128, 128, 128));
}

void DrawnEllipse::Fill(HDC dc, RECT rect, COLORREF color) {
  // Overlapping outlines, 3 pixels wide at 96 dpi and one pixel apart, cover the whole ellipse.
  winui::Pen pen(CreatePen(PS_SOLID, 3 * scale_.Px(1), color));
  winui::SelectGuard selected(dc, pen.Get());
  while (!IsRectEmpty(&rect)) {
    Shrink(rect, 1);
    Ellipse(dc, rect.left, rect.top, rect.right, rect.bottom);
  }
}

void DrawnEllipse::DrawFocus(HDC dc, RECT rect, COLORREF color) {
  // The gaps between the dots show the face colour.
  SetBkMode(dc, OPAQUE);
  SetBkColor(dc, color);
  EllipseWithPen(dc, rect, PS_DOT, 1, RGB(1, 1, 1));
}

bool CAdvancedButton::Init(UINT controlId, HWND parent, COLORREF face, COLORREF label,
                           COLORREF disabledLabel) {
  if (!SubclassDlgItem(static_cast<int>(controlId), parent)) return false;
  m_faceColor = face;
  m_labelColor = label;
  m_disabledLabelColor = disabledLabel;
  m_shape = 0;
  return true;
}

void CAdvancedButton::PreSubclassWindow() { winui::ModifyStyle(Handle(), 0, BS_OWNERDRAW); }

void CAdvancedButton::Redraw() {
  if (Handle() != nullptr) {
    RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  }
}

void CAdvancedButton::DrawItem(const DRAWITEMSTRUCT& item) {
  // A painter for this paint only: the shape may have changed since the last one, and so may
  // the screen scale.
  const WindowScale scale = ScaleOf(Handle());
  DrawnRect rect(scale);
  DrawnEllipse ellipse(scale);
  DrawnObject& painter = m_shape == kEllipse ? static_cast<DrawnObject&>(ellipse) : rect;
  char text[kCaptionBuffer] = {};
  GetWindowTextA(Handle(), text, static_cast<int>(sizeof text));
  painter.Draw(item.hDC, item.rcItem, item.itemState, m_faceColor);
  const COLORREF label =
      (item.itemState & ODS_DISABLED) != 0 ? m_disabledLabelColor : m_labelColor;
  painter.DrawLabel(item.hDC, item.rcItem, text, label);
}

}  // namespace qvt::windows
