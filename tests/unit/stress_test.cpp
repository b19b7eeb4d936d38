// The host's thread and the windows' thread on one contest state at the same time: the host
// adds, removes, resets, checks calls and asks for results in a loop while the windows' thread
// runs update cycles and panel paints through their views (the panel writing its sorted order
// back) and flips the club-member setting as the setup window does. Each view must show the
// log as it stood at one moment. Run under ThreadSanitizer
// (scripts/test-hardening.sh) it proves the lock covers every shared field.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <set>
#include <string>
#include <thread>

#include "reports/report_writer.h"
#include "test_support.h"

namespace qvt {
namespace {

using testing::ContestFixture;
using Qso = ContestFixture::Qso;

// Seams as the windows' thread would see them: a setup window is open, so refreshes are posted
// and the header dialog and the message box run (without the lock) on the host's thread.
class ThreadSafeSeams : public Seams {
 public:
  std::atomic<int> refreshes{0};
  std::atomic<int> messages{0};

  void ShowMessage(std::string_view, std::string_view, Icon) override { ++messages; }
  bool EditCabrilloHeader(CabrilloHeaderFields& fields) override {
    fields.m_name = "Stress";
    return true;
  }
  bool SetupWindowOpen() override { return true; }
  void PostRefresh() override { ++refreshes; }
  void StartSetupThread() override {}
};

constexpr const char* kBands[] = {"80m", "40m", "20m", "15m", "10m"};

// Every QSO's country follows from its prefix ("QQ<n>"), so the countries of a band are the
// countries of its prefixes in any view of the log taken at one moment; a view put together
// from two moments (the host adding, removing and rescoring in between) breaks that.
std::string CountryOf(int prefixNumber) {
  if (prefixNumber % 4 == 0) return "K";
  return std::string("C").append(std::to_string(prefixNumber % 11));
}
std::string CountryOf(const std::string& prefix) { return CountryOf(std::stoi(prefix.substr(2))); }

TEST(Stress, HostCallsWhileTheWindowsTakeTheirViews) {
  testing::TempFolder dir;
  ThreadSafeSeams seams;
  ReportWriter reports;
  ContestState state(seams, dir.Path(), &reports);

  std::atomic<bool> hostDone{false};
  std::atomic<int> cycles{0};
  std::atomic<int> badViews{0};
  std::atomic<int> viewsWithPrefixes{0};

  // The windows' thread: one update cycle, then one paint of the panel, as the cycle's end
  // repaints it. Calls are those the host logs (so rows fill), a short one (the cycle's early
  // end) and none (the panel then sorts the band's prefixes).
  std::thread windows([&] {
    int round = 0;
    while (!hostDone.load()) {
      const std::string call = std::string("QQ").append(std::to_string(round % 97)).append("X");
      const int band = round % 7 - 1;  // -1 (no band) and the six slots
      if (round % 5 == 1) {
        state.SetCurrentCall("QQ");
      } else {
        const CycleView cycle = state.TakeCycleView(round % 5 == 0 ? "" : call, band);
        std::set<std::string> fromPrefixes;
        for (const auto& prefix : cycle.prefixes) fromPrefixes.insert(CountryOf(prefix));
        if (fromPrefixes != std::set<std::string>(cycle.countries.begin(), cycle.countries.end())) {
          ++badViews;
        }
        if (band >= 0 && !cycle.prefixes.empty()) ++viewsWithPrefixes;
        for (const auto& area : cycle.areas[0]) {
          if (area.rfind('K', 0) != 0) ++badViews;
        }
      }
      state.ArmRefresh();
      const PanelView panel = state.TakePanelView();
      if (!std::is_sorted(panel.prefixes.begin(), panel.prefixes.end())) ++badViews;
      // A mode cell holds a mode or one of the blanks: empty before the first reset, "-" after
      // it, "   -" after a cycle.
      for (const auto& row : panel.workedBeforeRows) {
        const std::string& mode = row[1];
        if (!(mode.empty() || mode == "-" || mode == "   -" || mode == "RTTY" || mode == "BPSK63")) {
          ++badViews;
        }
      }
      if (++round % 16 == 0) state.SetClubMember(round % 32 == 0 ? 1 : 0);
      ++cycles;
    }
  });

  auto qsoAt = [](int n) {
    Qso q;
    q.prefix = std::string("QQ").append(std::to_string(n % 97));
    q.call = q.prefix + "X";
    q.band = kBands[n % 5];
    q.mode = n % 3 == 0 ? "BPSK63" : "RTTY";
    q.time = ContestFixture::At(2021, 3, 14, (n / 60) % 24, n % 60);
    q.country = CountryOf(n % 97);
    return q;
  };
  auto add = [&](const Qso& q) { return state.AddData(ContestFixture::Report(q)); };

  int accepted = 0;
  int n = 0;
  for (int round = 0; round < 400; ++round) {
    if (round % 50 == 0) {
      ResetRequest reset;
      reset.ownCall = "ZZ9ZZ";
      reset.ownCountry = "DL";
      reset.cabrilloRun = round % 100 == 0 ? 1 : 0;
      reset.start = ContestFixture::At(2021, 3, 13, 0, 0);
      reset.end = ContestFixture::At(2021, 3, 14, 0, 0);
      EXPECT_EQ(state.ResetStats(reset), 1);
    }
    for (int k = 0; k < 4; ++k) accepted += add(qsoAt(n++));
    const Qso probe = qsoAt(n);
    const int answer = state.CheckCall(
        {.call = probe.call, .mode = probe.mode, .prefix = probe.prefix, .band = probe.band});
    EXPECT_TRUE(answer == 0 || answer == 1 || answer == 2) << answer;
    if (round % 4 == 0) {
      EXPECT_NE(std::string(state.GetResult(nullptr)).find("Score:"), std::string::npos);
    }
    const Qso gone = qsoAt(n - 3);
    EXPECT_EQ(state.RemoveData(gone.call, gone.time, gone.mode, gone.band), 1);
  }
  hostDone = true;
  windows.join();

  EXPECT_EQ(accepted, 1600);
  EXPECT_GT(cycles.load(), 0);
  EXPECT_EQ(badViews.load(), 0);
  EXPECT_GT(viewsWithPrefixes.load(), 0) << "no view held a band's prefixes";
  EXPECT_GT(seams.refreshes.load(), 0);
  EXPECT_GT(seams.messages.load(), 0);  // results of the Cabrillo runs end with their message
}

}  // namespace
}  // namespace qvt
