// The report page: one self-contained HTML file (its script, style and charting library
// inline) whose tables hold every figure, so it reads without scripts too.
#pragma once

#include <string>
#include <string_view>

#include "report_replay.h"

namespace qvt::host {

std::string ReportPage(const ReportData& data);

// Text made safe for HTML element content and attribute values.
std::string HtmlText(std::string_view text);
// A JSON string literal that is also safe inside a <script> element.
std::string ScriptString(std::string_view text);

}  // namespace qvt::host
