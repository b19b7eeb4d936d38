// The result text, plain or HTML, from the figures the contest state works out.
#pragma once

#include <string>

#include "log/contest_index.h"    // ElapsedMinutes, SortBands: the figures' rules
#include "log/contest_reports.h"

namespace qvt {

void AppendResultText(std::string& out, const ResultFigures& figures);

}  // namespace qvt
