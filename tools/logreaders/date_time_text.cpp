/*
 * Converts between calendar times, the host's day count since 1899-12-30 and
 * "YYYY-MM-DDTHH:MM[:SS]" text. Both directions of the day count go through the platform's
 * civil-day functions, shifted by the epoch's own day number. Parsing checks each field's digits
 * first and then the whole time with IsValidCalendarTime, and formatting writes the form the
 * parser reads back.
 */
#include "date_time_text.h"

#include <cmath>
#include <cstdio>

#include "platform/civil_date.h"

namespace qvt::host {
namespace {

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month == 2 && IsLeapYear(year)) return 29;
  return kDays[month - 1];
}

// Subtracting this makes 1899-12-30 day 0, so 1899-12-31 is day 1 and 1900-01-01 is day 2.
constexpr std::int64_t kEpochDays = platform::DaysFromCivil(1899, 12, 30);

// Reads exactly `width` decimal digits at `pos`.
std::optional<int> Digits(std::string_view text, std::size_t pos, std::size_t width) {
  if (pos + width > text.size()) return std::nullopt;
  int value = 0;
  for (std::size_t i = pos; i < pos + width; ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace

bool IsValidCalendarTime(const CalendarTime& t) {
  // The parser reads four digits, so a year below 9999 always passes the upper bound; the lower
  // bound rejects texts such as "0099-01-01T00:00".
  if (t.year < 100 || t.year > 9999) return false;
  if (t.month < 1 || t.month > 12) return false;
  if (t.day < 1 || t.day > DaysInMonth(t.year, t.month)) return false;
  return t.hour >= 0 && t.hour < 24 && t.minute >= 0 && t.minute < 60 && t.second >= 0 &&
         t.second < 60;
}

double DayCountOf(const CalendarTime& t) {
  const std::int64_t days = platform::DaysFromCivil(t.year, t.month, t.day) - kEpochDays;
  const int seconds = t.hour * 3600 + t.minute * 60 + t.second;
  // Worked example: 1900-01-01 12:00:00 gives 2 days and 43200 seconds, so 2 + 43200/86400 = 2.5.
  return static_cast<double>(days) + seconds / 86400.0;
}

CalendarTime CalendarTimeOf(double dayCount) {
  // Whole seconds since the epoch, rounded to nearest; floor division keeps days before the
  // epoch (negative counts) on the right calendar day.
  const auto totalSeconds = static_cast<std::int64_t>(std::llround(dayCount * 86400.0));
  std::int64_t days = totalSeconds / 86400;
  std::int64_t rest = totalSeconds % 86400;
  // Worked example: -0.25 gives -21600 seconds; the division yields 0 days with a rest of -21600,
  // which becomes 64800 on day -1, that is 1899-12-29 18:00:00.
  if (rest < 0) {
    rest += 86400;
    --days;
  }
  CalendarTime t;
  platform::CivilFromDays(days + kEpochDays, t.year, t.month, t.day);
  t.hour = static_cast<int>(rest / 3600);
  t.minute = static_cast<int>(rest / 60 % 60);
  t.second = static_cast<int>(rest % 60);
  return t;
}

std::optional<CalendarTime> ParseDateTimeText(std::string_view text) {
  // 16 characters is the form without seconds and 19 the form with them; this check also keeps
  // every fixed index below in range.
  if (text.size() != 16 && text.size() != 19) return std::nullopt;
  if (text[4] != '-' || text[7] != '-' || (text[10] != 'T' && text[10] != ' ') || text[13] != ':')
    return std::nullopt;
  const auto y = Digits(text, 0, 4), mo = Digits(text, 5, 2), d = Digits(text, 8, 2);
  const auto h = Digits(text, 11, 2), mi = Digits(text, 14, 2);
  if (!y || !mo || !d || !h || !mi) return std::nullopt;
  // Seconds stay 0 unless the 19-character form supplies them.
  CalendarTime t{*y, *mo, *d, *h, *mi, 0};
  if (text.size() == 19) {
    const auto s = Digits(text, 17, 2);
    if (text[16] != ':' || !s) return std::nullopt;
    t.second = *s;
  }
  if (!IsValidCalendarTime(t)) return std::nullopt;
  return t;
}

std::string FormatDateTimeText(const CalendarTime& t) {
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d", t.year, t.month, t.day,
                t.hour, t.minute, t.second);
  return buffer;
}

}  // namespace qvt::host
