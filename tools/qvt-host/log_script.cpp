/*
 * Writes the plug-in calls that a replay would make as `run` script lines, and answers a single
 * call with its prefix and country. Each key=value pair goes through AppendWords, which turns it
 * into one script word with ScriptWordText and records the first key no word can carry.
 * ScriptOfLog uses PlanReplayStart and HostQso, the same code the replay runs, so the times,
 * reports, prefixes and countries in the script match those the replay passes. When a word fails,
 * the script returned carries the lines built so far plus the problem and the QSO's log line.
 */
#include "log_script.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "script_parser.h"
#include "wpx_prefix.h"

namespace qvt::host {
namespace {

using Word = std::pair<std::string_view, std::string_view>;

// Appends the words to `line`; false, with the first key whose value no word can carry in
// `unwritable`, when one cannot be written.
bool AppendWords(std::string& line, std::initializer_list<Word> words, std::string& unwritable) {
  // Words are appended in the order given; on the first failure the partly built line is left as
  // it is and the caller discards it.
  for (const auto& [key, value] : words) {
    const auto word = ScriptWordText(key, value);
    if (!word) {
      unwritable = key;
      return false;
    }
    // A blank goes only between words, so a line that starts with a command name such as "add"
    // gets "add call=...".
    if (!line.empty()) line += ' ';
    line += *word;
  }
  return true;
}

std::string Unwritable(const std::string& key) {
  return key + "= cannot be written: no script word carries a line break, or a double quote in "
               "a text that needs quotes";
}

}  // namespace

std::string ScriptDateTimeText(const CalendarTime& time) {
  std::string text = FormatDateTimeText(time);
  // This drops the last three characters as ":SS", so it relies on FormatDateTimeText ending in
  // ":SS": "HH:MM:00" becomes "HH:MM", while "HH:MM:07" stays whole.
  if (time.second == 0) text.resize(text.size() - 3);
  return text;
}

LogScript ScriptOfLog(const LogContents& log, const ReplayOptions& options,
                      const CountryFile& countries, const std::optional<std::string>& hostVersion) {
  LogScript script;
  std::string unwritable;
  const auto failed = [&](int line) {
    script.problem = Unwritable(unwritable);
    script.problemLine = line;
    return script;
  };
  if (hostVersion) {
    std::string line = "host-version";
    if (!AppendWords(line, {{"value", *hostVersion}}, unwritable)) return failed(0);
    script.lines.push_back(std::move(line));
  }
  if (options.html) script.lines.emplace_back("html");
  const ReplayStart plan = PlanReplayStart(log, options, &countries);
  // A log with no QSO and no --start or --end gives empty texts here, written as empty start= and
  // end= values.
  const std::string start = plan.start ? ScriptDateTimeText(*plan.start) : std::string();
  const std::string end = plan.end ? ScriptDateTimeText(*plan.end) : std::string();
  std::string reset = "reset";
  // The reset passes its texts as C strings, as the replay does.
  if (!AppendWords(reset, {{"call", plan.ownCall.c_str()}, {"country", plan.ownCountry.c_str()},
                           {"start", start}, {"end", end}}, unwritable)) {
    return failed(0);
  }
  // "1" is appended directly, since it always fits a script word.
  if (options.cabrillo) reset += " cabrillo=1";
  script.lines.push_back(std::move(reset));
  // The own call `add` passes unless it names another: the reset's, as a C string.
  const std::string resetCall = plan.ownCall.c_str();
  for (const LogQso& qso : log.qsos) {
    const HostQso reported(qso, plan.ownCall, &countries);
    const QsoArguments args = reported.Arguments();
    // The frequency is written as whole hertz, in the same integer form the replay passes.
    const std::string frequency = std::to_string(args.frequencyHz);
    const std::string time = ScriptDateTimeText(qso.time);
    std::string line = "add";
    if (!AppendWords(line,
                     {{"call", args.call}, {"time", time}, {"freq", frequency},
                      {"mode", args.mode}, {"band", args.band}, {"sent", args.numberSent},
                      {"rcvd", args.numberReceived}, {"prefix", args.prefix},
                      {"country", args.country}, {"rst_sent", args.rstSent},
                      {"rst_rcvd", args.rstReceived}},
                     unwritable) ||
        (resetCall != args.ownCall && !AppendWords(line, {{"own", args.ownCall}}, unwritable))) {
      return failed(qso.line);
    }
    script.lines.push_back(std::move(line));
  }
  return script;
}

std::string CallAnswer(std::string_view call, const CountryFile& countries) {
  // A host passes a C string: it ends at a NUL.
  call = call.substr(0, std::min(call.find('\0'), call.size()));
  const std::string prefix = WpxPrefix(call);
  const std::string country = countries.PrimaryPrefix(call);
  std::string unwritable;
  std::string answer;
  if (!AppendWords(answer, {{"call", call}, {"prefix", prefix}, {"country", country}},
                   unwritable)) {
    // The error text names only one of the literal keys above, so it has no line break or double
    // quote and ScriptWordText is taken to succeed on it.
    return *ScriptWordText("error", Unwritable(unwritable));
  }
  return answer;
}

}  // namespace qvt::host
