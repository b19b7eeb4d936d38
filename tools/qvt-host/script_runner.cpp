/*
 * Runs parsed script lines one at a time. Run refuses a line whose keys don't fit its command,
 * converts the words into the arguments that a plug-in entry point or the host thread takes, makes
 * the call and prints the answer to out_. The automation object and host thread are either owned
 * placeholders or borrowed from the caller; either way automation_ and thread_ point at usable
 * objects. Three pieces of state carry over between lines: the call of the last reset (the default
 * own call of add and remove), the cycle count at the last host log, and the optional library that
 * unload and load need.
 */
#include "script_runner.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <string_view>

#include "band_plan.h"
#include "date_time_text.h"
#include "host_calls.h"
#include "platform/profile.h"
#include "platform/text_file.h"

namespace qvt::host {
namespace {

// Checks the keys of a line against the command's required and optional keys.
void CheckKeys(const ScriptLine& line, std::initializer_list<std::string_view> required,
               std::initializer_list<std::string_view> optional) {
  // Unknown keys are checked first, so a misspelled key is reported as unknown rather than as a
  // missing required one. Only membership is tested, so a key given twice passes.
  for (const auto& word : line.words) {
    const bool known = std::find(required.begin(), required.end(), word.key) != required.end() ||
                       std::find(optional.begin(), optional.end(), word.key) != optional.end();
    if (!known) throw ScriptError(line.number, "'" + line.command + "' has no key '" + word.key + "'");
  }
  for (const auto key : required) {
    if (line.Find(key) == nullptr)
      throw ScriptError(line.number, "'" + line.command + "' needs " + std::string(key) + "=");
  }
}

// A text argument: the word's text, a null pointer for @null, `fallback` when absent.
Text TextOf(const ScriptLine& line, std::string_view key, Text fallback = "") {
  // The returned pointer points into the word's string, so it is valid only as long as line is;
  // Run uses it within the same call.
  const ScriptWord* word = line.Find(key);
  if (word == nullptr) return fallback;
  if (word->IsNull()) return nullptr;
  return word->value.c_str();
}

// A date-time argument: a valid day count, or the invalid or null status. "@nullptr" passes
// no object at all.
struct DateTimeArgument {
  // An absent key gives day count 0 with valid status, not a null; only @null, the invalid marker
  // or an unquoted @nullptr change that.
  HostDateTime value{0.0, abi::kValid};
  bool pointerIsNull = false;
  DateTime Pointer() { return pointerIsNull ? nullptr : &value; }
};

DateTimeArgument DateTimeOf(const ScriptLine& line, std::string_view key) {
  const ScriptWord* word = line.Find(key);
  DateTimeArgument argument;
  if (word == nullptr) return argument;
  if (word->IsNull()) {
    argument.value.status = abi::kNull;
  } else if (word->IsInvalid()) {
    argument.value.status = abi::kInvalid;
  } else if (!word->quoted && word->value == "@nullptr") {
    argument.pointerIsNull = true;
  } else if (const auto time = ParseDateTimeText(word->value)) {
    argument.value.dayCount = DayCountOf(*time);
  } else {
    throw ScriptError(line.number, std::string(key) + "='" + word->value +
                                       "' is not a date-time YYYY-MM-DDTHH:MM[:SS]");
  }
  return argument;
}

std::uint32_t UnsignedOf(const ScriptLine& line, std::string_view key) {
  const ScriptWord* word = line.Find(key);
  if (word == nullptr) return 0;
  // A value with a decimal point is refused whatever ScriptedDecimal makes of it, so "7.0" fails
  // while "7" gives 7; an absent key above gives 0, which is how remove passes no frequency.
  const auto value = ScaledDecimal(word->value, 0);
  if (!value || word->value.find('.') != std::string::npos)
    throw ScriptError(line.number, std::string(key) + "='" + word->value +
                                       "' is not an unsigned 32-bit number");
  return *value;
}

int FlagOf(const ScriptLine& line, std::string_view key) {
  const ScriptWord* word = line.Find(key);
  if (word == nullptr) return 0;
  // Only the exact texts 0 and 1 pass, so "01" or "true" throws, while an absent key counts as 0.
  if (word->value == "0") return 0;
  if (word->value == "1") return 1;
  throw ScriptError(line.number, std::string(key) + "= takes 0 or 1");
}

int SignedOf(const ScriptLine& line, std::string_view key) {
  const ScriptWord* word = line.Find(key);
  // An absent key becomes empty text and is refused like any non-number. end must reach the
  // terminator, so "12px" fails. The bound of 100000 either way keeps the long inside int's range
  // before the cast.
  const std::string text = word == nullptr ? std::string() : word->value;
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || end == nullptr || *end != '\0' || value < -100000 || value > 100000) {
    throw ScriptError(line.number, std::string(key) + "= takes a whole number");
  }
  return static_cast<int>(value);
}

std::string PlainTextOf(const ScriptLine& line, std::string_view key) {
  const ScriptWord* word = line.Find(key);
  // The word is dereferenced without a null check: every caller first lists the key as required in
  // CheckKeys, which guarantees it is present.
  if (word->IsNull()) throw ScriptError(line.number, std::string(key) + "= cannot be @null");
  return word->value;
}

const char* Printable(const char* text) { return text == nullptr ? "(null)" : text; }

// A frequency in hertz: digits, with a fraction if need be ("14074000", "3573000.5").
double FrequencyOf(const ScriptLine& line, std::string_view key) {
  // The word is looked up unchecked, because the only caller reads freq after finding it. Digits
  // with at most one point and digits on both sides pass: "14074000" and "3573000.5" do, while
  // ".5", "7." and "1.2.3" fail.
  const std::string& text = line.Find(key)->value;
  const std::size_t point = text.find('.');
  const auto digits = [](std::string_view part) {
    return !part.empty() &&
           std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  const bool valid = point == std::string::npos
                         ? digits(text)
                         : digits(std::string_view(text).substr(0, point)) &&
                               digits(std::string_view(text).substr(point + 1));
  if (!valid)
    throw ScriptError(line.number,
                      std::string(key) + "='" + text + "' is not a frequency in hertz");
  return std::strtod(text.c_str(), nullptr);
}

int DispatchIdOf(const ScriptLine& line, std::string_view key) {
  const std::string& text = line.Find(key)->value;
  for (const int id : {kFrequencyDispatchId, kFieldDispatchId, kCommandDispatchId}) {
    // The value is compared with the decimal text of each id, so a leading zero or a sign makes it
    // unknown.
    if (text == std::to_string(id)) return id;
  }
  throw ScriptError(line.number, std::string(key) + "= takes a dispatch id the plug-in calls: " +
                                     std::to_string(kFrequencyDispatchId) + ", " +
                                     std::to_string(kFieldDispatchId) + " or " +
                                     std::to_string(kCommandDispatchId));
}

// remove accepts every key of add beyond its own four required ones.
const std::initializer_list<std::string_view> kQsoOptionalKeys = {
    "own", "rst_sent", "rst_rcvd", "freq", "sent", "rcvd", "prefix", "country"};

}  // namespace

// The unique_ptr members are declared before the raw pointers, so they are built first and
// automation_ and thread_ can take their addresses.
ScriptRunner::ScriptRunner(const PluginApi& api, std::ostream& out)
    : api_(api),
      out_(out),
      ownAutomation_(std::make_unique<HostAutomation>()),
      ownThread_(std::make_unique<QuietHostThread>()),
      automation_(ownAutomation_.get()),
      thread_(ownThread_.get()) {}

// The caller's objects must outlive the runner. The cycle mark starts at what automation has
// already counted, so the first host log reports only cycles run since construction.
ScriptRunner::ScriptRunner(const PluginApi& api, std::ostream& out, HostAutomation& automation,
                           HostThread& thread)
    : api_(api),
      out_(out),
      automation_(&automation),
      thread_(&thread),
      cyclesLogged_(automation.Cycles()) {}

void ScriptRunner::RunHostCommand(const ScriptLine& line) {
  if (line.action == "log") {
    CheckKeys(line, {}, {});
    thread_->Serve();  // a command may be waiting in the queue
    // The difference from the last mark is printed and the mark moved on, so each host log reports
    // only the cycles since the one before it.
    const long cycles = automation_->Cycles();
    out_ << "host-cycles: " << cycles - cyclesLogged_ << '\n';
    cyclesLogged_ = cycles;
    for (const auto& command : automation_->TakeCommands())
      out_ << "host-command: " << command << '\n';
    return;
  }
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
  if (frequency) automation_->SetFrequency(*frequency);
  if (const ScriptWord* call = line.Find("call")) {
    // @null clears the call with nullopt; any other value, even an empty one, sets it. freq and
    // fail were parsed above, so a bad fail= throws before any setter has run.
    automation_->SetCall(call->IsNull() ? std::nullopt : std::optional<std::string>(call->value));
  }
  if (failingId) automation_->FailNextCall(*failingId);
}

void ScriptRunner::RunLibraryCommand(const ScriptLine& line) {
  CheckKeys(line, {}, {});
  if (library_ == nullptr)
    throw ScriptError(line.number, "'" + line.command + "' needs a plug-in library this host loaded");
  if (line.command == "unload") {
    library_->Unload();
    // The plug-in's setup thread may be the one that lets go last: what it asks of the host
    // meanwhile is served.
    thread_->Serve();
    out_ << "unload -> module " << (library_->IsMapped() ? "still mapped" : "unmapped") << '\n';
  } else {
    // Held is read before Reload, so the output can tell whether this load found the library
    // already held.
    const bool held = library_->Held();
    std::string error;
    if (!library_->Reload(error)) throw ScriptError(line.number, "load: " + error);
    out_ << "load -> " << (held ? "already loaded" : "loaded") << '\n';
  }
}

void ScriptRunner::WaitForCycles(const ScriptLine& line, long count,
                                 std::chrono::milliseconds deadline) {
  using Clock = std::chrono::steady_clock;
  const auto began = Clock::now();
  // The target counts from the last host log, not from now. With cyclesLogged_ at 3, a current
  // count of 5 and cycles=4, the wait ends when Cycles() reaches 7, so the two cycles already run
  // count toward it.
  const long target = cyclesLogged_ + count;
  while (automation_->Cycles() < target) {
    if (Clock::now() - began > deadline) {
      throw ScriptError(line.number, "wait cycles=" + std::to_string(count) + ": " +
                                         std::to_string(automation_->Cycles() - cyclesLogged_) +
                                         " ran within " + std::to_string(deadline.count()) +
                                         " ms");
    }
    // Short waits keep the thread serving its messages while the plug-in's cycles run.
    thread_->Wait(std::chrono::milliseconds(10));
  }
  // A cycle's calls follow one another at once: it has ended when the host goes unasked for a
  // while (or, with a plug-in that never stops asking, at the deadline).
  constexpr auto kQuiet = std::chrono::milliseconds(500);
  long calls = automation_->Calls();
  auto quietSince = Clock::now();
  // The quiet phase shares the deadline measured from began, so when the first loop used almost
  // all of it, this phase ends almost at once instead of throwing.
  while (Clock::now() - quietSince < kQuiet && Clock::now() - began < deadline) {
    thread_->Wait(std::chrono::milliseconds(25));
    if (automation_->Calls() != calls) {
      calls = automation_->Calls();
      quietSince = Clock::now();
    }
  }
}

void ScriptRunner::Run(const ScriptLine& line) {
  const std::string& command = line.command;
  // Only host takes an action word, as in host log; any other command that has one is refused
  // before its keys are looked at.
  if (!line.action.empty() && command != "host")
    throw ScriptError(line.number, "'" + command + "' takes key=value words only");
  static constexpr std::string_view kPluginCalls[] = {
      "reset", "add", "remove", "check", "exchange", "exchcount", "html", "sets", "setup",
      "result"};
  // A null addData is taken to mean the library is unloaded. Each plug-in command is then refused,
  // while host, wait, window and library commands still run.
  if (api_.addData == nullptr &&
      std::find(std::begin(kPluginCalls), std::end(kPluginCalls), command) !=
          std::end(kPluginCalls)) {
    throw ScriptError(line.number, "'" + command + "': the plug-in is unloaded (load it first)");
  }
  if (command == "host") {
    RunHostCommand(line);
  } else if (command == "unload" || command == "load") {
    RunLibraryCommand(line);
  } else if (command == "wait") {
    // The three forms of wait are told apart by their keys: call= first, then cycles=, and
    // otherwise ms= is required.
    if (line.Find("call") != nullptr) {
      CheckKeys(line, {"call"}, {"ms"});
      if (line.Find("call")->value != "waiting")
        throw ScriptError(line.number, "wait takes call=waiting");
      const auto limit = std::chrono::milliseconds(
          line.Find("ms") != nullptr ? UnsignedOf(line, "ms") : kCycleDeadlineMs);
      if (!thread_->WaitForWaitingCall(limit)) {
        throw ScriptError(line.number, "wait call=waiting: no call of the plug-in came within " +
                                           std::to_string(limit.count()) + " ms");
      }
      // The call stays unanswered until the next command serves the queue (or the run ends).
      out_.flush();
      return;
    }
    if (line.Find("cycles") != nullptr) {
      CheckKeys(line, {"cycles"}, {"ms"});
      const auto deadline = std::chrono::milliseconds(
          line.Find("ms") != nullptr ? UnsignedOf(line, "ms") : kCycleDeadlineMs);
      WaitForCycles(line, static_cast<long>(UnsignedOf(line, "cycles")), deadline);
    } else {
      CheckKeys(line, {"ms"}, {});
      thread_->Wait(std::chrono::milliseconds(UnsignedOf(line, "ms")));
    }
  } else if (command == "window") {
    CheckKeys(line, {"title"}, {});
    const std::string title = PlainTextOf(line, "title");
    thread_->Serve();
    const int count = thread_->VisibleWindows(title);
    out_ << "window \"" << title << "\" -> ";
    if (count == 0) {
      out_ << "none\n";
    } else {
      out_ << count << " visible\n";
    }
  } else if (command == "click" || command == "checked" || command == "pixel" ||
             command == "shown") {
    CheckKeys(line, {"title", "id"}, {});
    const std::string title = PlainTextOf(line, "title");
    const int id = static_cast<int>(UnsignedOf(line, "id"));
    thread_->Serve();
    const std::string what = command + " \"" + title + "\" id=" + std::to_string(id);
    if (command == "click") {
      if (!thread_->Click(title, id)) out_ << what << " -> none\n";
    } else if (command == "checked") {
      const auto state = thread_->Checked(title, id);
      out_ << what << " -> " << (state ? std::to_string(*state) : "none") << '\n';
    } else if (command == "shown") {
      const auto shown = thread_->Shown(title, id);
      out_ << what << " -> " << (shown ? (*shown ? "shown" : "hidden") : "none") << '\n';
    } else {
      const auto color = thread_->Pixel(title, id);
      char hex[16] = "none";
      // The colour prints as a # and six uppercase hex digits, so 255 prints as #0000FF; without a
      // colour the buffer keeps "none".
      if (color) std::snprintf(hex, sizeof hex, "#%06X", static_cast<unsigned>(*color));
      out_ << what << " -> " << hex << '\n';
    }
  } else if (command == "toggle") {
    // A click on a check box that returns once the box shows the click: the click is posted
    // and waits behind whatever the window's thread is busy with, while a read of the state is
    // sent and answered first, so a read a fixed time after the click may still see the old
    // state.
    CheckKeys(line, {"title", "id"}, {"ms"});
    const std::string title = PlainTextOf(line, "title");
    const int id = static_cast<int>(UnsignedOf(line, "id"));
    const auto limit = std::chrono::milliseconds(
        line.Find("ms") != nullptr ? UnsignedOf(line, "ms") : kCycleDeadlineMs);
    thread_->Serve();
    out_ << "toggle \"" << title << "\" id=" << id << " -> ";
    // The state is read before the click for two reasons: to learn that the control exists and to
    // have a value to compare with. At least one 20 ms poll runs even with ms=0, because the wait
    // comes before the first check.
    const auto before = thread_->Checked(title, id);
    if (!before || !thread_->Click(title, id)) {
      out_ << "none\n";
      return;
    }
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
      thread_->Wait(std::chrono::milliseconds(20));
      const auto now = thread_->Checked(title, id);
      if (!now) {
        out_ << "none\n";
        break;
      }
      if (*now != *before) {
        out_ << *now << '\n';
        break;
      }
      if (std::chrono::steady_clock::now() >= deadline) {
        out_ << "unchanged\n";
        break;
      }
    }
  } else if (command == "key") {
    CheckKeys(line, {"title", "key"}, {});
    const std::string title = PlainTextOf(line, "title");
    const std::string key = PlainTextOf(line, "key");
    unsigned virtualKey = 0;
    // Only these two names map to a key code. Any other text leaves virtualKey at 0 and throws
    // before the thread is touched.
    if (key == "esc") virtualKey = 0x1B;
    if (key == "enter") virtualKey = 0x0D;
    if (virtualKey == 0) throw ScriptError(line.number, "key takes key=esc or key=enter");
    thread_->Serve();
    if (!thread_->Key(title, virtualKey)) out_ << "key \"" << title << "\" -> none\n";
  } else if (command == "move") {
    CheckKeys(line, {"title", "x", "y"}, {});
    const std::string title = PlainTextOf(line, "title");
    const int x = SignedOf(line, "x");
    const int y = SignedOf(line, "y");
    thread_->Serve();
    if (!thread_->Move(title, x, y)) out_ << "move \"" << title << "\" -> none\n";
  } else if (command == "hover") {
    CheckKeys(line, {"title"}, {});
    const std::string title = PlainTextOf(line, "title");
    thread_->Serve();
    if (!thread_->Hover(title)) out_ << "hover \"" << title << "\" -> none\n";
  } else if (command == "close") {
    CheckKeys(line, {"title"}, {});
    const std::string title = PlainTextOf(line, "title");
    thread_->Serve();
    const HostThread::CloseBox box = thread_->Close(title);
    // Only kNoWindow and kDisabled print anything; every other result of Close prints nothing.
    if (box == HostThread::CloseBox::kNoWindow) out_ << "close \"" << title << "\" -> none\n";
    if (box == HostThread::CloseBox::kDisabled) out_ << "close \"" << title << "\" -> disabled\n";
  } else if (command == "place") {
    CheckKeys(line, {"title"}, {});
    const std::string title = PlainTextOf(line, "title");
    thread_->Serve();
    const auto places = thread_->Places(title);
    out_ << "place \"" << title << "\" -> ";
    if (places.empty()) out_ << "none";
    for (std::size_t i = 0; i < places.size(); ++i) {
      const auto& r = places[i];
      // Width and height come from the right and bottom edges minus the left and top, so
      // {10,20,110,70,1} prints "10,20 100x50 topmost".
      out_ << (i == 0 ? "" : " | ") << r[0] << ',' << r[1] << ' ' << (r[2] - r[0]) << 'x'
           << (r[3] - r[1]) << (r[4] != 0 ? " topmost" : "");
    }
    out_ << '\n';
  } else if (command == "answer") {
    CheckKeys(line, {"title"}, {});
    const std::string title = PlainTextOf(line, "title");
    thread_->Serve();
    const auto text = thread_->Answer(title);
    out_ << "answer \"" << title << "\" -> " << (text ? "\"" + *text + "\"" : std::string("none")) << '\n';
  } else if (command == "shot") {
    CheckKeys(line, {"file"}, {});
    const std::string path = PlainTextOf(line, "file");
    if (path.empty()) throw ScriptError(line.number, "shot needs a file name");
    thread_->Serve();
    const std::string problem = thread_->SaveScreen(path);
    // An OutputError, not a ScriptError, so the stop reads as a failed output rather than a
    // mistake in the script.
    if (!problem.empty()) throw OutputError(line.number, "shot: " + problem);
  } else if (command == "reset") {
    CheckKeys(line, {"call", "country", "start", "end"}, {"cabrillo", "path"});
    // All conversions that can throw run before lastResetCall_ is set, so a bad start, end or
    // cabrillo leaves the remembered call unchanged.
    DateTimeArgument start = DateTimeOf(line, "start");
    DateTimeArgument end = DateTimeOf(line, "end");
    ResetArguments reset;
    reset.pathPrefix = TextOf(line, "path");
    reset.cabrilloRun = FlagOf(line, "cabrillo");
    reset.ownCall = TextOf(line, "call");
    reset.start = start.Pointer();
    reset.end = end.Pointer();
    reset.ownCountry = TextOf(line, "country");
    // A @null call is remembered as empty text, and that empty text becomes the own call of later
    // add and remove lines that give no own=.
    lastResetCall_ = reset.ownCall == nullptr ? "" : reset.ownCall;
    out_ << "reset -> " << ResetStats(api_, reset) << '\n';
  } else if (command == "add" || command == "remove") {
    const bool add = command == "add";
    if (add) {
      CheckKeys(line, {"call", "time", "freq", "mode", "band", "sent", "rcvd", "prefix", "country"},
                {"own", "rst_sent", "rst_rcvd"});
    } else {
      CheckKeys(line, {"call", "time", "mode", "band"}, kQsoOptionalKeys);
    }
    DateTimeArgument time = DateTimeOf(line, "time");
    QsoArguments qso;
    // The pointer into lastResetCall_ stays valid, because nothing changes that string before
    // AddQso or RemoveQso returns.
    qso.ownCall = TextOf(line, "own", lastResetCall_.c_str());
    qso.call = TextOf(line, "call");
    qso.time = time.Pointer();
    qso.frequencyHz = UnsignedOf(line, "freq");
    qso.mode = TextOf(line, "mode");
    // Both signal reports default to 599 when the line leaves them out.
    qso.rstSent = TextOf(line, "rst_sent", "599");
    qso.rstReceived = TextOf(line, "rst_rcvd", "599");
    qso.numberSent = TextOf(line, "sent");
    qso.numberReceived = TextOf(line, "rcvd");
    qso.prefix = TextOf(line, "prefix");
    qso.country = TextOf(line, "country");
    qso.band = TextOf(line, "band");
    const int answer = add ? AddQso(api_, qso) : RemoveQso(api_, qso);
    out_ << command << " -> " << answer << '\n';
  } else if (command == "check") {
    CheckKeys(line, {"call", "mode", "band", "prefix"}, {"band2", "country"});
    CheckArguments check;
    check.call = TextOf(line, "call");
    check.mode = TextOf(line, "mode");
    check.prefix = TextOf(line, "prefix");
    check.country = TextOf(line, "country");
    check.band = TextOf(line, "band");
    // A host tuned to one band names it twice.
    check.band2 = TextOf(line, "band2", check.band);
    const CheckAnswer answer = CheckCall(api_, check);
    out_ << "check -> " << answer.code;
    if (answer.buffersChanged) out_ << " (buffers changed)";
    out_ << '\n';
  } else if (command == "exchange") {
    CheckKeys(line, {"text"}, {});
    // Only the exchange text comes from the script; the other text arguments are empty and the
    // numbers 0.
    out_ << "exchange -> " << api_.isValidExchange(TextOf(line, "text"), "", "", "", 0, 0, 0)
         << '\n';
  } else if (command == "exchcount") {
    CheckKeys(line, {}, {});
    out_ << "exchcount -> " << api_.getExchangeCount("", "", "") << '\n';
  } else if (command == "html") {
    CheckKeys(line, {}, {});
    out_ << "html -> " << api_.setVersion("") << '\n';
  } else if (command == "sets") {
    CheckKeys(line, {}, {});
    const int count = api_.getNumberOfSets();
    // Only the first set's name is printed, whatever count the plug-in reports; a null name prints
    // as (null).
    out_ << "sets -> " << count << " \"" << Printable(api_.getSetName(0)) << "\"\n";
  } else if (command == "setup") {
    CheckKeys(line, {}, {});
    api_.setupSet();
    out_ << "setup -> done\n";
  } else if (command == "result") {
    CheckKeys(line, {}, {"out"});
    int number = 12345;  // the plug-in must overwrite it
    const char* text = api_.getResult(&number);
    // A null text is viewed as empty, so nothing is written for it, and the answer line notes it
    // below.
    const std::string_view view = text == nullptr ? std::string_view() : std::string_view(text);
    if (const ScriptWord* out = line.Find("out")) {
      // Checked and whole, without waiting for the disk (a test's output, made again at will).
      if (const platform::FileError failed =
              platform::WriteWholeFile(out->value, view, platform::Durability::kChecked)) {
        throw OutputError(line.number,
                          "result: cannot write '" + out->value + "': " + failed.reason);
      }
    } else {
      out_.write(view.data(), static_cast<std::streamsize>(view.size()));
      // A line break is added only when the text lacks one, so the "result ->" line always starts
      // on a line of its own.
      if (!view.empty() && view.back() != '\n') out_ << '\n';
    }
    out_ << "result -> " << number;
    if (text == nullptr) out_ << " (null text)";
    out_ << '\n';
  } else if (command == "setting") {
    CheckKeys(line, {"key", "value"}, {});
    const std::string key = PlainTextOf(line, "key");
    const std::string value = PlainTextOf(line, "value");
    std::error_code ignored;
    // The error from creating the folder is ignored; only a failure of WriteProfileText stops the
    // run.
    std::filesystem::create_directories("Plugins", ignored);
    if (!platform::WriteProfileText(kPluginSettingsFile, kPluginSettingsSection, key, value))
      throw OutputError(line.number, "setting: cannot write the plug-in's settings file");
  } else if (command == "show") {
    CheckKeys(line, {"file"}, {});
    const std::string name = PlainTextOf(line, "file");
    std::string content;
    if (const platform::FileError failed = platform::ReadFile(name, content)) {
      // Only a regular file is read: a pipe in its place would hold the run for good.
      out_ << "show " << name << " -> "
           << (failed.missing ? std::string("missing") : "unreadable: " + failed.reason) << '\n';
    } else {
      out_ << "show " << name << " -> " << content.size() << " bytes\n" << content;
      if (!content.empty() && content.back() != '\n') out_ << '\n';
    }
  } else if (command == "host-version") {
    CheckKeys(line, {"value"}, {});
    const ScriptWord* value = line.Find("value");
    if (value->IsNull()) {
      // std::remove's result is not checked, so removing a file that is not there passes silently.
      std::remove(kHostSettingsFile);
    } else {
      if (const platform::FileError failed =
              platform::WriteWholeFile(kHostSettingsFile, "Kelvo=" + value->value + "\r\n",
                                    platform::Durability::kChecked)) {
        throw OutputError(line.number, std::string("host-version: cannot write '") +
                                           kHostSettingsFile + "': " + failed.reason);
      }
    }
  } else {
    throw ScriptError(line.number, "unknown command '" + command + "'");
  }
  // The answers reach the output before anything the plug-in prints during the next command,
  // and whatever the plug-in asked of the host meanwhile is answered now.
  out_.flush();
  thread_->Serve();
}

}  // namespace qvt::host
