#include <gtest/gtest.h>

#include <algorithm>

#include "test_support.h"

namespace qvt {
namespace {

using testing::ContestFixture;
using Qso = ContestFixture::Qso;

constexpr const char* kHeader = "QVT Contest UBN file\r\n";

class Intake : public ContestFixture, public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
};

TEST_F(Intake, RejectsWithOneLineForTheFirstFailedCheck) {
  const struct {
    Qso qso;
    const char* line;
  } cases[] = {
      {{.band = "160m"}, "QSO:  14080  RTTY  2021-03-14 0935  ZZ9ZZ  599  001  QQ1A  579  005   WRONG BAND !!!"},
      // Band first: a 160 m QSO in a wrong mode without numbers gets the band line only.
      {{.mode = "BPSK31", .band = "160m", .sent = "", .rcvd = ""},
       "QSO:  14080  BPSK31  2021-03-14 0935  ZZ9ZZ  599    QQ1A  579     WRONG BAND !!!"},
      {{.mode = "BPSK31"}, "QSO:  14080  BPSK31  2021-03-14 0935  ZZ9ZZ  599  001  QQ1A  579  005   WRONG MODE !!!"},
      {{.rcvd = ""}, "QSO:  14080  RTTY  2021-03-14 0935  ZZ9ZZ  599  001  QQ1A  579     NO RX NUMBER !!!"},
      // An empty number sent is rejected the same way.
      {{.sent = ""}, "QSO:  14080  RTTY  2021-03-14 0935  ZZ9ZZ  599    QQ1A  579  005   NO RX NUMBER !!!"},
      // An empty own call still gets its separators.
      {{.band = "40M ", .own = ""}, "QSO:  14080  RTTY  2021-03-14 0935    599  001  QQ1A  579  005   WRONG BAND !!!"},
  };
  for (const auto& c : cases) {
    Reset();
    EXPECT_EQ(Add(c.qso), 0);
    EXPECT_EQ(BadQsoFile(), std::string(kHeader) + c.line + "\r\n");
    EXPECT_TRUE(state.Unlocked().qsoLog.empty());
    EXPECT_TRUE(state.Unlocked().loggedBands.empty());
  }
}

TEST_F(Intake, StoresAcceptedQsosWithTheirFields) {
  EXPECT_EQ(Add({.hz = 14080999, .mode = "rtty", .band = "20M"}), 1);
  const CInfo& r = state.Unlocked().qsoLog.at(0);
  EXPECT_EQ(r.m_freqKHz, 14080u);  // the fraction of a kHz is dropped
  EXPECT_EQ(r.m_band, "20M");
  EXPECT_EQ(r.m_mode, "rtty");
  EXPECT_EQ(r.m_exchSent, "001");
  EXPECT_EQ(r.m_exchReceived, "005");
  EXPECT_EQ(r.m_rstSent, "599");
  EXPECT_EQ(r.m_rstReceived, "579");
  EXPECT_EQ(r.m_prefix, "QQ1");
  EXPECT_EQ(r.m_country, "DL");
  EXPECT_EQ(r.m_excluded, 0);
  EXPECT_EQ(BadQsoFile(), kHeader);
}

TEST_F(Intake, MarksDuplicatesOnlyForTheSameCallBandAndMode) {
  EXPECT_EQ(Add({}), 1);
  EXPECT_EQ(Add({.band = "40m"}), 1);
  EXPECT_EQ(Add({.mode = "BPSK63"}), 1);
  EXPECT_EQ(Add({.call = "qq1a"}), 1);
  EXPECT_EQ(Add({.mode = "rtty"}), 1);
  EXPECT_EQ(Add({.time = At(2021, 3, 14, 10, 1), .sent = "007"}), 1);
  const auto& log = state.Unlocked().qsoLog;
  ASSERT_EQ(log.size(), 6u);
  for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(log[i].m_dupes, 0) << i;
  EXPECT_EQ(log[5].m_excluded, 1);
  EXPECT_EQ(log[5].m_dupes, 1);
  EXPECT_EQ(BadQsoFile(), std::string(kHeader) +
                              "QSO:  14080  RTTY  2021-03-14 1001  ZZ9ZZ  599  007  QQ1A  579  005   DUPE !!!\r\n");
}

// A duplicate is not scored: whatever prefix, country or call area it comes with, it adds no
// multiplier and no entry to its band's lists, from the moment it is reported. The same call in
// the other mode is no duplicate and adds what it brings.
TEST_F(Intake, ADuplicateAddsNoMultiplierWhateverPrefixItBrings) {
  const struct {
    const char* what;
    Qso second;  // reported after {.call = "QQ1A", .prefix = "QQ1", .country = "DL"} on 20m RTTY
    const char* totals;
    StringArray prefixes;
    StringArray countries;
    StringArray areasK;
  } cases[] = {
      {"duplicate, another prefix", {.prefix = "QQ9"}, "Total\t 1\t 1\t 1\r\n", {"QQ1"}, {"DL"}, {}},
      {"duplicate, another prefix, country and call area",
       {.prefix = "W6", .country = "K"}, "Total\t 1\t 1\t 1\r\n", {"QQ1"}, {"DL"}, {}},
      {"duplicate in the mode's other letter case", {.mode = "rtty", .prefix = "QQ9"},
       "Total\t 2\t 2\t 2\r\n", {"QQ1", "QQ9"}, {"DL"}, {}},
      {"other mode, another prefix", {.mode = "BPSK63", .prefix = "W6", .country = "K"},
       "Total\t 2\t 3\t 2\r\n", {"QQ1", "W6"}, {"DL", "K"}, {"K6"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Reset();
    ASSERT_EQ(Add({}), 1);
    ASSERT_EQ(Add(c.second), 1);
    const std::string text = Result();
    EXPECT_NE(text.find(c.totals), std::string::npos) << text;
    const ContestData& data = state.Unlocked();
    EXPECT_EQ(data.bandPrefixes[3], c.prefixes);
    EXPECT_EQ(data.bandCountries[3], c.countries);
    EXPECT_EQ(data.bandAreas[0][3], c.areasK);
  }
}

TEST_F(Intake, ListsBandsOnceInFirstSeenOrderComparedExactly) {
  Add({.call = "A1", .band = "20m"});
  Add({.call = "A2", .band = "40m"});
  Add({.call = "A3", .band = "20m"});
  Add({.call = "A4", .band = "20M"});
  Add({.call = "A5", .band = "160m"});
  EXPECT_EQ(state.Unlocked().loggedBands, (StringArray{"20m", "40m", "20M"}));
}

TEST_F(Intake, ClubMemberStoresSlashMButWritesTheNumberAsPassed) {
  state.SetClubMember(1);
  Add({});
  Add({});
  EXPECT_EQ(state.Unlocked().qsoLog.at(0).m_exchSent, "001/M");
  EXPECT_EQ(BadQsoFile(), std::string(kHeader) +
                              "QSO:  14080  RTTY  2021-03-14 0935  ZZ9ZZ  599  001  QQ1A  579  005   DUPE !!!\r\n");
}

TEST_F(Intake, RecordsTheCallAreaOfFourCountries) {
  const struct {
    const char* country;
    const char* prefix;
    int k, ve, ja, vk;
  } cases[] = {
      {"K", "W6", 6, -1, -1, -1},   {"VE", "VA3", -1, 3, -1, -1}, {"JA", "JA10", -1, -1, 0, -1},
      {"VK", "VK", -1, -1, -1, -1}, {"k", "W6", -1, -1, -1, -1},  {"DL", "DL1", -1, -1, -1, -1},
      {"VK", "VK4X", -1, -1, -1, 4},
  };
  for (const auto& c : cases) {
    Reset();
    Add({.prefix = c.prefix, .country = c.country});
    const CInfo& r = state.Unlocked().qsoLog.at(0);
    EXPECT_EQ(r.m_areaK, c.k) << c.country << c.prefix;
    EXPECT_EQ(r.m_areaVE, c.ve) << c.country << c.prefix;
    EXPECT_EQ(r.m_areaJA, c.ja) << c.country << c.prefix;
    EXPECT_EQ(r.m_areaVK, c.vk) << c.country << c.prefix;
  }
}

TEST(IntakeBeforeReset, StoresQsosButWritesNoLines) {
  ContestFixture f;
  EXPECT_EQ(f.Add({.band = "160m"}), 0);
  EXPECT_EQ(f.Add({}), 1);
  EXPECT_EQ(f.Add({}), 1);
  EXPECT_EQ(f.state.Unlocked().qsoLog.size(), 2u);
}

class Removal : public Intake {};

TEST_F(Removal, TakesOutOnlyTheFirstIdenticalRecordAndPostsARefresh) {
  seams.setupOpen = true;
  Add({.sent = "001"});
  Add({.sent = "002"});
  Add({.call = "QQ2B", .sent = "003"});
  state.Unlocked().refreshArmed = 0;
  EXPECT_EQ(Remove({}), 1);
  const auto& log = state.Unlocked().qsoLog;
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].m_exchSent, "002");
  EXPECT_EQ(seams.refreshes, 1);
  EXPECT_EQ(state.Unlocked().areasResetPending, 1);
  EXPECT_EQ(state.Unlocked().refreshArmed, 1);
}

TEST_F(Removal, MatchesCallBandModeAndTimeExactly) {
  Add({});
  const Qso others[] = {{.call = "qq1a"}, {.mode = "rtty"}, {.band = "20M"},
                        {.time = At(2021, 3, 14, 9, 35, 1)}};
  for (const auto& q : others) EXPECT_EQ(Remove(q), 1);
  EXPECT_EQ(state.Unlocked().qsoLog.size(), 1u);
  EXPECT_EQ(state.Unlocked().areasResetPending, 0);
}

TEST_F(Removal, DropsTheBadLinesOfTheRemovedQsoOnly) {
  Add({.band = "160m"});                                           // rejected, same minute
  Add({.call = "QQ1AB", .band = "160m"});                          // longer call, same minute
  Add({.call = "QQ2Z", .band = "160m", .sent = "0935"});           // number equal to the time
  Add({.time = At(2021, 3, 14, 10, 0), .band = "160m"});           // another minute
  Add({});
  Add({.time = At(2021, 3, 13, 9, 35, 30)});                       // duplicate: same hour-minute
  EXPECT_EQ(Remove({.band = "160m"}), 1);
  EXPECT_EQ(BadQsoFile(),
            std::string(kHeader) +
                "QSO:  14080  RTTY  2021-03-14 0935  ZZ9ZZ  599  001  QQ1AB  579  005   WRONG BAND !!!\r\n"
                "QSO:  14080  RTTY  2021-03-14 0935  ZZ9ZZ  599  0935  QQ2Z  579  005   WRONG BAND !!!\r\n"
                "QSO:  14080  RTTY  2021-03-14 1000  ZZ9ZZ  599  001  QQ1A  579  005   WRONG BAND !!!\r\n");
  // The record was never in the log; both stored QSOs stay.
  EXPECT_EQ(state.Unlocked().qsoLog.size(), 2u);
}

TEST_F(Removal, RemovingTheLastQsoEmptiesTheBandTables) {
  Add({.call = "A1", .band = "20m"});
  Add({.call = "A2", .band = "40m"});
  Result();
  EXPECT_FALSE(state.Unlocked().bandPrefixes[3].empty());
  EXPECT_FALSE(state.Unlocked().bandCountries[3].empty());
  Remove({.call = "A2", .band = "40m"});
  // Another QSO remains: the band list (sorted by the result) keeps "40m".
  EXPECT_EQ(state.Unlocked().loggedBands, (StringArray{"40m", "20m"}));
  Remove({.call = "A1", .band = "20m"});
  EXPECT_TRUE(state.Unlocked().loggedBands.empty());
  for (const auto& slot : state.Unlocked().bandPrefixes) EXPECT_TRUE(slot.empty());
  for (const auto& slot : state.Unlocked().bandCountries) EXPECT_TRUE(slot.empty());
}

TEST_F(Removal, RecreatesAMissingFileWithItsHeader) {
  std::filesystem::remove(dir.File("BadQSO_StatsKMNQ_14_03_2021.txt"));
  Remove({});
  EXPECT_EQ(BadQsoFile(), kHeader);
}

// A file with CR alone as line end, or without its header (deleted and brought back by hand),
// keeps every line that does not belong to the removed QSO.
TEST_F(Removal, KeepsOtherLinesWhateverTheLineEndsAndWithoutAHeader) {
  const std::string a = "QSO:  14080  RTTY  2021-03-14 0935  ZZ9ZZ  599  001  A1  579  005   DUPE !!!";
  const std::string b = "QSO:  14080  RTTY  2021-03-14 0936  ZZ9ZZ  599  001  B2  579  005   DUPE !!!";
  const struct {
    std::string file;
    std::string after;
  } cases[] = {
      {"QVT Contest UBN file\r" + a + "\r" + b + "\r", "QVT Contest UBN file\r\n" + b + "\r\n"},
      {"QVT Contest UBN file\n" + a + "\n" + b, "QVT Contest UBN file\r\n" + b + "\r\n"},
      {b + "\r\n" + a + "\r\n", "QVT Contest UBN file\r\n" + b + "\r\n"},
      {a + "\r\n" + b + "\r\n", "QVT Contest UBN file\r\n" + b + "\r\n"},
  };
  for (const auto& c : cases) {
    dir.Write("BadQSO_StatsKMNQ_14_03_2021.txt", c.file);
    Remove({.call = "A1"});
    EXPECT_EQ(BadQsoFile(), c.after) << c.file;
  }
}

TEST_F(Removal, KeepsTheIndexesInStepWithTheLog) {
  Add({});
  Remove({});
  // No longer a duplicate once its twin is gone.
  Add({});
  EXPECT_EQ(state.Unlocked().qsoLog.at(0).m_dupes, 0);
  EXPECT_EQ(state.CheckCall({.call = "QQ1A", .mode = "RTTY", .prefix = "QQ1", .band = "20m"}), 0);
  Remove({});
  EXPECT_EQ(state.CheckCall({.call = "QQ1A", .mode = "RTTY", .prefix = "QQ1", .band = "20m"}), 2);
}

}  // namespace
}  // namespace qvt

namespace qvt {
namespace {

// The duplicate index keeps counting right when the modes of one call on a band come and go.
TEST_F(Removal, DuplicatesStayMarkedAcrossModesAddedAndRemoved) {
  using Q = ContestFixture::Qso;
  const Q rtty{.mode = "RTTY"};
  const Q psk{.time = At(2021, 3, 14, 9, 40), .mode = "BPSK63"};
  const Q rtty2{.time = At(2021, 3, 14, 9, 50), .mode = "rtty"};
  Add(rtty);
  Add(psk);
  Add(rtty2);
  Remove(rtty);  // the first mode's only record goes
  Add({.time = At(2021, 3, 14, 10, 0), .mode = "BPSK63"});  // still a duplicate of psk
  Add({.time = At(2021, 3, 14, 10, 5), .mode = "RTTY"});    // no longer a duplicate
  Add({.time = At(2021, 3, 14, 10, 10), .mode = "rtty"});   // a duplicate of rtty2
  const auto& log = state.Unlocked().qsoLog;
  ASSERT_EQ(log.size(), 5u);
  EXPECT_EQ(log[2].m_dupes, 1);
  EXPECT_EQ(log[3].m_dupes, 0);
  EXPECT_EQ(log[4].m_dupes, 1);
  EXPECT_EQ(state.CheckCall({.call = "QQ1A", .mode = "RTTY", .prefix = "QQ1", .band = "20m"}), 0);
}

}  // namespace
}  // namespace qvt

namespace qvt {
namespace {

// Every reported QSO finds the bad-QSO file in place, bad or not: a file deleted mid-contest
// comes back at once (empty: its header was the reset's), and the next bad line lands in it.
// A deleted bad-QSO file comes back with its header, as the reset writes it, so that a later
// removal, which drops the first line as the header, never drops a QSO's line instead.
TEST_F(Intake, EveryReportedQsoRecreatesADeletedBadQsoFileWithItsHeader) {
  const std::string path = dir.File("BadQSO_StatsKMNQ_14_03_2021.txt");
  const std::string header = "QVT Contest UBN file\r\n";
  const std::string a2 =
      "QSO:  14080  RTTY  2021-03-14 0935  ZZ9ZZ  599  001  A2  579  005   WRONG BAND !!!\r\n";
  std::filesystem::remove(path);
  EXPECT_EQ(Add({.call = "A1"}), 1);
  EXPECT_EQ(BadQsoFile(), header);
  std::filesystem::remove(path);
  EXPECT_EQ(Add({.call = "A2", .band = "160m"}), 0);
  EXPECT_EQ(BadQsoFile(), header + a2);
  // A file still there is left as it is.
  EXPECT_EQ(Add({.call = "A3"}), 1);
  EXPECT_EQ(BadQsoFile(), header + a2);
  // Its first line is the header again, so removing A2 keeps it and drops A2's line only.
  EXPECT_EQ(Add({.call = "A4", .time = At(2021, 3, 14, 9, 36), .band = "160m"}), 0);
  Remove({.call = "A2", .band = "160m"});
  EXPECT_EQ(BadQsoFile(),
            header +
                "QSO:  14080  RTTY  2021-03-14 0936  ZZ9ZZ  599  001  A4  579  005   WRONG BAND !!!\r\n");
}

TEST(IntakeBeforeReset, MakesNoBadQsoFile) {
  ContestFixture f;
  EXPECT_EQ(f.Add({}), 1);
  EXPECT_EQ(f.BadQsoFile(), "<missing>");
}

// Removal reads the worked call and the date-time from the line's fixed layout: items with
// blanks in them (two in a row look like a separator) do not hide a line, and other lines stay.
TEST_F(Removal, FindsLinesWhoseItemsHoldBlanks) {
  const struct {
    const char* what;
    Qso qso;  // logged and rejected (or a duplicate), then removed
  } cases[] = {
      {"number sent 0  1", {.band = "160m", .sent = "0  1"}},
      {"mode RTTY with a blank", {.mode = "RTTY "}},
      {"mode with two blanks inside", {.mode = "BP  SK"}},
      {"own call with blanks", {.band = "160m", .own = "ZZ  9"}},
      {"report sent of blanks", {.band = "160m", .rstSent = "   "}},
      {"report and number received with blanks", {.band = "160m", .rcvd = "1  2", .rstRcvd = "5  7"}},
      {"empty number received", {.band = "160m", .rcvd = ""}},
      {"empty own call and number sent", {.band = "160m", .sent = "", .own = ""}},
      {"call equal to the own call", {.call = "ZZ9ZZ", .band = "160m"}},
      {"duplicate with a number 0  1", {.sent = "0  1"}},
      {"invalid date-time, number sent 0  1",
       {.time = platform::OleDateTime(0.0, platform::OleDateTime::Status::kInvalid),
        .band = "160m", .sent = "0  1"}},
      {"null date-time, number sent 0  1",
       {.time = platform::OleDateTime(0.0, platform::OleDateTime::Status::kNull), .band = "160m",
        .sent = "0  1"}},
      {"invalid date-time, duplicate", {.time = platform::OleDateTime(0.0, platform::OleDateTime::Status::kInvalid)}},
      {"call with a line break", {.call = "QQ\r\n1A", .band = "160m"}},
      // A long run of blanks (a long text of control characters) with a null date-time: every
      // separator in it could be the date-time item.
      {"null date-time, own call of 20,000 blanks",
       {.time = platform::OleDateTime(0.0, platform::OleDateTime::Status::kNull), .band = "160m",
        .own = std::string(20000, '\t')}},
      {"duplicate call with a tab", {.call = "QQ\t1A"}},
      {"numbers and mode with line breaks", {.mode = "RT\nTY", .sent = "0\r1", .rcvd = "0\n5"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Reset();
    Add({.call = "QQ1AB", .band = "160m", .sent = "0  1"});                     // another call
    Add({.call = c.qso.call, .time = At(2021, 3, 14, 9, 36), .band = "160m"});  // another minute
    const std::string others = BadQsoFile();
    const int first = Add(c.qso);  // rejected (a line), or kept (none)
    Add(c.qso);                    // a line: rejected again, or a duplicate
    const std::string both = BadQsoFile();
    // One QSO, one line: whatever its texts hold, each line added is one line of the file.
    ASSERT_EQ(std::count(both.begin(), both.end(), '\n'),
              std::count(others.begin(), others.end(), '\n') + (first == 0 ? 2 : 1))
        << both;
    Remove(c.qso);
    EXPECT_EQ(BadQsoFile(), others);
  }
}

}  // namespace
}  // namespace qvt
