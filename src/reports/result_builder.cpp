/*
 * Renders the result figures either as tab-separated plain text with CR LF line ends or as HTML
 * built from the html templates, as the figures' html flag chooses. Both forms list the bands in
 * the order of f.bands, then the totals, dupes, bad QSOs and the score as points times
 * multipliers. The two forms differ in one respect: the plain form prints the rate lines only when
 * showRates is set, while the HTML form always prints them.
 */
#include "reports/result_builder.h"

#include "reports/html_templates.h"
#include "platform/text_format.h"

namespace qvt {
namespace {

void AppendPlain(std::string& out, const ResultFigures& f) {
  platform::AppendPrintf(out, "\t   QVT Contest %s-%s \r\n\t       Contestant: %s\r\nBand\tQSOs\tPoints\tPrefix\r\n",
               f.contestStartText.c_str(), f.contestEndText.c_str(), f.ownCall.c_str());
  for (const auto& row : f.bands) {
    platform::AppendPrintf(out, "%s\t %i\t %i\t %i\r\n", row.band.c_str(), row.qsos, row.points,
                 row.multipliers);
  }
  // The product is printed from points and multipliers, but the number after "=" is f.score as
  // stored, not computed here.
  platform::AppendPrintf(out, "Total\t %i\t %i\t %i\r\nDupe\t %i\r\nBad QSO\t %i\r\n\r\nScore: %i*%i = %lld\r\n",
               f.totalQsos, f.totalPoints, f.totalMultipliers, f.totalDupes,
               f.badQsos, f.totalPoints, f.totalMultipliers,
               static_cast<long long>(f.score));
  if (f.showRates) {
    // The ten-minute counts are scaled by 6 to an hourly figure: 4 QSOs in the last ten minutes
    // print as 24 beside the hour's count.
    platform::AppendPrintf(out, "Last QSO points: %i\r\nQSO rate: %i (%i) per hour\r\nPoints rate: %i (%i) per hour\r\n",
                 f.lastQsoPoints, f.rates.hourQsos, 6 * f.rates.tenMinQsos, f.rates.hourPoints,
                 6 * f.rates.tenMinPoints);
  }
}

void AppendHtml(std::string& out, const ResultFigures& f) {
  // The head and footer are appended as they are, not through printf, so any % in them stays
  // literal.
  out += html::kHead;
  const std::string title = platform::Printf("    QVT Contest %s-%s", f.contestStartText.c_str(),
                                   f.contestEndText.c_str());
  // kTitle is a format string with two %s slots: the title line and the own call.
  platform::AppendPrintf(out, html::kTitle, title.c_str(), f.ownCall.c_str());
  platform::AppendPrintf(out, html::kHeaderRow, "Band", "QSOs", "Points", "Prefix");
  for (const auto& row : f.bands) {
    platform::AppendPrintf(out, html::kBandRow, row.band.c_str(), row.qsos, row.points, row.multipliers);
  }
  platform::AppendPrintf(out, html::kTotalRow, "Total", f.totalQsos, f.totalPoints,
               f.totalMultipliers);
  platform::AppendPrintf(out, html::kDupeRow, "Dupe", f.totalDupes);
  platform::AppendPrintf(out, html::kBadRow, "Bad QSO", f.badQsos);
  platform::AppendPrintf(out, html::kScoreRow, "Score:", f.totalPoints, f.totalMultipliers,
               static_cast<long long>(f.score));
  platform::AppendPrintf(out, html::kLastQsoRow, "Last QSO points:", f.lastQsoPoints);
  platform::AppendPrintf(out, html::kRateHeader, "Rate");
  platform::AppendPrintf(out, html::kRateRow, "Hourly (10min/1 hour) QSO rate:", f.rates.hourQsos,
               6 * f.rates.tenMinQsos);
  platform::AppendPrintf(out, html::kRateRow, "Hourly (10min/1 hour) pts rate:", f.rates.hourPoints,
               6 * f.rates.tenMinPoints);
  out += html::kFooter;
}

}  // namespace

// The html flag picks one form for the whole text; nothing mixes the two.
void AppendResultText(std::string& out, const ResultFigures& figures) {
  if (figures.html) {
    AppendHtml(out, figures);
  } else {
    AppendPlain(out, figures);
  }
}

}  // namespace qvt
