/*
 * Loads the plug-in with the chosen export names and asks set 0 for its name. It then prints the
 * file version, the product version and the text entries of the plug-in's version resource, if it
 * has one.
 */
#include "plugin_info.h"

#include "plugin_loader.h"
#include "version_resource.h"

namespace qvt::host {
namespace {

// "1.0.0.0"
std::string VersionText(const std::array<std::uint16_t, 4>& version) {
  std::string text;
  for (const std::uint16_t part : version) {
    if (!text.empty()) text += '.';
    text += std::to_string(part);
  }
  return text;
}

}  // namespace

int PluginInfo(const std::string& pluginPath, bool decorated, std::ostream& out,
               std::ostream& err) {
  PluginLibrary library;
  std::string error;
  // Any failure, including a single missing export, prints the loader's message and gives exit
  // status 1.
  if (!library.Load(pluginPath, decorated, error)) {
    err << "qvt-host: " << error << '\n';
    return 1;
  }
  out << "plugin-info -> loaded\n";
  // getSetName can be called here because Load succeeds only when every export was found.
  const char* name = library.Api().getSetName(0);
  out << "GetSetName(0) -> \"" << (name == nullptr ? "" : name) << "\"\n";
  const auto resource = ReadVersionResource(pluginPath);
  if (!resource) {
    out << "version resource -> none\n";
  } else {
    out << "file version -> " << VersionText(resource->fileVersion) << '\n';
    out << "product version -> " << VersionText(resource->productVersion) << '\n';
    for (const auto& [key, text] : resource->texts) out << key << " -> \"" << text << "\"\n";
  }
  out.flush();
  return 0;
}

}  // namespace qvt::host
