/*
 * Reads the arguments that `replay` and `script` share into a LogRequest, then reads the log and
 * the country file they name. ParseLogRequest walks the arguments once, with options that take a
 * value consuming the next argument, and the first bare argument becoming the log path.
 * ReadLogFile picks ADIF or Cabrillo by extension or content, refuses a log with no QSO, and
 * reports each skipped line. ReadCountryFile refuses a file that parses to no country, and says
 * whether it was empty.
 */
#include "log_inputs.h"

#include <filesystem>
#include <iostream>
#include <sstream>

#include "adif_reader.h"
#include "band_plan.h"
#include "cabrillo_reader.h"
#include "command_line.h"
#include "date_time_text.h"

namespace qvt::host {
namespace {

namespace fs = std::filesystem;

// The extension is lowercased first, so "LOG.ADI" counts too; any other extension leaves the
// choice to the content test in ReadLogFile.
bool IsAdifName(const std::string& path) {
  const std::string ext = ToLowerAscii(fs::path(path).extension().string());
  return ext == ".adi" || ext == ".adif";
}

}  // namespace

std::optional<int> ParseLogRequest(std::string_view command, const char* help,
                                   const std::vector<std::string>& args, LogRequest& request) {
  ReplayOptions& replay = request.replay;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Help wins only if it is reached before an error: an option that fails earlier in the list
    // returns bad usage first.
    if (IsHelp(arg)) {
      std::cout << help;
      return 0;
    }
    if (arg == "--cabrillo") {
      replay.cabrillo = true;
    } else if (arg == "--html") {
      replay.html = true;
    } else if (arg == "--call" || arg == "--country" || arg == "--out" || arg == "--cty" ||
               arg == "--start" || arg == "--end" || arg == "--host-version") {
      // The next argument is taken whatever it looks like, so "--out --html" sets the output path
      // to "--html".
      if (i + 1 >= args.size()) return Usage(arg + " needs a value");
      const std::string& v = args[++i];
      if (arg == "--host-version") request.hostVersion = v;
      if (arg == "--call") replay.ownCall = ToUpperAscii(v);
      if (arg == "--country") replay.ownCountry = v;
      if (arg == "--out") request.outPath = Absolute(v);
      if (arg == "--cty") request.ctyPath = v;
      // Only a text that parses replaces the bound; otherwise the command ends with usage and
      // leaves the earlier value unread.
      if (arg == "--start" || arg == "--end") {
        const auto time = ParseDateTimeText(v);
        if (!time) return Usage(arg + " takes YYYY-MM-DDTHH:MM[:SS], not '" + v + "'");
        (arg == "--start" ? replay.start : replay.end) = time;
      }
    } else if (!arg.empty() && arg[0] == '-') {
      // A lone "-" also lands here, while an empty argument is taken as the log path.
      return Usage(std::string(command) + " has no option '" + arg + "'");
    } else if (request.logPath.empty()) {
      request.logPath = arg;
    } else {
      return Usage(std::string(command) + " takes one log");
    }
  }
  // A missing log is only an error once the whole list has been read without meeting help.
  if (request.logPath.empty()) return Usage(std::string(command) + " needs a log");
  return std::nullopt;
}

std::optional<LogContents> ReadLogFile(const std::string& path) {
  const auto text = ReadInput("log", path);
  if (!text) return std::nullopt;
  std::istringstream in(*text);
  // Without an ADIF extension, the text counts as ADIF when its uppercase copy holds "<EOR>" and
  // the original holds no "QSO:"; a Cabrillo file that mentions <eor> somewhere stays Cabrillo.
  const bool adif = IsAdifName(path) || (ToUpperAscii(*text).find("<EOR>") != std::string::npos &&
                                         text->find("QSO:") == std::string::npos);
  LogContents log = adif ? ReadAdif(in) : ReadCabrillo(in);
  // Nothing to replay: said before the plug-in is called, so that no reset names files from a
  // contest period that does not exist.
  if (log.qsos.empty()) {
    std::cerr << "qvt-host: no QSO in log '" << path << "': " << WhyNoQso(*text, log, adif)
              << '\n';
    return std::nullopt;
  }
  // Problems are only reported for a log that yielded at least one QSO; otherwise WhyNoQso cites
  // the first of them.
  for (const auto& problem : log.problems) {
    std::cerr << path << ":" << problem.line << ": " << problem.message << " (skipped)\n";
  }
  return log;
}

std::optional<CountryFile> ReadCountryFile(const std::string& path) {
  const auto text = ReadInput("the country file", path);
  if (!text) return std::nullopt;
  std::istringstream in(*text);
  CountryFile countries = CountryFile::Parse(in);
  if (countries.EntityCount() == 0) {
    std::cerr << "qvt-host: the country file '" << path << "' holds no country"
              << (text->empty() ? " (it is empty)" : " (is it a cty.dat file?)") << '\n';
    return std::nullopt;
  }
  return countries;
}

}  // namespace qvt::host
