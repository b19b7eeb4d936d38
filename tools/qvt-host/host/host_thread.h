// The host's own thread, the one that calls the plug-in's exports, as the plug-in sees it. On
// Windows it is a single-threaded COM apartment: the plug-in's calls into the host's automation
// object (made from the plug-in's setup thread) and the messages of any window on this thread
// arrive through its message queue, so the thread serves that queue between script commands
// and while it waits. Off Windows there is nothing to serve: no windows, no object.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qvt::host {

class HostThread {
 public:
  virtual ~HostThread() = default;

  // Handles whatever is pending in the thread's queue and returns at once.
  virtual void Serve() = 0;
  // Serves the queue for that long.
  virtual void Wait(std::chrono::milliseconds duration) = 0;
  // Serves the queue until a call from another apartment (the plug-in's call into the host's
  // object) waits in it, and leaves that call there, unanswered: its caller is waiting for this
  // thread. False when none came within `limit`.
  virtual bool WaitForWaitingCall(std::chrono::milliseconds /*limit*/) { return false; }
  // How many visible top-level windows of this process (any thread) have a title that starts
  // with `titlePrefix`.
  virtual int VisibleWindows(std::string_view titlePrefix) = 0;
  // Saves the whole screen as a 24-bit BMP file; empty, or what went wrong.
  virtual std::string SaveScreen(const std::string& path) = 0;

  // What an operator does to the plug-in's windows. Each names a visible top-level window of
  // the process by the beginning of its title (the first one found, topmost first in the
  // stacking order) and, where it says so, a control of it by id (searched among all its
  // descendants, in the first such window that has one). False: no such window/control.
  // A click on a button, as the mouse makes it (posted: the window's thread does the work).
  virtual bool Click(std::string_view /*title*/, int /*id*/) { return false; }
  // A key press (down and up) sent to the window.
  virtual bool Key(std::string_view /*title*/, unsigned /*virtualKey*/) { return false; }
  // Moves the window's top-left corner; then, with `hover`, the mouse passes over it.
  virtual bool Move(std::string_view /*title*/, int /*x*/, int /*y*/) { return false; }
  virtual bool Hover(std::string_view /*title*/) { return false; }
  // The window's close box (as the title bar's button or Alt+F4 use it): kClosed when it was
  // pressed, kDisabled when the window's system menu greys it out (nothing happens).
  enum class CloseBox { kNoWindow, kDisabled, kClosed };
  virtual CloseBox Close(std::string_view /*title*/) { return CloseBox::kNoWindow; }
  // A message box with exactly this title: its text, after pressing its OK button.
  virtual std::optional<std::string> Answer(std::string_view /*title*/) { return std::nullopt; }
  // The check state of a check box.
  virtual std::optional<int> Checked(std::string_view /*title*/, int /*id*/) { return std::nullopt; }
  // Whether a control is shown (it and every window it lies in are visible).
  virtual std::optional<bool> Shown(std::string_view /*title*/, int /*id*/) { return std::nullopt; }
  // The colour (0xRRGGBB) of a control's face: the colour that covers most of its client
  // area, as the control itself draws it (another window lying over it changes nothing).
  virtual std::optional<std::uint32_t> Pixel(std::string_view /*title*/, int /*id*/) {
    return std::nullopt;
  }
  // The rectangle on screen (left, top, right, bottom) and 1 when topmost, of every visible
  // window whose title starts with `title`, topmost in the stacking order first.
  virtual std::vector<std::array<int, 5>> Places(std::string_view /*title*/) { return {}; }
};

// Without windows: waits sleep, no window is ever found, screenshots are not taken.
class QuietHostThread : public HostThread {
 public:
  void Serve() override {}
  void Wait(std::chrono::milliseconds duration) override;
  int VisibleWindows(std::string_view /*titlePrefix*/) override { return 0; }
  std::string SaveScreen(const std::string& /*path*/) override { return {}; }
};

// The calling thread as the host's thread: on Windows it joins a single-threaded apartment
// (CoInitialize) for the lifetime of the object, which must end on the same thread; elsewhere
// a QuietHostThread.
std::unique_ptr<HostThread> MakeHostThread();

}  // namespace qvt::host
