/*
 * Off Windows the offer does nothing: it registers nothing, ends without any work, and Offered
 * always answers false.
 */
#include "host_object.h"

namespace qvt::host {

struct HostObjectOffer::Impl {};

HostObjectOffer::HostObjectOffer(std::shared_ptr<HostAutomation> /*automation*/,
                                 HostThread& /*thread*/) {}
HostObjectOffer::~HostObjectOffer() = default;
bool HostObjectOffer::Offered() const { return false; }

}  // namespace qvt::host
