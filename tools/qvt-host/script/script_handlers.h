// The handlers of the script commands, one a command (the table in script_commands.cpp names
// them): plugin_commands.cpp, host_commands.cpp, window_commands.cpp.
#pragma once

#include "script_commands.h"

namespace qvt::host {

// The plug-in's entry points and its library.
AfterCommand RunReset(ScriptContext& context, const ScriptLine& line);
AfterCommand RunAdd(ScriptContext& context, const ScriptLine& line);
AfterCommand RunRemove(ScriptContext& context, const ScriptLine& line);
AfterCommand RunCheck(ScriptContext& context, const ScriptLine& line);
AfterCommand RunExchange(ScriptContext& context, const ScriptLine& line);
AfterCommand RunExchangeCount(ScriptContext& context, const ScriptLine& line);
AfterCommand RunHtml(ScriptContext& context, const ScriptLine& line);
AfterCommand RunSets(ScriptContext& context, const ScriptLine& line);
AfterCommand RunSetup(ScriptContext& context, const ScriptLine& line);
AfterCommand RunResult(ScriptContext& context, const ScriptLine& line);
AfterCommand RunUnload(ScriptContext& context, const ScriptLine& line);
AfterCommand RunLoad(ScriptContext& context, const ScriptLine& line);

// The host's folder, its automation object and its thread.
AfterCommand RunShow(ScriptContext& context, const ScriptLine& line);
AfterCommand RunSetting(ScriptContext& context, const ScriptLine& line);
AfterCommand RunHostVersion(ScriptContext& context, const ScriptLine& line);
AfterCommand RunHost(ScriptContext& context, const ScriptLine& line);
AfterCommand RunWait(ScriptContext& context, const ScriptLine& line);

// The windows, as an operator sees and uses them.
AfterCommand RunWindow(ScriptContext& context, const ScriptLine& line);
AfterCommand RunShot(ScriptContext& context, const ScriptLine& line);
AfterCommand RunClick(ScriptContext& context, const ScriptLine& line);
AfterCommand RunKey(ScriptContext& context, const ScriptLine& line);
AfterCommand RunMove(ScriptContext& context, const ScriptLine& line);
AfterCommand RunHover(ScriptContext& context, const ScriptLine& line);
AfterCommand RunClose(ScriptContext& context, const ScriptLine& line);
AfterCommand RunPlace(ScriptContext& context, const ScriptLine& line);
AfterCommand RunChecked(ScriptContext& context, const ScriptLine& line);
AfterCommand RunToggle(ScriptContext& context, const ScriptLine& line);
AfterCommand RunShown(ScriptContext& context, const ScriptLine& line);
AfterCommand RunPixel(ScriptContext& context, const ScriptLine& line);
AfterCommand RunAnswer(ScriptContext& context, const ScriptLine& line);

}  // namespace qvt::host
