// The logs the benchmark program feeds, shared by its files: made once per size from the call
// list its main() reads, with the generator's fixed seed.
#pragma once

#include <cstddef>
#include <vector>

#include "log_generator.h"

namespace qvt::bench {

const std::vector<GeneratedQso>& GeneratedLog(std::size_t n);

}  // namespace qvt::bench
