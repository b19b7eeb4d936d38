// The contest page's parts on time: operating time and rates, the charts' places, the breaks
// and the hour-by-hour table.
#include <string>

#include "reports/page_sections.h"

namespace qvt::page {

namespace {

void BandTimeTable(Page& page, const LogAnalysis& a) {
  page.Raw("<h3>Time on each band</h3>\n");
  page.TableStart("id=\"band-times\" class=\"bands\"");
  page.HeadRow({"Band", "QSOs", "Time on the band", "QSOs per hour there"});
  page.Raw("<tbody>\n");
  // Gives one row for each band entry of the analysis, in its order.
  for (const auto& band : a.bandTimes) {
    page.Raw("<tr>");
    page.Element("th", band.band, "scope=\"row\" class=\"band\"");
    page.NumberCell(band.qsos);
    page.TextNumberCell(Duration(band.seconds));
    // The rate is whole QSOs per hour: 50 QSOs over 1800 s gives 50*3600/1800 = 100. A band worked
    // for less than a minute shows "-" instead of a rate.
    page.TextNumberCell(band.seconds >= 60 ? Grouped(band.qsos * 3600LL / band.seconds) : "-");
    page.Raw("</tr>\n");
  }
  page.TableEnd();
}

void ModeTable(Page& page, const LogAnalysis& a) {
  page.Raw("<h3>Modes</h3>\n");
  page.TableStart("id=\"modes\"");
  page.HeadRow({"Mode", "QSOs", "Dupes"});
  page.Raw("<tbody>\n");
  // Duplicates are shown in their own column next to each mode's QSO count.
  for (const auto& mode : a.modes) {
    page.Raw("<tr>");
    page.Element("th", mode.mode, "scope=\"row\"");
    page.NumberCell(mode.qsos);
    page.NumberCell(mode.dupes);
    page.Raw("</tr>\n");
  }
  page.TableEnd();
}

}  // namespace

void OperatingSection(Page& page, const LogAnalysis& a) {
  page.Raw("<section>\n<h2>Operating time and rates</h2>\n");
  page.TableStart("id=\"operating\"");
  // The first two columns have empty heads: the row's label and its value.
  page.HeadRow({"", "", "UTC"});
  page.Raw("<tbody>\n");
  // Each row is a row head, a right-aligned value and a third cell for the UTC time or a count.
  const auto row = [&](std::string_view what, std::string_view value, std::string_view when) {
    page.Raw("<tr>");
    page.Element("th", what, "scope=\"row\"");
    page.TextNumberCell(value);
    page.Cell(when);
    page.Raw("</tr>\n");
  };
  // The first and last QSO times are shown beside the on time.
  row("On time", Duration(a.onTime), TimeText(a.first) + " to " + TimeText(a.last));
  // The break threshold comes from the analysis, so this label always matches the breaks counted.
  row("Off time (breaks of " + Num(a.breakMinutes) + " min or more)", Duration(a.offTime),
      Count(static_cast<long long>(a.breaks.size()), "break", "breaks"));
  // Gives one row for each best-run entry. When the run holds no QSO, its start time stays blank.
  for (const auto& best : a.best) {
    row("Best " + Num(best.minutes) + " minutes", Count(best.qsos, "QSO", "QSOs"),
        best.qsos > 0 ? "from " + TimeText(best.from) : std::string());
  }
  // When the best hour has no QSO, its hour is left out.
  row("Best clock hour", Count(a.bestHourQsos, "QSO", "QSOs"),
      a.bestHourQsos > 0 ? TimeText(a.bestHour) : std::string());
  row("Band changes", Grouped(a.bandChanges), "");
  page.TableEnd();
  BandTimeTable(page, a);
  ModeTable(page, a);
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
  // rateStep is in seconds and is shown here in minutes.
  page.Text(Num(a.rateStep / 60) + " minutes.");
  page.Raw(
      "</p>\n<div class=\"chart\"><canvas id=\"chart-rates\" role=\"img\" aria-label=\"QSO "
      "rates\"></canvas></div>\n");
  // The three comparison canvases are written only when the page compares several logs.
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

void BreakTable(Page& page, const LogAnalysis& a) {
  page.Raw("<section>\n");
  page.Element("h2", "Breaks of " + Num(a.breakMinutes) + " minutes or more");
  page.Raw("\n");
  // When there are no breaks, the section holds only "None." and the table is not written.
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
    // The length shown is the gap from the last QSO before the break to the next QSO.
    page.TextNumberCell(Duration(pause.to - pause.from));
    page.Raw("</tr>\n");
  }
  page.TableEnd();
  page.Raw("</section>\n");
}

void HourTable(Page& page, const LogAnalysis& a, const Timeline& line) {
  page.Raw("<section>\n<h2>Hour by hour</h2>\n");
  // The table starts open at up to kOpenRows (80) hours and folded above that.
  page.Details(line.hours.size() <= kOpenRows,
               Count(static_cast<long long>(line.hours.size()), "clock hour", "clock hours") +
                   " with QSOs");
  page.TableStart("id=\"hours\"");
  page.Raw("<thead><tr><th scope=\"col\">UTC</th>");
  for (const auto& band : a.bands) page.Element("th", band, "scope=\"col\" class=\"band\"");
  page.Raw(
      "<th scope=\"col\">QSOs</th><th scope=\"col\">Score at the end</th><th "
      "scope=\"col\">Multipliers</th></tr></thead>\n<tbody>\n");
  // A quiet row's single cell must span every column after the row head: one per band, plus QSOs,
  // score and multipliers. With 6 bands, that gives colspan 9.
  const std::string columns = Num(static_cast<long long>(a.bands.size()) + 3);
  for (const Hour& hour : line.hours) {
    // A non-zero quietSince adds a row before this hour that names the stretch with no QSOs.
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
    // Score and multipliers are the running totals at the hour's end, not the gains within the
    // hour.
    page.NumberCell(hour.after->score);
    page.NumberCell(hour.after->totalMultipliers);
    page.Raw("</tr>\n");
  }
  page.TableEnd();
  page.Raw("</details>\n</section>\n");
}

}  // namespace qvt::page
