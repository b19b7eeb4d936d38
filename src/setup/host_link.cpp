/*
 * Implements the host link over IDispatch. Connect finds the running object by its ProgID and
 * keeps its dispatch pointer. The three host calls build VARIANT arguments and go through Invoke
 * by fixed dispatch ids, converting between the ANSI code page and the wide strings COM uses.
 * Every failed Invoke, and a failed frequency conversion, becomes an AutomationError whose text
 * FailureText makes, so callers catch one exception type.
 */
#include "setup/host_link.h"

#include <cstdio>
#include <string>

#include "winui/holders.h"

namespace qvt::setup {
namespace {

using winui::Variant;

std::string Narrow(const wchar_t* text, int length) {
  if (text == nullptr || length <= 0) return {};
  // The first call only measures: with a null buffer it returns the bytes needed, then the second
  // call fills a buffer of that size; the length is explicit, so no terminator is counted.
  const int size = WideCharToMultiByte(CP_ACP, 0, text, length, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
  if (size > 0) WideCharToMultiByte(CP_ACP, 0, text, length, out.data(), size, nullptr, nullptr);
  return out;
}

std::wstring Widen(const std::string& text) {
  if (text.empty()) return {};
  const int length = static_cast<int>(text.size());
  const int size = MultiByteToWideChar(CP_ACP, 0, text.data(), length, nullptr, 0);
  std::wstring out(static_cast<std::size_t>(size > 0 ? size : 0), L'\0');
  if (size > 0) MultiByteToWideChar(CP_ACP, 0, text.data(), length, out.data(), size);
  return out;
}

std::string BstrText(BSTR text) {
  // SysStringLen gives the length without the terminator, and the text is taken by that length,
  // not up to the first zero.
  return text == nullptr ? std::string() : Narrow(text, static_cast<int>(SysStringLen(text)));
}

// What the operator reads when a call fails: the host's own description when it gave one,
// else the system's text for the failure code.
std::string FailureText(HRESULT code, EXCEPINFO& info) {
  // A host may defer filling the exception info; running its callback first makes the description
  // readable.
  if (info.pfnDeferredFillIn != nullptr) info.pfnDeferredFillIn(&info);
  std::string text = BstrText(info.bstrDescription);
  // The three BSTRs of the EXCEPINFO belong to the caller, so all are freed here whether or not
  // the description is used.
  SysFreeString(info.bstrDescription);
  SysFreeString(info.bstrSource);
  SysFreeString(info.bstrHelpFile);
  if (!text.empty()) return text;
  // DISP_E_EXCEPTION only says the host raised an exception; the host's own code in scode, when
  // set, gives a more telling system text.
  if (code == DISP_E_EXCEPTION && info.scode != 0) code = info.scode;
  char buffer[512] = {};
  const DWORD length =
      FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                     static_cast<DWORD>(code), 0, buffer, sizeof buffer, nullptr);
  std::string system(buffer, length);
  // System messages end in CR LF; trimming lets the hex code follow on the same line, as "text
  // (0x........)".
  while (!system.empty() && (system.back() == '\n' || system.back() == '\r' || system.back() == ' ')) {
    system.pop_back();
  }
  char hex[32];
  std::snprintf(hex, sizeof hex, "0x%08lX", static_cast<unsigned long>(code));
  return system.empty() ? std::string("Automation error ") + hex : system + " (" + hex + ")";
}

}  // namespace

bool HostLink::Connect() {
  CLSID clsid{};
  if (FAILED(CLSIDFromProgID(kHostProgId, &clsid))) return false;
  IUnknown* unknown = nullptr;
  if (FAILED(GetActiveObject(clsid, nullptr, &unknown)) || unknown == nullptr) return false;
  IDispatch* dispatch = nullptr;
  const HRESULT found = unknown->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dispatch));
  // The IUnknown from GetActiveObject is released once IDispatch is asked for; the dispatch
  // pointer carries its own reference.
  unknown->Release();
  if (FAILED(found) || dispatch == nullptr) return false;
  Release();
  dispatch_ = dispatch;
  return true;
}

void HostLink::Release() {
  if (dispatch_ != nullptr) {
    dispatch_->Release();
    dispatch_ = nullptr;
  }
}

void HostLink::Invoke(DISPID id, WORD flags, VARIANT* args, UINT count, VARIANT* result) {
  // Invoke takes the arguments last first.
  DISPPARAMS params{};
  VARIANT reversed[4];
  // Example: args {a, b, c} go into rgvarg as {c, b, a}.
  for (UINT i = 0; i < count && i < 4; ++i) reversed[i] = args[count - 1 - i];
  params.rgvarg = count > 0 ? reversed : nullptr;
  params.cArgs = count;
  EXCEPINFO info{};
  UINT badArgument = 0;
  const HRESULT hr =
      dispatch_->Invoke(id, IID_NULL, 0, flags, &params, result, &info, &badArgument);
  if (FAILED(hr)) throw AutomationError(FailureText(hr, info));
}

double HostLink::HostFrequency() {
  if (!Linked()) return 0.0;
  Variant result;
  Invoke(2, DISPATCH_PROPERTYGET, nullptr, 0, result.Get());
  Variant asDouble;
  // The property may come back in any VARIANT type; VariantChangeType makes it a double. A failure
  // there has no host description, so FailureText falls back to the system text for hr.
  const HRESULT hr = VariantChangeType(asDouble.Get(), result.Get(), 0, VT_R8);
  if (FAILED(hr)) {
    EXCEPINFO none{};
    throw AutomationError(FailureText(hr, none));
  }
  return asDouble.Double();
}

std::string HostLink::HostField(int field) {
  if (!Linked()) return {};
  Variant arg;
  arg.Get()->vt = VT_I4;
  arg.Get()->lVal = field;
  Variant result;
  Invoke(8, DISPATCH_METHOD, arg.Get(), 1, result.Get());
  // The host answers with a string; anything else reads as no text.
  return result.Type() == VT_BSTR ? BstrText(result.Bstr()) : std::string();
}

void HostLink::HostCommand(const std::string& text) {
  if (!Linked()) return;
  const std::wstring wide = Widen(text);
  Variant arg;
  arg.Get()->vt = VT_BSTR;
  arg.Get()->bstrVal = SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
  Invoke(16, DISPATCH_METHOD, arg.Get(), 1, nullptr);
}

}  // namespace qvt::setup
