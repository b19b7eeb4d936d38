// The contest analysis page: one self-contained HTML file (its script, style and charting
// library inline) with the result, the charts and the tables of one log, or of several side by
// side. Every figure of the result is the plug-in's own: the log's records are replayed in time
// order through a scratch contest state whose result is taken at every clock-hour boundary.
// The plug-in writes the page at each Cabrillo export; qvt-report makes it for any log.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "log/cinfo.h"
#include "platform/ole_date_time.h"

namespace qvt {

// One log as the page takes it: the plug-in's records and the context of its reset.
struct PageLog {
  std::string source;  // where the page comes from: one line of the page names it
  std::string name;    // what the comparison calls the log ("S58P 2021.log")
  std::string ownCall;
  std::string ownCountry;
  std::string contestStartText;  // as the reset made them ("13.03", "14.03.2021")
  std::string contestEndText;
  // The contest period; QSOs far outside it are named in a warning and left out of the charts.
  // Not valid: the period is worked out from the QSOs (ContestPeriodOf).
  platform::OleDateTime start{0.0, platform::OleDateTime::Status::kInvalid};
  platform::OleDateTime end{0.0, platform::OleDateTime::Status::kInvalid};
  std::int32_t clubMember = 0;
  std::vector<CInfo> records;  // the accepted QSOs, duplicates included, in the order reported
  // The lines of the bad-QSO file (its title and the duplicates' lines are passed over).
  std::vector<std::string> badQsoLines;
  // Country prefix -> continent (ContinentsOf a country file); empty: no continents shown.
  std::map<std::string, std::string> continents;
};

struct PageOptions {
  std::int32_t breakMinutes = 30;  // a pause of this many minutes or more is a break
};

// The page of one log, or of several (the first is shown whole, all are compared).
std::string ContestPage(const std::vector<PageLog>& logs, const PageOptions& options);

// The period that the bulk of the QSOs lie in: the longest run of QSOs without a pause of more
// than 20 days, from its first to its last QSO (a QSO dated years off stays out). Invalid values
// when the records hold no valid time.
struct ContestPeriod {
  platform::OleDateTime start{0.0, platform::OleDateTime::Status::kInvalid};
  platform::OleDateTime end{0.0, platform::OleDateTime::Status::kInvalid};
};
ContestPeriod ContestPeriodOf(const std::vector<CInfo>& records);

// Text made safe for HTML element content and attribute values (8-bit bytes as Latin-1).
std::string HtmlText(std::string_view text);
// A JSON string literal that is also safe inside a <script> element.
std::string ScriptString(std::string_view text);

}  // namespace qvt
