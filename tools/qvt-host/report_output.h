// `qvt-host replay --report`: the replay for a report, and the page written to its file.
#pragma once

#include <string>

#include "cty_lookup.h"
#include "log_record.h"
#include "plugin_api.h"
#include "replay.h"

namespace qvt::host {

// Replays `log` as ReplayForReport does and writes the page to `reportPath`; what did not
// agree, and a page that could not be written, go to standard error. Answers the summary of
// the replay, with the final result text; `written` tells whether the page was written.
ReplaySummary ReplayWithReport(const PluginApi& api, const LogContents& log,
                               const std::string& logPath, const ReplayOptions& options,
                               const CountryFile* countries, const std::string& reportPath,
                               bool& written);

}  // namespace qvt::host
