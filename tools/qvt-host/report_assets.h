// Files that the report page inlines, built into qvt-host (cmake/embed_file.cmake), so that
// neither the build nor the page needs the network: the charting library (Chart.js, from
// third_party/chartjs) and the page's own script and style (report_page.js, report_page.css).
#pragma once

#include <cstddef>
#include <string_view>

namespace qvt::host {

extern const unsigned char kChartLibrary[];
extern const std::size_t kChartLibrarySize;
extern const unsigned char kReportScript[];
extern const std::size_t kReportScriptSize;
extern const unsigned char kReportStyle[];
extern const std::size_t kReportStyleSize;

inline std::string_view AssetText(const unsigned char* bytes, std::size_t size) {
  return {reinterpret_cast<const char*>(bytes), size};
}

}  // namespace qvt::host
