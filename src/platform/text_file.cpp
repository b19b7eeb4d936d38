#include "platform/text_file.h"

#include <array>

namespace qvt::platform {
namespace {

bool IsAbsolute(std::string_view name) {
  if (name.empty()) return false;
  if (name[0] == '/' || name[0] == '\\') return true;
  return name.size() >= 2 && name[1] == ':';
}

// The temporary file beside `path` that a whole-file write fills first.
std::string TemporaryBeside(const std::string& path) { return path + ".qvt-new"; }

FileError OpenNew(FileSystem& files, const std::string& path, FileSystem::Handle& file) {
  std::uint64_t size = 0;
  FileError e = files.Open(path, FileSystem::OpenFor::kCreateNew, file, size);
  if (e && e.reason == kReasonExists) {
    // Left by a write that was cut short (the process ended there): it holds nothing of value.
    files.Remove(path);
    e = files.Open(path, FileSystem::OpenFor::kCreateNew, file, size);
  }
  return e;
}

}  // namespace

std::string NativePath(std::string_view path) {
  std::string out(path);
#if !defined(_WIN32)
  for (char& c : out) {
    if (c == '\\') c = '/';
  }
#endif
  return out;
}

std::string JoinPath(std::string_view folder, std::string_view name) {
  if (folder.empty() || IsAbsolute(name)) return std::string(name);
  std::string out(folder);
  if (out.back() != '/' && out.back() != '\\') out += '/';
  out += name;
  return out;
}

FileError WriteWholeFile(std::string_view path, std::string_view bytes, Durability durability) {
  FileSystem& files = Files();
  const std::string target = NativePath(path);
  const std::string temporary = TemporaryBeside(target);
  FileSystem::Handle file = 0;
  if (FileError e = OpenNew(files, temporary, file)) return e;
  FileError e;
  if (!bytes.empty()) e = files.Write(file, bytes);
  if (!e && durability == Durability::kOnDisk) e = files.Flush(file);
  FileError closed = files.Close(file);
  if (!e) e = std::move(closed);
  if (!e) e = files.Rename(temporary, target);
  if (e) files.Remove(temporary);
  return e;
}

bool WriteBinaryFile(std::string_view path, std::string_view bytes) {
  return !WriteWholeFile(path, bytes);
}

FileError AppendLine(std::string_view path, std::string_view line) {
  FileSystem& files = Files();
  FileSystem::Handle file = 0;
  std::uint64_t size = 0;
  if (FileError e = files.Open(NativePath(path), FileSystem::OpenFor::kAppend, file, size)) {
    return e;
  }
  std::string out;
  out.reserve(line.size() + 4);
  FileError e;
  if (size > 0) {
    char last = '\n';
    std::size_t got = 0;
    e = files.Read(file, size - 1, &last, 1, got);
    if (!e && got == 1 && last != '\n' && last != '\r') out += "\r\n";
  }
  if (!e) {
    out.append(line);
    out += "\r\n";
    e = files.Write(file, out);
    // A part of the line may be on disk: take it back, so the file ends as it did. (Shortening
    // a file needs no space, so this works on a full disk too.)
    if (e) files.Truncate(file, size);
  }
  FileError closed = files.Close(file);
  if (!e) e = std::move(closed);
  return e;
}

FileError EnsureFile(std::string_view path, std::string_view firstLine) {
  FileSystem& files = Files();
  const std::string native = NativePath(path);
  if (files.Exists(native)) return {};
  // Made in place, never over a file that is there (a look-up that was wrong, another opener
  // that was quicker): only a file this call made is written, and removed again when the
  // first line could not be written whole.
  FileSystem::Handle file = 0;
  std::uint64_t size = 0;
  FileError e = files.Open(native, FileSystem::OpenFor::kCreateNew, file, size);
  if (e) return e.reason == kReasonExists ? FileError{} : e;
  std::string text(firstLine);
  text += "\r\n";
  e = files.Write(file, text);
  FileError closed = files.Close(file);
  if (!e) e = std::move(closed);
  if (e) files.Remove(native);
  return e;
}

FileError ReadFile(std::string_view path, std::string& bytes) {
  FileSystem& files = Files();
  FileSystem::Handle file = 0;
  std::uint64_t size = 0;
  bytes.clear();
  if (FileError e = files.Open(NativePath(path), FileSystem::OpenFor::kRead, file, size)) {
    return e;
  }
  if (size < (std::uint64_t{1} << 30)) bytes.reserve(static_cast<std::size_t>(size));
  std::array<char, 65536> buffer;
  FileError e;
  for (std::uint64_t offset = 0;;) {
    std::size_t got = 0;
    e = files.Read(file, offset, buffer.data(), buffer.size(), got);
    if (e || got == 0) break;
    bytes.append(buffer.data(), got);
    offset += got;
  }
  files.Close(file);  // nothing was written: a failed close loses nothing
  if (e) bytes.clear();
  return e;
}

std::optional<std::string> ReadBinaryFile(std::string_view path) {
  std::string bytes;
  if (ReadFile(path, bytes)) return std::nullopt;
  return bytes;
}

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      lines.emplace_back(text.substr(start));
      break;
    }
    lines.emplace_back(text.substr(start, end - start));
    start = end + 1;
    if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
  }
  return lines;
}

std::optional<std::vector<std::string>> ReadLines(std::string_view path) {
  auto data = ReadBinaryFile(path);
  if (!data) return std::nullopt;
  return SplitLines(*data);
}

std::string_view TrimLine(std::string_view line) {
  while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
  while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r')) {
    line.remove_suffix(1);
  }
  return line;
}

}  // namespace qvt::platform
