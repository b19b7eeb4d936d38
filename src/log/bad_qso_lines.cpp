#include "log/bad_qso_lines.h"

#include <array>

#include "log/contest_state.h"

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

// Separators in `text`, counted left to right without overlap: at least the number of item
// boundaries, however many blanks the items hold.
std::size_t Separators(std::string_view text) {
  std::size_t n = 0;
  for (std::size_t at = text.find(kSeparator); at != std::string_view::npos;
       at = text.find(kSeparator, at + kSeparator.size())) {
    ++n;
  }
  return n;
}

// The part of a line after its date-time item, without the reason: "  own  rstS  exchS  call
// rstR  exchR". Finds the date-time item by its fixed form and checks its hour and minute;
// nothing when the line has no such item.
bool TailAfterDateTime(std::string_view line, std::string_view hourMinute, std::string_view& tail) {
  if (line.substr(0, kTag.size()) != kTag) return false;
  std::size_t at = kTag.size();
  while (at < line.size() && IsDigit(line[at])) ++at;
  for (at = line.find(kSeparator, at); at != std::string_view::npos;
       at = line.find(kSeparator, at + 1)) {
    const std::string_view when = line.substr(at + kSeparator.size(), 15);
    if (!IsDateTime(when) || line.substr(at + kSeparator.size() + 15, 2) != kSeparator) continue;
    if (when.substr(11) != hourMinute) return false;
    tail = line.substr(at + kSeparator.size() + 15);
    return true;
  }
  return false;
}

// The old reading, item by item, for a date-time that is no date ("Invalid DateTime", or empty
// for a null one): such an item has no fixed form to find.
bool BelongsByItems(std::string_view line, std::string_view call, std::string_view when) {
  if (line.substr(0, kTag.size()) != kTag) return false;
  line.remove_prefix(kTag.size());
  std::array<std::string_view, 8> items{};
  for (auto& item : items) {
    const auto sep = line.find(kSeparator);
    if (sep == std::string_view::npos) return false;
    item = line.substr(0, sep);
    line.remove_prefix(sep + kSeparator.size());
  }
  return items[6] == call && items[2] == when;
}

}  // namespace

std::string BadQsoLine(const QsoReport& qso, std::uint32_t kHz, std::string_view when,
                       std::string_view reason) {
  std::string line(kTag);
  line += std::to_string(kHz);
  for (std::string_view item : {qso.mode, when, qso.ownCall, qso.rstSent, qso.exchSent, qso.call,
                                qso.rstReceived, qso.exchReceived}) {
    line += kSeparator;
    line.append(item);
  }
  line.append(reason);
  return line;
}

bool BadQsoLineBelongsTo(std::string_view line, std::string_view call,
                         std::string_view hourMinute) {
  const bool timeOfDay = hourMinute.size() == 4 && IsDigit(hourMinute[0]) &&
                         IsDigit(hourMinute[1]) && IsDigit(hourMinute[2]) && IsDigit(hourMinute[3]);
  if (!timeOfDay) return BelongsByItems(line, call, hourMinute);
  std::string_view tail;
  if (!TailAfterDateTime(line, hourMinute, tail)) return false;
  for (std::string_view reason : kReasons) {
    if (tail.size() >= reason.size() && tail.substr(tail.size() - reason.size()) == reason) {
      tail.remove_suffix(reason.size());
      break;
    }
  }
  // The worked call: an item with the own call, the report and the number sent before it, and
  // the report and the number received after it.
  const std::string item = std::string(kSeparator) + std::string(call) + std::string(kSeparator);
  for (std::size_t at = tail.find(item); at != std::string_view::npos; at = tail.find(item, at + 1)) {
    if (Separators(tail.substr(0, at)) >= 3 && Separators(tail.substr(at + item.size())) >= 1) {
      return true;
    }
  }
  return false;
}

}  // namespace qvt
