// The inputs of the commands that read a log or the country file (`replay`, `script`, `calls`):
// the arguments `replay` and `script` share, and the log and the country file, each read with
// one line on standard error when it cannot serve.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cty_lookup.h"
#include "log_record.h"
#include "replay.h"

namespace qvt::host {

// What `replay` or `script` was asked to do.
struct LogRequest {
  std::string logPath;
  std::string outPath;  // absolute; "" for standard output
  std::string ctyPath = kDefaultCountryFile;
  std::optional<std::string> hostVersion;
  ReplayOptions replay;
};

// Reads `command`'s arguments into `request`; an exit status when the command ends there: its
// `help` printed, or bad usage.
std::optional<int> ParseLogRequest(std::string_view command, const char* help,
                                   const std::vector<std::string>& args, LogRequest& request);

// The log's QSOs and its problems reported on standard error; nothing (one line says why)
// when it cannot be read or yields no QSO.
std::optional<LogContents> ReadLogFile(const std::string& path);

// The country file; nothing (one line says why) when it cannot be read or holds no country.
std::optional<CountryFile> ReadCountryFile(const std::string& path);

}  // namespace qvt::host
