// The command line's shared pieces: the global options, the usage and help answers, the
// inputs read and outputs written with one line on standard error when they fail, and the
// host's folder with the plug-in loaded in it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "operator.h"
#include "plugin_loader.h"

namespace qvt::host {

struct GlobalOptions {
  std::string plugin;
  std::string dir = ".";
  bool decorated = false;
  bool hostObject = true;
  OperatorAnswer answer = OperatorAnswer::kNone;
};

// One line on standard error and the hint; the exit status of bad usage.
int Usage(const std::string& message);
bool IsHelp(const std::string& arg);

// A file the user named, read whole; when it cannot be read, one line says why and the answer
// is nothing. Only regular files are read (a pipe would wait for good).
std::optional<std::string> ReadInput(const std::string& what, const std::string& path);
// Replaces a file qvt-host writes; when that fails, one line says why (the old file stays).
bool WriteOutput(const std::string& what, const std::string& path, std::string_view bytes);
// Standard output after its flush: a failed write there fails the command too.
bool StandardOutputWritten(const char* what);
std::string Absolute(const std::string& path);

// Enters the host's folder and loads the plug-in; returns an exit status on failure.
std::optional<int> EnterHostFolder(const GlobalOptions& options, const std::string& pluginPath,
                                   PluginLibrary& library);

// `qvt-host replay`: its arguments after the command's name.
int ReplayCommand(const GlobalOptions& options, const std::string& pluginPath,
                  const std::vector<std::string>& args);
// `qvt-host script` and `qvt-host calls` (they load no plug-in).
int ScriptOfLogCommand(const std::vector<std::string>& args);
int CallsCommand(const std::vector<std::string>& args);

}  // namespace qvt::host
