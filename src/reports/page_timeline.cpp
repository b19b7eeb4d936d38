/*
 * Builds the page's time line by walking the analysis' samples in order, adding an Hour for each
 * pair of neighbouring samples and a score-line point for each sample; QsosOf looks a band up in a
 * result.
 */
#include "reports/page_timeline.h"

namespace qvt::page {

long long QsosOf(const ResultFigures& f, std::string_view band) {
  for (const auto& row : f.bands) {
    if (row.band == band) return row.qsos;
  }
  return 0;
}

Timeline TimelineOf(const LogAnalysis& a) {
  Timeline line;
  // Without QSOs the line stays empty: no hours and no points.
  if (!a.hasQsos) return line;
  for (std::size_t i = 0; i < a.samples.size(); ++i) {
    const Sample& sample = a.samples[i];
    if (i > 0) {
      const Sample& previous = a.samples[i - 1];
      Hour hour{sample.at - kHour, &previous.figures, &sample.figures, 0};
      // A gap longer than kHour means hours without QSOs came before this one; the extra point
      // repeats the earlier figures at the hour's start, so the line stays flat until then.
      if (hour.start > previous.at) {
        hour.quietSince = previous.at;
        line.at.push_back(hour.start);
        line.figures.push_back(&previous.figures);
      }
      line.hours.push_back(hour);
    }
    line.at.push_back(sample.at);
    line.figures.push_back(&sample.figures);
  }
  return line;
}

}  // namespace qvt::page
