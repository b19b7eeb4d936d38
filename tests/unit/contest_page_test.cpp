// The contest page: the replay through a scratch contest state (duplicates decided in time
// order, multipliers in the order worked), the contest period and QSOs far outside it, the page
// of an empty log, safe texts, and the page the Cabrillo export writes beside its log.
#include "reports/contest_page.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/profile.h"
#include "reports/contest_analysis.h"
#include "reports/continents.h"
#include "test_support.h"

namespace qvt {
namespace {

using testing::ContestFixture;
using Qso = ContestFixture::Qso;

// Builds a 20m RTTY record on 14080 kHz from DL with exchanges "1" sent and "2" received; only
// call, time, band and prefix vary between callers, so any difference in duplicates or multipliers
// comes from those four.
CInfo Record(std::string_view call, platform::OleDateTime time, std::string_view band = "20m",
             std::string_view prefix = "QQ1") {
  CInfo r;
  r.m_call = call;
  r.m_time = time;
  r.m_band = band;
  r.m_mode = "RTTY";
  r.m_prefix = prefix;
  r.m_country = "DL";
  r.m_exchSent = "1";
  r.m_exchReceived = "2";
  r.m_freqKHz = 14080;
  return r;
}

// Wraps the records in a log with a fixed own station (S58P in S5) and the period texts the page
// heading shows, moving the records in.
PageLog LogOf(std::vector<CInfo> records) {
  PageLog log;
  log.ownCall = "S58P";
  log.ownCountry = "S5";
  log.contestStartText = "13.03";
  log.contestEndText = "14.03.2021";
  log.records = std::move(records);
  return log;
}

TEST(ContestState, AddRecordDecidesDuplicatesAnewAndNamesNewMultipliers) {
  testing::FakeSeams seams;
  ContestState state(seams);
  state.Unlocked().ownCountry = "S5";
  CInfo first = Record("DL1AA", ContestFixture::At(2021, 3, 13, 12, 0));
  first.m_dupes = 1;  // as marked in another order: the scratch state decides again
  first.m_excluded = 1;
  // DL1AA on 20m brings prefix QQ1 on 20m, a new multiplier, so the call returns true even though
  // the record arrived marked as a duplicate and excluded.
  EXPECT_TRUE(state.AddRecord(first));
  // Same prefix and band as the first QSO: a valid QSO but no new multiplier, so false.
  EXPECT_FALSE(state.AddRecord(Record("DL1AB", ContestFixture::At(2021, 3, 13, 12, 1))));
  // A second DL1AA on 20m is a duplicate and names nothing new.
  EXPECT_FALSE(state.AddRecord(Record("DL1AA", ContestFixture::At(2021, 3, 13, 12, 2))));
  EXPECT_TRUE(state.AddRecord(Record("G4AA", ContestFixture::At(2021, 3, 13, 12, 3), "20m", "G4")));
  // The same call and prefix on 40m is neither a duplicate nor an old multiplier, which shows that
  // multipliers count per band.
  EXPECT_TRUE(state.AddRecord(Record("DL1AA", ContestFixture::At(2021, 3, 13, 12, 4), "40m")));
  const auto& log = state.Unlocked().qsoLog;
  ASSERT_EQ(log.size(), 5u);
  // The scratch state overwrote the first record's preset mark with its own decision and marked
  // only the repeat at index 2.
  EXPECT_EQ(log[0].m_dupes, 0);
  EXPECT_EQ(log[2].m_dupes, 1);
  const ResultFigures f = state.CurrentFigures();
  EXPECT_EQ(f.totalQsos, 4);
  EXPECT_EQ(f.totalDupes, 1);
  // QQ1/20m, G4/20m and QQ1/40m; the score is the points of the four non-duplicate QSOs times
  // these three.
  EXPECT_EQ(f.totalMultipliers, 3);
  EXPECT_EQ(f.score, 8 * 3);
}

TEST(ContestPage, TheReplayTakesTheResultAtEveryHourBoundary) {
  // A QSO in an hour's last minute and one on the next hour's first.
  const auto a = page::Analyse(LogOf({Record("DL1AA", ContestFixture::At(2021, 3, 13, 12, 59)),
                                      Record("DL1AB", ContestFixture::At(2021, 3, 13, 13, 0))}),
                               PageOptions{});
  // Samples fall at 12:00, 13:00 and 14:00: the 12:59 QSO shows first in the 13:00 sample, while
  // the QSO at exactly 13:00 waits for the 14:00 one, so a sample counts only QSOs before its own
  // instant.
  ASSERT_EQ(a.samples.size(), 3u);
  // 2021-03-13 12:00 UTC in Unix seconds, the hour the first QSO falls in.
  const page::UnixSeconds noon = 1615636800;
  EXPECT_EQ(a.samples[0].at, noon);
  EXPECT_EQ(a.samples[0].figures.totalQsos, 0);
  EXPECT_EQ(a.samples[1].at, noon + 3600);
  EXPECT_EQ(a.samples[1].figures.totalQsos, 1);
  EXPECT_EQ(a.samples[2].at, noon + 7200);
  EXPECT_EQ(a.samples[2].figures.totalQsos, 2);
}

TEST(ContestPage, AQsoYearsOffIsNamedAndLeftOutOfTheTimeline) {
  std::vector<CInfo> records;
  for (int m = 0; m < 5; ++m)
    records.push_back(Record("DL" + std::to_string(m) + "AA", ContestFixture::At(2021, 3, 13, 12, m)));
  // Twelve years before the rest, so it falls outside any period the other five QSOs span.
  records.push_back(Record("OK1AA", ContestFixture::At(2009, 1, 1, 0, 0)));
  PageLog log = LogOf(records);
  const auto a = page::Analyse(log, PageOptions{});
  EXPECT_EQ(a.offPeriod.size(), 1u);
  // The gap of years to the stray QSO is not reported as a break in operating.
  EXPECT_TRUE(a.breaks.empty());
  EXPECT_EQ(a.final.totalQsos, 6);  // still counted in the result
  ASSERT_EQ(a.warnings.size(), 1u);
  EXPECT_NE(a.warnings[0].find("outside the contest period"), std::string::npos);
  // The first time shown is the start of the period, not the 2009 QSO.
  EXPECT_EQ(page::TimeText(a.first), "2021-03-13 12:00");
  // The period the export's reset gave rules over the QSOs' own spread.
  log.start = ContestFixture::At(2021, 3, 13, 12, 0);
  // Even with an explicit start and end, the 2009 QSO is still the single one outside.
  log.end = ContestFixture::At(2021, 3, 14, 11, 59);
  EXPECT_EQ(page::Analyse(log, PageOptions{}).offPeriod.size(), 1u);
}

TEST(ContestPeriodOf, TheLongestRunOfQsosWithoutAPauseOfMoreThanTwentyDays) {
  using platform::OleDateTime;
  const auto at = [](int year, int month, int day) { return ContestFixture::At(year, month, day, 12, 0); };
  const struct {
    const char* what;
    std::vector<OleDateTime> times;
    OleDateTime first;
    OleDateTime last;
  } cases[] = {
      {"a QSO a day for 26 days", {}, at(2021, 3, 1), at(2021, 3, 26)},
      {"a weekend and a QSO years before", {at(2009, 1, 1), at(2021, 3, 13), at(2021, 3, 14)},
       at(2021, 3, 13), at(2021, 3, 14)},
      {"a weekend and a QSO a month after", {at(2021, 3, 13), at(2021, 3, 14), at(2021, 4, 20)},
       at(2021, 3, 13), at(2021, 3, 14)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<CInfo> records;
    std::vector<OleDateTime> times = c.times;
    // The first case leaves its times empty so that it can be filled here: March 1 to 26, one day
    // apart, so no pause ever reaches twenty days and the whole run is the period.
    if (times.empty()) {
      for (int d = 1; d <= 26; ++d) times.push_back(at(2021, 3, d));
    }
    for (const auto& t : times) records.push_back(Record("DL1AA", t));
    const ContestPeriod period = ContestPeriodOf(records);
    // Only the day is compared, since every time is at noon.
    EXPECT_EQ(period.start.DayCount(), c.first.DayCount());
    EXPECT_EQ(period.end.DayCount(), c.last.DayCount());
  }
  // With no records there is no run, and the start is left not valid rather than at a made-up
  // date.
  EXPECT_NE(ContestPeriodOf({}).start.GetStatus(), platform::OleDateTime::Status::kValid);
}

TEST(ContestPage, AnEmptyLogGivesAPlainNoQsosPage) {
  PageLog log;
  log.ownCall = "<X>";
  log.source = "from a&b.log";
  const std::string page = ContestPage({log}, PageOptions{});
  EXPECT_EQ(page.rfind("<!DOCTYPE html>", 0), 0u);
  EXPECT_NE(page.find("</html>\n"), std::string::npos);
  EXPECT_NE(page.find("id=\"no-qsos\""), std::string::npos);
  EXPECT_EQ(page.find("<canvas"), std::string::npos);
  // No zero OLE date (which falls in 1899) and no invalid-date text may leak into the page when
  // there are no times.
  EXPECT_EQ(page.find("1899"), std::string::npos);
  EXPECT_EQ(page.find("Invalid"), std::string::npos);
  // The own call appears escaped in the heading and nowhere raw.
  EXPECT_NE(page.find("<h1>&lt;X&gt;: QVT Contest</h1>"), std::string::npos);
  EXPECT_EQ(page.find("<X>"), std::string::npos);
  EXPECT_NE(page.find("&lt;X&gt;"), std::string::npos);
  EXPECT_NE(page.find("a&amp;b.log"), std::string::npos);
}

TEST(Continents, ReadFromTheEntitiesFirstLinesOfTheCountryFile) {
  const auto continents = ContinentsOf(
      "Fed. Rep. of Germany:     14:  28:  EU:   51.00:   -10.00:    -1.0:  DL:\r\n"
      "    DA,DB,DC,=DL0ABC;\r\n"
      "Sicily:                   15:  28:  EU:   37.50:   -14.00:    -1.0:  *IT9:\n"
      "    IT9;\n"
      "Japan:  25:  45:  AS:   36.40:  -138.38:    -9.0:  JA:\r"
      "garbage line: without: the fields\n"
      "Odd:  1:  1:  EUROPE:  0:  0:  0:  XX:\n");
  // Entity lines end in \r\n, \n or a bare \r; prefix lines ending in ";" are skipped, a leading
  // "*" is dropped from the prefix, a line without the fields is ignored, and the entry whose
  // continent is "EUROPE" is left out.
  const std::map<std::string, std::string> expected = {{"DL", "EU"}, {"IT9", "EU"}, {"JA", "AS"}};
  EXPECT_EQ(continents, expected);
  EXPECT_TRUE(ContinentsOf("\x01\x02 no country file").empty());
}

TEST(ContestPage, ContinentsAddUpToTheResult) {
  PageLog log = LogOf({Record("DL1AA", ContestFixture::At(2021, 3, 13, 12, 0)),
                       Record("DL1AB", ContestFixture::At(2021, 3, 13, 12, 1)),
                       Record("JA1AA", ContestFixture::At(2021, 3, 13, 12, 2), "20m", "JA1"),
                       Record("JA1AA", ContestFixture::At(2021, 3, 13, 12, 3), "40m", "JA1")});
  // The country field is what the continent map is looked up by, so these two go to AS and the
  // rest to EU.
  log.records[2].m_country = "JA";
  log.records[3].m_country = "JA";
  log.continents = {{"DL", "EU"}, {"JA", "AS"}};
  const auto a = page::Analyse(log, PageOptions{});
  ASSERT_EQ(a.continents.size(), 2u);
  std::int32_t qsos = 0, points = 0, multipliers = 0;
  for (const auto& c : a.continents) {
    qsos += c.total.qsos;
    points += c.total.points;
    multipliers += c.total.multipliers;
  }
  EXPECT_EQ(qsos, a.final.totalQsos);
  EXPECT_EQ(points, a.final.totalPoints);
  EXPECT_EQ(multipliers, a.final.totalMultipliers);
  // Both continents have two QSOs, so the tie keeps the order of first appearance.
  EXPECT_EQ(a.continents[0].continent, "EU");  // as many QSOs as AS: the first seen stays first
  EXPECT_EQ(a.continents[1].total.multipliers, 2);  // JA1 on 20m and on 40m
}

TEST(ContestPage, TextsFromTheLogAreEscaped) {
  EXPECT_EQ(HtmlText("<b>&\"'"), "&lt;b&gt;&amp;&quot;&#39;");
  // A byte above 0x7F becomes a numeric reference to its own value, 0xC4 being 196.
  EXPECT_EQ(HtmlText("OK1\xC4"), "OK1&#196;");
  EXPECT_EQ(ScriptString("20m"), "\"20m\"");
  EXPECT_EQ(ScriptString("</script><b>\"\\\n\xE9"),
            "\"\\u003c/script\\u003e\\u003cb\\u003e\\\"\\\\\\u000a\\u00e9\"");
}

// The export writes <stem>.html beside <stem>.log unless the setting "Report" is 0, and says so
// in the "Output" box; a page it cannot write is said too.
TEST(ContestPageAtExport, WrittenBesideTheLogAndNamedInTheOutputBox) {
  const struct {
    const char* report;  // the setting; nullptr: none
    bool blocked;        // a folder stands where the page goes
    const char* line;    // what the box adds
  } cases[] = {
      {nullptr, false, "\nPage produced: ZZ9ZZ.html"},
      {"1", false, "\nPage produced: ZZ9ZZ.html"},
      {"0", false, ""},
      {nullptr, true, "\nPage not produced: ZZ9ZZ.html"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    ContestFixture f;
    if (c.report != nullptr)
      platform::WriteProfileText(f.state.SettingsFile(), "Settings", "Report", c.report);
    // A directory at the page's path makes writing the page fail while the log itself still gets
    // written.
    if (c.blocked) std::filesystem::create_directories(f.dir.File("ZZ9ZZ.html"));
    f.Reset("ZZ9ZZ", "DL", 1);
    f.Add({.call = "QQ1A"});
    f.Add({.call = "QQ1A"});  // a duplicate
    // 160m is not accepted, so this QSO must show up under Bad QSOs.
    f.Add({.call = "RR2B", .band = "160m"});  // rejected
    f.state.GetResult(nullptr);
    ASSERT_EQ(f.seams.messages.size(), 1u);
    const std::string& text = f.seams.messages[0].text;
    // Only the part before " (" is compared, which keeps the check on the file and page lines
    // alone.
    EXPECT_EQ(text.substr(0, text.find(" (")), std::string("File produced: ZZ9ZZ.log") + c.line);
    // Whether the file should exist follows from the expected box line, so cases with "0" and with
    // the blocked path both expect no regular file.
    const bool written = std::string(c.line).find("Page produced") != std::string::npos;
    EXPECT_EQ(std::filesystem::is_regular_file(f.dir.File("ZZ9ZZ.html")), written);
    if (!written) continue;
    const std::string page = f.dir.Read("ZZ9ZZ.html");
    EXPECT_NE(page.find("Written by the plug-in at the Cabrillo export of ZZ9ZZ.log."),
              std::string::npos);
    EXPECT_NE(page.find("ZZ9ZZ: QVT Contest 13.03-14.03.2021"), std::string::npos);
    EXPECT_NE(page.find("<h2>Dupes: 1</h2>"), std::string::npos);
    EXPECT_NE(page.find("<h2>Bad QSOs: 1</h2>"), std::string::npos);
  }
}

}  // namespace
}  // namespace qvt
