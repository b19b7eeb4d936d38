// The file operations through the Win32 calls. Files are opened shared for reading, writing
// and deleting with other openers, as the host's own files are.
#include <windows.h>

#include <string>

#include "platform/file_system.h"
#include "platform/never_destroyed.h"

namespace qvt::platform {
namespace {

// Maps a Win32 error code to the shared reason texts. An invalid name counts as missing, as a
// missing path does. Any other code takes the system's message text, or "system error N" when no
// text comes back.
FileError Failure(DWORD code) {
  FileError e;
  switch (code) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      e.reason = kReasonDiskFull;
      break;
    case ERROR_ACCESS_DENIED:
      e.reason = kReasonAccessDenied;
      break;
    case ERROR_WRITE_PROTECT:
      e.reason = kReasonReadOnly;
      break;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
      e.reason = kReasonMissing;
      e.missing = true;
      break;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      e.reason = kReasonInUse;
      break;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      e.reason = kReasonExists;
      break;
    default: {
      char text[256] = {};
      const DWORD n = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                     nullptr, code, 0, text, sizeof text, nullptr);
      // n is the number of characters written, and 0 when FormatMessageA fails. The trailing CR,
      // LF, blanks and periods are stripped, so "Text.\r\n" becomes "Text".
      std::string reason(text, n);
      while (!reason.empty() && (reason.back() == '\r' || reason.back() == '\n' ||
                                 reason.back() == ' ' || reason.back() == '.')) {
        reason.pop_back();
      }
      e.reason = reason.empty() ? "system error " + std::to_string(code) : reason;
      break;
    }
  }
  return e;
}

FileError LastFailure() { return Failure(GetLastError()); }

HANDLE Native(FileSystem::Handle file) { return reinterpret_cast<HANDLE>(file); }

class Win32Files final : public FileSystem {
 public:
  FileError Open(const std::string& path, OpenFor how, Handle& file,
                 std::uint64_t& size) override {
    // kRead opens an existing file for reading only; kAppend opens an existing file for reading
    // and writing; kCreateNew opens for writing only and fails when the name exists.
    DWORD access = GENERIC_READ;
    DWORD disposition = OPEN_EXISTING;
    if (how == OpenFor::kAppend) access = GENERIC_READ | GENERIC_WRITE;
    if (how == OpenFor::kCreateNew) {
      access = GENERIC_WRITE;
      disposition = CREATE_NEW;
    }
    // Opening shared for delete lets others rename or remove the file while this handle is open.
    const HANDLE h = CreateFileA(path.c_str(), access,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return LastFailure();
    BY_HANDLE_FILE_INFORMATION info{};
    // Only a disk file passes: pipes, consoles and character devices fail the type test, and
    // folders fail the attribute test.
    if (GetFileType(h) != FILE_TYPE_DISK || !GetFileInformationByHandle(h, &info) ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
      CloseHandle(h);
      return FileError{std::string(kReasonNotRegular)};
    }
    file = reinterpret_cast<Handle>(h);
    // Joins the two 32-bit halves of the size: high 1 and low 0 give 4294967296.
    size = (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    return {};
  }

  FileError Read(Handle file, std::uint64_t offset, char* buffer, std::size_t count,
                 std::size_t& got) override {
    OVERLAPPED at{};
    // The offset travels in the OVERLAPPED, split into its low and high 32 bits, so each read
    // names its own position.
    at.Offset = static_cast<DWORD>(offset & 0xFFFFFFFFu);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    DWORD n = 0;
    // The count is capped at 0x10000000 bytes so it fits a DWORD. Callers go on reading until got
    // is 0.
    const DWORD want = count > 0x10000000u ? 0x10000000u : static_cast<DWORD>(count);
    if (!ReadFile(Native(file), buffer, want, &n, &at)) {
      const DWORD code = GetLastError();
      // A read that starts at or past the end fails with ERROR_HANDLE_EOF; it is reported as the
      // end of the file, with got = 0.
      if (code != ERROR_HANDLE_EOF) return Failure(code);
    }
    got = n;
    return {};
  }

  FileError Write(Handle file, std::string_view bytes) override {
    LARGE_INTEGER zero{};
    // Moving to the end before writing puts kAppend writes after the existing bytes. It also puts
    // kCreateNew writes after what was written before, even after a Truncate has moved the
    // pointer.
    if (!SetFilePointerEx(Native(file), zero, nullptr, FILE_END)) return LastFailure();
    while (!bytes.empty()) {
      const DWORD want =
          bytes.size() > 0x10000000u ? 0x10000000u : static_cast<DWORD>(bytes.size());
      DWORD n = 0;
      if (!WriteFile(Native(file), bytes.data(), want, &n, nullptr)) return LastFailure();
      // Zero bytes written while bytes remain would loop for ever, so it counts as a full disk.
      if (n == 0) return Failure(ERROR_DISK_FULL);
      bytes.remove_prefix(n);
    }
    return {};
  }

  FileError Flush(Handle file) override {
    if (!FlushFileBuffers(Native(file))) return LastFailure();
    return {};
  }

  FileError Truncate(Handle file, std::uint64_t size) override {
    LARGE_INTEGER to{};
    to.QuadPart = static_cast<LONGLONG>(size);
    // SetEndOfFile cuts at the file pointer, so the pointer must be moved to size first.
    if (!SetFilePointerEx(Native(file), to, nullptr, FILE_BEGIN) || !SetEndOfFile(Native(file))) {
      return LastFailure();
    }
    return {};
  }

  FileError Close(Handle file) override {
    if (!CloseHandle(Native(file))) return LastFailure();
    return {};
  }

  FileError Rename(const std::string& from, const std::string& to) override {
    // MOVEFILE_WRITE_THROUGH makes the call return only after the move has been done on disk.
    if (!MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
      return LastFailure();
    }
    return {};
  }

  FileError Remove(const std::string& path) override {
    if (!DeleteFileA(path.c_str())) return LastFailure();
    return {};
  }

  bool Exists(const std::string& path) override {
    // Any attributes mean the entry exists, and that includes folders.
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
  }
};

}  // namespace

FileSystem& SystemFiles() {
  // Built on the first call and never destroyed.
  static NeverDestroyed<Win32Files> files;
  return files.Get();
}

}  // namespace qvt::platform
