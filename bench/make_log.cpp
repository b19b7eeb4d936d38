// Writes a generated contest log as ADIF, for replaying it through qvt-host (for example under
// Wine against QVT.dll). Usage: qvt_bench_log QSOS OUT.adi [HOURS]
// HOURS squeezes the log into a contest of that many hours (the QSOs keep their order and
// their relative spacing), as many QSOs as a big multi-operator station makes in a weekend.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "log_generator.h"

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: qvt_bench_log QSOS OUT.adi [HOURS]\n");
    return 2;
  }
  const char* scp = std::getenv("QVT_MASTER_SCP");
  const auto calls = qvt::bench::ReadCallList(scp != nullptr ? scp : QVT_MASTER_SCP_DEFAULT);
  if (!calls || calls->empty()) {
    std::fprintf(stderr, "qvt_bench_log: cannot read the call list\n");
    return 1;
  }
  auto log = qvt::bench::GenerateLog(*calls, std::strtoul(argv[1], nullptr, 10));
  if (argc == 4 && log.size() > 1) {
    const double start = log.front().time.dayCount;
    const double span = log.back().time.dayCount - start;
    const double hours = std::strtod(argv[3], nullptr);
    // Whole seconds, as a log file holds them, just inside the last hour.
    const double scale = (hours * 3600.0 - 1.0) / (span * 86400.0);
    for (auto& qso : log) {
      const double seconds = std::floor((qso.time.dayCount - start) * 86400.0 * scale);
      qso.time.dayCount = start + seconds / 86400.0;
    }
  }
  std::ofstream out(argv[2], std::ios::binary);
  out << qvt::bench::ToAdif(log, "DL0QVT");
  return out ? 0 : 1;
}
