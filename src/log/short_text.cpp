/*
 * Streams a ShortText by writing its viewed bytes, whether stored inline or on the heap.
 */
#include "log/short_text.h"

#include <ostream>

namespace qvt {

std::ostream& operator<<(std::ostream& out, const ShortText& text) { return out << text.View(); }

}  // namespace qvt
