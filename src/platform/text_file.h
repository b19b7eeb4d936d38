// Files as the plug-in writes and reads them: CRLF line ends on disk on both targets, every
// operation through the file operations of file_system.h (regular files only), and no write
// that can leave a file cut or glued:
// - a whole file is replaced in one step, or not at all;
// - a line is appended whole, or not at all, and never glued to a line without its end.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"

namespace qvt::platform {

// Replaces the whole file with `bytes` (named apart from the system's ReplaceFile, which
// <windows.h> makes a macro): a temporary file in the same folder gets them, every
// write, the flush and the close checked, then it takes the old file's place in one step. On
// any failure the temporary file goes and the old file stays exactly as it was.
// `Durability::kOnDisk` waits until the bytes are on the disk before the file takes the old
// one's place, so that not even a power cut leaves an empty file under the old name: for the
// file the operator submits (the Cabrillo log), written once per export. Files written at every
// reset or removal (the bad-QSO file, the settings) take `kChecked`: every write and the close
// still checked, the old file whole on any failure.
enum class Durability { kOnDisk, kChecked };
FileError WriteWholeFile(std::string_view path, std::string_view bytes,
                      Durability durability = Durability::kOnDisk);

// The same, answering only whether it worked.
bool WriteBinaryFile(std::string_view path, std::string_view bytes);

// Appends `line` and a CRLF line end in one checked write to an existing file. A file whose
// last line has no line end (an earlier failed append, a hand edit) gets one first. A write
// that fails is taken back, so the file ends as it did.
FileError AppendLine(std::string_view path, std::string_view line);

// Makes sure the file exists: a missing one comes back holding `firstLine` and a CRLF line end,
// written whole (never a file cut inside that line). An existing file is not opened.
FileError EnsureFile(std::string_view path, std::string_view firstLine);

// Reads a whole file as bytes.
FileError ReadFile(std::string_view path, std::string& bytes);

// Reads a whole file as bytes; nothing when it cannot be read.
std::optional<std::string> ReadBinaryFile(std::string_view path);

// Reads a text file line by line, each line without its line end. Nothing when the file
// cannot be read.
std::optional<std::vector<std::string>> ReadLines(std::string_view path);

// Splits text into lines: CRLF, LF and CR alone each end a line; a last line without an end
// counts.
std::vector<std::string> SplitLines(std::string_view text);

// A line's text without the blanks and tabs at both ends and the carriage returns at its end.
std::string_view TrimLine(std::string_view line);

// Joins a folder and a relative name; an empty folder or an absolute name leaves the name.
std::string JoinPath(std::string_view folder, std::string_view name);

// The path as the file system of this target wants it ("\" becomes "/" off Windows).
std::string NativePath(std::string_view path);

}  // namespace qvt::platform
