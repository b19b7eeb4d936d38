// The contest page's time line, from the samples of the replay: what happened hour by hour (the
// hour table) and the points of the score line (the charts). Inside the core's reports only.
#pragma once

#include <string_view>
#include <vector>

#include "log/contest_reports.h"
#include "reports/contest_analysis.h"

namespace qvt::page {

// The replay took a result after every clock hour with QSOs, so the QSOs between two results
// all lie in the hour before the later one.
struct Hour {
  UnixSeconds start = 0;
  const ResultFigures* before = nullptr;
  const ResultFigures* after = nullptr;
  UnixSeconds quietSince = 0;  // when earlier hours had no QSOs: the first of them, else 0
};

struct Timeline {
  std::vector<Hour> hours;
  std::vector<UnixSeconds> at;  // the score line: each result, and the start of each hour
  std::vector<const ResultFigures*> figures;  // with QSOs after quiet hours (flat over them)
};

// The time line of an analysis; it points into the analysis' samples.
Timeline TimelineOf(const LogAnalysis& a);

// The QSOs of a band in a result (0 when the band has none).
long long QsosOf(const ResultFigures& f, std::string_view band);

}  // namespace qvt::page
