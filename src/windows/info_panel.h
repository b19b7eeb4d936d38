// The read-only panel of the prefix window: while a call is typed in the host, the table of the
// bands that call was worked on (mode, time, number); otherwise the prefixes worked on the
// current band, sorted. Every paint is composed off-screen and copied in one block transfer,
// so the update cycle's frequent repaints do not flicker.
#pragma once

#include <windows.h>

#include "windows/window_environment.h"
#include "windows/window_scale.h"
#include "winui/control.h"
#include "winui/gdi.h"

namespace qvt {
struct PanelView;
}

namespace qvt::windows {

// A memory DC over the clip box of a target DC. Drawing uses the target's coordinates; the
// destructor copies the area to the target in one BitBlt.
class CMemDC {
 public:
  explicit CMemDC(HDC target);
  ~CMemDC();
  CMemDC(const CMemDC&) = delete;
  CMemDC& operator=(const CMemDC&) = delete;

  HDC Get() const { return m_memory.Get(); }
  const RECT& Area() const { return m_area; }

 private:
  HDC m_targetDC;
  RECT m_area{};
  winui::MemoryDc m_memory;
  winui::Bitmap m_offscreenBitmap;
  HGDIOBJ m_previousBitmap = nullptr;
};

class CZambInfoButton : public winui::Control {
 public:
  explicit CZambInfoButton(WindowEnvironment& env) : env_(env) {}
  void DrawItem(const DRAWITEMSTRUCT& item) override;

  // Paints a view into a DC: the worked-before table or the band prefix grid, its places,
  // spacing and font at the given screen scale.
  static void Paint(HDC dc, const RECT& item, const PanelView& view, WindowScale scale = {});

 private:
  WindowEnvironment& env_;
};

}  // namespace qvt::windows
