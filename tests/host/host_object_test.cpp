// The stand-in host's automation object under Wine, reached as the plug-in reaches it: from a
// thread of its own apartment (the setup thread) through CLSIDFromProgID, GetActiveObject and
// IDispatch::Invoke, while the test's main thread plays the host's thread: a single-threaded
// apartment that runs script commands and serves its messages in between.
#include <windows.h>
#include <objbase.h>
#include <oleauto.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "host_automation.h"
#include "host_object.h"
#include "host_thread.h"
#include "script_parser.h"
#include "script_runner.h"
#include "winui/holders.h"

namespace qvt::host {
namespace {

using winui::Variant;
using Clock = std::chrono::steady_clock;
constexpr auto kClientWait = std::chrono::seconds(20);

// Owns one COM interface pointer.
template <typename T>
class ComRef {
 public:
  ComRef() = default;
  ~ComRef() {
    if (pointer_ != nullptr) pointer_->Release();
  }
  ComRef(const ComRef&) = delete;
  ComRef& operator=(const ComRef&) = delete;
  T** Out() { return &pointer_; }
  T* operator->() const { return pointer_; }
  T* get() const { return pointer_; }

 private:
  T* pointer_ = nullptr;
};

// The fields of an EXCEPINFO the host filled in, freed at the end.
class Exception {
 public:
  Exception() = default;
  ~Exception() {
    SysFreeString(info_.bstrSource);
    SysFreeString(info_.bstrDescription);
    SysFreeString(info_.bstrHelpFile);
  }
  Exception(const Exception&) = delete;
  Exception& operator=(const Exception&) = delete;
  EXCEPINFO* get() { return &info_; }
  std::wstring Description() const {
    return info_.bstrDescription == nullptr ? L"" : info_.bstrDescription;
  }

 private:
  EXCEPINFO info_ = {};
};

std::wstring Wide(const char* ascii) {
  return std::wstring(ascii, ascii + std::char_traits<char>::length(ascii));
}

// The plug-in's three calls, with the arguments it passes.
HRESULT GetFrequency(IDispatch* host, Variant& result, Exception& exception) {
  DISPPARAMS none = {nullptr, nullptr, 0, 0};
  return host->Invoke(kFrequencyDispatchId, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, result.Get(),
                      exception.get(), nullptr);
}

HRESULT GetField(IDispatch* host, int field, Variant& result, Exception& exception) {
  Variant argument;
  V_VT(argument.Get()) = VT_I4;
  V_I4(argument.Get()) = field;
  DISPPARAMS params = {argument.Get(), nullptr, 1, 0};
  return host->Invoke(kFieldDispatchId, IID_NULL, 0, DISPATCH_METHOD, &params, result.Get(),
                      exception.get(), nullptr);
}

// The plug-in reads no result of a command: it must come back empty.
HRESULT SendCommand(IDispatch* host, const wchar_t* command, Exception& exception,
                    VARTYPE* resultType = nullptr) {
  Variant argument;
  V_VT(argument.Get()) = VT_BSTR;
  V_BSTR(argument.Get()) = SysAllocString(command);
  DISPPARAMS params = {argument.Get(), nullptr, 1, 0};
  Variant result;
  const HRESULT hr = host->Invoke(kCommandDispatchId, IID_NULL, 0, DISPATCH_METHOD, &params,
                                  result.Get(), exception.get(), nullptr);
  if (resultType != nullptr) *resultType = result.Type();
  return hr;
}

// What the client thread saw; shared with it, so that a client that never finishes (a test
// failure) can be left behind safely.
struct ClientRun {
  std::function<void(IDispatch*)> work;
  std::atomic<bool> done{false};
  HRESULT linked = E_FAIL;  // the outcome of making the link
  CLSID classId = {};
};

// Makes the link exactly as the plug-in's setup thread does, then runs `work` with it.
void RunClient(const std::shared_ptr<ClientRun>& run) {
  CLSIDFromProgID(Wide(kHostProgId).c_str(), &run->classId);
  CoInitialize(nullptr);
  {
    ComRef<IUnknown> unknown;
    ComRef<IDispatch> host;
    run->linked = GetActiveObject(run->classId, nullptr, unknown.Out());
    if (SUCCEEDED(run->linked)) {
      run->linked = unknown->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(host.Out()));
    }
    if (SUCCEEDED(run->linked)) run->work(host.get());
  }
  CoUninitialize();
  run->done = true;
}

class HostObjectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    thread_ = MakeHostThread();
    runner_.emplace(kNoPlugin, out_, *automation_, *thread_);
    offer_.emplace(automation_, *thread_);
    ASSERT_TRUE(offer_->Offered()) << offer_->Problem();
    ASSERT_EQ(offer_->Problem(), "");
  }
  void TearDown() override {
    offer_.reset();
    runner_.reset();
    thread_.reset();
  }

  // Runs script lines on this thread, the host's, as one run of qvt-host does; returns what
  // they printed.
  std::string Script(const std::string& text) {
    out_.str("");
    for (const auto& line : ParseScript(text)) runner_->Run(line);
    return out_.str();
  }

  // Starts the client thread and runs `wait ms=20` until it is done (bounded): the host's
  // thread answers the client's calls only while it serves its messages.
  std::shared_ptr<ClientRun> Client(std::function<void(IDispatch*)> work) {
    auto run = std::make_shared<ClientRun>();
    run->work = std::move(work);
    std::thread client(RunClient, run);
    Finish(client, *run);
    EXPECT_EQ(run->linked, S_OK);
    return run;
  }

  // Serves this thread's messages (as `wait` does) until the client is done, and joins it.
  void Finish(std::thread& client, const ClientRun& run) {
    const auto deadline = Clock::now() + kClientWait;
    while (!run.done && Clock::now() < deadline) Script("wait ms=20\n");
    if (!run.done) {
      // The client is stuck in a call and holds references to the test's variables: end the
      // program rather than let it run on.
      std::fprintf(stderr, "the client thread did not finish within %d s\n",
                   static_cast<int>(kClientWait.count()));
      std::fflush(stdout);
      std::_Exit(1);
    }
    client.join();
  }

  const PluginApi kNoPlugin{};
  std::shared_ptr<HostAutomation> automation_ = std::make_shared<HostAutomation>();
  std::unique_ptr<HostThread> thread_;
  std::ostringstream out_;
  std::optional<ScriptRunner> runner_;
  std::optional<HostObjectOffer> offer_;
};

TEST_F(HostObjectTest, AnswersThePluginsThreeCallsFromAnotherApartment) {
  EXPECT_EQ(Script("host freq=14074000 call=QQ1A\n"), "");
  double frequency = 0;
  std::wstring call, otherField;
  HRESULT command = E_FAIL, unknownId = S_OK, names = S_OK;
  VARTYPE commandResult = VT_ERROR;
  UINT typeInfos = 99;
  auto run = Client([&](IDispatch* host) {
    Variant f, c, o, ignored;
    Exception e1, e2, e3, e4, e5;
    if (SUCCEEDED(GetFrequency(host, f, e1)) && f.Type() == VT_R8) frequency = f.Double();
    if (SUCCEEDED(GetField(host, kEntryFieldNumber, c, e2)) && c.Type() == VT_BSTR)
      call = c.Bstr() == nullptr ? L"(null)" : c.Bstr();
    if (SUCCEEDED(GetField(host, 4, o, e3)) && o.Type() == VT_BSTR && o.Bstr() != nullptr)
      otherField = o.Bstr();
    command = SendCommand(host, L"<MODE:RTTY>", e4, &commandResult);
    if (SUCCEEDED(command)) command = SendCommand(host, L"<BAUDRATE:45.45>", e4);
    if (SUCCEEDED(command)) command = SendCommand(host, L"<SP1>", e4);
    DISPPARAMS none = {nullptr, nullptr, 0, 0};
    unknownId =
        host->Invoke(3, IID_NULL, 0, DISPATCH_METHOD, &none, ignored.Get(), e5.get(), nullptr);
    OLECHAR name[] = L"Frequency";
    LPOLESTR nameList[] = {name};
    DISPID id = 0;
    names = host->GetIDsOfNames(IID_NULL, nameList, 1, 0, &id);
    host->GetTypeInfoCount(&typeInfos);
  });
  CLSID expected;
  ASSERT_EQ(CLSIDFromString(Wide(kHostClassId).c_str(), &expected), S_OK);
  EXPECT_TRUE(IsEqualCLSID(run->classId, expected)) << "the ProgID names another class";
  EXPECT_EQ(frequency, 14074000.0);
  EXPECT_EQ(call, L"QQ1A");
  EXPECT_EQ(otherField, L"");
  EXPECT_EQ(command, S_OK);
  EXPECT_EQ(commandResult, VT_EMPTY);
  EXPECT_EQ(unknownId, DISP_E_MEMBERNOTFOUND);
  EXPECT_EQ(names, DISP_E_UNKNOWNNAME);
  EXPECT_EQ(typeInfos, 0u);
  // The call for field 5 counts as a cycle of the plug-in; the one for field 4 does not.
  EXPECT_EQ(Script("host log\n"),
            "host-cycles: 1\nhost-command: <MODE:RTTY>\nhost-command: <BAUDRATE:45.45>\n"
            "host-command: <SP1>\n");
  EXPECT_EQ(Script("host log\n"), "host-cycles: 0\n");
}

TEST_F(HostObjectTest, FailMakesOnlyTheNextCallOfThatIdFail) {
  Script("host call=@null fail=8\nhost fail=16\n");
  HRESULT failedField = S_OK, nextField = E_FAIL, failedCommand = S_OK, nextCommand = E_FAIL;
  std::wstring description;
  bool nullCall = false;
  Client([&](IDispatch* host) {
    Variant first, second;
    Exception e1, e2, e3, e4;
    failedField = GetField(host, kEntryFieldNumber, first, e1);
    description = e1.Description();
    nextField = GetField(host, kEntryFieldNumber, second, e2);
    nullCall = second.Type() == VT_BSTR && second.Bstr() == nullptr;
    failedCommand = SendCommand(host, L"<SP1>", e3);
    nextCommand = SendCommand(host, L"<MODE:BPSK31>", e4);
  });
  EXPECT_EQ(failedField, DISP_E_EXCEPTION);
  EXPECT_NE(description.find(L"stand-in host failed"), std::wstring::npos);
  EXPECT_EQ(nextField, S_OK);
  EXPECT_TRUE(nullCall) << "call=@null answers a null string";
  EXPECT_EQ(failedCommand, DISP_E_EXCEPTION);
  EXPECT_EQ(nextCommand, S_OK);
  // A failed command was not received; a cycle whose first call failed still ran.
  EXPECT_EQ(Script("host log\n"), "host-cycles: 2\nhost-command: <MODE:BPSK31>\n");
}

TEST_F(HostObjectTest, ALateCallFailsOnceTheOfferHasEnded) {
  // The client links, then waits until the host withdraws its object; its next call must fail
  // rather than wait for an object that is gone.
  std::atomic<bool> linked{false}, withdrawn{false};
  HRESULT late = S_OK;
  auto run = std::make_shared<ClientRun>();
  run->work = [&](IDispatch* host) {
    linked = true;
    const auto deadline = Clock::now() + kClientWait;
    while (!withdrawn && Clock::now() < deadline) Sleep(5);
    Variant result;
    Exception exception;
    late = GetFrequency(host, result, exception);
  };
  std::thread client(RunClient, run);
  const auto deadline = Clock::now() + kClientWait;
  while (!linked && !run->done && Clock::now() < deadline) Script("wait ms=20\n");
  offer_.reset();
  withdrawn = true;
  Finish(client, *run);
  EXPECT_EQ(run->linked, S_OK);
  EXPECT_TRUE(FAILED(late)) << std::hex << late;
}

TEST_F(HostObjectTest, TheProgIdIsRegisteredUnderTheMachinesClasses) {
  const auto defaultValue = [](const std::string& path) {
    char value[128] = {};
    DWORD size = sizeof value;
    const LONG found = RegGetValueA(HKEY_LOCAL_MACHINE, path.c_str(), nullptr, RRF_RT_REG_SZ,
                                    nullptr, value, &size);
    return found == ERROR_SUCCESS ? std::string(value) : std::string("(missing)");
  };
  const std::string classes = "Software\\Classes\\";
  EXPECT_EQ(defaultValue(classes + kHostProgId + "\\CLSID"), kHostClassId);
  EXPECT_EQ(defaultValue(classes + "CLSID\\" + kHostClassId + "\\ProgID"), kHostProgId);
  // Offering it again (the registry written a second time) works as the first time did.
  offer_.reset();
  offer_.emplace(automation_, *thread_);
  EXPECT_TRUE(offer_->Offered());
  EXPECT_EQ(offer_->Problem(), "");
  EXPECT_EQ(defaultValue(classes + kHostProgId + "\\CLSID"), kHostClassId);
}

// A window of the kind the plug-in opens: on a thread of its own, visible, in a plain colour.
class ColourWindow {
 public:
  static constexpr COLORREF kColour = RGB(200, 30, 40);
  static constexpr RECT kPlace = {120, 90, 420, 290};

  explicit ColourWindow(const char* title) : title_(title) {
    thread_ = std::thread([this] { Run(); });
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (!ready_ && Clock::now() < deadline) Sleep(5);
  }
  ~ColourWindow() {
    if (threadId_ != 0) PostThreadMessageA(threadId_, WM_QUIT, 0, 0);
    thread_.join();
  }
  ColourWindow(const ColourWindow&) = delete;
  ColourWindow& operator=(const ColourWindow&) = delete;
  bool Ready() const { return window_ != nullptr; }

 private:
  void Run() {
    const HBRUSH brush = CreateSolidBrush(kColour);
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hbrBackground = brush;
    windowClass.lpszClassName = "QvtHostTestColour";
    RegisterClassA(&windowClass);
    window_ =
        CreateWindowExA(WS_EX_TOPMOST, windowClass.lpszClassName, title_, WS_POPUP, kPlace.left,
                        kPlace.top, kPlace.right - kPlace.left, kPlace.bottom - kPlace.top, nullptr,
                        nullptr, windowClass.hInstance, nullptr);
    MSG message;
    PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE);  // the thread's queue, for WM_QUIT
    threadId_ = GetCurrentThreadId();
    if (window_ != nullptr) {
      ShowWindow(window_, SW_SHOW);
      UpdateWindow(window_);
    }
    ready_ = true;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
    if (window_ != nullptr) DestroyWindow(window_);
    UnregisterClassA(windowClass.lpszClassName, windowClass.hInstance);
    DeleteObject(brush);
  }

  const char* title_;
  std::thread thread_;
  std::atomic<bool> ready_{false};
  std::atomic<DWORD> threadId_{0};
  HWND window_ = nullptr;
};

std::uint32_t U32At(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i)
    value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
  return value;
}

TEST_F(HostObjectTest, WindowFindsTheProcesssWindowsAndShotSavesTheScreen) {
  const std::string shot = std::string(QVT_ARTIFACTS_DIR) + "/qvt-host-shot.bmp";
  {
    ColourWindow window("QVT host test window");
    ASSERT_TRUE(window.Ready());
    EXPECT_EQ(Script("window title=\"QVT host test\"\n"
                     "window title=\"QVT host test window, not\"\n"
                     "wait ms=100\n"
                     "shot file=\"" +
                     shot + "\"\n"),
              "window \"QVT host test\" -> 1 visible\n"
              "window \"QVT host test window, not\" -> none\n");
  }
  EXPECT_EQ(Script("window title=\"QVT host test\"\n"), "window \"QVT host test\" -> none\n");

  std::ifstream file(shot, std::ios::binary);
  const std::string bmp{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  ASSERT_GE(bmp.size(), 54u);
  const auto width = static_cast<std::uint32_t>(GetSystemMetrics(SM_CXSCREEN));
  const auto height = static_cast<std::uint32_t>(GetSystemMetrics(SM_CYSCREEN));
  const std::uint32_t stride = (width * 3 + 3) & ~3u;
  EXPECT_EQ(bmp.substr(0, 2), "BM");
  EXPECT_EQ(U32At(bmp, 2), bmp.size());
  EXPECT_EQ(U32At(bmp, 10), 54u);
  EXPECT_EQ(U32At(bmp, 18), width);
  EXPECT_EQ(U32At(bmp, 22), height);
  EXPECT_EQ(U32At(bmp, 28) & 0xFFFFu, 24u);
  ASSERT_EQ(bmp.size(), 54u + stride * height);
  // The window's colour in the middle of where it stood (rows are stored bottom-up, BGR).
  const std::uint32_t x = (ColourWindow::kPlace.left + ColourWindow::kPlace.right) / 2;
  const std::uint32_t y = (ColourWindow::kPlace.top + ColourWindow::kPlace.bottom) / 2;
  const std::size_t at = 54 + static_cast<std::size_t>(height - 1 - y) * stride + x * 3;
  EXPECT_EQ(static_cast<unsigned char>(bmp[at + 2]), GetRValue(ColourWindow::kColour));
  EXPECT_EQ(static_cast<unsigned char>(bmp[at + 1]), GetGValue(ColourWindow::kColour));
  EXPECT_EQ(static_cast<unsigned char>(bmp[at + 0]), GetBValue(ColourWindow::kColour));
}

}  // namespace
}  // namespace qvt::host
