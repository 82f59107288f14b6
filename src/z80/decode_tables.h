// The decoding tables, one per prefix, each compiled into the Form of every
// operation byte; each lives in its own file.
#pragma once

#include "z80/decode_rows.h"

namespace quarnel {

// unprefixed_table.cpp; visible here so that the decoder's common case, a
// byte without prefix, is decided where it is called.
extern const FormTable kUnprefixedForms;
inline const FormTable& UnprefixedForms() { return kUnprefixedForms; }
const FormTable& CbForms();                             // cb_table.cpp
const FormTable& EdForms();                             // ed_table.cpp
const FormTable& IndexForms(IndexRegister index);       // index_table.cpp: DD (IX) and FD (IY)
const FormTable& IndexedBitForms(IndexRegister index);  // indexed_bit_table.cpp: DD CB d op and FD CB d op

}  // namespace quarnel
