// File search and version lookup through Win32.
#include <windows.h>

#include <memory>

#include "platform/file_search.h"
#include "platform/version_block_win32.h"

namespace qvt::platform {

// Gives the bare names of the entries matching a wildcard pattern, in the order the system reports
// them, without "." and "..". A pattern that matches nothing, or that cannot be searched, gives an
// empty list.
std::vector<std::string> FindFiles(std::string_view pattern) {
  std::vector<std::string> names;
  const std::string p(pattern);
  WIN32_FIND_DATAA data{};
  struct FindCloser {
    void operator()(HANDLE h) const { FindClose(h); }
  };
  HANDLE first = FindFirstFileA(p.c_str(), &data);
  if (first == INVALID_HANDLE_VALUE) return names;
  // Owns the search handle from here on, so FindClose runs on every way out. The invalid handle
  // returned above is never handed to it.
  const std::unique_ptr<void, FindCloser> find(first);
  do {
    const std::string_view name = data.cFileName;
    if (name != "." && name != "..") names.emplace_back(name);
  } while (FindNextFileA(find.get(), &data));
  return names;
}

// Gives nullopt when the file's version block cannot be read; otherwise the result is whatever the
// block's FileVersion gives.
std::optional<std::array<std::uint16_t, 4>> ReadFileVersion(std::string_view path) {
  const auto block = VersionBlock::Read(path);
  if (!block) return std::nullopt;
  return block->FileVersion();
}

}  // namespace qvt::platform
