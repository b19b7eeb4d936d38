// The setup window's thread against a host that serves its automation object on the very
// thread that starts and closes the window, as the host does: closing never waits for ever,
// and a new setup window can replace one whose update cycle is inside a call to the host.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "host_automation.h"
#include "host_object.h"
#include "host_thread.h"
#include "log/contest_state.h"
#include "log/seams.h"
#include "setup/setup_window.h"
#include "window_test_support.h"

namespace qvt::setup {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

class SetupThread : public ::testing::Test {
 protected:
  void SetUp() override {
    hostThread_ = host::MakeHostThread();
    automation_ = std::make_shared<host::HostAutomation>();
    automation_->SetFrequency(14080000.0);
    offer_ = std::make_unique<host::HostObjectOffer>(automation_, *hostThread_);
    ASSERT_TRUE(offer_->Offered()) << offer_->Problem();
    shared_.env.settingsFile = folder_.SettingsFile();
    shared_.env.state = &state_;
  }
  void TearDown() override {
    CloseAllWindows(shared_);
    offer_.reset();
  }

  // Serves this thread's messages (the host's object among them) until `done` or 10 s.
  template <typename Done>
  bool ServeUntil(Done done) {
    const auto until = Clock::now() + 10s;
    while (!done()) {
      if (Clock::now() > until) return false;
      hostThread_->Wait(20ms);
    }
    return true;
  }

  testing::ScratchFolder folder_;
  ConsoleSeams seams_;
  ContestState state_{seams_, folder_.Path().string()};
  SetupShared shared_;
  std::unique_ptr<host::HostThread> hostThread_;
  std::shared_ptr<host::HostAutomation> automation_;
  std::unique_ptr<host::HostObjectOffer> offer_;
};

TEST_F(SetupThread, ReplacedWhileItsCycleIsInsideACallToTheHost) {
  StartSetupThread(shared_);
  ASSERT_TRUE(ServeUntil([&] { return shared_.setupWindow.load() != nullptr; }));
  // The first cycle links and reaches the host: <SP1>.
  ASSERT_TRUE(ServeUntil([&] { return !automation_->TakeCommands().empty(); }));
  HWND first = shared_.setupWindow;

  // A cycle now asks the host for the typed call, while the host's thread serves nothing.
  const long cycles = automation_->Cycles();
  PostMessageA(first, WM_SETUP_REFRESH, 0, 0);
  ASSERT_TRUE(hostThread_->WaitForWaitingCall(10s));
  EXPECT_EQ(automation_->Cycles(), cycles) << "the call is still waiting to be served";

  // Starting a new window closes the old one first; the wait serves the host's object, so the
  // cycle's call returns and the old window can end.
  const auto began = Clock::now();
  StartSetupThread(shared_);
  EXPECT_LT(Clock::now() - began, 5s);
  EXPECT_FALSE(IsWindow(first));
  EXPECT_EQ(automation_->Cycles(), cycles + 1) << "the waiting call was served while closing";
  ASSERT_TRUE(ServeUntil([&] {
    HWND now = shared_.setupWindow;
    return now != nullptr && now != first;
  }));

  // The new window links again and follows the host.
  automation_->SetFrequency(7040000.0);
  PostMessageA(shared_.setupWindow, WM_SETUP_REFRESH, 0, 0);
  EXPECT_TRUE(ServeUntil([&] { return state_.TakePanelView().currentBand == 2; }));
}

TEST_F(SetupThread, ClosingReturnsEvenWhenTheWindowCannotEnd) {
  StartSetupThread(shared_);
  ASSERT_TRUE(ServeUntil([&] { return shared_.setupWindow.load() != nullptr; }));
  HWND setup = shared_.setupWindow;
  // A failed host call shows the operator a message box; while nobody answers it, the setup
  // thread cannot end.
  automation_->FailNextCall(8);
  PostMessageA(setup, WM_SETUP_REFRESH, 0, 0);
  ASSERT_TRUE(ServeUntil([&] { return FindWindowA(nullptr, "QVT") != nullptr; }));

  const auto began = Clock::now();
  CloseAllWindows(shared_);
  const auto waited = Clock::now() - began;
  EXPECT_GE(waited, 4s);
  EXPECT_LT(waited, 7s) << "the wait for the setup thread is bounded";

  // Once the operator answers the box, the window ends.
  if (HWND box = FindWindowA(nullptr, "QVT")) PostMessageA(box, WM_COMMAND, IDOK, 0);
  EXPECT_TRUE(ServeUntil([&] { return shared_.setupWindow.load() == nullptr; }));
}

}  // namespace
}  // namespace qvt::setup
