// Every operation byte of every prefix decoded by the reassembler and by
// z80dasm, an independent disassembler: the same instruction, the same
// operands and the same length. The two write some instructions their own
// way; the normal form below takes each spelling to one, and the ones the
// listing's rules spell on purpose otherwise are named where they are mapped.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include "z80/reassembly_support.h"

namespace quarnel::testing {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Every instruction is placed at the start of eight bytes, the rest NOPs, so
// that the two stay in step whatever either makes of an instruction.
constexpr std::size_t kStride = 8;
constexpr std::uint16_t kOrigin = 0x2000;

std::vector<Bytes> EveryOperation() {
  std::vector<Bytes> all;
  for (unsigned op = 0; op < 256; ++op) {
    const auto b = static_cast<std::uint8_t>(op);
    if (b == 0xCB || b == 0xDD || b == 0xED || b == 0xFD) continue;
    // RST 18h is followed by a text, of one byte here.
    all.push_back(b == 0xDF ? Bytes{b, 0xC1} : Bytes{b, 0x05, 0x20});
  }
  for (unsigned op = 0; op < 256; ++op) {
    const auto b = static_cast<std::uint8_t>(op);
    all.push_back({0xCB, b});
    all.push_back({0xED, b, 0x05, 0x20});
    for (const std::uint8_t index : {std::uint8_t{0xDD}, std::uint8_t{0xFD}}) {
      all.push_back({index, b, 0xFB, 0x20});  // a negative displacement
      all.push_back({index, 0xCB, 0x05, b});
    }
  }
  return all;
}

// z80dasm's text of each instruction by its address; the forms it calls
// illegal (a "defb") are left out.
std::map<unsigned, std::string> Z80dasmLines(const Bytes& bytes) {
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("quarnel-z80dasm-" + std::to_string(::getpid()) + ".bin");
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Undocumented instructions too (-u), each line ending in its address (-a), from 2000h (-g).
  const std::string command = "z80dasm -u -a -g 0x2000 '" + file.string() + "' 2>/dev/null";
  std::string output;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    ::pclose(pipe);
  }
  std::filesystem::remove(file);
  std::map<unsigned, std::string> lines;
  std::istringstream in(output);
  static const std::regex kLine(R"(^\t([^;]*?)\s*;([0-9a-f]{4})\s*$)");
  for (std::string line; std::getline(in, line);) {
    std::smatch match;
    if (!std::regex_match(line, match, kLine) || match[1].str().rfind("defb", 0) == 0) continue;
    lines[static_cast<unsigned>(std::stoul(match[2].str(), nullptr, 16))] = match[1].str();
  }
  return lines;
}

// Hex numbers ("05h", "fbh", "0c3h", "2005h") as decimal, and plain ones ("0", "38") as they are.
std::string NumbersAsDecimal(const std::string& text) {
  static const std::regex kHex(R"(\b([0-9a-f]+)h\b)");
  std::string out;
  auto last = text.cbegin();
  for (std::sregex_iterator it(text.begin(), text.end(), kHex), end; it != end; ++it) {
    out.append(last, (*it)[0].first);
    out += std::to_string(std::stoul((*it)[1].str(), nullptr, 16));
    last = (*it)[0].second;
  }
  out.append(last, text.cend());
  return out;
}

std::string Collapsed(std::string text) {
  text = std::regex_replace(text, std::regex(R"(\s+)"), " ");
  text = std::regex_replace(text, std::regex(R"(^ | $)"), "");
  return text;
}

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The listing's text in the normal form.
std::string ListingNormal(const std::string& mnemonic) {
  std::string text = Collapsed(Lower(mnemonic));
  text = std::regex_replace(text, std::regex("^ex af/af'$"), "ex af,af'");
  // A conditional JR writes its condition and distance apart: "JR NZ +7".
  text = std::regex_replace(text, std::regex(R"(^jr (nz|z|nc|c) )"), "jr $1,");
  return NumbersAsDecimal(text);
}

// z80dasm's text in the normal form.
std::string Z80dasmNormal(const std::string& line) {
  std::string text = Collapsed(line);
  text = std::regex_replace(text, std::regex(R"(\$([+-]))"), "$1");  // "jr $+7": the distance from the instruction
  text = std::regex_replace(text, std::regex(R"(^sli )"), "sll ");
  text = std::regex_replace(text, std::regex(R"(^in f,\(c\)$)"), "in (c)");
  // An indexed bit operation that copies its result to a register: the
  // listing writes the load first, and names the register from the IX
  // table whatever the prefix ("LD IXH, SLA (IY-2)" in its rules). A BIT
  // copies nothing, and the listing names no register for it.
  static const std::regex kCopy(R"(^(.*) & ld ([bcdehla]),\(i[xy][+-][0-9a-f]+h\)$)");
  std::smatch copy;
  if (std::regex_match(text, copy, kCopy)) {
    const std::string reg = copy[2] == "h" ? "ixh" : copy[2] == "l" ? "ixl" : copy[2].str();
    text = copy[1].str().rfind("bit ", 0) == 0 ? copy[1].str() : "ld " + reg + ", " + copy[1].str();
  }
  // Displacements too: "(ix-005h)" as the listing's "(IX-5)".
  return NumbersAsDecimal(text);
}

TEST(Z80dasmReference, EveryOperationAsZ80dasmDecodesIt) {
  const std::vector<Bytes> operations = EveryOperation();
  Bytes bytes;
  for (const Bytes& operation : operations) {
    Bytes slot = operation;
    slot.resize(kStride, 0x00);
    bytes.insert(bytes.end(), slot.begin(), slot.end());
  }
  const std::map<unsigned, std::string> theirs = Z80dasmLines(bytes);
  ASSERT_GT(theirs.size(), operations.size()) << "z80dasm gave too few lines";

  // The listing's instruction lines by address: the mnemonic from column 20 to the comment.
  std::map<unsigned, std::string> ours;
  for (const std::string& line : BodyOf(bytes, {.address = kOrigin})) {
    if (line.size() < 20 || line[4] != 'h') continue;
    std::string mnemonic = line.substr(20);
    mnemonic = mnemonic.substr(0, mnemonic.find(';'));
    ours[static_cast<unsigned>(std::stoul(line.substr(0, 4), nullptr, 16))] = mnemonic;
  }

  std::size_t compared = 0;
  for (std::size_t i = 0; i < operations.size(); ++i) {
    const auto address = static_cast<unsigned>(kOrigin + i * kStride);
    const auto theirLine = theirs.find(address);
    const auto ourLine = ours.find(address);
    if (theirLine == theirs.end()) continue;  // z80dasm calls it illegal
    ASSERT_NE(ourLine, ours.end()) << HexOf(operations[i]);
    if (ourLine->second.find_first_not_of(' ') == std::string::npos) continue;  // the listing's undefined prefix
    EXPECT_EQ(ListingNormal(ourLine->second), Z80dasmNormal(theirLine->second))
        << HexOf(operations[i]) << ": " << ourLine->second << " / " << theirLine->second;
    // The same length: both go on at the same next instruction.
    const auto ourNext = ours.upper_bound(address);
    const auto theirNext = theirs.upper_bound(address);
    if (ourNext != ours.end() && theirNext != theirs.end()) {
      EXPECT_EQ(ourNext->first, theirNext->first) << HexOf(operations[i]) << ": " << ourLine->second;
    }
    ++compared;
  }
  EXPECT_GT(compared, 1000U);
}

}  // namespace
}  // namespace quarnel::testing
