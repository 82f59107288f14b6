// Separator lines after the instructions that end a routine.
#pragma once

#include <cstddef>

#include "core/byte_view.h"

namespace quarnel {

// True when the instruction at offset is one after which a routine cannot go
// on: RET, JP (HL), JP nn, JP (IX), JP (IY), RETN (ED 45h only) or RETI.
bool EndsRoutine(ByteView bytes, std::size_t offset);

}  // namespace quarnel
