// Reads a version resource through the functions Windows' own file properties use.
#include "version_resource.h"

#include "platform/version_block_win32.h"

namespace qvt::host {

std::optional<VersionResource> ReadVersionResource(const std::string& path) {
  auto block = platform::VersionBlock::Read(path);
  if (!block) return std::nullopt;
  VersionResource resource;
  resource.fileVersion = block->FileVersion();
  resource.productVersion = block->ProductVersion();
  for (const char* name : kVersionTextNames) {
    if (auto text = block->Text(name)) resource.texts.emplace_back(name, std::move(*text));
  }
  return resource;
}

}  // namespace qvt::host
