// The stand-in host's automation object: a hand-written IDispatch (late binding only, no type
// information) that answers the three dispatch ids the plug-in calls.
#include <windows.h>
#include <objbase.h>
#include <oleauto.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <new>
#include <optional>
#include <cstdio>
#include <string>
#include <string_view>
#include <thread>
#include <type_traits>
#include <utility>

#include "host_object.h"
#include "winui/holders.h"

namespace qvt::host {
namespace {

using winui::Variant;

constexpr const wchar_t* kObjectDescription = L"Kelvo2 Application (qvt-host stand-in)";

std::wstring AsciiWide(std::string_view text) { return std::wstring(text.begin(), text.end()); }

std::string Narrowed(const wchar_t* text, UINT length) {
  if (text == nullptr || length == 0) return {};
  const int size = static_cast<int>(length);
  const int bytes = WideCharToMultiByte(CP_ACP, 0, text, size, nullptr, 0, nullptr, nullptr);
  std::string narrow(static_cast<std::size_t>(bytes), '\0');
  WideCharToMultiByte(CP_ACP, 0, text, size, narrow.data(), bytes, nullptr, nullptr);
  return narrow;
}

BSTR NewBstr(std::string_view text) {
  const int size = static_cast<int>(text.size());
  const int length = MultiByteToWideChar(CP_ACP, 0, text.data(), size, nullptr, 0);
  BSTR bstr = SysAllocStringLen(nullptr, static_cast<UINT>(length));
  if (bstr != nullptr && length > 0)
    MultiByteToWideChar(CP_ACP, 0, text.data(), size, bstr, length);
  return bstr;
}

// COM interfaces have no virtual destructor: the object deletes itself in Release, never
// through an interface pointer.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
class HostApplication final : public IDispatch {
 public:
  explicit HostApplication(std::shared_ptr<HostAutomation> automation)
      : automation_(std::move(automation)) {}
  HostApplication(const HostApplication&) = delete;
  HostApplication& operator=(const HostApplication&) = delete;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (object == nullptr) return E_POINTER;
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch)) {
      *object = static_cast<IDispatch*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }

  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    if (count == nullptr) return E_POINTER;
    *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** info) override {
    if (info != nullptr) *info = nullptr;
    return DISP_E_BADINDEX;
  }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT count, LCID,
                                          DISPID* ids) override {
    if (ids != nullptr) {
      for (UINT i = 0; i < count; ++i) ids[i] = DISPID_UNKNOWN;
    }
    return DISP_E_UNKNOWNNAME;
  }

  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID, WORD flags, DISPPARAMS* params,
                                   VARIANT* result, EXCEPINFO* exception,
                                   UINT* badArgument) override {
    // No exception may leave a COM method.
    try {
      return Answer(id, iid, flags, params, result, exception, badArgument);
    } catch (const std::bad_alloc&) {
      return E_OUTOFMEMORY;
    } catch (...) {
      return E_UNEXPECTED;
    }
  }

 private:
  ~HostApplication() = default;

  HRESULT Answer(DISPID id, REFIID iid, WORD flags, DISPPARAMS* params, VARIANT* result,
                 EXCEPINFO* exception, UINT* badArgument) {
    if (!IsEqualIID(iid, IID_NULL)) return DISP_E_UNKNOWNINTERFACE;
    if (id != kFrequencyDispatchId && id != kFieldDispatchId && id != kCommandDispatchId)
      return DISP_E_MEMBERNOTFOUND;
    const bool property = id == kFrequencyDispatchId;
    if ((flags & (property ? DISPATCH_PROPERTYGET : DISPATCH_METHOD)) == 0)
      return DISP_E_MEMBERNOTFOUND;
    if (params == nullptr) return E_INVALIDARG;
    if (params->cNamedArgs != 0) return DISP_E_NONAMEDARGS;
    if (params->cArgs != (property ? 0u : 1u)) return DISP_E_BADPARAMCOUNT;
    Variant argument;
    if (!property) {
      const VARTYPE wanted = id == kFieldDispatchId ? VT_I4 : VT_BSTR;
      if (FAILED(VariantChangeType(argument.Get(), &params->rgvarg[0], 0, wanted))) {
        if (badArgument != nullptr) *badArgument = 0;
        return DISP_E_TYPEMISMATCH;
      }
    }
    // A call armed to fail still arrived: an update cycle that fails at its first call ran.
    automation_->CountCall(static_cast<int>(id),
                           id == kFieldDispatchId ? static_cast<int>(V_I4(argument.Get())) : 0);
    if (automation_->TakeFailure(static_cast<int>(id))) return Fail(id, exception);

    if (id == kFrequencyDispatchId) {
      if (result != nullptr) {
        VariantInit(result);
        V_VT(result) = VT_R8;
        V_R8(result) = automation_->Frequency();
      }
      return S_OK;
    }
    if (id == kFieldDispatchId) {
      // Only field 5, the call being typed, is kept by the stand-in; other fields are empty.
      if (result != nullptr) {
        const std::optional<std::string> call = automation_->Call();
        VariantInit(result);
        V_VT(result) = VT_BSTR;
        if (V_I4(argument.Get()) != kEntryFieldNumber) {
          V_BSTR(result) = SysAllocString(L"");
        } else {
          V_BSTR(result) = call ? NewBstr(*call) : nullptr;
        }
      }
      return S_OK;
    }
    const BSTR command = V_BSTR(argument.Get());
    automation_->ReceiveCommand(Narrowed(command, SysStringLen(command)));
    if (result != nullptr) VariantInit(result);
    return S_OK;
  }

  // A call the script armed to fail: a dispatch exception that says so, or E_FAIL when the
  // caller gave no room for the exception.
  static HRESULT Fail(DISPID id, EXCEPINFO* exception) {
    if (exception == nullptr) return E_FAIL;
    *exception = EXCEPINFO{};
    exception->bstrSource = SysAllocString(AsciiWide(kHostProgId).c_str());
    const std::wstring description =
        L"The stand-in host failed this call on purpose (host fail=" + std::to_wstring(id) + L").";
    exception->bstrDescription = SysAllocString(description.c_str());
    exception->scode = E_FAIL;
    return DISP_E_EXCEPTION;
  }

  std::atomic<ULONG> references_{1};
  std::shared_ptr<HostAutomation> automation_;
};
#pragma GCC diagnostic pop

struct KeyClose {
  void operator()(HKEY key) const { RegCloseKey(key); }
};
using RegistryKey = std::unique_ptr<std::remove_pointer_t<HKEY>, KeyClose>;

// Sets the default value of a key under HKLM, making the key when missing.
bool SetDefaultValue(const std::wstring& path, const std::wstring& value) {
  HKEY opened = nullptr;
  if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                      &opened, nullptr) != ERROR_SUCCESS) {
    return false;
  }
  const RegistryKey key(opened);
  const auto bytes = static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t));
  return RegSetValueExW(key.get(), nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                        bytes) == ERROR_SUCCESS;
}

// The ProgID with its CLSID, and the class with its ProgID. Writing them again is harmless.
bool RegisterProgId() {
  const std::wstring progId = AsciiWide(kHostProgId);
  const std::wstring classId = AsciiWide(kHostClassId);
  const std::wstring classes = L"Software\\Classes\\";
  return SetDefaultValue(classes + progId, kObjectDescription) &&
         SetDefaultValue(classes + progId + L"\\CLSID", classId) &&
         SetDefaultValue(classes + L"CLSID\\" + classId, kObjectDescription) &&
         SetDefaultValue(classes + L"CLSID\\" + classId + L"\\ProgID", progId);
}

std::string HexCode(HRESULT code) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08lX", static_cast<unsigned long>(code));
  return text;
}

}  // namespace

struct ComRelease {
  void operator()(IUnknown* object) const { object->Release(); }
};

struct HostObjectOffer::Impl {
  explicit Impl(HostThread& hostThread) : thread(hostThread) {}
  HostThread& thread;
  std::unique_ptr<IDispatch, ComRelease> object;  // the one reference this offer holds
  DWORD cookie = 0;
  bool registered = false;
};

HostObjectOffer::HostObjectOffer(std::shared_ptr<HostAutomation> automation, HostThread& thread)
    : impl_(std::make_unique<Impl>(thread)) {
  if (!RegisterProgId()) {
    problem_ =
        "cannot register the ProgID " + std::string(kHostProgId) + " under HKLM\\Software\\Classes";
  }
  CLSID classId;
  HRESULT hr = CLSIDFromString(AsciiWide(kHostClassId).c_str(), &classId);
  if (SUCCEEDED(hr)) {
    impl_->object.reset(new HostApplication(std::move(automation)));
    hr = RegisterActiveObject(impl_->object.get(), classId, ACTIVEOBJECT_STRONG, &impl_->cookie);
    impl_->registered = SUCCEEDED(hr);
  }
  if (FAILED(hr)) {
    if (!problem_.empty()) problem_ += "; ";
    problem_ += "cannot enter the object in the running object table (" + HexCode(hr) + ")";
  }
}

HostObjectOffer::~HostObjectOffer() {
  if (impl_->registered) {
    // The plug-in's setup thread may be inside GetActiveObject right now: it holds the running
    // object table's lock while it waits for this thread to answer its questions about the
    // object, so revoking here would wait for it forever. A helper thread revokes the entry
    // while this one serves its messages (bounded: a helper that never finishes is left to
    // the end of the process).
    const auto done = std::make_shared<std::atomic<bool>>(false);
    std::thread revoker([cookie = impl_->cookie, done] {
      const bool joined = SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED));
      RevokeActiveObject(cookie, nullptr);
      if (joined) CoUninitialize();
      *done = true;
    });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!*done && std::chrono::steady_clock::now() < deadline) {
      impl_->thread.Wait(std::chrono::milliseconds(1));
    }
    if (*done) {
      revoker.join();
    } else {
      revoker.detach();
    }
  }
  if (impl_->object) CoDisconnectObject(impl_->object.get(), 0);
  // Calls already queued for the object are answered now, with an error.
  impl_->thread.Serve();
}

bool HostObjectOffer::Offered() const { return impl_->registered; }

}  // namespace qvt::host
