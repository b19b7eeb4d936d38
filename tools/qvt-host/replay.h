// `qvt-host replay`: what the host does after a "rescore" of a whole log: one reset, one
// AddData0 per QSO in log order, one result request.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "cty_lookup.h"
#include "host_calls.h"
#include "log_record.h"
#include "plugin_api.h"

namespace qvt::host {

struct ReplayOptions {
  std::string ownCall;     // "" -> the log's own call
  std::string ownCountry;  // "" -> the country prefix of the own call
  std::optional<CalendarTime> start;  // nothing -> the first QSO's date-time
  std::optional<CalendarTime> end;    // nothing -> the last QSO's date-time
  bool cabrillo = false;
  bool html = false;
};

struct ReplaySummary {
  int added = 0;     // AddData0 answered 1
  int rejected = 0;  // AddData0 answered 0
  int resultNumber = 0;
  std::string resultText;
  std::string ownCall;
  std::string ownCountry;
};

// Why a log file gave no QSO, in words, for a log read from `text` that gave none: an empty
// file, UTF-16 text, data that is no text, no QSO line or record at all, or lines none of which
// could be read (with the first problem). `adif` tells which reader read it.
std::string WhyNoQso(std::string_view text, const LogContents& log, bool adif);

// What the reset that begins a replay passes: the own call (the options', else the log's, else
// its first QSO's), the own country (the options', else the own call's entity in `countries`,
// which may be null) and the contest period (the options', else the first and the last QSO's
// date-time; nothing only for a log without QSOs, which resets to day count 0).
struct ReplayStart {
  std::string ownCall;
  std::string ownCountry;
  std::optional<CalendarTime> start;
  std::optional<CalendarTime> end;
};
ReplayStart PlanReplayStart(const LogContents& log, const ReplayOptions& options,
                            const CountryFile* countries);

// The reset that begins a replay: works out the own call and country (kept in the summary)
// and the contest period (PlanReplayStart), announces the host version when the result is to be
// HTML, resets. Answers the contest end's day count, which names the bad-QSO file.
double StartReplay(const PluginApi& api, const LogContents& log, const ReplayOptions& options,
                   const CountryFile* countries, ReplaySummary& summary);

// One log QSO with the texts a host works out for it: the country prefix from the country
// file, the multiplier prefix from the log or else by the WPX rule, 599 for a missing report.
class HostQso {
 public:
  HostQso(const LogQso& qso, const std::string& ownCall, const CountryFile* countries);
  HostQso(const HostQso&) = delete;
  HostQso& operator=(const HostQso&) = delete;
  // The AddData0 arguments; they point into this object and `qso`.
  QsoArguments Arguments() const;
  const std::string& Prefix() const { return prefix_; }
  const std::string& Country() const { return country_; }

 private:
  const LogQso& qso_;
  const std::string& ownCall_;
  std::string prefix_;
  std::string country_;
  mutable HostDateTime time_;  // the ABI passes the date-time by a non-const pointer
};

// The log's QSOs reported to the plug-in. Prefixes the log does not give are worked out as
// the host does: the country prefix from `countries` (empty when it is null), the multiplier
// prefix by the WPX rule; a missing report is 599. `progress` (may be null) receives a line now and then when the
// replay takes more than a moment.
ReplaySummary Replay(const PluginApi& api, const LogContents& log, const ReplayOptions& options,
                     const CountryFile* countries, std::ostream* progress);

}  // namespace qvt::host
