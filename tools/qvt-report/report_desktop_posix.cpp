/*
 * Desktop for systems other than Windows: errors and notes both go to standard error, Open does
 * nothing, and kDropOpensPage is false, so main never marks a run as dropped.
 */
#include <unistd.h>

#include <filesystem>
#include <iostream>

#include "report_desktop.h"

namespace qvt::report {
namespace {

class TerminalDesktop : public Desktop {
 public:
  void Error(const std::string& line) override { std::cerr << line << '\n'; }
  void Note(const std::string& line) override { std::cerr << line << '\n'; }
  void Open(const std::string&) override {}
  std::string ProgramFolder() override {
    std::error_code error;
    // On Linux this link names the running program; when it cannot be read, the current folder "."
    // stands in.
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string(".") : self.parent_path().string();
  }
};

}  // namespace

const bool kDropOpensPage = false;

std::unique_ptr<Desktop> MakeDesktop(bool) { return std::make_unique<TerminalDesktop>(); }

}  // namespace qvt::report
