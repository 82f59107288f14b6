// The dictionary of a FORTH: every word a header (a link to the header
// before it and the word's name) and a code field, the word that names the
// machine code that runs the word: the address right behind itself for a
// word of machine code (DEFW $+2), a routine shared by the words of a kind
// (the colon words' DOCOL, the constants' DOCON) else. A colon word's body
// is a list of code field addresses. Two shapes of header are known:
//   link, [count byte], name, code field    (the link names the header before)
//   [count byte], name, link, code field    (fig: the link names the name before)
// a name ending in its character with bit 7, or counted by the byte before it.
#pragma once

#include "z80/code_evidence.h"
#include "z80/program_flow.h"

namespace quarnel {

// Where at least two headers of machine-code words link to others of the
// same shape, the chain of links is followed through the whole dictionary:
// every link and code field is a table word (a code field's routine is
// traced), and every word of a body or of the data behind the last header
// that names a code field or a header is one too. Every header and every
// code field gets a label.
void FindForthWords(const ProgramFlow& flow, const EvidenceCandidates& candidates, Evidence& found);

}  // namespace quarnel
