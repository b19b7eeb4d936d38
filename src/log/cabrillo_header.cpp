#include "log/cabrillo_header.h"

#include <span>
#include <string>
#include <string_view>

#include "platform/text_case.h"

namespace qvt {
namespace {

// The header dialog's combo boxes and their lists, in the order each box keeps them (the
// power, time and transmitter boxes sort theirs). Constants: nothing here needs a destructor.
constexpr std::string_view kCategories[] = {"SO-HP", "SO-LP", "SO-QRP", "SO80", "SO40", "SO20",
                                            "SO15",  "SO10",  "MO",     "M",    "CL"};
constexpr std::string_view kCategoryBands[] = {"ALL", "80M", "40M", "20M", "15M", "10M"};
constexpr std::string_view kCategoryOverlays[] = {"HIGH", "LOW", "QRP"};
constexpr std::string_view kCategoryTimes[] = {"6-HOURS"};
constexpr std::string_view kCategoryTransmitters[] = {"ONE", "TWO", "UNLIMITED"};

struct HeaderCombo {
  std::string CabrilloHeaderFields::*field;
  std::span<const std::string_view> entries;
};

constexpr HeaderCombo kHeaderCombos[] = {
    {&CabrilloHeaderFields::m_category, kCategories},
    {&CabrilloHeaderFields::m_categoryBand, kCategoryBands},
    {&CabrilloHeaderFields::m_categoryOverlay, kCategoryOverlays},
    {&CabrilloHeaderFields::m_categoryTime, kCategoryTimes},
    {&CabrilloHeaderFields::m_categoryTransmitter, kCategoryTransmitters},
};

}  // namespace

CabrilloHeaderFields AsShownInHeaderDialog(CabrilloHeaderFields fields) {
  for (const HeaderCombo& combo : kHeaderCombos) {
    std::string& value = fields.*combo.field;
    for (std::string_view entry : combo.entries) {
      if (platform::StartsWithNoCase(entry, value)) {
        value = std::string(entry);
        break;
      }
    }
  }
  return fields;
}

}  // namespace qvt
