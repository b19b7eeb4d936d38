/*
 * Builds the prefix-to-continent map from a country file in the cty.dat layout. Each unindented
 * line is cut at its colons. A line with exactly eight colon-ended fields gives its eighth field,
 * less a leading '*', as the key and its fourth field as the continent.
 */
#include "reports/continents.h"

#include <vector>

#include "platform/text_file.h"

namespace qvt {
namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

}  // namespace

std::map<std::string, std::string> ContinentsOf(std::string_view countryFile) {
  std::map<std::string, std::string> continents;
  for (const std::string& line : platform::SplitLines(countryFile)) {
    if (line.empty() || line.front() == ' ' || line.front() == '\t') continue;  // aliases
    std::vector<std::string_view> fields;
    std::string_view rest = line;
    // Only text ended by a colon becomes a field, so anything after a line's last colon is
    // dropped.
    for (std::size_t at = rest.find(':'); at != std::string_view::npos; at = rest.find(':')) {
      fields.push_back(Trim(rest.substr(0, at)));
      rest.remove_prefix(at + 1);
    }
    // A different count means this is not an entity's first line.
    if (fields.size() != 8) continue;
    std::string_view prefix = fields[7];
    if (!prefix.empty() && prefix.front() == '*') prefix.remove_prefix(1);
    const std::string_view continent = fields[3];
    // A continent must be two letters, as in "EU".
    if (prefix.empty() || continent.size() != 2) continue;
    // emplace keeps the first continent read when a prefix comes again.
    continents.emplace(std::string(prefix), std::string(continent));
  }
  return continents;
}

}  // namespace qvt
