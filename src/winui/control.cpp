/*
 * Attaches an object to an existing window: the object's pointer goes into a window property, then
 * the window procedure is swapped for Procedure, which finds the object again, offers each message
 * to OnMessage and otherwise passes it to the saved original procedure. SubclassWindow undoes each
 * earlier step when a later one fails. WM_NCDESTROY unsubclasses automatically.
 */
#include "winui/control.h"

namespace qvt::winui {
namespace {

constexpr const char* kProperty = "qvt.winui.Control";

}  // namespace

Control::~Control() { Unsubclass(); }

Control* Control::FromHandle(HWND window) {
  if (window == nullptr) return nullptr;
  return static_cast<Control*>(GetPropA(window, kProperty));
}

bool Control::SubclassDlgItem(int id, HWND parent) {
  if (parent == nullptr) return false;
  return SubclassWindow(GetDlgItem(parent, id));
}

bool Control::SubclassWindow(HWND window) {
  // A window that already carries the property belongs to some Control, so two objects never chain
  // on one window.
  if (window == nullptr || window_ != nullptr || FromHandle(window) != nullptr) return false;
  window_ = window;
  PreSubclassWindow();
  // The property is set before the procedure is swapped, so Procedure finds the object from its
  // very first message.
  if (!SetPropA(window, kProperty, this)) {
    window_ = nullptr;
    return false;
  }
  original_ = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Control::Procedure)));
  if (original_ == nullptr) {
    RemovePropA(window, kProperty);
    window_ = nullptr;
    return false;
  }
  return true;
}

void Control::Unsubclass() {
  if (window_ == nullptr) return;
  // For a window that no longer exists, only the fields are cleared.
  if (IsWindow(window_) && original_ != nullptr) {
    SetWindowLongPtrA(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original_));
    RemovePropA(window_, kProperty);
  }
  window_ = nullptr;
  original_ = nullptr;
}

LRESULT Control::Default(UINT message, WPARAM wParam, LPARAM lParam) {
  if (original_ == nullptr) return DefWindowProcA(window_, message, wParam, lParam);
  return CallWindowProcA(original_, window_, message, wParam, lParam);
}

LRESULT CALLBACK Control::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Control* self = FromHandle(window);
  if (self == nullptr) return DefWindowProcA(window, message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    // The window goes away: hand it back to its own procedure for its last message.
    const WNDPROC original = self->original_;
    self->Unsubclass();
    return CallWindowProcA(original, window, message, wParam, lParam);
  }
  try {
    LRESULT result = 0;
    if (self->OnMessage(message, wParam, lParam, result)) return result;
  } catch (...) {
    // Nothing may unwind into the system's code: the control's own procedure takes over.
  }
  return self->Default(message, wParam, lParam);
}

void ModifyStyle(HWND window, DWORD remove, DWORD add) {
  const auto style = static_cast<DWORD>(GetWindowLongPtrA(window, GWL_STYLE));
  // For example, style 0x50010000 with remove 0x00010000 and add 0 gives 0x50000000; the style is
  // written only when it changes.
  const DWORD changed = (style & ~remove) | add;
  if (changed != style) SetWindowLongPtrA(window, GWL_STYLE, static_cast<LONG_PTR>(changed));
}

}  // namespace qvt::winui
