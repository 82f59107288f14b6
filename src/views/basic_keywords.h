// The keyword tokens of AC1 BASIC.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>

#include "core/line_buffer.h"

namespace quarnel {

inline constexpr std::uint8_t kFirstToken = 0x80;
// Tokens 80h to D8h have keywords; D9h to FFh have none.
inline constexpr std::size_t kKeywordCount = 0xD9 - kFirstToken;

// The keywords of the tokens 80h to D8h, token = 80h + index.
inline constexpr std::string_view BasicKeywordTable[] = {
    "END",       // 80h
    "FOR",       // 81h
    "NEXT",      // 82h
    "DATA",      // 83h
    "INPUT",     // 84h
    "DIM",       // 85h
    "READ",      // 86h
    "LET",       // 87h
    "GOTO",      // 88h
    "RUN",       // 89h
    "IF",        // 8Ah
    "RESTORE",   // 8Bh
    "GOSUB",     // 8Ch
    "RETURN",    // 8Dh
    "REM",       // 8Eh
    "STOP",      // 8Fh
    "OUT",       // 90h
    "ON",        // 91h
    "NULL",      // 92h
    "WAIT",      // 93h
    "DEF",       // 94h
    "POKE",      // 95h
    "DOKE",      // 96h
    "AUTO",      // 97h
    "LINES",     // 98h
    "CLS",       // 99h
    "WIDTH",     // 9Ah
    "BYE",       // 9Bh
    "KEY",       // 9Ch
    "CALL",      // 9Dh
    "PRINT",     // 9Eh
    "CONT",      // 9Fh
    "LIST",      // A0h
    "CLEAR",     // A1h
    "CLOAD",     // A2h
    "CSAVE",     // A3h
    "NEW",       // A4h
    "TAB(",      // A5h
    "TO",        // A6h
    "FN",        // A7h
    "SPC(",      // A8h
    "THEN",      // A9h
    "NOT",       // AAh
    "STEP",      // ABh
    "+",         // ACh
    "-",         // ADh
    "*",         // AEh
    "/",         // AFh
    "^",         // B0h
    "AND",       // B1h
    "OR",        // B2h
    ">",         // B3h
    "=",         // B4h
    "<",         // B5h
    "SGN",       // B6h
    "INT",       // B7h
    "ABS",       // B8h
    "USR",       // B9h
    "FRE",       // BAh
    "INP",       // BBh
    "POS",       // BCh
    "SQR",       // BDh
    "RND",       // BEh
    "LN",        // BFh
    "EXP",       // C0h
    "COS",       // C1h
    "SIN",       // C2h
    "TAN",       // C3h
    "ATN",       // C4h
    "PEEK",      // C5h
    "DEEK",      // C6h
    "POINT",     // C7h
    "LEN",       // C8h
    "STR$",      // C9h
    "VAL",       // CAh
    "ASC",       // CBh
    "CHR$",      // CCh
    "LEFT$",     // CDh
    "RIGHT$",    // CEh
    "MID$",      // CFh
    "SET",       // D0h
    "RESET",     // D1h
    "RENUMBER",  // D2h
    "LOCATE",    // D3h
    "SOUND",     // D4h
    "INKEY",     // D5h
    "MODE",      // D6h
    "TRON",      // D7h
    "TROFF",     // D8h
};
static_assert(std::size(BasicKeywordTable) == kKeywordCount, "one keyword for every token from 80h to D8h");

// The keyword of a token, "?" for a token without one.
std::string_view KeywordText(std::uint8_t token);

// Appends the keyword of a token, "?" for a token without one; with
// blankAfterKeyword a blank follows, also behind "?". Not converted.
void KeywordForToken(std::uint8_t token, bool blankAfterKeyword, LineBuffer& line);

}  // namespace quarnel
