// A program file's version resource, read through the functions Windows' own file properties
// use: the fixed file and product versions, and the texts of its first language block. Only
// the Windows build has those functions; the plug-in reads the host's file version from it,
// the stand-in host shows the plug-in's whole resource.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qvt::platform {

class VersionBlock {
 public:
  using Version = std::array<std::uint16_t, 4>;  // major, minor, build, revision

  // Nothing when the file has no version resource, or none with a fixed part, or cannot be
  // read.
  static std::optional<VersionBlock> Read(std::string_view path);

  const Version& FileVersion() const { return fileVersion_; }
  const Version& ProductVersion() const { return productVersion_; }
  // The text `name` ("ProductName", "FileVersion", ...) of the first language and code page
  // the resource lists; nothing when it lacks one. Not const: Windows may write the answer
  // into the block.
  std::optional<std::string> Text(std::string_view name);

 private:
  std::vector<char> bytes_;
  Version fileVersion_{};
  Version productVersion_{};
};

}  // namespace qvt::platform
