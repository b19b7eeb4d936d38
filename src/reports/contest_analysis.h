// The figures of the contest page, from one log: the replay through a scratch contest state
// (the result at every clock-hour boundary, the multipliers in the order worked, the duplicates
// as decided in time order) and what the page works out from the QSOs' times (breaks, operating
// time, rolling rates, time on each band, the mode split).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "log/contest_reports.h"
#include "reports/contest_page.h"

namespace qvt::page {

// Times on the page: whole seconds since 1970-01-01 00:00 UTC.
using UnixSeconds = std::int64_t;
inline constexpr UnixSeconds kHour = 3600;
UnixSeconds UnixSecondsOf(const platform::OleDateTime& time);
std::string TimeText(UnixSeconds t);  // "YYYY-MM-DD HH:MM"
UnixSeconds FloorHour(UnixSeconds t);

struct Sample {
  UnixSeconds at = 0;  // the hour boundary: every QSO before it replayed, none after
  ResultFigures figures;
};

struct MultiplierFirst {
  UnixSeconds at = 0;
  std::string band;
  std::string prefix;
  std::string call;
};

struct Pause {
  UnixSeconds from = 0;  // the last QSO before
  UnixSeconds to = 0;    // the next QSO
};

// The best `minutes`-minute stretch: most counted QSOs between `from` and `from` + minutes.
struct BestRate {
  std::int32_t minutes = 0;
  std::int32_t qsos = 0;
  UnixSeconds from = 0;
};

struct BandTime {
  std::string band;
  std::int32_t qsos = 0;     // counted
  UnixSeconds seconds = 0;   // operating time on the band (pauses shorter than a break)
};

struct ModeSplit {
  std::string mode;
  std::int32_t qsos = 0;   // counted
  std::int32_t dupes = 0;
};

struct CountryWorked {
  std::string country;  // the host's country prefix
  std::string continent;  // "" without a country file
  std::int32_t qsos = 0;    // counted
  std::int32_t points = 0;
  std::vector<std::string> bands;  // the bands it was worked on, in the result's order
  UnixSeconds first = 0;  // its first counted QSO (0: off the period)
};

struct Tally {
  std::int32_t qsos = 0;
  std::int32_t points = 0;
  std::int32_t multipliers = 0;
};

struct ContinentFigures {
  std::string continent;     // "EU"; "?" where the country file names none
  std::vector<Tally> bands;  // in the result's band order
  Tally total;
};

struct QsoLine {  // a duplicate, a QSO off the period or a bad QSO, as a table shows it
  std::string time;  // "YYYY-MM-DD HH:MM", or the bad-QSO file's "YYYY-MM-DD HHMM"
  std::string call;
  std::string mode;
  std::string kHz;
  std::string numberSent;
  std::string numberReceived;
  std::string reason;
  std::string raw;  // a bad-QSO line whose layout was not read: the line itself
};

struct LogAnalysis {
  std::string source;
  std::string name;
  std::string ownCall;
  std::string ownCountry;
  std::string title;  // "QVT Contest 13.03-14.03.2021"
  ResultFigures final;
  std::string resultText;  // the plain result text of the final figures
  std::int32_t records = 0;
  std::vector<std::string> bands;  // the final result's order
  std::vector<Sample> samples;     // in time order; the last is the final result
  std::vector<MultiplierFirst> multipliers;
  std::vector<Pause> breaks;
  std::vector<QsoLine> dupes;
  std::vector<QsoLine> bad;
  std::vector<QsoLine> offPeriod;  // QSOs far outside the contest period
  std::vector<std::string> warnings;
  bool hasQsos = false;  // a QSO in the period
  UnixSeconds periodStart = 0;
  UnixSeconds periodEnd = 0;
  UnixSeconds first = 0;  // the first and last QSO in the period
  UnixSeconds last = 0;
  UnixSeconds onTime = 0;
  UnixSeconds offTime = 0;
  std::int32_t breakMinutes = 30;
  std::array<BestRate, 3> best{};  // 10, 30 and 60 minutes
  UnixSeconds bestHour = 0;        // the clock hour with the most counted QSOs
  std::int32_t bestHourQsos = 0;
  std::int32_t bandChanges = 0;
  std::vector<BandTime> bandTimes;
  std::vector<ModeSplit> modes;
  std::vector<CountryWorked> countries;  // most QSOs first
  std::vector<ContinentFigures> continents;  // most QSOs first; empty without a country file
  // The rolling rates (per hour) over the last 60 and 10 minutes at steps of `rateStep`;
  // a step inside a break has none (-1).
  UnixSeconds rateStep = 300;
  std::vector<UnixSeconds> rateAt;
  std::vector<std::int32_t> rate60;
  std::vector<std::int32_t> rate10;
};

LogAnalysis Analyse(const PageLog& log, const PageOptions& options);

}  // namespace qvt::page
