#include "winui/modeless_keys.h"

#include <algorithm>
#include <vector>

namespace qvt::winui {
namespace {

struct ThreadDialogs {
  std::vector<HWND> dialogs;
  HHOOK hook = nullptr;
};

// A plain pointer, made with the first dialog and deleted with the last. A thread-local object
// with a destructor would make the C++ runtime hold the library until the thread's exit
// callback: when the setup thread lets go of the library last (the host freed it while windows
// were open), the runtime's release then unmaps the library under the loader lock, from the
// exiting thread, and the host waiting on that lock freezes.
thread_local ThreadDialogs* t_dialogs = nullptr;

LRESULT CALLBACK GetMessageHook(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HC_ACTION && wParam == PM_REMOVE) {
    auto* msg = reinterpret_cast<MSG*>(lParam);
    if (RouteModelessDialogMessage(*msg)) {
      // Handled: the loop that took it out gets nothing to do.
      msg->message = WM_NULL;
      msg->wParam = 0;
      msg->lParam = 0;
    }
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

void AddModelessDialog(HWND dialog) {
  if (dialog == nullptr) return;
  if (t_dialogs == nullptr) t_dialogs = new ThreadDialogs;
  auto& list = t_dialogs->dialogs;
  if (std::find(list.begin(), list.end(), dialog) != list.end()) return;
  list.push_back(dialog);
  if (t_dialogs->hook == nullptr) {
    t_dialogs->hook =
        SetWindowsHookExA(WH_GETMESSAGE, GetMessageHook, nullptr, GetCurrentThreadId());
  }
}

void RemoveModelessDialog(HWND dialog) {
  if (t_dialogs == nullptr) return;
  auto& list = t_dialogs->dialogs;
  list.erase(std::remove(list.begin(), list.end(), dialog), list.end());
  if (!list.empty()) return;
  if (t_dialogs->hook != nullptr) UnhookWindowsHookEx(t_dialogs->hook);
  delete t_dialogs;
  t_dialogs = nullptr;
}

bool RouteModelessDialogMessage(MSG& msg) {
  if (msg.message < WM_KEYFIRST || msg.message > WM_KEYLAST || msg.hwnd == nullptr) return false;
  if (t_dialogs == nullptr) return false;
  // A copy: IsDialogMessage may close a dialog, which takes it off the list (or ends the list).
  const std::vector<HWND> dialogs = t_dialogs->dialogs;
  for (HWND dialog : dialogs) {
    if (!IsWindow(dialog)) continue;
    if (msg.hwnd == dialog || IsChild(dialog, msg.hwnd)) {
      return IsDialogMessageA(dialog, &msg) != FALSE;
    }
  }
  return false;
}

}  // namespace qvt::winui
