/*
 * Keeps the constructor's seams, base folder and optional reports, and resolves file names against
 * that folder. It also clears the published band lists; of the methods here, only SetClubMember
 * takes the lock.
 */
#include "log/contest_state.h"

#include "log/settings_keys.h"
#include "platform/text_file.h"

namespace qvt {

ContestState::ContestState(Seams& seams, std::string folder, ContestReports* reports)
    : seams_(seams), folder_(std::move(folder)), reports_(reports) {}

std::string ContestState::FilePath(std::string_view name) const {
  return platform::JoinPath(folder_, name);
}

std::string ContestState::SettingsFile() const { return FilePath(settings::kPath); }

void ContestState::PostRefreshIfOpen() {
  if (seams_.SetupWindowOpen()) seams_.PostRefresh();
}

void ContestState::ClearBandTables() {
  for (auto& slot : data_.bandPrefixes) slot = BandList();
  // Moving each generation makes the info panel skip writing back a copy it sorted before the
  // lists were cleared.
  for (auto& generation : data_.bandPrefixesGeneration) ++generation;
  for (auto& slot : data_.bandCountries) slot = BandList();
  for (auto& group : data_.bandAreas) {
    for (auto& slot : group) slot = BandList();
  }
}

void ContestState::SetClubMember(std::int32_t member) {
  std::lock_guard lock(mutex_);
  data_.clubMember = member;
}

}  // namespace qvt
