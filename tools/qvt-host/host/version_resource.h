// What a program file's version resource says, as Windows' file properties show it: the fixed
// file and product versions and the texts of its first language block.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qvt::host {

struct VersionResource {
  std::array<std::uint16_t, 4> fileVersion{};
  std::array<std::uint16_t, 4> productVersion{};
  // Name and text, in the order of kVersionTextNames; a text the file lacks is left out.
  std::vector<std::pair<std::string, std::string>> texts;
};

// The texts asked for, in the order they are printed.
inline constexpr std::array<const char*, 6> kVersionTextNames = {
    "ProductName", "ProductVersion", "FileDescription", "FileVersion", "LegalCopyright",
    "OriginalFilename"};

// Nothing when the file has no version resource or cannot be read (always off Windows: only
// the Windows build has the functions that read one).
std::optional<VersionResource> ReadVersionResource(const std::string& path);

}  // namespace qvt::host
