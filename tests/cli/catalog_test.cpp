// quarnel-listing --catalog on folders of real files. The expected rows are
// written by hand; the CRCs are CRC-16/CCITT-FALSE of the bytes written.
#include "cli/catalog.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "cli/listing_tool.h"
#include "platform/posix/posix_file_port.h"
#include "support/real_folder.h"
#include "tool_run.h"

namespace quarnel {
namespace {

using testing::Outcome;
using testing::RealFolder;
using testing::RunTool;

// Thirteen columns, so a row has twelve tabs. A file that fails fills just the first and the last,
// which is why its path is followed by twelve tabs and then the message.
const char kTsvHeader[] =
    "path\tsize\tz80_header\tz80_name\tz80_type\tz80_load\tz80_end\tz80_start\tstart_address\tkind_code\tkind\tcrc\t"
    "error\n";

// RST 18h, clear screen, RET: machine code; its name gives 1800h.
const std::string kCode = "\337\014\311";
// A z80 header for 3000h to 300Dh, creator QUARNL, type M, name PIEP; the same code behind it.
const std::string kHeader = std::string("\000\060\015\060\000\060QUARNLM\323\323\323PIEP", 20) + std::string(12, '\0');

// Reduces the entries to their paths, so that a comparison shows order and selection alone.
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

  PosixFilePort files;
  EXPECT_EQ(Paths(CatalogEntries({root + "/b.bin", root}, files)),
            (std::vector<std::string>{root + "/b.bin", root + "/.hidden", root + "/A.TXT", root + "/a/z.txt",
                                      root + "/b.bin", root + "/f-link", root + "/fifo"}));
  // A folder named on the command line is taken even through a link.
  EXPECT_EQ(Paths(CatalogEntries({root + "/link"}, files)), std::vector<std::string>{root + "/link/z.txt"});
}

// A folder given with its separator at the end gets no second one before its
// files. A backslash is no separator here: a folder whose name ends in one
// is joined to its files by a slash like any other.
TEST(CatalogEntries, APathNamesTheFileWhateverTheFoldersNameEndsIn) {
  RealFolder folder("catalog-join");
  const std::string root = folder.Path().string();
  std::filesystem::create_directories(folder.Path() / "x\\");
  folder.Write("A.BIN", "A");
  folder.Write("x\\/C.BIN", "C");

  PosixFilePort files;
  const std::vector<std::string> inRoot = {root + "/A.BIN", root + "/x\\/C.BIN"};
  EXPECT_EQ(Paths(CatalogEntries({root}, files)), inRoot);
  EXPECT_EQ(Paths(CatalogEntries({root + "/"}, files)), inRoot);
  EXPECT_EQ(Paths(CatalogEntries({root + "/x\\"}, files)), std::vector<std::string>{root + "/x\\/C.BIN"});
  EXPECT_EQ(Paths(CatalogEntries({root + "/x\\/"}, files)), std::vector<std::string>{root + "/x\\/C.BIN"});
  for (const std::string& path : Paths(CatalogEntries({root + "/"}, files))) {
    EXPECT_TRUE(std::filesystem::is_regular_file(path)) << path;
  }
  // An empty name is no folder: a row of its own that says the file is not there.
  const Outcome run = RunTool({"--catalog", ""});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, std::string(kTsvHeader) + std::string(12, '\t') + "Die Datei wurde nicht gefunden.\n");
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
  // Size and kind_code are plain numbers and z80_header is a boolean, while addresses and the CRC
  // are strings of four hex digits, which keeps leading zeros as in "04B5".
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
  // For a file that cannot be loaded, every field but path and error is null, z80_header included:
  // null means not known, false means looked at and not found.
  EXPECT_EQ(RunTool({"--catalog", "--format=json", (folder.Path() / "MISSING").string()}).out,
            "[\n  {\"path\": \"" + (folder.Path() / "MISSING").string() +
                "\", \"size\": null, \"z80_header\": null, \"z80_name\": null, \"z80_type\": null, \"z80_load\": null, "
                "\"z80_end\": null, \"z80_start\": null, \"start_address\": null, \"kind_code\": null, \"kind\": null, "
                "\"crc\": null, \"error\": \"Die Datei wurde nicht gefunden.\"}\n]\n");
  // A folder without files is no error. JSON still gives a complete, empty array, and TSV gives
  // its header line alone.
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
  // 22 bytes of header text and 10 zeros make the 32 bytes of a header; with "SCH" behind it the
  // file has 35.
  const std::string tabbed = folder.Write("TAB\tNAME.Z80", header + "SCH");
  folder.Write("bad\377.txt", "Hallo\r\n");

  // A raw tab in a path or name would shift the columns, so it is written as backslash and t, and
  // 01h as \x01. The quote and the backslash stay as they are in TSV. Ä is C4h in Windows-1252 and
  // becomes C3 84. The byte FFh in the second path is not valid UTF-8 and is replaced by U+FFFD,
  // written EF BF BD.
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

// A name fills its sixteen characters to the last, and the data behind the header is no part of it.
TEST(Catalog, AZ80NameOfAllSixteenCharacters) {
  RealFolder folder("catalog-sixteen");
  const std::string full =
      folder.Write("VOLL.Z80", std::string("\000\100\002\100\000\100AC1   M\323\323\323SECHZEHN ZEICHEN", 32) + kCode);
  const std::string json = RunTool({"--catalog", "--format", "json", full}).out;
  EXPECT_NE(json.find("\"z80_name\": \"SECHZEHN ZEICHEN\", \"z80_type\": \"M\""), std::string::npos) << json;
}

TEST(Catalog, AFolderThatCannotBeReadIsARowOfItsOwn) {
  RealFolder folder("catalog-locked");
  const std::string root = folder.Path().string();
  std::filesystem::create_directory(folder.Path() / "closed");
  folder.Write("closed/X.BIN", kCode);
  // The file has to be written first, since nothing can be created in the folder once its
  // permissions are gone.
  std::filesystem::permissions(folder.Path() / "closed", std::filesystem::perms::none);
  // Permission bits do not stop root, so the run needs an ordinary user for the folder to be
  // closed at all. The lambda sums up status and text in one number, 0 when both are as wanted.
  // The row carries the folder's own path, and X.BIN inside does not appear.
  const int result = testing::AsOrdinaryUser([&root] {
    const Outcome run = RunTool({"--catalog", root});
    const std::string want =
        std::string(kTsvHeader) + root + "/closed\t\t\t\t\t\t\t\t\t\t\t\tDer Zugriff wurde verweigert.\n";
    return run.status == 1 && run.out == want ? 0 : 1;
  });
  EXPECT_EQ(result, 0);
}

// Deeper than a path may be long (PATH_MAX, 4096 bytes): every level is
// listed, each file read relative to its folder.
TEST(Catalog, FoldersDeeperThanAPathMayBeLong) {
  RealFolder folder("catalog-deep");
  const std::string root = folder.Path().string();
  const std::string level(200, 'd');
  constexpr int kLevels = 30;  // some 6,000 bytes of path
  const int made = ::open(root.c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(made, 0);
  int at = made;
  std::string path = root;
  std::string want = kTsvHeader;
  for (int i = 0; i < kLevels; ++i) {
    ASSERT_EQ(::mkdirat(at, level.c_str(), 0755), 0);
    const int inner = ::openat(at, level.c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(inner, 0);
    if (at != made) ::close(at);
    at = inner;
    path += "/" + level;
    const int file = ::openat(at, "PROG_1800_1FFF_1800.BIN", O_WRONLY | O_CREAT, 0644);
    ASSERT_EQ(::write(file, kCode.data(), kCode.size()), static_cast<ssize_t>(kCode.size()));
    ::close(file);
  }
  // A folder's file before its folder, in name order ("P" before "d").
  std::string rowPath = root;
  for (int i = 0; i < kLevels; ++i) {
    rowPath += "/" + level;
    want += rowPath + "/PROG_1800_1FFF_1800.BIN\t3\tfalse\t\t\t\t\t\t1800\t8\tMC-Programm\t8831\t\n";
  }
  ASSERT_GT(path.size(), 4096u);
  const Outcome run = RunTool({"--catalog", root});
  EXPECT_EQ(run.status, 0) << run.err;
  // Compared whole, but not printed whole: a failure would print some 200 KB.
  EXPECT_TRUE(run.out == want) << "rows: " << std::count(run.out.begin(), run.out.end(), '\n') << ", "
                               << run.out.substr(run.out.size() > 400 ? run.out.size() - 400 : 0);
  // Removed from the bottom up, as no path reaches the lower levels.
  for (int i = kLevels; i > 0; --i) {
    ::unlinkat(at, "PROG_1800_1FFF_1800.BIN", 0);
    const int parent = ::openat(at, "..", O_RDONLY | O_DIRECTORY);
    ::close(at);
    at = parent;
    ::unlinkat(at, level.c_str(), AT_REMOVEDIR);
  }
  ::close(at);
  ::close(made);
}

// A link that leads round in a circle, given or found in a folder, is a row that says so.
TEST(Catalog, ALoopOfLinksIsARowThatSaysSo) {
  RealFolder folder("catalog-loop");
  const std::string root = folder.Path().string();
  std::filesystem::create_symlink("B.BIN", folder.Path() / "A.BIN");
  std::filesystem::create_symlink("A.BIN", folder.Path() / "B.BIN");
  std::filesystem::create_symlink("SELBST", folder.Path() / "SELBST");
  const std::string loop = "\t\t\t\t\t\t\t\t\t\t\t\tDie symbolischen Verkn\303\274pfungen bilden eine Schleife.\n";
  const Outcome run = RunTool({"--catalog", root, root + "/SELBST/X.BIN"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, std::string(kTsvHeader) + root + "/A.BIN" + loop + root + "/B.BIN" + loop + root + "/SELBST" +
                         loop + root + "/SELBST/X.BIN" + loop);
}

// --catalog -o writes the rows that would be printed into the file, as every save writes a file.
TEST(Catalog, WrittenToAFileUnderTheRulesOfEverySave) {
  RealFolder folder("catalog-output");
  const std::string root = folder.Path().string();
  const std::string code = folder.Write("PROG_1800_1FFF_1800.BIN", kCode);
  const std::string printed = RunTool({"--catalog", code}).out;
  const std::string fresh = (folder.Path() / "NEU.TSV").string();
  const std::string old = folder.Write("ALT.TSV", "alt");

  for (const std::string& target : {fresh, old}) {
    const Outcome run = RunTool({"--catalog", "-o", target, code});
    EXPECT_EQ(run.status, 0) << target << run.err;
    EXPECT_EQ(run.out, "") << "nothing printed";
    EXPECT_EQ(RealFolder::Read(target), printed);
  }
  EXPECT_EQ(RunTool({"--catalog", "--format", "json", "--output=" + fresh, code}).status, 0);
  EXPECT_EQ(RealFolder::Read(fresh), RunTool({"--catalog", "--format", "json", code}).out);

  struct Refusal {
    std::string target;
    std::string err;
  };
  const std::string created = "Dateierzeugung schlug fehl\n";
  const Refusal refusals[] = {
      {root, created + "Der Name bezeichnet einen Ordner.\n"},
      {root + "/FEHLT/K.TSV", created + "Der Ordner wurde nicht gefunden.\n"},
  };
  for (const Refusal& r : refusals) {
    const Outcome run = RunTool({"--catalog", "-o", r.target, code});
    EXPECT_EQ(run.status, 1) << r.target;
    EXPECT_EQ(run.err, r.err);
  }

  // Write-protected: refused, as the user nobody, and left as it was.
  if (::geteuid() == 0) {
    ASSERT_EQ(::chown(old.c_str(), testing::kNobody, testing::kNobody), 0);
  }
  ASSERT_EQ(::chmod(old.c_str(), 0444), 0);
  ASSERT_EQ(::chmod(root.c_str(), 0777), 0);
  EXPECT_EQ(testing::AsOrdinaryUser([&] {
              const Outcome run = RunTool({"--catalog", "-o", old, code});
              return run.status == 1 && run.err == created + "Die Datei ist schreibgesch\303\274tzt.\n" ? 0 : 1;
            }),
            0);
  EXPECT_EQ(RealFolder::Read(old), printed);

  // A disk too full (a file-size limit) for the catalogue.
  EXPECT_EQ(
      testing::WithFileSizeLimit(8,
                                 [&] {
                                   const Outcome run = RunTool({"--catalog", "-o", fresh, code});
                                   return run.status == 1 && run.err == "Schreiben der Datei fehlgeschlagen\n" ? 0 : 1;
                                 }),
      0);
  EXPECT_EQ(RealFolder::Read(fresh), RunTool({"--catalog", "--format", "json", code}).out);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), std::filesystem::directory_iterator()), 3)
      << "no temporary file left";
}

TEST(Catalog, OptionsOfTheCatalog) {
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  // Each option of a listing is refused with --catalog, rather than dropped without a word.
  const Case bad[] = {
      {{"--format", "json", "F"}, "--format gilt nur mit --catalog oder --tape"},
      {{"--catalog", "--format", "xml", "F"}, "--format erwartet tsv oder json, nicht 'xml'"},
      {{"--catalog"}, "keine Datei angegeben"},
      {{"--catalog", "--source", "F"}, "--source gilt nicht mit --catalog"},
      {{"--catalog", "F", "--analyse"}, "--analyse gilt nicht mit --catalog"},
      {{"--entry", "2000", "--catalog", "F"}, "--entry gilt nicht mit --catalog"},
      {{"--catalog", "-v", "hex", "F"}, "-v gilt nicht mit --catalog"},
      {{"--catalog", "--view=text", "F"}, "--view gilt nicht mit --catalog"},
      {{"--catalog", "--info", "F"}, "--info gilt nicht mit --catalog"},
      {{"--catalog", "-i", "F"}, "-i gilt nicht mit --catalog"},
      {{"--catalog", "--as-code", "F"}, "--as-code gilt nicht mit --catalog"},
      {{"--catalog", "-c", "F"}, "-c gilt nicht mit --catalog"},
      {{"--catalog", "--oem", "F"}, "--oem gilt nicht mit --catalog"},
      {{"--catalog", "--charset", "ac1", "F"}, "--charset gilt nicht mit --catalog"},
      {{"--catalog", "-a", "1000", "F"}, "-a gilt nicht mit --catalog"},
      {{"--catalog", "--no-separators", "F"}, "--no-separators gilt nicht mit --catalog"},
      {{"--catalog", "--no-keyword-blank", "F"}, "--no-keyword-blank gilt nicht mit --catalog"},
      {{"--catalog", "-e", "cp1252", "F"}, "-e gilt nicht mit --catalog"},
  };
  for (const Case& c : bad) {
    const ParsedOptions parsed = ParseListingOptions(c.args);
    EXPECT_FALSE(parsed.options) << c.error;
    EXPECT_EQ(parsed.error, c.error);
    const Outcome run = RunTool(c.args);
    EXPECT_EQ(run.status, 2) << c.error;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.substr(0, run.err.find('\n')), "quarnel-listing: " + c.error);
  }
  const ParsedOptions written = ParseListingOptions({"--catalog", "-o", "KATALOG.TSV", "A"});
  ASSERT_TRUE(written.options) << written.error;
  EXPECT_EQ(written.options->output, "KATALOG.TSV");
  const ParsedOptions many = ParseListingOptions({"--catalog", "A", "B", "--format", "json", "C"});
  ASSERT_TRUE(many.options) << many.error;
  EXPECT_EQ(many.options->catalogPaths, (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(many.options->format, CatalogFormat::Json);
}

}  // namespace
}  // namespace quarnel
