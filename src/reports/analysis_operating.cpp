// The contest page's operating figures, from the replayed QSOs and their times: duplicates and
// modes, time on each band, band changes, breaks and operating time, the best stretches and the
// rolling rates.
#include <algorithm>
#include <array>
#include <map>
#include <string>

#include "reports/analysis_steps.h"

namespace qvt::page {
namespace {

constexpr std::array<std::int32_t, 3> kBestMinutes = {10, 30, 60};

// The duplicates and the mode split, over every QSO.
void DupesAndModes(LogAnalysis& a, const ReplayedLog& replayed) {
  std::map<std::string, std::size_t> modeAt;
  for (std::size_t i = 0; i < replayed.records.size(); ++i) {
    const CInfo& r = replayed.records[i];
    if (r.m_dupes != 0) {
      a.dupes.push_back(
          LineOf(r, replayed.At(i), replayed.InPeriod(i) || Valid(r.m_time), "DUPE"));
    }
    const std::string mode(r.m_mode);
    auto [m, newMode] = modeAt.try_emplace(mode, a.modes.size());
    if (newMode) a.modes.push_back({mode, 0, 0});
    if (Counted(r)) ++a.modes[m->second].qsos;
    a.modes[m->second].dupes += r.m_dupes;
  }
}

// The time on each band, the band changes, the breaks and the operating time, over the QSOs of
// the period; returns the times of the counted ones.
std::vector<UnixSeconds> BandsAndBreaks(LogAnalysis& a, const ReplayedLog& replayed) {
  const UnixSeconds breakSeconds = UnixSeconds{a.breakMinutes} * 60;
  std::vector<UnixSeconds> counted;
  std::map<std::string, std::size_t> bandAt;
  const std::size_t first = replayed.split.outside.size();
  for (std::size_t i = first; i < replayed.records.size(); ++i) {
    const CInfo& r = replayed.records[i];
    const UnixSeconds at = replayed.At(i);
    if (Counted(r)) counted.push_back(at);
    const std::string band(r.m_band);
    auto [b, newBand] = bandAt.try_emplace(band, a.bandTimes.size());
    if (newBand) a.bandTimes.push_back({band, 0, 0});
    if (Counted(r)) ++a.bandTimes[b->second].qsos;
    if (i == first) continue;
    const UnixSeconds gap = at - replayed.At(i - 1);
    const std::string previousBand(replayed.records[i - 1].m_band);
    if (previousBand != band) ++a.bandChanges;
    if (gap >= breakSeconds) {
      a.breaks.push_back({replayed.At(i - 1), at});
      a.offTime += gap;
    } else {
      a.bandTimes[bandAt[previousBand]].seconds += gap;
    }
  }
  if (a.hasQsos) a.onTime = a.last - a.first - a.offTime;
  return counted;
}

}  // namespace

std::vector<UnixSeconds> OperatingFigures(LogAnalysis& a, const ReplayedLog& replayed) {
  DupesAndModes(a, replayed);
  std::vector<UnixSeconds> counted = BandsAndBreaks(a, replayed);
  // Time on each band in the result's band order.
  const auto rank = [&](const std::string& band) {
    return std::find(a.bands.begin(), a.bands.end(), band) - a.bands.begin();
  };
  std::stable_sort(
      a.bandTimes.begin(), a.bandTimes.end(),
      [&](const BandTime& x, const BandTime& y) { return rank(x.band) < rank(y.band); });
  return counted;
}

void BestRates(LogAnalysis& a, const std::vector<UnixSeconds>& counted) {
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
}

void RollingRates(LogAnalysis& a, const std::vector<UnixSeconds>& counted) {
  if (!a.hasQsos) return;
  // Steps of 5 minutes, longer ones for a long log (at most ~1500 steps), over the charts' time
  // axis: from the first clock hour to the end of the last.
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

}  // namespace qvt::page
