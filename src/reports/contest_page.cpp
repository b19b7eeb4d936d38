#include "reports/contest_page.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "reports/contest_analysis.h"
#include "qvt/version.h"
#include "reports/page_assets.h"

namespace qvt {
namespace {

using page::kHour;
using page::LogAnalysis;
using page::TimeText;
using page::UnixSeconds;

// Longer tables start folded so that the charts stay near the top (print opens them).
constexpr std::size_t kOpenRows = 80;

std::string Num(long long n) { return std::to_string(n); }

// 11121738 -> "11,121,738"
std::string Grouped(long long n) {
  std::string digits = std::to_string(n < 0 ? -n : n);
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return n < 0 ? "-" + out : out;
}

// "1 QSO", "2 QSOs"
std::string Count(long long n, std::string_view one, std::string_view many) {
  return Grouped(n) + " " + std::string(n == 1 ? one : many);
}

std::string Duration(UnixSeconds seconds) {
  const long long minutes = seconds / 60;
  char text[48];
  std::snprintf(text, sizeof text, "%lld h %02lld min", minutes / 60, minutes % 60);
  return text;
}

// "2021-03-13 1301" (the bad-QSO file's form) -> "2021-03-13 13:01": one time form on the page.
std::string PageTime(std::string_view text) {
  if (text.size() == 15 && text[10] == ' ') {
    return std::string(text.substr(0, 13)) + ":" + std::string(text.substr(13));
  }
  return std::string(text);
}

class Page {
 public:
  void Raw(std::string_view text) { out_.append(text); }
  void Text(std::string_view text) { out_ += HtmlText(text); }
  void Element(std::string_view tag, std::string_view text, std::string_view attributes = {}) {
    out_ += '<';
    out_ += tag;
    if (!attributes.empty()) {
      out_ += ' ';
      out_ += attributes;
    }
    out_ += '>';
    Text(text);
    out_ += "</";
    out_ += tag;
    out_ += '>';
  }
  void Cell(std::string_view text) { Element("td", text); }
  void NumberCell(long long n) { Element("td", Grouped(n), "class=\"n\""); }
  void TextNumberCell(std::string_view text) { Element("td", text, "class=\"n\""); }
  void Head(std::string_view text) { Element("th", text); }
  void HeadRow(std::initializer_list<std::string_view> heads) {
    Raw("<thead><tr>");
    for (const auto head : heads) Element("th", head, "scope=\"col\"");
    Raw("</tr></thead>\n");
  }
  void Details(bool open, std::string_view summary) {
    Raw(open ? "<details open><summary>" : "<details><summary>");
    Text(summary);
    Raw("</summary>\n");
  }
  // A table that scrolls sideways on its own when it is wider than the page.
  void TableStart(std::string_view attributes) {
    Raw("<div class=\"scroll\"><table ");
    Raw(attributes);
    Raw(">\n");
  }
  void TableEnd() { Raw("</tbody></table></div>\n"); }
  std::string Take() { return std::move(out_); }

 private:
  std::string out_;
};

// What happened hour by hour: the replay took a result after every clock hour with QSOs, so
// the QSOs between two results all lie in the hour before the later one.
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

long long QsosOf(const ResultFigures& f, std::string_view band) {
  for (const auto& row : f.bands) {
    if (row.band == band) return row.qsos;
  }
  return 0;
}

Timeline TimelineOf(const LogAnalysis& a) {
  Timeline line;
  if (!a.hasQsos) return line;
  for (std::size_t i = 0; i < a.samples.size(); ++i) {
    const page::Sample& sample = a.samples[i];
    if (i > 0) {
      const page::Sample& previous = a.samples[i - 1];
      Hour hour{sample.at - kHour, &previous.figures, &sample.figures, 0};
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

void Header(Page& page, const LogAnalysis& a) {
  page.Raw("<header>\n");
  page.Element("h1", a.ownCall + ": " + a.title);
  page.Raw("\n");
  // The one line that differs between the plug-in's page and qvt-report's.
  page.Element("p", a.source, "class=\"source\" id=\"source\"");
  page.Raw("\n<p class=\"lead\">");
  if (a.hasQsos) {
    page.Text(Count(a.records, "QSO", "QSOs") + " in the log, from " + TimeText(a.first) +
              " to " + TimeText(a.last) + " UTC. Own call " + a.ownCall + ", country " +
              (a.ownCountry.empty() ? "unknown" : a.ownCountry) +
              ". Every figure of the result is the plug-in's own: the log replayed in time "
              "order, the result taken at every hour boundary.");
  } else {
    page.Text("Own call " + a.ownCall + ".");
  }
  page.Raw("</p>\n</header>\n");
  if (!a.warnings.empty()) {
    page.Raw("<div class=\"warnings\" id=\"warnings\" role=\"note\"><p>Please note:</p><ul>\n");
    for (const auto& warning : a.warnings) page.Element("li", warning);
    page.Raw("</ul></div>\n");
  }
}

void ResultSection(Page& page, const LogAnalysis& a) {
  const ResultFigures& f = a.final;
  page.Raw("<section>\n<h2>Result</h2>\n");
  page.Raw("<div class=\"scroll\"><table id=\"result\" class=\"bands\">\n");
  page.HeadRow({"Band", "QSOs", "Points", "Multipliers"});
  page.Raw("<tbody>\n");
  const auto row = [&](std::string_view band, long long qsos, long long points,
                       long long multipliers, bool total) {
    page.Raw(total ? "<tr class=\"total\">" : "<tr>");
    page.Element("th", band, total ? "scope=\"row\"" : "scope=\"row\" class=\"band\"");
    page.NumberCell(qsos);
    page.NumberCell(points);
    page.NumberCell(multipliers);
    page.Raw("</tr>\n");
  };
  for (const auto& band : f.bands) row(band.band, band.qsos, band.points, band.multipliers, false);
  row("Total", f.totalQsos, f.totalPoints, f.totalMultipliers, true);
  page.Raw("<tr><th scope=\"row\">Dupe</th>");
  page.NumberCell(f.totalDupes);
  page.Raw("<td colspan=\"2\"></td></tr>\n<tr><th scope=\"row\">Bad QSO</th>");
  page.NumberCell(f.badQsos);
  page.Raw("<td colspan=\"2\"></td></tr>\n");
  page.TableEnd();
  page.Raw("<p class=\"score\" id=\"score\">");
  page.Text("Score: " + Count(f.totalPoints, "point", "points"));
  page.Raw(" &times; ");
  page.Text(Count(f.totalMultipliers, "multiplier", "multipliers") + " = " + Grouped(f.score));
  page.Raw("</p>");
  if (f.showRates) {
    page.Raw("\n<p id=\"rates\">");
    page.Text("At the last QSO: it scored " + Count(f.lastQsoPoints, "point", "points") +
              "; " + Count(f.rates.hourQsos, "QSO", "QSOs") + " and " +
              Count(f.rates.hourPoints, "point", "points") +
              " in the last 60 minutes; in the last 10 minutes " +
              Count(f.rates.tenMinQsos, "QSO", "QSOs") + " (" + Grouped(6 * f.rates.tenMinQsos) +
              " per hour).");
    page.Raw("</p>");
  }
  page.Raw("\n");
  page.Details(false, "The plug-in's result text");
  page.Element("pre", a.resultText, "id=\"result-text\"");
  page.Raw("</details>\n</section>\n");
}

void OperatingSection(Page& page, const LogAnalysis& a) {
  page.Raw("<section>\n<h2>Operating time and rates</h2>\n");
  page.TableStart("id=\"operating\"");
  page.HeadRow({"", "", "UTC"});
  page.Raw("<tbody>\n");
  const auto row = [&](std::string_view what, std::string_view value, std::string_view when) {
    page.Raw("<tr>");
    page.Element("th", what, "scope=\"row\"");
    page.TextNumberCell(value);
    page.Cell(when);
    page.Raw("</tr>\n");
  };
  row("On time", Duration(a.onTime), TimeText(a.first) + " to " + TimeText(a.last));
  row("Off time (breaks of " + Num(a.breakMinutes) + " min or more)", Duration(a.offTime),
      Count(static_cast<long long>(a.breaks.size()), "break", "breaks"));
  for (const auto& best : a.best) {
    row("Best " + Num(best.minutes) + " minutes", Count(best.qsos, "QSO", "QSOs"),
        best.qsos > 0 ? "from " + TimeText(best.from) : std::string());
  }
  row("Best clock hour", Count(a.bestHourQsos, "QSO", "QSOs"),
      a.bestHourQsos > 0 ? TimeText(a.bestHour) : std::string());
  row("Band changes", Grouped(a.bandChanges), "");
  page.TableEnd();

  page.Raw("<h3>Time on each band</h3>\n");
  page.TableStart("id=\"band-times\" class=\"bands\"");
  page.HeadRow({"Band", "QSOs", "Time on the band", "QSOs per hour there"});
  page.Raw("<tbody>\n");
  for (const auto& band : a.bandTimes) {
    page.Raw("<tr>");
    page.Element("th", band.band, "scope=\"row\" class=\"band\"");
    page.NumberCell(band.qsos);
    page.TextNumberCell(Duration(band.seconds));
    page.TextNumberCell(band.seconds >= 60 ? Grouped(band.qsos * 3600LL / band.seconds) : "-");
    page.Raw("</tr>\n");
  }
  page.TableEnd();
  page.Raw("<h3>Modes</h3>\n");
  page.TableStart("id=\"modes\"");
  page.HeadRow({"Mode", "QSOs", "Dupes"});
  page.Raw("<tbody>\n");
  for (const auto& mode : a.modes) {
    page.Raw("<tr>");
    page.Element("th", mode.mode, "scope=\"row\"");
    page.NumberCell(mode.qsos);
    page.NumberCell(mode.dupes);
    page.Raw("</tr>\n");
  }
  page.TableEnd();
  page.Raw("</section>\n");
}

void Charts(Page& page, const LogAnalysis& a, bool comparison) {
  // Hidden until the script draws them: without scripts no empty boxes stand on the page.
  page.Raw("<section class=\"charts\" hidden>\n<h2>QSOs per hour by band</h2>\n");
  page.Element("p",
               "QSOs that count (duplicates do not), stacked by band, one bar per clock hour. "
               "Shaded, with a mark on the time axis: breaks of " +
                   Num(a.breakMinutes) + " minutes or more.",
               "class=\"note\"");
  page.Raw(
      "\n<div class=\"chart\"><canvas id=\"chart-hours\" role=\"img\" aria-label=\"QSOs per "
      "hour by band\"></canvas></div>\n"
      "<h2>Score and multipliers</h2>\n"
      "<div class=\"chart\"><canvas id=\"chart-score\" role=\"img\" aria-label=\"Score and "
      "multipliers\"></canvas></div>\n"
      "<h2>QSO rates</h2>\n"
      "<p class=\"note\">Rolling rates: the QSOs of the last 60 minutes, and those of the last "
      "10 minutes times 6, at every ");
  page.Text(Num(a.rateStep / 60) + " minutes.");
  page.Raw(
      "</p>\n<div class=\"chart\"><canvas id=\"chart-rates\" role=\"img\" aria-label=\"QSO "
      "rates\"></canvas></div>\n");
  if (comparison) {
    page.Raw(
        "<h2>Logs compared: score over the hours since each log's start</h2>\n"
        "<div class=\"chart\"><canvas id=\"chart-compare\" role=\"img\" aria-label=\"Score of "
        "each log over the hours since its start\"></canvas></div>\n"
        "<h2>Logs compared: QSOs and multipliers over the hours since each log's start</h2>\n"
        "<p class=\"note\">QSOs: lines without marks; multipliers: lines with square marks "
        "(the right-hand axis).</p>\n"
        "<div class=\"chart\"><canvas id=\"chart-compare-counts\" role=\"img\" "
        "aria-label=\"QSOs and multipliers of each log over the hours since its start\">"
        "</canvas></div>\n"
        "<h2>Logs compared: rate over the hours since each log's start</h2>\n"
        "<div class=\"chart\"><canvas id=\"chart-compare-rate\" role=\"img\" aria-label=\"QSOs "
        "per hour of each log\"></canvas></div>\n");
  }
  page.Raw("</section>\n");
}

void HourTable(Page& page, const LogAnalysis& a, const Timeline& line) {
  page.Raw("<section>\n<h2>Hour by hour</h2>\n");
  page.Details(line.hours.size() <= kOpenRows,
               Count(static_cast<long long>(line.hours.size()), "clock hour", "clock hours") +
                   " with QSOs");
  page.TableStart("id=\"hours\"");
  page.Raw("<thead><tr><th scope=\"col\">UTC</th>");
  for (const auto& band : a.bands) page.Element("th", band, "scope=\"col\" class=\"band\"");
  page.Raw(
      "<th scope=\"col\">QSOs</th><th scope=\"col\">Score at the end</th><th "
      "scope=\"col\">Multipliers</th></tr></thead>\n<tbody>\n");
  const std::string columns = Num(static_cast<long long>(a.bands.size()) + 3);
  for (const Hour& hour : line.hours) {
    if (hour.quietSince != 0) {
      page.Raw("<tr class=\"quiet\">");
      page.Element("th", TimeText(hour.quietSince), "scope=\"row\"");
      page.Element("td", "no QSOs until " + TimeText(hour.start), "colspan=\"" + columns + "\"");
      page.Raw("</tr>\n");
    }
    page.Raw("<tr>");
    page.Element("th", TimeText(hour.start), "scope=\"row\"");
    for (const auto& band : a.bands)
      page.NumberCell(QsosOf(*hour.after, band) - QsosOf(*hour.before, band));
    page.NumberCell(hour.after->totalQsos - hour.before->totalQsos);
    page.NumberCell(hour.after->score);
    page.NumberCell(hour.after->totalMultipliers);
    page.Raw("</tr>\n");
  }
  page.TableEnd();
  page.Raw("</details>\n</section>\n");
}

void BreakTable(Page& page, const LogAnalysis& a) {
  page.Raw("<section>\n");
  page.Element("h2", "Breaks of " + Num(a.breakMinutes) + " minutes or more");
  page.Raw("\n");
  if (a.breaks.empty()) {
    page.Raw("<p id=\"no-breaks\">None.</p>\n</section>\n");
    return;
  }
  page.TableStart("id=\"breaks\"");
  page.HeadRow({"Last QSO before (UTC)", "Next QSO (UTC)", "Break"});
  page.Raw("<tbody>\n");
  for (const auto& pause : a.breaks) {
    page.Raw("<tr>");
    page.Cell(TimeText(pause.from));
    page.Cell(TimeText(pause.to));
    page.TextNumberCell(Duration(pause.to - pause.from));
    page.Raw("</tr>\n");
  }
  page.TableEnd();
  page.Raw("</section>\n");
}

void ContinentTable(Page& page, const LogAnalysis& a) {
  if (a.continents.empty()) return;
  page.Raw("<section>\n<h2>Continents</h2>\n");
  page.Element("p",
               "QSOs, points and multipliers by continent (from the country file) and band: "
               "QSOs / points / multipliers. A multiplier counts where its prefix was first "
               "worked on the band.",
               "class=\"note\"");
  page.TableStart("id=\"continents\"");
  page.Raw("<thead><tr><th scope=\"col\">Continent</th>");
  for (const auto& band : a.bands) page.Element("th", band, "scope=\"col\" class=\"band\"");
  page.Raw("<th scope=\"col\">QSOs</th><th scope=\"col\">Points</th><th "
           "scope=\"col\">Multipliers</th></tr></thead>\n<tbody>\n");
  for (const auto& c : a.continents) {
    page.Raw("<tr>");
    page.Element("th", c.continent, "scope=\"row\"");
    for (const auto& t : c.bands) {
      page.TextNumberCell(Grouped(t.qsos) + " / " + Grouped(t.points) + " / " +
                          Grouped(t.multipliers));
    }
    page.NumberCell(c.total.qsos);
    page.NumberCell(c.total.points);
    page.NumberCell(c.total.multipliers);
    page.Raw("</tr>\n");
  }
  page.TableEnd();
  page.Raw("</section>\n");
}

void CountryTable(Page& page, const LogAnalysis& a) {
  page.Raw("<section>\n");
  page.Element("h2", "Countries worked: " + Grouped(static_cast<long long>(a.countries.size())));
  page.Raw("\n");
  page.Element("p", "By the country prefix of each counted QSO, most QSOs first.", "class=\"note\"");
  page.Details(a.countries.size() <= kOpenRows,
               Count(static_cast<long long>(a.countries.size()), "country", "countries"));
  page.TableStart("id=\"countries\"");
  const bool continents = !a.continents.empty();
  if (continents) {
    page.HeadRow({"Country", "Continent", "QSOs", "Points", "Bands", "First QSO (UTC)"});
  } else {
    page.HeadRow({"Country", "QSOs", "Points", "Bands", "First QSO (UTC)"});
  }
  page.Raw("<tbody>\n");
  for (const auto& c : a.countries) {
    page.Raw("<tr>");
    page.Element("th", c.country.empty() ? "(none)" : c.country, "scope=\"row\"");
    if (continents) page.Cell(c.continent);
    page.NumberCell(c.qsos);
    page.NumberCell(c.points);
    std::string bands;
    for (const auto& band : c.bands) bands += (bands.empty() ? "" : " ") + band;
    page.Cell(bands);
    page.Cell(c.first != 0 ? TimeText(c.first) : "-");
    page.Raw("</tr>\n");
  }
  page.TableEnd();
  page.Raw("</details>\n</section>\n");
}

void MultiplierTables(Page& page, const LogAnalysis& a) {
  page.Raw("<section>\n<h2>Multipliers by band, in the order they were worked</h2>\n");
  std::map<std::string, std::vector<const page::MultiplierFirst*>> byBand;
  for (const auto& first : a.multipliers) byBand[first.band].push_back(&first);
  page.Details(a.multipliers.size() <= 4 * kOpenRows,
               Count(static_cast<long long>(a.multipliers.size()), "multiplier", "multipliers"));
  page.Raw("<div class=\"columns\">\n");
  for (const auto& band : a.bands) {
    const auto& firsts = byBand[band];
    page.Raw("<div>");
    page.Element("h3", band + ": " + Grouped(static_cast<long long>(firsts.size())));
    page.Raw("<table class=\"multipliers\" data-band=\"" + HtmlText(band) + "\">\n");
    page.HeadRow({"#", "UTC", "Call", "Prefix"});
    page.Raw("<tbody>\n");
    long long n = 0;
    for (const auto* first : firsts) {
      page.Raw("<tr>");
      page.NumberCell(++n);
      page.Cell(first->at != 0 ? TimeText(first->at) : "-");
      page.Cell(first->call);
      page.Cell(first->prefix);
      page.Raw("</tr>\n");
    }
    page.Raw("</tbody></table></div>\n");
  }
  page.Raw("</div>\n</details>\n</section>\n");
}

void QsoTable(Page& page, std::string_view heading, std::string_view id,
              const std::vector<page::QsoLine>& lines, std::string_view note) {
  page.Raw("<section>\n");
  page.Element("h2", std::string(heading) + ": " + Grouped(static_cast<long long>(lines.size())));
  page.Raw("\n");
  if (!note.empty()) page.Element("p", note, "class=\"note\"");
  page.Details(lines.size() <= kOpenRows, Count(static_cast<long long>(lines.size()), "line",
                                                "lines"));
  page.TableStart("id=\"" + std::string(id) + "\"");
  page.HeadRow({"UTC", "Call", "Mode", "kHz", "Number sent", "Number received", "Reason"});
  page.Raw("<tbody>\n");
  for (const auto& line : lines) {
    page.Raw("<tr>");
    if (!line.raw.empty()) {
      page.Element("td", line.raw, "colspan=\"7\"");
    } else {
      page.Cell(PageTime(line.time));
      for (const auto* text : {&line.call, &line.mode, &line.kHz, &line.numberSent,
                               &line.numberReceived, &line.reason}) {
        page.Cell(*text);
      }
    }
    page.Raw("</tr>\n");
  }
  page.TableEnd();
  page.Raw("</details>\n</section>\n");
}

void ComparisonTables(Page& page, const std::vector<LogAnalysis>& logs) {
  page.Raw("<section>\n<h2>Logs compared</h2>\n");
  page.TableStart("id=\"compare\"");
  page.Raw("<thead><tr><th scope=\"col\"></th>");
  for (const auto& a : logs) page.Element("th", a.name, "scope=\"col\"");
  page.Raw("</tr></thead>\n<tbody>\n");
  const auto row = [&](std::string_view what, auto value) {
    page.Raw("<tr>");
    page.Element("th", what, "scope=\"row\"");
    for (const auto& a : logs) page.TextNumberCell(value(a));
    page.Raw("</tr>\n");
  };
  row("Score", [](const LogAnalysis& a) { return Grouped(a.final.score); });
  row("QSOs", [](const LogAnalysis& a) { return Grouped(a.final.totalQsos); });
  row("Points", [](const LogAnalysis& a) { return Grouped(a.final.totalPoints); });
  row("Multipliers", [](const LogAnalysis& a) { return Grouped(a.final.totalMultipliers); });
  row("Dupes", [](const LogAnalysis& a) { return Grouped(a.final.totalDupes); });
  row("On time", [](const LogAnalysis& a) { return Duration(a.onTime); });
  row("Best 60 minutes", [](const LogAnalysis& a) { return Grouped(a.best[2].qsos); });
  std::vector<std::string> bands;
  for (const auto& a : logs) {
    for (const auto& band : a.bands) {
      if (std::find(bands.begin(), bands.end(), band) == bands.end()) bands.push_back(band);
    }
  }
  for (const auto& band : bands) {
    row(band + " QSOs / multipliers", [&](const LogAnalysis& a) {
      for (const auto& b : a.final.bands) {
        if (b.band == band) return Grouped(b.qsos) + " / " + Grouped(b.multipliers);
      }
      return std::string("-");
    });
  }
  page.TableEnd();
  page.Raw("</section>\n");
}

void AppendArray(std::string& out, std::string_view name, const std::vector<long long>& values,
                 bool negativeIsNull = false) {
  if (!name.empty()) {
    out += name;
    out += ": ";
  }
  out += '[';
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i > 0) out += ',';
    out += negativeIsNull && values[i] < 0 ? "null" : Num(values[i]);
  }
  out += "],\n";
}

template <typename T>
std::vector<long long> Longs(const std::vector<T>& values) {
  return std::vector<long long>(values.begin(), values.end());
}

// One log's figures for the charts, as a script object; its name only where logs are compared
// (the plug-in and qvt-report name the same log differently).
std::string LogData(const LogAnalysis& a, const Timeline& line, bool named) {
  std::string out = named ? "{\nname: " + ScriptString(a.name) + ",\nbands: [" : "{\nbands: [";
  for (std::size_t i = 0; i < a.bands.size(); ++i) {
    if (i > 0) out += ',';
    out += ScriptString(a.bands[i]);
  }
  out += "],\n";
  std::vector<long long> starts;
  for (const Hour& hour : line.hours) starts.push_back(hour.start);
  AppendArray(out, "hours", starts);
  out += "hourQsos: [\n";
  for (const auto& band : a.bands) {
    std::vector<long long> qsos;
    for (const Hour& hour : line.hours)
      qsos.push_back(QsosOf(*hour.after, band) - QsosOf(*hour.before, band));
    AppendArray(out, "", qsos);
  }
  out += "],\n";
  std::vector<long long> score, multipliers, qsos;
  for (const auto* figures : line.figures) {
    score.push_back(figures->score);
    multipliers.push_back(figures->totalMultipliers);
    qsos.push_back(figures->totalQsos);
  }
  AppendArray(out, "lineAt", Longs(line.at));
  AppendArray(out, "score", score);
  AppendArray(out, "multipliers", multipliers);
  AppendArray(out, "qsos", qsos);
  AppendArray(out, "rateAt", Longs(a.rateAt));
  AppendArray(out, "rate60", Longs(a.rate60), true);
  AppendArray(out, "rate10", Longs(a.rate10), true);
  out += "breaks: [";
  for (std::size_t i = 0; i < a.breaks.size(); ++i) {
    if (i > 0) out += ',';
    out += '[';
    out += Num(a.breaks[i].from);
    out += ',';
    out += Num(a.breaks[i].to);
    out += ']';
  }
  out += "],\n";
  out += "start: " + Num(a.hasQsos ? page::FloorHour(a.first) : 0) + ",\n";
  out += "final: {score: " + Num(a.final.score) +
         ", multipliers: " + Num(a.final.totalMultipliers) + "}\n}";
  return out;
}

}  // namespace

std::string HtmlText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default:
        if (static_cast<unsigned char>(c) >= 0x80) {
          // The host's texts are 8-bit; the page is ASCII, each such byte a Latin-1 character.
          out += "&#";
          out += std::to_string(static_cast<unsigned char>(c));
          out += ';';
        } else {
          out += c;
        }
    }
  }
  return out;
}

std::string ScriptString(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20 || c == '<' || c == '>' || c == '&' || byte >= 0x80) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(byte));
      out += escape;
    } else {
      out += c;
    }
  }
  out += '"';
  return out;
}

std::string ContestPage(const std::vector<PageLog>& logs, const PageOptions& options) {
  std::vector<LogAnalysis> analyses;
  analyses.reserve(logs.size());
  for (const auto& log : logs) analyses.push_back(page::Analyse(log, options));
  if (analyses.empty()) analyses.push_back(page::Analyse(PageLog{}, options));
  const LogAnalysis& a = analyses.front();
  const Timeline line = TimelineOf(a);
  const bool comparison = analyses.size() > 1;

  Page page;
  page.Raw("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n");
  page.Element("title", "QVT contest analysis: " + a.ownCall + ": " + a.title);
  page.Raw("\n<style>\n");
  page.Raw(PageAsset(kPageStyle, kPageStyleSize));
  page.Raw("</style>\n</head>\n<body>\n");
  Header(page, a);
  if (comparison) ComparisonTables(page, analyses);
  if (!a.hasQsos && a.offPeriod.empty()) {
    page.Raw("<section>\n<h2>Result</h2>\n<p class=\"empty\" id=\"no-qsos\">No QSOs: the log "
             "holds none that the plug-in took, so there is nothing to chart.</p>\n");
    page.Element("p", "Bad QSOs: " + Grouped(a.final.badQsos), "id=\"score\"");
    page.Raw("\n</section>\n");
    if (!a.bad.empty()) {
      QsoTable(page, "Bad QSOs", "bad-qsos", a.bad, "The QSOs the plug-in rejected.");
    }
  } else {
    ResultSection(page, a);
    if (a.hasQsos) {
      OperatingSection(page, a);
      Charts(page, a, comparison);
      BreakTable(page, a);
      HourTable(page, a, line);
    }
    MultiplierTables(page, a);
    ContinentTable(page, a);
    CountryTable(page, a);
    QsoTable(page, "Dupes", "dupes", a.dupes,
             "Duplicates as the replay in time order marks them: the second and later QSO "
             "with a call on a band in a mode.");
    QsoTable(page, "Bad QSOs", "bad-qsos", a.bad, "The QSOs the plug-in rejected.");
    if (!a.offPeriod.empty()) {
      QsoTable(page, "QSOs outside the contest period", "off-period", a.offPeriod,
               "Counted in the result, left out of the charts.");
    }
  }
  page.Raw("<footer><p>Made by " QVT_PRODUCT_NAME " " QVT_VERSION_TEXT
           ": the plug-in's contest analysis.</p></footer>\n");
  if (a.hasQsos) {
    page.Raw("<script>\n");
    page.Raw(PageAsset(kChartLibrary, kChartLibrarySize));
    page.Raw("\n</script>\n<script>\nconst QVT_REPORT = ");
    page.Raw(LogData(a, line, false));
    page.Raw(";\nconst QVT_COMPARE = [");
    if (comparison) {
      for (std::size_t i = 0; i < analyses.size(); ++i) {
        if (i > 0) page.Raw(",\n");
        page.Raw(LogData(analyses[i], i == 0 ? line : TimelineOf(analyses[i]), true));
      }
    }
    page.Raw("];\n");
    page.Raw(PageAsset(kPageScript, kPageScriptSize));
    page.Raw("</script>\n");
  } else {
    // The tables alone; the small script that offers them as CSV.
    page.Raw("<script>\nconst QVT_REPORT = null;\nconst QVT_COMPARE = [];\n");
    page.Raw(PageAsset(kPageScript, kPageScriptSize));
    page.Raw("</script>\n");
  }
  page.Raw("</body>\n</html>\n");
  return page.Take();
}

}  // namespace qvt
