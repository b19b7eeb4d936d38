// Runs host-call scripts against a loaded plug-in, one line at a time. The commands, their
// arguments and what each prints are in the table of script_commands.cpp (`qvt-host run
// --help` prints it). After every command the host thread serves its messages, so that the
// plug-in's calls into the automation object (from its setup thread) are answered while a
// script runs.
#pragma once

#include <memory>
#include <ostream>

#include "host_automation.h"
#include "host_thread.h"
#include "plugin_api.h"
#include "plugin_loader.h"
#include "script_commands.h"
#include "script_parser.h"

namespace qvt::host {

class ScriptRunner {
 public:
  // Without an automation object or windows: `host` values are only kept, waits sleep.
  ScriptRunner(const PluginApi& api, std::ostream& out);
  // `automation` is what the host's automation object answers and receives; `thread` is the
  // calling thread, the host's, which serves its messages between commands.
  ScriptRunner(const PluginApi& api, std::ostream& out, HostAutomation& automation,
               HostThread& thread);

  // The library behind the entry points, for `unload` and `load`; without it they fail.
  void SetLibrary(PluginLibrary& library) { context_.library = &library; }

  // Runs one line; throws ScriptError for an unknown command, an unknown or missing key, or a
  // value that does not fit the argument.
  void Run(const ScriptLine& line);

 private:
  std::unique_ptr<HostAutomation> ownAutomation_;
  std::unique_ptr<HostThread> ownThread_;
  ScriptContext context_;
};

}  // namespace qvt::host
