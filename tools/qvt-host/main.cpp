// qvt-host: stands in for the host program. It loads the plug-in library, calls its exports as
// the host does, and either runs a script of host calls or replays a whole log.
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#endif

#include "adif_reader.h"
#include "band_plan.h"
#include "cabrillo_reader.h"
#include "cty_lookup.h"
#include "host_automation.h"
#include "host_object.h"
#include "host_thread.h"
#include "operator.h"
#include "platform/text_file.h"
#include "plugin_info.h"
#include "plugin_loader.h"
#include "qvt/version.h"
#include "replay.h"
#include "report_figures.h"
#include "script_commands.h"
#include "script_parser.h"
#include "script_runner.h"

namespace fs = std::filesystem;
using namespace qvt::host;

namespace {

constexpr const char* kMainHelp = R"HELP(usage: qvt-host [--plugin PATH] [--dir DIR] [--decorated] [--operator ok|cancel]
                [--no-host-object] COMMAND ...

Stands in for the host program: loads the plug-in library and calls its exports as the host does.

Options (before the command):
  --plugin PATH   the plug-in library (default: the one built beside qvt-host,
                  libqvt.so, or QVT.dll on Windows)
  --dir DIR       the host's folder and working directory (default: the current one); the
                  bad-QSO file, the Cabrillo log and Plugins/QVT.ini land there. Plugins/ is
                  created when missing.
  --decorated     look the entry points up by their decorated names (Windows plug-in only)
  --operator ok|cancel
                  answer the plug-in's windows as an operator would (Windows): OK or Cancel
                  in the Cabrillo header dialog, OK in the "Output" message box. Without it
                  they wait for a person.
  --no-host-object
                  do not offer the host's automation object "Kelvo2.Application" (Windows).
                  By default `run` registers its ProgID and class under
                  HKLM\Software\Classes and enters it in the running object table for as
                  long as the scripts run

Commands:
  run SCRIPT...   run scripts of host calls, one call a line   (qvt-host run --help)
  replay LOG      replay a whole ADIF or Cabrillo log            (qvt-host replay --help)
  plugin-info     load the plug-in and print the name it gives (GetSetName) and the version
                  resource of its file (Windows; "version resource -> none" elsewhere)

qvt-host --version prints the release's version.

Exit status: 0 done; 1 the plug-in or a file could not be loaded, a log holds no QSO, or an
output could not be written (one line on standard error says which); 2 bad usage or script.
)HELP";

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

struct GlobalOptions {
  std::string plugin;
  std::string dir = ".";
  bool decorated = false;
  bool hostObject = true;
  OperatorAnswer answer = OperatorAnswer::kNone;
};

int Usage(const std::string& message) {
  std::cerr << "qvt-host: " << message << "\n(qvt-host --help for help)\n";
  return 2;
}

bool IsHelp(const std::string& arg) { return arg == "--help" || arg == "-h" || arg == "help"; }

// A file the user named, read whole; when it cannot be read, one line says why and the answer
// is nothing. Only regular files are read (a pipe would wait for good).
std::optional<std::string> ReadInput(const std::string& what, const std::string& path) {
  std::string bytes;
  if (const qvt::platform::FileError failed = qvt::platform::ReadFile(path, bytes)) {
    std::cerr << "qvt-host: cannot read " << what << " '" << path << "': " << failed.reason
              << '\n';
    return std::nullopt;
  }
  return bytes;
}

// Replaces a file qvt-host writes; when that fails, one line says why (the old file stays).
// Checked and whole, without waiting for the disk: these are a test's outputs, made again at
// will.
bool WriteOutput(const std::string& what, const std::string& path, std::string_view bytes) {
  using qvt::platform::Durability;
  if (const qvt::platform::FileError failed =
          qvt::platform::WriteWholeFile(path, bytes, Durability::kChecked)) {
    std::cerr << "qvt-host: cannot write " << what << " '" << path << "': " << failed.reason
              << '\n';
    return false;
  }
  return true;
}

// Standard output after its flush: a failed write there fails the command too.
bool StandardOutputWritten(const char* what) {
  std::cout.flush();
  if (std::cout) return true;
  std::cerr << "qvt-host: cannot write " << what << " to standard output\n";
  return false;
}

std::string Absolute(const std::string& path) { return fs::absolute(fs::path(path)).string(); }

// Enters the host's folder and loads the plug-in; returns an exit status on failure.
std::optional<int> EnterHostFolder(const GlobalOptions& options, const std::string& pluginPath,
                                   PluginLibrary& library) {
  std::error_code failed;
  fs::create_directories(options.dir, failed);
  fs::current_path(options.dir, failed);
  if (failed) {
    std::cerr << "qvt-host: cannot enter folder '" << options.dir << "': " << failed.message()
              << '\n';
    return 1;
  }
  std::string error;
  if (!library.Load(pluginPath, options.decorated, error)) {
    std::cerr << "qvt-host: " << error << '\n';
    return 1;
  }
  // A host install has its Plugins folder, where the plug-in keeps its settings.
  fs::create_directories("Plugins", failed);
  return std::nullopt;
}

int RunCommand(const GlobalOptions& options, const std::string& pluginPath,
               const std::vector<std::string>& args) {
  if (args.empty()) return Usage("run needs at least one script");
  struct Script {
    std::string name;
    std::vector<ScriptLine> lines;
  };
  std::vector<Script> scripts;
  for (const auto& name : args) {
    if (IsHelp(name)) {
      std::cout << RunHelp();
      return 0;
    }
    const auto text = ReadInput("script", name);
    if (!text) return 1;
    try {
      scripts.push_back({name, ParseScript(*text)});
    } catch (const ScriptError& e) {
      std::cerr << name << ":" << e.Line() << ": " << e.what() << '\n';
      return 2;
    }
  }
  // The host's thread joins its COM apartment before it loads the plug-in, as the host does,
  // and leaves it last. The object is offered after the plug-in is loaded and withdrawn before
  // it is unloaded at the end (a script's `unload` leaves it offered, as a host keeps its own
  // object while it frees a plug-in).
  const std::unique_ptr<HostThread> hostThread = MakeHostThread();
  PluginLibrary library;
  if (const auto failed = EnterHostFolder(options, pluginPath, library)) return *failed;
  const auto automation = std::make_shared<HostAutomation>();
  std::optional<HostObjectOffer> offer;
  if (options.hostObject) {
    offer.emplace(automation, *hostThread);
    if (!offer->Problem().empty()) {
      std::cerr << "qvt-host: the host's automation object: " << offer->Problem() << '\n';
    }
  }
  ScriptRunner runner(library.Api(), std::cout, *automation, *hostThread);
  runner.SetLibrary(library);
  for (const auto& script : scripts) {
    for (const auto& line : script.lines) {
      try {
        runner.Run(line);
      } catch (const OutputError& e) {
        std::cout.flush();
        std::cerr << script.name << ":" << e.Line() << ": " << e.what() << '\n';
        return 1;
      } catch (const ScriptError& e) {
        std::cout.flush();
        std::cerr << script.name << ":" << e.Line() << ": " << e.what() << '\n';
        return 2;
      }
    }
  }
  return StandardOutputWritten("the answers") ? 0 : 1;
}

bool IsAdifName(const std::string& path) {
  const std::string ext = ToLowerAscii(fs::path(path).extension().string());
  return ext == ".adi" || ext == ".adif";
}

int ReplayCommand(const GlobalOptions& options, const std::string& pluginPath,
                  const std::vector<std::string>& args) {
  std::string logPath;
  std::string outPath;
  std::string ctyPath = kDefaultCountryFile;
  std::optional<std::string> hostVersion;
  ReplayOptions replay;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= args.size()) return std::nullopt;
      return args[++i];
    };
    if (IsHelp(arg)) {
      std::cout << kReplayHelp;
      return 0;
    }
    if (arg == "--cabrillo") {
      replay.cabrillo = true;
    } else if (arg == "--html") {
      replay.html = true;
    } else if (arg == "--call" || arg == "--country" || arg == "--out" || arg == "--cty" ||
               arg == "--start" || arg == "--end" || arg == "--host-version") {
      const auto v = value();
      if (!v) return Usage(arg + " needs a value");
      if (arg == "--host-version") hostVersion = *v;
      if (arg == "--call") replay.ownCall = ToUpperAscii(*v);
      if (arg == "--country") replay.ownCountry = *v;
      if (arg == "--out") outPath = Absolute(*v);
      if (arg == "--cty") ctyPath = *v;
      if (arg == "--start" || arg == "--end") {
        const auto time = ParseDateTimeText(*v);
        if (!time) return Usage(arg + " takes YYYY-MM-DDTHH:MM[:SS], not '" + *v + "'");
        (arg == "--start" ? replay.start : replay.end) = time;
      }
    } else if (!arg.empty() && arg[0] == '-') {
      return Usage("replay has no option '" + arg + "'");
    } else if (logPath.empty()) {
      logPath = arg;
    } else {
      return Usage("replay takes one log");
    }
  }
  if (logPath.empty()) return Usage("replay needs a log");

  const auto began = std::chrono::steady_clock::now();
  const auto text = ReadInput("log", logPath);
  if (!text) return 1;
  std::istringstream in(*text);
  const bool adif = IsAdifName(logPath) ||
                    (ToUpperAscii(*text).find("<EOR>") != std::string::npos &&
                     text->find("QSO:") == std::string::npos);
  const LogContents log = adif ? ReadAdif(in) : ReadCabrillo(in);
  // Nothing to replay: said before the plug-in is called, so that no reset names files from a
  // contest period that does not exist.
  if (log.qsos.empty()) {
    std::cerr << "qvt-host: no QSO in log '" << logPath << "': " << WhyNoQso(*text, log, adif)
              << '\n';
    return 1;
  }
  for (const auto& problem : log.problems) {
    std::cerr << logPath << ":" << problem.line << ": " << problem.message << " (skipped)\n";
  }
  const auto ctyText = ReadInput("the country file", ctyPath);
  if (!ctyText) return 1;
  std::istringstream ctyIn(*ctyText);
  const CountryFile countries = CountryFile::Parse(ctyIn);
  if (countries.EntityCount() == 0) {
    std::cerr << "qvt-host: the country file '" << ctyPath << "' holds no country"
              << (ctyText->empty() ? " (it is empty)" : " (is it a cty.dat file?)") << '\n';
    return 1;
  }

  PluginLibrary library;
  if (const auto failed = EnterHostFolder(options, pluginPath, library)) return *failed;
  // The host's own settings file, as the host keeps it in its folder.
  if (hostVersion && !WriteOutput("the host's settings file", kHostSettingsFile,
                                  "Kelvo=" + *hostVersion + "\r\n")) {
    return 1;
  }
  const CountryFile* countryFile = &countries;
  const ReplaySummary summary = Replay(library.Api(), log, replay, countryFile, &std::cerr);
  if (outPath.empty()) {
    std::cout.write(summary.resultText.data(),
                    static_cast<std::streamsize>(summary.resultText.size()));
    if (!StandardOutputWritten("the result text")) return 1;
  } else if (!WriteOutput("the result text", outPath, summary.resultText)) {
    return 1;
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  char timing[32];
  std::snprintf(timing, sizeof timing, "%.3f", seconds);
  std::cerr << "replay: " << logPath << ": " << log.qsoLines << " QSO lines ("
            << log.problems.size() << " unreadable, skipped), " << log.ignoredLines
            << " X-QSO lines left out; " << summary.added + summary.rejected
            << " QSOs reported: " << summary.added << " stored, " << summary.rejected
            << " rejected; own call " << summary.ownCall << ", country "
            << (summary.ownCountry.empty() ? "?" : summary.ownCountry) << "; result -> "
            << summary.resultNumber << "; " << timing << " s\n";
  // The plug-in counts the lines of its bad-QSO file: a file it could not rewrite at the reset
  // (read-only, say) still holds another log's lines, and its count is not this log's.
  if (const auto figures = ReadResultText(summary.resultText);
      figures && figures->badQsos != summary.rejected) {
    std::cerr << "qvt-host: the result counts " << figures->badQsos << " bad QSOs, the plug-in "
              << "rejected " << summary.rejected << ": its bad-QSO file is stale\n";
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
#if defined(_WIN32)
  // The result text carries its own CRLFs; a text-mode stdout would double the CRs.
  _setmode(_fileno(stdout), _O_BINARY);
#endif
  try {
    GlobalOptions options;
    std::vector<std::string> args(argv + 1, argv + argc);
    std::size_t i = 0;
    for (; i < args.size(); ++i) {
      const std::string& arg = args[i];
      if (IsHelp(arg)) {
        std::cout << kMainHelp;
        return 0;
      }
      if (arg == "--version") {
        std::cout << "qvt-host " QVT_VERSION_TEXT "\n";
        return 0;
      }
      if (arg == "--decorated") {
        options.decorated = true;
      } else if (arg == "--no-host-object") {
        options.hostObject = false;
      } else if (arg == "--operator") {
        if (i + 1 >= args.size()) return Usage(arg + " needs a value");
        const std::string& answer = args[++i];
        if (answer == "ok") {
          options.answer = OperatorAnswer::kOk;
        } else if (answer == "cancel") {
          options.answer = OperatorAnswer::kCancel;
        } else {
          return Usage("--operator takes ok or cancel");
        }
      } else if (arg == "--plugin" || arg == "--dir") {
        if (i + 1 >= args.size()) return Usage(arg + " needs a value");
        (arg == "--plugin" ? options.plugin : options.dir) = args[++i];
      } else if (!arg.empty() && arg[0] == '-') {
        return Usage("unknown option '" + arg + "'");
      } else {
        break;
      }
    }
    if (i >= args.size()) return Usage("no command given");
    const std::string command = args[i];
    std::vector<std::string> rest(args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
    const std::string pluginPath =
        options.plugin.empty() ? DefaultPluginPath() : Absolute(options.plugin);
    // Scripts and logs are read before qvt-host enters the host's folder; the plug-in is
    // loaded after, so its path is made absolute first.
    const Operator person(options.answer);
    if (command == "run") return RunCommand(options, pluginPath, rest);
    if (command == "replay") return ReplayCommand(options, pluginPath, rest);
    if (command == "plugin-info" && rest.empty())
      return PluginInfo(pluginPath, options.decorated, std::cout, std::cerr);
    return Usage("unknown command '" + command + "'");
  } catch (const std::exception& e) {
    std::cerr << "qvt-host: " << e.what() << '\n';
    return 1;
  }
}
