// The contest page's first parts: the header, the result (or the note that there are no QSOs)
// and the comparison of several logs.
#include <algorithm>
#include <string>

#include "reports/page_sections.h"

namespace qvt::page {

void Header(Page& page, const LogAnalysis& a) {
  page.Raw("<header>\n");
  // The own call leads the title, so it appears in the page's main heading.
  page.Element("h1", a.ownCall + ": " + a.title);
  page.Raw("\n");
  // The one line that differs between the plug-in's page and qvt-report's.
  page.Element("p", a.source, "class=\"source\" id=\"source\"");
  page.Raw("\n<p class=\"lead\">");
  // Without QSOs, there is no period or country to report, so the lead line gives only the call.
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
  // The warnings block is written only when there is something to warn about.
  if (!a.warnings.empty()) {
    page.Raw("<div class=\"warnings\" id=\"warnings\" role=\"note\"><p>Please note:</p><ul>\n");
    for (const auto& warning : a.warnings) page.Element("li", warning);
    page.Raw("</ul></div>\n");
  }
}

void ResultSection(Page& page, const LogAnalysis& a) {
  const ResultFigures& f = a.final;
  page.Raw("<section>\n<h2>Result</h2>\n");
  // This table is opened here directly, with the same scrolling wrapper that TableStart writes.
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
  // Gives one row per band of the final figures, then the bold total row.
  for (const auto& band : f.bands) row(band.band, band.qsos, band.points, band.multipliers, false);
  row("Total", f.totalQsos, f.totalPoints, f.totalMultipliers, true);
  // The Dupe and Bad QSO rows fill only the QSOs column. The empty two-column cell keeps the
  // Points and Multipliers columns aligned.
  page.Raw("<tr><th scope=\"row\">Dupe</th>");
  page.NumberCell(f.totalDupes);
  page.Raw("<td colspan=\"2\"></td></tr>\n<tr><th scope=\"row\">Bad QSO</th>");
  page.NumberCell(f.badQsos);
  page.Raw("<td colspan=\"2\"></td></tr>\n");
  page.TableEnd();
  page.Raw("<p class=\"score\" id=\"score\">");
  page.Text("Score: " + Count(f.totalPoints, "point", "points"));
  // The multiplication sign is written raw, because Text would escape the entity's '&'.
  page.Raw(" &times; ");
  page.Text(Count(f.totalMultipliers, "multiplier", "multipliers") + " = " + Grouped(f.score));
  page.Raw("</p>");
  // The rate sentence appears only when the final figures ask for it.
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
  // The plug-in's own result text stays folded under the tables, escaped inside a pre element.
  page.Details(false, "The plug-in's result text");
  page.Element("pre", a.resultText, "id=\"result-text\"");
  page.Raw("</details>\n</section>\n");
}

void NoQsosSection(Page& page, const LogAnalysis& a) {
  page.Raw("<section>\n<h2>Result</h2>\n<p class=\"empty\" id=\"no-qsos\">No QSOs: the log "
           "holds none that the plug-in took, so there is nothing to chart.</p>\n");
  // This reuses the id "score" that ResultSection gives its score line, so the page has one
  // element with that id either way.
  page.Element("p", "Bad QSOs: " + Grouped(a.final.badQsos), "id=\"score\"");
  page.Raw("\n</section>\n");
}

void ComparisonTables(Page& page, const std::vector<LogAnalysis>& logs) {
  page.Raw("<section>\n<h2>Logs compared</h2>\n");
  page.TableStart("id=\"compare\"");
  page.Raw("<thead><tr><th scope=\"col\"></th>");
  // Gives one column per log, headed by the name the comparison uses.
  for (const auto& a : logs) page.Element("th", a.name, "scope=\"col\"");
  page.Raw("</tr></thead>\n<tbody>\n");
  // Each row takes a function from a log to the text of its cell, called once per log in column
  // order.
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
  // This row shows each log's a.best[2] QSO count.
  row("Best 60 minutes", [](const LogAnalysis& a) { return Grouped(a.best[2].qsos); });
  // The band rows cover every band seen in any log, in the order first met, with no repeats.
  std::vector<std::string> bands;
  for (const auto& a : logs) {
    for (const auto& band : a.bands) {
      if (std::find(bands.begin(), bands.end(), band) == bands.end()) bands.push_back(band);
    }
  }
  for (const auto& band : bands) {
    row(band + " QSOs / multipliers", [&](const LogAnalysis& a) {
      for (const auto& b : a.final.bands) {
        // A log that never worked the band shows "-" in place of its figures.
        if (b.band == band) return Grouped(b.qsos) + " / " + Grouped(b.multipliers);
      }
      return std::string("-");
    });
  }
  page.TableEnd();
  page.Raw("</section>\n");
}

}  // namespace qvt::page
