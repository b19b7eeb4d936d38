/*
 * Builds the DXCC window with its six continent pages and carries worked marks from prefix keys
 * into the pages' check boxes. ClearMarks zeroes every page's flags, MarkKey sets the flag of each
 * box that FindDxccKey returns for a key, and ShowMarks pushes each page's flags into its boxes.
 * The flags change nothing on screen until ShowMarks runs. OnInitDialog takes the page area from
 * the tab control before it makes the page windows, and ShowPage then keeps one page visible with
 * its tab selected.
 */
#include "windows/dxcc_window.h"

#include <commctrl.h>

#include "winui/common_controls.h"

#include <algorithm>

#include "log/settings_keys.h"
#include "resources/multiplier_ids.h"

namespace qvt::windows {
namespace {

// While no place is saved, the window opens to the right of the prefix window.
constexpr PlaceKeys kPlace{settings::kDxccWindowX, settings::kDxccWindowY, FirstPlace::kDxcc};

// The colours of the DXCC window, its pages and their boxes alike: black text on the light
// yellow, the dialog's own brush behind everything.
HBRUSH YellowColors(HDC dc, const winui::Brush& brush) {
  SetTextColor(dc, RGB(0, 0, 0));
  SetBkColor(dc, kWindowYellow);
  return brush.Get();
}

}  // namespace

// The flags start at 0, one per box, in the order DxccBoxes gives, so an index into m_entityWorked
// is the box index that FindDxccKey reports and ShowFlags uses.
DxccPageWindow::DxccPageWindow(DxccPage page)
    : winui::Dialog(DxccPages()[static_cast<std::size_t>(page)].templateId),
      m_entityWorked(DxccBoxes(page).size(), 0),
      page_(page),
      brush_(CreateSolidBrush(kWindowYellow)) {}

void DxccPageWindow::DoDataExchange(winui::DataExchange& dx) {
  const auto boxes = DxccBoxes(page_);
  for (std::size_t i = 0; i < boxes.size(); ++i) dx.Check(boxes[i].controlId, m_entityWorked[i]);
}

void DxccPageWindow::ShowFlags() {
  if (Handle() == nullptr) return;
  const auto boxes = DxccBoxes(page_);
  // The handles are looked up once, on the first call after the window exists, and reused on later
  // runs.
  if (boxes_.size() != boxes.size()) {
    boxes_.clear();
    for (const auto& box : boxes) boxes_.push_back(GetDlgItem(Handle(), box.controlId));
  }
  for (std::size_t i = 0; i < boxes_.size(); ++i) {
    HWND box = boxes_[i];
    // A control id that the template lacks gives a null handle, and that box is skipped.
    if (box == nullptr) continue;
    const auto wanted = static_cast<LRESULT>(m_entityWorked[i]);
    // A box the operator clicked by hand shows something else and is set back.
    if (SendMessageA(box, BM_GETCHECK, 0, 0) != wanted) {
      SendMessageA(box, BM_SETCHECK, static_cast<WPARAM>(wanted), 0);
    }
  }
}

HBRUSH DxccPageWindow::OnCtlColor(HDC dc, HWND, UINT) { return YellowColors(dc, brush_); }

Multiplier_Mult::Multiplier_Mult(WindowEnvironment& env)
    : ToolWindow(IDD_DXCC, env, kPlace),
      pages_{DxccPageWindow(DxccPage::kEU), DxccPageWindow(DxccPage::kAF),
             DxccPageWindow(DxccPage::kAS), DxccPageWindow(DxccPage::kNA),
             DxccPageWindow(DxccPage::kSA), DxccPageWindow(DxccPage::kOC)},
      brush_(CreateSolidBrush(kWindowYellow)) {
  // The tab control's window class must be registered before the template is created.
  winui::EnsureCommonControls(ICC_TAB_CLASSES);
}

void Multiplier_Mult::ClearMarks() {
  for (DxccPageWindow& page : pages_) {
    std::fill(page.m_entityWorked.begin(), page.m_entityWorked.end(), 0);
  }
}

void Multiplier_Mult::MarkKey(const char* key) {
  if (key == nullptr) return;
  // A key may mark several boxes, also on different pages, and each gets flag 1. Marking never
  // clears a flag, so each cycle needs ClearMarks first.
  for (const DxccBoxRef& ref : FindDxccKey(key)) {
    pages_[static_cast<std::size_t>(ref.page)].m_entityWorked[static_cast<std::size_t>(ref.box)] = 1;
  }
}

void Multiplier_Mult::ShowMarks() {
  for (DxccPageWindow& page : pages_) page.ShowFlags();
}

void Multiplier_Mult::ShowPage(int index) {
  if (index < 0 || index >= kDxccPageCount) return;
  for (int k = 0; k < kDxccPageCount; ++k) {
    HWND page = pages_[static_cast<std::size_t>(k)].Handle();
    // Pages not yet created, before OnInitDialog, are skipped.
    if (page == nullptr) continue;
    if (k == index) {
      // Putting the chosen page at the top of its siblings keeps it above the tab control it
      // overlaps.
      SetWindowPos(page, HWND_TOP, m_pageRect.left, m_pageRect.top, m_pageRect.width,
                   m_pageRect.height, SWP_SHOWWINDOW);
      SendMessageA(Tabs(), TCM_SETCURSEL, static_cast<WPARAM>(k), 0);
    } else {
      ShowWindow(page, SW_HIDE);
    }
  }
}

HWND Multiplier_Mult::Tabs() const { return Item(IDC_DXCC_TABS); }

PageRect Multiplier_Mult::PageAreaFor(const RECT& tabWindowRect, WindowScale s) {
  // Left and top are fixed offsets; width and height come from the tab's size. For a 300x200 tab
  // window at 96 dpi the result is (13, 44, 293, 162).
  return PageRect{s.Px(13), s.Px(44), tabWindowRect.right - tabWindowRect.left - s.Px(7),
                  tabWindowRect.bottom - tabWindowRect.top - s.Px(38)};
}

void Multiplier_Mult::UpdatePageRect() {
  RECT tab{};
  if (GetWindowRect(Tabs(), &tab)) m_pageRect = PageAreaFor(tab, ScaleOf(Handle()));
}

bool Multiplier_Mult::OnInitDialog() {
  ToolWindow::OnInitDialog();
  SetIcons(true);
  MoveToPlace(ReadPlace());
  ApplyOnTop();
  // The page area must be known, and the pages created, before ShowPage(0) can place the first
  // page.
  UpdatePageRect();
  for (DxccPageWindow& page : pages_) page.Create(Handle());
  ShowPage(0);
  for (int k = 0; k < kDxccPageCount; ++k) {
    TCITEMA item{};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<char*>(DxccPages()[static_cast<std::size_t>(k)].tabText);
    SendMessageA(Tabs(), TCM_INSERTITEMA, static_cast<WPARAM>(k), reinterpret_cast<LPARAM>(&item));
  }
  DisableClose();
  return true;
}

HBRUSH Multiplier_Mult::OnCtlColor(HDC dc, HWND, UINT) { return YellowColors(dc, brush_); }

bool Multiplier_Mult::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& /*result*/) {
  if (message == WM_NOTIFY) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header->idFrom == IDC_DXCC_TABS && header->code == static_cast<UINT>(TCN_SELCHANGE)) {
      // The focused tab's index is the page index because the tabs are inserted in table order.
      ShowPage(static_cast<int>(SendMessageA(Tabs(), TCM_GETCURFOCUS, 0, 0)));
    }
    return false;
  }
  if (message == WM_SHOWWINDOW) {
    // Every showing opens on the Europe page.
    if (wParam != FALSE) ShowPage(0);
    return false;
  }
  return false;
}

}  // namespace qvt::windows
