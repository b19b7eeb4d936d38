// A generated QSO as the contest core takes it, for the benchmarks that build contest states
// directly (no exported function offers what they time).
#pragma once

#include "log/contest_state.h"
#include "log_generator.h"

namespace qvt::bench {

inline QsoReport ReportOf(const GeneratedQso& q) {
  QsoReport r;
  r.ownCall = "DL0QVT";
  r.call = q.call;
  r.time = platform::OleDateTime(q.time.dayCount,
                                 static_cast<platform::OleDateTime::Status>(q.time.status));
  r.frequencyHz = q.frequencyHz;
  r.mode = q.mode;
  r.rstSent = q.rstSent;
  r.rstReceived = q.rstReceived;
  r.exchSent = q.exchSent;
  r.exchReceived = q.exchReceived;
  r.prefix = q.prefix;
  r.country = q.country;
  r.band = q.band;
  return r;
}

}  // namespace qvt::bench
