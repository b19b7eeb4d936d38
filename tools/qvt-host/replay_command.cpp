// `qvt-host replay`: a whole ADIF or Cabrillo log through the plug-in's calls, as the host
// reports a log it holds.
#include <chrono>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "command_line.h"
#include "host_calls.h"
#include "log_inputs.h"
#include "replay.h"
#include "report_figures.h"

namespace qvt::host {
namespace {

// The usage text handed to ParseLogRequest. It is a raw string, so its quotes and angle brackets
// are printed exactly as written here.
constexpr const char* kReplayHelp = R"HELP(usage: qvt-host [OPTIONS] replay LOG [--call C] [--country P] [--start T] [--end T]
                                      [--cabrillo] [--html] [--out FILE] [--cty FILE]
                                      [--host-version V]

Replays LOG as the host does after a rescore: one reset, one AddData0 per QSO in log order, one
result request; prints the result text, or writes it to FILE.

LOG is ADIF (.adi, .adif) or Cabrillo ("QSO:" lines; "X-QSO:" lines are left out), with CRLF,
LF or CR line ends. Bad lines are reported on standard error with their line number and
skipped; a log without a single QSO stops the replay before the plug-in is called.
  --call C       own call (default: the log's CALLSIGN / STATION_CALLSIGN / first QSO)
  --country P    own country prefix (default: the own call's entity in the country file)
  --start T, --end T   contest start and end, YYYY-MM-DDTHH:MM[:SS] (default: first and last QSO)
  --cabrillo     reset for a Cabrillo export; the result request writes <OWNCALL>.log
                 (the Windows plug-in asks for the header in a dialog and shows the file name
                 in a message box, both waiting for the operator)
  --html         announce the host version first (setVersion): the result is HTML
  --out FILE     write the result text to FILE instead of standard output (FILE is replaced
                 whole, or left as it was when it cannot be written)
  --cty FILE     country file (default: /usr/share/hamradio-files/cty.dat); one that cannot be
                 read or holds no country stops the replay
  --host-version V
                 writes the host's settings file (Kelvo2.ini, "Kelvo=V") before the reset;
                 with a version that hides the setup window (2.14 to 2.18) no window opens
The country prefix of each QSO comes from the country file; the multiplier prefix from the log
(ADIF PFX) or else by the WPX rule. RTTY stays "RTTY"; PSK63 (Cabrillo "PM") becomes "BPSK63";
other modes pass unchanged. The band comes from the log's band, else from the frequency.
A summary goes to standard error. The exit status is 1 when the result's bad-QSO count differs
from the QSOs the plug-in rejected (a stale bad-QSO file it could not rewrite, say).
The contest analysis page of a log: qvt-report.
)HELP";

// The summary line on standard error.
void PrintReplaySummary(const std::string& logPath, const LogContents& log,
                        const ReplaySummary& summary, double seconds) {
  char timing[32];
  // Three decimals, so 1.23456 seconds prints as "1.235". snprintf cuts the text to fit the buffer
  // rather than writing past it.
  std::snprintf(timing, sizeof timing, "%.3f", seconds);
  // The reader's counts (QSO lines, unreadable lines, X-QSO lines) stand next to the replay's
  // counts. Added plus rejected is the number of AddData0 calls, and an empty own country prints
  // as "?".
  std::cerr << "replay: " << logPath << ": " << log.qsoLines << " QSO lines ("
            << log.problems.size() << " unreadable, skipped), " << log.ignoredLines
            << " X-QSO lines left out; " << summary.added + summary.rejected
            << " QSOs reported: " << summary.added << " stored, " << summary.rejected
            << " rejected; own call " << summary.ownCall << ", country "
            << (summary.ownCountry.empty() ? "?" : summary.ownCountry) << "; result -> "
            << summary.resultNumber << "; " << timing << " s\n";
}

}  // namespace

// Runs the replay command and answers its exit status. It reads the log and the country file,
// enters the host folder, can write the host's settings file, replays the log, writes the result
// text, prints the summary and finally checks the result's bad-QSO count against the plug-in's
// rejections.
int ReplayCommand(const GlobalOptions& options, const std::string& pluginPath,
                  const std::vector<std::string>& args) {
  LogRequest request;
  // A value here means the command ends now, with that value as its exit status. Nothing means
  // `request` has been filled in and the replay goes on.
  if (const auto done = ParseLogRequest("replay", kReplayHelp, args, request)) return *done;
  const std::string& logPath = request.logPath;
  const std::string& outPath = request.outPath;
  const std::optional<std::string>& hostVersion = request.hostVersion;

  // The timer starts before the log is read, so the seconds in the summary include reading the
  // files, loading the plug-in, the replay and writing the result.
  const auto began = std::chrono::steady_clock::now();
  const auto log = ReadLogFile(logPath);
  // A log or country file that cannot be read ends the command with status 1, before the plug-in
  // library is loaded.
  if (!log) return 1;
  const auto countries = ReadCountryFile(request.ctyPath);
  if (!countries) return 1;

  PluginLibrary library;
  // This comes before the settings file is written and before the replay, since both happen in the
  // host folder this call enters. A value is the failure's exit status.
  if (const auto failed = EnterHostFolder(options, pluginPath, library)) return *failed;
  // The host's own settings file, as the host keeps it in its folder.
  if (hostVersion && !WriteOutput("the host's settings file", kHostSettingsFile,
                                  "Kelvo=" + *hostVersion + "\r\n")) {
    // A settings file that cannot be written ends the command before the plug-in is called.
    return 1;
  }
  // Progress lines go to standard error, which leaves standard output for the result text alone.
  const ReplaySummary summary =
      Replay(library.Api(), *log, request.replay, &*countries, &std::cerr);
  if (outPath.empty()) {
    // The result text is written exactly as the plug-in gave it, with no line end added. A failed
    // write to standard output ends the command with status 1.
    std::cout.write(summary.resultText.data(),
                    static_cast<std::streamsize>(summary.resultText.size()));
    if (!StandardOutputWritten("the result text")) return 1;
  } else if (!WriteOutput("the result text", outPath, summary.resultText)) {
    return 1;
  }
  // Measured after the result text has been written, so writing the output counts in the timing.
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  // The summary is printed before the bad-QSO check, so it appears even when that check fails.
  PrintReplaySummary(logPath, *log, summary, seconds);
  // The plug-in counts the lines of its bad-QSO file: a file it could not rewrite at the reset
  // (read-only, say) still holds another log's lines, and its count is not this log's.
  if (const auto figures = ReadResultText(summary.resultText);
      figures && figures->badQsos != summary.rejected) {
    // A result text that ReadResultText cannot read, such as an HTML result, skips this check.
    // Otherwise a result counting 5 bad QSOs against 3 rejections gives exit status 1, even though
    // the result was written.
    std::cerr << "qvt-host: the result counts " << figures->badQsos << " bad QSOs, the plug-in "
              << "rejected " << summary.rejected << ": its bad-QSO file is stale\n";
    return 1;
  }
  // Reached when the counts agree or the result could not be read back.
  return 0;
}

}  // namespace qvt::host
