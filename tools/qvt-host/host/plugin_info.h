// `qvt-host plugin-info`: loads the plug-in as the host does and tells which one it is (the
// name it gives and the version its file carries), so a downloaded QVT.dll can be checked.
#pragma once

#include <ostream>
#include <string>

namespace qvt::host {

// Exit status: 0 loaded (version resource or not), 1 the library could not be loaded.
int PluginInfo(const std::string& pluginPath, bool decorated, std::ostream& out,
               std::ostream& err);

}  // namespace qvt::host
