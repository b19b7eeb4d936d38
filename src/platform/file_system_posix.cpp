// The file operations through the POSIX calls.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/file_system.h"
#include "platform/never_destroyed.h"

namespace qvt::platform {
namespace {

// Maps an errno value to the shared reason texts, so one cause reads alike on every system. Quota
// (EDQUOT) and file-size (EFBIG) limits also read as a full disk. Only ENOENT and ENOTDIR set
// missing. Any other code takes strerror's text, or "system error N" when that text is empty.
FileError Failure(int code) {
  FileError e;
  switch (code) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      e.reason = kReasonDiskFull;
      break;
    case EACCES:
    case EPERM:
      e.reason = kReasonAccessDenied;
      break;
    case EROFS:
      e.reason = kReasonReadOnly;
      break;
    case ENOENT:
    case ENOTDIR:
      e.reason = kReasonMissing;
      e.missing = true;
      break;
    case EISDIR:
    case ENXIO:
    // With O_NOFOLLOW, open fails with ELOOP on a symbolic link, so a link at a new file's name
    // reads as not a regular file.
    case ELOOP:
      e.reason = kReasonNotRegular;
      break;
    case EBUSY:
    case ETXTBSY:
      e.reason = kReasonInUse;
      break;
    case EEXIST:
      e.reason = kReasonExists;
      break;
    default: {
      const char* text = std::strerror(code);
      e.reason = text != nullptr && *text != '\0' ? text : "system error " + std::to_string(code);
      break;
    }
  }
  return e;
}

FileError LastFailure() { return Failure(errno); }

int Fd(FileSystem::Handle file) { return static_cast<int>(file); }

class PosixFiles final : public FileSystem {
 public:
  FileError Open(const std::string& path, OpenFor how, Handle& file,
                 std::uint64_t& size) override {
    // Non-blocking, so that a pipe without a writer cannot hold the open; a regular file
    // ignores the flag.
    int flags = O_CLOEXEC | O_NONBLOCK;
    switch (how) {
      case OpenFor::kRead:
        flags |= O_RDONLY;
        break;
      case OpenFor::kAppend:
        flags |= O_RDWR | O_APPEND;
        break;
      case OpenFor::kCreateNew:
        flags |= O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW;
        break;
    }
    int fd = -1;
    // Retries only an open that a signal interrupted; any other failure is reported at once.
    do {
      fd = ::open(path.c_str(), flags, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return LastFailure();
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
      const FileError e = LastFailure();
      ::close(fd);
      return e;
    }
    // Checked on the open descriptor, so the object tested is the one actually opened. A folder,
    // pipe or device that opened is closed again and refused.
    if (!S_ISREG(st.st_mode)) {
      ::close(fd);
      return FileError{std::string(kReasonNotRegular)};
    }
    file = fd;
    size = static_cast<std::uint64_t>(st.st_size);
    return {};
  }

  FileError Read(Handle file, std::uint64_t offset, char* buffer, std::size_t count,
                 std::size_t& got) override {
    ssize_t n = -1;
    do {
      // pread takes its own offset and leaves the file position alone. A read at or past the end
      // gives n = 0, which is reported as got = 0.
      n = ::pread(Fd(file), buffer, count, static_cast<off_t>(offset));
    } while (n < 0 && errno == EINTR);
    if (n < 0) return LastFailure();
    got = static_cast<std::size_t>(n);
    return {};
  }

  FileError Write(Handle file, std::string_view bytes) override {
    while (!bytes.empty()) {
      // write may take only part of the bytes; the loop goes on with the rest.
      const ssize_t n = ::write(Fd(file), bytes.data(), bytes.size());
      if (n < 0) {
        if (errno == EINTR) continue;
        return LastFailure();
      }
      // Zero bytes taken while bytes remain would loop for ever, so it counts as a full disk.
      if (n == 0) return Failure(ENOSPC);
      bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return {};
  }

  FileError Flush(Handle file) override {
    // The data reach the disk before the new file's name replaces the old one.
    if (::fdatasync(Fd(file)) != 0 && errno != EINVAL && errno != EROFS) return LastFailure();
    return {};
  }

  FileError Truncate(Handle file, std::uint64_t size) override {
    if (::ftruncate(Fd(file), static_cast<off_t>(size)) != 0) return LastFailure();
    return {};
  }

  FileError Close(Handle file) override {
    // An interrupted close counts as success. The descriptor is not closed a second time.
    if (::close(Fd(file)) != 0 && errno != EINTR) return LastFailure();
    return {};
  }

  FileError Rename(const std::string& from, const std::string& to) override {
    // On POSIX, rename replaces an existing target in one step.
    if (std::rename(from.c_str(), to.c_str()) != 0) return LastFailure();
    return {};
  }

  FileError Remove(const std::string& path) override {
    if (::unlink(path.c_str()) != 0) return LastFailure();
    return {};
  }

  // True for an entry of any kind, folders included, not only for regular files.
  bool Exists(const std::string& path) override { return ::access(path.c_str(), F_OK) == 0; }
};

}  // namespace

FileSystem& SystemFiles() {
  // Built on the first call and never destroyed.
  static NeverDestroyed<PosixFiles> files;
  return files.Get();
}

}  // namespace qvt::platform
