// Runs host-call scripts against a loaded plug-in. Each call prints "NAME -> ANSWER":
//   reset call= country= start= end= [cabrillo=0|1] [path=PREFIX]     ResetStats0
//   add call= time= freq=HZ mode= band= sent= rcvd= prefix= country=
//       [own=] [rst_sent=] [rst_rcvd=]                                 AddData0
//   remove call= time= mode= band= (and any key of add)                RemoveData0
//   check call= mode= band= prefix= [band2=] [country=]                CheckCall0
//   exchange text=                                                     IsValidExchg0
//   exchcount                                                          GetExchgCount0
//   html                                                               setVersion
//   sets                 GetNumberOfSets and GetSetName(0): `sets -> 1 "QVT (C)"`
//   setup                                                              SetupSet0
//   result [out=FILE]    GetResult0: the text to FILE (binary) or to the answers, then
//                        `result -> N` with the integer the plug-in set
//   show file=NAME       prints "show NAME -> N bytes" and the file's bytes as they are (a line
//                        break added when they do not end with one), "show NAME -> missing",
//                        or "show NAME -> unreadable: REASON" for what is no regular file
//   unload               frees the plug-in library if the host still holds it, then
//                        `unload -> module unmapped` or `unload -> module still mapped`
//                        (a second unload only reports); no plug-in call may follow but load
//   load                 loads the library again and looks its entry points up again:
//                        `load -> loaded` (`load -> already loaded` when the host holds it)
// and, changing only the host's folder (they print nothing):
//   setting key= value=   writes a key of the plug-in's settings file Plugins\QVT.ini
//   host-version value=   writes the host's own settings file with that version line
//                         (value=@null removes the file)
// and, for the host's automation object and its windows:
//   host [freq=HZ] [call=TEXT] [fail=2|8|16]   what dispatch ids 2 and 8 answer from now on;
//                         fail= makes the next call of that id fail (prints nothing)
//   host log              `host-cycles: N`, the plug-in's update cycles since the last
//                         `host log` (each one starts by asking for the call being typed), then
//                         one line `host-command: TEXT` per command received through id 16
//                         since then, in the order received
//   wait ms=N             serves the host thread's messages for N milliseconds (prints nothing)
//   wait cycles=N [ms=D]  serves them until N cycles ran since the last `host log` and the
//                         host has gone unasked for a moment; fails when they have not within
//                         D ms (10 s)
//   wait call=waiting [ms=D]  serves them until a call of the plug-in waits in the queue and
//                         stops there, the call unanswered (its caller waits for the host's
//                         thread) until the next command; fails when none came within D ms
//   window title=TEXT     `window "TEXT" -> N visible`, or `-> none`: how many top-level
//                         windows of this process are visible whose title starts with TEXT
//   place title=TEXT      the place of every such window, topmost first:
//                         `-> X,Y WxH[ topmost]` joined by " | ", or `-> none`
//   click|checked|pixel|shown title=TEXT id=N   a control of such a window: click it, its
//                         check state, the colour of its face as the control draws it, or
//                         whether it is shown or hidden (`-> none`: no such control)
//   shot file=PATH        saves the whole screen as a 24-bit BMP (Windows; prints nothing)
// After every command the host thread serves its messages, so that the plug-in's calls into
// the automation object (from its setup thread) are answered while a script runs.
#pragma once

#include <chrono>
#include <memory>
#include <ostream>
#include <string>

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

// The host's own settings file, the one place where the plug-in learns the host's version.
inline constexpr const char* kHostSettingsFile = "Kelvo2.ini";
inline constexpr const char* kPluginSettingsFile = "Plugins\\QVT.ini";
inline constexpr const char* kPluginSettingsSection = "Settings";
// How long `wait cycles=` waits unless the script says otherwise.
inline constexpr unsigned kCycleDeadlineMs = 10000;

class ScriptRunner {
 public:
  // Without an automation object or windows: `host` values are only kept, waits sleep.
  ScriptRunner(const PluginApi& api, std::ostream& out);
  // `automation` is what the host's automation object answers and receives; `thread` is the
  // calling thread, the host's, which serves its messages between commands.
  ScriptRunner(const PluginApi& api, std::ostream& out, HostAutomation& automation,
               HostThread& thread);

  // The library behind the entry points, for `unload` and `load`; without it they fail.
  void SetLibrary(PluginLibrary& library) { library_ = &library; }

  // Runs one line; throws ScriptError for an unknown command, an unknown or missing key, or a
  // value that does not fit the argument.
  void Run(const ScriptLine& line);

 private:
  void RunHostCommand(const ScriptLine& line);
  void RunLibraryCommand(const ScriptLine& line);
  void WaitForCycles(const ScriptLine& line, long count, std::chrono::milliseconds deadline);

  const PluginApi& api_;
  std::ostream& out_;
  std::unique_ptr<HostAutomation> ownAutomation_;
  std::unique_ptr<HostThread> ownThread_;
  HostAutomation* automation_;
  HostThread* thread_;
  std::string lastResetCall_;
  PluginLibrary* library_ = nullptr;
  long cyclesLogged_ = 0;  // the cycle count at the last `host log` (or the runner's start)
};

}  // namespace qvt::host
