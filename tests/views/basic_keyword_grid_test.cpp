// Every keyword token against the table as the BASIC's documentation lays it
// out, eight tokens a row: a second copy of the table, in another shape, so
// that one wrong or swapped entry in either shows.
#include <gtest/gtest.h>

#include <string>

#include "views/basic_keywords.h"

namespace quarnel {
namespace {

// clang-format off
constexpr const char* kGrid[][8] = {
    /* 80h */ {"END",   "FOR",   "NEXT",     "DATA",   "INPUT", "DIM",   "READ",   "LET"},
    /* 88h */ {"GOTO",  "RUN",   "IF",       "RESTORE", "GOSUB", "RETURN", "REM",  "STOP"},
    /* 90h */ {"OUT",   "ON",    "NULL",     "WAIT",   "DEF",   "POKE",  "DOKE",   "AUTO"},
    /* 98h */ {"LINES", "CLS",   "WIDTH",    "BYE",    "KEY",   "CALL",  "PRINT",  "CONT"},
    /* A0h */ {"LIST",  "CLEAR", "CLOAD",    "CSAVE",  "NEW",   "TAB(",  "TO",     "FN"},
    /* A8h */ {"SPC(",  "THEN",  "NOT",      "STEP",   "+",     "-",     "*",      "/"},
    /* B0h */ {"^",     "AND",   "OR",       ">",      "=",     "<",     "SGN",    "INT"},
    /* B8h */ {"ABS",   "USR",   "FRE",      "INP",    "POS",   "SQR",   "RND",    "LN"},
    /* C0h */ {"EXP",   "COS",   "SIN",      "TAN",    "ATN",   "PEEK",  "DEEK",   "POINT"},
    /* C8h */ {"LEN",   "STR$",  "VAL",      "ASC",    "CHR$",  "LEFT$", "RIGHT$", "MID$"},
    /* D0h */ {"SET",   "RESET", "RENUMBER", "LOCATE", "SOUND", "INKEY", "MODE",   "TRON"},
    /* D8h */ {"TROFF", nullptr, nullptr,    nullptr,  nullptr, nullptr, nullptr,  nullptr},
};
// clang-format on

TEST(BasicKeywordGrid, EveryTokenAsTheGridHasIt) {
  for (unsigned token = 0x80; token <= 0xFF; ++token) {
    const unsigned row = (token - 0x80) / 8;
    const char* const keyword = row < std::size(kGrid) ? kGrid[row][token % 8] : nullptr;
    EXPECT_EQ(KeywordText(static_cast<std::uint8_t>(token)), keyword != nullptr ? keyword : "?") << token;
  }
}

}  // namespace
}  // namespace quarnel
