// `qvt-host script`, the replay's host calls of a log written as a script for `run`, and
// `qvt-host calls`, the WPX prefix and country of calls read one by one: what programs that
// write scripts ask instead of working the host's rules out again.
#include <iostream>
#include <string>
#include <vector>

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#endif

#include "command_line.h"
#include "log_inputs.h"
#include "log_script.h"

namespace qvt::host {
namespace {

constexpr const char* kScriptHelp = R"HELP(usage: qvt-host script LOG [--call C] [--country P] [--start T] [--end T] [--cabrillo]
                       [--html] [--host-version V] [--cty FILE] [--out FILE]

Prints the host calls that `qvt-host replay LOG` with the same options makes, as lines of a
`qvt-host run` script, worked out by the replay's own code: "host-version value=V" (with
--host-version), "html" (with --html), the reset
  reset call=OWN country=C start=T end=T [cabrillo=1]
and one line per QSO, in log order:
  add call= time= freq= mode= band= sent= rcvd= prefix= country= rst_sent= rst_rcvd= [own=]
(own= only where the QSO's own call differs from the reset's). The result request is left to
the script's writer: the script followed by "result out=FILE" writes the same result text as
the replay. No plug-in is loaded.

LOG and the options are the replay's (qvt-host replay --help); --out FILE writes the script to
FILE instead of standard output. Bad lines of the log are reported on standard error with their
line number and skipped, as the replay skips them. A log whose text no script word can carry
(a line break, or a double quote in a text with blanks) stops the command, naming its line.
)HELP";

constexpr const char* kCallsHelp = R"HELP(usage: qvt-host calls [--cty FILE]

Reads call signs from standard input, one a line, and answers each at once with one line of
script words, as the replay works them out for a QSO's call:
  call=CALL prefix=WPX country=C
WPX is the call's WPX prefix, C the primary prefix of its entity in the country file; an empty
text is "key=" (no entity: "country="). CALL is the line without its line end (LF or CRLF), up
to a NUL (a host passes C strings); blanks around it and its letter case change nothing. A
value with a blank or '#', or that begins with '"' or '@', stands in double quotes. A line
that no script word can carry (a CR inside it, a double quote in a value that needs quotes)
is answered
  error="call= cannot be written: ..."
Each answer is flushed, so a program can keep qvt-host open and ask call by call. It ends at
the end of standard input. No plug-in is loaded.
  --cty FILE     country file (default: /usr/share/hamradio-files/cty.dat); one that cannot be
                 read or holds no country stops the command before it reads a call
)HELP";

}  // namespace

// Reads the log and the country file, has ScriptOfLog turn them into script lines, and writes the
// lines either to --out or to standard output. Any failure returns 1. When ScriptOfLog reports a
// problem, nothing is written at all, so a caller never receives part of a script.
int ScriptOfLogCommand(const std::vector<std::string>& args) {
  LogRequest request;
  // An engaged result means the parse already settled the command and carries its exit code. An
  // empty one means request is filled in and the command goes on.
  if (const auto done = ParseLogRequest("script", kScriptHelp, args, request)) return *done;
  const auto log = ReadLogFile(request.logPath);
  // No message is printed here when a read fails; returning 1 is all this function adds.
  if (!log) return 1;
  const auto countries = ReadCountryFile(request.ctyPath);
  if (!countries) return 1;
  const LogScript script = ScriptOfLog(*log, request.replay, *countries, request.hostVersion);
  if (!script.problem.empty()) {
    std::cerr << "qvt-host: " << request.logPath;
    // A problemLine of 0 means the problem belongs to no line of the log, so the path is printed
    // alone, as in "qvt-host: log.txt: ..." rather than "qvt-host: log.txt:12: ...".
    if (script.problemLine != 0) std::cerr << ":" << script.problemLine;
    std::cerr << ": " << script.problem << '\n';
    return 1;
  }
  std::string text;
  // Every line gets a trailing LF, the last one too, so the text ends with a line break; an empty
  // script gives empty text.
  for (const auto& line : script.lines) text.append(line).append(1, '\n');
  // With --out the whole text goes to the file and standard output stays untouched; WriteOutput's
  // boolean picks the exit code.
  if (!request.outPath.empty()) return WriteOutput("the script", request.outPath, text) ? 0 : 1;
  std::cout << text;
  return StandardOutputWritten("the script") ? 0 : 1;
}

// Only --cty and help are accepted. The country file is loaded once, before any call is read, and
// then each line of standard input is answered in turn until the input ends.
int CallsCommand(const std::vector<std::string>& args) {
  std::string ctyPath = kDefaultCountryFile;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (IsHelp(args[i])) {
      std::cout << kCallsHelp;
      return 0;
    }
    // Anything but help or --cty is refused. The ++i below steps past --cty's value, so a value is
    // never read as an option, and a repeated --cty keeps the last path.
    if (args[i] != "--cty") return Usage("calls has no argument '" + args[i] + "'");
    if (i + 1 >= args.size()) return Usage("--cty needs a value");
    ctyPath = args[++i];
  }
  const auto countries = ReadCountryFile(ctyPath);
  if (!countries) return 1;
#if defined(_WIN32)
  // The line ends are read as they come: a text-mode stdin would take a lone CR's meaning away.
  _setmode(_fileno(stdin), _O_BINARY);
#endif
  std::string line;
  while (std::getline(std::cin, line)) {
    // std::getline removes only the LF, so a CRLF line still ends in its CR. One trailing CR is
    // dropped here, while a CR anywhere else stays in the line for CallAnswer to deal with.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::cout << CallAnswer(line, *countries) << '\n';
    // Checked after every answer, so an output that can no longer be written ends the loop with 1
    // instead of answering into a broken stream.
    if (!StandardOutputWritten("the answers")) return 1;
  }
  return 0;
}

}  // namespace qvt::host
