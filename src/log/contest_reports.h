// The reports the contest state hands its figures and its log to: the result text, plain or
// HTML, and the Cabrillo export with its header step. The state holds them through this small
// interface, so that the core log does not depend on the report formats that build on it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "log/cinfo.h"
#include "log/contest_index.h"
#include "platform/ole_date_time.h"

namespace qvt {

class Seams;

// What the result text shows, worked out by the state from its tallies.
struct ResultFigures {
  struct BandRow {
    std::string band;
    std::int32_t qsos = 0;
    std::int32_t points = 0;
    std::int32_t multipliers = 0;
  };
  std::string contestStartText;
  std::string contestEndText;
  std::string ownCall;
  std::vector<BandRow> bands;  // in the sorted band order
  std::int32_t totalQsos = 0;
  std::int32_t totalPoints = 0;
  std::int32_t totalMultipliers = 0;
  std::int32_t totalDupes = 0;
  std::int32_t badQsos = 0;
  std::int64_t score = 0;  // points times multipliers in 64 bits: a large log overflows 32
  bool html = false;
  bool showRates = false;  // the plain text's rate block: a log, and no Cabrillo run
  std::int32_t lastQsoPoints = 0;
  RateFigures rates;
};

// What the contest page written at a Cabrillo export is made from: the state's log and the
// context of its reset.
struct ExportedLog {
  const std::vector<CInfo>& log;
  std::string_view ownCall;
  std::string_view ownCountry;
  std::string_view contestStartText;
  std::string_view contestEndText;
  platform::OleDateTime start;
  platform::OleDateTime end;
  std::int32_t clubMember = 0;
  std::string_view badQsoFile;    // its path; empty: none
  std::string_view settingsFile;  // the setting "Report" turns the page off
};

class ContestReports {
 public:
  virtual ~ContestReports() = default;

  virtual void AppendResult(std::string& out, const ResultFigures& figures) const = 0;

  // The Cabrillo header step of a reset: the fields loaded (under the state's lock), edited by
  // the operator through the seams (without the lock), stored when confirmed.
  virtual void LoadCabrilloHeader(std::string_view settingsFile, std::string_view ownCall) = 0;
  virtual bool EditCabrilloHeader(Seams& seams) = 0;
  virtual void StoreCabrilloHeader(std::string_view settingsFile) = 0;

  // Writes the Cabrillo log of `log` in `folder` and returns the confirmation to show.
  virtual std::string WriteCabrilloLog(const std::vector<CInfo>& log, std::string_view folder,
                                       std::int64_t claimedScore) = 0;

  // After the Cabrillo log: writes the contest page beside it and returns the line that the
  // "Output" box adds for it (with its line break first); empty when no page is wanted.
  virtual std::string WriteContestPage(const ExportedLog& /*exported*/,
                                       std::string_view /*folder*/) {
    return {};
  }
};

}  // namespace qvt
