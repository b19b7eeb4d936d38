/*
 * Holds the file operations in use in one atomic pointer: a test's replacement while one is set,
 * and the system's own otherwise.
 */
#include "platform/file_system.h"

#include <atomic>

namespace qvt::platform {
namespace {

std::atomic<FileSystem*> g_files{nullptr};

}  // namespace

FileSystem& Files() {
  FileSystem* files = g_files.load(std::memory_order_acquire);
  return files != nullptr ? *files : SystemFiles();
}

void UseFileSystem(FileSystem* files) { g_files.store(files, std::memory_order_release); }

}  // namespace qvt::platform
