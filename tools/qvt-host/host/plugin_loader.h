// Loads a plug-in library by path and looks its entry points up by name, as the host does:
// LoadLibraryA/GetProcAddress on Windows, dlopen/dlsym elsewhere.
#pragma once

#include <string>

#include "plugin_api.h"

namespace qvt::host {

class PluginLibrary {
 public:
  PluginLibrary() = default;
  ~PluginLibrary();
  PluginLibrary(const PluginLibrary&) = delete;
  PluginLibrary& operator=(const PluginLibrary&) = delete;

  // Loads the library and every entry point; false with a message in `error` when the library
  // or one of the names is missing. `decorated` looks the decorated names up instead.
  bool Load(const std::string& path, bool decorated, std::string& error);
  // Loads the library again from where the last Load found it (the host reloading a plug-in
  // it freed): the same still-mapped library when something else holds it.
  bool Reload(std::string& error);
  // Frees the library if this host holds it; the entry points are gone from then on. False
  // when the host held it no more.
  bool Unload();
  bool Held() const { return handle_ != nullptr; }
  // Whether the library last loaded is still mapped into the process (a thread of the
  // plug-in's own may hold it after the host let go).
  bool IsMapped() const;

  // Stays the same object across Unload and Reload: null entry points while unloaded.
  const PluginApi& Api() const { return api_; }

 private:
  void* handle_ = nullptr;
  void* base_ = nullptr;  // where the library was mapped, to ask about it after the host let go
  std::string path_;
  bool decorated_ = false;
  PluginApi api_;
};

// The plug-in built beside this executable: libqvt.so, or QVT.dll on Windows.
std::string DefaultPluginPath();

}  // namespace qvt::host
