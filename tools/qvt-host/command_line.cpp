#include "command_line.h"

#include <filesystem>
#include <iostream>
#include <system_error>

#include "platform/text_file.h"

namespace qvt::host {

namespace fs = std::filesystem;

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

}  // namespace qvt::host
