// The continent of each country, read from a country file in the cty.dat layout (an entity's
// first line: "Name: CQ zone: ITU zone: continent: latitude: longitude: UTC offset: prefix:",
// its aliases on indented lines after it). The contest page groups the QSOs by it.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace qvt {

// Country prefix -> continent ("DL" -> "EU"); a WAE-only entity's "*" is dropped. Lines of
// another shape are skipped: a text that is no country file gives an empty map.
std::map<std::string, std::string> ContinentsOf(std::string_view countryFile);

}  // namespace qvt
