/*
 * Runs the replay that records a result at each hour boundary, turns the data it gathered into the
 * HTML report page and writes that page to its file. It then answers the replay summary, so the
 * caller can handle the final result text as after a plain replay. The points that did not agree
 * go to standard error whether or not the page could be written.
 */
#include "report_output.h"

#include <filesystem>
#include <fstream>
#include <iostream>

#include "report_page.h"
#include "report_replay.h"

namespace qvt::host {

ReplaySummary ReplayWithReport(const PluginApi& api, const LogContents& log,
                               const std::string& logPath, const ReplayOptions& options,
                               const CountryFile* countries, const std::string& reportPath,
                               bool& written) {
  ReportData data = ReplayForReport(api, log, options, countries, &std::cerr);
  // Only the file name, without its folders, goes on the page.
  data.logName = std::filesystem::path(logPath).filename().string();
  const std::string page = ReportPage(data);
  // Written in binary mode, so the page's line ends stay as they are; trunc replaces any earlier
  // file whole.
  std::ofstream out(reportPath, std::ios::binary | std::ios::trunc);
  out.write(page.data(), static_cast<std::streamsize>(page.size()));
  out.close();
  // The stream state after close reflects the open, the write and the close together, so a failure
  // at any of them gives false.
  written = static_cast<bool>(out);
  if (!written) {
    std::cerr << "qvt-host: cannot write the report '" << reportPath << "'\n";
  } else {
    std::cerr << "report: " << reportPath << " (" << data.samples.size()
              << " result requests, " << data.multipliers.size() << " multipliers, "
              << data.breaks.size() << " breaks)\n";
  }
  for (const auto& problem : data.problems) {
    std::cerr << "report: not in agreement: " << problem << '\n';
  }
  return data.summary;
}

}  // namespace qvt::host
