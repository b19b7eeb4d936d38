/*
 * Each accessor takes the one mutex, so the script and the dispatching thread always see each
 * value whole.
 */
#include "host_automation.h"

#include <utility>

namespace qvt::host {

void HostAutomation::SetFrequency(double hertz) {
  const std::lock_guard lock(mutex_);
  frequency_ = hertz;
}

double HostAutomation::Frequency() const {
  const std::lock_guard lock(mutex_);
  return frequency_;
}

void HostAutomation::SetCall(std::optional<std::string> call) {
  const std::lock_guard lock(mutex_);
  call_ = std::move(call);
}

std::optional<std::string> HostAutomation::Call() const {
  const std::lock_guard lock(mutex_);
  return call_;
}

void HostAutomation::FailNextCall(int dispatchId) {
  const std::lock_guard lock(mutex_);
  // Each dispatch id keeps a count of armed failures, so arming it twice fails the next two calls.
  ++armedFailures_[dispatchId];
}

bool HostAutomation::TakeFailure(int dispatchId) {
  const std::lock_guard lock(mutex_);
  const auto armed = armedFailures_.find(dispatchId);
  if (armed == armedFailures_.end()) return false;
  // The entry is erased at zero, so the next find misses and that call succeeds.
  if (--armed->second == 0) armedFailures_.erase(armed);
  return true;
}

void HostAutomation::ReceiveCommand(std::string command) {
  const std::lock_guard lock(mutex_);
  commands_.push_back(std::move(command));
}

std::vector<std::string> HostAutomation::TakeCommands() {
  const std::lock_guard lock(mutex_);
  // Hands over the list and leaves it empty, so each command is returned once.
  return std::exchange(commands_, {});
}

void HostAutomation::CountCall(int dispatchId, int field) {
  const std::lock_guard lock(mutex_);
  ++calls_;
  // Only a field call for the entry field counts as an update cycle.
  if (dispatchId == kFieldDispatchId && field == kEntryFieldNumber) ++cycles_;
}

long HostAutomation::Calls() const {
  const std::lock_guard lock(mutex_);
  return calls_;
}

long HostAutomation::Cycles() const {
  const std::lock_guard lock(mutex_);
  return cycles_;
}

}  // namespace qvt::host
