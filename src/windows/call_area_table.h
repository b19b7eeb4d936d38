// The forty call areas of the call-area window as data: key, caption, control and place of
// each lamp. They come from call_areas.inc, the same lines the window's template is made
// from. No Win32 here, so that the table is checked on every target.
#pragma once

#include <span>
#include <string_view>

namespace qvt::windows {

inline constexpr int kCallAreaCount = 40;
inline constexpr int kAreasPerGroup = 10;
// The groups in index order, which is also the order of the worked-area lists.
enum class AreaGroup { kK, kVE, kJA, kVK };

struct CallArea {
  int index;
  const char* key;      // as it stands in the group's list of worked areas, e.g. "VE3"
  const char* caption;  // the area's digit
  int controlId;
  int x, y, width, height;  // dialog units
};

struct CallAreaLabel {
  const char* text;
  int x, y, width, height;
};

// The areas in index order: K1..K0, VE1..VE0, JA1..JA0, VK1..VK0.
std::span<const CallArea> CallAreas();

// The four country labels: USA, VE, JA, VK.
std::span<const CallAreaLabel> CallAreaLabels();

inline AreaGroup GroupOfArea(int index) { return static_cast<AreaGroup>(index / kAreasPerGroup); }

// The index of the area of `group` whose key is `key` (exact), or -1. A key of another group
// is not found: each list is matched only against its own group's areas.
int FindCallArea(AreaGroup group, std::string_view key);

}  // namespace qvt::windows
