// What the plug-in's windows share: where the settings live, the contest state they take their
// views from, and the two module-wide values every window that remembers its place uses. The
// library has one; window tests make their own. Used only on the windows' thread.
#pragma once

#include <windows.h>

#include <string>

namespace qvt {
class ContestState;
}

namespace qvt::windows {

struct WindowEnvironment {
  std::string settingsFile;
  ContestState* state = nullptr;
  // The position last read or written by any window that remembers its place.
  POINT lastSavedPos{0, 0};
  // 1: the multiplier windows open topmost.
  int windowsOnTop = 0;
};

}  // namespace qvt::windows
