// The DXCC window: one page per continent, each a grid of check boxes, one per DXCC entity, a
// checked box meaning the entity is worked on the current band; a tab control switches pages.
// The update cycle clears the marks, marks the keys of the band's prefix list and shows them,
// on every run. The pages and their boxes are the data of dxcc_tables.h.
#pragma once

#include <windows.h>

#include <array>
#include <vector>

#include "windows/dxcc_tables.h"
#include "windows/tool_window.h"
#include "windows/window_scale.h"
#include "winui/dialog.h"
#include "winui/gdi.h"

namespace qvt::windows {

inline constexpr COLORREF kWindowYellow = RGB(255, 250, 198);

// One continent page: a child dialog of the DXCC window, one flag per box (control order).
class DxccPageWindow : public winui::Dialog {
 public:
  explicit DxccPageWindow(DxccPage page);

  DxccPage Page() const { return page_; }

  // 0 not worked, 1 worked; shown in the boxes by the data exchange.
  std::vector<int> m_entityWorked;

  // The flags into the boxes, as the data exchange towards the controls does, touching only
  // the boxes that show something else. The update cycle does this on every run for all six
  // pages: looking each box up by its id would cost a round trip to the window server per box
  // under Wine (about 20 ms a run), so the page keeps its boxes' handles.
  void ShowFlags();

 protected:
  void DoDataExchange(winui::DataExchange& dx) override;
  HBRUSH OnCtlColor(HDC dc, HWND control, UINT message) override;
  // The page lives inside the DXCC window: Enter and Esc there are not the page's to handle.
  void OnOK() override {}
  void OnCancel() override {}

 private:
  DxccPage page_;
  winui::Brush brush_;
  std::vector<HWND> boxes_;  // in table order, taken on the first ShowFlags
};

// Where the pages stand in the window's client area, in pixels.
struct PageRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

class Multiplier_Mult : public ToolWindow {
 public:
  explicit Multiplier_Mult(WindowEnvironment& env);

  // Every flag of every page to 0.
  void ClearMarks();
  // Every box, on any page, whose key is `key` (exact) is marked; an unknown key (or null)
  // does nothing.
  void MarkKey(const char* key);
  // Shows the flags in the boxes, page by page in tab order.
  void ShowMarks();
  // Shows page `index` (tab order) in the page area, selects its tab and hides the others;
  // an index outside 0..5 changes nothing.
  void ShowPage(int index);

  // The page area for a tab control with this window rectangle: below the tab buttons and
  // inside the control's border, by offsets given in pixels for 96 dpi and scaled like the
  // dialog.
  static PageRect PageAreaFor(const RECT& tabWindowRect, WindowScale scale = {});
  // Takes the page area from the tab control as it is now.
  void UpdatePageRect();

  DxccPageWindow& Page(int index) { return pages_[static_cast<std::size_t>(index)]; }
  const PageRect& PageArea() const { return m_pageRect; }
  HWND Tabs() const;

 protected:
  bool OnInitDialog() override;
  HBRUSH OnCtlColor(HDC dc, HWND control, UINT message) override;
  bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) override;

 private:
  // The pages in tab order, constructed with the window; their windows are made in
  // OnInitDialog.
  std::array<DxccPageWindow, kDxccPageCount> pages_;
  PageRect m_pageRect;
  winui::Brush brush_;
};

}  // namespace qvt::windows
