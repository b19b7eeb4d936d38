/*
 * Windows desktop: errors always go to standard error and, for a dropped log, also to a message
 * box; notes go only to standard error. Open hands the page to the shell, and a failed open is
 * said as an error.
 */
#include <windows.h>
#include <shellapi.h>

#include <iostream>

#include "report_desktop.h"

namespace qvt::report {
namespace {

class WindowsDesktop : public Desktop {
 public:
  explicit WindowsDesktop(bool dropped) : dropped_(dropped) {}

  void Error(const std::string& line) override {
    std::cerr << line << '\n';
    if (dropped_) MessageBoxA(nullptr, line.c_str(), "qvt-report", MB_OK | MB_ICONERROR);
  }
  void Note(const std::string& line) override { std::cerr << line << '\n'; }
  void Open(const std::string& page) override {
    const auto result = reinterpret_cast<INT_PTR>(
        ShellExecuteA(nullptr, "open", page.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    // ShellExecuteA answers a value of 32 or less on failure.
    if (result <= 32) Error("qvt-report: the page " + page + " is written; no browser opened it");
  }
  std::string ProgramFolder() override {
    char path[MAX_PATH];
    const DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    // A length of MAX_PATH means the name was cut short, so "." stands in as for a failed call.
    if (n == 0 || n >= MAX_PATH) return ".";
    std::string folder(path, n);
    // The folder is all before the last separator, whether '\\' or '/'.
    const auto slash = folder.find_last_of("\\/");
    return slash == std::string::npos ? std::string(".") : folder.substr(0, slash);
  }

 private:
  bool dropped_;
};

}  // namespace

const bool kDropOpensPage = true;

std::unique_ptr<Desktop> MakeDesktop(bool dropped) {
  return std::make_unique<WindowsDesktop>(dropped);
}

}  // namespace qvt::report
