// The commands on the host's side: its folder (`show`, `setting`, `host-version`), its
// automation object (`host`) and its thread's waits (`wait`).
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "platform/profile.h"
#include "platform/text_file.h"
#include "script_arguments.h"
#include "script_handlers.h"

namespace qvt::host {
namespace {

// Serves the host thread's messages until `count` cycles ran since the last `host log` and the
// host has gone unasked for a moment, or fails at `deadline`.
void WaitForCycles(ScriptContext& context, const ScriptLine& line, long count,
                   std::chrono::milliseconds deadline) {
  using Clock = std::chrono::steady_clock;
  const auto began = Clock::now();
  const long target = context.cyclesLogged + count;
  while (context.automation.Cycles() < target) {
    if (Clock::now() - began > deadline) {
      throw ScriptError(line.number,
                        "wait cycles=" + std::to_string(count) + ": " +
                            std::to_string(context.automation.Cycles() - context.cyclesLogged) +
                            " ran within " + std::to_string(deadline.count()) + " ms");
    }
    context.thread.Wait(std::chrono::milliseconds(10));
  }
  // A cycle's calls follow one another at once: it has ended when the host goes unasked for a
  // while (or, with a plug-in that never stops asking, at the deadline).
  constexpr auto kQuiet = std::chrono::milliseconds(500);
  long calls = context.automation.Calls();
  auto quietSince = Clock::now();
  while (Clock::now() - quietSince < kQuiet && Clock::now() - began < deadline) {
    context.thread.Wait(std::chrono::milliseconds(25));
    if (context.automation.Calls() != calls) {
      calls = context.automation.Calls();
      quietSince = Clock::now();
    }
  }
}

AfterCommand RunHostLog(ScriptContext& context, const ScriptLine& line) {
  CheckKeys(line, {}, {});
  context.thread.Serve();  // a command may be waiting in the queue
  const long cycles = context.automation.Cycles();
  context.out << "host-cycles: " << cycles - context.cyclesLogged << '\n';
  context.cyclesLogged = cycles;
  for (const auto& command : context.automation.TakeCommands())
    context.out << "host-command: " << command << '\n';
  return AfterCommand::kFlushAndServe;
}

}  // namespace

AfterCommand RunShow(ScriptContext& context, const ScriptLine& line) {
  CheckKeys(line, {"file"}, {});
  const std::string name = PlainTextOf(line, "file");
  std::string content;
  if (const platform::FileError failed = platform::ReadFile(name, content)) {
    // Only a regular file is read: a pipe in its place would hold the run for good.
    context.out << "show " << name << " -> "
                << (failed.missing ? std::string("missing") : "unreadable: " + failed.reason)
                << '\n';
  } else {
    context.out << "show " << name << " -> " << content.size() << " bytes\n" << content;
    if (!content.empty() && content.back() != '\n') context.out << '\n';
  }
  return AfterCommand::kFlushAndServe;
}

AfterCommand RunSetting(ScriptContext&, const ScriptLine& line) {
  CheckKeys(line, {"key", "value"}, {});
  const std::string key = PlainTextOf(line, "key");
  const std::string value = PlainTextOf(line, "value");
  std::error_code ignored;
  std::filesystem::create_directories("Plugins", ignored);
  if (!platform::WriteProfileText(kPluginSettingsFile, kPluginSettingsSection, key, value))
    throw OutputError(line.number, "setting: cannot write the plug-in's settings file");
  return AfterCommand::kFlushAndServe;
}

AfterCommand RunHostVersion(ScriptContext&, const ScriptLine& line) {
  CheckKeys(line, {"value"}, {});
  const ScriptWord* value = line.Find("value");
  if (value->IsNull()) {
    std::remove(kHostSettingsFile);
  } else if (const platform::FileError failed =
                 platform::WriteWholeFile(kHostSettingsFile, "Kelvo=" + value->value + "\r\n",
                                          platform::Durability::kChecked)) {
    throw OutputError(line.number, std::string("host-version: cannot write '") +
                                       kHostSettingsFile + "': " + failed.reason);
  }
  return AfterCommand::kFlushAndServe;
}

AfterCommand RunHost(ScriptContext& context, const ScriptLine& line) {
  if (line.action == "log") return RunHostLog(context, line);
  if (!line.action.empty())
    throw ScriptError(line.number, "'host' has no action '" + line.action + "' (only 'log')");
  CheckKeys(line, {}, {"freq", "call", "fail"});
  if (line.words.empty())
    throw ScriptError(line.number, "'host' needs log, or freq=, call= or fail=");
  // Every value is checked before any takes effect.
  std::optional<double> frequency;
  std::optional<int> failingId;
  if (line.Find("freq") != nullptr) frequency = FrequencyOf(line, "freq");
  if (line.Find("fail") != nullptr) failingId = DispatchIdOf(line, "fail");
  if (frequency) context.automation.SetFrequency(*frequency);
  if (const ScriptWord* call = line.Find("call")) {
    context.automation.SetCall(call->IsNull() ? std::nullopt
                                              : std::optional<std::string>(call->value));
  }
  if (failingId) context.automation.FailNextCall(*failingId);
  return AfterCommand::kFlushAndServe;
}

AfterCommand RunWait(ScriptContext& context, const ScriptLine& line) {
  if (line.Find("call") != nullptr) {
    CheckKeys(line, {"call"}, {"ms"});
    if (line.Find("call")->value != "waiting")
      throw ScriptError(line.number, "wait takes call=waiting");
    const auto limit = MillisecondsOf(line, "ms");
    if (!context.thread.WaitForWaitingCall(limit)) {
      throw ScriptError(line.number, "wait call=waiting: no call of the plug-in came within " +
                                         std::to_string(limit.count()) + " ms");
    }
    // The call stays unanswered until the next command serves the queue (or the run ends).
    context.out.flush();
    return AfterCommand::kNothing;
  }
  if (line.Find("cycles") != nullptr) {
    CheckKeys(line, {"cycles"}, {"ms"});
    const auto deadline = MillisecondsOf(line, "ms");
    WaitForCycles(context, line, static_cast<long>(UnsignedOf(line, "cycles")), deadline);
  } else {
    CheckKeys(line, {"ms"}, {});
    context.thread.Wait(std::chrono::milliseconds(UnsignedOf(line, "ms")));
  }
  return AfterCommand::kFlushAndServe;
}

}  // namespace qvt::host
