// The host calls of a replay written as `qvt-host run` script lines (`qvt-host script`), and
// the answer of `qvt-host calls`: what the replay works out for a call, as script words. Both
// use the replay's own code, so a run of the script calls the plug-in as the replay does.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cty_lookup.h"
#include "date_time_text.h"
#include "log_record.h"
#include "replay.h"

namespace qvt::host {

// A date-time as a script writes it: "YYYY-MM-DDTHH:MM", with ":SS" when the seconds are not 0.
std::string ScriptDateTimeText(const CalendarTime& time);

struct LogScript {
  std::vector<std::string> lines;
  std::string problem;  // why the log cannot be written as a script, or ""
  int problemLine = 0;  // the log's line of the QSO that cannot, or 0
};

// The replay's calls of `log`: "host-version value=V" when a host version is given, "html" when
// the result is to be HTML, the reset and one "add" per QSO in log order (without the result
// request). An "add" names its own call (own=) only where it differs from the reset's. A text
// that no script word can carry (a line break, or a double quote in a text with blanks) leaves
// the script unwritten and says which.
LogScript ScriptOfLog(const LogContents& log, const ReplayOptions& options,
                      const CountryFile& countries, const std::optional<std::string>& hostVersion);

// "call=CALL prefix=P country=C" for a call as a host passes it: P its WPX prefix, C its
// country prefix in `countries`; or "error=..." when a script word cannot carry one of them.
std::string CallAnswer(std::string_view call, const CountryFile& countries);

}  // namespace qvt::host
