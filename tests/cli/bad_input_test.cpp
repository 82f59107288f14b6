// quarnel-listing on the bad inputs a user meets, with real files: what it
// prints, what it says on standard error, its exit status, and what is left
// on the disk afterwards.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli/listing_tool.h"
#include "platform/posix/posix_file_port.h"
#include "support/real_folder.h"
#include "support/sample_copy.h"
#include "tool_run.h"

namespace quarnel {
namespace {

namespace fs = std::filesystem;

// The viewer's messages as the tool prints them, in UTF-8.
constexpr char kOpenFailedUtf8[] = "Datei\303\266ffnen fehlgeschlagen!\n";
// Pure ASCII, so it reads the same in each encoding. It stands alone on standard error, while the
// messages for a failed open or create are followed by a second line with the reason.
constexpr char kTooLongUtf8[] = "Datei zu lang (max. 64KB)!\n";
constexpr char kCreateFailed[] = "Dateierzeugung schlug fehl\n";
// The reasons on the line below, in UTF-8.
constexpr char kNotFound[] = "Die Datei wurde nicht gefunden.\n";
constexpr char kFolder[] = "Der Name bezeichnet einen Ordner.\n";
constexpr char kDenied[] = "Der Zugriff wurde verweigert.\n";
constexpr char kNotRegular[] = "Der Name bezeichnet keine gew\303\266hnliche Datei.\n";
constexpr char kShownFile[] = "Die Datei ist die angezeigte Datei.\n";
constexpr char kWriteFailed[] = "Schreiben der Datei fehlgeschlagen\n";
// The octal escape ends after three digits, so the f behind it stays a letter of its own; a hex
// escape would swallow it.
constexpr char kCrcPrefixUtf8[] = "Pr\303\274fsumme : CRC (SDLC) = ";
constexpr char kHexHeader[] = "        0  1  2  3  4  5  6  7   8  9  A  B  C  D  E  F";

using testing::Outcome;

// Gives each test a folder of its own, so the tests that count directory entries see just what
// they made themselves.
struct ListingToolBadInput : ::testing::Test {
  testing::RealFolder folder{"quarnel-cli"};
  // A reference into folder, bound while the fixture is built: folder has to stay declared above
  // it.
  const std::filesystem::path& dir = folder.Path();
  PosixFilePort files;

  // Binary mode keeps CR LF and control bytes as given. The unnamed stream is destroyed at the end
  // of its statement, so the bytes are flushed and the file closed before the path is handed back.
  std::string Write(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
  }

  // Uses the fixture's port, the same one through which tests hold files open themselves.
  Outcome Run(const std::vector<std::string>& args) { return testing::RunTool(args, files); }
};

std::string Separator() { return ";" + std::string(75, '-'); }

TEST_F(ListingToolBadInput, PathsThatNameNoReadableFile) {
  const std::string missing = (dir / "FEHLT.BIN").string();
  const std::string directory = (dir / "ORDNER.BIN").string();
  const std::string fifo = (dir / "ROHR.BIN").string();
  fs::create_directory(directory);
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // The relative target is resolved in the link's own folder, so the link points to itself and
  // opening it ends in a loop error.
  fs::create_symlink("KREIS.BIN", dir / "KREIS.BIN");
  struct Case {
    std::string path;
    const char* reason;
  };
  const Case table[] = {
      {missing, kNotFound},
      {(dir / "FEHLT" / "A.BIN").string(), kNotFound},
      {directory, kFolder},
      {std::string(), kNotFound},
      {fifo, kNotRegular},  // at once, without waiting for a writer
      {(dir / "KREIS.BIN").string(), "Die symbolischen Verkn\303\274pfungen bilden eine Schleife.\n"},
  };
  // The comparison is exact: nothing on standard output, and on standard error the general message
  // followed by one line with the reason.
  for (const Case& c : table) {
    SCOPED_TRACE(c.path);
    const Outcome outcome = Run({c.path});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, std::string(kOpenFailedUtf8) + c.reason);
  }
  EXPECT_TRUE(fs::is_directory(directory)) << "nothing is changed";
}

TEST_F(ListingToolBadInput, FileWithoutReadPermission) {
  const std::string path = Write(dir / "GEHEIM.BIN", "ABC");
  // Taken away only after the content is written, since a mode of 0 also stops an ordinary owner
  // from opening the file to write.
  fs::permissions(path, fs::perms::none);
  // Root passes permission checks, so as root the file would open and the test would prove
  // nothing. The lambda folds its checks into one number, 0 for all met, which is compared
  // outside.
  const int result = testing::AsOrdinaryUser([&] {
    std::ostringstream out;
    std::ostringstream err;
    PosixFilePort childFiles;
    const int status = RunListingTool({path}, childFiles, out, err);
    return status == 1 && out.str().empty() && err.str() == std::string(kOpenFailedUtf8) + kDenied ? 0 : 1;
  });
  EXPECT_EQ(result, 0);
}

TEST_F(ListingToolBadInput, FileHeldByAViewerIsListedAllTheSame) {
  const std::string path = Write(dir / "OFFEN.BIN", "ABC");
  // Has to stay in scope until the end: the last check expects a second exclusive open to be
  // refused because this one still holds the file.
  const OpenedFile viewer = files.OpenForReading(path, FileHold::Exclusive);
  ASSERT_TRUE(viewer.file);
  const Outcome outcome = Run({"--view", "hex", "--oem", path});
  EXPECT_EQ(outcome.status, 0);
  // Sixteen characters: the address with its colon and blank takes 7, three bytes at 3 each take
  // 9.
  EXPECT_EQ(outcome.out.substr(0, 16), "0000h: 41 42 43 ");
  EXPECT_EQ(outcome.err, "");
  EXPECT_FALSE(files.OpenForReading(path, FileHold::Exclusive).file) << "the viewer keeps its hold";
}

TEST_F(ListingToolBadInput, SixtyFourKilobytesLoadOneByteMoreIsRefused) {
  // Both sides of the limit: 65536 bytes are the most that loads, 65537 the least that is refused.
  const std::string full = Write(dir / "VOLL.BIN", std::string(65536, 'Z'));
  const std::string tooLong = Write(dir / "LANG.BIN", std::string(65537, 'Z'));

  const Outcome refused = Run({"--view", "hex", tooLong});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.out, "");
  EXPECT_EQ(refused.err, kTooLongUtf8);
  // An exclusive open succeeds here only if the refused run has let go of the file.
  EXPECT_TRUE(files.OpenForReading(tooLong, FileHold::Exclusive).file) << "the refused file is not left held";

  const Outcome loaded = Run({"--view", "hex", "--oem", full});
  EXPECT_EQ(loaded.status, 0);
  // 65536 / 16 = 4096 rows, then the blank line and the checksum line that end a dump.
  EXPECT_EQ(std::count(loaded.out.begin(), loaded.out.end(), '\n'), 4098);
  EXPECT_EQ(loaded.out.substr(0, 75), "0000h: 5A 5A 5A 5A 5A 5A 5A 5A  5A 5A 5A 5A 5A 5A 5A 5A | ZZZZZZZZZZZZZZZZ\n");
}

// A bad usage names its reason and gives the usage's first line and where the
// rest is, not the whole help.
TEST_F(ListingToolBadInput, BadUsageGivesTheReasonOneUsageLineAndWhereTheHelpIs) {
  const std::string path = Write(dir / "A.BIN", "A");
  // Usage errors give status 2, unlike the 1 for a file that cannot be read or written, so a
  // script can tell them apart.
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"--bunt", path}, "unbekannte Option '--bunt'"},
      {{}, "keine Datei angegeben"},
      {{path, path}, "nur eine Datei erlaubt"},
      {{"--view", "beides", path}, "--view erwartet hex oder text, nicht 'beides'"},
  };
  for (const auto& [args, reason] : cases) {
    const Outcome outcome = Run(args);
    EXPECT_EQ(outcome.status, 2) << reason;
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, "quarnel-listing: " + reason +
                               "\nAufruf: quarnel-listing [OPTIONEN] DATEI\nAlle Optionen: quarnel-listing --help\n");
  }
}

// A text with a line too long lists the lines before it, says so and fails.
TEST_F(ListingToolBadInput, ListingErrorIsAFailure) {
  // The first line is complete, the second has 5000 characters and no line end: one good line
  // comes before the failure.
  const std::string path = Write(dir / "ZEILE.TXT", "AB\r\n" + std::string(5000, 'x'));
  const Outcome printed = Run({path});
  EXPECT_EQ(printed.status, 1);
  // Printed lines end in LF alone; the saved listing further down has CR LF.
  EXPECT_EQ(printed.out, "AB\n");
  EXPECT_EQ(printed.err, "Fehler im Listing\n");

  const Outcome info = Run({"-i", path});
  EXPECT_EQ(info.status, 1);
  EXPECT_EQ(info.out, "ZEILE.TXT\nDateityp  : Textdatei, normal\n \n \n1 Zeilen\n");

  const std::string saved = (dir / "ZEILE.LST").string();
  EXPECT_EQ(Run({"-o", saved, path}).status, 1);
  EXPECT_EQ(testing::WholeFile(saved), "AB\r\n") << "saved as far as it goes, as the viewer would";

  EXPECT_EQ(Run({"-v", "hex", path}).status, 0) << "the hex dump of the same file is no failure";
}

// --entry without --analyse switches the analysis on and says so.
TEST_F(ListingToolBadInput, EntryWithoutAnalyseSwitchesItOnAndSaysSo) {
  const std::string sample = testing::SampleCopies::Of("SPIEL_2000_27FF_2000.BIN");
  const Outcome implied = Run({"--oem", "--entry", "2041", sample});
  const Outcome explicitly = Run({"--oem", "--analyse", "--entry", "2041", sample});
  EXPECT_EQ(implied.status, 0);
  EXPECT_EQ(implied.err, "quarnel-listing: --entry schaltet die Programmflussanalyse ein (--analyse)\n");
  EXPECT_EQ(explicitly.err, "");
  // Equality alone would also hold if neither run analysed anything, so the next check looks for
  // the cross-references.
  EXPECT_EQ(implied.out, explicitly.out);
  EXPECT_NE(implied.out.find(";Querverweise:"), std::string::npos) << "the analysis' cross-references";
}

TEST_F(ListingToolBadInput, EmptyFile) {
  const std::string path = Write(dir / "LEER.BIN", "");
  const Outcome dump = Run({"--view", "hex", path});
  EXPECT_EQ(dump.status, 0);
  // No bytes means no rows, but the blank line and the checksum still come; over zero bytes the
  // checksum is FFFF.
  EXPECT_EQ(dump.out, std::string(" \n") + kCrcPrefixUtf8 + "FFFF\n");

  const Outcome info = Run({"--view", "hex", "--info", path});
  // The 2 lines counted are the blank one and the checksum, as in the dump above; the column
  // header is not among them.
  EXPECT_EQ(info.out,
            std::string("LEER.BIN\nDateityp  : ???\n") + kCrcPrefixUtf8 + "FFFF\n" + kHexHeader + "\n2 Zeilen\n");

  const Outcome code = Run({"--as-code", "--oem", path});
  EXPECT_EQ(code.status, 0);
  EXPECT_EQ(code.out, ";ORG 0000h\n" + Separator() + "\n");

  // Without --as-code the question is answered No: the hex dump.
  EXPECT_EQ(Run({path}).out, dump.out);
}

TEST_F(ListingToolBadInput, SaveIntoAFolderWithoutWritePermission) {
  // The input is written to the open folder, so that creating the target is the one step that can
  // fail.
  const std::string path = Write(dir / "ABC.BIN", "ABC");
  const fs::path locked = folder.LockedFolder("gesperrt");
  const std::string target = (locked / "ABC.TXT").string();
  const int result = testing::AsOrdinaryUser([&] {
    std::ostringstream out;
    std::ostringstream err;
    PosixFilePort childFiles;
    const int status = RunListingTool({"-o", target, path}, childFiles, out, err);
    return status == 1 && out.str().empty() && err.str() == std::string(kCreateFailed) + kDenied ? 0 : 1;
  });
  EXPECT_EQ(result, 0);
  EXPECT_TRUE(fs::is_empty(locked)) << "no file and no temporary file is left";
}

TEST_F(ListingToolBadInput, FullDisk) {
  const std::string path = Write(dir / "ABC.BIN", "ABC");
  // The target exists beforehand with other content: a tool that wrote straight into it would lose
  // the old text when the write fails. Both files are written before the size limit applies.
  const std::string target = Write(dir / "ABC.TXT", "alt");
  // The dump's single row alone has 61 characters, so the listing cannot fit in 10 bytes and the
  // failure comes while writing, not while creating.
  const int result = testing::WithFileSizeLimit(10, [&] {
    std::ostringstream out;
    std::ostringstream err;
    PosixFilePort childFiles;
    const int status = RunListingTool({"--view", "hex", "-o", target, path}, childFiles, out, err);
    return status == 1 && err.str() == kWriteFailed ? 0 : 1;
  });
  EXPECT_EQ(result, 0);
  EXPECT_EQ(testing::RealFolder::Read(target), "alt") << "the old file is kept";
  // The two entries are ABC.BIN and ABC.TXT; a leftover temporary file would make it three.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2) << "no temporary file is left";

  // Printed to a full disk: the same message rather than a silent failure.
  std::ofstream full("/dev/full");
  // The device opens normally and fails on writing. A listing this short may sit in the stream's
  // buffer, so the failure status expected below needs a flush before the tool returns.
  ASSERT_TRUE(full.is_open());
  std::ostringstream err;
  EXPECT_EQ(RunListingTool({"--view", "hex", path}, files, full, err), 1);
  EXPECT_EQ(err.str(), kWriteFailed);
}

TEST_F(ListingToolBadInput, TheListedFileIsNeverReplacedByItsListing) {
  const std::string path = Write(dir / "SELBST.BIN", "ABC");
  fs::create_directory(dir / "sub");
  fs::create_symlink(path, dir / "LINK.TXT");
  // A hard link resolves to its own name, so comparing resolved paths cannot show that it is the
  // listed file; the file's identity has to be compared.
  fs::create_hard_link(path, dir / "HART.TXT");
  const std::string spellings[] = {
      path,
      (dir / "sub" / ".." / "SELBST.BIN").string(),
      (dir / "LINK.TXT").string(),
      (dir / "HART.TXT").string(),
  };
  for (const std::string& target : spellings) {
    SCOPED_TRACE(target);
    const Outcome outcome = Run({"-o", target, path});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err, std::string(kCreateFailed) + kShownFile);
    EXPECT_EQ(testing::RealFolder::Read(path), "ABC");
  }
  EXPECT_TRUE(fs::is_symlink(dir / "LINK.TXT"));
  // A rename over either name would leave this count at 1, even if the content looked the same.
  EXPECT_EQ(fs::hard_link_count(path), 2u);
  // SELBST.BIN, sub, LINK.TXT and HART.TXT.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 4) << "no temporary file is left";
}

TEST_F(ListingToolBadInput, TargetsThatAreNoRegularFileAreRefusedAtOnce) {
  const std::string path = Write(dir / "ABC.BIN", "ABC");
  const std::string fifo = (dir / "ROHR.TXT").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  struct Case {
    std::string target;
    const char* reason;
  };
  // The cases differ in what creating would meet: a pipe, a device, a folder, and a parent folder
  // that does not exist, which has a message of its own.
  const Case table[] = {
      {fifo, kNotRegular},  // opening it to write would wait for a reader for ever
      {"/dev/full", kNotRegular},
      {dir.string(), kFolder},
      {(dir / "FEHLT" / "ABC.TXT").string(), "Der Ordner wurde nicht gefunden.\n"},
  };
  for (const Case& c : table) {
    SCOPED_TRACE(c.target);
    const Outcome outcome = Run({"-o", c.target, path});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err, std::string(kCreateFailed) + c.reason);
  }
  EXPECT_TRUE(fs::is_fifo(fifo));
}

TEST_F(ListingToolBadInput, TargetNamesOfUpTo255Bytes) {
  const std::string path = Write(dir / "ABC.BIN", "ABC");
  // 255 bytes is the usual limit for one name on Linux. At that length any suffix added to the
  // target's name for a temporary file would go over it. The 4 taken off make room for ".TXT".
  for (const std::size_t length : {244u, 250u, 255u}) {
    const std::string target = (dir / (std::string(length - 4, 't') + ".TXT")).string();
    EXPECT_EQ(Run({"--view", "hex", "-o", target, path}).status, 0) << length;
    EXPECT_TRUE(fs::is_regular_file(target)) << length;
  }
}

// Unbuffered, as standard error is: every piece put into it is one write, and is counted.
class WriteCountingBuffer : public std::streambuf {
 public:
  int writes = 0;
  std::string text;

 protected:
  // A string put into the stream arrives here in one call and counts once, whatever its length.
  // Returning the full count keeps the stream in a good state.
  std::streamsize xsputn(const char* piece, std::streamsize count) override {
    ++writes;
    text.append(piece, static_cast<std::size_t>(count));
    return count;
  }
  // No put area is set, so a character put singly comes here at once and counts as a write of its
  // own.
  int_type overflow(int_type c) override {
    // Called with eof there is no character to store: report success and count nothing.
    if (c == traits_type::eof()) return traits_type::not_eof(c);
    ++writes;
    text.push_back(traits_type::to_char_type(c));
    return c;
  }
};

// Parallel runs share one standard error; a message written in pieces could be cut by another's.
TEST_F(ListingToolBadInput, EachMessageIsWrittenInOnePiece) {
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const Case table[] = {
      {{(dir / "FEHLT.BIN").string()}, std::string(kOpenFailedUtf8) + kNotFound},
      {{"--view", "nix", "A.BIN"}, ""},  // the reason and the usage together
  };
  for (const Case& c : table) {
    WriteCountingBuffer buffer;
    std::ostream err(&buffer);
    std::ostringstream out;
    // The two cases fail with different statuses, 1 for the file and 2 for the usage, so just
    // failure is asked for.
    EXPECT_NE(RunListingTool(c.args, files, out, err), 0);
    EXPECT_EQ(buffer.writes, 1) << buffer.text;
    // An empty message means that the text is not compared, only the number of writes.
    if (!c.message.empty()) {
      EXPECT_EQ(buffer.text, c.message);
    }
  }
}

// A text that would clear the screen, ring the bell and move the cursor when printed raw.
TEST_F(ListingToolBadInput, ControlCharactersReachATerminalOnlyAsSymbols) {
  const std::string path = Write(dir / "ESC.TXT", "A\033[2J\007B\177\tC\r\nzwei\r\n");
  struct Case {
    const char* encoding;
    OutputTarget target;
    std::string firstLine;
  };
  const Case table[] = {
      // ESC, BEL, DEL and TAB as U+241B, U+2407, U+2421 and U+2409.
      {"utf8", OutputTarget::Terminal, "A\342\220\233[2J\342\220\207B\342\220\241\342\220\211C"},
      {"cp1252", OutputTarget::Terminal, "A.[2J.B..C"},
      {"utf8", OutputTarget::FileOrPipe, "A\033[2J\007B\177\tC"},
      {"cp1252", OutputTarget::FileOrPipe, "A\033[2J\007B\177\tC"},
  };
  for (const Case& c : table) {
    SCOPED_TRACE(c.encoding);
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(RunListingTool({"--oem", "-e", c.encoding, path}, files, out, err, c.target), 0);
    EXPECT_EQ(out.str(), c.firstLine + "\nzwei\n");
  }
  // Saved with -o, the listing keeps its bytes whatever standard output is.
  const std::string saved = (dir / "ESC.OUT").string();
  std::ostringstream out;
  std::ostringstream err;
  ASSERT_EQ(RunListingTool({"--oem", "-o", saved, path}, files, out, err, OutputTarget::Terminal), 0);
  EXPECT_EQ(testing::RealFolder::Read(saved), "A\033[2J\007B\177\tC\r\nzwei\r\n");
}

// Every control character, from 01h to 1Fh and DEL, but not the blank or
// the tilde on either side of them: the control picture U+2400 plus the
// byte (U+2421 for DEL), three bytes E2h 90h 80h+byte; "." in Windows-1252.
TEST_F(ListingToolBadInput, EveryControlCharacterAndNoOtherIsASymbol) {
  std::string text = " ";
  std::string pictures = " ";
  std::string dots = " ";
  for (int byte = 0x01; byte <= 0x1F; ++byte) {
    // Either would split the text, and the expected output is a single line. That leaves 29
    // control characters here, plus DEL below.
    if (byte == '\n' || byte == '\r') continue;  // the text's line ends
    text.push_back(static_cast<char>(byte));
    // For ESC, 1Bh: 80h + 1Bh = 9Bh, giving E2h 90h 9Bh, which is U+241B.
    pictures += std::string("\342\220") + static_cast<char>(0x80 + byte);
    dots.push_back('.');
  }
  // DEL is outside the loop because the sum does not work for it: 80h + 7Fh is FFh, which never
  // occurs in UTF-8. Its picture ends in A1h.
  text += "~\177";
  pictures += "~\342\220\241";
  dots += "~.";
  const std::string path = Write(dir / "STEUER.TXT", text);
  for (const auto& [encoding, line] : {std::pair<const char*, std::string>{"utf8", pictures}, {"cp1252", dots}}) {
    SCOPED_TRACE(encoding);
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(RunListingTool({"--oem", "-e", encoding, path}, files, out, err, OutputTarget::Terminal), 0);
    EXPECT_EQ(out.str(), line + "\n");
  }
}

// A Linux name is UTF-8 already: printed as it is spelt, not converted a second time.
TEST_F(ListingToolBadInput, AFileNamedInUtf8IsNamedAsSpelt) {
  const std::string name = "Gr\303\266\303\237e.BIN";
  const std::string path = Write(dir / name, "ABC");
  const Outcome info = Run({"--info", path});
  EXPECT_EQ(info.status, 0);
  EXPECT_EQ(info.out.substr(0, info.out.find('\n')), name);
  const Outcome cp1252 = Run({"--info", "--encoding", "cp1252", path});
  EXPECT_EQ(cp1252.out.substr(0, cp1252.out.find('\n')), name) << "the name keeps the platform's bytes";
}

TEST_F(ListingToolBadInput, PathsLongerThanAThousandCharacters) {
  fs::path deep = dir;
  // Five folders of 220 characters make 1100 without the separators: the path passes 1000 while
  // each name stays within the 255 a file system usually allows.
  for (int level = 0; level < 5; ++level) deep /= std::string(220, static_cast<char>('a' + level));
  fs::create_directories(deep);
  const std::string path = Write(deep / "LANG_1000_1FFF_1000.BIN", "ABC");
  ASSERT_GT(path.size(), 1000u);

  // The address and three bytes take 16 columns; 40 blanks stand for the 13 bytes missing and the
  // gap in the middle, so the bar is at column 56 as in a full row.
  const std::string firstLine = "1000h: 41 42 43 " + std::string(40, ' ') + "| ABC";
  const Outcome dump = Run({"--view", "hex", "--oem", path});
  EXPECT_EQ(dump.status, 0);
  EXPECT_EQ(dump.out, firstLine + "\n \n" + kCrcPrefixUtf8 + "F508\n");

  const std::string target = (deep / (std::string(200, 't') + ".TXT")).string();
  EXPECT_EQ(Run({"--view", "hex", "--oem", "-o", target, path}).status, 0);
  const std::string text = testing::RealFolder::Read(target);
  // Saved, the same listing has CR LF, an empty line where the printed one has a blank, and the u
  // umlaut as the single byte FCh.
  EXPECT_EQ(text, firstLine + "\r\n\r\nPr\374" + "fsumme : CRC (SDLC) = F508\r\n");
}

TEST_F(ListingToolBadInput, CommandLinesLongerThanAThousandCharacters) {
  // One name of 1500 bytes is beyond what a name may have, so the system reports it as too long
  // rather than as not found.
  const std::string name(1500, 'n');
  const Outcome missing = Run({"--view", "hex", name});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err, std::string(kOpenFailedUtf8) + "Der Name oder der Pfad ist zu lang.\n");

  // The value is joined with an equals sign here, and has to come back whole in the message. A.BIN
  // does not exist, but the usage error comes first.
  const Outcome badView = Run({"--view=" + std::string(1200, 'x'), "A.BIN"});
  EXPECT_EQ(badView.status, 2);
  EXPECT_EQ(badView.err.substr(0, badView.err.find('\n')),
            "quarnel-listing: --view erwartet hex oder text, nicht '" + std::string(1200, 'x') + "'");
}

}  // namespace
}  // namespace quarnel
