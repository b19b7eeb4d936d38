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

#include "command_line.h"
#include "host_automation.h"
#include "host_object.h"
#include "host_thread.h"
#include "operator.h"
#include "plugin_info.h"
#include "plugin_loader.h"
#include "qvt/version.h"
#include "script_commands.h"
#include "script_parser.h"
#include "script_runner.h"

using namespace qvt::host;

namespace {

// Printed for --help before any command; the exit statuses listed are the ones main and RunCommand
// return.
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
  script LOG      print the replay's host calls of LOG as a script for run, without loading
                  the plug-in                                    (qvt-host script --help)
  calls           answer each call read from standard input with its WPX prefix and country,
                  as the replay works them out                   (qvt-host calls --help)

qvt-host --version prints the release's version.

Exit status: 0 done; 1 the plug-in or a file could not be loaded, a log holds no QSO or text
no script can carry, or an output could not be written (one line on standard error says
which); 2 bad usage or script.
)HELP";

// Every script is read and parsed before the plug-in is loaded, so a syntax error in any of them
// stops the command with nothing called. The lines then run in order through one runner on one
// loaded library, so the plug-in's state carries from one script into the next.
int RunCommand(const GlobalOptions& options, const std::string& pluginPath,
               const std::vector<std::string>& args) {
  if (args.empty()) return Usage("run needs at least one script");
  struct Script {
    std::string name;
    std::vector<ScriptLine> lines;
  };
  std::vector<Script> scripts;
  for (const auto& name : args) {
    // Help is only reached if every script named before it was read and parsed.
    if (IsHelp(name)) {
      std::cout << RunHelp();
      return 0;
    }
    const auto text = ReadInput("script", name);
    if (!text) return 1;
    try {
      scripts.push_back({name, ParseScript(*text)});
    } catch (const ScriptError& e) {
      // A parse error is reported as "name:line: message" and ends with status 2 before anything
      // is loaded.
      std::cerr << name << ":" << e.Line() << ": " << e.what() << '\n';
      return 2;
    }
  }
  // The host's thread joins its COM apartment before it loads the plug-in, as the host does,
  // and leaves it last. The object is offered after the plug-in is loaded and withdrawn before
  // it is unloaded at the end (a script's `unload` leaves it offered, as a host keeps its own
  // object while it frees a plug-in).
  const std::unique_ptr<HostThread> hostThread = MakeHostThread();
  // The declaration order sets the teardown the comment above asks for: the offer is withdrawn
  // first, then the library is unloaded, and the host thread leaves its apartment last. Reordering
  // these locals would change that sequence.
  PluginLibrary library;
  // Scripts were read above from the starting directory; only now does the command enter the
  // host's folder and load the plug-in.
  if (const auto failed = EnterHostFolder(options, pluginPath, library)) return *failed;
  // The automation object is shared, so the offer can keep it alive while the runner uses it by
  // reference.
  const auto automation = std::make_shared<HostAutomation>();
  std::optional<HostObjectOffer> offer;
  if (options.hostObject) {
    offer.emplace(automation, *hostThread);
    // A failed offer is reported but does not stop the scripts.
    if (!offer->Problem().empty()) {
      std::cerr << "qvt-host: the host's automation object: " << offer->Problem() << '\n';
    }
  }
  ScriptRunner runner(library.Api(), std::cout, *automation, *hostThread);
  // Giving the runner the library lets a script's unload and reload act on the same PluginLibrary
  // whose Api() the runner calls through.
  runner.SetLibrary(library);
  for (const auto& script : scripts) {
    for (const auto& line : script.lines) {
      try {
        runner.Run(line);
      } catch (const OutputError& e) {
        // Standard output is flushed first, so the answers already printed appear before the error
        // line on a shared terminal.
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
  // Even when every line ran, the status is 1 if writing the answers to standard output failed.
  return StandardOutputWritten("the answers") ? 0 : 1;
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
    // Global options are read only up to the first argument that does not start with '-'; that
    // argument's index is the command.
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
        // The value is taken whatever it looks like; only "ok" and "cancel" are accepted.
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
    // Options alone, with no command after them, are bad usage.
    if (i >= args.size()) return Usage("no command given");
    const std::string command = args[i];
    // Everything after the command word goes to the command's own parser.
    std::vector<std::string> rest(args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
    // An explicit plug-in path is made absolute now, while the working directory is still the one
    // it was given in.
    const std::string pluginPath =
        options.plugin.empty() ? DefaultPluginPath() : Absolute(options.plugin);
    // Scripts and logs are read before qvt-host enters the host's folder; the plug-in is
    // loaded after, so its path is made absolute first.
    const Operator person(options.answer);
    if (command == "run") return RunCommand(options, pluginPath, rest);
    if (command == "replay") return ReplayCommand(options, pluginPath, rest);
    // `script` and `calls` are given no plug-in path and never load the plug-in.
    if (command == "script") return ScriptOfLogCommand(rest);
    if (command == "calls") return CallsCommand(rest);
    // plugin-info takes no arguments; with any, it falls through to the unknown-command message.
    if (command == "plugin-info" && rest.empty())
      return PluginInfo(pluginPath, options.decorated, std::cout, std::cerr);
    return Usage("unknown command '" + command + "'");
  } catch (const std::exception& e) {
    std::cerr << "qvt-host: " << e.what() << '\n';
    return 1;
  }
}
