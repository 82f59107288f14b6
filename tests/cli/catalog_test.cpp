// quarnel-listing --catalog on folders of real files. The expected rows are
// written by hand; the CRCs are CRC-16/CCITT-FALSE of the bytes written.
#include "cli/catalog.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <sstream>

#include "cli/listing_tool.h"
#include "platform/posix/posix_file_port.h"
#include "support/real_folder.h"

namespace quarnel {
namespace {

using testing::RealFolder;

struct Outcome {
  int status;
  std::string out;
  std::string err;
};

Outcome RunTool(const std::vector<std::string>& args) {
  PosixFilePort files;
  std::ostringstream out;
  std::ostringstream err;
  const int status = RunListingTool(args, files, out, err);
  return {status, out.str(), err.str()};
}

const char kTsvHeader[] =
    "path\tsize\tz80_header\tz80_name\tz80_type\tz80_load\tz80_end\tz80_start\tstart_address\tkind_code\tkind\tcrc\t"
    "error\n";

// RST 18h, clear screen, RET: machine code; its name gives 1800h.
const std::string kCode = "\337\014\311";
// A z80 header for 3000h to 300Dh, creator QUARNL, type M, name PIEP; the same code behind it.
const std::string kHeader = std::string("\000\060\015\060\000\060QUARNLM\323\323\323PIEP", 20) + std::string(12, '\0');

std::vector<std::string> Paths(const std::vector<CatalogEntry>& entries) {
  std::vector<std::string> paths;
  for (const CatalogEntry& entry : entries) paths.push_back(entry.path);
  return paths;
}

TEST(CatalogEntries, FilesAsGivenFoldersInNameOrderWithoutFollowingLinkedFolders) {
  RealFolder folder("catalog-walk");
  const std::string root = folder.Path().string();
  std::filesystem::create_directories(folder.Path() / "a" / "empty");
  folder.Write("a/z.txt", "Z");
  folder.Write("A.TXT", "A");
  folder.Write("b.bin", "B");
  folder.Write(".hidden", "H");
  std::filesystem::create_directory_symlink(folder.Path() / "a", folder.Path() / "link");
  std::filesystem::create_symlink(folder.Path() / "A.TXT", folder.Path() / "f-link");
  ASSERT_EQ(::mkfifo((folder.Path() / "fifo").c_str(), 0600), 0);

  EXPECT_EQ(Paths(CatalogEntries({root + "/b.bin", root})),
            (std::vector<std::string>{root + "/b.bin", root + "/.hidden", root + "/A.TXT", root + "/a/z.txt",
                                      root + "/b.bin", root + "/f-link", root + "/fifo"}));
  // A folder named on the command line is taken even through a link.
  EXPECT_EQ(Paths(CatalogEntries({root + "/link"})), std::vector<std::string>{root + "/link/z.txt"});
}

TEST(Catalog, RowsOfLoadedAndFailedFilesAsTsv) {
  RealFolder folder("catalog-tsv");
  const std::string root = folder.Path().string();
  folder.Write("PROG_1800_1FFF_1800.BIN", kCode);
  folder.Write("PIEP.Z80", kHeader + kCode);
  folder.Write("LONG.BIN", std::string(65537, 'A'));
  ASSERT_EQ(::mkfifo((folder.Path() / "PIPE").c_str(), 0600), 0);

  const Outcome run = RunTool({"--catalog", root, root + "/MISSING.BIN"});
  EXPECT_EQ(run.status, 1) << "a file failed";
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out, std::string(kTsvHeader) + root +
                         "/LONG.BIN\t65537\t\t\t\t\t\t\t\t\t\t\tDatei zu lang (max. 64KB)!\n" + root +
                         "/PIEP.Z80\t35\ttrue\tPIEP\tM\t3000\t300D\t3000\t3000\t8\tMC-Programm\t04B5\t\n" + root +
                         "/PIPE\t\t\t\t\t\t\t\t\t\t\t\tDer Name bezeichnet keine gewöhnliche Datei.\n" + root +
                         "/PROG_1800_1FFF_1800.BIN\t3\tfalse\t\t\t\t\t\t1800\t8\tMC-Programm\t8831\t\n" + root +
                         "/MISSING.BIN\t\t\t\t\t\t\t\t\t\t\t\tDie Datei wurde nicht gefunden.\n");
}

TEST(Catalog, JsonHasTheSameFieldsAndNullWhereTsvIsEmpty) {
  RealFolder folder("catalog-json");
  const std::string code = folder.Write("PROG_1800_1FFF_1800.BIN", kCode);
  const std::string header = folder.Write("PIEP.Z80", kHeader + kCode);
  const Outcome run = RunTool({"--catalog", "--format", "json", code, header});
  EXPECT_EQ(run.status, 0) << "every file loaded";
  EXPECT_EQ(run.out, "[\n  {\"path\": \"" + code +
                         "\", \"size\": 3, \"z80_header\": false, \"z80_name\": null, \"z80_type\": null, "
                         "\"z80_load\": null, \"z80_end\": null, \"z80_start\": null, \"start_address\": \"1800\", "
                         "\"kind_code\": 8, \"kind\": \"MC-Programm\", \"crc\": \"8831\", \"error\": null},\n"
                         "  {\"path\": \"" +
                         header +
                         "\", \"size\": 35, \"z80_header\": true, \"z80_name\": \"PIEP\", \"z80_type\": \"M\", "
                         "\"z80_load\": \"3000\", \"z80_end\": \"300D\", \"z80_start\": \"3000\", "
                         "\"start_address\": \"3000\", \"kind_code\": 8, \"kind\": \"MC-Programm\", \"crc\": \"04B5\", "
                         "\"error\": null}\n]\n");
  EXPECT_EQ(RunTool({"--catalog", "--format=json", (folder.Path() / "MISSING").string()}).out,
            "[\n  {\"path\": \"" + (folder.Path() / "MISSING").string() +
                "\", \"size\": null, \"z80_header\": null, \"z80_name\": null, \"z80_type\": null, \"z80_load\": null, "
                "\"z80_end\": null, \"z80_start\": null, \"start_address\": null, \"kind_code\": null, \"kind\": null, "
                "\"crc\": null, \"error\": \"Die Datei wurde nicht gefunden.\"}\n]\n");
  RealFolder empty("catalog-empty");
  EXPECT_EQ(RunTool({"--catalog", "--format", "json", empty.Path().string()}).out, "[]\n");
  EXPECT_EQ(RunTool({"--catalog", empty.Path().string()}).out, kTsvHeader);
}

// Names from z80 headers are Windows-1252 and may hold anything; paths may be
// any bytes. The output stays UTF-8, one row a line.
TEST(Catalog, FieldsAreEscapedAndUtf8) {
  RealFolder folder("catalog-escape");
  const std::string root = folder.Path().string();
  // Type tab, name A"B\Ä and 01h; the data "SCH" starts itself.
  const std::string header =
      std::string("\000\040\017\040\000\040QUARNL\t\323\323\323A\"B\\\304\001", 22) + std::string(10, '\0');
  const std::string tabbed = folder.Write("TAB\tNAME.Z80", header + "SCH");
  folder.Write("bad\377.txt", "Hallo\r\n");

  EXPECT_EQ(RunTool({"--catalog", root}).out,
            std::string(kTsvHeader) + root +
                "/TAB\\tNAME.Z80\t35\ttrue\tA\"B\\\303\204\\x01\t\\t\t2000\t200F\t2000\t2000\t7\tMC-Programm mit "
                "SCH-Autostart\tF2FB\t\n" +
                root + "/bad\357\277\275.txt\t7\tfalse\t\t\t\t\t\t0000\t1\tTextdatei, normal\t416C\t\n");
  const std::string json = RunTool({"--catalog", "--format", "json", tabbed}).out;
  EXPECT_NE(json.find("\"path\": \"" + root + "/TAB\\u0009NAME.Z80\""), std::string::npos) << json;
  EXPECT_NE(json.find("\"z80_name\": \"A\\\"B\\\\\303\204\\u0001\", \"z80_type\": \"\\u0009\""), std::string::npos)
      << json;
}

// A file too long keeps its size; a z80 name loses the blanks it is padded with.
TEST(Catalog, SizeOfAFileTooLongAndTheZ80NameWithoutItsBlanks) {
  RealFolder folder("catalog-size-name");
  const std::string huge = folder.Write("HUGE.BIN", std::string(200000, 'A'));
  // Type M, name " FORTH" and ten blanks, code behind it.
  const std::string padded =
      folder.Write("FORTH.Z80", std::string("\000\100\002\100\000\100AC1   M\323\323\323 FORTH          ", 32) + kCode);
  const Outcome run = RunTool({"--catalog", "--format", "json", huge, padded});
  EXPECT_EQ(run.status, 1) << "a file failed";
  EXPECT_EQ(run.out,
            "[\n  {\"path\": \"" + huge +
                "\", \"size\": 200000, \"z80_header\": null, \"z80_name\": null, \"z80_type\": null, "
                "\"z80_load\": null, \"z80_end\": null, \"z80_start\": null, \"start_address\": null, "
                "\"kind_code\": null, \"kind\": null, \"crc\": null, \"error\": \"Datei zu lang (max. 64KB)!\"},\n"
                "  {\"path\": \"" +
                padded +
                "\", \"size\": 35, \"z80_header\": true, \"z80_name\": \"FORTH\", \"z80_type\": \"M\", "
                "\"z80_load\": \"4000\", \"z80_end\": \"4002\", \"z80_start\": \"4000\", "
                "\"start_address\": \"4000\", \"kind_code\": 8, \"kind\": \"MC-Programm\", \"crc\": \"5656\", "
                "\"error\": null}\n]\n");
}

TEST(Catalog, AFolderThatCannotBeReadIsARowOfItsOwn) {
  RealFolder folder("catalog-locked");
  const std::string root = folder.Path().string();
  std::filesystem::create_directory(folder.Path() / "closed");
  folder.Write("closed/X.BIN", kCode);
  std::filesystem::permissions(folder.Path() / "closed", std::filesystem::perms::none);
  const int result = testing::AsOrdinaryUser([&root] {
    const Outcome run = RunTool({"--catalog", root});
    const std::string want =
        std::string(kTsvHeader) + root + "/closed\t\t\t\t\t\t\t\t\t\t\t\tDer Zugriff wurde verweigert.\n";
    return run.status == 1 && run.out == want ? 0 : 1;
  });
  EXPECT_EQ(result, 0);
}

TEST(Catalog, OptionsOfTheCatalog) {
  const std::vector<std::vector<std::string>> bad = {
      {"--format", "json", "F"},
      {"--catalog", "--format", "xml", "F"},
      {"--catalog"},
  };
  for (const auto& args : bad) {
    const ParsedOptions parsed = ParseListingOptions(args);
    EXPECT_FALSE(parsed.options) << args[0] << " " << args.size();
    EXPECT_FALSE(parsed.error.empty());
  }
  const ParsedOptions many = ParseListingOptions({"--catalog", "A", "B", "--format", "json", "C"});
  ASSERT_TRUE(many.options) << many.error;
  EXPECT_EQ(many.options->catalogPaths, (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(many.options->format, CatalogFormat::Json);
}

}  // namespace
}  // namespace quarnel
