// Reads a version resource through the functions Windows' own file properties use.
#include <windows.h>

#include <cstdio>
#include <memory>

#include "version_resource.h"

namespace qvt::host {

std::optional<VersionResource> ReadVersionResource(const std::string& path) {
  DWORD handle = 0;
  const DWORD size = GetFileVersionInfoSizeA(path.c_str(), &handle);
  if (size == 0) return std::nullopt;
  auto block = std::make_unique<char[]>(size);
  if (!GetFileVersionInfoA(path.c_str(), 0, size, block.get())) return std::nullopt;
  VS_FIXEDFILEINFO* info = nullptr;
  UINT length = 0;
  if (!VerQueryValueA(block.get(), "\\", reinterpret_cast<void**>(&info), &length) ||
      info == nullptr || length < sizeof(VS_FIXEDFILEINFO)) {
    return std::nullopt;
  }
  VersionResource resource;
  resource.fileVersion = {HIWORD(info->dwFileVersionMS), LOWORD(info->dwFileVersionMS),
                          HIWORD(info->dwFileVersionLS), LOWORD(info->dwFileVersionLS)};
  resource.productVersion = {HIWORD(info->dwProductVersionMS), LOWORD(info->dwProductVersionMS),
                             HIWORD(info->dwProductVersionLS), LOWORD(info->dwProductVersionLS)};
  // The texts live in a block named after the first language and code page listed.
  struct Translation {
    WORD language;
    WORD codePage;
  };
  Translation* translations = nullptr;
  if (!VerQueryValueA(block.get(), "\\VarFileInfo\\Translation",
                      reinterpret_cast<void**>(&translations), &length) ||
      translations == nullptr || length < sizeof(Translation)) {
    return resource;
  }
  for (const char* name : kVersionTextNames) {
    char query[96];
    std::snprintf(query, sizeof query, "\\StringFileInfo\\%04x%04x\\%s",
                  translations[0].language, translations[0].codePage, name);
    char* text = nullptr;
    UINT chars = 0;
    if (VerQueryValueA(block.get(), query, reinterpret_cast<void**>(&text), &chars) &&
        text != nullptr) {
      resource.texts.emplace_back(name, std::string(text));
    }
  }
  return resource;
}

}  // namespace qvt::host
