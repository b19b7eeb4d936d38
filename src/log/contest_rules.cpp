/*
 * Implements the rule queries the header declares as pure functions of their arguments:
 * case-insensitive name lookups, frequency to slot, a QSO's kind and points, call areas and the
 * host-version switches.
 */
#include "log/contest_rules.h"

#include <algorithm>
#include <cmath>

#include "platform/text_case.h"

namespace qvt {
namespace {

template <std::size_t N>
bool OneOf(std::string_view text, const std::array<std::string_view, N>& list) {
  return std::find(list.begin(), list.end(), text) != list.end();
}

}  // namespace

// Only the first count_ entries are compared; the unused slots after them never match.
bool CContestRules::Contains(std::string_view text) const {
  return std::any_of(entries_.begin(), entries_.begin() + static_cast<std::ptrdiff_t>(count_),
                     [&](std::string_view e) { return platform::EqualNoCase(e, text); });
}

const CContestRules& ContestBands() {
  static constexpr CContestRules bands{"80m", "80m", "40m", "20m", "15m", "10m"};
  return bands;
}

const CContestRules& ContestModes() {
  static constexpr CContestRules modes{"RTTY", "BPSK63"};
  return modes;
}

// A frequency is truncated to whole megahertz first: 14,070,000 Hz gives 14.07, then 14, which is
// slot 3 ("20m"). NaN or infinity gives -1.
int BandSlotOfFrequency(double hertz) {
  if (!std::isfinite(hertz)) return -1;
  const double megahertz = std::trunc(hertz / 1000000.0);
  for (std::size_t i = 0; i < kBandSlotTable.size(); ++i) {
    if (megahertz == kBandSlotTable[i].megahertz) return static_cast<int>(i);
  }
  return -1;
}

// A "/M" at the very start does not count: "123/M" finds it at 3 and is a member, while "/M" alone
// finds it at 0 and is not.
bool WorkedClubMember(std::string_view exchangeReceived) {
  const auto slashM = exchangeReceived.find("/M");
  return slashM != std::string_view::npos && slashM >= 1;
}

unsigned KindOfQso(std::string_view country, std::string_view ownCountry,
                   std::string_view exchangeReceived) {
  return (country == ownCountry ? 0u : kKindOtherCountry) |
         (WorkedClubMember(exchangeReceived) ? kKindClubMember : 0u);
}

// The base is 1 point, or 2 for another country. A nonzero clubMember adds 6 for a member and 2
// otherwise; a zero one adds 2 for a member only. So kind 3 gives 8 or 4.
std::int32_t PointsOfKind(unsigned kind, std::int32_t clubMember) {
  const bool member = (kind & kKindClubMember) != 0;
  std::int32_t points = (kind & kKindOtherCountry) != 0 ? 2 : 1;
  if (clubMember != 0) {
    points += member ? 6 : 2;
  } else {
    points += member ? 2 : 0;
  }
  return points;
}

int AreaGroupOf(std::string_view country) {
  for (std::size_t g = 0; g < kAreaCountries.size(); ++g) {
    if (kAreaCountries[g] == country) return static_cast<int>(g);
  }
  return -1;
}

// The scan runs from the end, so "4X1" gives 1, not 4.
std::int8_t CallAreaOf(std::string_view prefix) {
  for (auto it = prefix.rbegin(); it != prefix.rend(); ++it) {
    if (*it >= '0' && *it <= '9') return static_cast<std::int8_t>(*it - '0');
  }
  return -1;
}

int CannotAcceptAnswer(std::string_view hostVersion) {
  constexpr std::array<std::string_view, 2> kAnswerOne = {"2.19", "2.20"};
  return OneOf(hostVersion, kAnswerOne) ? 1 : 4;
}

bool SetupWindowHidden(std::string_view hostVersion) {
  constexpr std::array<std::string_view, 6> kHidden = {"2.18", "2.17", "2.16",
                                                       "2.15", "2.14", "2.14R"};
  return OneOf(hostVersion, kHidden);
}

}  // namespace qvt
