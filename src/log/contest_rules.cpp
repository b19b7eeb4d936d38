#include "log/contest_rules.h"

#include <algorithm>

#include "platform/text_case.h"

namespace qvt {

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

}  // namespace qvt
