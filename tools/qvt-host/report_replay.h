// `qvt-host replay --report`: the replay that a report is drawn from. The QSOs go to the
// plug-in in time order; before each one the host asks the call check (as it does while the
// call is typed), and at every clock-hour boundary that follows new QSOs, and at the end, it
// asks for the result text. The report's figures are read out of those answers and of the
// plug-in's bad-QSO file, never counted here.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cty_lookup.h"
#include "log_record.h"
#include "plugin_api.h"
#include "replay.h"
#include "report_figures.h"

namespace qvt::host {

// Times in the report are whole seconds since 1970-01-01 00:00 UTC.
using UnixSeconds = std::int64_t;
UnixSeconds UnixSecondsOf(const CalendarTime& t);
// "YYYY-MM-DD HH:MM"
std::string ReportTimeText(UnixSeconds t);

struct ReportSample {
  UnixSeconds at = 0;  // the hour boundary: every QSO before it was reported, none after
  ResultFigures figures;
};

// A QSO that the call check called a new multiplier on its band and that intake then took.
struct MultiplierFirst {
  UnixSeconds at = 0;
  std::string band;
  std::string prefix;
  std::string call;
};

// A pause of at least kBreakSeconds between two QSOs the plug-in took.
struct ContestBreak {
  UnixSeconds from = 0;
  UnixSeconds to = 0;
};
inline constexpr UnixSeconds kBreakSeconds = 30 * 60;

struct ReportData {
  ReplaySummary summary;  // the final result text
  std::string logName;    // the log file's name, without its folder
  std::optional<UnixSeconds> firstQso;  // the first and the last QSO reported
  std::optional<UnixSeconds> lastQso;
  std::optional<ResultFigures> final;  // nothing when the final text cannot be read
  std::vector<ReportSample> samples;   // in time order; the last is the final result
  std::vector<MultiplierFirst> multipliers;  // in the order they were worked
  std::vector<ContestBreak> breaks;
  std::string badQsoFile;
  std::vector<BadQsoLine> badQsos;  // duplicates and bad QSOs, as the file lists them
  // What did not agree or could not be read; the page shows these, and so does the summary.
  std::vector<std::string> problems;
};

// `options.cabrillo` and `options.html` must be off: a Cabrillo run's result has no rates and
// writes the Cabrillo log at every request, and the figures are read from the plain layout.
ReportData ReplayForReport(const PluginApi& api, const LogContents& log,
                           const ReplayOptions& options, const CountryFile* countries,
                           std::ostream* progress);

}  // namespace qvt::host
