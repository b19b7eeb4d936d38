// The windows' views of the state, each taken in one call under the lock: the info panel's and
// the update cycle's. Neither copies a band's lists: they share the state's snapshots.
#include <algorithm>

#include "log/contest_rules.h"
#include "log/contest_state.h"

namespace qvt {

PanelView ContestState::TakePanelView(const std::function<void()>& whileSorting) {
  PanelView view;
  std::size_t slot = 0;
  std::uint32_t generation = 0;
  BandList prefixes;
  {
    std::lock_guard lock(mutex_);
    view.currentCall = data_.currentCall;
    view.currentBand = data_.currentBand;
    if (!view.currentCall.empty()) {
      for (std::size_t b = 0; b < kBandSlots; ++b) {
        const StringArray& row = data_.workedBeforeRows[b];
        for (std::size_t c = 0; c < view.workedBeforeRows[b].size() && c < row.size(); ++c) {
          view.workedBeforeRows[b][c] = row[c];
        }
      }
      return view;
    }
    if (view.currentBand < 0 || view.currentBand >= kBandSlots) return view;
    slot = static_cast<std::size_t>(view.currentBand);
    prefixes = data_.bandPrefixes[slot];
    generation = data_.bandPrefixesGeneration[slot];
  }
  view.prefixes.assign(prefixes.begin(), prefixes.end());
  if (whileSorting) whileSorting();
  // std::string compares its bytes as unsigned char, as the panel's order asks.
  if (std::is_sorted(view.prefixes.begin(), view.prefixes.end())) return view;
  std::sort(view.prefixes.begin(), view.prefixes.end());
  // The shared list ends sorted too, unless the host's thread replaced it meanwhile: then the
  // next paint sorts the new one.
  BandList sorted(view.prefixes);
  std::lock_guard lock(mutex_);
  if (data_.bandPrefixesGeneration[slot] == generation) {
    data_.bandPrefixes[slot] = std::move(sorted);
  }
  return view;
}

void ContestState::SetCurrentCall(std::string_view call) {
  std::lock_guard lock(mutex_);
  data_.currentCall = call;
}

void ContestState::FillWorkedBeforeLocked(std::string_view call) {
  constexpr std::string_view kUnworked = "   -";
  data_.currentCall = call;
  for (std::size_t b = 0; b < kBandSlots; ++b) {
    StringArray& row = data_.workedBeforeRows[b];
    // Before the first reset the rows are empty: give them their label and four cells.
    if (row.empty()) row.emplace_back(ContestBands()[b]);
    if (row.size() < 5) row.resize(5);
    const CInfo* latest = call.empty() ? nullptr : index_.Latest(data_.qsoLog, call, kBandSlotNames[b]);
    if (latest == nullptr) {
      for (std::size_t c = 1; c <= 4; ++c) row[c] = kUnworked;
      continue;
    }
    row[1] = latest->m_mode.View();
    row[2] = latest->m_time.Format("%H:%M");
    row[3] = latest->m_exchReceived.View();
    row[4] = kUnworked;
  }
}

CycleView ContestState::TakeWorkedBefore(std::string_view call) {
  CycleView view;
  std::lock_guard lock(mutex_);
  FillWorkedBeforeLocked(call);
  view.currentBand = data_.currentBand;
  view.contestYear = data_.contestYear;
  view.russianUi = data_.russianUi;
  return view;
}

CycleView ContestState::TakeCycleView(std::string_view call, int band) {
  CycleView view;
  std::lock_guard lock(mutex_);
  FillWorkedBeforeLocked(call);

  if (band >= 0 && band < kBandSlots) {
    data_.currentBand = band;
    const auto slot = static_cast<std::size_t>(band);
    view.prefixes = data_.bandPrefixes[slot];
    view.countries = data_.bandCountries[slot];
    for (std::size_t g = 0; g < kAreaGroups; ++g) {
      const BandList& areas = data_.bandAreas[g][slot];
      view.areas[g].assign(areas.begin(), areas.end());  // ten at most
    }
  }
  view.currentBand = data_.currentBand;
  view.contestYear = data_.contestYear;
  view.russianUi = data_.russianUi;
  // Until the lists are rebuilt, the removed QSO's area may still stand in them: every cycle
  // resets and marks again, and the first one after the rebuild ends the resets.
  view.resetAreas = data_.areasResetPending != 0;
  if (data_.areasResetPending == 2) data_.areasResetPending = 0;
  return view;
}

void ContestState::ArmRefresh() {
  std::lock_guard lock(mutex_);
  data_.refreshArmed = 1;
}

std::int32_t ContestState::RefreshArmed() const {
  std::lock_guard lock(mutex_);
  return data_.refreshArmed;
}

std::int32_t ContestState::RussianUi() const {
  std::lock_guard lock(mutex_);
  return data_.russianUi;
}

std::string ContestState::ContestYear() const {
  std::lock_guard lock(mutex_);
  return data_.contestYear;
}

}  // namespace qvt
