// The commands of `qvt-host run` scripts, in one table: each command's name, its arguments
// and help line, and its handler. The parser, the runner and `qvt-host run --help` all read
// this table; a command added here is known everywhere at once.
#pragma once

#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "host_automation.h"
#include "host_thread.h"
#include "plugin_api.h"
#include "plugin_loader.h"
#include "script_parser.h"

namespace qvt::host {

// A line whose output could not be written (the result's file, the host's settings file, a
// screenshot): the run stops as for a script error, but as a failed output, not a mistake in
// the script.
class OutputError : public ScriptError {
 public:
  using ScriptError::ScriptError;
};

// What the handlers work on: the plug-in's entry points, the answers' stream, the host's
// automation object and thread, and what one line leaves for the next.
struct ScriptContext {
  const PluginApi& api;
  std::ostream& out;
  HostAutomation& automation;
  HostThread& thread;
  PluginLibrary* library = nullptr;  // for `unload` and `load`
  std::string lastResetCall;          // the own call that `add` passes unless told otherwise
  long cyclesLogged = 0;              // the cycle count at the last `host log` (or the start)
};

// After most commands the answers are flushed and the host's thread serves its messages; a
// command that leaves a call of the plug-in waiting, or found nothing to act on, does not.
enum class AfterCommand { kFlushAndServe, kNothing };
using CommandHandler = AfterCommand (*)(ScriptContext&, const ScriptLine&);

// Where a command stands in the help.
enum class CommandGroup {
  kPlugin,      // calls of the plug-in's entry points, the library and the host's folder
  kHostObject,  // the host's automation object and its thread
  kOperator,    // what an operator does to the plug-in's windows
};

struct ScriptCommand {
  std::string_view name;
  std::string_view arguments;  // as the help shows them after the name
  std::string_view help;       // lines joined by '\n'
  CommandHandler handler;
  CommandGroup group;
  bool callsPlugin = false;  // refused while the plug-in is unloaded
  bool takesAction = false;  // a bare word after the name (`host log`)
};

std::span<const ScriptCommand> ScriptCommands();
// Null for a name that is no command.
const ScriptCommand* FindScriptCommand(std::string_view name);

// The whole text of `qvt-host run --help`.
std::string RunHelp();

}  // namespace qvt::host
