// Off Windows the plug-in opens no window: messages go to standard error.
#include <cstdio>

#include "plugin/plugin_instance.h"

namespace qvt::plugin {

std::unique_ptr<Seams> MakePlatformSeams() { return std::make_unique<ConsoleSeams>(); }

}  // namespace qvt::plugin

// Without windows no thread of ours outlives a call, so the state goes with the library.
__attribute__((destructor)) static void ReleaseStateAtUnload() {
  qvt::plugin::ReleaseInstanceAtUnload();
}
