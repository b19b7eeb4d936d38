// The DXCC window and its six continent pages as the operator meets them: the windows live on
// a thread of their own (as on the plug-in's setup thread); the test marks keys as the update
// cycle does and reads back the check boxes, the pages and the tabs through window messages
// (which boxes a key should mark comes from the pages written down apart from the window's
// tables), and saves a screenshot of every page.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "dxcc_expected_pages.h"
#include "multiplier_ids.h"
#include "tool_window_fixture.h"
#include "window_test_support.h"
#include "windows/dxcc_tables.h"
#include "windows/dxcc_window.h"
#include "winui/dialog.h"
#include "winui/holders.h"

namespace qvt::windows {
namespace {

using qvt::testing::Capture;
using qvt::testing::CaptureWindow;
using qvt::testing::ChildRect;
using qvt::testing::Rgb;
using qvt::testing::TextOf;
using qvt::testing::WindowThread;

// A box by page and caption (without blanks), as a test names it.
using Mark = std::pair<DxccPage, std::string>;

std::string Trimmed(std::string text) {
  text.erase(0, text.find_first_not_of(' '));
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

RECT DialogUnits(HWND dialog, int x, int y, int cx, int cy) {
  RECT r{x, y, cx, cy};
  MapDialogRect(dialog, &r);
  return r;  // left, top, width, height in pixels
}

// The fixed part of a DLGTEMPLATEEX: what a template says before the window makes anything of it.
struct DialogHeader {
  DWORD style = 0;
  int items = 0;
  int cx = 0;
  int cy = 0;
};

DialogHeader TemplateHeader(int id) {
  DialogHeader header;
  HRSRC found = FindResourceA(winui::ResourceModule(), MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(5));  // RT_DIALOG
  if (found == nullptr) return header;
  const auto* bytes = static_cast<const unsigned char*>(LockResource(LoadResource(winui::ResourceModule(), found)));
  if (bytes == nullptr || SizeofResource(winui::ResourceModule(), found) < 26) return header;
  auto word = [&](int at) { return static_cast<int>(bytes[at] | (bytes[at + 1] << 8)); };
  if (word(0) != 1 || word(2) != 0xFFFF) return header;  // not the extended form
  header.style = static_cast<DWORD>(word(12)) | (static_cast<DWORD>(word(14)) << 16);
  header.items = word(16);
  header.cx = word(22);
  header.cy = word(24);
  return header;
}

class DxccWindow : public qvt::testing::ToolWindowFixture<Multiplier_Mult> {
 protected:
  HWND PageWindow(int page) const { return window_->Page(page).Handle(); }
  HWND Box(int page, const DxccBox& box) const { return GetDlgItem(PageWindow(page), box.controlId); }

  // As the update cycle does on every run: clear, mark the band's prefix list, show.
  void Update(const std::vector<const char*>& keys) {
    ui_.Run([&] {
      window_->ClearMarks();
      for (const char* key : keys) window_->MarkKey(key);
      window_->ShowMarks();
    });
  }

  // Every checked box of every page, read from the boxes themselves.
  std::set<Mark> Checked() {
    std::set<Mark> checked;
    ui_.Run([&] {
      for (int p = 0; p < kDxccPageCount; ++p) {
        for (const DxccBox& box : DxccBoxes(p)) {
          if (SendMessageA(Box(p, box), BM_GETCHECK, 0, 0) == BST_CHECKED) {
            checked.insert({static_cast<DxccPage>(p), Trimmed(box.caption)});
          }
        }
      }
    });
    return checked;
  }

  int SelectedTab() const { return static_cast<int>(SendMessageA(window_->Tabs(), TCM_GETCURSEL, 0, 0)); }
  // The visible pages, in tab order.
  std::vector<int> VisiblePages() const {
    std::vector<int> visible;
    for (int p = 0; p < kDxccPageCount; ++p) {
      if (IsWindowVisible(PageWindow(p))) visible.push_back(p);
    }
    return visible;
  }
};

TEST_F(DxccWindow, TemplatesHoldEveryBoxOfTheTablesAndNothingElse) {
  Open();
  // The window: caption, size, the tab control as buttons with hot tracking (its border the
  // control turns into its own frame).
  EXPECT_EQ(TextOf(Hwnd()), "Multiplier");
  const auto style = static_cast<DWORD>(GetWindowLongPtrA(Hwnd(), GWL_STYLE));
  EXPECT_EQ(style & (WS_POPUP | WS_CAPTION | WS_SYSMENU), static_cast<DWORD>(WS_POPUP | WS_CAPTION | WS_SYSMENU));
  RECT client{};
  GetClientRect(Hwnd(), &client);
  const RECT size = DialogUnits(Hwnd(), 0, 0, 291, 135);
  EXPECT_EQ(client.right, size.right);
  EXPECT_EQ(client.bottom, size.bottom);
  HWND tabs = GetDlgItem(Hwnd(), IDC_DXCC_TABS);
  ASSERT_NE(tabs, nullptr);
  EXPECT_EQ(tabs, window_->Tabs());
  const auto tabStyle = static_cast<DWORD>(GetWindowLongPtrA(tabs, GWL_STYLE));
  EXPECT_EQ(tabStyle & (TCS_BUTTONS | TCS_HOTTRACK), static_cast<DWORD>(TCS_BUTTONS | TCS_HOTTRACK));
  EXPECT_NE(GetWindowLongPtrA(tabs, GWL_EXSTYLE) & WS_EX_DLGMODALFRAME, 0);
  const RECT tabPlace = DialogUnits(Hwnd(), 7, 7, 277, 121);
  const RECT tabRect = ChildRect(Hwnd(), tabs);
  EXPECT_EQ(tabRect.left, tabPlace.left);
  EXPECT_EQ(tabRect.top, tabPlace.top);
  EXPECT_EQ(tabRect.right - tabRect.left, tabPlace.right);
  EXPECT_EQ(tabRect.bottom - tabRect.top, tabPlace.bottom);

  const int checkSpace = GetSystemMetrics(SM_CXMENUCHECK) + 4;
  for (int p = 0; p < kDxccPageCount; ++p) {
    HWND page = PageWindow(p);
    const DxccPageInfo& info = DxccPages()[p];
    SCOPED_TRACE(info.className);
    ASSERT_NE(page, nullptr);
    // The template itself: its size as the table gives it, not visible, one item per box.
    const DialogHeader header = TemplateHeader(info.templateId);
    EXPECT_EQ(header.cx, info.width);
    EXPECT_EQ(header.cy, info.height);
    EXPECT_EQ(header.style & WS_VISIBLE, 0u);
    EXPECT_EQ(header.items, static_cast<int>(DxccBoxes(p).size()));
    EXPECT_EQ(GetParent(page), Hwnd());
    const auto pageStyle = static_cast<DWORD>(GetWindowLongPtrA(page, GWL_STYLE));
    EXPECT_NE(pageStyle & WS_CHILD, 0u);
    EXPECT_EQ(pageStyle & (WS_CAPTION | WS_BORDER | WS_THICKFRAME), 0u);
    HFONT font = reinterpret_cast<HFONT>(SendMessageA(page, WM_GETFONT, 0, 0));
    LOGFONTA logFont{};
    GetObjectA(font, sizeof logFont, &logFont);
    EXPECT_STREQ(logFont.lfFaceName, "Arial");
    EXPECT_EQ(logFont.lfHeight, -MulDiv(9, 96, 72));

    // The page's children are exactly the table's boxes, in control order.
    std::vector<HWND> children;
    for (HWND child = GetWindow(page, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
      children.push_back(child);
    }
    const auto boxes = DxccBoxes(p);
    ASSERT_EQ(children.size(), boxes.size());
    const winui::WindowDc pageDc(page);
    const HDC dc = pageDc.Get();
    const winui::SelectGuard selectedFont(dc, font);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      const DxccBox& box = boxes[i];
      SCOPED_TRACE(box.caption);
      HWND control = children[i];
      EXPECT_EQ(GetDlgCtrlID(control), box.controlId);
      EXPECT_EQ(TextOf(control), box.caption);
      const auto s = static_cast<DWORD>(GetWindowLongPtrA(control, GWL_STYLE));
      EXPECT_EQ(s & BS_TYPEMASK, static_cast<DWORD>(BS_AUTOCHECKBOX));
      EXPECT_EQ((s & WS_VISIBLE) != 0, box.shown);
      EXPECT_EQ((s & WS_DISABLED) != 0, !box.shown);
      const RECT want = DialogUnits(page, box.x, box.y, box.width, box.height);
      const RECT got = ChildRect(page, control);
      EXPECT_EQ(got.left, want.left);
      EXPECT_EQ(got.top, want.top);
      EXPECT_EQ(got.right - got.left, want.right);
      EXPECT_EQ(got.bottom - got.top, want.bottom);
      // The caption fits beside the check mark (trailing blanks need not show).
      const std::string text = Trimmed(box.caption);
      SIZE extent{};
      GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &extent);
      if (box.shown) {
        EXPECT_LE(checkSpace + extent.cx, got.right - got.left) << "caption cut off";
      }
    }
  }
}

TEST_F(DxccWindow, EveryKeyChecksExactlyTheBoxesItNames) {
  Open();
  // What each key should mark, from the pages as the operator is meant to see them: every
  // entity by its caption, on every page that shows it, and the few other keys.
  std::map<std::string, std::set<Mark>> want;
  for (int p = 0; p < kDxccPageCount; ++p) {
    for (const char* row : kExpected[p].rows) {
      std::istringstream words(row);
      for (std::string entity; words >> entity;) {
        const bool isKey =
            std::none_of(std::begin(kCaptionsThatAreNoKeys), std::end(kCaptionsThatAreNoKeys),
                         [&](const char* caption) { return entity == caption; });
        if (isKey) want[entity].insert({kExpected[p].page, entity});
      }
    }
  }
  for (const OtherKey& other : kOtherKeys) want[other.key].insert({other.page, other.entity});
  EXPECT_EQ(want.size(), 333u - 2u + 1u) << "E4 and SU on two pages, UA2 with a second key";
  EXPECT_EQ(want["E4"].size(), 2u);
  for (const auto& [key, marks] : want) {
    // Read in the window's thread: hundreds of boxes per key.
    Update({key.c_str()});
    EXPECT_EQ(Checked(), marks) << key;
  }
}

TEST_F(DxccWindow, MarksFollowThePrefixListOfEveryRun) {
  Open();
  std::vector<const char*> everything;
  std::set<Mark> allShown;
  for (int p = 0; p < kDxccPageCount; ++p) {
    for (const DxccBox& box : DxccBoxes(p)) {
      if (*box.keys[0] != '\0') everything.push_back(box.keys[0]);
      if (box.shown) allShown.insert({static_cast<DxccPage>(p), Trimmed(box.caption)});
    }
  }
  const struct {
    const char* name;
    std::vector<const char*> keys;
    std::set<Mark> checked;
  } runs[] = {
      {"every key", everything, allShown},
      {"an empty list clears every page", {}, {}},
      {"E4 on two pages", {"E4"}, {{DxccPage::kAF, "E4"}, {DxccPage::kAS, "E4"}}},
      {"SU on two pages", {"SU"}, {{DxccPage::kAF, "SU"}, {DxccPage::kAS, "SU"}}},
      {"UA2/f", {"UA2/f"}, {{DxccPage::kEU, "UA2"}}},
      {"3Y is 3Y/b, not 3Y/p", {"3Y"}, {{DxccPage::kAF, "3Y/b"}}},
      {"9N", {"9N"}, {{DxccPage::kAS, "9N"}}},
      {"unknown keys among known ones", {"XYZ", "DL", "", "dl", "VK9W"},
       {{DxccPage::kEU, "DL"}, {DxccPage::kOC, "VK9W"}}},
      {"only unknown keys", {"XYZ"}, {}},
  };
  for (const auto& run : runs) {
    Update(run.keys);
    EXPECT_EQ(Checked(), run.checked) << run.name;
  }

  // An unknown key marked after the marks are shown changes nothing.
  Update({"9N", "TZ"});
  ui_.Run([&] {
    window_->MarkKey("XYZ");
    window_->MarkKey(nullptr);
    window_->ShowMarks();
  });
  EXPECT_EQ(Checked(), (std::set<Mark>{{DxccPage::kAS, "9N"}, {DxccPage::kAF, "TZ"}}));

  // A box the operator clicks keeps its look until the next run; ClearMarks and ShowMarks
  // leave nothing checked.
  const DxccBox& dl = DxccBoxes(DxccPage::kEU)[10];
  ASSERT_STREQ(dl.caption, "DL");
  ui_.Run([&] { SendMessageA(Box(0, dl), BM_CLICK, 0, 0); });
  EXPECT_EQ(Checked().count({DxccPage::kEU, "DL"}), 1u);
  ui_.Run([&] {
    window_->ClearMarks();
    window_->ShowMarks();
  });
  EXPECT_TRUE(Checked().empty());
}

TEST_F(DxccWindow, EuropeOnEveryShowAndTabsSwitchPages) {
  Open();
  HWND tabs = window_->Tabs();
  ASSERT_EQ(SendMessageA(tabs, TCM_GETITEMCOUNT, 0, 0), 6);
  const char* texts[] = {"   EU ", "   AF ", "   AS ", "   NA ", "   SA ", "   OC "};
  for (int k = 0; k < 6; ++k) {
    char text[32] = {};
    TCITEMA item{};
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    SendMessageA(tabs, TCM_GETITEMA, static_cast<WPARAM>(k), reinterpret_cast<LPARAM>(&item));
    EXPECT_STREQ(text, texts[k]);
    // Each tab shows the page of its continent.
    EXPECT_EQ(window_->Page(k).Page(), static_cast<DxccPage>(k));
  }
  EXPECT_EQ(SelectedTab(), 0);
  EXPECT_EQ(VisiblePages(), std::vector<int>{0});

  // A click on the "AS" tab shows the Asia page.
  RECT item{};
  SendMessageA(tabs, TCM_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&item));
  const LPARAM at = MAKELPARAM((item.left + item.right) / 2, (item.top + item.bottom) / 2);
  PostMessageA(tabs, WM_LBUTTONDOWN, MK_LBUTTON, at);
  PostMessageA(tabs, WM_LBUTTONUP, 0, at);
  ui_.Settle();
  EXPECT_EQ(SelectedTab(), 2);
  EXPECT_EQ(VisiblePages(), std::vector<int>{2});

  ui_.Run([&] { window_->ShowPage(5); });
  EXPECT_EQ(SelectedTab(), 5);
  EXPECT_EQ(VisiblePages(), std::vector<int>{5});

  // Hidden and shown again: the Europe page.
  ui_.Run([&] { window_->Close(); });
  ui_.Settle();
  EXPECT_FALSE(IsWindowVisible(Hwnd()));
  ui_.Run([&] { ShowWindow(Hwnd(), SW_SHOW); });
  ui_.Settle();
  EXPECT_EQ(SelectedTab(), 0);
  EXPECT_EQ(VisiblePages(), std::vector<int>{0});
}

TEST_F(DxccWindow, PagesFillTheTabAreaAndIndexesOutsideTheTabsChangeNothing) {
  Open();
  RECT tab{};
  GetWindowRect(window_->Tabs(), &tab);
  const PageRect initial = window_->PageArea();
  EXPECT_EQ(initial.left, 13);
  EXPECT_EQ(initial.top, 44);
  EXPECT_EQ(initial.width, tab.right - tab.left - 7);
  EXPECT_EQ(initial.height, tab.bottom - tab.top - 38);
  RECT page = ChildRect(Hwnd(), PageWindow(0));
  EXPECT_EQ(page.left, 13);
  EXPECT_EQ(page.top, 44);
  EXPECT_EQ(page.right - page.left, initial.width);

  ui_.Run([&] {
    SetWindowPos(window_->Tabs(), nullptr, 0, 0, 600, 300, SWP_NOMOVE | SWP_NOZORDER);
    window_->UpdatePageRect();
    window_->ShowPage(3);
  });
  page = ChildRect(Hwnd(), PageWindow(3));
  EXPECT_EQ(page.left, 13);
  EXPECT_EQ(page.top, 44);
  EXPECT_EQ(page.right - page.left, 593);
  EXPECT_EQ(page.bottom - page.top, 262);

  for (int outside : {-1, 6, 100}) {
    ui_.Run([&] { window_->ShowPage(outside); });
    EXPECT_EQ(SelectedTab(), 3) << outside;
    EXPECT_EQ(VisiblePages(), std::vector<int>{3}) << outside;
    const RECT still = ChildRect(Hwnd(), PageWindow(3));
    EXPECT_EQ(still.right - still.left, 593) << outside;
  }
}

TEST_F(DxccWindow, WindowAndBoxesInLightYellow) {
  Open();
  ui_.Run([&] { SetFocus(window_->Tabs()); });
  ui_.Settle();
  const Capture shot = CaptureWindow(Hwnd(), true);
  const std::uint32_t yellow = Rgb(255, 250, 198);
  // The window below the tab control, the page area and the inside of a box beside its
  // caption.
  EXPECT_EQ(shot.At(3, shot.height - 3), yellow);
  const PageRect area = window_->PageArea();
  const DxccBox& last = DxccBoxes(DxccPage::kEU).back();
  const RECT box = ChildRect(PageWindow(0), Box(0, last));
  EXPECT_EQ(shot.At(area.left + box.right - 1, area.top + box.top + 1), yellow);
  const int page = shot.Count(RECT{area.left, area.top, area.left + area.width, area.top + area.height}, yellow);
  EXPECT_GT(page, area.width * area.height / 2) << "the page is yellow behind its boxes";
}

TEST_F(DxccWindow, ScreenshotsOfEveryPageWithTheMarksOfABand) {
  Open();
  // Prefixes of a busy band, with keys that mark other boxes and one that marks none.
  Update({"DL", "G", "F", "I", "EA", "OH", "SM", "UA", "UR", "YL", "OK", "OM", "HA", "S5", "9A",
          "YU", "LZ", "YO", "SV", "CT", "ON", "PA", "OZ", "LA", "ES", "LY", "EU", "UA2/f", "4U1I",
          "R1FJ", "CN", "EA8", "ZS", "5N", "SU", "3Y", "TZ", "FT/w", "VK0H", "JA", "BY", "HL",
          "UA9", "UN", "4X", "VU", "A6", "E4", "9N", "BV9P", "JD/o", "K", "VE", "XE", "KP4", "TI",
          "CM", "HI", "6Y", "KL", "4U1U", "HK0/a", "VP2M", "PY", "LU", "CE", "CX", "HK", "YV",
          "OA", "VP8/h", "CE0Z", "VK", "ZL", "KH6", "YB", "DU", "9M6", "FK", "KH2", "VK9W",
          "KH8/s", "XYZ"});
  const char* names[] = {"eu", "af", "as", "na", "sa", "oc"};
  for (int p = 0; p < kDxccPageCount; ++p) {
    ui_.Run([&] {
      window_->ShowPage(p);
      SetFocus(window_->Tabs());
    });
    ui_.Settle();
    SCOPED_TRACE(names[p]);
    const Capture shot = CaptureWindow(Hwnd(), std::string("dxcc-page-") + names[p], true);
    // A checked box shows its check mark: more dark pixels in its square than an unchecked
    // box of the page has.
    const PageRect area = window_->PageArea();
    const int square = GetSystemMetrics(SM_CXMENUCHECK);
    int uncheckedMost = 0;
    int checkedLeast = 1 << 30;
    for (const DxccBox& box : DxccBoxes(p)) {
      if (!box.shown) continue;
      HWND control = Box(p, box);
      const RECT r = ChildRect(PageWindow(p), control);
      const int middle = area.top + (r.top + r.bottom) / 2;
      const RECT mark{area.left + r.left, middle - square / 2, area.left + r.left + square, middle + square / 2 + 1};
      const int dark = shot.CountDark(mark, 300);
      if (SendMessageA(control, BM_GETCHECK, 0, 0) == BST_CHECKED) {
        checkedLeast = std::min(checkedLeast, dark);
      } else {
        uncheckedMost = std::max(uncheckedMost, dark);
      }
    }
    EXPECT_GT(checkedLeast, uncheckedMost + 4) << "every check mark shows";
  }
}

}  // namespace
}  // namespace qvt::windows
