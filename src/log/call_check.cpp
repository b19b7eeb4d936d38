// The call check while the operator types a call, and the exchange check.
#include "log/contest_rules.h"
#include "log/contest_state.h"
#include "platform/text_case.h"

namespace qvt {

// Holds the state's lock for the whole check. The answers are: the host-dependent cannot-accept
// value when the request is refused; 1 without a prefix or with a prefix already on the band; 0
// for a call already worked on the band; 2 otherwise.
int ContestState::CheckCall(const CallCheckRequest& request) {
  std::lock_guard lock(mutex_);
  // Runs before any check, so a request refused below still posts the pending refresh; while the
  // setup window is closed it stays armed.
  if (data_.refreshArmed != 0 && seams_.SetupWindowOpen()) {
    data_.refreshArmed = 0;
    seams_.PostRefresh();
  }
  const int cannotAccept = CannotAcceptAnswer(data_.hostVersion);
  // Either band empty skips this comparison.
  if (!request.band.empty() && !request.band2.empty() &&
      !platform::EqualNoCase(request.band, request.band2)) {
    return cannotAccept;
  }
  if (!ContestBands().Contains(request.band)) return cannotAccept;
  if (!ContestModes().Contains(request.mode)) return cannotAccept;
  // Without a prefix the answer is 1, even for a call already worked.
  if (request.prefix.empty()) return 1;
  if (index_.CallOnBand(request.call, request.band)) return 0;
  if (index_.PrefixOnBand(request.band, request.prefix)) return 1;
  return 2;
}

// Only a leading digit counts: "12" gives 1; "A1", "599" and an empty exchange give 0.
int ContestState::IsValidExchange(std::string_view exchange) {
  if (exchange.empty() || exchange == "599") return 0;
  return exchange.front() >= '0' && exchange.front() <= '9' ? 1 : 0;
}

}  // namespace qvt
