#include "plugin/plugin_instance.h"

#include "reports/report_writer.h"

namespace qvt::plugin {
namespace {

struct Instance {
  std::unique_ptr<Seams> seams = MakePlatformSeams();
  ReportWriter reports;
  ContestState state{*seams, {}, &reports};
};

Instance& TheInstance() {
  static Instance instance;
  return instance;
}

}  // namespace

ContestState& State() { return TheInstance().state; }
Seams& PlatformSeams() { return *TheInstance().seams; }

}  // namespace qvt::plugin
