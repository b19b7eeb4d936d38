// Intake: every QSO the host reports. A QSO on a band or in a mode the contest does not know,
// or without both numbers, is rejected with a line in the bad-QSO file; an accepted one is
// indexed (a duplicate gets its line too) and appended to the log.
#include <algorithm>
#include <array>

#include "log/bad_qso_lines.h"
#include "log/contest_rules.h"
#include "log/contest_state.h"
#include "platform/one_line.h"

namespace qvt {

int ContestState::AddData(const QsoReport& qso) {
  std::lock_guard lock(mutex_);
  const std::uint32_t kHz = qso.frequencyHz / 1000;
  // Every reported QSO finds the bad-QSO file in place: one the operator deleted comes back
  // (with its header) now, not only with the next bad line. Without a name (no reset yet)
  // there is none.
  const bool haveFile = badQsoLines_ == nullptr && badQsoFile_.Ensure();
  auto writeLine = [&](std::string_view reason) {
    if (badQsoLines_ != nullptr) {
      badQsoLines_->push_back(
          BadQsoLine(qso, kHz, qso.time.Format(kDateTimeLinePattern), reason));
      return;
    }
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
  const std::array<std::int8_t*, kAreaGroups> areas = {&record.m_areaK, &record.m_areaVE,
                                                       &record.m_areaJA, &record.m_areaVK};
  if (const int group = AreaGroupOf(record.m_country); group >= 0) {
    *areas[static_cast<std::size_t>(group)] = CallAreaOf(record.m_prefix);
  }

  // A duplicate is a record with the same call, band and mode already in the log.
  try {
    index_.Add(record, data_.ownCountry);
  } catch (...) {
    data_.qsoLog.pop_back();  // no record in the log that the index does not know
    throw;
  }
  if (record.m_dupes != 0) writeLine("   DUPE !!!");
  return 1;
}

void ContestState::KeepBadQsoLinesIn(std::vector<std::string>* lines) {
  std::lock_guard lock(mutex_);
  badQsoLines_ = lines;
}

bool ContestState::AddRecord(const CInfo& source) {
  std::lock_guard lock(mutex_);
  if (std::find(data_.loggedBands.begin(), data_.loggedBands.end(), source.m_band) ==
      data_.loggedBands.end()) {
    data_.loggedBands.emplace_back(source.m_band);
  }
  const BandTally* before = index_.Tally(source.m_band);
  constexpr auto kPrefixList = static_cast<std::size_t>(ListKind::kPrefix);
  const auto prefixes = [&](const BandTally* tally) -> std::size_t {
    return tally != nullptr && tally->lists[kPrefixList] ? tally->lists[kPrefixList]->size() : 0;
  };
  const std::size_t had = prefixes(before);
  CInfo& record = data_.qsoLog.emplace_back(source);
  record.m_excluded = 0;
  record.m_dupes = 0;
  try {
    index_.Add(record, data_.ownCountry);
  } catch (...) {
    data_.qsoLog.pop_back();
    throw;
  }
  return prefixes(index_.Tally(record.m_band)) > had;
}

}  // namespace qvt
