/*
 * Off Windows no watcher starts, and the header answer is ignored.
 */
#include "operator.h"

namespace qvt::host {

struct Operator::Impl {};

Operator::Operator(OperatorAnswer /*headerAnswer*/) {}
Operator::~Operator() = default;

}  // namespace qvt::host
