// The contest analysis page as a whole: its head with the style, its parts in order
// (page_sections.h), and its scripts: the charting library, the charts' data and the page's own
// script.
#include "reports/contest_page.h"

#include <string>
#include <vector>

#include "qvt/version.h"
#include "reports/contest_analysis.h"
#include "reports/page_assets.h"
#include "reports/page_sections.h"

namespace qvt::page {
namespace {

// Writes "name: [v,v,...],\n". An empty name writes a bare array so it can sit inside hourQsos.
// With `negativeIsNull`, negative values become null, so {3,-1,5} gives [3,null,5].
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
  // Widens any integer vector to long long for AppendArray.
  return std::vector<long long>(values.begin(), values.end());
}

// One log's figures for the charts, as a script object; its name only where logs are compared
// (the plug-in and qvt-report name the same log differently).
std::string ChartData(const LogAnalysis& a, const Timeline& line, bool named) {
  // The name key comes first and only in the named form; the bands follow in the final result's
  // order.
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
    // A band's QSOs in an hour are its QSO figure at the hour's end minus its figure at the hour's
    // start.
    for (const Hour& hour : line.hours)
      qsos.push_back(QsosOf(*hour.after, band) - QsosOf(*hour.before, band));
    AppendArray(out, "", qsos);
  }
  out += "],\n";
  std::vector<long long> score, multipliers, qsos;
  // One value per timeline point, lined up with lineAt.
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
  // The rates mark steps inside a break with -1, which the chart receives as null.
  AppendArray(out, "rate60", Longs(a.rate60), true);
  AppendArray(out, "rate10", Longs(a.rate10), true);
  out += "breaks: [";
  // Each break is a [from, to] pair of Unix seconds.
  for (std::size_t i = 0; i < a.breaks.size(); ++i) {
    if (i > 0) out += ',';
    out += '[';
    out += Num(a.breaks[i].from);
    out += ',';
    out += Num(a.breaks[i].to);
    out += ']';
  }
  out += "],\n";
  // The charts start at the clock hour of the first QSO in the period, or at 0 when there is none.
  out += "start: " + Num(a.hasQsos ? FloorHour(a.first) : 0) + ",\n";
  // The last member, with no trailing comma, closes the object that every line above leaves open
  // with ",\n".
  out += "final: {score: " + Num(a.final.score) +
         ", multipliers: " + Num(a.final.totalMultipliers) + "}\n}";
  return out;
}

// The document up to its body: the title and the style.
void HtmlHead(Page& page, const LogAnalysis& a) {
  page.Raw("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n");
  page.Element("title", "QVT contest analysis: " + a.ownCall + ": " + a.title);
  page.Raw("\n<style>\n");
  page.Raw(PageAsset(kPageStyle, kPageStyleSize));
  page.Raw("</style>\n</head>\n<body>\n");
}

// The parts of the first log's page, after its header.
void Body(Page& page, const std::vector<LogAnalysis>& analyses, const Timeline& line) {
  const LogAnalysis& a = analyses.front();
  const bool comparison = analyses.size() > 1;
  if (comparison) ComparisonTables(page, analyses);
  // With no QSO at all, only the no-QSO section and any bad QSOs are shown; the other parts are
  // skipped.
  if (!a.hasQsos && a.offPeriod.empty()) {
    NoQsosSection(page, a);
    if (!a.bad.empty()) {
      QsoTable(page, "Bad QSOs", "bad-qsos", a.bad, "The QSOs the plug-in rejected.");
    }
    return;
  }
  ResultSection(page, a);
  // The operating figures, charts, breaks and hour table need QSOs in the period. A log with only
  // off-period QSOs still gets its result and tables.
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

// The charting library and the charts' data where there are QSOs; the page's own script always
// (without QSOs it offers the tables as CSV).
void Scripts(Page& page, const std::vector<LogAnalysis>& analyses, const Timeline& line) {
  const LogAnalysis& a = analyses.front();
  // The page script still reads both names, so they are defined as null and an empty list.
  if (!a.hasQsos) {
    page.Raw("<script>\nconst QVT_REPORT = null;\nconst QVT_COMPARE = [];\n");
    page.Raw(PageAsset(kPageScript, kPageScriptSize));
    page.Raw("</script>\n");
    return;
  }
  page.Raw("<script>\n");
  page.Raw(PageAsset(kChartLibrary, kChartLibrarySize));
  page.Raw("\n</script>\n<script>\nconst QVT_REPORT = ");
  page.Raw(ChartData(a, line, false));
  page.Raw(";\nconst QVT_COMPARE = [");
  // The comparison list is filled only for two or more logs. The first log uses the shared
  // timeline and each other log its own.
  if (analyses.size() > 1) {
    for (std::size_t i = 0; i < analyses.size(); ++i) {
      if (i > 0) page.Raw(",\n");
      page.Raw(ChartData(analyses[i], i == 0 ? line : TimelineOf(analyses[i]), true));
    }
  }
  page.Raw("];\n");
  page.Raw(PageAsset(kPageScript, kPageScriptSize));
  page.Raw("</script>\n");
}

std::string PageOf(const std::vector<LogAnalysis>& analyses) {
  // Built once from the first log and shared by Body and Scripts.
  const Timeline line = TimelineOf(analyses.front());
  Page page;
  HtmlHead(page, analyses.front());
  Header(page, analyses.front());
  Body(page, analyses, line);
  page.Raw("<footer><p>Made by " QVT_PRODUCT_NAME " " QVT_VERSION_TEXT
           ": the plug-in's contest analysis.</p></footer>\n");
  Scripts(page, analyses, line);
  page.Raw("</body>\n</html>\n");
  return page.Take();
}

}  // namespace
}  // namespace qvt::page

namespace qvt {

std::string ContestPage(const std::vector<PageLog>& logs, const PageOptions& options) {
  std::vector<page::LogAnalysis> analyses;
  analyses.reserve(logs.size());
  for (const auto& log : logs) analyses.push_back(page::Analyse(log, options));
  // With no logs, an empty log is analysed so that PageOf, which reads analyses.front(), always
  // has one.
  if (analyses.empty()) analyses.push_back(page::Analyse(PageLog{}, options));
  return page::PageOf(analyses);
}

}  // namespace qvt
