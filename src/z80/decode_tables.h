// The decoding tables, one per prefix; each lives in its own file.
#pragma once

#include "z80/decode_rows.h"

namespace quarnel {

const DecodeTable& UnprefixedTable();  // unprefixed_table.cpp
const DecodeTable& CbTable();          // cb_table.cpp
const DecodeTable& EdTable();          // ed_table.cpp
const DecodeTable& IndexTable();       // index_table.cpp: DD and FD
const DecodeTable& IndexedBitTable();  // indexed_bit_table.cpp: DD CB d op and FD CB d op

}  // namespace quarnel
