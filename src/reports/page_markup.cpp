// The contest page's markup: the HTML writer, the texts of numbers and times, and the escapes
// for HTML text and script strings.
#include "reports/page_markup.h"

#include <cstdio>

#include "reports/contest_page.h"

namespace qvt::page {

std::string Num(long long n) { return std::to_string(n); }

std::string Grouped(long long n) {
  // Grouping works on the digits of the magnitude, and the sign is put back at the end.
  std::string digits = std::to_string(n < 0 ? -n : n);
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes before each digit that has a multiple of three digits after it. For example,
    // 1234567 has seven digits, so commas come before i=1 and i=4, giving "1,234,567".
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return n < 0 ? "-" + out : out;
}

std::string Count(long long n, std::string_view one, std::string_view many) {
  return Grouped(n) + " " + std::string(n == 1 ? one : many);
}

std::string Duration(UnixSeconds seconds) {
  // Seconds are cut to whole minutes: 7500 s is 125 min, which is written "2 h 05 min".
  const long long minutes = seconds / 60;
  char text[48];
  std::snprintf(text, sizeof text, "%lld h %02lld min", minutes / 60, minutes % 60);
  return text;
}

std::string PageTime(std::string_view text) {
  // Only the 15-character "date HHMM" form is changed. "2021-03-13 1301" is split after its first
  // 13 characters into "2021-03-13 13" and "01", giving "2021-03-13 13:01". Every other text
  // passes unchanged.
  if (text.size() == 15 && text[10] == ' ') {
    return std::string(text.substr(0, 13)) + ":" + std::string(text.substr(13));
  }
  return std::string(text);
}

void Page::Element(std::string_view tag, std::string_view text, std::string_view attributes) {
  out_ += '<';
  out_ += tag;
  // Attributes go out as given, so a caller that puts variable text into them must escape it
  // first.
  if (!attributes.empty()) {
    out_ += ' ';
    out_ += attributes;
  }
  out_ += '>';
  // The element's content is always escaped through HtmlText.
  Text(text);
  out_ += "</";
  out_ += tag;
  out_ += '>';
}

void Page::HeadRow(std::initializer_list<std::string_view> heads) {
  Raw("<thead><tr>");
  for (const auto head : heads) Element("th", head, "scope=\"col\"");
  Raw("</tr></thead>\n");
}

void Page::Details(bool open, std::string_view summary) {
  Raw(open ? "<details open><summary>" : "<details><summary>");
  Text(summary);
  Raw("</summary>\n");
}

void Page::TableStart(std::string_view attributes) {
  Raw("<div class=\"scroll\"><table ");
  Raw(attributes);
  Raw(">\n");
}

}  // namespace qvt::page

namespace qvt {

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
        // For example, byte 0xE9 becomes "&#233;".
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

}  // namespace qvt
