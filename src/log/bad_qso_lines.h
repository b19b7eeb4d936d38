// The lines of the bad-QSO file: "QSO:  " and nine items joined by two blanks (frequency in kHz,
// mode, date-time "%Y-%m-%d %H%M", own call, report sent, number sent, worked call, report
// received, number received), then the reason. Intake writes them; removal finds a QSO's lines
// again.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace qvt {

struct QsoReport;

inline constexpr std::string_view kDateTimeLinePattern = "%Y-%m-%d %H%M";

std::string BadQsoLine(const QsoReport& qso, std::uint32_t kHz, std::string_view when,
                       std::string_view reason);

// Whether a line belongs to a removed QSO: its worked call is `call` and its date-time has the
// hour and minute `hourMinute` ("%H%M" of the QSO's date-time). The items are read from the
// line's fixed layout (a frequency of digits, a date-time of fixed width, the worked call with
// three items before it and two after it), so blanks inside an item (a number sent "0  1", a
// mode "RTTY ") do not shift them.
bool BadQsoLineBelongsTo(std::string_view line, std::string_view call,
                         std::string_view hourMinute);

// The plug-in's rule for its bad-QSO count: a line that holds neither "DUPE" nor "UBN" after its
// first character is a rejected QSO (the file's header and the duplicates' lines hold one).
bool IsRejectLine(std::string_view line);

}  // namespace qvt
