#include "log/cabrillo_header.h"

#include <string_view>
#include <vector>

#include "platform/text_case.h"

namespace qvt {
namespace {

// The header dialog's combo boxes and their lists, in the order each box keeps them (the
// power, time and transmitter boxes sort theirs).
struct HeaderCombo {
  std::string CabrilloHeaderFields::*field;
  std::vector<std::string_view> entries;
};

const std::vector<HeaderCombo>& HeaderCombos() {
  static const std::vector<HeaderCombo> combos = {
      {&CabrilloHeaderFields::m_category,
       {"SO-HP", "SO-LP", "SO-QRP", "SO80", "SO40", "SO20", "SO15", "SO10", "MO", "M", "CL"}},
      {&CabrilloHeaderFields::m_categoryBand, {"ALL", "80M", "40M", "20M", "15M", "10M"}},
      {&CabrilloHeaderFields::m_categoryOverlay, {"HIGH", "LOW", "QRP"}},
      {&CabrilloHeaderFields::m_categoryTime, {"6-HOURS"}},
      {&CabrilloHeaderFields::m_categoryTransmitter, {"ONE", "TWO", "UNLIMITED"}},
  };
  return combos;
}

}  // namespace

CabrilloHeaderFields AsShownInHeaderDialog(CabrilloHeaderFields fields) {
  for (const HeaderCombo& combo : HeaderCombos()) {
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
