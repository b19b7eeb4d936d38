/*
 * Sets up the prefix window, whose only content is the info panel, attached to the template's
 * panel item. It keeps the panel filling the client area and asks it to repaint.
 */
#include "windows/prefix_window.h"

#include "log/settings_keys.h"
#include "resources/resource.h"

namespace qvt::windows {

Multiplier::Multiplier(WindowEnvironment& env)
    : ToolWindow(IDD_MULTIPLIER, env, PlaceKeys{settings::kPrefixWindowX, settings::kPrefixWindowY, FirstPlace::kPrefix}), m_infoButton(env) {}

bool Multiplier::OnInitDialog() {
  ToolWindow::OnInitDialog();
  m_infoButton.SubclassDlgItem(IDC_INFO_PANEL, Handle());
  MoveToPlace(ReadPlace());
  ApplyOnTop();
  SetIcons(false);
  DisableClose();
  return true;
}

void Multiplier::OnSize(int /*type*/, int width, int height) {
  // A 200x100 client gives a 196x96 panel at (1, 1), leaving a 1-pixel gap at the left and top and
  // 3 pixels at the right and bottom.
  if (HWND panel = m_infoButton.Handle()) MoveWindow(panel, 1, 1, width - 4, height - 4, TRUE);
}

void Multiplier::RefreshPanel() {
  if (HWND panel = m_infoButton.Handle()) InvalidateRect(panel, nullptr, FALSE);
}

}  // namespace qvt::windows
