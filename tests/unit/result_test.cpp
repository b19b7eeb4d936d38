/*
 * Checks the result report a contest state builds from its log, as plain text and, after
 * SetVersion, as HTML. Most tests start from a reset fixture, add QSOs and search the returned
 * text for exact rows, so tabs, padding and CRLF line ends all matter. Besides the text, tests
 * read the state's unlocked fields (sorted bands, per-band prefixes, areas and countries, claimed
 * score) and the Claimed key written to Plugins\QVT.ini. GoldenResult compares whole reports with
 * stored files, which QVT_UPDATE_GOLDEN rewrites.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "platform/profile.h"
#include "reports/result_builder.h"
#include "test_support.h"

namespace qvt {
namespace {

using testing::ContestFixture;
using Qso = ContestFixture::Qso;

class ResultText : public ContestFixture, public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  // Minutes count from 09:00 on 14 March 2021, so Minute(60) is 10:00:00 and Minute(65, 30) is
  // 10:05:30.
  static platform::OleDateTime Minute(int minute, int second = 0) {
    return At(2021, 3, 14, 9 + minute / 60, minute % 60, second);
  }
  std::string Claimed() {
    return platform::ReadProfileText(dir.File("Plugins\\QVT.ini"), "Settings", "Claimed", "<none>");
  }
};

TEST_F(ResultText, EmptyLogHasTitleZeroTotalsAndNoRateBlock) {
  // n starts at 5 so the expected -1 shows that GetResult wrote it.
  int n = 5;
  const std::string text = state.GetResult(&n);
  EXPECT_EQ(n, -1);
  EXPECT_EQ(text,
            "\t   QVT Contest 13.03-14.03.2021 \r\n\t       Contestant: ZZ9ZZ\r\nBand\tQSOs\tPoints\tPrefix\r\n"
            "Total\t 0\t 0\t 0\r\nDupe\t 0\r\nBad QSO\t 0\r\n\r\nScore: 0*0 = 0\r\n");
  // Even an empty log leaves a claimed score of 0 in the ini file.
  EXPECT_EQ(Claimed(), "0");
}

TEST_F(ResultText, PointsForMembersAndCountries) {
  const struct {
    int clubMember;
    const char* country;
    const char* received;
    int points;
  } cases[] = {
      {1, "DL", "12/M", 7}, {1, "DL", "12", 3}, {1, "K", "12/M", 8}, {1, "K", "12", 4},
      {0, "DL", "12/M", 3}, {0, "DL", "12", 1}, {0, "K", "12/M", 4}, {0, "K", "12", 2},
      {0, "K", "/M12", 2},  // "/M" at the start is no member's number
      {0, "dl", "12", 2},   // countries compare exactly
  };
  for (const auto& c : cases) {
    // A fresh fixture per case keeps the log to one QSO, so the 20m row and Last QSO points both
    // equal that QSO's points.
    ContestFixture f;
    f.Reset();
    f.state.SetClubMember(c.clubMember);
    f.Add({.rcvd = c.received, .country = c.country});
    const std::string text = f.Result();
    // A row is band, QSOs, points and prefixes, each value after a tab and a space.
    const std::string row = "20m\t 1\t " + std::to_string(c.points) + "\t 1\r\n";
    EXPECT_NE(text.find(row), std::string::npos) << c.clubMember << c.country << c.received << "\n" << text;
    EXPECT_NE(text.find("Last QSO points: " + std::to_string(c.points) + "\r\n"), std::string::npos);
  }
}

TEST_F(ResultText, SortsBandsLargestFirstAndKeepsTheOrder) {
  for (const char* band : {"10m", "80m", "20m", "40m", "15m", "20M"}) {
    Add({.call = std::string("A") + band, .band = band});
  }
  const std::string text = Result();
  // 20m and 20M sit in log order between 40m and 15m.
  EXPECT_EQ(state.Unlocked().loggedBands, (StringArray{"80m", "40m", "20m", "20M", "15m", "10m"}));
  EXPECT_LT(text.find("80m\t"), text.find("40m\t"));
  EXPECT_LT(text.find("20M\t"), text.find("15m\t"));
  // In the expected order the four-character names lead and 2m comes last.
  StringArray withLongBand{"80m", "160m", "2m", "70cm"};
  SortBands(withLongBand);
  EXPECT_EQ(withLongBand, (StringArray{"70cm", "160m", "80m", "2m"}));
}

TEST_F(ResultText, CountsDupesAndMultipliersPerBandAndSkipsEmptyCalls) {
  Add({.call = "A1", .band = "20m", .prefix = "P1"});
  Add({.call = "A1", .band = "20m", .prefix = "P1"});  // duplicate
  Add({.call = "A2", .band = "20m", .prefix = "P1"});
  Add({.call = "A3", .band = "40m", .prefix = "P1"});
  Add({.call = "", .band = "40m", .prefix = "P9"});    // counts nowhere
  Add({.call = "", .band = "40m", .prefix = "P9"});    // an empty-call duplicate: not even a dupe
  const std::string text = Result();
  // 20m counts A1 and A2 (the second A1 is the dupe) and 40m counts A3; P1 counts once per band,
  // so the multiplier is 2 and the score 3*2 = 6.
  EXPECT_NE(text.find("40m\t 1\t 1\t 1\r\n20m\t 2\t 2\t 1\r\nTotal\t 3\t 3\t 2\r\nDupe\t 1\r\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("Score: 3*2 = 6\r\n"), std::string::npos);
  // Slot 3 is 20m and slot 2 is 40m, as the country test below also shows.
  EXPECT_EQ(state.Unlocked().bandPrefixes[3], (StringArray{"P1"}));
  EXPECT_EQ(state.Unlocked().bandPrefixes[2], (StringArray{"P1"}));
  EXPECT_EQ(Claimed(), "6");
  EXPECT_EQ(state.Unlocked().claimedScore, 6);
}

TEST_F(ResultText, RateWindowsEndHalfASecondShortOfTheirLength) {
  // Reference: the last reported QSO at 10:00:00.
  const struct {
    int minute;
    int second;
    int inHour;
    int inTen;
  } cases[] = {
      {0, 1, 1, 0},    // 3599 s before: in the hour
      {0, 0, 0, 0},    // 3600 s before
      {50, 1, 1, 1},   // 599 s before
      {50, 0, 1, 0},   // 600 s before
      {61, 0, 1, 1},   // after the reference counts in both
  };
  for (const auto& c : cases) {
    ContestFixture f;
    f.Reset();
    // A1 sits at the case's offset before A2, the reference at 10:00:00.
    f.Add({.call = "A1", .time = Minute(c.minute, c.second)});
    f.Add({.call = "A2", .time = Minute(60)});
    const std::string text = f.Result();
    // The bracketed figure is six times the ten-minute count: one QSO in the window reads 6, two
    // read 12.
    const std::string qsoRate = "QSO rate: " + std::to_string(1 + c.inHour) + " (" +
                                std::to_string(6 * (1 + c.inTen)) + ") per hour\r\n";
    EXPECT_NE(text.find(qsoRate), std::string::npos) << c.minute << ":" << c.second << "\n" << text;
  }
  std::int64_t m = 0;
  // 599.5 s rounds to 600 s, 599.4 s to 599 s.
  EXPECT_TRUE(ElapsedMinutes(599.5 / 86400.0, 0.0, m));
  EXPECT_EQ(m, 10);
  EXPECT_TRUE(ElapsedMinutes(599.4 / 86400.0, 0.0, m));
  EXPECT_EQ(m, 9);
  EXPECT_TRUE(ElapsedMinutes(3599.4 / 86400.0, 0.0, m));
  EXPECT_EQ(m, 59);
  EXPECT_TRUE(ElapsedMinutes(3599.5 / 86400.0, 0.0, m));
  EXPECT_EQ(m, 60);
  // A NaN time makes the call report failure.
  EXPECT_FALSE(ElapsedMinutes(std::nan(""), 0.0, m));
}

TEST_F(ResultText, SingleQsoShowsItsPointsAndSixTimesTheTenMinuteRate) {
  Add({.country = "K"});
  const std::string text = Result();
  // One QSO worth 2 points: the ten-minute figures become 1*6 = 6 QSOs and 2*6 = 12 points per
  // hour.
  EXPECT_NE(text.find("Last QSO points: 2\r\nQSO rate: 1 (6) per hour\r\nPoints rate: 2 (12) per hour\r\n"),
            std::string::npos)
      << text;
}

TEST_F(ResultText, LastQsoPointsComeFromTheLatestCountedQsoOnTheLastBand) {
  Add({.call = "A1", .band = "20m", .country = "K"});   // 2 points
  Add({.call = "A2", .band = "40m", .country = "DL"});  // 1 point
  Add({.call = "A1", .band = "20m", .country = "DL"});  // duplicate, reported last
  // The dupe on 20m comes last, yet the first A1's 2 points are shown, not the dupe's 1.
  EXPECT_NE(Result().find("Last QSO points: 2\r\n"), std::string::npos);
  ContestFixture f;
  f.Reset();
  f.Add({.call = "A1", .band = "20m"});
  // An empty call on the last band leaves nothing counted there, so 0 is shown, not A1's points.
  f.Add({.call = "", .band = "40m"});
  EXPECT_NE(f.Result().find("Last QSO points: 0\r\n"), std::string::npos);
}

TEST_F(ResultText, CountsBadQsoLinesButNotDupesOrTheTitle) {
  Add({.band = "160m"});
  Add({.mode = "BPSK31"});
  Add({});
  Add({});  // duplicate line
  // The 160m and BPSK31 QSOs give Bad QSO 2; the repeated empty QSO only raises Dupe.
  EXPECT_NE(Result().find("Dupe\t 1\r\nBad QSO\t 2\r\n"), std::string::npos);
  // Lines that only begin with a marker still count; an empty line counts too.
  dir.Write("BadQSO_StatsKMNQ_14_03_2021.txt", "QVT Contest UBN file\r\nDUPE x\r\nUBN\r\n\r\nx DUPE\r\n");
  EXPECT_EQ(Result().find("Bad QSO\t 3\r\n") != std::string::npos, true);
  std::filesystem::remove(dir.File("BadQSO_StatsKMNQ_14_03_2021.txt"));
  // With the file gone the count is 0 again, so each call reads the file anew.
  EXPECT_NE(Result().find("Bad QSO\t 0\r\n"), std::string::npos);
}

// Lines of a bad-QSO file with CR alone as line end (a file an editor saved so) count each.
TEST_F(ResultText, CountsBadQsoLinesWhateverTheirLineEnds) {
  const struct {
    const char* file;
    int bad;
  } cases[] = {
      {"QVT Contest UBN file\r\nQSO: a\r\nQSO: b\r\n", 2},
      {"QVT Contest UBN file\nQSO: a\nQSO: b\n", 2},
      {"QVT Contest UBN file\rQSO: a\rQSO: b\r", 2},
      {"QVT Contest UBN file\rQSO: a\r\nQSO: b\nQSO: c   DUPE !!!", 2},
  };
  for (const auto& c : cases) {
    dir.Write("BadQSO_StatsKMNQ_14_03_2021.txt", c.file);
    EXPECT_NE(Result().find("Bad QSO\t " + std::to_string(c.bad) + "\r\n"), std::string::npos)
        << c.file;
  }
}

// The own call in the title: a line break or a tab in it is a blank, so the title stays one line.
TEST_F(ResultText, ControlCharactersInTheOwnCallAreBlanksInTheTitle) {
  Reset("QQ\r\n9X");
  Add({});
  const std::string text = Result();
  // CR and LF each become a blank, giving two blanks between QQ and 9X.
  EXPECT_NE(text.find("Contestant: QQ  9X\r\n"), std::string::npos) << text;
  Reset("QQ9X");
  Add({});
  const std::string plain = Result();
  // Equal CR and LF counts against a plain call show the title gained no line.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), std::count(plain.begin(), plain.end(), '\n'));
  EXPECT_EQ(std::count(text.begin(), text.end(), '\r'), std::count(plain.begin(), plain.end(), '\r'));
}

TEST_F(ResultText, CabrilloRunHasNoRateBlock) {
  Add({});
  // Set directly on the unlocked state, with no reset in between.
  state.Unlocked().cabrilloRun = 1;
  const std::string text = Result();
  EXPECT_EQ(text.find("Last QSO points"), std::string::npos);
  EXPECT_EQ(seams.messages.size(), 1u);
  EXPECT_EQ(seams.messages[0].text, "File produced: .log");  // no header step ran: no stem
  EXPECT_EQ(seams.messages[0].caption, "Output");
}

TEST_F(ResultText, PostsARefreshOnlyWhenArmedAndTheSetupWindowIsOpen) {
  Result();
  EXPECT_EQ(seams.refreshes, 0);
  seams.setupOpen = true;
  Result();
  Result();
  // Two calls with the window open post once and leave refreshArmed at 0.
  EXPECT_EQ(seams.refreshes, 1);
  EXPECT_EQ(state.Unlocked().refreshArmed, 0);
}

TEST_F(ResultText, FillsTheCallAreasOfEachBandOncePerKey) {
  Add({.call = "W6AA", .band = "20m", .prefix = "W6", .country = "K"});
  Add({.call = "K6BB", .band = "20m", .prefix = "K6", .country = "K"});
  Add({.call = "VA3C", .band = "20m", .prefix = "VA3", .country = "VE"});
  Add({.call = "JA1D", .band = "20m", .prefix = "JA1", .country = "JA"});
  Add({.call = "JA1D", .band = "20m", .prefix = "JA1", .country = "JA"});  // duplicate: not counted
  Add({.call = "VK4E", .band = "40m", .prefix = "VK4", .country = "VK"});
  Result();
  const auto& areas = state.Unlocked().bandAreas;
  // One area per key and band slot: for 20m the first key holds K6 alone though W6 was logged
  // first, and VA3C's area appears as VE3.
  EXPECT_EQ(areas[0][3], (StringArray{"K6"}));
  EXPECT_EQ(areas[1][3], (StringArray{"VE3"}));
  EXPECT_EQ(areas[2][3], (StringArray{"JA1"}));
  // VK4E went to 40m, so the fourth key's 20m slot stays empty.
  EXPECT_TRUE(areas[3][3].empty());
  EXPECT_EQ(areas[3][2], (StringArray{"VK4"}));
}

TEST_F(ResultText, ListsTheCountriesOfEachBandOnceInLogOrder) {
  Add({.call = "A1", .band = "20m", .country = "K"});
  Add({.call = "A1", .band = "20m", .country = "VE"});  // duplicate: not counted
  Add({.call = "A2", .band = "20m", .country = "JA"});
  Add({.call = "A3", .band = "20m", .country = "K"});
  Add({.call = "", .band = "20m", .country = "ZL"});    // counts nowhere
  Add({.call = "A4", .band = "40m", .country = "VK"});
  Result();
  const auto& countries = state.Unlocked().bandCountries;
  // K appears once in first-seen order; neither the dupe's VE nor the empty call's ZL is listed.
  EXPECT_EQ(countries[3], (StringArray{"K", "JA"}));
  EXPECT_EQ(countries[2], (StringArray{"VK"}));
  EXPECT_TRUE(countries[1].empty());
}

TEST_F(ResultText, ABandNameInAnotherCaseTakesOverTheSlotBeforeIt) {
  Add({.call = "A1", .band = "20m", .prefix = "P1"});
  Add({.call = "A2", .band = "20M", .prefix = "P2"});
  Result();
  // 20M follows 20m, so P2 replaces P1 in slot 3 instead of joining it.
  EXPECT_EQ(state.Unlocked().bandPrefixes[3], (StringArray{"P2"}));
}

TEST_F(ResultText, ScoreBeyondThirtyTwoBitsIsWrittenWhole) {
  // 70000 QSOs with distinct prefixes, 8 points each: 560000 * 70000 = 39200000000.
  state.SetClubMember(1);
  for (int i = 0; i < 70000; ++i) {
    const std::string id = std::to_string(i);
    Add({.call = "C" + id, .rcvd = "1/M", .prefix = "P" + id, .country = "K"});
  }
  const std::string text = Result();
  EXPECT_NE(text.find("Score: 560000*70000 = 39200000000\r\n"), std::string::npos);
  EXPECT_EQ(Claimed(), "39200000000");
  state.SetVersion();
  // The HTML score row puts blanks around the operators.
  EXPECT_NE(Result().find("<center>560000 * 70000 = 39200000000</center>"), std::string::npos);
}

// A small log over all five bands and both modes, byte for byte.
class GoldenResult : public ResultText {
 protected:
  void SetUp() override {
    // Ten QSOs with a dupe (DL1AA again on 20m), an empty call and a "/M12" number that earns no
    // /M bonus.
    Reset("ZZ9ZZ", "DL");
    Add({.call = "DL1AA", .time = Minute(0), .band = "20m", .rcvd = "001", .prefix = "DL1", .country = "DL"});
    Add({.call = "K1ABC", .time = Minute(5), .band = "20m", .rcvd = "012/M", .prefix = "K1", .country = "K"});
    Add({.call = "DL1AA", .time = Minute(10), .band = "20m", .rcvd = "001", .prefix = "DL1", .country = "DL"});
    Add({.call = "JA1XYZ", .time = Minute(20), .hz = 7040100, .mode = "BPSK63", .band = "40m", .rcvd = "5", .prefix = "JA1", .country = "JA"});
    Add({.call = "DL1AA", .time = Minute(30), .hz = 7080000, .band = "40m", .rcvd = "002", .prefix = "DL1", .country = "DL"});
    Add({.call = "K2XX", .time = Minute(40), .hz = 3580000, .band = "80m", .rcvd = "77", .prefix = "K2", .country = "K"});
    Add({.call = "", .time = Minute(45), .hz = 3580000, .band = "80m", .rcvd = "78", .prefix = "", .country = ""});
    Add({.call = "G4ABC", .time = Minute(50), .hz = 28080000, .mode = "BPSK63", .band = "10m", .rcvd = "3", .prefix = "G4", .country = "G"});
    Add({.call = "OK1Z", .time = Minute(55), .hz = 1840000, .band = "160m", .rcvd = "4", .prefix = "OK1", .country = "OK"});
    Add({.call = "VE3AB", .time = Minute(58), .hz = 21080000, .band = "15m", .rcvd = "/M12", .prefix = "VE3", .country = "VE"});
  }

  void ExpectGolden(const std::string& name, const std::string& text) {
    const std::string path = std::string(QVT_SOURCE_DIR) + "/tests/golden/results/" + name;
    // With QVT_UPDATE_GOLDEN set the file is rewritten first, so the comparison passes; the
    // "<missing ...>" text makes an absent file fail with its path shown.
    if (std::getenv("QVT_UPDATE_GOLDEN") != nullptr) platform::WriteBinaryFile(path, text);
    EXPECT_EQ(text, platform::ReadBinaryFile(path).value_or("<missing " + path + ">"));
  }
};

TEST_F(GoldenResult, PlainText) { ExpectGolden("multiband.txt", Result()); }

TEST_F(GoldenResult, Html) {
  state.SetVersion();
  const std::string text = Result();
  // rfind at 0 checks the prefix only; the HTML form holds no newline at all.
  EXPECT_EQ(text.rfind("<html><head><style>", 0), 0u);
  EXPECT_EQ(text.substr(text.size() - 14), "</body></html>");
  EXPECT_EQ(text.find('\n'), std::string::npos);
  ExpectGolden("multiband.html", text);
}

TEST_F(GoldenResult, ClubMemberPlainText) {
  state.SetClubMember(1);
  ExpectGolden("multiband-member.txt", Result());
}

TEST(ResultHtml, EmptyLogHasEveryRowWithZeros) {
  ContestFixture f;
  f.Reset();
  f.state.SetVersion();
  // Even an empty log gets every summary row and both rate rows, filled with zeros.
  EXPECT_EQ(f.Result(),
            std::string("<html><head><style>table{ width:100%; }table, th, td{ border: 1px solid black; "
                        "border-collapse: collapse; }th, td{ padding: 1px; text-align: middle; }th,td{ "
                        "background-color: #fffac6; color: black}</style></head><body>") +
                "<center><b>    QVT Contest 13.03-14.03.2021</b></center><center>Contestant:  <b>ZZ9ZZ</center></b><table>"
                "<tr><th> Band</th><th> QSOs</th><th> Points</th><th> Prefix</th></tr>"
                "<tr><th> <center>Total</center></th><td><center>0</center></td><td><center>0</center></td><td><center>0</center></td></tr>"
                "<tr><th> <center>Dupe</center></th><td><center>0</center></td><td colspan=8> </td></tr>"
                "<tr><th> <center>Bad QSO</center></th><td><center>0</center></td><td colspan=8> </td></tr>"
                "<tr><th>Score:</th><td colspan=9><center>0 * 0 = 0</center></td></tr>"
                "<tr><th>Last QSO points:</small></th><td colspan=9><center>    0</center></td></tr>"
                "<th colspan=10><center>Rate</center></th></tr>"
                "<tr><th> Hourly (10min/1 hour) QSO rate: </th><td colspan=9><center>    0 /0</center></td></tr>"
                "<tr><th> Hourly (10min/1 hour) pts rate: </th><td colspan=9><center>    0 /0</center></td></tr>"
                "</table></body></html>");
}

}  // namespace
}  // namespace qvt
