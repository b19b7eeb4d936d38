// The contest page's tables of what was worked (multipliers, continents, countries) and its
// lists of QSO lines (duplicates, bad QSOs, QSOs off the period).
#include <map>
#include <string>
#include <vector>

#include "reports/page_sections.h"

namespace qvt::page {

void MultiplierTables(Page& page, const LogAnalysis& a) {
  page.Raw("<section>\n<h2>Multipliers by band, in the order they were worked</h2>\n");
  // Grouping keeps each band's multipliers in the order a.multipliers holds them, which is the
  // order they were worked.
  std::map<std::string, std::vector<const MultiplierFirst*>> byBand;
  for (const auto& first : a.multipliers) byBand[first.band].push_back(&first);
  // This folded section allows four times as many rows as the other lists, that is 320, before it
  // starts closed.
  page.Details(a.multipliers.size() <= 4 * kOpenRows,
               Count(static_cast<long long>(a.multipliers.size()), "multiplier", "multipliers"));
  page.Raw("<div class=\"columns\">\n");
  for (const auto& band : a.bands) {
    // Only bands listed in a.bands get a column. A band with no multipliers still gets its heading
    // with 0 and an empty table.
    const auto& firsts = byBand[band];
    page.Raw("<div>");
    page.Element("h3", band + ": " + Grouped(static_cast<long long>(firsts.size())));
    // The band goes into an attribute through Raw, so it is escaped here by hand.
    page.Raw("<table class=\"multipliers\" data-band=\"" + HtmlText(band) + "\">\n");
    page.HeadRow({"#", "UTC", "Call", "Prefix"});
    page.Raw("<tbody>\n");
    long long n = 0;
    for (const auto* first : firsts) {
      page.Raw("<tr>");
      page.NumberCell(++n);
      // A time of 0 stands for a multiplier without a known time and shows as "-".
      page.Cell(first->at != 0 ? TimeText(first->at) : "-");
      page.Cell(first->call);
      page.Cell(first->prefix);
      page.Raw("</tr>\n");
    }
    page.Raw("</tbody></table></div>\n");
  }
  page.Raw("</div>\n</details>\n</section>\n");
}

void ContinentTable(Page& page, const LogAnalysis& a) {
  // Without continent data, the whole section is left out.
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
    // Each continent gives one cell per entry of its bands. These must come in a.bands order and
    // match its count for the cells to sit under the right headings.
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
  // The Continent column is added to both the header and every row only when continent data
  // exists, so the two stay in step.
  const bool continents = !a.continents.empty();
  if (continents) {
    page.HeadRow({"Country", "Continent", "QSOs", "Points", "Bands", "First QSO (UTC)"});
  } else {
    page.HeadRow({"Country", "QSOs", "Points", "Bands", "First QSO (UTC)"});
  }
  page.Raw("<tbody>\n");
  for (const auto& c : a.countries) {
    page.Raw("<tr>");
    // A QSO with no country prefix is counted under "(none)".
    page.Element("th", c.country.empty() ? "(none)" : c.country, "scope=\"row\"");
    if (continents) page.Cell(c.continent);
    page.NumberCell(c.qsos);
    page.NumberCell(c.points);
    std::string bands;
    // The country's bands are joined by single spaces.
    for (const auto& band : c.bands) bands += (bands.empty() ? "" : " ") + band;
    page.Cell(bands);
    page.Cell(c.first != 0 ? TimeText(c.first) : "-");
    page.Raw("</tr>\n");
  }
  page.TableEnd();
  page.Raw("</details>\n</section>\n");
}

void QsoTable(Page& page, std::string_view heading, std::string_view id,
              const std::vector<QsoLine>& lines, std::string_view note) {
  page.Raw("<section>\n");
  page.Element("h2", std::string(heading) + ": " + Grouped(static_cast<long long>(lines.size())));
  page.Raw("\n");
  // The note paragraph is written only when a note is given.
  if (!note.empty()) page.Element("p", note, "class=\"note\"");
  page.Details(lines.size() <= kOpenRows, Count(static_cast<long long>(lines.size()), "line",
                                                "lines"));
  // The id is placed into the attribute without escaping.
  page.TableStart("id=\"" + std::string(id) + "\"");
  page.HeadRow({"UTC", "Call", "Mode", "kHz", "Number sent", "Number received", "Reason"});
  page.Raw("<tbody>\n");
  for (const auto& line : lines) {
    page.Raw("<tr>");
    // A line kept raw, without split fields, fills all seven columns in one cell.
    if (!line.raw.empty()) {
      page.Element("td", line.raw, "colspan=\"7\"");
    } else {
      // Times are made uniform with the rest of the page, as "date HH:MM".
      page.Cell(PageTime(line.time));
      // The six remaining fields follow the header's column order after UTC.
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

}  // namespace qvt::page
