// The z80 header in front of a file's data, listed as a block of its own.
#pragma once

#include <string>

#include "core/byte_view.h"
#include "core/listing.h"

namespace quarnel {

// The creator field, bytes 6 to 11: the six characters when each is printable
// (20h to 7Eh), else the two words in hex and " = CRC ?".
std::string CreatorField(ByteView header);

// Appends the eight lines of the block, made from the header bytes without any
// character conversion; the last is the separator line. Reads only the bytes
// the view holds, so a file cut short inside its header lists what it has.
void AppendZ80HeaderBlock(ByteView header, Listing& out);

}  // namespace quarnel
