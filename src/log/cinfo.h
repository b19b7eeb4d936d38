// One QSO as the plug-in keeps it: one block of memory, its texts inline (see ShortText).
#pragma once

#include <cstdint>

#include "log/short_text.h"
#include "platform/ole_date_time.h"

namespace qvt {

class CInfo {
 public:
  ShortText m_call;          // worked station
  ShortText m_country;       // its DXCC prefix, as the host determined it
  ShortText m_prefix;        // its multiplier prefix, as the host determined it
  ShortText m_band;          // as the host passed it, e.g. "20m"
  ShortText m_mode;          // as the host passed it
  ShortText m_rstReceived;
  ShortText m_rstSent;
  ShortText m_exchReceived;  // a club member's number ends in "/M"
  ShortText m_exchSent;      // stored with "/M" when the operator is a club member
  platform::OleDateTime m_time;
  std::uint32_t m_freqKHz = 0;
  // Order of intake, rising through the log (records keep their order when one is removed),
  // so that the indexes name a record by it and find it again by binary search.
  std::uint32_t m_sequence = 0;
  std::int8_t m_excluded = 0;  // 1: duplicate, kept but not scored
  std::int8_t m_dupes = 0;     // 1: duplicate, summed into the "Dupe" count
  std::int8_t m_areaJA = -1;   // call area 0..9 of a station in "JA", else -1
  std::int8_t m_areaK = -1;
  std::int8_t m_areaVE = -1;
  std::int8_t m_areaVK = -1;
};

}  // namespace qvt
