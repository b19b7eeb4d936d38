// The host's own thread, the one that calls the plug-in's exports, as the plug-in sees it. On
// Windows it is a single-threaded COM apartment: the plug-in's calls into the host's automation
// object (made from the plug-in's setup thread) and the messages of any window on this thread
// arrive through its message queue, so the thread serves that queue between script commands
// and while it waits. Off Windows there is nothing to serve: no windows, no object.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <string_view>

namespace qvt::host {

class HostThread {
 public:
  virtual ~HostThread() = default;

  // Handles whatever is pending in the thread's queue and returns at once.
  virtual void Serve() = 0;
  // Serves the queue for that long.
  virtual void Wait(std::chrono::milliseconds duration) = 0;
  // True when a visible top-level window of this process (any thread) has a title that
  // starts with `titlePrefix`.
  virtual bool HasVisibleWindow(std::string_view titlePrefix) = 0;
  // Saves the whole screen as a 24-bit BMP file; empty, or what went wrong.
  virtual std::string SaveScreen(const std::string& path) = 0;
};

// Without windows: waits sleep, no window is ever found, screenshots are not taken.
class QuietHostThread : public HostThread {
 public:
  void Serve() override {}
  void Wait(std::chrono::milliseconds duration) override;
  bool HasVisibleWindow(std::string_view /*titlePrefix*/) override { return false; }
  std::string SaveScreen(const std::string& /*path*/) override { return {}; }
};

// The calling thread as the host's thread: on Windows it joins a single-threaded apartment
// (CoInitialize) for the lifetime of the object, which must end on the same thread; elsewhere
// a QuietHostThread.
std::unique_ptr<HostThread> MakeHostThread();

}  // namespace qvt::host
