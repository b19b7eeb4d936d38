/*
 * Turns each call-area table entry into an elliptic owner-drawn lamp on the window and exchanges
 * its check state with the entry's flag. ResetAreas and MarkArea always change a flag and its lamp
 * colours together. MarkWorkedAreas maps each group's list of keys to table indices and marks
 * those not yet lit.
 */
#include "windows/call_area_window.h"

#include "log/settings_keys.h"
#include "resources/multiplier_ids.h"

namespace qvt::windows {
namespace {

constexpr PlaceKeys kPlace{settings::kCallAreaWindowX, settings::kCallAreaWindowY, FirstPlace::kCallArea};
constexpr COLORREF kBackground = RGB(255, 250, 198);
// A shade darker than the background: the country labels stand on small boxes of it.
constexpr COLORREF kLabelBackground = RGB(255, 240, 198);

static_assert(kAreaGroups * kAreasPerGroup == kCallAreaCount);

}  // namespace

Call_Area::Call_Area(WindowEnvironment& env)
    : ToolWindow(IDD_CALL_AREA, env, kPlace), brush_(CreateSolidBrush(kBackground)) {}

void Call_Area::DoDataExchange(winui::DataExchange& dx) {
  for (const CallArea& area : CallAreas()) {
    dx.Check(area.controlId, m_areaWorked[static_cast<std::size_t>(area.index)]);
  }
}

bool Call_Area::OnInitDialog() {
  ToolWindow::OnInitDialog();
  const POINT place = ReadPlace();
  for (const CallArea& area : CallAreas()) {
    CAdvancedButton& lamp = m_areaButtons[static_cast<std::size_t>(area.index)];
    // Init sets the colours without repainting and resets the shape to the rectangle, so the shape
    // is set after it and Redraw then shows the ellipse.
    lamp.Init(static_cast<UINT>(area.controlId), Handle(), kOpenFace, kOpenLabel, kDisabledLabel);
    lamp.m_shape = CAdvancedButton::kEllipse;
    lamp.Redraw();
  }
  MoveToPlace(place);
  ApplyOnTop();
  SetIcons(false);
  DisableClose();
  return true;
}

HBRUSH Call_Area::OnCtlColor(HDC dc, HWND, UINT) {
  // Every control gets black text on the label shade, and the returned brush paints the window's
  // background colour.
  SetTextColor(dc, RGB(0, 0, 0));
  SetBkColor(dc, kLabelBackground);
  return brush_.Get();
}

void Call_Area::ResetAreas() {
  for (int i = 0; i < kCallAreaCount; ++i) {
    m_areaWorked[static_cast<std::size_t>(i)] = 0;
    CAdvancedButton& lamp = m_areaButtons[static_cast<std::size_t>(i)];
    lamp.SetFaceColor(kOpenFace);
    lamp.SetLabelColor(kOpenLabel);
  }
}

void Call_Area::MarkArea(int index) {
  if (index < 0 || index >= kCallAreaCount) return;
  m_areaWorked[static_cast<std::size_t>(index)] = 1;
  CAdvancedButton& lamp = m_areaButtons[static_cast<std::size_t>(index)];
  lamp.SetFaceColor(kWorkedFace);
  lamp.SetLabelColor(kWorkedLabel);
}

void Call_Area::MarkWorkedAreas(const std::array<StringArray, kAreaGroups>& areas) {
  for (int group = 0; group < kAreaGroups; ++group) {
    for (const std::string& key : areas[static_cast<std::size_t>(group)]) {
      const int index = FindCallArea(static_cast<AreaGroup>(group), key);
      // The flag test skips an area already lit, so a key listed twice, or found again on the next
      // cycle, does not repaint its lamp.
      if (index >= 0 && m_areaWorked[static_cast<std::size_t>(index)] == 0) MarkArea(index);
    }
  }
}

}  // namespace qvt::windows
