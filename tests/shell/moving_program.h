// A small program that moves a block of itself with LDIR and runs it there,
// for the tests of the steering file's runs-at.
#pragma once

#include <cstdint>
#include <vector>

namespace quarnel {

// At 2000h: a program that copies its bytes from 200Eh on to 4000h (LDIR)
// and jumps there. Where it runs, the block counts down B digits, calls a
// routine behind a RET no path reaches, and jumps back to the start.
inline const std::vector<std::uint8_t> kMovingProgram = {
    0x21, 0x0E, 0x20,  // 2000h LD HL,200Eh
    0x11, 0x00, 0x40,  // 2003h LD DE,4000h
    0x01, 0x12, 0x00,  // 2006h LD BC,0012h
    0xED, 0xB0,        // 2009h LDIR
    0xC3, 0x00, 0x40,  // 200Bh JP 4000h
    0x06, 0x08,        // 200Eh, runs at 4000h: LD B,08h
    0x78,              // 2010h 4002h LD A,B
    0xD7,              // 2011h 4003h RST 10h
    0x10, 0xFC,        // 2012h 4004h DJNZ 4002h
    0xCD, 0x0C, 0x40,  // 2014h 4006h CALL 400Ch
    0x18, 0x01,        // 2017h 4009h JR 400Ch
    0xC9,              // 2019h 400Bh RET
    0x3E, 0x0D,        // 201Ah 400Ch LD A,0Dh
    0xD7,              // 201Ch 400Eh RST 10h
    0xC3, 0x00, 0x20,  // 201Dh 400Fh JP 2000h
};

}  // namespace quarnel
