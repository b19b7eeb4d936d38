// Off Windows there are no functions that read a version resource.
#include "version_resource.h"

namespace qvt::host {

std::optional<VersionResource> ReadVersionResource(const std::string&) { return std::nullopt; }

}  // namespace qvt::host
