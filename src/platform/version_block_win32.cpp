/*
 * Reads a program file's version resource into a byte block with the Windows version functions,
 * then answers queries against that block. Read rejects a file without a full fixed part and
 * splits both version pairs into four 16-bit parts. Text later looks up a named string in the same
 * stored block.
 */
#include "platform/version_block_win32.h"

#include <windows.h>

#include <cstdio>

namespace qvt::platform {
namespace {

VersionBlock::Version Parts(DWORD high, DWORD low) {
  // Each DWORD carries two parts, high word first: a high value of 0x00020005 gives major 2 and
  // minor 5.
  return {HIWORD(high), LOWORD(high), HIWORD(low), LOWORD(low)};
}

}  // namespace

std::optional<VersionBlock> VersionBlock::Read(std::string_view path) {
  const std::string p(path);
  DWORD handle = 0;
  const DWORD size = GetFileVersionInfoSizeA(p.c_str(), &handle);
  if (size == 0) return std::nullopt;
  VersionBlock block;
  block.bytes_.resize(size);
  if (!GetFileVersionInfoA(p.c_str(), 0, size, block.bytes_.data())) return std::nullopt;
  VS_FIXEDFILEINFO* info = nullptr;
  UINT length = 0;
  // The root query answers the fixed part, and a length shorter than the struct is refused, so its
  // fields are never read past what Windows returned.
  if (!VerQueryValueA(block.bytes_.data(), "\\", reinterpret_cast<void**>(&info), &length) ||
      info == nullptr || length < sizeof(VS_FIXEDFILEINFO)) {
    return std::nullopt;
  }
  block.fileVersion_ = Parts(info->dwFileVersionMS, info->dwFileVersionLS);
  block.productVersion_ = Parts(info->dwProductVersionMS, info->dwProductVersionLS);
  return block;
}

std::optional<std::string> VersionBlock::Text(std::string_view name) {
  // The texts live in a block named after the first language and code page listed.
  struct Translation {
    WORD language;
    WORD codePage;
  };
  Translation* translations = nullptr;
  UINT length = 0;
  if (!VerQueryValueA(bytes_.data(), "\\VarFileInfo\\Translation",
                      reinterpret_cast<void**>(&translations), &length) ||
      translations == nullptr || length < sizeof(Translation)) {
    return std::nullopt;
  }
  char query[96];
  // The block name is language and then code page, four lowercase hex digits each. %.*s bounds the
  // name by its size because a string_view need not end in a null.
  std::snprintf(query, sizeof query, "\\StringFileInfo\\%04x%04x\\%.*s",
                translations[0].language, translations[0].codePage,
                static_cast<int>(name.size()), name.data());
  char* text = nullptr;
  UINT chars = 0;
  if (!VerQueryValueA(bytes_.data(), query, reinterpret_cast<void**>(&text), &chars) ||
      text == nullptr) {
    return std::nullopt;
  }
  return std::string(text);
}

}  // namespace qvt::platform
