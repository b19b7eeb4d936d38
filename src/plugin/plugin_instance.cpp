#include "plugin/plugin_instance.h"

namespace qvt::plugin {
namespace {

struct Instance {
  std::unique_ptr<Seams> seams = MakePlatformSeams();
  ContestState state{*seams};
};

// A plain pointer, so that no destructor of ours is left for the runtime to run when the
// library unloads or the process exits (see ReleaseInstanceAtUnload).
Instance* g_instance = nullptr;

Instance& TheInstance() {
  static Instance* const made = g_instance = new Instance;
  return *made;
}

}  // namespace

ContestState& State() { return TheInstance().state; }
Seams& PlatformSeams() { return *TheInstance().seams; }

void ReleaseInstanceAtUnload() {
  delete g_instance;
  g_instance = nullptr;
}

}  // namespace qvt::plugin
