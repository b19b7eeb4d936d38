#include "script_runner.h"

namespace qvt::host {

ScriptRunner::ScriptRunner(const PluginApi& api, std::ostream& out)
    : ownAutomation_(std::make_unique<HostAutomation>()),
      ownThread_(std::make_unique<QuietHostThread>()),
      context_{api, out, *ownAutomation_, *ownThread_, nullptr, {}, 0} {}

ScriptRunner::ScriptRunner(const PluginApi& api, std::ostream& out, HostAutomation& automation,
                           HostThread& thread)
    : context_{api, out, automation, thread, nullptr, {}, automation.Cycles()} {}

void ScriptRunner::Run(const ScriptLine& line) {
  const ScriptCommand* command = FindScriptCommand(line.command);
  if (!line.action.empty() && (command == nullptr || !command->takesAction))
    throw ScriptError(line.number, "'" + line.command + "' takes key=value words only");
  if (command == nullptr) throw ScriptError(line.number, "unknown command '" + line.command + "'");
  if (command->callsPlugin && context_.api.addData == nullptr) {
    throw ScriptError(line.number,
                      "'" + line.command + "': the plug-in is unloaded (load it first)");
  }
  if (command->handler(context_, line) == AfterCommand::kNothing) return;
  // The answers reach the output before anything the plug-in prints during the next command,
  // and whatever the plug-in asked of the host meanwhile is answered now.
  context_.out.flush();
  context_.thread.Serve();
}

}  // namespace qvt::host
