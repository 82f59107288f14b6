// The two constant texts: the separator line of the z80 header block and of
// the reassembly, and the prefix of a printed line's wrapped remainder.
#pragma once

#include <string_view>

namespace quarnel {

// ";" and 75 "-" (76 characters).
std::string_view SeparatorLine();
// 31 blanks and "//" (33 characters).
std::string_view ContinuationPrefix();

}  // namespace quarnel
