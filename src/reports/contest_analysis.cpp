#include "reports/contest_analysis.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "log/contest_state.h"
#include "log/seams.h"
#include "reports/result_builder.h"

namespace qvt::page {
namespace {

constexpr double kUnixEpochDayCount = 25569.0;  // 1970-01-01 as a day count since 1899-12-30
constexpr UnixSeconds kDay = 86400;
// A QSO this far from the contest period is named and left out of the charts.
constexpr UnixSeconds kOffPeriodSlack = kDay;
// ContestPeriodOf: a pause longer than this parts the contest from a QSO dated far off.
constexpr double kPeriodGapDays = 20.0;
constexpr std::array<std::int32_t, 3> kBestMinutes = {10, 30, 60};

bool Valid(const platform::OleDateTime& t) {
  return t.GetStatus() == platform::OleDateTime::Status::kValid && std::isfinite(t.DayCount()) &&
         t.Fields().has_value();
}

bool Counted(const CInfo& r) { return r.m_excluded == 0 && !r.m_call.empty(); }

// Days since 1970-01-01 to a civil date (proleptic Gregorian).
void CivilOf(std::int64_t days, int& year, int& month, int& day) {
  days += 719468;
  const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const std::int64_t doe = days - era * 146097;
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

// The plug-in's rule for its bad-QSO count: a line without "DUPE" or "UBN" after its first
// character is a rejected QSO (the title and the duplicates' lines hold one of them).
bool IsBadLine(std::string_view line) {
  const auto dupe = line.find("DUPE");
  const auto ubn = line.find("UBN");
  return !((dupe != std::string_view::npos && dupe >= 1) ||
           (ubn != std::string_view::npos && ubn >= 1));
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// "QSO:  kHz  mode  date time  own  rst  nr  call  rst  nr   REASON": items two blanks apart.
QsoLine ReadBadLine(std::string_view line) {
  constexpr std::string_view kTag = "QSO:  ";
  constexpr std::string_view kReasonGap = "   ";
  QsoLine out;
  const auto gap = line.rfind(kReasonGap);
  if (line.substr(0, kTag.size()) == kTag && gap != std::string_view::npos && gap >= kTag.size()) {
    std::vector<std::string_view> items;
    std::string_view rest = line.substr(kTag.size(), gap - kTag.size());
    for (;;) {
      const auto at = rest.find("  ");
      items.push_back(rest.substr(0, at));
      if (at == std::string_view::npos) break;
      rest.remove_prefix(at + 2);
    }
    if (items.size() == 9) {
      out.kHz = items[0];
      out.mode = items[1];
      out.time = items[2];
      out.numberSent = items[5];
      out.call = items[6];
      out.numberReceived = items[8];
      out.reason = Trim(line.substr(gap));
      return out;
    }
  }
  out.raw = line;
  return out;
}

QsoLine LineOf(const CInfo& r, UnixSeconds at, bool timed, std::string_view reason) {
  QsoLine line;
  line.time = timed ? TimeText(at) : std::string(r.m_time.Format("%Y-%m-%d %H:%M"));
  line.call = r.m_call;
  line.mode = r.m_mode;
  line.kHz = std::to_string(r.m_freqKHz);
  line.numberSent = r.m_exchSent;
  line.numberReceived = r.m_exchReceived;
  line.reason = reason;
  return line;
}

}  // namespace

UnixSeconds UnixSecondsOf(const platform::OleDateTime& time) {
  return std::llround((time.DayCount() - kUnixEpochDayCount) * 86400.0);
}

UnixSeconds FloorHour(UnixSeconds t) { return (t >= 0 ? t : t - (kHour - 1)) / kHour * kHour; }

std::string TimeText(UnixSeconds t) {
  const std::int64_t days = (t >= 0 ? t : t - (kDay - 1)) / kDay;
  const std::int64_t second = t - days * kDay;
  int year = 0, month = 0, day = 0;
  CivilOf(days, year, month, day);
  char text[48];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", year, month, day,
                static_cast<int>(second / 3600), static_cast<int>(second % 3600 / 60));
  return text;
}

LogAnalysis Analyse(const PageLog& log, const PageOptions& options) {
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
  const UnixSeconds breakSeconds = UnixSeconds{a.breakMinutes} * 60;

  // The contest period, and the QSOs in time order (those of the same second in log order).
  ContestPeriod period{log.start, log.end};
  if (!Valid(period.start) || !Valid(period.end)) period = ContestPeriodOf(log.records);
  const bool havePeriod = Valid(period.start) && Valid(period.end);
  if (havePeriod) {
    a.periodStart = UnixSecondsOf(period.start);
    a.periodEnd = std::max(a.periodStart, UnixSecondsOf(period.end));
  }
  struct Timed {
    UnixSeconds at;
    const CInfo* record;
  };
  std::vector<Timed> inPeriod;
  std::vector<const CInfo*> outside;  // far off the period, or without a valid time
  inPeriod.reserve(log.records.size());
  for (const CInfo& r : log.records) {
    if (!havePeriod || !Valid(r.m_time)) {
      outside.push_back(&r);
      continue;
    }
    const UnixSeconds at = UnixSecondsOf(r.m_time);
    if (at < a.periodStart - kOffPeriodSlack || at > a.periodEnd + kOffPeriodSlack) {
      outside.push_back(&r);
    } else {
      inPeriod.push_back({at, &r});
    }
  }
  std::stable_sort(inPeriod.begin(), inPeriod.end(),
                   [](const Timed& x, const Timed& y) { return x.at < y.at; });

  // The replay. QSOs off the period go first: they count in every result, and the hours of
  // the charts hold only QSOs of the period.
  ConsoleSeams seams;  // intake and the result figures ask nothing of windows
  ContestState scratch(seams);
  {
    ContestData& d = scratch.Unlocked();
    d.ownCall = log.ownCall;
    d.ownCountry = log.ownCountry;
    d.clubMember = log.clubMember;
    d.contestStartText = log.contestStartText;
    d.contestEndText = log.contestEndText;
  }
  std::int32_t badQsos = 0;
  for (const std::string& line : log.badQsoLines) {
    if (line.empty() || !IsBadLine(line)) continue;
    ++badQsos;
    a.bad.push_back(ReadBadLine(line));
  }
  for (const CInfo* r : outside) {
    const bool timed = Valid(r->m_time);
    if (scratch.AddRecord(*r)) {
      a.multipliers.push_back({timed ? UnixSecondsOf(r->m_time) : 0, std::string(r->m_band),
                               std::string(r->m_prefix), std::string(r->m_call)});
    }
    a.offPeriod.push_back(LineOf(*r, timed ? UnixSecondsOf(r->m_time) : 0, timed,
                                 timed ? "outside the contest period" : "no valid date-time"));
  }
  const auto takeSample = [&](UnixSeconds at) {
    ResultFigures figures = scratch.CurrentFigures();
    figures.badQsos = badQsos;
    a.samples.push_back({at, std::move(figures)});
  };
  if (!inPeriod.empty()) {
    a.hasQsos = true;
    a.first = inPeriod.front().at;
    a.last = inPeriod.back().at;
    UnixSeconds hour = FloorHour(a.first);
    takeSample(hour);
    bool changed = false;
    for (const Timed& t : inPeriod) {
      const UnixSeconds qsoHour = FloorHour(t.at);
      if (qsoHour > hour) {
        // The hours between held no QSO: their results would be the same again.
        if (changed) takeSample(hour + kHour);
        changed = false;
        hour = qsoHour;
      }
      changed = true;
      if (scratch.AddRecord(*t.record)) {
        a.multipliers.push_back(
            {t.at, std::string(t.record->m_band), std::string(t.record->m_prefix),
             std::string(t.record->m_call)});
      }
    }
    takeSample(hour + kHour);
  } else {
    takeSample(havePeriod ? FloorHour(a.periodStart) : 0);
  }
  a.final = a.samples.back().figures;
  for (const auto& band : a.final.bands) a.bands.push_back(band.band);
  ResultFigures plain = a.final;
  plain.html = false;
  AppendResultText(a.resultText, plain);

  // The scratch log holds the records in replay order with their duplicate marks.
  const std::vector<CInfo>& replayed = scratch.Unlocked().qsoLog;
  const std::size_t firstTimed = outside.size();
  std::vector<UnixSeconds> counted;  // counted QSOs of the period, in time order
  std::map<std::string, std::size_t> bandAt;
  std::map<std::string, std::size_t> modeAt;
  for (std::size_t i = 0; i < replayed.size(); ++i) {
    const CInfo& r = replayed[i];
    const bool timed = i >= firstTimed;
    const UnixSeconds at = timed ? inPeriod[i - firstTimed].at : 0;
    if (r.m_dupes != 0) a.dupes.push_back(LineOf(r, at, timed || Valid(r.m_time), "DUPE"));
    const std::string mode(r.m_mode);
    auto [m, newMode] = modeAt.try_emplace(mode, a.modes.size());
    if (newMode) a.modes.push_back({mode, 0, 0});
    if (Counted(r)) ++a.modes[m->second].qsos;
    a.modes[m->second].dupes += r.m_dupes;
    if (!timed) continue;
    if (Counted(r)) counted.push_back(at);
    const std::string band(r.m_band);
    auto [b, newBand] = bandAt.try_emplace(band, a.bandTimes.size());
    if (newBand) a.bandTimes.push_back({band, 0, 0});
    if (Counted(r)) ++a.bandTimes[b->second].qsos;
    if (i > firstTimed) {
      const std::size_t k = i - firstTimed;
      const UnixSeconds gap = at - inPeriod[k - 1].at;
      const std::string previousBand(replayed[i - 1].m_band);
      if (previousBand != band) ++a.bandChanges;
      if (gap >= breakSeconds) {
        a.breaks.push_back({inPeriod[k - 1].at, at});
        a.offTime += gap;
      } else {
        a.bandTimes[bandAt[previousBand]].seconds += gap;
      }
    }
  }
  if (a.hasQsos) a.onTime = a.last - a.first - a.offTime;
  // Time on each band in the result's band order.
  std::stable_sort(a.bandTimes.begin(), a.bandTimes.end(), [&](const BandTime& x, const BandTime& y) {
    const auto rank = [&](const std::string& band) {
      return std::find(a.bands.begin(), a.bands.end(), band) - a.bands.begin();
    };
    return rank(x.band) < rank(y.band);
  });

  // The countries worked and the continents: counted QSOs and their points by the plug-in's
  // rule; a continent's multipliers are the band's prefixes first worked there.
  std::map<std::string, std::size_t> countryAt;
  std::map<std::string, std::size_t> continentAt;
  std::map<std::pair<std::string, std::string>, bool> prefixSeen;
  const auto bandIndex = [&](std::string_view band) {
    return static_cast<std::size_t>(std::find(a.bands.begin(), a.bands.end(), band) - a.bands.begin());
  };
  for (std::size_t i = 0; i < replayed.size(); ++i) {
    const CInfo& r = replayed[i];
    if (!Counted(r)) continue;
    const std::string country(r.m_country);
    std::string continent;
    if (!log.continents.empty()) {
      const auto it = log.continents.find(country);
      continent = it != log.continents.end() ? it->second : "?";
    }
    auto [c, added] = countryAt.try_emplace(country, a.countries.size());
    if (added) {
      a.countries.push_back(
          {country, continent, 0, 0, {}, i >= firstTimed ? inPeriod[i - firstTimed].at : 0});
    }
    CountryWorked& worked = a.countries[c->second];
    ++worked.qsos;
    const std::int32_t points =
        PointsOfKind(KindOfQso(country, log.ownCountry, r.m_exchReceived.View()), log.clubMember);
    worked.points += points;
    if (!continent.empty()) {
      auto [k, newContinent] = continentAt.try_emplace(continent, a.continents.size());
      if (newContinent) a.continents.push_back({continent, std::vector<Tally>(a.bands.size()), {}});
      ContinentFigures& figures = a.continents[k->second];
      const std::size_t b = bandIndex(r.m_band.View());
      const bool first = prefixSeen.try_emplace({std::string(r.m_band), std::string(r.m_prefix)}, true).second;
      for (Tally* t : {&figures.total, b < figures.bands.size() ? &figures.bands[b] : nullptr}) {
        if (t == nullptr) continue;
        ++t->qsos;
        t->points += points;
        t->multipliers += first ? 1 : 0;
      }
    }
    const std::string band(r.m_band);
    if (std::find(worked.bands.begin(), worked.bands.end(), band) == worked.bands.end())
      worked.bands.push_back(band);
  }
  for (auto& worked : a.countries) {
    std::stable_sort(worked.bands.begin(), worked.bands.end(), [&](const std::string& x, const std::string& y) {
      return std::find(a.bands.begin(), a.bands.end(), x) < std::find(a.bands.begin(), a.bands.end(), y);
    });
  }
  std::stable_sort(a.countries.begin(), a.countries.end(),
                   [](const CountryWorked& x, const CountryWorked& y) { return x.qsos > y.qsos; });
  std::stable_sort(a.continents.begin(), a.continents.end(),
                   [](const ContinentFigures& x, const ContinentFigures& y) {
                     return x.total.qsos > y.total.qsos;
                   });

  // The best stretches of 10, 30 and 60 minutes: a window starting at each QSO.
  for (std::size_t w = 0; w < kBestMinutes.size(); ++w) {
    BestRate best{kBestMinutes[w], 0, 0};
    const UnixSeconds span = UnixSeconds{kBestMinutes[w]} * 60;
    std::size_t end = 0;
    for (std::size_t begin = 0; begin < counted.size(); ++begin) {
      if (end < begin) end = begin;
      while (end < counted.size() && counted[end] < counted[begin] + span) ++end;
      const auto n = static_cast<std::int32_t>(end - begin);
      if (n > best.qsos) best = {kBestMinutes[w], n, counted[begin]};
    }
    a.best[w] = best;
  }
  // The best clock hour.
  for (std::size_t i = 0; i < counted.size();) {
    const UnixSeconds hour = FloorHour(counted[i]);
    std::size_t j = i;
    while (j < counted.size() && FloorHour(counted[j]) == hour) ++j;
    if (static_cast<std::int32_t>(j - i) > a.bestHourQsos) {
      a.bestHourQsos = static_cast<std::int32_t>(j - i);
      a.bestHour = hour;
    }
    i = j;
  }

  // The rolling rates: steps of 5 minutes, longer ones for a long log (at most ~1500 steps).
  if (a.hasQsos) {
    // Over the charts' time axis: from the first clock hour to the end of the last.
    const UnixSeconds from = FloorHour(a.first);
    const UnixSeconds to = FloorHour(a.last) + kHour;
    a.rateStep = 300;
    while ((to - from) / a.rateStep > 1500) a.rateStep *= 2;
    std::size_t lo60 = 0, lo10 = 0, hi = 0, pause = 0;
    for (UnixSeconds t = from; t <= to; t += a.rateStep) {
      while (hi < counted.size() && counted[hi] <= t) ++hi;
      while (lo60 < hi && counted[lo60] <= t - kHour) ++lo60;
      while (lo10 < hi && counted[lo10] <= t - 600) ++lo10;
      while (pause < a.breaks.size() && a.breaks[pause].to <= t) ++pause;
      const bool inBreak = pause < a.breaks.size() && a.breaks[pause].from + 600 < t &&
                           t < a.breaks[pause].to;
      a.rateAt.push_back(t);
      a.rate60.push_back(inBreak ? -1 : static_cast<std::int32_t>(hi - lo60));
      a.rate10.push_back(inBreak ? -1 : static_cast<std::int32_t>(6 * (hi - lo10)));
    }
  }

  // What the operator should know before reading the figures.
  if (!outside.empty()) {
    a.warnings.push_back(std::to_string(outside.size()) +
                         (outside.size() == 1 ? " QSO lies" : " QSOs lie") +
                         " more than a day outside the contest period (" +
                         (havePeriod ? TimeText(a.periodStart) + " to " + TimeText(a.periodEnd)
                                     : std::string("none")) +
                         " UTC) or has no valid date-time: counted in the result, left out of "
                         "the charts and the hour table (listed below).");
  }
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
