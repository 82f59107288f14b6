// quarnel-listing and the steering file: the one beside the file, the one
// --steering names (a z80dasm block file among them), --no-steering, and a
// bad line reported on standard error while the rest counts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli/listing_tool.h"
#include "platform/posix/posix_file_port.h"
#include "support/real_folder.h"
#include "tool_run.h"

namespace quarnel {
namespace {

using testing::Outcome;

struct SteeringOption : ::testing::Test {
  testing::RealFolder folder{"quarnel-cli-steering"};
  PosixFilePort files;
  // At 2000h: JP 2005h, a word no path reaches, RET at 2005h.
  const std::string program = std::string("\303\005\040\003\040\311", 6);

  // The temporary stream is closed at the end of its statement, so the bytes are on disk before
  // the tool runs. The returned full path serves both as an argument and as the expected text in
  // error messages.
  std::string Write(const std::string& name, const std::string& bytes) {
    const std::string path = (folder.Path() / name).string();
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  Outcome Run(const std::vector<std::string>& args) { return testing::RunTool(args, files); }
};

TEST_F(SteeringOption, TheFileBesideIsReadABadLineReportedAndNoSteeringIgnoresIt) {
  const std::string path = Write("PROG_2000_2005_2000.BIN", program);
  // The steering file's name is the whole file name with .steuer appended, extension included. Its
  // second line is the bad one, since G is no hex digit; the lines around it show up in the
  // listing below.
  Write("PROG_2000_2005_2000.BIN.steuer", "label 2005 ENDE\nentry 2G00\nwords 2003-2004\n");
  const Outcome steered = Run({"--oem", "--as-code", path});
  EXPECT_EQ(steered.status, 0);
  EXPECT_NE(steered.out.find("2000h  C3 05 20     JP  2005h           ;ENDE\n"), std::string::npos) << steered.out;
  // The bytes 03h 20h at 2003h are read low byte first, which makes the word 2003h.
  EXPECT_NE(steered.out.find("2003h               DEFW 2003h          ;L2003\n"), std::string::npos) << steered.out;
  EXPECT_NE(steered.out.find("\nENDE:\n"), std::string::npos) << steered.out;
  EXPECT_EQ(steered.err, "quarnel-listing: " + path + ".steuer: Zeile 2: Adresse 2G00 ist keine Hex-Adresse\n");

  const Outcome plain = Run({"--oem", "--as-code", "--no-steering", path});
  EXPECT_EQ(plain.status, 0);
  // Without the label ENDE and without a message on standard error, the file beside was neither
  // applied nor parsed.
  EXPECT_EQ(plain.out.find("ENDE"), std::string::npos) << "nor is the analysis on";
  EXPECT_EQ(plain.err, "");
}

TEST_F(SteeringOption, AnotherFileIsNamedAZ80dasmBlockFileAmongThem) {
  const std::string path = Write("PROG_2000_2005_2000.BIN", program);
  // The end address of a block is exclusive: 2000h to 2003h covers the three bytes of the JP, and
  // 2003h to 2005h the two data bytes 03h and 20h.
  const std::string blocks = Write("prog.blk",
                                   "main: start 0x2000 end 0x2003 type code\ntab: unlabeled start "
                                   "0x2003 end 0x2005 type bytedata\n");
  const Outcome steered = Run({"--oem", "--as-code", "--steering", blocks, path});
  EXPECT_EQ(steered.status, 0) << steered.err;
  EXPECT_NE(steered.out.find("\nmain_start:\n2000h  C3 05 20     JP  2005h           ;L2005\n"), std::string::npos)
      << steered.out;
  EXPECT_NE(steered.out.find("2003h               DEFB 03h,20h\n"), std::string::npos) << steered.out;

  // A steering file named on the command line must be readable, otherwise the run fails with
  // status 1.
  const Outcome missing = Run({"--steering", (folder.Path() / "gone.steuer").string(), path});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("Steuerdatei nicht lesbar"), std::string::npos) << missing.err;
  // The two options contradict each other, which gives status 2 and not the 1 of an unreadable
  // file.
  EXPECT_EQ(Run({"--steering", blocks, "--no-steering", path}).status, 2);
}

}  // namespace
}  // namespace quarnel
