// The bad-QSO file: its header line, then one line for every rejected or duplicate QSO. It is
// the operator's record of what the contest does not count, so no failure may cut, glue or
// empty it: lines are appended whole, rewrites replace the file in one step, a missing file
// comes back with its header, and a file that exists but cannot be read is left alone.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/file_system.h"

namespace qvt {

inline constexpr std::string_view kBadQsoHeader = "QVT Contest UBN file";

class BadQsoFile {
 public:
  // The file's path (empty: there is no file yet, before the first reset).
  void SetPath(std::string_view path);
  bool HasPath() const { return !path_.empty(); }
  const std::string& Path() const { return path_; }

  // Makes sure the file is there: a missing one comes back holding its header. False when there
  // is no path or it cannot be made.
  bool Ensure();
  // Appends one QSO's line (after Ensure).
  platform::FileError Append(std::string_view line);
  // The file afresh, holding only its header.
  platform::FileError Restart();
  // Drops every line after the header for which `drop` is true, keeping the others in order.
  // A missing file comes back with its header alone; one that cannot be read stays as it is.
  platform::FileError DropLines(const std::function<bool(std::string_view)>& drop);
  // Lines of rejected QSOs: every line that holds neither "DUPE" nor "UBN" after its first
  // character (the header and the duplicates' lines hold one). 0 without a readable file.
  std::int32_t CountRejects() const;

 private:
  std::string path_;  // as the file system wants it
};

}  // namespace qvt
