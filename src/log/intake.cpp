// Intake: every QSO the host reports. A QSO on a band or in a mode the contest does not know,
// or without both numbers, is rejected with a line in the bad-QSO file; an accepted one is
// indexed (a duplicate gets its line too) and appended to the log.
#include <algorithm>

#include "log/bad_qso_lines.h"
#include "log/contest_rules.h"
#include "log/contest_state.h"
#include "platform/one_line.h"

namespace qvt {
namespace {

// The call area of a prefix: its last decimal digit, or -1 without one.
std::int8_t LastDigit(std::string_view prefix) {
  for (auto it = prefix.rbegin(); it != prefix.rend(); ++it) {
    if (*it >= '0' && *it <= '9') return static_cast<std::int8_t>(*it - '0');
  }
  return -1;
}

}  // namespace

int ContestState::AddData(const QsoReport& qso) {
  std::lock_guard lock(mutex_);
  const std::uint32_t kHz = qso.frequencyHz / 1000;
  // Every reported QSO finds the bad-QSO file in place: one the operator deleted comes back
  // (with its header) now, not only with the next bad line. Without a name (no reset yet)
  // there is none.
  // The index's lookups are fetched ahead while the file system answers.
  const ContestIndex::Lookahead ahead =
      index_.PrefetchSlots(qso.call, qso.band, qso.prefix, qso.country);
  const bool haveFile = badQsoFile_.Ensure();
  index_.PrefetchEntries(ahead);
  auto writeLine = [&](std::string_view reason) {
    if (!haveFile) return;
    // A line that cannot be written is lost whole (the QSO's answer does not change).
    badQsoFile_.Append(BadQsoLine(qso, kHz, qso.time.Format(kDateTimeLinePattern), reason));
  };

  if (!ContestBands().Contains(qso.band)) {
    writeLine("   WRONG BAND !!!");
    return 0;
  }
  if (!ContestModes().Contains(qso.mode)) {
    writeLine("   WRONG MODE !!!");
    return 0;
  }
  if (qso.exchReceived.empty() || qso.exchSent.empty()) {
    writeLine("   NO RX NUMBER !!!");
    return 0;
  }
  if (std::find(data_.loggedBands.begin(), data_.loggedBands.end(), qso.band) ==
      data_.loggedBands.end()) {
    data_.loggedBands.emplace_back(qso.band);
  }

  CInfo& record = data_.qsoLog.emplace_back();
  record.m_time = qso.time;
  record.m_call = qso.call;
  record.m_country = qso.country;
  record.m_prefix = qso.prefix;
  record.m_band = qso.band;
  record.m_mode = qso.mode;
  record.m_rstReceived = qso.rstReceived;
  record.m_rstSent = qso.rstSent;
  record.m_exchReceived = qso.exchReceived;
  record.m_exchSent = qso.exchSent;
  if (data_.clubMember != 0) record.m_exchSent += "/M";
  record.m_freqKHz = kHz;
  const std::string_view country = record.m_country;
  if (country == "K") record.m_areaK = LastDigit(record.m_prefix);
  if (country == "VE") record.m_areaVE = LastDigit(record.m_prefix);
  if (country == "VK") record.m_areaVK = LastDigit(record.m_prefix);
  if (country == "JA") record.m_areaJA = LastDigit(record.m_prefix);

  // A duplicate is a record with the same call, band and mode already in the log.
  try {
    index_.Add(record, data_.ownCountry, ahead);
  } catch (...) {
    data_.qsoLog.pop_back();  // no record in the log that the index does not know
    throw;
  }
  if (record.m_dupes != 0) writeLine("   DUPE !!!");
  return 1;
}

}  // namespace qvt
