// The reports the contest state holds: the result text and the Cabrillo writer with its header
// step. The library and the tests hand one to the state they build.
#pragma once

#include "log/contest_reports.h"
#include "reports/cabrillo_writer.h"

namespace qvt {

class ReportWriter : public ContestReports {
 public:
  void AppendResult(std::string& out, const ResultFigures& figures) const override;
  void LoadCabrilloHeader(std::string_view settingsFile, std::string_view ownCall) override;
  bool EditCabrilloHeader(Seams& seams) override;
  void StoreCabrilloHeader(std::string_view settingsFile) override;
  std::string WriteCabrilloLog(const std::vector<CInfo>& log, std::string_view folder,
                               std::int64_t claimedScore) override;
  std::string WriteContestPage(const ExportedLog& exported, std::string_view folder) override;

  CabrilloWriter cabrillo;

 private:
  CabrilloHeaderFields edited_;  // what the operator confirmed, until it is stored
};

}  // namespace qvt
