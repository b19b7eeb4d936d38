// A twin of the file operations that fails one chosen call, as a full disk would: the Nth
// operation (counted from 1 over open, read, write, flush, truncate, close, rename, remove and
// the look-up) fails, a failing write having written the first half of its bytes, a failing
// close having closed the handle. Every other call goes to the system's operations.
#pragma once

#include <string>

#include "platform/file_system.h"

namespace qvt::testing {

class FailingFiles final : public platform::FileSystem {
 public:
  // `failAt` 0: nothing fails (the twin only counts).
  explicit FailingFiles(int failAt = 0) : failAt_(failAt) {}

  int Calls() const { return calls_; }
  bool Failed() const { return failed_; }
  const std::string& FailedOperation() const { return failedOperation_; }

  platform::FileError Open(const std::string& path, OpenFor how, Handle& file,
                           std::uint64_t& size) override {
    if (Fail("open")) return Full();
    return real_.Open(path, how, file, size);
  }
  platform::FileError Read(Handle file, std::uint64_t offset, char* buffer, std::size_t count,
                           std::size_t& got) override {
    if (Fail("read")) return Full();
    return real_.Read(file, offset, buffer, count, got);
  }
  platform::FileError Write(Handle file, std::string_view bytes) override {
    if (Fail("write")) {
      real_.Write(file, bytes.substr(0, bytes.size() / 2));
      return Full();
    }
    return real_.Write(file, bytes);
  }
  platform::FileError Flush(Handle file) override {
    if (Fail("flush")) return Full();
    return real_.Flush(file);
  }
  platform::FileError Truncate(Handle file, std::uint64_t size) override {
    if (Fail("truncate")) return Full();
    return real_.Truncate(file, size);
  }
  platform::FileError Close(Handle file) override {
    if (Fail("close")) {
      real_.Close(file);
      return Full();
    }
    return real_.Close(file);
  }
  platform::FileError Rename(const std::string& from, const std::string& to) override {
    if (Fail("rename")) return Full();
    return real_.Rename(from, to);
  }
  platform::FileError Remove(const std::string& path) override {
    if (Fail("remove")) return Full();
    return real_.Remove(path);
  }
  bool Exists(const std::string& path) override {
    if (Fail("look-up")) return false;  // a look-up that fails cannot say the file is there
    return real_.Exists(path);
  }

 private:
  bool Fail(const char* operation) {
    if (++calls_ != failAt_) return false;
    failed_ = true;
    failedOperation_ = operation;
    return true;
  }
  static platform::FileError Full() { return {std::string(platform::kReasonDiskFull)}; }

  platform::FileSystem& real_ = platform::SystemFiles();
  int failAt_;
  int calls_ = 0;
  bool failed_ = false;
  std::string failedOperation_;
};

// Puts a twin in place of the system's operations for one scope.
class UsingFiles {
 public:
  explicit UsingFiles(platform::FileSystem& files) { platform::UseFileSystem(&files); }
  ~UsingFiles() { platform::UseFileSystem(nullptr); }
  UsingFiles(const UsingFiles&) = delete;
  UsingFiles& operator=(const UsingFiles&) = delete;
};

}  // namespace qvt::testing
