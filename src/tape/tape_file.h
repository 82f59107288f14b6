// What a recording holds: its files, each with its blocks as they were read,
// and the stretches of sound that are no file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quarnel::tape {

enum class TapeFormat {
  Ac1Standard,  // monitor 3.1 "S"
  BasicCsave,   // the BASIC interpreter's CSAVE
  Turbo,        // monitor 8 "K"
};

// A block of a file as read: at its own address, whether it was read well or not.
struct TapeBlock {
  std::uint16_t address = 0;
  std::vector<std::uint8_t> bytes;
  bool bad = false;      // checksum wrong, or cut short
  bool missing = false;  // never found: its bytes are zeros
  double time = 0;       // seconds from the recording's start
};

struct TapeFile {
  TapeFormat format = TapeFormat::Ac1Standard;
  std::string name;                  // as on tape, trailing blanks and zeros taken off; Windows-1252
  char type = 'M';                   // the z80 header's type: M for machine code, B for BASIC, Turbo's own letter
  std::uint16_t load = 0;            // the lowest address of a block
  std::uint16_t end = 0;             // the highest address, inclusive
  std::optional<std::uint16_t> run;  // only the standard format has one on tape
  std::vector<TapeBlock> blocks;     // in the order read
  bool complete = false;             // the file's end was read
  bool headerBad = false;            // Turbo: the name block's checksum was wrong
  double time = 0;                   // where its lead tone begins
  double endTime = 0;                // where its last block ends

  int BadBlockCount() const;
  // The bytes from load to end, every block at its own address; what no block
  // covers is 00h.
  std::vector<std::uint8_t> Image() const;
};

struct UnknownSignal {
  double time = 0;
};

struct TapeContents {
  std::vector<TapeFile> files;
  std::vector<UnknownSignal> unknown;  // in time order
  double seconds = 0;                  // the recording's length
};

// "FORMAT" column texts: "AC1", "BASIC", "Turbo".
const char* FormatName(TapeFormat format);

// A time on tape as minutes and seconds, "3:12"; "61:05" past an hour.
std::string FormatTapeTime(double seconds);

}  // namespace quarnel::tape
