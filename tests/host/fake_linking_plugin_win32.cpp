// A stand-in plug-in for testing qvt-host.exe's automation object end to end: SetupSet0 starts
// a "setup thread" that makes the link exactly as the plug-in does (CLSIDFromProgID,
// CoInitialize, GetActiveObject, QueryInterface for IDispatch) and makes the plug-in's calls;
// GetResult0 reports what the host answered. The thread then asks for the typed call once
// more, as an update cycle starts (the host counts it), drops its link and from then on links
// anew again and again until the host withdraws its object: whenever the host's thread stops
// serving, this thread is inside GetActiveObject, waiting for it. Every other entry point does
// nothing.
#include <windows.h>
#include <objbase.h>
#include <oleauto.h>

#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>

#include "plugin/qvt_exports.h"
#include "winui/holders.h"

namespace {

struct ComRelease {
  void operator()(IUnknown* object) const { object->Release(); }
};
struct HandleClose {
  void operator()(HANDLE handle) const { CloseHandle(handle); }
};
using ThreadHandle = std::unique_ptr<std::remove_pointer_t<HANDLE>, HandleClose>;

std::mutex reportMutex;
std::string report = "the setup thread has not run\n";
std::string lastReport;

std::string Narrow(const wchar_t* text) {
  std::string narrow;
  for (; text != nullptr && *text != L'\0'; ++text) narrow.push_back(static_cast<char>(*text));
  return narrow;
}

std::string Failure(HRESULT hr, const EXCEPINFO& exception) {
  char code[16];
  std::snprintf(code, sizeof code, "0x%08lX", static_cast<unsigned long>(hr));
  std::string text = std::string("failed ") + code;
  if (exception.bstrDescription != nullptr)
    text += " \"" + Narrow(exception.bstrDescription) + "\"";
  SysFreeString(exception.bstrSource);
  SysFreeString(exception.bstrDescription);
  SysFreeString(exception.bstrHelpFile);
  return text;
}

std::string Field(IDispatch* host) {
  qvt::winui::Variant argument;
  V_VT(argument.Get()) = VT_I4;
  V_I4(argument.Get()) = 5;
  DISPPARAMS params = {argument.Get(), nullptr, 1, 0};
  qvt::winui::Variant result;
  EXCEPINFO exception = {};
  const HRESULT hr =
      host->Invoke(8, IID_NULL, 0, DISPATCH_METHOD, &params, result.Get(), &exception, nullptr);
  if (FAILED(hr)) return "field 5: " + Failure(hr, exception) + "\n";
  // The plug-in reads the string part without testing the type.
  return "field 5: \"" + Narrow(result.Bstr()) + "\"\n";
}

std::string Frequency(IDispatch* host) {
  DISPPARAMS none = {nullptr, nullptr, 0, 0};
  qvt::winui::Variant result;
  EXCEPINFO exception = {};
  const HRESULT hr =
      host->Invoke(2, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, result.Get(), &exception, nullptr);
  if (FAILED(hr)) return "frequency: " + Failure(hr, exception) + "\n";
  char text[64];
  std::snprintf(text, sizeof text, "frequency: %.1f (type %d)\n", result.Double(),
                static_cast<int>(result.Type()));
  return text;
}

std::string Command(IDispatch* host, const wchar_t* command) {
  qvt::winui::Variant argument;
  V_VT(argument.Get()) = VT_BSTR;
  V_BSTR(argument.Get()) = SysAllocString(command);
  DISPPARAMS params = {argument.Get(), nullptr, 1, 0};
  EXCEPINFO exception = {};
  const HRESULT hr =
      host->Invoke(16, IID_NULL, 0, DISPATCH_METHOD, &params, nullptr, &exception, nullptr);
  return "command " + Narrow(command) + ": " + (FAILED(hr) ? Failure(hr, exception) : "sent") +
         "\n";
}

// One link on a thread and in an apartment of its own. The thread reports whether it found
// the object and then stays, with its proxy and its apartment, until the process ends: giving
// either back would call the host's thread too. It reports and begins its endless wait in one
// call: once the report is out, the setup thread may let the library go, and this thread must
// not come back to the library's code.
struct Link {
  const CLSID* classId;
  HANDLE done;
  bool found = false;
};

DWORD WINAPI LinkOnce(void* param) {
  auto* link = static_cast<Link*>(param);
  const HANDLE never = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  CoInitialize(nullptr);
  IUnknown* found = nullptr;
  link->found = SUCCEEDED(GetActiveObject(*link->classId, nullptr, &found)) && found != nullptr;
  if (never == nullptr) {
    SetEvent(link->done);
    Sleep(INFINITE);
  }
  SignalObjectAndWait(link->done, never, INFINITE, FALSE);
  return 0;
}

DWORD WINAPI SetupThread(void* module) {
  std::string text;
  bool linkedOnce = false;
  CLSID classId = {};
  CLSIDFromProgID(L"Kelvo2.Application", &classId);
  CoInitialize(nullptr);
  {
    IUnknown* found = nullptr;
    IDispatch* linked = nullptr;
    HRESULT hr = GetActiveObject(classId, nullptr, &found);
    const std::unique_ptr<IUnknown, ComRelease> unknown(found);
    if (SUCCEEDED(hr))
      hr = unknown->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&linked));
    const std::unique_ptr<IDispatch, ComRelease> host(linked);
    if (FAILED(hr) || !host) {
      char code[16];
      std::snprintf(code, sizeof code, "0x%08lX", static_cast<unsigned long>(hr));
      text = std::string("no link to the host: ") + code + "\n";
    } else {
      text += Command(host.get(), L"<MODE:RTTY>");
      text += Command(host.get(), L"<BAUDRATE:75>");
      text += Field(host.get());
      text += Field(host.get());
      text += Frequency(host.get());
      text += Command(host.get(), L"<SP1>");
    }
    {
      const std::lock_guard lock(reportMutex);
      report = text;
    }
    // The signal that the linking loop begins: a script that waits for this cycle ends while
    // the thread is inside GetActiveObject.
    if (host) linkedOnce = true;
    if (host) Field(host.get());
  }
  CoUninitialize();
  // Then it links anew again and again, each time on a thread of its own in an apartment of
  // its own: each GetActiveObject makes a new proxy, which asks the host's thread about the
  // object, as a setup window's first link does, and nothing else asks it. The loop ends when
  // the host withdraws its object (or after 20 s, or a thousand links).
  const DWORD end = GetTickCount() + 20000;
  for (int links = 0; linkedOnce && links < 1000 && static_cast<LONG>(end - GetTickCount()) > 0;
       ++links) {
    Link link{&classId, CreateEventA(nullptr, TRUE, FALSE, nullptr)};
    const ThreadHandle linking(CreateThread(nullptr, 64 * 1024, LinkOnce, &link,
                                            STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr));
    if (linking) WaitForSingleObject(link.done, INFINITE);
    CloseHandle(link.done);
    if (!linking || !link.found) break;
  }
  // The thread holds its own reference to the library, as the plug-in's setup thread does.
  FreeLibraryAndExitThread(static_cast<HMODULE>(module), 0);
}

}  // namespace

extern "C" {

int AddData0(qvt::abi::Text, qvt::abi::Text, qvt::abi::DateTime, qvt::abi::DateTime,
             qvt::abi::DateTime, qvt::abi::DateTime, unsigned, unsigned, qvt::abi::Text,
             qvt::abi::Text, qvt::abi::Text, qvt::abi::Text, qvt::abi::Text, qvt::abi::Text,
             qvt::abi::Text, qvt::abi::Text, qvt::abi::Text, qvt::abi::Text, qvt::abi::Text,
             qvt::abi::Text, qvt::abi::Text, qvt::abi::Text, qvt::abi::Text, int, int, int, double,
             double, qvt::abi::Text, qvt::abi::Text, qvt::abi::Text, qvt::abi::Text,
             qvt::abi::Text) {
  return 0;
}
int RemoveData0(qvt::abi::Text, qvt::abi::Text, qvt::abi::DateTime, qvt::abi::DateTime,
                qvt::abi::DateTime, qvt::abi::DateTime, unsigned, unsigned, qvt::abi::Text,
                qvt::abi::Text, qvt::abi::Text, qvt::abi::Text, qvt::abi::Text, qvt::abi::Text,
                qvt::abi::Text, qvt::abi::Text, qvt::abi::Text, qvt::abi::Text, qvt::abi::Text,
                qvt::abi::Text, qvt::abi::Text, qvt::abi::Text, qvt::abi::Text, int, int, int,
                double, double, qvt::abi::Text, qvt::abi::Text, qvt::abi::Text, qvt::abi::Text,
                qvt::abi::Text) {
  return 0;
}
int ResetStats0(qvt::abi::Text, int, qvt::abi::Text, qvt::abi::DateTime, qvt::abi::DateTime,
                qvt::abi::Text, qvt::abi::Text, qvt::abi::Text, qvt::abi::Text, qvt::abi::Text,
                qvt::abi::Text, qvt::abi::Text, qvt::abi::Text, qvt::abi::Text, qvt::abi::Text, int,
                int, int, double, double, qvt::abi::Text, qvt::abi::Text, qvt::abi::Text) {
  return 0;
}
int CheckCall0(qvt::abi::Text, unsigned, unsigned, qvt::abi::Text, qvt::abi::Text, qvt::abi::Text,
               qvt::abi::Text, qvt::abi::Text, qvt::abi::Text, qvt::abi::Text, qvt::abi::Text,
               qvt::abi::Text, qvt::abi::Text, qvt::abi::Text, int, int, int, double, double,
               qvt::abi::Text, qvt::abi::Text, qvt::abi::Text, qvt::abi::Text, qvt::abi::Text,
               qvt::abi::Text, qvt::abi::Text, char*, char*) {
  return 0;
}
int IsValidExchg0(qvt::abi::Text, qvt::abi::Text, qvt::abi::Text, qvt::abi::Text, int, int, int) {
  return 0;
}
int GetExchgCount0(qvt::abi::Text, qvt::abi::Text, qvt::abi::Text) { return 0; }
int GetNumberOfSets() { return 1; }
const char* GetSetName(int) { return "fake"; }
unsigned long setVersion(qvt::abi::Text) { return 0; }

const char* GetResult0(int* number) {
  if (number != nullptr) *number = 0;
  const std::lock_guard lock(reportMutex);
  lastReport = report;
  return lastReport.c_str();
}

void SetupSet0() {
  HMODULE self = nullptr;
  GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, reinterpret_cast<LPCSTR>(&SetupThread),
                     &self);
  {
    const std::lock_guard lock(reportMutex);
    report = "the setup thread is still busy\n";
  }
  const ThreadHandle thread(CreateThread(nullptr, 0, SetupThread, self, 0, nullptr));
  if (!thread) FreeLibrary(self);
}

}  // extern "C"
