// An existing control of a dialog, subclassed so that its messages reach virtual handlers:
// the counterpart of Dialog for a single control. The object is found from its window through
// a window property; owner-drawn controls get their WM_DRAWITEM back from the parent dialog
// (Dialog reflects it to DrawItem), so a control can paint itself.
//
// No exception leaves the window procedure: one that escapes a handler falls back to the
// control's original procedure for that message.
#pragma once

#include <windows.h>

namespace qvt::winui {

class Control {
 public:
  Control() = default;
  virtual ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  // Subclasses control `id` of `parent`. PreSubclassWindow runs first, with Handle() already
  // set. Fails (and changes nothing) when there is no such control or this object already
  // has one.
  bool SubclassDlgItem(int id, HWND parent);
  bool SubclassWindow(HWND window);
  // Gives the control its original window procedure back.
  void Unsubclass();

  HWND Handle() const { return window_; }
  static Control* FromHandle(HWND window);

  // Owner drawing: the parent's WM_DRAWITEM for this control.
  virtual void DrawItem(const DRAWITEMSTRUCT& /*item*/) {}

 protected:
  virtual void PreSubclassWindow() {}
  // Any message. Return true and set `result` when handled; otherwise the original procedure
  // runs.
  virtual bool OnMessage(UINT /*message*/, WPARAM /*wParam*/, LPARAM /*lParam*/,
                         LRESULT& /*result*/) {
    return false;
  }
  // The original procedure of the control for a message.
  LRESULT Default(UINT message, WPARAM wParam, LPARAM lParam);

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  HWND window_ = nullptr;
  WNDPROC original_ = nullptr;
};

// Adds and removes window style bits (GWL_STYLE), as the class library's ModifyStyle does.
void ModifyStyle(HWND window, DWORD remove, DWORD add);

}  // namespace qvt::winui
