// The contest's rules, as the rule text gives them: the bands and modes, the band slots and
// their frequencies, the points of a QSO, the multiplier, the call-area countries, and what the
// host's version changes. Changing a rule means editing this file and its .cpp alone.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace qvt {

// A fixed list of accepted names, compared without regard to case. The names are texts of
// static storage, so the lists are constants that need no destructor.
class CContestRules {
 public:
  static constexpr std::size_t kMaxEntries = 8;

  constexpr CContestRules(std::initializer_list<const char*> table) {
    for (const char* entry : table) {
      if (count_ < kMaxEntries) entries_[count_++] = entry;
    }
  }

  bool Contains(std::string_view text) const;
  constexpr std::size_t size() const { return count_; }
  constexpr std::string_view operator[](std::size_t i) const { return entries_[i]; }

 private:
  std::array<std::string_view, kMaxEntries> entries_{};
  std::size_t count_ = 0;
};

// Bands and modes: a QSO on another band or in another mode is not accepted.
// "80m" stands twice: row i of the worked-before table is labelled with entry i, and rows 0
// and 1 both read "80m". "160m" is not accepted although the band slots have one for it.
const CContestRules& ContestBands();
const CContestRules& ContestModes();

// The band slots of the windows and the result: the band as the host names it (a QSO's band
// must equal it exactly, letter case included, to count on the slot) and the whole megahertz
// of the frequencies that tune to it.
inline constexpr int kBandSlots = 6;
struct BandSlot {
  std::string_view name;
  int megahertz;
};
inline constexpr std::array<BandSlot, kBandSlots> kBandSlotTable = {{
    {"160m", 1}, {"80m", 3}, {"40m", 7}, {"20m", 14}, {"15m", 21}, {"10m", 28}}};
inline constexpr std::array<std::string_view, kBandSlots> kBandSlotNames = [] {
  std::array<std::string_view, kBandSlots> names{};
  for (std::size_t i = 0; i < names.size(); ++i) names[i] = kBandSlotTable[i].name;
  return names;
}();
// The slot of a frequency in hertz, by its whole megahertz; -1 on none of the slots.
int BandSlotOfFrequency(double hertz);

// Points. A counted QSO's kind: bit 0 another country than the own, bit 1 the worked station
// is a club member ("/M" after its received number). The points follow from the kind and the
// operator's own membership.
inline constexpr unsigned kKindOtherCountry = 1u;
inline constexpr unsigned kKindClubMember = 2u;
inline constexpr std::size_t kPointKinds = 4;
bool WorkedClubMember(std::string_view exchangeReceived);
unsigned KindOfQso(std::string_view country, std::string_view ownCountry,
                   std::string_view exchangeReceived);
std::int32_t PointsOfKind(unsigned kind, std::int32_t clubMember);

// The multiplier: each distinct prefix of the QSOs counted on a band, once per band (the
// index's prefix list of the band); the score is the sum of the points times the sum of the
// multipliers of all bands.

// The call-area countries: a QSO with one of them also counts its call area, the last digit of
// its prefix ("K1", "VE3", ...).
inline constexpr int kAreaGroups = 4;
inline constexpr std::array<std::string_view, kAreaGroups> kAreaCountries = {"K", "VE", "JA",
                                                                             "VK"};
// The group of a country (its index in kAreaCountries); -1 when it has no call areas.
int AreaGroupOf(std::string_view country);
// The call area of a prefix: its last decimal digit, or -1 without one.
std::int8_t CallAreaOf(std::string_view prefix);

// The host's version. The call check's "cannot accept" answer is 1 for hosts 2.19 and 2.20
// and 4 for every other; hosts 2.14 to 2.18 never get the setup window at a reset.
int CannotAcceptAnswer(std::string_view hostVersion);
bool SetupWindowHidden(std::string_view hostVersion);

}  // namespace qvt
