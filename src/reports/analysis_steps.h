// The steps of the contest page's analysis (Analyse, contest_analysis.cpp), each in the file
// named for it: the QSO lines of the tables (analysis_qso_lines.cpp), the operating figures
// from the QSOs' times (analysis_operating.cpp), the countries and continents
// (analysis_countries.cpp). Inside the core's reports only.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "log/cinfo.h"
#include "platform/ole_date_time.h"
#include "reports/contest_analysis.h"
#include "reports/contest_page.h"

namespace qvt::page {

// A date-time with calendar fields (a status of valid alone is not enough).
bool Valid(const platform::OleDateTime& t);
// A QSO that scores: no duplicate, with a call.
inline bool Counted(const CInfo& r) { return r.m_excluded == 0 && !r.m_call.empty(); }

// The log's QSOs by the contest period.
struct TimedQso {
  UnixSeconds at = 0;
  const CInfo* record = nullptr;
};
struct PeriodSplit {
  bool havePeriod = false;
  std::vector<TimedQso> inPeriod;     // in time order (those of the same second in log order)
  std::vector<const CInfo*> outside;  // far off the period, or without a valid time
};

// The scratch log after the replay: its records in replay order (those off the period first,
// then those of the period in time order) with their duplicate marks.
struct ReplayedLog {
  const std::vector<CInfo>& records;
  const PeriodSplit& split;

  // Whether records[i] is a QSO of the period, and its time (0 for the others).
  bool InPeriod(std::size_t i) const { return i >= split.outside.size(); }
  UnixSeconds At(std::size_t i) const {
    return InPeriod(i) ? split.inPeriod[i - split.outside.size()].at : 0;
  }
};

// A QSO as the tables of duplicates and of QSOs off the period show it: at `at` when `timed`,
// else at the record's own date-time text.
QsoLine LineOf(const CInfo& r, UnixSeconds at, bool timed, std::string_view reason);
// A line of the bad-QSO file as the table of bad QSOs shows it.
QsoLine ReadBadLine(std::string_view line);

// The duplicates and the mode split (every QSO), the time on each band, the band changes and
// the breaks (the QSOs of the period); returns the times of the counted QSOs of the period.
std::vector<UnixSeconds> OperatingFigures(LogAnalysis& a, const ReplayedLog& replayed);
// The best stretches of 10, 30 and 60 minutes and the best clock hour.
void BestRates(LogAnalysis& a, const std::vector<UnixSeconds>& counted);
// The rolling rates over the charts' time axis.
void RollingRates(LogAnalysis& a, const std::vector<UnixSeconds>& counted);
// The countries worked and the continents, most QSOs first.
void CountryFigures(LogAnalysis& a, const PageLog& log, const ReplayedLog& replayed);

}  // namespace qvt::page
