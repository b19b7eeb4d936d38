#include "reports/report_writer.h"

#include "log/seams.h"
#include "reports/result_builder.h"

namespace qvt {

void ReportWriter::AppendResult(std::string& out, const ResultFigures& figures) const {
  AppendResultText(out, figures);
}

void ReportWriter::LoadCabrilloHeader(std::string_view settingsFile, std::string_view ownCall) {
  cabrillo.LoadHeader(settingsFile, ownCall);
  edited_ = cabrillo.Header();
}

bool ReportWriter::EditCabrilloHeader(Seams& seams) { return seams.EditCabrilloHeader(edited_); }

void ReportWriter::StoreCabrilloHeader(std::string_view settingsFile) {
  cabrillo.StoreHeader(settingsFile, edited_);
}

std::string ReportWriter::WriteCabrilloLog(const std::vector<CInfo>& log, std::string_view folder,
                                           std::int64_t claimedScore) {
  cabrillo.SetQsoLines(log);
  return cabrillo.WriteLog(folder, claimedScore);
}

}  // namespace qvt
