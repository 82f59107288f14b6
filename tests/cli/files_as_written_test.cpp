// quarnel-listing on files as PCs wrote them: addresses in names of every
// form, texts with any line end, and z80 headers whose type says what the
// data does not. Each row is a small file under its own name; the expected
// lines are written by hand, the CRCs are CRC-16/CCITT-FALSE of the bytes.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/listing_tool.h"
#include "platform/posix/posix_file_port.h"
#include "support/real_folder.h"

namespace quarnel {
namespace {

using Lines = std::vector<std::string>;

// How a run ends: its exit status and what it says on standard error.
struct Ending {
  int status;
  std::string err;
};
const Ending kListed{0, ""};

struct Row {
  const char* name;
  std::string bytes;
  std::vector<std::string> options;
  Lines lines;
  Ending ending;
};

// The hex dump of the one byte "A" (41h) from the address: the byte, 45
// blanks for the fifteen missing, one for the group gap, the column.
Lines DumpOfA(const std::string& address) {
  return {address + "h: 41 " + std::string(46, ' ') + "| A", " ", "Pr\303\274fsumme : CRC (SDLC) = B915"};
}

// A z80 header: load, end and start address, creator "AC1   " (blanks and all), type, name.
std::string Header(int load, int end, char type, const std::string& name) {
  std::string header;
  for (const int word : {load, end, load}) {
    header.push_back(static_cast<char>(word & 0xFF));
    header.push_back(static_cast<char>(word >> 8));
  }
  header += "AC1   ";
  header.push_back(type);
  header += "\323\323\323";
  header += name;
  header.resize(32, '\0');
  return header;
}

Lines HeaderBlock(const std::string& load, const std::string& end, char type, const std::string& name) {
  return {
      ";z80-Headerdaten:", ";AADR = " + load,          ";EADR = " + end,
      ";SADR = " + load,   ";CREA = AC1   ",           ";PTYP = " + std::string(1, type),
      ";NAME = " + name,   ";" + std::string(75, '-'),
  };
}

Lines Cat(Lines a, const Lines& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

std::string Repeated(const std::string& piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

// A BASIC line 10 "A" whose link reaches the zero link only behind four more
// bytes: the chain does not end behind a line's end byte, so no rule matches.
const std::string kLooseBasic("\001\141\012\000A\000XYZW\000\000", 12);

std::vector<Row> Rows() {
  const std::vector<std::string> hex = {"-v", "hex", "--oem"};
  const std::vector<std::string> text = {"--oem"};
  return {
      // Addresses in names.
      {"PROG_1800_1FFF_1800.BIN", "A", hex, DumpOfA("1800"), kListed},
      {"PROG_1800_1FFF.BIN", "A", hex, DumpOfA("1800"), kListed},
      {"FORTH-AC1  4000 5FFF 0000.BIN", "A", hex, DumpOfA("4000"), kListed},
      {"CPM64_FUA_E000_FCBF_F600.bin", "A", hex, DumpOfA("E000"), kListed},
      {"USB-CHECK_E000.BIN", "A", hex, DumpOfA("E000"), kListed},
      {"EDAS_4 Kaltstart_4000_544F_4000.bin", "A", hex, DumpOfA("4000"), kListed},
      {"A_B_C_D_E.BIN", "A", hex, DumpOfA("0000"), kListed},
      {"1984.TXT", "A", hex, DumpOfA("0000"), kListed},
      {"PIP.COM", "A", hex, DumpOfA("0100"), kListed},
      {"ED_D000.COM", "A", hex, DumpOfA("D000"), kListed},
      // Line ends.
      {"LF.TXT", "EINS\nZWEI\n", text, {"EINS", "ZWEI"}, kListed},
      {"CR.TXT", "ZEILE EINS\rZEILE ZWEI\r", text, {"ZEILE EINS", "ZEILE ZWEI"}, kListed},
      {"CRLF.TXT", "A\r\nB\r\n", text, {"A", "B"}, kListed},
      {"GEMISCHT.TXT", "A\r\nB\rC\nD", text, {"A", "B", "C", "D"}, kListed},
      {"LANG LF.TXT", Repeated("abcd\n", 1200), text, Lines(1200, "abcd"), kListed},
      {"ZU LANG.TXT", "AB\n" + std::string(4097, 'x') + "\nCD", text, {"AB"}, {1, "Fehler im Listing\n"}},
      {"TEXT.Z80", Header(0x1000, 0x1009, 'T', "NOTIZ") + "EINS\nZWEI\n", text,
       Cat(HeaderBlock("1000", "1009", 'T', "NOTIZ"), {"EINS", "ZWEI"}), kListed},
      // z80 headers whose type decides.
      {"PROG.Z80", Header(0x4000, 0x4000, 'M', "PROG") + "\311", text,
       Cat(HeaderBlock("4000", "4000", 'M', "PROG"),
           {";ORG 4000h", ";" + std::string(75, '-'), "4000h  C9           RET", ";" + std::string(75, '-')}),
       kListed},
      {"QUADRAT.Z80", Header(0x60F7, 0x6102, 'B', "QUADRAT") + kLooseBasic, text,
       Cat(HeaderBlock("60F7", "6102", 'B', "QUADRAT"), {"    10  A"}), kListed},
      {"B6000.Z80",
       Header(0x6000, 0x6102, 'B', "QUADRAT") + kLooseBasic,
       {"-i"},
       {"B6000.Z80", "Dateityp  : ???", "Pr\303\274fsumme : CRC (SDLC) = E2B0",
        "        0  1  2  3  4  5  6  7   8  9  A  B  C  D  E  F", "5 Zeilen"},
       kListed},
  };
}

std::string Joined(const Lines& lines) {
  std::string out;
  for (const std::string& line : lines) out += line + "\n";
  return out;
}

TEST(FilesAsWritten, NamesLineEndsAndHeaders) {
  testing::RealFolder folder("files-as-written");
  PosixFilePort files;
  for (const Row& row : Rows()) {
    SCOPED_TRACE(row.name);
    std::vector<std::string> args = row.options;
    args.push_back(folder.Write(row.name, row.bytes));
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(RunListingTool(args, files, out, err), row.ending.status);
    EXPECT_EQ(out.str(), Joined(row.lines));
    EXPECT_EQ(err.str(), row.ending.err);
  }
}

}  // namespace
}  // namespace quarnel
