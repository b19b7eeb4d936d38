/*
 * Builds a self-contained HTML report page from the data of a report replay. TimelineOf first
 * turns the result samples, one per result request, into a band list, the hours with QSOs and the
 * points of the score line. The section writers then append, in page order, the header, result
 * table, charts, breaks, hour table, multiplier tables and the two bad-QSO tables to one Page
 * buffer. Text for the page goes through HtmlText and strings for the script go through
 * ScriptString; both turn bytes above 0x7F into Latin-1 escapes, so the page stays ASCII. The
 * style, the charting library, the chart data and the page script are inlined, with the data
 * placed before the page script so that QVT_REPORT is already set when that script runs.
 */
#include "report_page.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <map>
#include <vector>

#include "report_assets.h"

namespace qvt::host {
namespace {

constexpr UnixSeconds kHour = 3600;
// Longer tables start folded so that the charts stay near the top.
constexpr std::size_t kOpenRows = 80;
// A sample without a rate block: the charts leave a gap there.
constexpr long long kNoValue = std::numeric_limits<long long>::min();

std::string Num(long long n) { return std::to_string(n); }

std::string Duration(UnixSeconds seconds) {
  // Seconds below a whole minute are dropped: 5430 seconds are 90 minutes, which gives "1 h 30
  // min".
  const long long minutes = seconds / 60;
  char text[32];
  std::snprintf(text, sizeof text, "%lld h %02lld min", minutes / 60, minutes % 60);
  return text;
}

// What happened hour by hour. The replay asks for a result after every clock hour in which
// QSOs were reported, so the QSOs between two requests all lie in the hour before the later
// one; hours between are hours without QSOs. Everything here grows with the requests, not with
// the time the log spans (a QSO dated years off must not make a page of millions of hours).
struct Hour {
  UnixSeconds start = 0;
  const ResultFigures* before = nullptr;  // the result at the hour's start
  const ResultFigures* after = nullptr;   // and at its end
  UnixSeconds quietSince = 0;  // when earlier hours had no QSOs: the first of them, else 0
};

struct Timeline {
  std::vector<std::string> bands;
  std::vector<Hour> hours;  // the hours with QSOs reported
  // Score and multipliers: the figures at each request, and at the start of each hour with
  // QSOs that follows quiet hours (the line stays flat over them).
  std::vector<UnixSeconds> at;
  std::vector<const ResultFigures*> figures;
};

// The band order is the final result's order first, followed by any band seen only in an earlier
// sample, in the order it was first seen. Every band therefore gets a column and a chart series.
Timeline TimelineOf(const ReportData& data) {
  Timeline line;
  if (data.final) {
    for (const auto& band : data.final->bands) line.bands.push_back(band.band);
  }
  for (const auto& sample : data.samples) {
    for (const auto& band : sample.figures.bands) {
      if (std::find(line.bands.begin(), line.bands.end(), band.band) == line.bands.end())
        line.bands.push_back(band.band);
    }
  }
  // Each sample after the first closes one Hour that ends at that sample. The first sample adds
  // only a point to the score line.
  for (std::size_t i = 0; i < data.samples.size(); ++i) {
    const ReportSample& sample = data.samples[i];
    if (i > 0) {
      const ReportSample& previous = data.samples[i - 1];
      Hour hour{sample.at - kHour, &previous.figures, &sample.figures, 0};
      // Take samples at 10:00 and 13:00. The hour starts at 12:00, which is later than 10:00, so
      // quietSince becomes 10:00 and a point at 12:00 carries the 10:00 figures. The score line
      // then stays flat until 12:00. With samples at 10:00 and 11:00 no quiet point is added.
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

// Collects the page in one string. Raw appends markup unescaped, and every text goes through
// HtmlText. Attributes are appended as given, so callers escape any value they put in them.
class Page {
 public:
  void Raw(std::string_view text) { out_.append(text); }
  void Text(std::string_view text) { out_ += HtmlText(text); }
  // <tag>text</tag>, with attributes for the opening tag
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
  void NumberCell(long long n) { Element("td", Num(n), "class=\"n\""); }
  void Head(std::string_view text) { Element("th", text); }
  void HeadRow(std::initializer_list<std::string_view> heads) {
    Raw("<tr>");
    for (const auto head : heads) Head(head);
    Raw("</tr>\n");
  }
  void Details(bool open, std::string_view summary) {
    Raw(open ? "<details open><summary>" : "<details><summary>");
    Text(summary);
    Raw("</summary>\n");
  }
  // Moves the text out, which leaves the page empty.
  std::string Take() { return std::move(out_); }

 private:
  std::string out_;
};

void Header(Page& page, const ReportData& data) {
  // There are no final figures when the result text could not be read (an HTML result, say). The
  // heading then falls back to the own call.
  const ResultFigures* final = data.final ? &*data.final : nullptr;
  page.Raw("<header>\n");
  page.Element("h1", final ? final->contestant + ": " + final->title
                           : data.summary.ownCall + ": the result text could not be read");
  page.Raw("\n<p class=\"lead\">");
  page.Text("Log " + data.logName + ": " + Num(data.summary.added + data.summary.rejected) +
            " QSOs reported to the plug-in in time order (" + Num(data.summary.added) +
            " taken, " + Num(data.summary.rejected) + " rejected)");
  if (data.firstQso && data.lastQso) {
    page.Text(", from " + ReportTimeText(*data.firstQso) + " to " +
              ReportTimeText(*data.lastQso) + " UTC");
  }
  page.Text(". Own call " + data.summary.ownCall + ", country " +
            (data.summary.ownCountry.empty() ? "?" : data.summary.ownCountry) +
            ". Every figure is the plug-in's own: its result text at each hour boundary and "
            "at the end, its call check and its bad-QSO file.");
  page.Raw("</p>\n</header>\n");
  if (!data.problems.empty()) {
    page.Raw("<div class=\"problems\" id=\"problems\"><p>Not in agreement:</p><ul>\n");
    for (const auto& problem : data.problems) page.Element("li", problem);
    page.Raw("</ul></div>\n");
  }
}

void ResultTable(Page& page, const ReportData& data) {
  page.Raw("<section>\n<h2>Result</h2>\n");
  // Without readable final figures the section keeps only its heading.
  if (!data.final) {
    page.Raw("</section>\n");
    return;
  }
  const ResultFigures& f = *data.final;
  page.Raw("<table id=\"result\">\n");
  page.HeadRow({"Band", "QSOs", "Points", "Prefix"});
  const auto row = [&](const BandFigures& band, bool total) {
    page.Raw(total ? "<tr class=\"total\">" : "<tr>");
    page.Head(band.band);
    page.NumberCell(band.qsos);
    page.NumberCell(band.points);
    page.NumberCell(band.multipliers);
    page.Raw("</tr>\n");
  };
  for (const auto& band : f.bands) row(band, false);
  row(f.total, true);
  // The Dupe and Bad QSO rows add two empty cells, so they span the same four columns as the band
  // rows.
  page.Raw("<tr><th>Dupe</th>");
  page.NumberCell(f.dupes);
  page.Raw("<td colspan=\"2\"></td></tr>\n<tr><th>Bad QSO</th>");
  page.NumberCell(f.badQsos);
  page.Raw("<td colspan=\"2\"></td></tr>\n</table>\n");
  page.Element("p", f.scoreLine, "class=\"score\" id=\"score\"");
  if (f.hasRates) {
    page.Raw("\n<p id=\"rates\">");
    page.Text("Last QSO points: " + Num(f.lastQsoPoints) + "; QSO rate: " + Num(f.hourQsos) +
              " (" + Num(f.tenMinQsoRate) + ") per hour; Points rate: " + Num(f.hourPoints) +
              " (" + Num(f.tenMinPointRate) + ") per hour");
    page.Raw("</p>");
  }
  page.Raw("\n");
  page.Details(false, "The plug-in's result text");
  page.Element("pre", data.summary.resultText, "id=\"result-text\"");
  page.Raw("</details>\n</section>\n");
}

void Charts(Page& page) {
  page.Raw(
      "<noscript><p class=\"problems\">The charts need scripts; the tables below hold every "
      "figure.</p></noscript>\n"
      "<section>\n<h2>QSOs per hour by band</h2>\n"
      "<p class=\"note\">QSOs that count (duplicates do not), stacked by band. Shaded, with a bar "
      "on the time axis: breaks of 30 minutes or more.</p>\n"
      "<div class=\"chart\"><canvas id=\"chart-hours\" role=\"img\" aria-label=\"QSOs per "
      "hour by band\"></canvas></div>\n</section>\n"
      "<section>\n<h2>Score and multipliers</h2>\n"
      "<div class=\"chart\"><canvas id=\"chart-score\" role=\"img\" aria-label=\"Score and "
      "multipliers\"></canvas></div>\n</section>\n"
      "<section>\n<h2>QSO rates</h2>\n"
      "<p class=\"note\">As the result text gives them at each hour boundary: the QSOs of the "
      "last 60 minutes and of the last 10 minutes (times 6) before the latest QSO.</p>\n"
      "<div class=\"chart\"><canvas id=\"chart-rates\" role=\"img\" aria-label=\"QSO "
      "rates\"></canvas></div>\n</section>\n");
}

void HourTable(Page& page, const Timeline& line) {
  page.Raw("<section>\n<h2>Hour by hour</h2>\n");
  // The table starts open only up to kOpenRows hours, so with 81 hours or more it starts folded.
  page.Details(line.hours.size() <= kOpenRows,
               Num(static_cast<long long>(line.hours.size())) + " clock hours with QSOs");
  page.Raw("<table id=\"hours\">\n<tr><th>UTC</th>");
  for (const auto& band : line.bands) page.Head(band);
  page.Raw("<th>QSOs</th><th>Score at the end</th><th>Multipliers</th></tr>\n");
  // The quiet row's cell spans the band, QSO, score and multiplier columns. With 3 bands it spans
  // 6 columns, which together with its time heading fills the 7 columns of the table header.
  const std::string columns = Num(static_cast<long long>(line.bands.size()) + 3);
  for (const Hour& hour : line.hours) {
    if (hour.quietSince != 0) {
      page.Raw("<tr class=\"quiet\">");
      page.Head(ReportTimeText(hour.quietSince));
      page.Element("td", "no QSOs until " + ReportTimeText(hour.start),
                   "colspan=\"" + columns + "\"");
      page.Raw("</tr>\n");
    }
    page.Raw("<tr>");
    page.Head(ReportTimeText(hour.start));
    for (const auto& band : line.bands)
      page.NumberCell(hour.after->QsosOf(band) - hour.before->QsosOf(band));
    page.NumberCell(hour.after->total.qsos - hour.before->total.qsos);
    page.NumberCell(hour.after->score);
    page.NumberCell(hour.after->total.multipliers);
    page.Raw("</tr>\n");
  }
  page.Raw("</table>\n</details>\n</section>\n");
}

void BreakTable(Page& page, const ReportData& data) {
  page.Raw("<section>\n<h2>Breaks of 30 minutes or more</h2>\n");
  if (data.breaks.empty()) {
    page.Raw("<p id=\"no-breaks\">None.</p>\n</section>\n");
    return;
  }
  page.Raw("<table id=\"breaks\">\n");
  page.HeadRow({"last QSO before (UTC)", "next QSO (UTC)", "break"});
  for (const auto& pause : data.breaks) {
    page.Raw("<tr>");
    page.Cell(ReportTimeText(pause.from));
    page.Cell(ReportTimeText(pause.to));
    // The break length is the gap between the QSOs on either side of it, shown through Duration.
    page.Element("td", Duration(pause.to - pause.from), "class=\"n\"");
    page.Raw("</tr>\n");
  }
  page.Raw("</table>\n</section>\n");
}

void MultiplierTables(Page& page, const ReportData& data, const Timeline& line) {
  page.Raw("<section>\n<h2>Multipliers by band, in the order they were worked</h2>\n");
  // std::map groups the multipliers by band, keeping each band's multipliers in the order they
  // were worked.
  std::map<std::string, std::vector<const MultiplierFirst*>> byBand;
  for (const auto& first : data.multipliers) byBand[first.band].push_back(&first);
  // These short rows start open up to four times kOpenRows, which is 320 multipliers.
  page.Details(data.multipliers.size() <= 4 * kOpenRows,
               Num(static_cast<long long>(data.multipliers.size())) + " multipliers");
  page.Raw("<div class=\"columns\">\n");
  for (const auto& band : line.bands) {
    // operator[] makes an empty list for a band without multipliers, so that band still gets a
    // table headed with 0. Multipliers of a band not in line.bands get no table.
    const auto& firsts = byBand[band];
    page.Raw("<div>");
    page.Element("h3", band + ": " + Num(static_cast<long long>(firsts.size())));
    // The band sits inside a quoted attribute value; HtmlText escapes the double quote along with
    // the other special characters.
    page.Raw("<table class=\"multipliers\" data-band=\"" + HtmlText(band) + "\">\n");
    page.HeadRow({"#", "UTC", "call", "prefix"});
    long long n = 0;
    for (const auto* first : firsts) {
      page.Raw("<tr>");
      page.NumberCell(++n);
      page.Cell(ReportTimeText(first->at));
      page.Cell(first->call);
      page.Cell(first->prefix);
      page.Raw("</tr>\n");
    }
    page.Raw("</table></div>\n");
  }
  page.Raw("</div>\n</details>\n</section>\n");
}

void BadQsoTable(Page& page, const ReportData& data, bool dupes) {
  std::vector<const BadQsoLine*> lines;
  for (const auto& line : data.badQsos) {
    // The same bad-QSO file feeds two tables, one for dupes and one for the other lines, selected
    // by the `dupe` flag.
    if (line.dupe == dupes) lines.push_back(&line);
  }
  page.Raw("<section>\n");
  page.Element("h2", std::string(dupes ? "Dupes" : "Bad QSOs") + ": " +
                         Num(static_cast<long long>(lines.size())));
  page.Raw("\n");
  page.Details(lines.size() <= kOpenRows, "from " + data.badQsoFile);
  page.Raw(dupes ? "<table id=\"dupes\">\n" : "<table id=\"bad-qsos\">\n");
  page.HeadRow({"UTC", "call", "mode", "kHz", "number sent", "number received", "reason"});
  for (const auto* line : lines) {
    page.Raw("<tr>");
    // A line with neither a call nor a time is shown as it was read, across all 7 columns.
    if (line->call.empty() && line->time.empty()) {
      page.Element("td", line->raw, "colspan=\"7\"");
    } else {
      for (const auto* text : {&line->time, &line->call, &line->mode, &line->kHz,
                               &line->numberSent, &line->numberReceived, &line->reason}) {
        page.Cell(*text);
      }
    }
    page.Raw("</tr>\n");
  }
  page.Raw("</table>\n</details>\n</section>\n");
}

void AppendArray(std::string& out, std::string_view name, const std::vector<long long>& values) {
  // An empty name writes a bare array, as used for the rows nested inside hourQsos. Each array
  // ends with ",\n"; a trailing comma is accepted in JavaScript array and object literals.
  if (!name.empty()) {
    out += name;
    out += ": ";
  }
  out += '[';
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i > 0) out += ',';
    out += values[i] == kNoValue ? "null" : Num(values[i]);
  }
  out += "],\n";
}

// The figures the charts draw, as a script that sets QVT_REPORT.
std::string ChartData(const ReportData& data, const Timeline& line) {
  std::string out = "const QVT_REPORT = {\nbands: [";
  for (std::size_t i = 0; i < line.bands.size(); ++i) {
    if (i > 0) out += ',';
    out += ScriptString(line.bands[i]);
  }
  out += "],\n";
  std::vector<long long> starts;
  for (const Hour& hour : line.hours) starts.push_back(hour.start);
  AppendArray(out, "hours", starts);
  out += "hourQsos: [\n";
  for (const auto& band : line.bands) {
    std::vector<long long> qsos;
    for (const Hour& hour : line.hours)
      qsos.push_back(hour.after->QsosOf(band) - hour.before->QsosOf(band));
    AppendArray(out, "", qsos);
  }
  out += "],\n";
  std::vector<long long> score;
  std::vector<long long> multipliers;
  for (const auto* figures : line.figures) {
    score.push_back(figures->score);
    multipliers.push_back(figures->total.multipliers);
  }
  // The time points are copied into long long values so that AppendArray can take them.
  AppendArray(out, "lineAt", std::vector<long long>(line.at.begin(), line.at.end()));
  AppendArray(out, "score", score);
  AppendArray(out, "multipliers", multipliers);
  std::vector<long long> at, rate60, rate10, pointRate60, pointRate10;
  for (const auto& sample : data.samples) {
    const ResultFigures& f = sample.figures;
    at.push_back(sample.at);
    // A sample without a rate block gets kNoValue in all four rate arrays, which is written as
    // null.
    rate60.push_back(f.hasRates ? f.hourQsos : kNoValue);
    rate10.push_back(f.hasRates ? f.tenMinQsoRate : kNoValue);
    pointRate60.push_back(f.hasRates ? f.hourPoints : kNoValue);
    pointRate10.push_back(f.hasRates ? f.tenMinPointRate : kNoValue);
  }
  AppendArray(out, "samples", at);
  AppendArray(out, "rate60", rate60);
  AppendArray(out, "rate10", rate10);
  AppendArray(out, "pointRate60", pointRate60);
  AppendArray(out, "pointRate10", pointRate10);
  out += "breaks: [";
  for (std::size_t i = 0; i < data.breaks.size(); ++i) {
    if (i > 0) out += ',';
    // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on "[" + string.
    out += '[';
    out += Num(data.breaks[i].from);
    out += ',';
    out += Num(data.breaks[i].to);
    out += ']';
  }
  out += "],\n";
  // Without readable final figures the chart's final values are 0.
  const long long finalScore = data.final ? data.final->score : 0;
  const long long finalMultipliers = data.final ? data.final->total.multipliers : 0;
  out += "final: {score: " + Num(finalScore) + ", multipliers: " + Num(finalMultipliers) +
         "}\n};\n";
  return out;
}

}  // namespace

// Escapes the five characters with a special meaning in HTML, so the result fits both element text
// and quoted attribute values. For example, the byte 0xE9 becomes "&#233;".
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
    // A quote or a backslash gets a backslash in front, so the text cannot end the script string
    // early.
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20 || c == '<' || c == '>' || c == '&' || byte >= 0x80) {
      // As in HtmlText: a byte beyond ASCII is the Latin-1 character of that number.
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

std::string ReportPage(const ReportData& data) {
  const Timeline line = TimelineOf(data);
  Page page;
  // With no readable final figures the page title is only the own call.
  const std::string title =
      data.final ? data.final->contestant + ": " + data.final->title : data.summary.ownCall;
  page.Raw("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n");
  page.Element("title", "QVT report: " + title);
  page.Raw("\n<style>\n");
  page.Raw(AssetText(kReportStyle, kReportStyleSize));
  page.Raw("</style>\n</head>\n<body>\n");
  Header(page, data);
  ResultTable(page, data);
  Charts(page);
  BreakTable(page, data);
  HourTable(page, line);
  MultiplierTables(page, data, line);
  BadQsoTable(page, data, true);
  BadQsoTable(page, data, false);
  // The charting library gets its own script element, placed before the one that sets QVT_REPORT
  // and runs the page script.
  page.Raw("<script>\n");
  page.Raw(AssetText(kChartLibrary, kChartLibrarySize));
  page.Raw("\n</script>\n<script>\n");
  page.Raw(ChartData(data, line));
  page.Raw(AssetText(kReportScript, kReportScriptSize));
  page.Raw("</script>\n</body>\n</html>\n");
  return page.Take();
}

}  // namespace qvt::host
