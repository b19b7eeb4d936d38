/*
 * Reads the plug-in's plain result text back into numbers. The text is split into lines with any
 * CR removed, then matched line by line against one fixed layout: the title, a line holding
 * "Contestant:", the column heading row, band rows up to a "Total" row, the Dupe and Bad QSO
 * lines, an empty line, the score line, and then either nothing or the last-QSO-points line and
 * two rate lines. Any line out of place makes ReadResultText answer nothing rather than partial
 * figures. The helpers work on string_views that point into the caller's text.
 */
#include "report_figures.h"

#include <charconv>

namespace qvt::host {
namespace {

// Only space, tab and CR count as blanks here; newlines never reach this point because Lines has
// already split on them.
std::string_view Trim(std::string_view s) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

// The whole trimmed text must be one integer: " 42 " gives 42, while "42x", "", or a number beyond
// the range of long long give nothing. from_chars takes a leading minus but no plus.
std::optional<long long> Number(std::string_view s) {
  s = Trim(s);
  long long value = 0;
  const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (s.empty() || error != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return value;
}

// Always answers at least one part, and empty parts keep their places: "a\t\tb" gives "a", "",
// "b", and an empty text gives one empty part.
std::vector<std::string_view> Split(std::string_view s, std::string_view separator) {
  std::vector<std::string_view> parts;
  for (;;) {
    const auto at = s.find(separator);
    parts.push_back(s.substr(0, at));
    if (at == std::string_view::npos) return parts;
    s.remove_prefix(at + separator.size());
  }
}

// Accepts LF or CRLF line ends. Only one final empty line is dropped, so "a\r\nb\r\n" gives "a",
// "b", while inner blank lines stay; ReadResultText needs the blank line after the Bad QSO line.
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines = Split(text, "\n");
  for (auto& line : lines) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  }
  if (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

// substr clamps to the end of `s`, so a text shorter than `head` simply compares unequal.
bool StartsWith(std::string_view s, std::string_view head) {
  return s.substr(0, head.size()) == head;
}

// "NAME\t Q\t P\t M"
std::optional<BandFigures> BandRow(std::string_view line) {
  // Needs exactly four tab-separated cells. The name cell is kept as it stands, while the number
  // cells may have blanks around them.
  const auto cells = Split(line, "\t");
  if (cells.size() != 4) return std::nullopt;
  const auto qsos = Number(cells[1]);
  const auto points = Number(cells[2]);
  const auto multipliers = Number(cells[3]);
  if (!qsos || !points || !multipliers) return std::nullopt;
  return BandFigures{std::string(cells[0]), *qsos, *points, *multipliers};
}

// The number after `head` in "HEAD N".
std::optional<long long> Labelled(std::string_view line, std::string_view head) {
  // The head has to start the line: with head "Dupe\t", the line "Dupe\t 3" gives 3, but "
  // Dupe\t3" gives nothing.
  if (!StartsWith(line, head)) return std::nullopt;
  return Number(line.substr(head.size()));
}

// "HEAD A (B) per hour"
bool RatePair(std::string_view line, std::string_view head, long long& hour, long long& tenMin) {
  // "QSO rate: 48 (60) per hour" sets `hour` to 48 and `tenMin` to 60. Both outputs are written
  // only when the whole line matches, so a failed match leaves them unchanged.
  if (!StartsWith(line, head)) return false;
  line.remove_prefix(head.size());
  const auto open = line.find('(');
  const auto close = line.find(')');
  if (open == std::string_view::npos || close == std::string_view::npos || close < open)
    return false;
  const auto a = Number(line.substr(0, open));
  const auto b = Number(line.substr(open + 1, close - open - 1));
  if (!a || !b || Trim(line.substr(close + 1)) != "per hour") return false;
  hour = *a;
  tenMin = *b;
  return true;
}

}  // namespace

long long ResultFigures::QsosOf(std::string_view band) const {
  // Answers the first row with that name, by a linear search through the band rows.
  for (const auto& row : bands) {
    if (row.band == band) return row.qsos;
  }
  return 0;
}

std::optional<ResultFigures> ReadResultText(std::string_view text) {
  const auto lines = Lines(text);
  constexpr std::string_view kContestant = "Contestant:";
  // The heading row is checked first; an HTML result or any other text fails here, before any
  // figure is read.
  if (lines.size() < 3 || Trim(lines[2]) != "Band\tQSOs\tPoints\tPrefix") return std::nullopt;
  const auto at = lines[1].find(kContestant);
  if (at == std::string_view::npos) return std::nullopt;
  ResultFigures figures;
  figures.title = Trim(lines[0]);
  figures.contestant = Trim(lines[1].substr(at + kContestant.size()));

  std::size_t i = 3;
  for (;; ++i) {
    // Running out of lines before a "Total" row means the text is cut short, so no figures are
    // answered.
    if (i >= lines.size()) return std::nullopt;
    auto row = BandRow(lines[i]);
    if (!row) return std::nullopt;
    if (row->band == "Total") {
      figures.total = std::move(*row);
      ++i;
      break;
    }
    figures.bands.push_back(std::move(*row));
  }
  // Past the last line, next() answers a one-byte line that matches no head and is not empty. A
  // text that ends early therefore fails the checks below instead of reading beyond `lines`.
  const auto next = [&]() { return i < lines.size() ? lines[i++] : std::string_view("\x01"); };
  const auto dupes = Labelled(next(), "Dupe\t");
  const auto bad = Labelled(next(), "Bad QSO\t");
  if (!dupes || !bad || !next().empty()) return std::nullopt;
  figures.dupes = *dupes;
  figures.badQsos = *bad;
  figures.scoreLine = next();
  // rfind takes the last " = ", so from "Score: 1032*426 = 439632" the score read is 439632.
  const auto equals = figures.scoreLine.rfind(" = ");
  if (!StartsWith(figures.scoreLine, "Score: ") || equals == std::string::npos) return std::nullopt;
  const auto score = Number(std::string_view(figures.scoreLine).substr(equals + 3));
  if (!score) return std::nullopt;
  figures.score = *score;

  // A text that ends right after the score line is complete and has no rates. Otherwise all three
  // rate lines must follow, with nothing after them.
  if (i == lines.size()) return figures;
  const auto last = Labelled(next(), "Last QSO points: ");
  if (!last || !RatePair(next(), "QSO rate: ", figures.hourQsos, figures.tenMinQsoRate) ||
      !RatePair(next(), "Points rate: ", figures.hourPoints, figures.tenMinPointRate) ||
      i != lines.size()) {
    return std::nullopt;
  }
  figures.lastQsoPoints = *last;
  figures.hasRates = true;
  return figures;
}

}  // namespace qvt::host
