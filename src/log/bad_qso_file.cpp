#include "log/bad_qso_file.h"

#include <vector>

#include "log/bad_qso_lines.h"
#include "platform/text_file.h"

namespace qvt {
namespace {

// The file is made again from the log at every rescore: whole or as it was on any failure,
// without waiting for the disk at every removal and reset.
constexpr platform::Durability kDurability = platform::Durability::kChecked;

}  // namespace

void BadQsoFile::SetPath(std::string_view path) {
  path_ = path.empty() ? std::string() : platform::NativePath(path);
}

bool BadQsoFile::Ensure() {
  if (path_.empty()) return false;
  // Asked at every QSO: an existing file costs one look-up.
  if (platform::Files().Exists(path_)) return true;
  return !platform::EnsureFile(path_, kBadQsoHeader);
}

platform::FileError BadQsoFile::Append(std::string_view line) {
  platform::FileError e = platform::AppendLine(path_, line);
  if (e.missing) {
    // Gone between the look-up and the append: back with its header, then the line.
    if (!(e = platform::EnsureFile(path_, kBadQsoHeader))) e = platform::AppendLine(path_, line);
  }
  return e;
}

platform::FileError BadQsoFile::Restart() {
  std::string text(kBadQsoHeader);
  text += "\r\n";
  return platform::WriteWholeFile(path_, text, kDurability);
}

platform::FileError BadQsoFile::DropLines(const std::function<bool(std::string_view)>& drop) {
  std::string before;
  platform::FileError read = platform::ReadFile(path_, before);
  if (read && !read.missing) return read;  // a file that is there stays whole
  const std::vector<std::string> lines = platform::SplitLines(before);
  std::string after(kBadQsoHeader);
  after += "\r\n";
  // The first line is dropped only when it is the header: a file that came back without it
  // starts with a QSO's line.
  const std::size_t first = !lines.empty() && lines.front() == kBadQsoHeader ? 1 : 0;
  for (std::size_t i = first; i < lines.size(); ++i) {
    if (drop(lines[i])) continue;
    after += lines[i];
    after += "\r\n";
  }
  if (!read && after == before) return {};
  return platform::WriteWholeFile(path_, after, kDurability);
}

std::int32_t BadQsoFile::CountRejects() const {
  if (path_.empty()) return 0;
  const auto lines = platform::ReadLines(path_);
  if (!lines) return 0;
  std::int32_t count = 0;
  for (const auto& line : *lines) {
    if (IsRejectLine(line)) ++count;
  }
  return count;
}

}  // namespace qvt
