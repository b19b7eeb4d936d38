// The file operations under every file the plug-in reads or writes: open, read, write, flush,
// truncate, close, rename, remove and a look-up. The system's own serve the library; a test puts
// in a twin that fails a chosen call, to show that no failure cuts, glues or loses a file.
//
// Only regular files are opened: a folder, a pipe or a device counts as a file that cannot be
// opened (a pipe would hold the host's thread for good, a device read without end).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace qvt::platform {

// Why a file operation failed, in words; empty when it did not fail. The common reasons read
// the same on every system, so that what the operator is told does not depend on the build.
struct FileError {
  std::string reason;
  bool missing = false;  // the file (or its folder) does not exist
  explicit operator bool() const { return !reason.empty(); }
};

inline constexpr std::string_view kReasonDiskFull = "the disk is full";
inline constexpr std::string_view kReasonAccessDenied = "access is denied";
inline constexpr std::string_view kReasonReadOnly = "the disk is write-protected";
inline constexpr std::string_view kReasonMissing = "no such file or folder";
inline constexpr std::string_view kReasonNotRegular = "not a regular file";
inline constexpr std::string_view kReasonInUse = "the file is in use by another program";
inline constexpr std::string_view kReasonExists = "the file already exists";
inline constexpr std::string_view kReasonShortRead = "the file could not be read whole";

class FileSystem {
 public:
  using Handle = std::intptr_t;
  enum class OpenFor {
    kRead,       // an existing file, for reading
    kAppend,     // an existing file, for reading and for writing at its end
    kCreateNew,  // a new file for writing; fails when the name exists (no link is followed)
  };

  virtual ~FileSystem() = default;

  // `size` receives the file's size in bytes.
  virtual FileError Open(const std::string& path, OpenFor how, Handle& file,
                         std::uint64_t& size) = 0;
  // Reads up to `count` bytes from `offset`; `got` is 0 at the end of the file.
  virtual FileError Read(Handle file, std::uint64_t offset, char* buffer, std::size_t count,
                         std::size_t& got) = 0;
  // Writes all of `bytes` at the end of the file (kAppend) or at the current end of what was
  // written (kCreateNew), or fails; a failed write may have written a part.
  virtual FileError Write(Handle file, std::string_view bytes) = 0;
  // Hands what was written to the disk.
  virtual FileError Flush(Handle file) = 0;
  virtual FileError Truncate(Handle file, std::uint64_t size) = 0;
  // Closes the handle in every case; an error says that what was written may be lost.
  virtual FileError Close(Handle file) = 0;
  // Puts `from` in place of `to` in one step, replacing an existing `to`.
  virtual FileError Rename(const std::string& from, const std::string& to) = 0;
  virtual FileError Remove(const std::string& path) = 0;
  virtual bool Exists(const std::string& path) = 0;
};

// The operations in use: the system's unless a test put in its own.
FileSystem& Files();
// Puts `files` in place of the system's operations; nullptr puts the system's back. For tests.
void UseFileSystem(FileSystem* files);
// The system's own operations.
FileSystem& SystemFiles();

}  // namespace qvt::platform
