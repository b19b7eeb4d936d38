/*
 * Turns a command line into one HTML contest page. Run reads the arguments, finds and loads the
 * country file, then loads each log in command order through LoadLog, stopping with status 1 at
 * the first log that fails, and writes one page of all the logs. LoadLog chooses ADIF or Cabrillo
 * reading, refuses a file that reads as no log, feeds every QSO to a fresh contest state, and
 * takes back its records and contest period. Every note and error goes through the Desktop, which
 * also answers the program folder and opens the page when the log was dropped.
 */
#include "report_command.h"

#include <filesystem>
#include <sstream>

#include "adif_reader.h"
#include "cabrillo_reader.h"
#include "date_time_text.h"
#include "log/contest_state.h"
#include "log/seams.h"
#include "platform/text_file.h"
#include "reports/continents.h"
#include "wpx_prefix.h"

namespace qvt::report {
namespace {

namespace fs = std::filesystem;

// Shown after --help and after each argument mistake; QVT_HAMRADIO_FILES is joined to the literals
// at compile time, so it must expand to a string literal.
constexpr const char* kUsage =
    "usage: qvt-report LOG [LOG...] [-o PAGE.html] [--cty FILE] [--break-minutes N]\n"
    "       qvt-report --version\n"
    "Writes the contest analysis page of LOG (Cabrillo or ADIF); further logs are compared with\n"
    "it on the same page. The page goes to PAGE.html, by default LOG.html beside the first log.\n"
    "  --cty FILE          country file (default: cty.dat beside qvt-report, else " QVT_HAMRADIO_FILES
    "/cty.dat)\n"
    "  --break-minutes N   a pause of N minutes or more is a break (default 30)\n";

// Used for the sent or received report wherever the log leaves it empty.
constexpr const char* kDefaultReport = "599";

// Only A to Z change, so any other byte, UTF-8 included, passes through; it lets the extension
// compare whatever its case.
std::string Lower(std::string s) {
  for (char& c : s) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return s;
}

std::string Upper(std::string s) {
  for (char& c : s) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return s;
}

// The extension decides first, so "LOG.ADI" is ADIF. Otherwise the text is ADIF only with an <EOR>
// tag in any case and no "QSO:", so a file holding both is read as Cabrillo.
bool LooksLikeAdif(const std::string& path, const std::string& text) {
  const std::string ext = Lower(fs::path(path).extension().string());
  if (ext == ".adi" || ext == ".adif") return true;
  return Upper(text).find("<EOR>") != std::string::npos && text.find("QSO:") == std::string::npos;
}

std::optional<std::string> CountryFilePath(const std::string& given, Desktop& desktop) {
  if (!given.empty()) return given;
  const std::string beside = (fs::path(desktop.ProgramFolder()) / "cty.dat").string();
  std::error_code error;
  if (fs::is_regular_file(beside, error)) return beside;
  const std::string system = std::string(QVT_HAMRADIO_FILES) + "/cty.dat";
  if (fs::is_regular_file(system, error)) return system;
  return std::nullopt;
}

// "W1AW.log" gives "W1AW.html" in the same folder; a log without extension gets ".html" added.
std::string PagePathFor(const std::string& log) {
  fs::path page(log);
  page.replace_extension(".html");
  return page.string();
}

// What the command line asks for.
struct Arguments {
  // In command order; the first is the log the page is about.
  std::vector<std::string> logs;
  // Empty until ReadArguments puts the default beside the first log.
  std::string pagePath;
  std::string ctyPath;  // empty: looked for
  PageOptions options;
};

// The value of --break-minutes: a whole number of minutes, from 1 to a day (1440).
std::optional<int> BreakMinutes(const std::string& text) {
  int minutes = 0;
  std::size_t used = 0;
  try {
    // stoi throws on text without digits or beyond int; both mean no value.
    minutes = std::stoi(text, &used);
  } catch (...) {
    return std::nullopt;
  }
  // A stopped parse rejects "30m"; "0" and "1441" fall outside the range.
  if (used != text.size() || minutes < 1 || minutes > 24 * 60) return std::nullopt;
  return minutes;
}

// Reads the command line into `arguments`, the page beside the first log unless it names one.
// Answers the exit status when the run ends here: 0 after the help, 2 after a mistake (both
// said on the desktop).
std::optional<int> ReadArguments(const std::vector<std::string>& args, Desktop& desktop,
                                 Arguments& arguments) {
  // Options may stand anywhere among the logs; a repeated option keeps its last value.
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "-h" || arg == "--help") {
      desktop.Note(kUsage);
      return 0;
    }
    if (arg == "-o" || arg == "--cty" || arg == "--break-minutes") {
      if (i + 1 >= args.size()) {
        desktop.Error("qvt-report: " + arg + " needs a value\n" + kUsage);
        return 2;
      }
      // The next argument is taken even when it starts with '-'.
      const std::string& value = args[++i];
      if (arg == "-o") arguments.pagePath = value;
      if (arg == "--cty") arguments.ctyPath = value;
      if (arg == "--break-minutes") {
        const auto minutes = BreakMinutes(value);
        if (!minutes) {
          desktop.Error("qvt-report: --break-minutes takes 1 to 1440, not '" + value + "'");
          return 2;
        }
        arguments.options.breakMinutes = *minutes;
      }
    } else if (arg.size() > 1 && arg[0] == '-') {
      desktop.Error("qvt-report: no option '" + arg + "'\n" + kUsage);
      return 2;
    } else {
      arguments.logs.push_back(arg);
    }
  }
  if (arguments.logs.empty()) {
    desktop.Error(std::string("qvt-report: no log given\n") + kUsage);
    return 2;
  }
  if (arguments.pagePath.empty()) arguments.pagePath = PagePathFor(arguments.logs.front());
  return std::nullopt;
}

// What became of a loaded log's QSO lines.
std::string Tally(const LoadedLog& loaded) {
  // For example "12 QSO lines (1 unreadable, skipped), 10 taken, 1 rejected".
  return std::to_string(loaded.qsoLines) +
         (loaded.qsoLines == 1 ? " QSO line (" : " QSO lines (") +
         std::to_string(loaded.unreadable) + " unreadable, skipped), " +
         std::to_string(loaded.log.records.size()) + " taken, " +
         std::to_string(loaded.rejected) + " rejected";
}

}  // namespace

std::optional<LoadedLog> LoadLog(const std::string& path, const host::CountryFile& countries,
                                 const std::map<std::string, std::string>& continents,
                                 std::string& error) {
  const auto text = platform::ReadBinaryFile(path);
  std::error_code fsError;
  // A path that reads but is no regular file, such as a folder, fails here too.
  if (!text || !fs::is_regular_file(path, fsError)) {
    error = "cannot read the log '" + path + "'";
    return std::nullopt;
  }
  std::istringstream in(*text);
  const bool adif = LooksLikeAdif(path, *text);
  const host::LogContents contents = adif ? host::ReadAdif(in) : host::ReadCabrillo(in);
  // A log without QSOs gets its page ("no QSOs"); a file that is no log at all does not.
  const std::string upper = Upper(text->substr(0, 1 << 20));
  const bool looksLikeLog = adif ? upper.find("<EOH>") != std::string::npos ||
                                       upper.find("<EOR>") != std::string::npos
                                 : upper.find("START-OF-LOG:") != std::string::npos ||
                                       upper.find("QSO:") != std::string::npos;
  // Without QSOs, the file goes on to an empty page only when it shows a marker and the reader
  // reported no problem.
  if (contents.qsos.empty() && (!looksLikeLog || !contents.problems.empty())) {
    error = "'" + path + "' is no Cabrillo or ADIF log with a QSO that can be read" +
            (contents.problems.empty() ? std::string()
                                       : " (line " + std::to_string(contents.problems.front().line) +
                                             ": " + contents.problems.front().message + ")");
    return std::nullopt;
  }

  LoadedLog loaded;
  loaded.qsoLines = contents.qsoLines;
  // Every problem the reader reported counts here as an unreadable line.
  loaded.unreadable = static_cast<int>(contents.problems.size());
  PageLog& log = loaded.log;
  log.name = fs::path(path).filename().string();
  log.source = "Made by qvt-report from the log " + log.name + ".";
  log.ownCall = contents.ownCall;
  // The header's own call, else that of the first QSO.
  if (log.ownCall.empty() && !contents.qsos.empty()) log.ownCall = contents.qsos.front().ownCall;
  log.ownCountry = countries.PrimaryPrefix(log.ownCall);
  log.continents = continents;

  // The QSOs go to a contest state as the host reports them, in the log's order; its intake
  // keeps the bad-QSO lines here instead of in a file.
  ConsoleSeams seams;  // intake and the result figures ask nothing of windows
  ContestState state(seams);
  // Set before any AddData so that the lines of every rejected QSO land in the page log.
  state.KeepBadQsoLinesIn(&log.badQsoLines);
  ContestData& data = state.Unlocked();
  // Own call and country go into the data before the first QSO is added.
  data.ownCall = log.ownCall;
  data.ownCountry = log.ownCountry;
  for (const host::LogQso& qso : contents.qsos) {
    // The log's own multiplier prefix wins; only without it is the WPX rule applied to the call.
    const std::string prefix =
        qso.multiplierPrefix.empty() ? host::WpxPrefix(qso.call) : qso.multiplierPrefix;
    const std::string country = countries.PrimaryPrefix(qso.call);
    QsoReport report;
    report.ownCall = qso.ownCall.empty() ? std::string_view(log.ownCall) : qso.ownCall;
    report.call = qso.call;
    // The QSO time becomes a day count, marked valid.
    report.time = platform::OleDateTime(host::DayCountOf(qso.time),
                                        platform::OleDateTime::Status::kValid);
    report.frequencyHz = qso.frequencyHz;
    report.mode = qso.mode;
    report.rstSent = qso.rstSent.empty() ? kDefaultReport : std::string_view(qso.rstSent);
    report.rstReceived =
        qso.rstReceived.empty() ? kDefaultReport : std::string_view(qso.rstReceived);
    report.exchSent = qso.numberSent;
    report.exchReceived = qso.numberReceived;
    report.prefix = prefix;
    report.country = country;
    report.band = qso.band;
    // AddData answering 0 counts the QSO as rejected; the loop goes on with the next.
    if (state.AddData(report) == 0) ++loaded.rejected;
  }
  // The records leave the state, which is not used again.
  log.records = std::move(data.qsoLog);
  // The contest runs from the first to the last QSO of the bulk of the log, as the host's reset
  // would give it for the log's contest.
  const ContestPeriod period = ContestPeriodOf(log.records);
  log.start = period.start;
  log.end = period.end;
  // Without a valid start both texts stay empty; otherwise the start shows day and month, the end
  // day, month and year.
  if (period.start.GetStatus() == platform::OleDateTime::Status::kValid) {
    log.contestStartText = period.start.Format("%d.%m");
    log.contestEndText = period.end.Format("%d.%m.%Y");
  }
  return loaded;
}

int Run(const std::vector<std::string>& args, Desktop& desktop, bool dropped) {
  Arguments arguments;
  // Help and argument mistakes end the run here, with 0 or 2.
  if (const auto exitStatus = ReadArguments(args, desktop, arguments)) return *exitStatus;

  const auto cty = CountryFilePath(arguments.ctyPath, desktop);
  if (!cty) {
    desktop.Error("qvt-report: no country file: cty.dat is neither beside qvt-report nor in " +
                  std::string(QVT_HAMRADIO_FILES) + " (give one with --cty FILE)");
    return 1;
  }
  const auto countries = host::CountryFile::Load(*cty);
  // A file that loads with no country is refused like an unreadable one.
  if (!countries || countries->EntityCount() == 0) {
    desktop.Error("qvt-report: the country file '" + *cty + "' cannot be read or holds no country");
    return 1;
  }

  // The same reading of the file as the plug-in's at its export (cty.dat beside the host).
  const auto continents = ContinentsOf(platform::ReadBinaryFile(*cty).value_or(std::string()));
  std::vector<PageLog> pageLogs;
  // A log that fails ends the run with 1 before any page is written.
  for (const auto& path : arguments.logs) {
    std::string error;
    auto loaded = LoadLog(path, *countries, continents, error);
    if (!loaded) {
      desktop.Error("qvt-report: " + error);
      return 1;
    }
    desktop.Note("qvt-report: " + path + ": " + Tally(*loaded));
    pageLogs.push_back(std::move(loaded->log));
  }
  const std::string& pagePath = arguments.pagePath;
  const std::string page = ContestPage(pageLogs, arguments.options);
  // The returned error tests true only on failure; its reason goes into the message.
  if (const platform::FileError failed =
          platform::WriteWholeFile(pagePath, page, platform::Durability::kChecked)) {
    desktop.Error("qvt-report: cannot write the page '" + pagePath + "': " + failed.reason);
    return 1;
  }
  desktop.Note("qvt-report: page " + pagePath);
  // Only a dropped log opens its page; otherwise the path is only noted.
  if (dropped) desktop.Open(pagePath);
  return 0;
}

}  // namespace qvt::report
