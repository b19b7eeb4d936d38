// The figures a report shows, read out of what the plug-in gives: its result text (the plain
// layout) and the lines of its bad-QSO file. Nothing here counts QSOs itself.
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

// One line of the bad-QSO file: "QSO:  kHz  mode  date time  own  rst  nr  call  rst  nr   WHY".
struct BadQsoLine {
  std::string raw;     // the line as written
  std::string kHz;
  std::string mode;
  std::string time;    // "2021-03-13 1301"
  std::string call;
  std::string numberSent;
  std::string numberReceived;
  std::string reason;  // "DUPE !!!", "WRONG BAND !!!", ...; the raw line when it is no QSO line
  bool dupe = false;   // a duplicate, not a bad QSO
};

// The QSO lines of a bad-QSO file's text (its title line and empty lines left out), in order.
std::vector<BadQsoLine> ReadBadQsoLines(std::string_view text);

}  // namespace qvt::host
