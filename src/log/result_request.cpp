// The result request: the figures from the tallies that intake and removal keep (no pass over
// the log), the band lists handed to the windows, the text from the reports, the claimed score
// and, on a Cabrillo run, the export.
#include "log/contest_reports.h"
#include "log/contest_state.h"
#include "log/settings_keys.h"
#include "platform/one_line.h"
#include "platform/profile.h"

namespace qvt {
namespace {

int SlotOf(std::string_view band, int previous) {
  for (std::size_t i = 0; i < kBandSlotNames.size(); ++i) {
    if (kBandSlotNames[i] == band) return static_cast<int>(i);
  }
  return previous;
}

// Hands the windows a band's list: the live list itself, shared, when it is not already theirs.
bool Publish(BandList& published, const std::shared_ptr<StringArray>& live) {
  if (published.SameSnapshot(live)) return false;
  published = BandList(std::shared_ptr<const StringArray>(live));
  return true;
}

}  // namespace

ResultFigures ContestState::Figures() {
  SortBands(data_.loggedBands);
  data_.badQsoCount = data_.badQsoFile.empty() ? 0 : badQsoFile_.CountRejects();

  ResultFigures f;
  f.contestStartText = data_.contestStartText;
  f.contestEndText = data_.contestEndText;
  f.ownCall = platform::OneLineText(data_.ownCall);
  f.html = data_.htmlResults != 0;
  f.badQsos = data_.badQsoCount;
  const std::int32_t club = data_.clubMember;
  for (const std::string& band : data_.loggedBands) {
    ResultFigures::BandRow row;
    row.band = band;
    std::int32_t dupes = 0;
    if (const BandTally* tally = index_.Tally(band)) {
      row.qsos = tally->qsos;
      row.points = tally->Points(club);
      const auto& prefixes = tally->lists[static_cast<std::size_t>(ListKind::kPrefix)];
      row.multipliers = prefixes ? static_cast<std::int32_t>(prefixes->size()) : 0;
      dupes = tally->dupes;
    }
    f.totalQsos += row.qsos;
    f.totalPoints += row.points;
    f.totalMultipliers += row.multipliers;
    f.totalDupes += dupes;
    f.bands.push_back(std::move(row));
  }
  f.score = static_cast<std::int64_t>(f.totalPoints) * f.totalMultipliers;

  const auto& log = data_.qsoLog;
  if (!log.empty()) {
    // The last QSO's points: the latest counted QSO on the band of the QSO reported last.
    const BandTally* last = index_.Tally(log.back().m_band);
    if (last != nullptr && last->hasLast) f.lastQsoPoints = PointsOfKind(last->lastKind, club);
    if (data_.cabrilloRun == 0) {
      f.rates = index_.Rates(log.back().m_time.DayCount(), club);
    }
  }
  f.showRates = !log.empty() && data_.cabrilloRun == 0;
  return f;
}

ResultFigures ContestState::CurrentFigures() {
  std::lock_guard lock(mutex_);
  return Figures();
}

void ContestState::PublishBandLists() {
  // Bands in their sorted order: a name that is none of the six slots (another letter case)
  // takes over the slot of the band before it.
  int slot = 0;
  for (const std::string& band : data_.loggedBands) {
    slot = SlotOf(band, slot);
    const auto s = static_cast<std::size_t>(slot);
    const BandTally* tally = index_.Tally(band);
    const std::shared_ptr<StringArray> none;
    auto live = [&](ListKind kind) -> const std::shared_ptr<StringArray>& {
      return tally != nullptr ? tally->lists[static_cast<std::size_t>(kind)] : none;
    };
    if (Publish(data_.bandPrefixes[s], live(ListKind::kPrefix))) ++data_.bandPrefixesGeneration[s];
    Publish(data_.bandCountries[s], live(ListKind::kCountry));
    for (std::size_t g = 0; g < kAreaGroups; ++g) {
      Publish(data_.bandAreas[g][s],
              live(static_cast<ListKind>(static_cast<std::size_t>(ListKind::kAreaK) + g)));
    }
  }
}

const char* ContestState::GetResult(int* out) {
  std::unique_lock lock(mutex_);
  data_.resultText.clear();
  const ResultFigures figures = Figures();
  PublishBandLists();
  if (reports_ != nullptr) reports_->AppendResult(data_.resultText, figures);
  if (data_.areasResetPending != 0) data_.areasResetPending = 2;  // the area lists are new
  data_.claimedScore = figures.score;
  platform::WriteProfileText(SettingsFile(), settings::kSection, settings::kClaimed,
                             std::to_string(figures.score));
  if (data_.cabrilloRun != 0 && reports_ != nullptr) {
    std::string message = reports_->WriteCabrilloLog(data_.qsoLog, folder_, data_.claimedScore);
    const std::string settings = SettingsFile();
    message += reports_->WriteContestPage(
        {data_.qsoLog, data_.ownCall, data_.ownCountry, data_.contestStartText,
         data_.contestEndText, data_.contestStart, data_.contestEnd, data_.clubMember,
         data_.badQsoFile.empty() ? std::string_view() : std::string_view(badQsoFile_.Path()),
         settings},
        folder_);
    lock.unlock();
    seams_.ShowMessage(message, "Output", Seams::Icon::kInformation);
    lock.lock();
  }
  if (out != nullptr) *out = -1;
  if (data_.refreshArmed != 0 && seams_.SetupWindowOpen()) {
    data_.refreshArmed = 0;
    seams_.PostRefresh();
  }
  return data_.resultText.c_str();
}

unsigned long ContestState::SetVersion() {
  std::lock_guard lock(mutex_);
  data_.htmlResults = 1;
  return 0;
}

}  // namespace qvt
