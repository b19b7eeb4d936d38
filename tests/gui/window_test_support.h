// What the window tests share: a thread that owns windows as the plug-in's setup thread does,
// captures of what a window shows, a scratch folder with the settings file, and small readers.
#pragma once

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace qvt::testing {

// The window as it shows on screen, as 32-bit pixels (top row first).
struct Capture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // 0x00RRGGBB
  std::uint32_t At(int x, int y) const {
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(x)];
  }
  // Pixels of a colour in a rectangle (left, top, right, bottom; clipped to the capture).
  int Count(RECT area, std::uint32_t rgb) const;
  // Pixels darker than a threshold (sum of the three channels) in a rectangle.
  int CountDark(RECT area, int below = 200) const;
  void SaveBmp(const std::string& path) const;
};

// The whole window (frame included) or only its client area, from the window's DC.
Capture CaptureWindow(HWND window, bool clientOnly = false);
// Also saves it as a BMP under the artifacts folder (the test script turns them into PNGs).
Capture CaptureWindow(HWND window, const std::string& artifactName, bool clientOnly);

std::string ArtifactPath(const std::string& name);

// 0x00RRGGBB of a COLORREF, as a capture holds it.
constexpr std::uint32_t Rgb(int r, int g, int b) {
  return (static_cast<std::uint32_t>(r) << 16) | (static_cast<std::uint32_t>(g) << 8) |
         static_cast<std::uint32_t>(b);
}

// A thread with a message loop that owns the windows it creates, as the setup thread does.
// Run() executes a function on it and waits for it (30 s at most: a job that does not end
// stops the test program, failed). The loop passes messages through
// nothing but TranslateMessage/DispatchMessage (and the thread's hooks).
class WindowThread {
 public:
  WindowThread();
  ~WindowThread();
  WindowThread(const WindowThread&) = delete;
  WindowThread& operator=(const WindowThread&) = delete;

  void Run(const std::function<void()>& work);
  DWORD Id() const { return id_; }
  // Lets the thread serve what is queued (paints, posted keys) before returning.
  void Settle();

 private:
  std::thread thread_;
  std::atomic<DWORD> id_{0};
};

// A scratch folder that is the current directory for the test, with a Plugins subfolder.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& Path() const { return folder_; }
  std::string SettingsFile() const;  // its Plugins\QVT.ini
  void WriteSettings(const std::string& bytes) const;
  std::string Setting(const char* key) const;  // "<none>" when missing

 private:
  std::filesystem::path folder_;
  std::string savedDirectory_;
};

std::string TextOf(HWND window);
// A child's rectangle in its parent's client coordinates.
RECT ChildRect(HWND parent, HWND child);
// Sends a key press (down and up) to a window through its thread's message queue, as the
// keyboard delivers it.
void PostKey(HWND window, WPARAM key);

}  // namespace qvt::testing
