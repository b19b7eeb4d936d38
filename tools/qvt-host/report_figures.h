// The figures of the plug-in's plain result text, read back (the replay checks its bad-QSO count
// with them). Nothing here counts QSOs itself.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qvt::host {

struct BandFigures {
  std::string band;  // as the result text names it ("80m")
  long long qsos = 0;
  long long points = 0;
  long long multipliers = 0;
};

struct ResultFigures {
  std::string title;       // the first line, trimmed: "QVT Contest 13.03-14.03.2021"
  std::string contestant;  // the own call of the second line
  std::vector<BandFigures> bands;  // in the result text's order
  BandFigures total;               // band "Total"
  long long dupes = 0;
  long long badQsos = 0;
  std::string scoreLine;  // "Score: 1032*426 = 439632" as the text gives it
  long long score = 0;
  // The rate block, which the text leaves out for an empty log (and on a Cabrillo run).
  bool hasRates = false;
  long long lastQsoPoints = 0;
  long long hourQsos = 0;        // QSOs of the last 60 minutes
  long long tenMinQsoRate = 0;   // QSOs of the last 10 minutes, times 6 (per hour)
  long long hourPoints = 0;
  long long tenMinPointRate = 0;

  // QSOs of `band` (0 when the text has no row for it).
  long long QsosOf(std::string_view band) const;
};

// Reads the plain result text; nothing when it is not one (an HTML result, say, or a text whose
// totals or score line are missing).
std::optional<ResultFigures> ReadResultText(std::string_view text);

}  // namespace qvt::host
