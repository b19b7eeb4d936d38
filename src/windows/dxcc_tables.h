// The six DXCC pages as data: which page shows which entities, where each check box stands
// and which prefixes mark it. The boxes come from dxcc_pages.inc, the same lines the dialog
// templates are made from. No Win32 here, so that the tables are checked on every target.
#pragma once

#include <span>
#include <string_view>
#include <vector>

namespace qvt::windows {

// The pages in tab order; the value is the page index that ShowPage and the tabs use.
enum class DxccPage { kEU, kAF, kAS, kNA, kSA, kOC };
inline constexpr int kDxccPageCount = 6;

struct DxccPageInfo {
  DxccPage page;
  const char* tabText;    // as the tab shows it
  const char* className;  // the window class that shows the page
  int templateId;         // its dialog template
  int width;              // the template's size in dialog units
  int height;
};

struct DxccBox {
  DxccPage page;
  int controlId;
  const char* caption;
  int x, y, width, height;  // dialog units of the page
  bool shown;               // false: neither visible nor enabled, never marked
  const char* keys[2];      // the prefixes that mark the box; "" where there is none
};

// One box: its page (tab order) and its position among that page's boxes (control order).
struct DxccBoxRef {
  int page;
  int box;
  friend bool operator==(const DxccBoxRef&, const DxccBoxRef&) = default;
};

// The pages in tab order.
std::span<const DxccPageInfo> DxccPages();

// The boxes of one page in control order.
std::span<const DxccBox> DxccBoxes(DxccPage page);
std::span<const DxccBox> DxccBoxes(int pageIndex);

// Every box that `key` marks, on any page (exact, case-sensitive), in tab order and control
// order; empty for a key of no box. The index behind it is built once, on the first call.
const std::vector<DxccBoxRef>& FindDxccKey(std::string_view key);

// The key that marks the box of a worked country: the country itself, or, for a part of an
// entity that no box shows on its own ("3Y/b", "E5/n", "HK0/m"), the part before the "/".
std::string_view DxccCountryKey(std::string_view country);

}  // namespace qvt::windows
