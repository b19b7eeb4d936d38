// The call-area window: forty elliptic lamps, the ten call areas (digits 1 to 9 and 0) of the
// USA, VE, JA and VK, green until the area is worked on the current band, then magenta. The
// update cycle resets them on a band change and marks the areas of the band's lists. The
// areas are the data of call_area_table.h.
#pragma once

#include <windows.h>

#include <array>

#include "log/contest_state.h"
#include "windows/call_area_table.h"
#include "windows/drawn_button.h"
#include "windows/tool_window.h"
#include "winui/gdi.h"

namespace qvt::windows {

class Call_Area : public ToolWindow {
 public:
  static constexpr COLORREF kOpenFace = RGB(0, 255, 0);
  static constexpr COLORREF kOpenLabel = RGB(1, 1, 1);
  static constexpr COLORREF kWorkedFace = RGB(255, 0, 255);
  static constexpr COLORREF kWorkedLabel = RGB(255, 255, 0);
  static constexpr COLORREF kDisabledLabel = RGB(128, 128, 128);

  explicit Call_Area(WindowEnvironment& env);

  // Every lamp back to green, every flag to 0.
  void ResetAreas();
  // Area `index` worked: its flag to 1, its lamp magenta. An index outside 0..39 does nothing.
  void MarkArea(int index);
  // Marks what the four lists of worked areas (K, VE, JA, VK, as the state keeps them for a
  // band) name and is not marked yet: each list only against its own group's areas. Marks
  // accumulate; only ResetAreas clears them.
  void MarkWorkedAreas(const std::array<StringArray, kAreaGroups>& areas);

  // 0 not worked, 1 worked: area i of the call-area table.
  std::array<int, kCallAreaCount> m_areaWorked{};
  std::array<CAdvancedButton, kCallAreaCount> m_areaButtons;

 protected:
  void DoDataExchange(winui::DataExchange& dx) override;
  bool OnInitDialog() override;
  HBRUSH OnCtlColor(HDC dc, HWND control, UINT message) override;

 private:
  winui::Brush brush_;
};

}  // namespace qvt::windows
