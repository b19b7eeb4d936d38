/*
 * Holds the DXCC window's data: the page descriptions, and every box of every page built from
 * dxcc_pages.inc into one array. A compile-time table records where each page's run of boxes
 * starts, and DxccBoxes slices the array by it. FindDxccKey maps each non-empty box key to the
 * page and box positions that carry it, built once on first use. DxccCountryKey falls back to the
 * part before a slash when a country has no box of its own.
 */
#include "windows/dxcc_tables.h"

#include <array>
#include <string_view>
#include <unordered_map>

#include "platform/never_destroyed.h"

namespace qvt::windows {
namespace {

constexpr DxccPageInfo kPages[] = {
    {DxccPage::kEU, "   EU ", "WAE_ALL", 118, 275, 110},
    {DxccPage::kAF, "   AF ", "AF_DXCC", 119, 261, 115},
    {DxccPage::kAS, "   AS ", "AS_DXCC", 120, 261, 109},
    {DxccPage::kNA, "   NA ", "NA_DXCC", 121, 265, 104},
    {DxccPage::kSA, "   SA ", "SA_DXCC", 123, 262, 84},
    {DxccPage::kOC, "   OC ", "OC_DXCC", 122, 265, 113},
};
static_assert(std::size(kPages) == kDxccPageCount);

constexpr bool kShown = true;
constexpr bool kHidden = false;

// All boxes of all pages, page after page in tab order (the data file keeps that order).
constexpr DxccBox kBoxes[] = {
#define DXCC_BOX(page, id, caption, x, y, w, h, state, key1, key2) \
  {DxccPage::k##page, id, caption, x, y, w, h, k##state, {key1, key2}},
#include "windows/dxcc_pages.inc"
#undef DXCC_BOX
};

// Where each page's run of boxes begins in kBoxes, and where the last one ends.
constexpr std::array<std::size_t, kDxccPageCount + 1> PageStarts() {
  std::array<std::size_t, kDxccPageCount + 1> starts{};
  std::size_t at = 0;
  for (int page = 0; page < kDxccPageCount; ++page) {
    // A page with no boxes gets the same start as the next page, which makes its run empty. A box
    // listed out of page order stops the scan early, so the final end falls short of the array
    // size and the static_assert below fails.
    starts[page] = at;
    while (at < std::size(kBoxes) && static_cast<int>(kBoxes[at].page) == page) ++at;
  }
  starts[kDxccPageCount] = at;
  return starts;
}
constexpr auto kPageStarts = PageStarts();
static_assert(kPageStarts[kDxccPageCount] == std::size(kBoxes),
              "dxcc_pages.inc must list the pages in tab order, each page's boxes together");

using KeyIndex = std::unordered_map<std::string_view, std::vector<DxccBoxRef>>;

KeyIndex BuildIndex() {
  KeyIndex index;
  for (int page = 0; page < kDxccPageCount; ++page) {
    const auto boxes = DxccBoxes(page);
    for (std::size_t box = 0; box < boxes.size(); ++box) {
      for (const char* key : boxes[box].keys) {
        // Empty keys are skipped. A key carried by several boxes collects all their references, in
        // page order and then box order.
        if (*key != '\0') index[key].push_back({page, static_cast<int>(box)});
      }
    }
  }
  return index;
}

}  // namespace

std::span<const DxccPageInfo> DxccPages() { return kPages; }

std::span<const DxccBox> DxccBoxes(int pageIndex) {
  if (pageIndex < 0 || pageIndex >= kDxccPageCount) return {};
  const std::size_t first = kPageStarts[pageIndex];
  return std::span<const DxccBox>(kBoxes).subspan(first, kPageStarts[pageIndex + 1] - first);
}

std::span<const DxccBox> DxccBoxes(DxccPage page) { return DxccBoxes(static_cast<int>(page)); }

const std::vector<DxccBoxRef>& FindDxccKey(std::string_view key) {
  // The index is built from all pages on the first call. An unknown key gets a reference to one
  // shared empty list.
  static const platform::NeverDestroyed<KeyIndex> index(BuildIndex());
  static const platform::NeverDestroyed<std::vector<DxccBoxRef>> none;
  const auto found = index.Get().find(key);
  return found == index.Get().end() ? none.Get() : found->second;
}

std::string_view DxccCountryKey(std::string_view country) {
  if (!FindDxccKey(country).empty()) return country;
  const std::size_t slash = country.find('/');
  // Example: a country "XY/Z" that no box carries yields "XY". A name without a slash, or one that
  // begins with a slash, is returned unchanged.
  if (slash == std::string_view::npos || slash == 0) return country;
  return country.substr(0, slash);
}

}  // namespace qvt::windows
