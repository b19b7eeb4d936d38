/*
 * Builds the call-area table from call_areas.inc twice: once keeping only the CALL_AREA lines as
 * areas, once only the CALL_AREA_LABEL lines as labels. It checks at compile time that there are
 * forty areas, listed in index order. Because of that order, an area's index is its position in
 * the array, and FindCallArea can scan just one group's ten entries.
 */
#include "windows/call_area_table.h"

#include <iterator>

namespace qvt::windows {
namespace {

constexpr CallArea kAreas[] = {
#define CALL_AREA(index, key, caption, id, x, y, w, h) {index, key, caption, id, x, y, w, h},
#define CALL_AREA_LABEL(text, x, y, w, h)
#include "windows/call_areas.inc"
#undef CALL_AREA
#undef CALL_AREA_LABEL
};
static_assert(std::size(kAreas) == kCallAreaCount);

constexpr bool InIndexOrder() {
  for (int i = 0; i < kCallAreaCount; ++i) {
    if (kAreas[i].index != i) return false;
  }
  return true;
}
static_assert(InIndexOrder(), "call_areas.inc must list the areas in index order");

constexpr CallAreaLabel kLabels[] = {
#define CALL_AREA(index, key, caption, id, x, y, w, h)
#define CALL_AREA_LABEL(text, x, y, w, h) {text, x, y, w, h},
#include "windows/call_areas.inc"
#undef CALL_AREA
#undef CALL_AREA_LABEL
};

}  // namespace

std::span<const CallArea> CallAreas() { return kAreas; }

std::span<const CallAreaLabel> CallAreaLabels() { return kLabels; }

int FindCallArea(AreaGroup group, std::string_view key) {
  // Ten keys per group: a look along the group's own row is all the index there is to have.
  const int first = static_cast<int>(group) * kAreasPerGroup;
  for (int i = first; i < first + kAreasPerGroup; ++i) {
    if (key == kAreas[i].key) return i;
  }
  return -1;
}

}  // namespace qvt::windows
