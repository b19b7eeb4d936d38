#include "winui/modeless_keys.h"

#include <algorithm>
#include <vector>

namespace qvt::winui {
namespace {

struct ThreadDialogs {
  std::vector<HWND> dialogs;
  HHOOK hook = nullptr;
};

thread_local ThreadDialogs t_dialogs;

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
  auto& list = t_dialogs.dialogs;
  if (std::find(list.begin(), list.end(), dialog) != list.end()) return;
  list.push_back(dialog);
  if (t_dialogs.hook == nullptr) {
    t_dialogs.hook = SetWindowsHookExA(WH_GETMESSAGE, GetMessageHook, nullptr, GetCurrentThreadId());
  }
}

void RemoveModelessDialog(HWND dialog) {
  auto& list = t_dialogs.dialogs;
  list.erase(std::remove(list.begin(), list.end(), dialog), list.end());
  if (list.empty() && t_dialogs.hook != nullptr) {
    UnhookWindowsHookEx(t_dialogs.hook);
    t_dialogs.hook = nullptr;
  }
}

bool RouteModelessDialogMessage(MSG& msg) {
  if (msg.message < WM_KEYFIRST || msg.message > WM_KEYLAST || msg.hwnd == nullptr) return false;
  for (HWND dialog : t_dialogs.dialogs) {
    if (!IsWindow(dialog)) continue;
    if (msg.hwnd == dialog || IsChild(dialog, msg.hwnd)) {
      return IsDialogMessageA(dialog, &msg) != FALSE;
    }
  }
  return false;
}

}  // namespace qvt::winui
