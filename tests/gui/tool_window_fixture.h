// A fixture for the multiplier windows: a scratch folder with the settings file, the windows'
// environment, a thread that owns the window as the setup thread does, and the window itself,
// made, shown and destroyed on that thread.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <type_traits>

#include "window_test_support.h"
#include "windows/window_environment.h"

namespace qvt::testing {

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
