// The commands that call the plug-in's entry points, and `unload` and `load` of its library.
#include <initializer_list>
#include <string>
#include <string_view>

#include "host_calls.h"
#include "platform/text_file.h"
#include "script_arguments.h"
#include "script_handlers.h"

namespace qvt::host {
namespace {

// Remove needs only call, time, mode and band; these are the keys it may also be given.
const std::initializer_list<std::string_view> kQsoOptionalKeys = {
    "own", "rst_sent", "rst_rcvd", "freq", "sent", "rcvd", "prefix", "country"};

const char* Printable(const char* text) { return text == nullptr ? "(null)" : text; }

// `add` and `remove` pass the same QSO arguments; `remove` needs fewer of them.
AfterCommand RunQsoCall(ScriptContext& context, const ScriptLine& line, bool add) {
  // Add requires more keys than remove and leaves only own call and the two reports optional.
  if (add) {
    CheckKeys(line, {"call", "time", "freq", "mode", "band", "sent", "rcvd", "prefix", "country"},
              {"own", "rst_sent", "rst_rcvd"});
  } else {
    CheckKeys(line, {"call", "time", "mode", "band"}, kQsoOptionalKeys);
  }
  // time stays a local until the call returns because qso.time is taken from it.
  DateTimeArgument time = DateTimeOf(line, "time");
  QsoArguments qso;
  // Without own=, the call from the last reset is passed; the pointer refers to context's string,
  // which outlives this call.
  qso.ownCall = TextOf(line, "own", context.lastResetCall.c_str());
  qso.call = TextOf(line, "call");
  qso.time = time.Pointer();
  // A missing freq= passes 0, as UnsignedOf returns for an absent key.
  qso.frequencyHz = UnsignedOf(line, "freq");
  qso.mode = TextOf(line, "mode");
  // Reports default to 599 when the key is absent; @null passes a null pointer instead.
  qso.rstSent = TextOf(line, "rst_sent", "599");
  qso.rstReceived = TextOf(line, "rst_rcvd", "599");
  qso.numberSent = TextOf(line, "sent");
  qso.numberReceived = TextOf(line, "rcvd");
  qso.prefix = TextOf(line, "prefix");
  qso.country = TextOf(line, "country");
  qso.band = TextOf(line, "band");
  // The plug-in's answer is printed as a raw number, without judging it.
  const int answer = add ? AddQso(context.api, qso) : RemoveQso(context.api, qso);
  context.out << line.command << " -> " << answer << '\n';
  return AfterCommand::kFlushAndServe;
}

// `unload` and `load` need the library behind the entry points.
PluginLibrary& LibraryOf(ScriptContext& context, const ScriptLine& line) {
  CheckKeys(line, {}, {});
  if (context.library == nullptr)
    throw ScriptError(line.number, "'" + line.command + "' needs a plug-in library this host loaded");
  return *context.library;
}

}  // namespace

AfterCommand RunReset(ScriptContext& context, const ScriptLine& line) {
  CheckKeys(line, {"call", "country", "start", "end"}, {"cabrillo", "path"});
  // start and end stay locals until ResetStats returns because reset takes pointers from them.
  DateTimeArgument start = DateTimeOf(line, "start");
  DateTimeArgument end = DateTimeOf(line, "end");
  ResetArguments reset;
  reset.pathPrefix = TextOf(line, "path");
  reset.cabrilloRun = FlagOf(line, "cabrillo");
  reset.ownCall = TextOf(line, "call");
  reset.start = start.Pointer();
  reset.end = end.Pointer();
  reset.ownCountry = TextOf(line, "country");
  // Kept as a string so later add and remove lines can default own= to it; a null call stores an
  // empty text.
  context.lastResetCall = reset.ownCall == nullptr ? "" : reset.ownCall;
  context.out << "reset -> " << ResetStats(context.api, reset) << '\n';
  return AfterCommand::kFlushAndServe;
}

AfterCommand RunAdd(ScriptContext& context, const ScriptLine& line) {
  return RunQsoCall(context, line, true);
}

AfterCommand RunRemove(ScriptContext& context, const ScriptLine& line) {
  return RunQsoCall(context, line, false);
}

AfterCommand RunCheck(ScriptContext& context, const ScriptLine& line) {
  CheckKeys(line, {"call", "mode", "band", "prefix"}, {"band2", "country"});
  CheckArguments check;
  check.call = TextOf(line, "call");
  check.mode = TextOf(line, "mode");
  check.prefix = TextOf(line, "prefix");
  check.country = TextOf(line, "country");
  check.band = TextOf(line, "band");
  // A host tuned to one band names it twice.
  check.band2 = TextOf(line, "band2", check.band);
  const CheckAnswer answer = CheckCall(context.api, check);
  context.out << "check -> " << answer.code;
  if (answer.buffersChanged) context.out << " (buffers changed)";
  context.out << '\n';
  return AfterCommand::kFlushAndServe;
}

AfterCommand RunExchange(ScriptContext& context, const ScriptLine& line) {
  CheckKeys(line, {"text"}, {});
  // Only the exchange text is scripted; the other arguments are passed empty or zero.
  context.out << "exchange -> "
              << context.api.isValidExchange(TextOf(line, "text"), "", "", "", 0, 0, 0) << '\n';
  return AfterCommand::kFlushAndServe;
}

AfterCommand RunExchangeCount(ScriptContext& context, const ScriptLine& line) {
  CheckKeys(line, {}, {});
  context.out << "exchcount -> " << context.api.getExchangeCount("", "", "") << '\n';
  return AfterCommand::kFlushAndServe;
}

AfterCommand RunHtml(ScriptContext& context, const ScriptLine& line) {
  CheckKeys(line, {}, {});
  context.out << "html -> " << context.api.setVersion("") << '\n';
  return AfterCommand::kFlushAndServe;
}

AfterCommand RunSets(ScriptContext& context, const ScriptLine& line) {
  CheckKeys(line, {}, {});
  const int count = context.api.getNumberOfSets();
  // Only set 0's name is printed, whatever the count; Printable keeps a null name from reaching
  // the stream.
  context.out << "sets -> " << count << " \"" << Printable(context.api.getSetName(0)) << "\"\n";
  return AfterCommand::kFlushAndServe;
}

AfterCommand RunSetup(ScriptContext& context, const ScriptLine& line) {
  CheckKeys(line, {}, {});
  context.api.setupSet();
  context.out << "setup -> done\n";
  return AfterCommand::kFlushAndServe;
}

AfterCommand RunResult(ScriptContext& context, const ScriptLine& line) {
  CheckKeys(line, {}, {"out"});
  // If 12345 is printed back, the plug-in left the number untouched.
  int number = 12345;  // the plug-in must overwrite it
  const char* text = context.api.getResult(&number);
  // A null text becomes an empty view, so an out= file is written empty and nothing is echoed.
  const std::string_view view = text == nullptr ? std::string_view() : std::string_view(text);
  if (const ScriptWord* out = line.Find("out")) {
    // Checked and whole, without waiting for the disk (a test's output, made again at will).
    if (const platform::FileError failed =
            platform::WriteWholeFile(out->value, view, platform::Durability::kChecked)) {
      throw OutputError(line.number, "result: cannot write '" + out->value + "': " + failed.reason);
    }
  } else {
    context.out.write(view.data(), static_cast<std::streamsize>(view.size()));
    // A newline is added so the "result ->" line always starts a line of its own.
    if (!view.empty() && view.back() != '\n') context.out << '\n';
  }
  context.out << "result -> " << number;
  if (text == nullptr) context.out << " (null text)";
  context.out << '\n';
  return AfterCommand::kFlushAndServe;
}

AfterCommand RunUnload(ScriptContext& context, const ScriptLine& line) {
  PluginLibrary& library = LibraryOf(context, line);
  library.Unload();
  // The plug-in's setup thread may be the one that lets go last: what it asks of the host
  // meanwhile is served.
  context.thread.Serve();
  // Whether the module stays mapped shows if something still holds the library after Unload.
  context.out << "unload -> module " << (library.IsMapped() ? "still mapped" : "unmapped") << '\n';
  return AfterCommand::kFlushAndServe;
}

AfterCommand RunLoad(ScriptContext& context, const ScriptLine& line) {
  PluginLibrary& library = LibraryOf(context, line);
  // Taken before Reload, so the output tells whether the library was already loaded.
  const bool held = library.Held();
  std::string error;
  if (!library.Reload(error)) throw ScriptError(line.number, "load: " + error);
  context.out << "load -> " << (held ? "already loaded" : "loaded") << '\n';
  return AfterCommand::kFlushAndServe;
}

}  // namespace qvt::host
