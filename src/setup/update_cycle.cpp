// One run of the update cycle, the setup window's handler of WM_SETUP_REFRESH: it opens the
// windows the settings ask for, reads the typed call and the frequency from the host, and
// brings the titles, the worked-before table, the call-area lamps, the DXCC marks and the
// prefix grid up to date. Every way out arms the next run, except a failed host call.
//
// The contest state is read in one view taken under its lock after the host has been asked;
// the lock is never held across a host call or a paint.
#include <cmath>
#include <string>

#include "log/contest_rules.h"
#include "log/contest_state.h"
#include "log/settings_keys.h"
#include "platform/text_format.h"
#include "setup/setup_texts.h"
#include "setup/setup_window.h"
#include "windows/dxcc_tables.h"

namespace qvt::setup {
namespace {

// The call-area window on the run's band: the lamps start again when the band changed since
// they were last shown (`shownBand`), then light the areas worked.
void ShowCallAreas(windows::Call_Area& areas, const CycleView& view, int band, int& shownBand,
                   const std::string& bandLabel) {
  if (band != shownBand) {
    shownBand = band;
    areas.ResetAreas();
  }
  areas.SetTitle(
      platform::Printf(view.russianUi != 0 ? kAreaOnRu : kAreaOnEn, bandLabel.c_str()));
  areas.MarkWorkedAreas(view.areas);
}

// The DXCC window's marks from the run's band: its prefixes and its countries. The pages are
// keyed by country prefixes, so a worked country marks its box (a part of an entity without a
// box of its own marks the entity's box).
void ShowDxccMarks(windows::Multiplier_Mult& dxcc, const CycleView& view) {
  dxcc.ClearMarks();
  for (const auto& key : view.prefixes) dxcc.MarkKey(key.c_str());
  for (const auto& country : view.countries) {
    dxcc.MarkKey(std::string(windows::DxccCountryKey(country)).c_str());
  }
  dxcc.ShowMarks();
}

}  // namespace

void Setup::ManageWindows() {
  bool changed = false;
  auto manage = [&](auto& slot, int& flag, const char* key) {
    if (flag != 1) return;
    if (!slot.Set()) slot.Open(shared_.env);
    if (!slot.Visible()) {
      // The operator closed it (or it could not be made): its setting goes off.
      flag = 0;
      slot.Drop();
      WriteSetting(key, "0");
      changed = true;
    }
  };
  manage(shared_.prefixWindow, m_showPrefix, settings::kShowPrefixWindow);
  manage(shared_.callAreaWindow, m_showCallArea, settings::kShowCallAreaWindow);
  manage(shared_.dxccWindow, m_showDxcc, settings::kShowDxccWindow);
  if (changed) UpdateData(false);
}

void Setup::RunUpdateCycle() {
  ContestState* state = shared_.env.state;
  ManageWindows();
  if (!link_.Linked() || state == nullptr) {
    ArmRefresh();
    return;
  }

  std::string call;
  double frequency = 0.0;
  try {
    call = link_.HostField(5);
    if (call.size() == 1 || call.size() == 2) {
      state->SetCurrentCall(call);
      ArmRefresh();
      return;
    }
    // The worked-before table and its title come before the frequency is asked: a failing
    // frequency call leaves them consistent with each other.
    const CycleView callView = state->TakeWorkedBefore(call);
    windows::Multiplier* prefix = shared_.prefixWindow.window.get();
    if (!call.empty() && prefix != nullptr) {
      prefix->SetTitle(platform::Printf(callView.russianUi != 0 ? kWorkedWithRu : kWorkedWithEn,
                                        callView.contestYear.c_str(), call.c_str()));
    }
    frequency = link_.HostFrequency();
    if (std::fabs(frequency - shared_.lastSp1Frequency) > 300.0) {
      link_.HostCommand("<SP1>");
      shared_.lastSp1Frequency = frequency;
    }
  } catch (const AutomationError& error) {
    // What the run did before the failed call stays done; the next run waits for a poster
    // that arms it itself. A pending reset of the lamps stays pending for that run.
    ReportFailure(error);
    return;
  }

  const int band = BandSlotOfFrequency(frequency);
  const CycleView view = state->TakeCycleView(call, band);
  // Taken after the host calls, during which the thread serves its messages.
  windows::Multiplier* prefix = shared_.prefixWindow.window.get();
  windows::Multiplier_Mult* dxcc = shared_.dxccWindow.window.get();
  windows::Call_Area* areas = shared_.callAreaWindow.window.get();

  // A removal asked for the lamps to be cleared: here, on the lamps' own thread.
  if (view.resetAreas && areas != nullptr) areas->ResetAreas();
  if (band < 0) {
    ArmRefresh();
    return;
  }

  const std::string label(kBandSlotNames[static_cast<std::size_t>(band)]);
  const std::string prefixTitle =
      platform::Printf(view.russianUi != 0 ? kPrefixWorkedRu : kPrefixWorkedEn,
                       view.contestYear.c_str(), static_cast<int>(view.prefixes.size()),
                       label.c_str());
  if (call.empty() && prefix != nullptr) prefix->SetTitle(prefixTitle);
  if (dxcc != nullptr) dxcc->SetTitle(prefixTitle);

  if (areas != nullptr) ShowCallAreas(*areas, view, band, shared_.callAreaBand, label);
  if (dxcc != nullptr) ShowDxccMarks(*dxcc, view);
  if (prefix != nullptr) prefix->RefreshPanel();
  ArmRefresh();
}

}  // namespace qvt::setup
