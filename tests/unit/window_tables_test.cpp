// The data behind the DXCC pages and the call-area window: the entity lists of the six pages
// as the operator sees them, the keys that mark each box, the call areas with their controls,
// and the layout rules the templates rely on (no shown box overlaps another).
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "dxcc_expected_pages.h"
#include "windows/call_area_table.h"
#include "windows/dxcc_tables.h"

namespace qvt::windows {
namespace {

// Splits on any whitespace, so the expected rows can list entities separated by any run of blanks.
std::vector<std::string> Words(const char* text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// The shown boxes of a page, in control order.
std::vector<DxccBox> ShownBoxes(DxccPage page) {
  std::vector<DxccBox> shown;
  for (const DxccBox& box : DxccBoxes(page)) {
    if (box.shown) shown.push_back(box);
  }
  return shown;
}

// Only blanks are stripped, not tabs; an all-blank caption becomes empty, because find_last_not_of
// returns npos and npos + 1 wraps to 0.
std::string Trimmed(std::string text) {
  text.erase(0, text.find_first_not_of(' '));
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// The shown boxes of each page, taken in control order, have to spell out the expected rows from
// top to bottom: each box sits at its row's y and lies to the right of the box before it in the
// same row.
TEST(DxccTables, EachPageShowsItsEntitiesRowByRowInTabOrder) {
  ASSERT_EQ(DxccPages().size(), 6u);
  const char* tabs[] = {"   EU ", "   AF ", "   AS ", "   NA ", "   SA ", "   OC "};
  const char* classes[] = {"WAE_ALL", "AF_DXCC", "AS_DXCC", "NA_DXCC", "SA_DXCC", "OC_DXCC"};
  for (int p = 0; p < kDxccPageCount; ++p) {
    const ExpectedPage& want = kExpected[p];
    const DxccPageInfo& info = DxccPages()[p];
    SCOPED_TRACE(classes[p]);
    EXPECT_EQ(info.page, want.page);
    EXPECT_STREQ(info.tabText, tabs[p]);
    EXPECT_STREQ(info.className, classes[p]);
    EXPECT_EQ(info.templateId, want.templateId);

    const auto shown = ShownBoxes(want.page);
    // at runs on across rows instead of restarting at each row, so control order has to follow
    // reading order over the whole page; the check after the loop catches boxes beyond the
    // expected rows.
    std::size_t at = 0;
    for (std::size_t row = 0; row < want.rows.size(); ++row) {
      // Starts at -1 so that a first box at x 0 still passes the strictly-greater test.
      int previousX = -1;
      for (const std::string& entity : Words(want.rows[row])) {
        ASSERT_LT(at, shown.size()) << entity;
        const DxccBox& box = shown[at++];
        EXPECT_EQ(Trimmed(box.caption), entity);
        EXPECT_EQ(box.y, want.rowY[row]) << entity;
        EXPECT_GT(box.x, previousX) << entity << ": left to right within the row";
        previousX = box.x;
      }
    }
    EXPECT_EQ(at, shown.size()) << "boxes beyond the expected rows";
  }
  // A page number outside 0 to 5 gives an empty box list instead of an error.
  EXPECT_EQ(DxccBoxes(-1).size(), 0u);
  EXPECT_EQ(DxccBoxes(6).size(), 0u);
}

TEST(DxccTables, AfricaHoldsAHiddenUnkeyed3WBetween3VAnd3X) {
  const auto boxes = DxccBoxes(DxccPage::kAF);
  // The count of 73 includes the hidden 3W box, which sits at index 7 between 3V and 3X.
  ASSERT_EQ(boxes.size(), 73u);
  const DxccBox& hidden = boxes[7];
  EXPECT_STREQ(boxes[6].caption, "3V");
  EXPECT_STREQ(hidden.caption, "3W");
  EXPECT_STREQ(boxes[8].caption, "3X");
  EXPECT_FALSE(hidden.shown);
  EXPECT_EQ(hidden.x, 199);
  EXPECT_EQ(hidden.y, 7);
  EXPECT_EQ(hidden.width, 24);
  EXPECT_EQ(hidden.height, 13);
  EXPECT_STREQ(hidden.keys[0], "");
  EXPECT_STREQ(hidden.keys[1], "");
  // The only hidden box of all pages.
  int hiddenCount = 0;
  for (int p = 0; p < kDxccPageCount; ++p) {
    for (const DxccBox& box : DxccBoxes(p)) hiddenCount += box.shown ? 0 : 1;
  }
  EXPECT_EQ(hiddenCount, 1);
  // The TZ caption keeps its blanks; its key has none.
  const auto tz = std::find_if(boxes.begin(), boxes.end(),
                               [](const DxccBox& b) { return Trimmed(b.caption) == "TZ"; });
  ASSERT_NE(tz, boxes.end());
  // The caption is stored with its blanks, yet FindDxccKey("TZ") still marks this box, while the
  // blank-padded text does not, as the key test below shows.
  EXPECT_STREQ(tz->caption, " TZ           ");
}

// Every shown box has to fit within its page's width and height and be 19 to 32 wide; control ids
// are checked over all boxes, the hidden one included, and must be unique across all six pages.
TEST(DxccTables, BoxesStayInsideTheirPageAndNeverOverlapWithUniqueIds) {
  std::set<int> ids;
  for (int p = 0; p < kDxccPageCount; ++p) {
    const DxccPageInfo& page = DxccPages()[p];
    const auto shown = ShownBoxes(page.page);
    for (std::size_t i = 0; i < shown.size(); ++i) {
      const DxccBox& a = shown[i];
      SCOPED_TRACE(std::string(page.className) + " " + a.caption);
      EXPECT_GE(a.x, 0);
      EXPECT_LE(a.x + a.width, page.width);
      EXPECT_LE(a.y + a.height, page.height);
      EXPECT_GE(a.width, 19);
      EXPECT_LE(a.width, 32);
      for (std::size_t j = i + 1; j < shown.size(); ++j) {
        const DxccBox& b = shown[j];
        // Two boxes are apart when one lies wholly left, right, above or below the other; the <=
        // lets edges touch, so a box at x 7 and width 24 ends at 31 and does not overlap a box
        // that starts at 31.
        const bool apart = a.x + a.width <= b.x || b.x + b.width <= a.x ||
                           a.y + a.height <= b.y || b.y + b.height <= a.y;
        EXPECT_TRUE(apart) << "overlaps " << b.caption;
      }
    }
    for (const DxccBox& box : DxccBoxes(p)) {
      EXPECT_TRUE(ids.insert(box.controlId).second) << "control id " << box.controlId;
    }
  }
}

TEST(DxccTables, EveryEntityIsFoundByItsKeyOnItsPage) {
  // Every entity marks its own box by its caption (without blanks), except 3Y/b: "3Y".
  for (int p = 0; p < kDxccPageCount; ++p) {
    const auto boxes = DxccBoxes(p);
    for (std::size_t row = 0; row < kExpected[p].rows.size(); ++row) {
      for (const std::string& entity : Words(kExpected[p].rows[row])) {
        // 3Y/b is the one entity whose key differs from its caption; its key is "3Y".
        const std::string key = entity == "3Y/b" ? "3Y" : entity;
        const auto& found = FindDxccKey(key);
        const auto here =
            std::find_if(found.begin(), found.end(), [&](const DxccBoxRef& ref) {
              // A key can mark boxes on several pages, so the match has to be on both the page and
              // the trimmed caption of the box.
              return ref.page == p && Trimmed(boxes[ref.box].caption) == entity;
            });
        EXPECT_NE(here, found.end()) << key << " does not mark " << entity << " on page " << p;
      }
    }
  }
}

TEST(DxccTables, KeysThatMarkOtherOrSeveralBoxes) {
  // Turns a page-and-box reference back into the box's caption without its blanks.
  auto caption = [](const DxccBoxRef& ref) { return Trimmed(DxccBoxes(ref.page)[ref.box].caption); };
  const struct {
    const char* key;
    std::vector<std::pair<DxccPage, const char*>> marks;
  } cases[] = {
      {"E4", {{DxccPage::kAF, "E4"}, {DxccPage::kAS, "E4"}}},
      {"SU", {{DxccPage::kAF, "SU"}, {DxccPage::kAS, "SU"}}},
      {"UA2", {{DxccPage::kEU, "UA2"}}},
      {"UA2/f", {{DxccPage::kEU, "UA2"}}},
      {"3Y", {{DxccPage::kAF, "3Y/b"}}},
      {"3Y/p", {{DxccPage::kSA, "3Y/p"}}},
      {"3W", {{DxccPage::kAS, "3W"}}},  // not the hidden box of the Africa page
      {"TZ", {{DxccPage::kAF, "TZ"}}},
      {"9N", {{DxccPage::kAS, "9N"}}},
      // Boxes with no key of their own are marked by their caption.
      {"4O", {{DxccPage::kEU, "4O"}}},
      {"E7", {{DxccPage::kEU, "E7"}}},
      {"HB0", {{DxccPage::kEU, "HB0"}}},
      {"3C", {{DxccPage::kAF, "3C"}}},
      {"5U", {{DxccPage::kAF, "5U"}}},
      {"AP", {{DxccPage::kAS, "AP"}}},
      {"FW", {{DxccPage::kOC, "FW"}}},
      {"H4", {{DxccPage::kOC, "H4"}}},
      {"H40", {{DxccPage::kOC, "H40"}}},
      {"JD/m", {{DxccPage::kOC, "JD/m"}}},
      // Nothing: unknown, captions that are not keys, other letter case, blanks.
      {"XYZ", {}},
      {"", {}},
      {"3Y/b", {}},
      {" TZ           ", {}},
      {"e4", {}},
      {"E4 ", {}},
      {"UA2/F", {}},
  };
  // FindDxccKey matches the exact text, so case and blanks count; its results must come in the
  // listed order, such as E4 on the Africa page before E4 on the Asia page.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("key \"") + c.key + "\"");
    const auto& found = FindDxccKey(c.key);
    // An ASSERT here ends the whole test, not just this case, so the remaining keys go unchecked
    // once one count is wrong.
    ASSERT_EQ(found.size(), c.marks.size());
    for (std::size_t i = 0; i < found.size(); ++i) {
      EXPECT_EQ(found[i].page, static_cast<int>(c.marks[i].first));
      EXPECT_EQ(caption(found[i]), c.marks[i].second);
    }
  }
}

// Checks all 40 call areas for their index, key, control id and position; each is 10 high and 15
// to 17 wide, its caption is the key's last character (as with "1" for K1), and no two overlap.
TEST(CallAreaTable, FortyAreasWithTheirControlsKeysAndPlaces) {
  const struct {
    const char* key;
    int controlId;
    int x, y;
  } want[] = {
      {"K1", 1014, 7, 19},    {"K2", 1059, 24, 19},   {"K3", 1060, 40, 19},   {"K4", 1061, 58, 19},
      {"K5", 1062, 76, 19},   {"K6", 1025, 7, 29},    {"K7", 1026, 24, 29},   {"K8", 1027, 40, 29},
      {"K9", 1028, 58, 29},   {"K0", 1029, 76, 29},   {"VE1", 1030, 7, 84},   {"VE2", 1031, 24, 84},
      {"VE3", 1032, 41, 84},  {"VE4", 1033, 58, 84},  {"VE5", 1034, 75, 84},  {"VE6", 1035, 7, 94},
      {"VE7", 1036, 24, 94},  {"VE8", 1037, 41, 94},  {"VE9", 1038, 58, 94},  {"VE0", 1039, 75, 94},
      {"JA1", 1040, 8, 50},   {"JA2", 1041, 25, 50},  {"JA3", 1042, 41, 50},  {"JA4", 1043, 57, 50},
      {"JA5", 1044, 75, 50},  {"JA6", 1045, 8, 61},   {"JA7", 1046, 25, 61},  {"JA8", 1047, 41, 61},
      {"JA9", 1048, 57, 61},  {"JA0", 1049, 75, 61},  {"VK1", 1050, 7, 115},  {"VK2", 1051, 25, 115},
      {"VK3", 1052, 41, 115}, {"VK4", 1053, 59, 115}, {"VK5", 1054, 75, 115}, {"VK6", 1055, 7, 125},
      {"VK7", 1056, 25, 125}, {"VK8", 1057, 41, 125}, {"VK9", 1023, 59, 125}, {"VK0", 1024, 75, 125},
  };
  const auto areas = CallAreas();
  ASSERT_EQ(areas.size(), std::size(want));
  for (int i = 0; i < kCallAreaCount; ++i) {
    const CallArea& area = areas[i];
    SCOPED_TRACE(want[i].key);
    EXPECT_EQ(area.index, i);
    EXPECT_STREQ(area.key, want[i].key);
    EXPECT_EQ(area.controlId, want[i].controlId);
    EXPECT_EQ(area.x, want[i].x);
    EXPECT_EQ(area.y, want[i].y);
    EXPECT_EQ(area.height, 10);
    EXPECT_GE(area.width, 15);
    EXPECT_LE(area.width, 17);
    // The caption is the key's last character, the area digit.
    EXPECT_EQ(std::string(area.caption), std::string(area.key).substr(std::string(area.key).size() - 1));
    // Found in its own group only.
    const auto group = GroupOfArea(i);
    // Each key is found only in the group GroupOfArea gives it, and it gives -1 in the other three
    // of the four groups.
    EXPECT_EQ(FindCallArea(group, area.key), i);
    for (int other = 0; other < 4; ++other) {
      if (other != static_cast<int>(group)) {
        EXPECT_EQ(FindCallArea(static_cast<AreaGroup>(other), area.key), -1);
      }
    }
    for (int j = i + 1; j < kCallAreaCount; ++j) {
      const CallArea& b = areas[j];
      const bool apart = area.x + area.width <= b.x || b.x + b.width <= area.x ||
                         area.y + area.height <= b.y || b.y + b.height <= area.y;
      EXPECT_TRUE(apart) << "overlaps " << b.key;
    }
  }
  EXPECT_EQ(areas[0].width, 15);
  EXPECT_EQ(areas[1].width, 16);
  // Lookups are exact, so near misses such as "K10", "k1", a bare prefix or an empty string give
  // -1 in every group.
  for (const char* stranger : {"K10", "W1", "", "k1", "K", "VE10", "JA"}) {
    for (int g = 0; g < 4; ++g) EXPECT_EQ(FindCallArea(static_cast<AreaGroup>(g), stranger), -1) << stranger;
  }
  const struct {
    const char* text;
    int x, y;
  } labels[] = {{"USA", 41, 6}, {"VE", 42, 73}, {"JA", 42, 42}, {"VK", 42, 107}};
  // The four group labels, in the order USA, VE, JA, VK, each at a fixed place and all 15 by 9 in
  // size.
  ASSERT_EQ(CallAreaLabels().size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_STREQ(CallAreaLabels()[i].text, labels[i].text);
    EXPECT_EQ(CallAreaLabels()[i].x, labels[i].x);
    EXPECT_EQ(CallAreaLabels()[i].y, labels[i].y);
    EXPECT_EQ(CallAreaLabels()[i].width, 15);
    EXPECT_EQ(CallAreaLabels()[i].height, 9);
  }
}

}  // namespace
}  // namespace qvt::windows
