// The program's surroundings: the terminal, and on Windows the message box and the browser.
#pragma once

#include <memory>

#include "report_command.h"

namespace qvt::report {

// Whether a log given as the only argument (dropped on the program) opens its page.
extern const bool kDropOpensPage;

// `dropped`: errors go to a message box as well, and Open starts the browser.
std::unique_ptr<Desktop> MakeDesktop(bool dropped);

}  // namespace qvt::report
