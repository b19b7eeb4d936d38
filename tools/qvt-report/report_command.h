// `qvt-report LOG [LOG...] [-o PAGE.html] [--cty FILE] [--break-minutes N]`: reads each log
// (Cabrillo or ADIF), reports its QSOs to a contest state as a host would (the country prefix
// from the country file, the multiplier prefix from the log or by the WPX rule), and writes the
// contest page of the first log, compared with the others.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "cty_lookup.h"
#include "reports/contest_page.h"

namespace qvt::report {

// What the program's surroundings do: on Windows a dropped log's page opens in the browser and
// errors show in a message box; elsewhere both go to the terminal.
class Desktop {
 public:
  virtual ~Desktop() = default;
  virtual void Error(const std::string& line) = 0;
  virtual void Note(const std::string& line) = 0;
  virtual void Open(const std::string& page) = 0;
  virtual std::string ProgramFolder() = 0;
};

// One log file as the page takes it; an error line when it cannot be read.
struct LoadedLog {
  PageLog log;
  int qsoLines = 0;
  int unreadable = 0;
  int rejected = 0;
};
std::optional<LoadedLog> LoadLog(const std::string& path, const host::CountryFile& countries,
                                 const std::map<std::string, std::string>& continents,
                                 std::string& error);

// Runs the command; answers the exit status (0 done, 1 failed, 2 wrong arguments). `dropped`:
// the program was started with one log as its only argument by dropping it (Windows).
int Run(const std::vector<std::string>& args, Desktop& desktop, bool dropped);

}  // namespace qvt::report
