// The QSO lines of the contest page's tables: duplicates and QSOs off the period from the
// replayed records, bad QSOs from the lines of the bad-QSO file.
#include <string>
#include <vector>

#include "platform/text_file.h"
#include "reports/analysis_steps.h"

namespace qvt::page {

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
      out.reason = platform::TrimLine(line.substr(gap));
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

}  // namespace qvt::page
