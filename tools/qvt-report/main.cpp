// qvt-report: the contest analysis page of a log (report_command.h). On Windows a log dropped
// on the program arrives as its only argument: the page is written beside the log and opened.
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "qvt/version.h"

#include "report_command.h"
#include "report_desktop.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 1 && args[0] == "--version") {
    std::cout << "qvt-report " QVT_VERSION_TEXT "\n";
    return std::cout.flush() ? 0 : 1;
  }
  const bool dropped = qvt::report::kDropOpensPage && args.size() == 1 && !args[0].empty() &&
                       args[0][0] != '-';
  auto desktop = qvt::report::MakeDesktop(dropped);
  try {
    return qvt::report::Run(args, *desktop, dropped);
  } catch (const std::exception& e) {
    desktop->Error(std::string("qvt-report: ") + e.what());
  } catch (...) {
    desktop->Error("qvt-report: failed");
  }
  return 1;
}
