#include "log/bad_qso_lines.h"

#include <array>

#include "log/contest_state.h"
#include "platform/one_line.h"

namespace qvt {
namespace {

constexpr std::string_view kTag = "QSO:  ";
constexpr std::string_view kSeparator = "  ";
constexpr std::array<std::string_view, 4> kReasons = {
    "   WRONG BAND !!!", "   WRONG MODE !!!", "   NO RX NUMBER !!!", "   DUPE !!!"};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// "YYYY-MM-DD HHMM"
bool IsDateTime(std::string_view s) {
  if (s.size() != 15) return false;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const bool digit = IsDigit(s[i]);
    if (i == 4 || i == 7) {
      if (s[i] != '-') return false;
    } else if (i == 10) {
      if (s[i] != ' ') return false;
    } else if (!digit) {
      return false;
    }
  }
  return true;
}

// Separators in `text`, counted left to right without overlap (as many as fit: at least the
// number of item boundaries, however many blanks the items hold), up to `enough`.
std::size_t Separators(std::string_view text, std::size_t enough) {
  std::size_t n = 0;
  for (std::size_t at = text.find(kSeparator); at != std::string_view::npos && n < enough;
       at = text.find(kSeparator, at + kSeparator.size())) {
    ++n;
  }
  return n;
}

// Whether `item` is the date-time item of a QSO at `when`: for a time of day ("%H%M"), any
// date-time of the fixed form with that hour and minute; otherwise (an invalid date-time shows
// "Invalid DateTime", a null one nothing) exactly that text.
bool IsWhenItem(std::string_view item, std::string_view when, bool timeOfDay) {
  if (!timeOfDay) return item == when;
  return IsDateTime(item) && item.substr(11) == when;
}

// Whether `tail`, the part of a line after its date-time item without the reason
// ("  own  rstS  exchS  call  rstR  exchR"), holds `call` as its worked call: an item with the
// own call, the report and the number sent before it (three separators at least), and the
// report and the number received after it (a separator at least). The more of the tail lies
// before an item, the more separators fit there, so the last such item with a separator after
// it is the one to try: one pass, however long the line and however many blanks it holds.
bool TailHasWorkedCall(std::string_view tail, std::string_view call) {
  const std::string item = std::string(kSeparator) + std::string(call) + std::string(kSeparator);
  const std::size_t lastSeparator = tail.rfind(kSeparator);
  if (lastSeparator == std::string_view::npos || lastSeparator < item.size()) return false;
  const std::size_t at = tail.rfind(item, lastSeparator - item.size());
  if (at == std::string_view::npos) return false;
  return Separators(tail.substr(0, at), 3) >= 3;
}

}  // namespace

std::string BadQsoLine(const QsoReport& qso, std::uint32_t kHz, std::string_view when,
                       std::string_view reason) {
  std::string line(kTag);
  line += std::to_string(kHz);
  for (std::string_view item : {qso.mode, when, qso.ownCall, qso.rstSent, qso.exchSent, qso.call,
                                qso.rstReceived, qso.exchReceived}) {
    line += kSeparator;
    line += platform::OneLineText(item);
  }
  line.append(reason);
  return line;
}

bool BadQsoLineBelongsTo(std::string_view line, std::string_view call,
                         std::string_view hourMinute) {
  if (line.substr(0, kTag.size()) != kTag) return false;
  const bool timeOfDay = hourMinute.size() == 4 && IsDigit(hourMinute[0]) &&
                         IsDigit(hourMinute[1]) && IsDigit(hourMinute[2]) && IsDigit(hourMinute[3]);
  const std::size_t whenSize = timeOfDay ? 15 : hourMinute.size();
  for (std::string_view reason : kReasons) {
    if (line.size() >= reason.size() && line.substr(line.size() - reason.size()) == reason) {
      line.remove_suffix(reason.size());
      break;
    }
  }
  // The date-time item follows the frequency (digits) and the mode, which may hold blanks: the
  // first place where an item of the QSO's date-time stands between two separators. (A later
  // one leaves less of the line after it, so it cannot hold the worked call where the first
  // does not.)
  std::size_t at = kTag.size();
  while (at < line.size() && IsDigit(line[at])) ++at;
  for (at = line.find(kSeparator, at); at != std::string_view::npos;
       at = line.find(kSeparator, at + 1)) {
    const std::size_t itemAt = at + kSeparator.size();
    if (itemAt + whenSize > line.size()) break;
    if (!IsWhenItem(line.substr(itemAt, whenSize), hourMinute, timeOfDay)) continue;
    if (line.substr(itemAt + whenSize, kSeparator.size()) != kSeparator) continue;
    return TailHasWorkedCall(line.substr(itemAt + whenSize), call);
  }
  return false;
}

bool IsRejectLine(std::string_view line) {
  const auto dupe = line.find("DUPE");
  const auto ubn = line.find("UBN");
  return !((dupe != std::string_view::npos && dupe >= 1) ||
           (ubn != std::string_view::npos && ubn >= 1));
}

}  // namespace qvt
