#include "reports/report_writer.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "log/contest_state.h"
#include "log/seams.h"
#include "log/settings_keys.h"
#include "platform/profile.h"
#include "platform/text_file.h"
#include "reports/contest_page.h"
#include "reports/continents.h"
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

std::string ReportWriter::WriteContestPage(const ExportedLog& exported, std::string_view folder) {
  // "Report" = 0 turns the page off; a missing setting leaves it on.
  const std::string wanted =
      platform::ReadProfileText(exported.settingsFile, settings::kSection, settings::kReport);
  if (!wanted.empty() && platform::DecimalValue(wanted) == 0) return {};

  const std::string logName = cabrillo.m_fileStem + ".log";
  const std::string name = cabrillo.m_fileStem + ".html";
  std::vector<std::string> badQsoLines;
  if (!exported.badQsoFile.empty()) {
    // A page without the bad QSOs would tell less than the result: none rather than that.
    std::string bytes;
    if (const platform::FileError failed = platform::ReadFile(exported.badQsoFile, bytes)) {
      return "\nPage not produced: " + name + " (the bad-QSO file: " + failed.reason + ")";
    }
    badQsoLines = platform::SplitLines(bytes);
  }
  // The continents come from a country file beside the host, when there is one.
  std::string countryFile;
  std::map<std::string, std::string> continents;
  if (!platform::ReadFile(platform::JoinPath(folder, "cty.dat"), countryFile)) {
    continents = ContinentsOf(countryFile);
  }
  const PageLog log{
      .source = "Written by the plug-in at the Cabrillo export of " + logName + ".",
      .name = logName,
      .ownCall = std::string(exported.ownCall),
      .ownCountry = std::string(exported.ownCountry),
      .contestStartText = std::string(exported.contestStartText),
      .contestEndText = std::string(exported.contestEndText),
      .start = exported.start,
      .end = exported.end,
      .clubMember = exported.clubMember,
      .records = exported.log,
      .badQsoLines = std::move(badQsoLines),
      .continents = std::move(continents)};
  const std::string page = ContestPage({log}, PageOptions{});
  // Replaced in one step or not at all: an earlier page of the same name stays as it was. The
  // page can be made again from the log any time: no wait for the disk.
  const platform::FileError failed = platform::WriteWholeFile(platform::JoinPath(folder, name), page,
                                                           platform::Durability::kChecked);
  if (failed) return "\nPage not produced: " + name + " (" + failed.reason + ")";
  return "\nPage produced: " + name;
}

}  // namespace qvt
