// The contest index's answers: the records of a call on a band, a prefix on a band, the tally
// of a band and the counted QSOs of the rate windows. Keeping the index is contest_index.cpp.
#include <algorithm>
#include <cmath>
#include <limits>

#include "log/contest_index.h"
#include "log/contest_rules.h"

namespace qvt {

bool ElapsedMinutes(double referenceDays, double qsoDays, std::int64_t& minutes) {
  constexpr double kHalfSecond = 5.787037037037037e-6;
  double e = referenceDays - qsoDays;
  e += e >= 0 ? kHalfSecond : -kHalfSecond;
  const double m = std::trunc(e * 1440.0);
  if (std::isnan(m)) return false;
  constexpr double kLimit = 9.2e18;
  if (m >= kLimit) {
    minutes = std::numeric_limits<std::int64_t>::max();
  } else if (m <= -kLimit) {
    minutes = std::numeric_limits<std::int64_t>::min();
  } else {
    minutes = static_cast<std::int64_t>(m);
  }
  return true;
}

std::size_t ContestIndex::Find(const std::vector<CInfo>& log, std::string_view call,
                               std::string_view band, std::string_view mode,
                               const platform::OleDateTime& time) const {
  const int modeId = ModeId(mode);
  const CallBand* worked = FindCallBand(call, BandId(band));
  if (worked == nullptr || modeId < 0) return std::string_view::npos;
  for (std::size_t i = 0; i < worked->size; ++i) {
    const Worked w = worked->At(i);
    if (w.mode != static_cast<std::uint32_t>(modeId)) continue;
    const std::size_t at = PositionOf(log, w.sequence);
    if (at < log.size() && log[at].m_time.SameAs(time)) return at;
  }
  return std::string_view::npos;
}

bool ContestIndex::CallOnBand(std::string_view call, std::string_view band) const {
  return FindCallBand(call, BandId(band)) != nullptr;
}

bool ContestIndex::PrefixOnBand(std::string_view band, std::string_view prefix) const {
  const Distinct* e = FindDistinct(ListKind::kPrefix, BandId(band), prefix);
  return e != nullptr && e->records > 0;
}

const CInfo* ContestIndex::Latest(const std::vector<CInfo>& log, std::string_view call,
                                  std::string_view band) const {
  const CallBand* worked = FindCallBand(call, BandId(band));
  if (worked == nullptr || worked->size == 0) return nullptr;
  const std::size_t at = PositionOf(log, worked->At(worked->size - 1).sequence);
  return at < log.size() ? &log[at] : nullptr;
}

const BandTally* ContestIndex::Tally(std::string_view band) const {
  const int id = BandId(band);
  return id < 0 ? nullptr : &tallies_[static_cast<std::size_t>(id)];
}

RateFigures ContestIndex::Rates(double referenceDays, std::int32_t clubMember) const {
  RateFigures rates;
  auto within = [&](double day, std::int64_t limit) {
    std::int64_t minutes = 0;
    return ElapsedMinutes(referenceDays, day, minutes) && minutes < limit;
  };
  // The elapsed minutes fall as the QSO time rises: with a finite reference the QSOs of the
  // hour are the latest in time order, found by binary search.
  auto from = times_.begin();
  if (std::isfinite(referenceDays)) {
    from = std::partition_point(times_.begin(), times_.end(),
                                [&](const Timed& t) { return !within(t.day, 60); });
  }
  for (auto it = from; it != times_.end(); ++it) {
    const std::int32_t points = PointsOfKind(it->kind, clubMember);
    if (within(it->day, 60)) {
      ++rates.hourQsos;
      rates.hourPoints += points;
    }
    if (within(it->day, 10)) {
      ++rates.tenMinQsos;
      rates.tenMinPoints += points;
    }
  }
  return rates;
}

}  // namespace qvt
