// Owner-drawn indicators: an existing dialog button or check box turned into a coloured
// rectangle or ellipse with a centred label, whose face and label colours can be changed at any
// time and show at once. The call-area window uses them as elliptic lamps, the setup window as
// rectangular mode buttons.
//
// The control (CAdvancedButton) holds the colours; stateless painters (DrawnRect,
// DrawnEllipse) draw face, border, focus mark and label of one shape. A painter is chosen on
// every paint.
#pragma once

#include <windows.h>

#include <cstddef>

#include "windows/window_scale.h"
#include "winui/control.h"

namespace qvt::windows {

// The palette-relative form of a colour, as PALETTERGB makes it.
constexpr COLORREF PaletteRgb(int r, int g, int b) {
  return 0x02000000u | RGB(r, g, b);
}

class CAdvancedComponent {
 public:
  virtual ~CAdvancedComponent() = default;
  // Both setters repaint at once, also when the colour is the one the control already has.
  virtual bool SetLabelColor(COLORREF color);
  virtual bool SetFaceColor(COLORREF color);
  virtual void Redraw() = 0;

 protected:
  COLORREF m_faceColor = 0;
  COLORREF m_labelColor = 0;
};

// Shape painters. Every rectangle is passed by value, so a painter may shrink its copy. Ring
// widths, pens and insets are pixels at 96 dpi, scaled to the painter's screen scale.
class DrawnObject {
 public:
  explicit DrawnObject(WindowScale scale = {}) : scale_(scale) {}

  virtual void Draw(HDC dc, RECT rect, UINT state, COLORREF face) = 0;
  virtual void DrawLabel(HDC dc, RECT rect, const char* text, COLORREF color);
  virtual void DrawBorder(HDC dc, RECT rect, int depth) = 0;
  virtual void Fill(HDC dc, RECT rect, COLORREF color) = 0;
  virtual void DrawFocus(HDC dc, RECT rect, COLORREF color) = 0;

 protected:
  ~DrawnObject() = default;  // painters are deleted through their own type
  WindowScale scale_;
};

class DrawnRect final : public DrawnObject {
 public:
  using DrawnObject::DrawnObject;
  void Draw(HDC dc, RECT rect, UINT state, COLORREF face) override;
  void DrawBorder(HDC dc, RECT rect, int depth) override;
  void Fill(HDC dc, RECT rect, COLORREF color) override;
  void DrawFocus(HDC dc, RECT rect, COLORREF color) override;
};

class DrawnEllipse final : public DrawnObject {
 public:
  using DrawnObject::DrawnObject;
  void Draw(HDC dc, RECT rect, UINT state, COLORREF face) override;
  void DrawBorder(HDC dc, RECT rect, int depth) override;
  void Fill(HDC dc, RECT rect, COLORREF color) override;
  void DrawFocus(HDC dc, RECT rect, COLORREF color) override;
};

class CAdvancedButton : public winui::Control, public CAdvancedComponent {
 public:
  static constexpr int kEllipse = 1;  // every other shape value draws a rectangle
  static constexpr std::size_t kCaptionBuffer = 512;

  // Subclasses control `controlId` of the dialog `parent` and takes the colours; the shape
  // becomes the rectangle. False, with nothing changed, when there is no such control. Does
  // not repaint.
  bool Init(UINT controlId, HWND parent, COLORREF face, COLORREF label, COLORREF disabledLabel);
  void Redraw() override;
  void DrawItem(const DRAWITEMSTRUCT& item) override;

  COLORREF DisabledLabelColor() const { return m_disabledLabelColor; }

  COLORREF m_disabledLabelColor = 0;
  int m_shape = 0;

 protected:
  // The control becomes owner-drawn: a check box turns into a plain owner-drawn button.
  void PreSubclassWindow() override;
};

}  // namespace qvt::windows
