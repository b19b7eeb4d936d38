// qvt-host reads the figures out of the plug-in's result text and bad-QSO file.
#include "report_figures.h"

#include <gtest/gtest.h>

#include <string>

namespace qvt::host {
namespace {

// The title and contestant lines carry leading tabs and spaces, and the title a trailing blank,
// that the reader must drop. The score line holds 258*116 = 29928, and the rate lines give the
// hour figure and then the bracketed ten-minute figure.
constexpr const char* kPlain =
    "\t   QVT Contest 13.03-14.03.2021 \r\n\t       Contestant: S58P\r\n"
    "Band\tQSOs\tPoints\tPrefix\r\n"
    "80m\t 123\t 250\t 112\r\n20M\t 4\t 8\t 4\r\n"
    "Total\t 127\t 258\t 116\r\nDupe\t 7\r\nBad QSO\t 4\r\n\r\n"
    "Score: 258*116 = 29928\r\n"
    "Last QSO points: 2\r\nQSO rate: 23 (24) per hour\r\nPoints rate: 50 (60) per hour\r\n";

TEST(ReportFigures, ReadsThePlainResultText) {
  const auto f = ReadResultText(kPlain);
  ASSERT_TRUE(f);
  EXPECT_EQ(f->title, "QVT Contest 13.03-14.03.2021");
  EXPECT_EQ(f->contestant, "S58P");
  ASSERT_EQ(f->bands.size(), 2u);
  EXPECT_EQ(f->bands[1].band, "20M");  // a band in another letter case keeps its own row
  EXPECT_EQ(f->QsosOf("80m"), 123);
  // A band with no row reads as zero QSOs rather than failing.
  EXPECT_EQ(f->QsosOf("40m"), 0);
  EXPECT_EQ(f->bands[0].points, 250);
  EXPECT_EQ(f->bands[0].multipliers, 112);
  EXPECT_EQ(f->total.qsos, 127);
  EXPECT_EQ(f->dupes, 7);
  EXPECT_EQ(f->badQsos, 4);
  EXPECT_EQ(f->scoreLine, "Score: 258*116 = 29928");
  EXPECT_EQ(f->score, 29928);
  EXPECT_TRUE(f->hasRates);
  EXPECT_EQ(f->lastQsoPoints, 2);
  EXPECT_EQ(f->hourQsos, 23);
  EXPECT_EQ(f->tenMinQsoRate, 24);
  EXPECT_EQ(f->hourPoints, 50);
  EXPECT_EQ(f->tenMinPointRate, 60);
}

// The empty log has an empty contestant after "Contestant: ", no band rows and no rate lines, yet
// it still parses.
TEST(ReportFigures, AnEmptyLogHasNoRateBlockAndAnOverflowedScoreIsTakenAsGiven) {
  const auto empty = ReadResultText(
      "\t   QVT Contest 13.03-14.03.2021 \r\n\t       Contestant: \r\n"
      "Band\tQSOs\tPoints\tPrefix\r\n"
      "Total\t 0\t 0\t 0\r\nDupe\t 0\r\nBad QSO\t 2\r\n\r\nScore: 0*0 = 0\r\n");
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->bands.empty());
  EXPECT_EQ(empty->contestant, "");
  EXPECT_EQ(empty->badQsos, 2);
  EXPECT_FALSE(empty->hasRates);

  // 50000*50000 is 2,500,000,000, which wraps in 32 bits to 2,500,000,000 - 4,294,967,296 =
  // -1,794,967,296.
  const auto overflow = ReadResultText(
      "\t   QVT Contest 1.1-2.1.2021 \r\n\t       Contestant: X\r\nBand\tQSOs\tPoints\tPrefix\r\n"
      "Total\t 1\t 50000\t 50000\r\nDupe\t 0\r\nBad QSO\t 0\r\n\r\n"
      "Score: 50000*50000 = -1794967296\r\n");
  ASSERT_TRUE(overflow);
  EXPECT_EQ(overflow->score, -1794967296);  // as the plug-in gives it, not recomputed
}

// Each text is either not this format at all, or this format cut short or with something more. A
// rate block is refused unless it is complete, and one trailing line after it is enough to refuse
// the whole text.
TEST(ReportFigures, TextsThatAreNoPlainResultAreRefused) {
  const std::string plain = kPlain;
  for (const std::string& text : {
           std::string(),
           std::string("<html><head><style>table{ width:100%; }</style></head><body></html>"),
           plain.substr(0, plain.find("Total")),               // no totals
           plain.substr(0, plain.find("Score")),               // no score line
           plain.substr(0, plain.find("Points rate")),         // a rate block cut short
           std::string(kPlain).replace(plain.find("123"), 3, "12x"),  // not a number
           plain + "something more\r\n",
       }) {
    EXPECT_FALSE(ReadResultText(text)) << text;
  }
}

}  // namespace
}  // namespace qvt::host
