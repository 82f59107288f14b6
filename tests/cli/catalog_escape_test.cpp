// The catalogue's fields with every byte 00h to FFh in them: the TSV keeps one
// row a line and thirteen fields a row, the JSON loads in Python's own
// reader and gives back each text as Python decodes the bytes.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli/catalog.h"
#include "cli/listing_tool.h"
#include "platform/posix/posix_file_port.h"
#include "shell/cp1252.h"
#include "support/real_folder.h"

namespace quarnel {
namespace {

using testing::RealFolder;

constexpr std::size_t kFields = 13;

// Rows whose path is "p", the byte and "q", and whose z80 name is "n", the
// byte and "m", and whose type is the byte: one row per byte value.
std::vector<CatalogRow> RowsOfEveryByte() {
  std::vector<CatalogRow> rows;
  for (unsigned b = 0; b < 256; ++b) {
    const char byte = static_cast<char>(b);
    CatalogRow row;
    row.path = std::string("p") + byte + "q";
    row.size = 40;
    row.header = Z80HeaderFields{std::string("n") + byte + "m", byte, 0x2000, 0x2007, 0x2000};
    row.startAddress = 0x2000;
    row.kind = FileKind::KindCode;
    rows.push_back(row);
  }
  return rows;
}

std::string Catalogue(const std::vector<CatalogRow>& rows, CatalogFormat format) {
  std::ostringstream text;
  StreamOutput out(text);
  CatalogWriter writer(format, out);
  for (const CatalogRow& row : rows) writer.Row(row);
  writer.End();
  return text.str();
}

std::vector<std::string> Split(const std::string& text, char at) {
  std::vector<std::string> parts(1);
  for (const char c : text) {
    if (c == at) {
      parts.emplace_back();
    } else {
      parts.back().push_back(c);
    }
  }
  return parts;
}

// What a TSV field shows of one byte: the three line-breaking ones by name,
// the other controls by number, ASCII as it is, a high byte as its UTF-8
// (name, type) or as the replacement character (a path, where a lone high
// byte is no UTF-8).
std::string TsvOfByte(unsigned b, const std::string& highForm) {
  if (b == '\t') return "\\t";
  if (b == '\n') return "\\n";
  if (b == '\r') return "\\r";
  if (b < 0x20 || b == 0x7F) {
    char number[8];
    std::snprintf(number, sizeof number, "\\x%02X", b);
    return number;
  }
  if (b < 0x80) return std::string(1, static_cast<char>(b));
  return highForm;
}

TEST(CatalogEscapes, TsvKeepsOneRowALineForEveryByte) {
  const std::vector<CatalogRow> rows = RowsOfEveryByte();
  const std::string tsv = Catalogue(rows, CatalogFormat::Tsv);
  ASSERT_EQ(tsv.back(), '\n');
  std::vector<std::string> lines = Split(tsv.substr(0, tsv.size() - 1), '\n');
  ASSERT_EQ(lines.size(), 1 + rows.size());
  for (unsigned b = 0; b < 256; ++b) {
    const std::string& line = lines[1 + b];
    for (const char c : line) ASSERT_FALSE(static_cast<unsigned char>(c) < 0x20 && c != '\t') << b << ": " << line;
    const std::vector<std::string> fields = Split(line, '\t');
    ASSERT_EQ(fields.size(), kFields) << b << ": " << line;
    EXPECT_EQ(fields[0], "p" + TsvOfByte(b, "\357\277\275") + "q") << b;
    const std::string shown = Cp1252ToUtf8(std::string(1, static_cast<char>(b)));
    EXPECT_EQ(fields[3], "n" + TsvOfByte(b, shown) + "m") << b;
    EXPECT_EQ(fields[4], TsvOfByte(b, shown)) << b;
  }
}

// What both checks below begin with: the rows as Python reads the JSON, and
// the character of a byte in Windows-1252, whose five undefined bytes are kept
// as the C1 controls of the same value.
constexpr char kJsonRowsInPython[] = R"(
import json, sys
rows = json.load(open(sys.argv[1], encoding="utf-8"))
def cp1252(b):
    return chr(b) if b in (0x81, 0x8D, 0x8F, 0x90, 0x9D) else bytes([b]).decode("cp1252")
wrong = []
)";

// Python decodes what the program wrote; it knows the bytes each row came
// from, and says which rows it reads otherwise.
constexpr char kJsonCheck[] = R"(
for row in rows:
    b = int(row["crc"], 16)
    if row["path"] != (b"p" + bytes([b]) + b"q").decode("utf-8", errors="replace"):
        wrong.append("path %02X %r" % (b, row["path"]))
    if row["z80_name"] != "n" + cp1252(b) + "m" or row["z80_type"] != cp1252(b):
        wrong.append("name %02X %r %r" % (b, row["z80_name"], row["z80_type"]))
    if row["size"] != 40 or row["z80_header"] is not True or row["error"] is not None:
        wrong.append("fields %02X %r" % (b, row))
print(len(rows), "rows", wrong)
)";

std::string RunPython(const std::filesystem::path& script, const std::filesystem::path& argument) {
  const std::string command = "/usr/bin/python3 '" + script.string() + "' '" + argument.string() + "' 2>&1";
  FILE* const pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return "(python3 did not start)";
  std::string output;
  char buffer[4096];
  while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
  ::pclose(pipe);
  return output;
}

std::filesystem::path WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

TEST(CatalogEscapes, JsonOfEveryByteLoadsInPython) {
  RealFolder folder("catalog-json");
  std::vector<CatalogRow> rows = RowsOfEveryByte();
  // The CRC field tells Python which byte the row holds.
  for (std::size_t b = 0; b < rows.size(); ++b) rows[b].crc = static_cast<std::uint16_t>(b);
  const auto json = WriteFile(folder.Path() / "catalog.json", Catalogue(rows, CatalogFormat::Json));
  const auto script = WriteFile(folder.Path() / "check.py", std::string(kJsonRowsInPython) + kJsonCheck);
  EXPECT_EQ(RunPython(script, json), "256 rows []\n");
}

// Files named with every byte but 00h and "/", each with a z80 header whose
// name holds the byte: a row for each, in a line of its own, read back by
// Python from the JSON.
constexpr char kFolderCheck[] = R"(
for row in rows:
    b = int(row["z80_load"], 16) - 0x2000
    name = row["path"].rsplit("/", 1)[1]
    if name != (b"f" + bytes([b])).decode("utf-8", errors="replace"):
        wrong.append("path %02X %r" % (b, name))
    # The name without the blanks that pad it.
    if row["z80_name"] != ("N" + cp1252(b)).strip(" ") or row["kind"] != "MC-Programm":
        wrong.append("name %02X %r" % (b, row))
    # Dump and reassembly begin at the load address, not at the start address.
    fields = (row["z80_end"], row["z80_start"], row["start_address"])
    if fields != ("20%02X" % ((b + 3) % 256), "21%02X" % b, "20%02X" % b):
        wrong.append("addresses %02X %r" % (b, fields))
print(len(rows), "rows", wrong)
)";

TEST(CatalogEscapes, FilesNamedWithEveryByte) {
  RealFolder folder("catalog-bytes");
  const std::filesystem::path files = folder.Path() / "files";
  std::filesystem::create_directory(files);
  std::size_t count = 0;
  for (unsigned b = 1; b < 256; ++b) {
    if (b == '/') continue;
    // AADR 2000h + b, EADR, SADR 2100h + b, creator, type, the mark, the name; then RST 18h, 0Ch, RET.
    std::string header = {static_cast<char>(b), 0x20, static_cast<char>(b + 3), 0x20, static_cast<char>(b), 0x21};
    header += "QUARNLM\323\323\323N";
    header.push_back(static_cast<char>(b));
    header.resize(32, '\0');
    WriteFile(files / (std::string("f") + static_cast<char>(b)), header + "\337\014\311");
    ++count;
  }
  PosixFilePort port;
  std::ostringstream tsv;
  std::ostringstream err;
  ASSERT_EQ(RunListingTool({"--catalog", files.string()}, port, tsv, err), 0) << err.str();
  const std::vector<std::string> lines = Split(tsv.str(), '\n');
  ASSERT_EQ(lines.size(), 1 + count + 1);  // the header, a row per file, nothing behind the last LF
  EXPECT_EQ(lines.back(), "");
  for (std::size_t i = 1; i <= count; ++i) EXPECT_EQ(Split(lines[i], '\t').size(), kFields) << lines[i];

  std::ostringstream json;
  ASSERT_EQ(RunListingTool({"--catalog", "--format", "json", files.string()}, port, json, err), 0) << err.str();
  const auto jsonFile = WriteFile(folder.Path() / "catalog.json", json.str());
  const auto script = WriteFile(folder.Path() / "check.py", std::string(kJsonRowsInPython) + kFolderCheck);
  EXPECT_EQ(RunPython(script, jsonFile), std::to_string(count) + " rows []\n");
}

}  // namespace
}  // namespace quarnel
