// Offers the host's automation object "Kelvo2.Application" while it lives (Windows): a plain
// IDispatch object that answers dispatch ids 2, 8 and 16 from a HostAutomation, its ProgID and
// class registered under HKLM\Software\Classes (Wine does not look in HKCU for a ProgID), and
// the object entered in the running object table, where GetActiveObject finds it.
//
// Make it on a thread that has joined a single-threaded apartment (MakeHostThread) and serves
// its messages while the plug-in may call, and end it on that thread. Off Windows it offers
// nothing.
#pragma once

#include <memory>
#include <string>

#include "host_automation.h"
#include "host_thread.h"

namespace qvt::host {

class HostObjectOffer {
 public:
  // `thread` is the calling thread, which serves its messages while the offer ends.
  HostObjectOffer(std::shared_ptr<HostAutomation> automation, HostThread& thread);
  // Takes the object out of the running object table (serving the thread's messages
  // meanwhile) and disconnects every proxy to it, so a late call from the plug-in fails at
  // once instead of waiting for a thread that no longer serves it. The registry entries stay
  // (writing them again is harmless).
  ~HostObjectOffer();
  HostObjectOffer(const HostObjectOffer&) = delete;
  HostObjectOffer& operator=(const HostObjectOffer&) = delete;

  // True when the object is in the running object table.
  bool Offered() const;
  // What went wrong, when something did (the registry, the running object table); empty
  // otherwise, and always empty off Windows.
  const std::string& Problem() const { return problem_; }

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::string problem_;
};

}  // namespace qvt::host
