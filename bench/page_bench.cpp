// The Cabrillo export with its contest page, as the result request of a Cabrillo run does it:
// the log file and the page written beside it, for logs of 1k, 10k and 100k QSOs (goal at 10k:
// 150 ms). The state is built from the core directly in a scratch folder of its own.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench_logs.h"
#include "core_reports.h"
#include "log/contest_state.h"
#include "log/seams.h"
#include "reports/report_writer.h"

namespace qvt::bench {
namespace {

// The header is confirmed as loaded, the "Output" box is not shown.
class QuietSeams : public ConsoleSeams {
 public:
  void ShowMessage(std::string_view, std::string_view, Icon) override {}
};

void BM_CabrilloExportWithPage(benchmark::State& st) {
  const auto n = static_cast<std::size_t>(st.range(0));
  const auto folder = std::filesystem::temp_directory_path() / ("qvt-page-bench-" + std::to_string(n));
  std::filesystem::create_directories(folder / "Plugins");
  QuietSeams seams;
  ReportWriter reports;
  ContestState state(seams, folder.string(), &reports);
  ResetRequest reset;
  reset.ownCall = "DL0QVT";
  reset.ownCountry = "DL";
  reset.cabrilloRun = 1;
  const auto& log = GeneratedLog(n);
  reset.start = platform::OleDateTime(log.front().time.dayCount, platform::OleDateTime::Status::kValid);
  reset.end = platform::OleDateTime(log.back().time.dayCount, platform::OleDateTime::Status::kValid);
  state.ResetStats(reset);
  for (const auto& q : log) state.AddData(ReportOf(q));
  for (auto _ : st) benchmark::DoNotOptimize(state.GetResult(nullptr));
  st.counters["page_bytes"] =
      static_cast<double>(std::filesystem::file_size(folder / "DL0QVT.html"));
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_CabrilloExportWithPage)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qvt::bench
