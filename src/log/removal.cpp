// Removal: the host deleted a QSO. Its record leaves the log and the indexes, and its lines
// leave the bad-QSO file (whether or not the record was found: a rejected QSO has only lines).
#include "log/bad_qso_lines.h"
#include "log/contest_state.h"
#include "platform/one_line.h"

namespace qvt {

int ContestState::RemoveData(std::string_view call, const platform::OleDateTime& time,
                             std::string_view mode, std::string_view band) {
  std::lock_guard lock(mutex_);
  auto& log = data_.qsoLog;
  const std::size_t at = index_.Find(log, call, band, mode, time);
  if (at < log.size()) {
    // The call-area lamps belong to the windows' thread (painting them from here could wait on
    // that thread while it waits for the lock): the next update cycle resets them.
    data_.areasResetPending = 1;
    index_.Remove(log, at, data_.ownCountry);
    log.erase(log.begin() + static_cast<std::ptrdiff_t>(at));
  }

  if (log.empty()) {
    data_.loggedBands.clear();
    index_.Clear();
    ClearBandTables();
  }
  if (badQsoFile_.HasPath()) {
    const std::string hourMinute = time.Format("%H%M");
    const std::string lineCall = platform::OneLineText(call);
    badQsoFile_.DropLines([&](std::string_view line) {
      return BadQsoLineBelongsTo(line, lineCall, hourMinute);
    });
  }
  data_.refreshArmed = 1;
  PostRefreshIfOpen();
  return 1;
}

}  // namespace qvt
