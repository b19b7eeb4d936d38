// Watches this process's top-level windows from a thread of its own and presses the button a
// person would: OK or Cancel in the Cabrillo header dialog, OK in the "Output" message box.
#include <windows.h>

#include <atomic>
#include <cstdio>
#include <string>
#include <iterator>
#include <thread>

#include "operator.h"

namespace qvt::host {
namespace {

struct Search {
  OperatorAnswer headerAnswer;
};

BOOL CALLBACK Answer(HWND window, LPARAM param) {
  const auto* search = reinterpret_cast<const Search*>(param);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  if (process != GetCurrentProcessId() || !IsWindowVisible(window)) return TRUE;
  char className[64] = {};
  GetClassNameA(window, className, sizeof className);
  if (std::string(className) != "#32770") return TRUE;
  // InternalGetWindowText reads the title without sending WM_GETTEXT: a window of a thread
  // that is not serving its messages (the host's thread joining this watcher at exit) would
  // otherwise block the watcher, and the join with it.
  wchar_t caption[128] = {};
  const int length = InternalGetWindowText(window, caption, static_cast<int>(std::size(caption)));
  const std::wstring title(caption, static_cast<std::size_t>(length));
  if (title == L"QVT Contest ") {
    const WPARAM button = search->headerAnswer == OperatorAnswer::kCancel ? IDCANCEL : IDOK;
    PostMessageA(window, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
  } else if (title == L"Output") {
    // What the box says goes to standard error, as the console twin prints it. The box's thread
    // serves its messages while it shows; the wait is bounded all the same.
    char text[1024] = {};
    DWORD_PTR copied = 0;
    const HWND label = GetDlgItem(window, 0xFFFF);
    if (label != nullptr &&
        SendMessageTimeoutA(label, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text),
                            SMTO_ABORTIFHUNG, 1000, &copied) != 0) {
      std::fprintf(stderr, "Output: %s\n", text);
      std::fflush(stderr);
    }
    PostMessageA(window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  }
  return TRUE;
}

}  // namespace

struct Operator::Impl {
  std::atomic<bool> stop{false};
  std::thread watcher;
};

Operator::Operator(OperatorAnswer headerAnswer) {
  if (headerAnswer == OperatorAnswer::kNone) return;
  impl_ = std::make_unique<Impl>();
  impl_->watcher = std::thread([impl = impl_.get(), headerAnswer] {
    Search search{headerAnswer};
    while (!impl->stop.load()) {
      EnumWindows(Answer, reinterpret_cast<LPARAM>(&search));
      Sleep(50);
    }
  });
}

Operator::~Operator() {
  if (impl_) {
    impl_->stop = true;
    impl_->watcher.join();
  }
}

}  // namespace qvt::host
