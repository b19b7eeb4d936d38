/*
 * Provides the window tests' helpers: pixel captures taken from a window's DC, counted by colour
 * or darkness and saved as BMP files; a worker thread whose message loop runs posted jobs while
 * the caller waits; a scratch current directory holding the Plugins settings file; and small
 * window readers. Run passes a pointer to a Job on its own stack as a thread message, and the loop
 * runs the work and signals the Job's event. ScratchFolder changes the process-wide current
 * directory until it is destroyed.
 */
#include "window_test_support.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "winui/gdi.h"

namespace qvt::testing {
namespace {

// Only a message with no window and this id counts as a job; every other message is dispatched
// normally.
constexpr UINT kRunMessage = WM_APP + 77;

// Lives on Run's stack; work points at the caller's function, so both must outlive the wait on
// done.
struct Job {
  const std::function<void()>* work;
  HANDLE done;
};

}  // namespace

int Capture::Count(RECT area, std::uint32_t rgb) const {
  int n = 0;
  // The loops clip the rectangle to the capture: with left -5 and right 10 on a width of 8, x runs
  // from 0 to 7.
  for (int y = std::max(0, static_cast<int>(area.top)); y < std::min(height, static_cast<int>(area.bottom)); ++y) {
    for (int x = std::max(0, static_cast<int>(area.left)); x < std::min(width, static_cast<int>(area.right)); ++x) {
      if (At(x, y) == rgb) ++n;
    }
  }
  return n;
}

int Capture::CountDark(RECT area, int below) const {
  int n = 0;
  for (int y = std::max(0, static_cast<int>(area.top)); y < std::min(height, static_cast<int>(area.bottom)); ++y) {
    for (int x = std::max(0, static_cast<int>(area.left)); x < std::min(width, static_cast<int>(area.right)); ++x) {
      const std::uint32_t p = At(x, y);
      // Darkness is the plain sum of the three channels: 0x00404040 sums to 192, so it counts
      // under the default of 200.
      if (static_cast<int>(((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF)) < below) ++n;
    }
  }
  return n;
}

void Capture::SaveBmp(const std::string& path) const {
  BITMAPINFOHEADER header{};
  header.biSize = sizeof header;
  header.biWidth = width;
  header.biHeight = -height;  // top row first
  header.biPlanes = 1;
  header.biBitCount = 32;
  header.biCompression = BI_RGB;
  // Opaque in the file: viewers read the fourth byte as alpha.
  std::vector<std::uint32_t> opaque(pixels);
  for (auto& p : opaque) p |= 0xFF000000u;
  const auto imageBytes = static_cast<DWORD>(opaque.size() * sizeof(std::uint32_t));
  BITMAPFILEHEADER file{};
  file.bfType = 0x4D42;  // "BM"
  // The pixels start right after the two headers, 14 + 40 = 54 bytes in.
  file.bfOffBits = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
  file.bfSize = file.bfOffBits + imageBytes;
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(&file), sizeof file);
  out.write(reinterpret_cast<const char*>(&header), sizeof header);
  out.write(reinterpret_cast<const char*>(opaque.data()), imageBytes);
}

Capture CaptureWindow(HWND window, bool clientOnly) {
  Capture shot;
  RECT r{};
  if (clientOnly) {
    GetClientRect(window, &r);
  } else {
    GetWindowRect(window, &r);
  }
  shot.width = r.right - r.left;
  shot.height = r.bottom - r.top;
  // A zero-sized or empty window yields a capture with no pixels.
  if (shot.width <= 0 || shot.height <= 0) return shot;
  winui::WindowDc source(window, clientOnly ? winui::WindowDc::Area::kClient
                                            : winui::WindowDc::Area::kWindow);
  shot.pixels = winui::CopyPixels(source.Get(), shot.width, shot.height);
  return shot;
}

Capture CaptureWindow(HWND window, const std::string& artifactName, bool clientOnly) {
  Capture shot = CaptureWindow(window, clientOnly);
  shot.SaveBmp(ArtifactPath(artifactName + ".bmp"));
  return shot;
}

std::string ArtifactPath(const std::string& name) {
  return std::string(QVT_ARTIFACTS_DIR) + "/" + name;
}

WindowThread::WindowThread() {
  thread_ = std::thread([this] {
    MSG msg;
    PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);  // the thread's queue exists from here on
    // The id is published only once the queue exists, so a PostThreadMessageA from the
    // constructor's caller cannot be lost; the constructor spins until then.
    id_ = GetCurrentThreadId();
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
      if (msg.hwnd == nullptr && msg.message == kRunMessage) {
        auto* job = reinterpret_cast<Job*>(msg.lParam);
        (*job->work)();
        SetEvent(job->done);
        continue;
      }
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
  });
  while (id_ == 0) Sleep(1);
}

WindowThread::~WindowThread() {
  // WM_QUIT makes GetMessageA return 0, which ends the loop so the join can return.
  PostThreadMessageA(id_, WM_QUIT, 0, 0);
  thread_.join();
}

void WindowThread::Run(const std::function<void()>& work) {
  // A manual-reset event that starts unsignalled; the window thread sets it once the work has
  // returned.
  Job job{&work, CreateEventA(nullptr, TRUE, FALSE, nullptr)};
  PostThreadMessageA(id_, kRunMessage, 0, reinterpret_cast<LPARAM>(&job));
  if (WaitForSingleObject(job.done, 30000) != WAIT_OBJECT_0) {
    // The window thread still holds the job and the work, both on this stack: nothing may go
    // on from here. The test program ends at once, failed.
    std::fputs("window thread: a job did not end within 30 s; the test program stops\n", stderr);
    std::fflush(stderr);
    TerminateProcess(GetCurrentProcess(), 3);
  }
  CloseHandle(job.done);
}

void WindowThread::Settle() {
  // Queued messages come before the job; paints are served once the queue is empty.
  for (int i = 0; i < 3; ++i) {
    // Each round is a separate job, so messages posted while one round dispatches are served by
    // the next.
    Run([] {
      MSG msg;
      while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
      }
    });
  }
}

ScratchFolder::ScratchFolder() {
  // The counter keeps folders of one process apart; remove_all clears a leftover of the same name.
  static std::atomic<int> counter{0};
  folder_ = std::filesystem::temp_directory_path() /
            ("qvt-win-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(folder_);
  std::filesystem::create_directories(folder_ / "Plugins");
  char saved[MAX_PATH] = {};
  GetCurrentDirectoryA(MAX_PATH, saved);
  savedDirectory_ = saved;
  // The saved directory is restored by the destructor.
  SetCurrentDirectoryA(folder_.string().c_str());
}

ScratchFolder::~ScratchFolder() {
  SetCurrentDirectoryA(savedDirectory_.c_str());
  std::error_code ignored;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(folder_, ignored);
}

std::string ScratchFolder::SettingsFile() const { return (folder_ / "Plugins" / "QVT.ini").string(); }

void ScratchFolder::WriteSettings(const std::string& bytes) const {
  std::ofstream(folder_ / "Plugins" / "QVT.ini", std::ios::binary) << bytes;
}

std::string ScratchFolder::Setting(const char* key) const {
  char value[256] = {};
  // Values longer than 255 characters come back cut short.
  GetPrivateProfileStringA("Settings", key, "<none>", value, sizeof value, SettingsFile().c_str());
  return value;
}

std::string TextOf(HWND window) {
  char text[512] = {};
  GetWindowTextA(window, text, sizeof text);
  return text;
}

RECT ChildRect(HWND parent, HWND child) {
  RECT r{};
  GetWindowRect(child, &r);
  // Maps both corners of the rectangle from screen coordinates into the parent's client area.
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

void PostKey(HWND window, WPARAM key) {
  const UINT scan = MapVirtualKeyA(static_cast<UINT>(key), 0);
  // The lParam holds a repeat count of 1 and the scan code in bits 16 to 23; the key-up also sets
  // bits 30 and 31, the previous-state and transition flags.
  PostMessageA(window, WM_KEYDOWN, key, static_cast<LPARAM>(1 | (scan << 16)));
  PostMessageA(window, WM_KEYUP, key, static_cast<LPARAM>(1 | (scan << 16) | (3u << 30)));
}

}  // namespace qvt::testing
