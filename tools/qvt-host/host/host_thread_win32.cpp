// The host's thread on Windows: a single-threaded apartment that serves its message queue
// (the plug-in's cross-apartment calls into the automation object arrive as messages), finds
// the process's windows by title and takes screenshots.
#include <windows.h>
#include <objbase.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "host_thread.h"
#include "platform/text_file.h"
#include "winui/holders.h"

namespace qvt::host {
namespace {

// The GDI holders the plug-in's windows use, for a control's face and a screenshot.
using winui::Bitmap;
using winui::MemoryDc;
using winui::SelectGuard;
using winui::WindowDc;

// The BMP headers, little-endian field by field.
class LittleEndian {
 public:
  void U16(std::uint16_t value) { Put(value, 2); }
  void U32(std::uint32_t value) { Put(value, 4); }
  const std::string& Bytes() const { return bytes_; }

 private:
  void Put(std::uint32_t value, int count) {
    for (int i = 0; i < count; ++i) bytes_.push_back(static_cast<char>((value >> (8 * i)) & 0xFFu));
  }
  std::string bytes_;
};

std::wstring Widened(std::string_view text) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  const int length = MultiByteToWideChar(CP_ACP, 0, text.data(), size, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_ACP, 0, text.data(), size, wide.data(), length);
  return wide;
}

struct WindowFind {
  std::wstring prefix;
  bool exact = false;
  bool dialogOnly = false;
  std::vector<HWND> found;
};

// InternalGetWindowText reads a title without sending WM_GETTEXT, so a window whose thread is
// busy (the setup thread inside a call to this very thread) cannot block the search.
BOOL CALLBACK FindWindowByTitle(HWND window, LPARAM param) {
  auto* search = reinterpret_cast<WindowFind*>(param);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  if (process != GetCurrentProcessId() || !IsWindowVisible(window)) return TRUE;
  wchar_t title[512] = {};
  const int length = InternalGetWindowText(window, title, static_cast<int>(std::size(title)));
  const std::wstring_view text(title, static_cast<std::size_t>(length));
  const bool match = search->exact ? text == search->prefix : text.starts_with(search->prefix);
  if (!match) return TRUE;
  if (search->dialogOnly) {
    char className[32] = {};
    GetClassNameA(window, className, sizeof className);
    if (std::string_view(className) != "#32770") return TRUE;
  }
  search->found.push_back(window);
  return TRUE;
}

// Every visible top-level window of the process whose title matches, in z-order.
std::vector<HWND> FindTopLevels(std::string_view title, bool exact = false, bool dialogOnly = false) {
  WindowFind search{Widened(title), exact, dialogOnly, {}};
  EnumWindows(FindWindowByTitle, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

HWND FindTopLevel(std::string_view title, bool exact = false, bool dialogOnly = false) {
  const std::vector<HWND> found = FindTopLevels(title, exact, dialogOnly);
  return found.empty() ? nullptr : found.front();
}

struct ControlFind {
  int id;
  HWND found = nullptr;
};

BOOL CALLBACK FindControlById(HWND window, LPARAM param) {
  auto* search = reinterpret_cast<ControlFind*>(param);
  if (GetDlgCtrlID(window) == search->id) {
    search->found = window;
    return FALSE;
  }
  return TRUE;
}

// A control by id inside the first matching window that has one (two windows may share a
// title: the prefix and the DXCC window do).
HWND FindControl(std::string_view title, int id) {
  for (HWND top : FindTopLevels(title)) {
    ControlFind search{id};
    EnumChildWindows(top, FindControlById, reinterpret_cast<LPARAM>(&search));
    if (search.found != nullptr) return search.found;
  }
  return nullptr;
}

class Win32HostThread final : public HostThread {
 public:
  Win32HostThread() {
    // RPC_E_CHANGED_MODE: the thread is in the multithreaded apartment already; it stays there.
    joined_ = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
  }
  ~Win32HostThread() override {
    if (joined_) CoUninitialize();
  }
  Win32HostThread(const Win32HostThread&) = delete;
  Win32HostThread& operator=(const Win32HostThread&) = delete;

  void Serve() override {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
  }

  void Wait(std::chrono::milliseconds duration) override {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + duration;
    while (true) {
      Serve();
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
      if (left.count() <= 0) break;
      MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(left.count()), QS_ALLINPUT,
                                  MWMO_INPUTAVAILABLE);
    }
  }

  bool WaitForWaitingCall(std::chrono::milliseconds limit) override {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + limit;
    while (Clock::now() < deadline) {
      MSG message;
      if (PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE)) {
        // COM posts a call from another apartment to the apartment's own window.
        char className[64] = {};
        if (message.hwnd != nullptr) GetClassNameA(message.hwnd, className, sizeof className);
        if (std::string_view(className).starts_with("OleMainThreadWndClass")) return true;
        PeekMessageA(&message, message.hwnd, message.message, message.message, PM_REMOVE);
        TranslateMessage(&message);
        DispatchMessageA(&message);
        continue;
      }
      MsgWaitForMultipleObjectsEx(0, nullptr, 20, QS_ALLINPUT, 0);
    }
    return false;
  }

  int VisibleWindows(std::string_view titlePrefix) override {
    return static_cast<int>(FindTopLevels(titlePrefix).size());
  }

  bool Click(std::string_view title, int id) override {
    HWND control = FindControl(title, id);
    if (control == nullptr) return false;
    PostMessageA(control, BM_CLICK, 0, 0);
    Serve();
    return true;
  }

  bool Key(std::string_view title, unsigned virtualKey) override {
    HWND window = FindTopLevel(title);
    if (window == nullptr) return false;
    const UINT scan = MapVirtualKeyA(virtualKey, 0);
    PostMessageA(window, WM_KEYDOWN, virtualKey, static_cast<LPARAM>(1u | (scan << 16)));
    PostMessageA(window, WM_KEYUP, virtualKey,
                 static_cast<LPARAM>(1u | (scan << 16) | (3u << 30)));
    Serve();
    return true;
  }

  bool Move(std::string_view title, int x, int y) override {
    HWND window = FindTopLevel(title);
    if (window == nullptr) return false;
    SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_ASYNCWINDOWPOS);
    Serve();
    return true;
  }

  bool Hover(std::string_view title) override {
    HWND window = FindTopLevel(title);
    if (window == nullptr) return false;
    PostMessageA(window, WM_MOUSEMOVE, 0, MAKELPARAM(2, 2));
    // The mouse passing over a window sends it WM_SETCURSOR: sent from here without waiting.
    SendNotifyMessageA(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window),
                       MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    Serve();
    return true;
  }

  CloseBox Close(std::string_view title) override {
    HWND window = FindTopLevel(title);
    if (window == nullptr) return CloseBox::kNoWindow;
    HMENU menu = GetSystemMenu(window, FALSE);
    const UINT state = menu == nullptr ? 0u : GetMenuState(menu, SC_CLOSE, MF_BYCOMMAND);
    if (state != static_cast<UINT>(-1) && (state & (MF_DISABLED | MF_GRAYED)) != 0) {
      return CloseBox::kDisabled;
    }
    PostMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    Serve();
    return CloseBox::kClosed;
  }

  std::optional<std::string> Answer(std::string_view title) override {
    HWND box = FindTopLevel(title, true, true);
    if (box == nullptr) return std::nullopt;
    char text[1024] = {};
    // A message box shows its text in the static control 0xFFFF.
    GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
    PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    Serve();
    return std::string(text);
  }

  std::optional<int> Checked(std::string_view title, int id) override {
    HWND control = FindControl(title, id);
    if (control == nullptr) return std::nullopt;
    DWORD_PTR state = 0;
    if (!SendMessageTimeoutA(control, BM_GETCHECK, 0, 0, SMTO_NORMAL, 5000, &state)) {
      return std::nullopt;
    }
    return static_cast<int>(state);
  }

  std::optional<bool> Shown(std::string_view title, int id) override {
    HWND control = FindControl(title, id);
    if (control == nullptr) return std::nullopt;
    return IsWindowVisible(control) != FALSE;
  }

  std::optional<std::uint32_t> Pixel(std::string_view title, int id) override {
    HWND control = FindControl(title, id);
    if (control == nullptr) return std::nullopt;
    RECT client{};
    GetClientRect(control, &client);
    const int width = client.right;
    const int height = client.bottom;
    if (width <= 0 || height <= 0) return std::nullopt;
    // The control's own drawing, read through its DC (the window keeps what it drew, so a
    // window lying over it does not change the answer); its face is the colour that covers
    // most of it.
    const WindowDc drawn(control);
    if (!drawn) return std::nullopt;
    std::map<std::uint32_t, int> counts;
    for (std::uint32_t p : winui::CopyPixels(drawn.Get(), width, height)) ++counts[p];
    const auto most = std::max_element(counts.begin(), counts.end(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; });
    return most->first;
  }

  std::vector<std::array<int, 5>> Places(std::string_view title) override {
    std::vector<std::array<int, 5>> places;
    for (HWND window : FindTopLevels(title)) {
      RECT r{};
      GetWindowRect(window, &r);
      const bool topmost = (GetWindowLongPtrA(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
      places.push_back({static_cast<int>(r.left), static_cast<int>(r.top), static_cast<int>(r.right),
                        static_cast<int>(r.bottom), topmost ? 1 : 0});
    }
    return places;
  }

  std::string SaveScreen(const std::string& path) override {
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    if (width <= 0 || height <= 0) return "no screen";
    const WindowDc screen(nullptr);  // the whole screen's DC
    if (!screen) return "no screen device context";
    const MemoryDc memory(screen.Get());
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;  // bottom-up rows, as a BMP file stores them
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    const Bitmap bitmap(CreateDIBSection(screen.Get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!memory || !bitmap || bits == nullptr) return "cannot make a bitmap of the screen";
    {
      const SelectGuard selected(memory.Get(), bitmap.Get());
      if (!BitBlt(memory.Get(), 0, 0, width, height, screen.Get(), 0, 0, SRCCOPY | CAPTUREBLT))
        return "cannot copy the screen";
    }
    GdiFlush();

    const std::uint32_t stride = (static_cast<std::uint32_t>(width) * 3u + 3u) & ~3u;
    const std::uint32_t pixelBytes = stride * static_cast<std::uint32_t>(height);
    constexpr std::uint32_t kHeaderBytes = 14 + 40;
    LittleEndian header;
    header.U16(0x4D42);  // "BM"
    header.U32(kHeaderBytes + pixelBytes);
    header.U32(0);
    header.U32(kHeaderBytes);
    header.U32(40);
    header.U32(static_cast<std::uint32_t>(width));
    header.U32(static_cast<std::uint32_t>(height));
    header.U16(1);   // planes
    header.U16(24);  // bits per pixel
    header.U32(BI_RGB);
    header.U32(pixelBytes);
    header.U32(2835);  // 72 dpi, in pixels per metre
    header.U32(2835);
    header.U32(0);
    header.U32(0);

    std::string bytes = header.Bytes();
    bytes.append(static_cast<const char*>(bits), pixelBytes);
    // A test's screenshot: checked and whole, without waiting for the disk.
    if (const platform::FileError failed =
            platform::WriteWholeFile(path, bytes, platform::Durability::kChecked)) {
      return "cannot write '" + path + "': " + failed.reason;
    }
    return {};
  }

 private:
  bool joined_ = false;
};

}  // namespace

std::unique_ptr<HostThread> MakeHostThread() { return std::make_unique<Win32HostThread>(); }

}  // namespace qvt::host
