// The contest page's analysis of one log: the QSOs split by the contest period, the replay
// through a scratch contest state (the result at every clock-hour boundary, the multipliers in
// the order worked), then the figures worked out from the replayed log (analysis_steps.h).
#include "reports/contest_analysis.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "log/bad_qso_lines.h"
#include "log/contest_state.h"
#include "log/seams.h"
#include "platform/civil_date.h"
#include "reports/analysis_steps.h"
#include "reports/result_builder.h"

namespace qvt::page {
namespace {

constexpr double kUnixEpochDayCount = 25569.0;  // 1970-01-01 as a day count since 1899-12-30
constexpr UnixSeconds kDay = 86400;
// A QSO this far from the contest period is named and left out of the charts.
constexpr UnixSeconds kOffPeriodSlack = kDay;
// ContestPeriodOf: a pause longer than this parts the contest from a QSO dated far off.
constexpr double kPeriodGapDays = 20.0;

// What the page names (the log, the own call and country, the title) and the break length.
LogAnalysis Begin(const PageLog& log, const PageOptions& options) {
  LogAnalysis a;
  a.source = log.source;
  a.name = log.name;
  a.ownCall = log.ownCall;
  a.ownCountry = log.ownCountry;
  // A log without a valid QSO time has no period to name.
  a.title = log.contestStartText.empty() && log.contestEndText.empty()
                ? std::string("QVT Contest")
                : "QVT Contest " + log.contestStartText + "-" + log.contestEndText;
  a.records = static_cast<std::int32_t>(log.records.size());
  a.breakMinutes = std::max<std::int32_t>(1, options.breakMinutes);
  return a;
}

// The contest period (the log's, else worked out from its QSOs) and the QSOs by it.
PeriodSplit SplitByPeriod(const PageLog& log, LogAnalysis& a) {
  ContestPeriod period{log.start, log.end};
  if (!Valid(period.start) || !Valid(period.end)) period = ContestPeriodOf(log.records);
  PeriodSplit split;
  split.havePeriod = Valid(period.start) && Valid(period.end);
  if (split.havePeriod) {
    a.periodStart = UnixSecondsOf(period.start);
    a.periodEnd = std::max(a.periodStart, UnixSecondsOf(period.end));
  }
  split.inPeriod.reserve(log.records.size());
  for (const CInfo& r : log.records) {
    if (!split.havePeriod || !Valid(r.m_time)) {
      split.outside.push_back(&r);
      continue;
    }
    const UnixSeconds at = UnixSecondsOf(r.m_time);
    if (at < a.periodStart - kOffPeriodSlack || at > a.periodEnd + kOffPeriodSlack) {
      split.outside.push_back(&r);
    } else {
      split.inPeriod.push_back({at, &r});
    }
  }
  std::stable_sort(split.inPeriod.begin(), split.inPeriod.end(),
                   [](const TimedQso& x, const TimedQso& y) { return x.at < y.at; });
  return split;
}

// The scratch state takes the context of the log's reset.
void SetUp(ContestState& scratch, const PageLog& log) {
  ContestData& d = scratch.Unlocked();
  d.ownCall = log.ownCall;
  d.ownCountry = log.ownCountry;
  d.clubMember = log.clubMember;
  d.contestStartText = log.contestStartText;
  d.contestEndText = log.contestEndText;
}

// The bad QSOs of the bad-QSO file's lines; returns how many there are.
std::int32_t ReadBadQsos(LogAnalysis& a, const PageLog& log) {
  std::int32_t badQsos = 0;
  for (const std::string& line : log.badQsoLines) {
    if (line.empty() || !IsRejectLine(line)) continue;
    ++badQsos;
    a.bad.push_back(ReadBadLine(line));
  }
  return badQsos;
}

// One record replayed: a multiplier where its prefix is new on its band.
void Replay(ContestState& scratch, LogAnalysis& a, const CInfo& r, UnixSeconds at) {
  if (scratch.AddRecord(r)) {
    a.multipliers.push_back(
        {at, std::string(r.m_band), std::string(r.m_prefix), std::string(r.m_call)});
  }
}

// The scratch state's result at `at`, with the bad QSOs of the file.
void TakeSample(ContestState& scratch, LogAnalysis& a, UnixSeconds at, std::int32_t badQsos) {
  ResultFigures figures = scratch.CurrentFigures();
  figures.badQsos = badQsos;
  a.samples.push_back({at, std::move(figures)});
}

// The QSOs off the period go first: they count in every result, and the hours of the charts
// hold only QSOs of the period.
void ReplayOffPeriod(ContestState& scratch, LogAnalysis& a, const PeriodSplit& split) {
  for (const CInfo* r : split.outside) {
    const bool timed = Valid(r->m_time);
    const UnixSeconds at = timed ? UnixSecondsOf(r->m_time) : 0;
    Replay(scratch, a, *r, at);
    a.offPeriod.push_back(
        LineOf(*r, at, timed, timed ? "outside the contest period" : "no valid date-time"));
  }
}

// The QSOs of the period in time order, with a sample at the start and after every clock hour
// with QSOs.
void ReplayPeriod(ContestState& scratch, LogAnalysis& a, const PeriodSplit& split,
                  std::int32_t badQsos) {
  if (split.inPeriod.empty()) {
    TakeSample(scratch, a, split.havePeriod ? FloorHour(a.periodStart) : 0, badQsos);
    return;
  }
  a.hasQsos = true;
  a.first = split.inPeriod.front().at;
  a.last = split.inPeriod.back().at;
  UnixSeconds hour = FloorHour(a.first);
  TakeSample(scratch, a, hour, badQsos);
  bool changed = false;
  for (const TimedQso& t : split.inPeriod) {
    const UnixSeconds qsoHour = FloorHour(t.at);
    if (qsoHour > hour) {
      // The hours between held no QSO: their results would be the same again.
      if (changed) TakeSample(scratch, a, hour + kHour, badQsos);
      changed = false;
      hour = qsoHour;
    }
    changed = true;
    Replay(scratch, a, *t.record, t.at);
  }
  TakeSample(scratch, a, hour + kHour, badQsos);
}

// The last sample is the final result: its bands and its plain text.
void FinalResult(LogAnalysis& a) {
  a.final = a.samples.back().figures;
  for (const auto& band : a.final.bands) a.bands.push_back(band.band);
  ResultFigures plain = a.final;
  plain.html = false;
  AppendResultText(a.resultText, plain);
}

// What the operator should know before reading the figures.
void Warnings(LogAnalysis& a, const PeriodSplit& split) {
  if (split.outside.empty()) return;
  const std::size_t n = split.outside.size();
  a.warnings.push_back(std::to_string(n) + (n == 1 ? " QSO lies" : " QSOs lie") +
                       " more than a day outside the contest period (" +
                       (split.havePeriod ? TimeText(a.periodStart) + " to " + TimeText(a.periodEnd)
                                         : std::string("none")) +
                       " UTC) or has no valid date-time: counted in the result, left out of "
                       "the charts and the hour table (listed below).");
}

}  // namespace

bool Valid(const platform::OleDateTime& t) {
  return t.GetStatus() == platform::OleDateTime::Status::kValid && std::isfinite(t.DayCount()) &&
         t.Fields().has_value();
}

UnixSeconds UnixSecondsOf(const platform::OleDateTime& time) {
  return std::llround((time.DayCount() - kUnixEpochDayCount) * 86400.0);
}

UnixSeconds FloorHour(UnixSeconds t) { return (t >= 0 ? t : t - (kHour - 1)) / kHour * kHour; }

std::string TimeText(UnixSeconds t) {
  const std::int64_t days = (t >= 0 ? t : t - (kDay - 1)) / kDay;
  const std::int64_t second = t - days * kDay;
  int year = 0, month = 0, day = 0;
  platform::CivilFromDays(days, year, month, day);
  char text[48];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", year, month, day,
                static_cast<int>(second / 3600), static_cast<int>(second % 3600 / 60));
  return text;
}

LogAnalysis Analyse(const PageLog& log, const PageOptions& options) {
  LogAnalysis a = Begin(log, options);
  const PeriodSplit split = SplitByPeriod(log, a);
  ConsoleSeams seams;  // intake and the result figures ask nothing of windows
  ContestState scratch(seams);
  SetUp(scratch, log);
  const std::int32_t badQsos = ReadBadQsos(a, log);
  ReplayOffPeriod(scratch, a, split);
  ReplayPeriod(scratch, a, split, badQsos);
  FinalResult(a);
  // The scratch log holds the records in replay order with their duplicate marks.
  const ReplayedLog replayed{scratch.Unlocked().qsoLog, split};
  const std::vector<UnixSeconds> counted = OperatingFigures(a, replayed);
  CountryFigures(a, log, replayed);
  BestRates(a, counted);
  RollingRates(a, counted);
  Warnings(a, split);
  return a;
}

}  // namespace qvt::page

namespace qvt {

ContestPeriod ContestPeriodOf(const std::vector<CInfo>& records) {
  using page::Valid;
  std::vector<double> days;
  days.reserve(records.size());
  for (const CInfo& r : records) {
    if (Valid(r.m_time)) days.push_back(r.m_time.DayCount());
  }
  ContestPeriod period;
  if (days.empty()) return period;
  std::sort(days.begin(), days.end());
  // Runs of QSOs with no pause longer than kPeriodGapDays; the contest is the run with the most.
  std::size_t best = 0, bestSize = 0;
  for (std::size_t begin = 0; begin < days.size();) {
    std::size_t end = begin + 1;
    while (end < days.size() && days[end] - days[end - 1] <= page::kPeriodGapDays) ++end;
    if (end - begin > bestSize) {
      best = begin;
      bestSize = end - begin;
    }
    begin = end;
  }
  const double first = days[best];
  const double last = days[best + bestSize - 1];
  using S = platform::OleDateTime::Status;
  period.start = platform::OleDateTime(first, S::kValid);
  period.end = platform::OleDateTime(last, S::kValid);
  return period;
}

}  // namespace qvt
