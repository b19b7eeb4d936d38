/*
 * Maps libqvt.so from the folder of the running test, found through /proc/self/exe, with dlopen
 * and resolves exports with dlsym. Mapped probes with RTLD_NOLOAD, so it never loads the library
 * itself.
 */
#include <dlfcn.h>

#include <filesystem>

#include "plugin_library.h"

namespace qvt::testing {

namespace {

std::filesystem::path LibraryPath() {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "libqvt.so";
}

}  // namespace

PluginLibrary::PluginLibrary() { handle_ = dlopen(LibraryPath().c_str(), RTLD_NOW | RTLD_LOCAL); }

bool PluginLibrary::Mapped() {
  void* again = dlopen(LibraryPath().c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (again == nullptr) return false;
  // A NOLOAD probe that finds the library still takes a reference, which is dropped here.
  dlclose(again);
  return true;
}

PluginLibrary::~PluginLibrary() {
  if (handle_ != nullptr) dlclose(handle_);
}

void* PluginLibrary::Find(const std::string& name) const {
  return handle_ == nullptr ? nullptr : dlsym(handle_, name.c_str());
}

}  // namespace qvt::testing
