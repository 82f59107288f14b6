// A new file through the POSIX file port replaces nothing: not a file there
// before, not one that appears between the look and the write, not a link.
// Either way of writing is tried: the file without a name until it is whole,
// and the named temporary file of file systems without that.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/posix/posix_file_port.h"
#include "support/real_folder.h"

namespace quarnel {
namespace {

namespace fs = std::filesystem;
using testing::RealFolder;

void Put(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

std::size_t EntriesIn(const fs::path& folder) {
  return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

class PosixNewFile : public ::testing::TestWithParam<posix::UnnamedTemporaries> {
 protected:
  RealFolder folder_{"quarnel-new-file"};
  PosixFilePort files_{GetParam()};
};

TEST_P(PosixNewFile, IsWrittenWhereNoFileIs) {
  const fs::path path = folder_.Path() / "NEU.z80";
  CreatedFile created = files_.CreateNew(path.string());
  ASSERT_TRUE(created.file);
  ASSERT_TRUE(created.file->Write("neu"));
  ASSERT_TRUE(created.file->Commit());
  EXPECT_EQ(testing::WholeFile(path.string()), "neu");
  EXPECT_EQ(EntriesIn(folder_.Path()), 1u);
}

TEST_P(PosixNewFile, ReplacesNoFileThatWasThereOrCameMeanwhile) {
  const fs::path before = folder_.Path() / "DA.z80";
  Put(before, "alt");
  EXPECT_FALSE(files_.CreateNew(before.string()).file);
  EXPECT_EQ(testing::WholeFile(before.string()), "alt");

  // Another program makes the file while this one writes it.
  const fs::path meanwhile = folder_.Path() / "DAZWISCHEN.z80";
  CreatedFile created = files_.CreateNew(meanwhile.string());
  ASSERT_TRUE(created.file);
  ASSERT_TRUE(created.file->Write("neu"));
  Put(meanwhile, "fremd");
  EXPECT_FALSE(created.file->Commit());
  created.file.reset();
  EXPECT_EQ(testing::WholeFile(meanwhile.string()), "fremd");
  // No temporary file is left behind.
  EXPECT_EQ(EntriesIn(folder_.Path()), 2u);
}

TEST_P(PosixNewFile, ALinkOfTheNameIsTakenNotFollowed) {
  const fs::path aim = folder_.Path() / "ZIEL";
  const fs::path link = folder_.Path() / "VERWEIS.z80";
  fs::create_symlink(aim, link);  // dangling: a write through it would make ZIEL
  EXPECT_FALSE(files_.CreateNew(link.string()).file);
  EXPECT_FALSE(fs::exists(aim));
  EXPECT_TRUE(fs::is_symlink(link));
}

INSTANTIATE_TEST_SUITE_P(Ways, PosixNewFile,
                         ::testing::Values(posix::UnnamedTemporaries::WherePossible, posix::UnnamedTemporaries::Never));

}  // namespace
}  // namespace quarnel
