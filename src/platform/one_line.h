// A host text as it is written into a line of one of the plug-in's files, a title or a file
// name: every control character (below 0x20, tab included) becomes a blank, so that one QSO is
// always one line. Where a line is matched again (removal), the text is mapped the same way.
#pragma once

#include <string>
#include <string_view>

namespace qvt::platform {

inline bool IsControl(char c) { return static_cast<unsigned char>(c) < 0x20; }

inline std::string OneLineText(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (IsControl(c)) c = ' ';
  }
  return out;
}

}  // namespace qvt::platform
