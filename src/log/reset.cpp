// The reset before the host feeds the log again: the contest's dates and own station, the
// host's version, the worked-before rows, the Cabrillo header step on an export run, whether
// the setup window opens, and a fresh bad-QSO file.
#include <algorithm>
#include <array>

#include "log/contest_reports.h"
#include "log/contest_rules.h"
#include "log/contest_state.h"
#include "log/settings_keys.h"
#include "platform/file_search.h"
#include "platform/profile.h"
#include "platform/text_file.h"

namespace qvt {
namespace {

constexpr std::array<std::string_view, 7> kRussianCountries = {"UA", "UA2", "UA2/f", "UA9",
                                                               "UN", "UR",  "EU"};

template <std::size_t N>
bool OneOf(std::string_view text, const std::array<std::string_view, N>& list) {
  return std::find(list.begin(), list.end(), text) != list.end();
}

}  // namespace

void ContestState::RunHeaderStep(std::unique_lock<std::mutex>& lock, std::string_view ownCall) {
  if (reports_ == nullptr) return;
  const std::string settings = SettingsFile();
  reports_->LoadCabrilloHeader(settings, ownCall);
  lock.unlock();
  const bool confirmed = reports_->EditCabrilloHeader(seams_);
  lock.lock();
  if (confirmed) {
    reports_->StoreCabrilloHeader(settings);
  } else {
    data_.cabrilloRun = 0;
  }
}

int ContestState::ResetStats(const ResetRequest& request) {
  std::unique_lock lock(mutex_);
  const std::string settings = SettingsFile();
  data_.contestStartText = request.start.Format("%d.%m");
  data_.contestYear = request.start.Format("%Y");
  data_.contestEndText = request.end.Format("%d.%m.%Y");
  data_.contestStart = request.start;
  data_.contestEnd = request.end;

  // The host's version: only when a "Kelvo2.ini" is listed under the host's path prefix is the
  // file of that name in the current directory read.
  const auto listed = platform::FindFiles(FilePath(std::string(request.pathPrefix) + "*.ini"));
  const bool hostSettingsListed =
      std::any_of(listed.begin(), listed.end(),
                  [](const std::string& name) { return name.find("Kelvo2.ini") != std::string::npos; });
  if (!hostSettingsListed) {
    data_.hostVersion = "Kelvo";
  } else if (auto lines = platform::ReadLines(FilePath("Kelvo2.ini"))) {
    constexpr std::string_view kKey = "Kelvo=";
    for (const auto& line : *lines) {
      if (line.find(kKey) != std::string::npos) {
        data_.hostVersion = line.substr(kKey.size());
        break;
      }
    }
  }

  data_.qsoLog.clear();
  data_.loggedBands.clear();
  index_.Clear();
  data_.ownCountry = request.ownCountry;
  data_.ownCall = request.ownCall;
  if (OneOf(data_.ownCountry, kRussianCountries)) data_.russianUi = 1;
  for (std::size_t i = 0; i < data_.workedBeforeRows.size(); ++i) {
    auto& row = data_.workedBeforeRows[i];
    row.assign({std::string(ContestBands()[i]), "-", "-", "-", "-"});
  }

  data_.cabrilloRun = request.cabrilloRun != 0 ? 1 : 0;
  if (data_.cabrilloRun != 0) {
    RunHeaderStep(lock, request.ownCall);
    platform::WriteProfileText(settings, settings::kSection, settings::kStart, "1");
  }

  const int start = platform::ReadProfileInt(settings, settings::kSection, settings::kStart);
  data_.clubMember = platform::ReadProfileInt(settings, settings::kSection, settings::kClubMember);
  if (start != 0) {
    platform::WriteProfileText(settings, settings::kSection, settings::kStart, "0");
  } else if (!seams_.SetupWindowOpen()) {
    if (!SetupWindowHidden(data_.hostVersion)) {
      // Starting the setup window may wait for an old one to close, whose update cycle
      // needs the lock: never wait holding it.
      lock.unlock();
      seams_.StartSetupThread();
      lock.lock();
    }
    platform::WriteProfileText(settings, settings::kSection, settings::kStart, "1");
  }

  data_.badQsoFile = "BadQSO_StatsKMNQ_" + request.end.Format("%d_%m_%Y") + ".txt";
  badQsoFile_.SetPath(FilePath(data_.badQsoFile));
  // A file that cannot be written afresh stays as it was; the next reset tries again.
  badQsoFile_.Restart();
  return 1;
}

}  // namespace qvt
