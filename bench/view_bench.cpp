// The windows' views of the contest state on logs of 1k, 10k and 100k QSOs: one update-cycle
// view for a typed call that is in the log, with the host on 20 m and off the six bands (the
// worked-before rows alone, without the band's lists), and one info-panel view, with that call
// typed (worked-before rows) and with none (the band's prefixes, sorted). Each view is taken
// under the lock the host's thread waits on, so it must stay small and must not grow with the
// log: the band's lists are shared snapshots, so the cycle view costs the same whatever the
// band's prefix count (counter "prefixes"); the panel copies and sorts them outside the lock.
// The states are built directly (no exported function offers the views) in the scratch folder
// the benchmark program runs in.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>

#include "bench_logs.h"
#include "core_reports.h"
#include "log/contest_state.h"
#include "log/seams.h"

namespace qvt::bench {
namespace {

constexpr int k20m = 3;

struct LoadedState {
  ConsoleSeams seams;
  ContestState state{seams};
  std::string call;  // a call worked on 20 m, from the middle of the log
};

// One state per log size, fed once and kept for every benchmark of that size.
LoadedState* Loaded(std::size_t n) {
  static std::map<std::size_t, std::unique_ptr<LoadedState>> states;
  auto& slot = states[n];
  if (slot) return slot.get();
  slot = std::make_unique<LoadedState>();
  ResetRequest reset;
  reset.ownCall = "DL0QVT";
  reset.ownCountry = "DL";
  reset.start = platform::OleDateTime(44268.0, platform::OleDateTime::Status::kValid);
  reset.end = platform::OleDateTime(44269.0, platform::OleDateTime::Status::kValid);
  slot->state.ResetStats(reset);
  const std::vector<GeneratedQso>& log = GeneratedLog(n);
  for (const GeneratedQso& q : log) slot->state.AddData(ReportOf(q));
  slot->state.GetResult(nullptr);  // builds the band's prefix list
  for (std::size_t i = n / 2; i < log.size(); ++i) {
    if (log[i].band == "20m") {
      slot->call = log[i].call;
      break;
    }
  }
  return slot.get();
}

void BM_TakeCycleView(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  const auto band = static_cast<int>(state.range(1));
  LoadedState* loaded = Loaded(n);
  std::size_t prefixes = 0;
  for (auto _ : state) {
    CycleView view = loaded->state.TakeCycleView(loaded->call, band);
    prefixes = view.prefixes.size();
    benchmark::DoNotOptimize(view);
  }
  const PanelView panel = loaded->state.TakePanelView();
  if (loaded->call.empty() || panel.workedBeforeRows[k20m][1] == "   -") {
    state.SkipWithError("the typed call is not shown as worked on 20m");
  }
  if (band >= 0) state.counters["prefixes"] = static_cast<double>(prefixes);
}
BENCHMARK(BM_TakeCycleView)
    ->ArgsProduct({{1000, 10000, 100000}, {k20m, -1}})
    ->ArgNames({"qsos", "band"})
    ->Unit(benchmark::kMicrosecond);

enum PanelKind { kRows = 0, kPrefixGrid = 1 };

void BM_TakePanelView(benchmark::State& state) {
  const auto n = static_cast<std::size_t>(state.range(0));
  const auto kind = static_cast<PanelKind>(state.range(1));
  LoadedState* loaded = Loaded(n);
  loaded->state.TakeCycleView(kind == kRows ? std::string_view(loaded->call) : "", k20m);
  std::size_t shown = 0;
  for (auto _ : state) {
    PanelView view = loaded->state.TakePanelView();
    shown = view.prefixes.size();
    benchmark::DoNotOptimize(view);
  }
  if (kind == kPrefixGrid) {
    if (shown == 0) state.SkipWithError("no prefixes on 20m");
    state.counters["prefixes"] = static_cast<double>(shown);
  }
}
BENCHMARK(BM_TakePanelView)
    ->ArgsProduct({{1000, 10000, 100000}, {kRows, kPrefixGrid}})
    ->ArgNames({"qsos", "kind"})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qvt::bench
