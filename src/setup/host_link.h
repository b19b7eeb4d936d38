// The automation link to the running host: its frequency, the call being typed, and the
// commands the plug-in sends it, by late binding on the host's running application object.
//
// A link belongs to the thread that made it: COM interface pointers are valid only in the
// apartment that obtained them, so the setup thread makes its own link each time it starts
// and releases it before it leaves COM. A call while there is no link does nothing.
#pragma once

#include <windows.h>
#include <oaidl.h>

#include <stdexcept>
#include <string>

namespace qvt::setup {

// A failed automation call: what the host reported, or the failure code's text.
class AutomationError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

inline constexpr const wchar_t* kHostProgId = L"Kelvo2.Application";

class HostLink {
 public:
  HostLink() = default;
  ~HostLink() { Release(); }
  HostLink(const HostLink&) = delete;
  HostLink& operator=(const HostLink&) = delete;

  // Looks for the host's running object; on success the new pointer replaces (and releases)
  // the old one, otherwise the old one stays. The thread must have joined COM.
  bool Connect();
  void Release();
  bool Linked() const { return dispatch_ != nullptr; }

  // The host's frequency in hertz (dispatch id 2, property get); 0 without a link.
  double HostFrequency();
  // The text of a host field (dispatch id 8, method, one 32-bit integer), converted to the
  // thread's ANSI code page; empty without a link.
  std::string HostField(int field);
  // Sends a command text (dispatch id 16, method, one string); nothing without a link.
  void HostCommand(const std::string& text);

 private:
  // Invoke with the given arguments (in their natural order); throws AutomationError.
  void Invoke(DISPID id, WORD flags, VARIANT* args, UINT count, VARIANT* result);

  IDispatch* dispatch_ = nullptr;
};

}  // namespace qvt::setup
