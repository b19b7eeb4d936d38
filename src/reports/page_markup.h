// The contest page's markup: the writer that its sections write their HTML with, and the texts
// of its numbers, counts, durations and times. Inside the core's reports only.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "reports/contest_analysis.h"
#include "reports/contest_page.h"

namespace qvt::page {

// Longer tables start folded so that the charts stay near the top (print opens them).
inline constexpr std::size_t kOpenRows = 80;

std::string Num(long long n);
// 11121738 -> "11,121,738"
std::string Grouped(long long n);
// "1 QSO", "2 QSOs"
std::string Count(long long n, std::string_view one, std::string_view many);
// "2 h 05 min"
std::string Duration(UnixSeconds seconds);
// "2021-03-13 1301" (the bad-QSO file's form) -> "2021-03-13 13:01": one time form on the page.
std::string PageTime(std::string_view text);

class Page {
 public:
  void Raw(std::string_view text) { out_.append(text); }
  void Text(std::string_view text) { out_ += HtmlText(text); }
  void Element(std::string_view tag, std::string_view text, std::string_view attributes = {});
  void Cell(std::string_view text) { Element("td", text); }
  void NumberCell(long long n) { Element("td", Grouped(n), "class=\"n\""); }
  void TextNumberCell(std::string_view text) { Element("td", text, "class=\"n\""); }
  void Head(std::string_view text) { Element("th", text); }
  void HeadRow(std::initializer_list<std::string_view> heads);
  void Details(bool open, std::string_view summary);
  // A table that scrolls sideways on its own when it is wider than the page.
  void TableStart(std::string_view attributes);
  void TableEnd() { Raw("</tbody></table></div>\n"); }
  std::string Take() { return std::move(out_); }

 private:
  std::string out_;
};

}  // namespace qvt::page
