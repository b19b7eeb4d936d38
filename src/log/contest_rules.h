// Fixed lists of accepted names (bands, modes), compared without regard to case.
#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <string_view>

namespace qvt {

// The names are texts of static storage, so the lists are constants that need no destructor.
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

// "80m" stands twice: row i of the worked-before table is labelled with entry i, and rows 0
// and 1 both read "80m". "160m" is not accepted although the band tables have a slot for it.
const CContestRules& ContestBands();
const CContestRules& ContestModes();

}  // namespace qvt
