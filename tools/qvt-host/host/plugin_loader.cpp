/*
 * Maps the plug-in library and fills a PluginApi with its entry points, looked up by plain or
 * decorated name. Windows uses LoadLibrary and GetProcAddress; elsewhere it uses dlopen and dlsym.
 * Load remembers the path and the naming, so Reload can map the same library again after Unload.
 * IsMapped tells whether the library is still in the process after this object has released its
 * handle. Unload clears the entry points before releasing the handle, so no pointer into an
 * unmapped library is kept.
 */
#include "plugin_loader.h"

#include <cstring>
#include <filesystem>
#include <iterator>

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#include <unistd.h>
#endif

namespace qvt::host {
namespace {

#if defined(_WIN32)
constexpr const char* kPluginFileName = "QVT.dll";
#else
constexpr const char* kPluginFileName = "libqvt.so";
#endif

// Converts a looked-up symbol to the entry point's type. Function and object pointers have the
// same size on both targets; memcpy keeps the conversion free of casts the compiler warns on.
template <typename Function, typename Symbol>
void Assign(Function& target, Symbol symbol) {
  static_assert(sizeof(Function) == sizeof(Symbol));
  std::memcpy(&target, &symbol, sizeof target);
}

}  // namespace

PluginLibrary::~PluginLibrary() { Unload(); }

bool PluginLibrary::Unload() {
  // A second Unload reports false and touches nothing.
  if (handle_ == nullptr) return false;
  api_ = PluginApi{};
#if defined(_WIN32)
  FreeLibrary(static_cast<HMODULE>(handle_));
#else
  dlclose(handle_);
#endif
  handle_ = nullptr;
  return true;
}

bool PluginLibrary::IsMapped() const {
  if (handle_ != nullptr) return true;
  // An empty path_ means Load was never called, so nothing can have been mapped.
  if (path_.empty()) return false;
#if defined(_WIN32)
  // Which module holds the address where the library was mapped: none once it is unmapped.
  HMODULE holder = nullptr;
  // base_ keeps the mapping address after handle_ is cleared. The answer is true only when a
  // module still starts at that exact address, and the module's reference count is left unchanged.
  return GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                                GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            static_cast<LPCSTR>(base_), &holder) != FALSE &&
         holder == static_cast<HMODULE>(base_);
#else
  // RTLD_NOLOAD only finds a library already in the process; the reference it takes is dropped at
  // once.
  void* again = dlopen(path_.c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (again == nullptr) return false;
  dlclose(again);
  return true;
#endif
}

bool PluginLibrary::Reload(std::string& error) {
  // Already loaded: nothing is done, and error keeps whatever it held.
  if (handle_ != nullptr) return true;
  if (path_.empty()) {
    error = "no plug-in was loaded before";
    return false;
  }
  const std::string path = path_;
  return Load(path, decorated_, error);
}

bool PluginLibrary::Load(const std::string& path, bool decorated, std::string& error) {
  // Any library held before is released first, even when the new load then fails.
  Unload();
  path_ = path;
  decorated_ = decorated;
#if defined(_WIN32)
  HMODULE module = LoadLibraryA(path.c_str());
  if (module == nullptr) {
    error = "cannot load '" + path + "' (error " + std::to_string(GetLastError()) + ")";
    return false;
  }
  handle_ = module;
  base_ = module;
  const auto lookUp = [&](const char* name) { return GetProcAddress(module, name); };
#else
  if (decorated) {
    error = "the decorated export names exist only in the Windows plug-in (QVT.dll); "
            "the Linux library exports the plain names only";
    return false;
  }
  handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  base_ = handle_;
  if (handle_ == nullptr) {
    const char* why = dlerror();
    error = "cannot load '" + path + "': " + (why != nullptr ? why : "unknown error");
    return false;
  }
  const auto lookUp = [&](const char* name) { return dlsym(handle_, name); };
#endif
  // A missing export does not stop the search. Each missing name adds one line to error and leaves
  // its entry point null, so one message lists every missing name.
  const auto find = [&](std::size_t index, auto& target) {
    const ExportName& names = kExportNames[index];
    const char* name = decorated ? names.decorated : names.plain;
    const auto symbol = lookUp(name);
    if (symbol == nullptr) {
      if (!error.empty()) error += "\n";
      error += "'" + path + "' has no export '" + name + "'";
      return;
    }
    Assign(target, symbol);
  };
  // Cleared here so that error gathers only missing exports; if it is still empty at the end, all
  // entry points were found.
  error.clear();
  find(0, api_.addData);
  find(1, api_.removeData);
  find(2, api_.resetStats);
  find(3, api_.checkCall);
  find(4, api_.isValidExchange);
  find(5, api_.getExchangeCount);
  find(6, api_.getNumberOfSets);
  find(7, api_.getResult);
  find(8, api_.getSetName);
  find(9, api_.setupSet);
  find(10, api_.setVersion);
  // Compilation fails if the name table gains or loses an entry without a matching find call.
  static_assert(std::size(kExportNames) == 11);
  return error.empty();
}

std::string DefaultPluginPath() {
  std::filesystem::path self;
#if defined(_WIN32)
  char buffer[MAX_PATH * 4];
  const DWORD length = GetModuleFileNameA(nullptr, buffer, sizeof buffer);
  // A length equal to the buffer size may be a cut-off path, so only a shorter length is used.
  if (length > 0 && length < sizeof buffer) self = std::string(buffer, length);
#else
  std::error_code ignored;
  self = std::filesystem::read_symlink("/proc/self/exe", ignored);
#endif
  // Without the program's own path, the bare file name goes to the system loader's search.
  // Otherwise /opt/qvt/bin/qvt-host gives /opt/qvt/bin/libqvt.so.
  if (self.empty()) return kPluginFileName;
  return (self.parent_path() / kPluginFileName).string();
}

}  // namespace qvt::host
