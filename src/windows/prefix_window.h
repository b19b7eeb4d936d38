// The prefix window: a small resizable window that holds nothing but the info panel.
#pragma once

#include "windows/info_panel.h"
#include "windows/tool_window.h"

namespace qvt::windows {

class Multiplier : public ToolWindow {
 public:
  explicit Multiplier(WindowEnvironment& env);

  // Asks the panel to repaint on the next paint message, without erasing.
  void RefreshPanel();
  HWND Panel() const { return m_infoButton.Handle(); }

 protected:
  bool OnInitDialog() override;
  void OnSize(int type, int width, int height) override;

 private:
  CZambInfoButton m_infoButton;
};

}  // namespace qvt::windows
