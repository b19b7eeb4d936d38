// The views the windows' thread takes of the contest state: the update cycle's (worked-before
// rows of the typed call, the band's lists, the lamp reset a removal asks for) and the info
// panel's (the rows, or the band's prefixes sorted).
#include <gtest/gtest.h>

#include "test_support.h"

namespace qvt {
namespace {

using testing::ContestFixture;
using Qso = ContestFixture::Qso;

constexpr int k80m = 1;
constexpr int k20m = 3;
const std::string kDash = "   -";

class WindowViews : public ContestFixture, public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  static platform::OleDateTime At(int hour, int minute) {
    return ContestFixture::At(2021, 3, 14, hour, minute);
  }
  const StringArray& Row(int slot) {
    return state.Unlocked().workedBeforeRows[static_cast<std::size_t>(slot)];
  }
  static StringArray Unworked(const char* label) { return {label, kDash, kDash, kDash, kDash}; }
};

TEST_F(WindowViews, CycleFillsEachBandsRowFromTheLatestQsoOfTheCall) {
  Add({.call = "QQ1A", .time = At(10, 5), .mode = "BPSK63", .band = "20m", .rcvd = "012"});
  Add({.call = "QQ1A", .time = At(10, 40), .band = "80m", .rcvd = "020"});
  Add({.call = "QQ1A", .time = At(11, 30), .band = "20m", .rcvd = "031"});
  Add({.call = "QQ1A", .time = At(11, 45), .band = "20m", .rcvd = "033"});  // dupe: latest still
  Add({.call = "QQ1B", .time = At(11, 50), .band = "20m", .rcvd = "040"});  // another call
  Add({.call = "qq1a", .time = At(11, 51), .band = "20m", .rcvd = "041"});  // another case
  Add({.call = "QQ1A", .time = At(11, 55), .band = "20M", .rcvd = "042"});  // band in capitals
  Add({.call = "QQ1A", .time = At(12, 0), .band = "40M", .rcvd = "043"});

  state.TakeCycleView("QQ1A", k20m);
  EXPECT_EQ(Row(3), (StringArray{"20m", "RTTY", "11:45", "033", kDash}));
  EXPECT_EQ(Row(1), (StringArray{"80m", "RTTY", "10:40", "020", kDash}));
  // Slot 0 is 160 m: its row (labelled "80m" by the reset) never holds a QSO.
  EXPECT_EQ(Row(0), Unworked("80m"));
  EXPECT_EQ(Row(2), Unworked("40m"));
  EXPECT_EQ(Row(4), Unworked("15m"));
  EXPECT_EQ(Row(5), Unworked("10m"));

  const PanelView panel = state.TakePanelView();
  EXPECT_EQ(panel.currentCall, "QQ1A");
  EXPECT_EQ(panel.currentBand, k20m);
  EXPECT_EQ(panel.workedBeforeRows[3], (std::array<std::string, 4>{"20m", "RTTY", "11:45", "033"}));
  EXPECT_TRUE(panel.prefixes.empty());

  // An unworked call, and no call at all, leave every row with its label and dashes.
  for (const char* call : {"QQ9Z", ""}) {
    state.TakeCycleView(call, k20m);
    const char* labels[] = {"80m", "80m", "40m", "20m", "15m", "10m"};
    for (int slot = 0; slot < kBandSlots; ++slot) EXPECT_EQ(Row(slot), Unworked(labels[slot]));
    EXPECT_EQ(state.TakePanelView().currentCall, call);
  }
}

TEST_F(WindowViews, RemovalAndResetReachTheRows) {
  // Two QSOs alike in everything but the number: a removal takes out the first in the log.
  Add({.call = "QQ1A", .time = At(10, 5), .rcvd = "012"});
  Add({.call = "QQ1A", .time = At(10, 5), .rcvd = "013"});
  Add({.call = "QQ1A", .time = At(11, 30), .rcvd = "031"});
  auto shown = [&] {
    state.TakeCycleView("QQ1A", k20m);
    return Row(3)[2] + " " + Row(3)[3];
  };
  EXPECT_EQ(shown(), "11:30 031");
  Remove({.call = "QQ1A", .time = At(11, 30)});
  EXPECT_EQ(shown(), "10:05 013");
  Remove({.call = "QQ1A", .time = At(10, 5)});
  EXPECT_EQ(shown(), "10:05 013");
  Add({.call = "QQ1A", .time = At(12, 0), .rcvd = "050"});
  EXPECT_EQ(shown(), "12:00 050");
  Reset();
  EXPECT_EQ(shown(), "   -    -");
}

TEST_F(WindowViews, CycleTakesTheBandsListsAndKeepsTheBandOffTheSixBands) {
  Add({.call = "W6AA", .band = "20m", .prefix = "W6", .country = "K"});
  Add({.call = "JA1D", .band = "20m", .prefix = "JA1", .country = "JA"});
  Add({.call = "QQ1A", .band = "80m", .prefix = "QQ1", .country = "DL"});
  Result();

  CycleView view = state.TakeCycleView("", k20m);
  EXPECT_EQ(view.currentBand, k20m);
  EXPECT_EQ(view.prefixes, (StringArray{"W6", "JA1"}));
  EXPECT_EQ(view.countries, (StringArray{"K", "JA"}));
  EXPECT_EQ(view.areas[0], (StringArray{"K6"}));
  EXPECT_TRUE(view.areas[1].empty());
  EXPECT_EQ(view.areas[2], (StringArray{"JA1"}));
  EXPECT_EQ(view.contestYear, "2021");

  // Off the six bands the band stays and the lists are empty; the panel keeps the band too.
  view = state.TakeCycleView("", -1);
  EXPECT_EQ(view.currentBand, k20m);
  EXPECT_TRUE(view.prefixes.empty());
  EXPECT_TRUE(view.countries.empty());
  EXPECT_EQ(state.TakePanelView().currentBand, k20m);

  view = state.TakeCycleView("", k80m);
  EXPECT_EQ(view.prefixes, (StringArray{"QQ1"}));
}

TEST_F(WindowViews, ARemovalResetsTheLampsUntilTheAreaListsAreRebuilt) {
  Add({});
  EXPECT_FALSE(state.TakeCycleView("", k20m).resetAreas);
  Remove({.call = "QQ9Z"});  // not in the log
  EXPECT_FALSE(state.TakeCycleView("", k20m).resetAreas);
  Remove({});
  // A cycle that ends early takes nothing: the next full ones reset the lamps, as long as the
  // lists may still hold the removed QSO's area...
  state.SetCurrentCall("QQ");
  EXPECT_TRUE(state.TakeCycleView("", k20m).resetAreas);
  EXPECT_TRUE(state.TakeCycleView("", k20m).resetAreas);
  // ... and once more after a result request has rebuilt them, then no more.
  state.GetResult(nullptr);
  EXPECT_TRUE(state.TakeCycleView("", k20m).resetAreas);
  EXPECT_FALSE(state.TakeCycleView("", k20m).resetAreas);
}

TEST_F(WindowViews, ShortCallIsStoredAndLeavesTheRows) {
  Add({.call = "QQ1A", .time = At(10, 5)});
  state.TakeCycleView("QQ1A", k20m);
  state.SetCurrentCall("QQ");
  const PanelView panel = state.TakePanelView();
  EXPECT_EQ(panel.currentCall, "QQ");
  EXPECT_EQ(panel.workedBeforeRows[3][2], "10:05");
}

TEST_F(WindowViews, EveryRunArmsTheNextRefresh) {
  seams.setupOpen = true;
  state.CheckCall({.call = "QQ1A", .mode = "RTTY", .prefix = "QQ1", .band = "20m"});
  EXPECT_EQ(state.RefreshArmed(), 0);
  EXPECT_EQ(seams.refreshes, 1);
  state.ArmRefresh();
  EXPECT_EQ(state.RefreshArmed(), 1);
}

// Prefixes in log order, with bytes above 127 (code page 1251 letters sort after ASCII).
class PanelPrefixes : public WindowViews {
 protected:
  void SetUp() override {
    WindowViews::SetUp();
    int n = 0;
    for (const char* prefix : {"ZZ1", kHigh, "AA1", "zz1", "A1"}) {
      Add({.call = "QQ" + std::to_string(n++), .band = "20m", .prefix = prefix});
    }
    Result();
  }
  static constexpr const char* kHigh = "\xD0\xC0" "1";
  const StringArray kSorted{"A1", "AA1", "ZZ1", "zz1", kHigh};
};

TEST_F(PanelPrefixes, ShowsTheBandsPrefixesSortedAndLeavesTheSharedListSorted) {
  EXPECT_TRUE(state.TakePanelView().prefixes.empty());  // no band yet
  state.TakeCycleView("", k20m);
  const PanelView panel = state.TakePanelView();
  EXPECT_EQ(panel.currentBand, k20m);
  EXPECT_EQ(panel.prefixes, kSorted);
  EXPECT_EQ(state.Unlocked().bandPrefixes[3], kSorted);
  EXPECT_EQ(state.TakeCycleView("", k20m).prefixes, kSorted);
  // While a call is typed the panel shows rows, no prefixes.
  state.TakeCycleView("QQ1", k20m);
  EXPECT_TRUE(state.TakePanelView().prefixes.empty());
}

TEST_F(PanelPrefixes, AListReplacedWhileSortingIsNotOverwritten) {
  state.TakeCycleView("", k20m);
  const PanelView panel = state.TakePanelView([&] {
    Add({.call = "QQ9", .band = "20m", .prefix = "B1"});
    Result();
  });
  EXPECT_EQ(panel.prefixes, kSorted);
  EXPECT_EQ(state.Unlocked().bandPrefixes[3],
            (StringArray{"ZZ1", kHigh, "AA1", "zz1", "A1", "B1"}));
  // The next paint sorts the new list.
  EXPECT_EQ(state.TakePanelView().prefixes,
            (StringArray{"A1", "AA1", "B1", "ZZ1", "zz1", kHigh}));
}

}  // namespace
}  // namespace qvt
