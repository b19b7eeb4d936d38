// The country file the host uses (cty.dat, as Debian's hamradio-files ships it) and the lookup
// that gives the primary prefix of a call's DXCC entity, the "country prefix" the host reports
// with each QSO.
//
// Entities marked "*" in the file count only for the WAE list, not for DXCC; their prefixes
// are left out, so their calls resolve to the DXCC entity they belong to ("IT9" -> "I").
#pragma once

#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace qvt::host {

// Where the country file's primary prefix names an entity by another text than the plug-in's
// DXCC boxes do, the host sends the boxes' text, so that the entity's box is marked. (A part of
// an entity written with "/" that no box shows, such as "E5/n", marks the box of the part
// before the "/" in the plug-in itself.)
struct CountryAsSent {
  std::string_view primary;  // as the country file writes it
  std::string_view sent;     // what the host reports with a QSO
};
inline constexpr CountryAsSent kCountriesAsSent[] = {
    {"1A", "1A0"},    // Sovereign Military Order of Malta
    {"IT9", "IT"},    // Sicily (a WAE entity: calls resolve to "I" unless an entry names it)
    {"VK0M", "VK0"},  // Macquarie Island
    {"PY0S", "PY0P"}, // St. Peter and St. Paul Rocks
    {"FO/a", "FO0"},  // Austral Islands
    {"FO/m", "FO0"},  // Marquesas Islands
};

inline constexpr const char* kDefaultCountryFile = "/usr/share/hamradio-files/cty.dat";

class CountryFile {
 public:
  // Reads the file's entities; entries it cannot read are skipped.
  static CountryFile Parse(std::istream& in);
  static std::optional<CountryFile> Load(const std::string& path);

  // Primary prefix of the call's DXCC entity, "" when none applies (no match, or "/MM", "/AM").
  // Order: the whole call as an exact entry; the call without "/P", "/M", "/QRP" as an exact
  // entry; then the longest listed prefix of the portable designator when there is one, else
  // of the home call with its call area replaced by a "/digit" suffix.
  std::string PrimaryPrefix(std::string_view call) const;

  std::size_t EntityCount() const { return primaries_.size(); }
  // Every entity's country as the host sends it, in the file's order (WAE entities included).
  const std::vector<std::string>& Countries() const { return primaries_; }

 private:
  std::vector<std::string> primaries_;
  std::unordered_map<std::string, std::uint32_t> exactCalls_;
  std::unordered_map<std::string, std::uint32_t> prefixes_;
  std::size_t longestPrefix_ = 0;

  std::string LongestPrefixMatch(std::string_view text) const;
};

}  // namespace qvt::host
