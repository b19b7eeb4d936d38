// Files that the contest page inlines, built into the core (cmake/embed_file.cmake), so that
// neither the build nor the page needs the network: the charting library (Chart.js, from
// third_party/chartjs) and the page's own script and style (src/reports/page/).
#pragma once

#include <cstddef>
#include <string_view>

namespace qvt {

extern const unsigned char kChartLibrary[];
extern const std::size_t kChartLibrarySize;
extern const unsigned char kPageScript[];
extern const std::size_t kPageScriptSize;
extern const unsigned char kPageStyle[];
extern const std::size_t kPageStyleSize;

inline std::string_view PageAsset(const unsigned char* bytes, std::size_t size) {
  return {reinterpret_cast<const char*>(bytes), size};
}

}  // namespace qvt
