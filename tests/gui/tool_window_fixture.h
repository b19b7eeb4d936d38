// A fixture for the multiplier windows: a scratch folder with the settings file, the windows'
// environment, a thread that owns the window as the setup thread does, and the window itself,
// made, shown and destroyed on that thread.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <type_traits>

#include "log/contest_state.h"
#include "window_test_support.h"
#include "windows/window_environment.h"

namespace qvt::testing {

// The worked-before rows with nothing worked: a band label and four dashes each.
inline void SetRowsUnworked(ContestData& data) {
  const char* labels[] = {"160m", "80m", "40m", "20m", "15m", "10m"};
  for (std::size_t b = 0; b < data.workedBeforeRows.size(); ++b) {
    data.workedBeforeRows[b] = {labels[b], "   -", "   -", "   -", "   -"};
  }
}

template <typename Window, typename Base = ::testing::Test>
class ToolWindowFixture : public Base {
 protected:
  void SetUp() override { env_.settingsFile = folder_.SettingsFile(); }
  void TearDown() override {
    ui_.Run([&] { window_.reset(); });
  }
  // The window to open; by default one of the fixture's type, made from the environment.
  virtual std::unique_ptr<Window> Make() {
    if constexpr (std::is_constructible_v<Window, windows::WindowEnvironment&>) {
      return std::make_unique<Window>(env_);
    } else {
      return nullptr;
    }
  }
  // Makes and shows a new window (the old one goes first); `then` runs on the window thread
  // right after.
  void Open(const std::function<void()>& then = {}) {
    ui_.Run([&] {
      window_.reset();
      window_ = Make();
      ASSERT_TRUE(window_->Open());
      if (then) then();
    });
    ui_.Settle();
  }
  HWND Hwnd() const { return window_->Handle(); }

  ScratchFolder folder_;
  windows::WindowEnvironment env_;
  WindowThread ui_;
  std::unique_ptr<Window> window_;
};

}  // namespace qvt::testing
