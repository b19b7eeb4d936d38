// The parts of the contest page, in the order the page shows them, each written by the file
// named for it: the header, the result and the comparison (page_result.cpp); operating time and
// rates, the charts, the breaks and the hours (page_operating.cpp); the multipliers, continents,
// countries and the QSO lists (page_tables.cpp). Inside the core's reports only.
#pragma once

#include <string_view>
#include <vector>

#include "reports/contest_analysis.h"
#include "reports/page_markup.h"
#include "reports/page_timeline.h"

namespace qvt::page {

// The title, the lead line and the warnings.
void Header(Page& page, const LogAnalysis& a);
// The final result by band, the score and the plug-in's result text.
void ResultSection(Page& page, const LogAnalysis& a);
// In place of the result when the log holds no QSO that the plug-in took.
void NoQsosSection(Page& page, const LogAnalysis& a);
// The logs side by side (a comparison only).
void ComparisonTables(Page& page, const std::vector<LogAnalysis>& logs);

void OperatingSection(Page& page, const LogAnalysis& a);
// The charts' places (the script draws them).
void Charts(Page& page, const LogAnalysis& a, bool comparison);
void BreakTable(Page& page, const LogAnalysis& a);
void HourTable(Page& page, const LogAnalysis& a, const Timeline& line);

void MultiplierTables(Page& page, const LogAnalysis& a);
void ContinentTable(Page& page, const LogAnalysis& a);
void CountryTable(Page& page, const LogAnalysis& a);
// A list of QSO lines: the duplicates, the bad QSOs, the QSOs off the period.
void QsoTable(Page& page, std::string_view heading, std::string_view id,
              const std::vector<QsoLine>& lines, std::string_view note);

}  // namespace qvt::page
