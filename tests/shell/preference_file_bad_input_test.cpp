// A preference file on a real disk that is garbage, cannot be read or cannot
// be written. The user sees no message in any of these cases: the run starts
// with what could be read (every missing key reads 0) and, where the file
// cannot be written, the old file is left exactly as it was.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/posix/posix_file_port.h"
#include "shell/preferences.h"
#include "support/real_folder.h"

namespace quarnel {
namespace {

namespace fs = std::filesystem;

const Preferences kAllZero{0, 0, UmlautMode{0}, 0, 0, 0, 0};
const Preferences kEdited{0x0000FF, 0x202020, UmlautMode{2}, 2, 1, 0, 0};

constexpr char kEditedSection[] =
    "[Prefs]\r\nTXT=255\r\nHG=2105376\r\nUML=2\r\nART=2\r\nMODE=1\r\nTRENN=0\r\nLEER=0\r\n";

// Bytes of every value but LF, CR and "[", so that they hold neither a line
// end nor a section: one line of garbage.
std::string Garbage() {
  std::string bytes;
  for (int i = 0; i < 600; ++i) {
    const char c = static_cast<char>((i * 37 + 11) % 256);
    if (c != '\n' && c != '\r' && c != '[') bytes.push_back(c);
  }
  return bytes;
}

struct PreferenceFileOnDisk : ::testing::Test {
  testing::RealFolder folder{"quarnel-prefs"};
  PosixFilePort files;
  std::string ini = (folder.Path() / "quarnel.INI").string();

  Preferences Read(const std::string& path) {
    Preferences prefs;
    ReadPreferences(prefs, files, path);
    return prefs;
  }
};

TEST_F(PreferenceFileOnDisk, GarbageReadsAllZeroAndIsKeptInFrontOfTheSection) {
  folder.Write("quarnel.INI", Garbage());
  EXPECT_EQ(Read(ini), kAllZero);

  ASSERT_TRUE(WritePreferences(kEdited, files, ini));
  EXPECT_EQ(testing::RealFolder::Read(ini), Garbage() + "\r\n\r\n" + kEditedSection);
  EXPECT_EQ(Read(ini), kEdited);
}

TEST_F(PreferenceFileOnDisk, FolderInPlaceOfTheFileReadsAllZeroAndIsNotReplaced) {
  fs::create_directory(ini);
  EXPECT_EQ(Read(ini), kAllZero);
  EXPECT_FALSE(WritePreferences(kEdited, files, ini));
  EXPECT_TRUE(fs::is_directory(ini));
  EXPECT_TRUE(fs::is_empty(ini));
}

TEST_F(PreferenceFileOnDisk, FileWithoutReadPermissionReadsAllZeroAndIsNotReplaced) {
  const std::string old = std::string("[Prefs]\r\nUML=2\r\n");
  folder.Write("quarnel.INI", old);
  fs::permissions(ini, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write);
  const int result = testing::AsOrdinaryUser([&] {
    PosixFilePort childFiles;
    Preferences prefs;
    ReadPreferences(prefs, childFiles, ini);
    if (!(prefs == kAllZero)) return 1;
    return WritePreferences(kEdited, childFiles, ini) ? 2 : 0;
  });
  EXPECT_EQ(result, 0);
  EXPECT_EQ(testing::RealFolder::Read(ini), old);
}

TEST_F(PreferenceFileOnDisk, FileInAFolderWithoutWritePermissionStaysAsItWas) {
  const fs::path locked = folder.LockedFolder("gesperrt");
  const std::string path = (locked / "quarnel.INI").string();
  fs::permissions(locked, fs::perms::owner_write, fs::perm_options::add);
  const std::string old = std::string("[Prefs]\r\nTXT=255\r\n");
  folder.Write("gesperrt/quarnel.INI", old);
  fs::permissions(locked, fs::perms::owner_write, fs::perm_options::remove);
  const int result = testing::AsOrdinaryUser([&] {
    PosixFilePort childFiles;
    Preferences prefs;
    ReadPreferences(prefs, childFiles, path);
    if (prefs.TextColour != 255) return 1;
    return WritePreferences(kEdited, childFiles, path) ? 2 : 0;
  });
  EXPECT_EQ(result, 0);
  EXPECT_EQ(testing::RealFolder::Read(path), old);
  EXPECT_EQ(std::distance(fs::directory_iterator(locked), fs::directory_iterator()), 1) << "no temporary file left";
}

// chmod 444 quarnel.INI: the user protected it, so closing the viewer leaves it
// as it is, though its folder would let it be replaced.
TEST_F(PreferenceFileOnDisk, AWriteProtectedFileIsNotRewritten) {
  const std::string old = "[Prefs]\r\nTXT=255\r\n";
  folder.Write("quarnel.INI", old);
  fs::permissions(folder.Path(), fs::perms::all);
  // The user's own file, which only its permissions protect.
  if (::geteuid() == 0) {
    ASSERT_EQ(::chown(ini.c_str(), testing::kNobody, testing::kNobody), 0);
  }
  fs::permissions(ini, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const int result = testing::AsOrdinaryUser([&] {
    PosixFilePort childFiles;
    return WritePreferences(kEdited, childFiles, ini) ? 1 : 0;
  });
  EXPECT_EQ(result, 0);
  EXPECT_EQ(testing::RealFolder::Read(ini), old);
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 1);
}

// A preference file kept under two names (a hard link into a folder of
// dotfiles, say): both names keep showing one file.
TEST_F(PreferenceFileOnDisk, AHardLinkedFileKeepsItsLink) {
  folder.Write("quarnel.INI", "[Prefs]\r\nTXT=255 ; rot\r\n");
  const fs::path other = folder.Path() / "dotfiles-quarnel.INI";
  fs::create_hard_link(ini, other);
  ASSERT_TRUE(WritePreferences(kEdited, files, ini));
  EXPECT_EQ(testing::RealFolder::Read(ini), "[Prefs]\r\nTXT=255 ; rot\r\n" + std::string(kEditedSection).substr(18));
  EXPECT_EQ(testing::RealFolder::Read(other.string()), testing::RealFolder::Read(ini));
  EXPECT_EQ(fs::hard_link_count(ini), 2u);
}

// 200 MB (a sparse file: nothing of it is ever read) is no preference file.
TEST_F(PreferenceFileOnDisk, AFileOfTwoHundredMegabytesIsNeitherReadNorWritten) {
  folder.Write("quarnel.INI", "[Prefs]\r\nTXT=255\r\n");
  fs::resize_file(ini, 200u * 1024 * 1024);
  Preferences prefs;
  EXPECT_EQ(ReadPreferences(prefs, files, ini), PreferenceFileRead::TooLarge);
  EXPECT_EQ(prefs, Preferences{});
  EXPECT_FALSE(WritePreferences(kEdited, files, ini));
  EXPECT_EQ(fs::file_size(ini), 200u * 1024 * 1024);
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 1);
}

TEST_F(PreferenceFileOnDisk, FolderThatCannotBeMadeWritesNothing) {
  // $XDG_CONFIG_HOME names a file, so quarnel/ cannot be made under it.
  const std::string notAFolder = folder.Write("config", "x");
  const std::string path = notAFolder + "/quarnel/quarnel.INI";
  EXPECT_EQ(Read(path), kAllZero);
  EXPECT_FALSE(WritePreferences(kEdited, files, path));
  EXPECT_EQ(testing::RealFolder::Read(notAFolder), "x");
}

}  // namespace
}  // namespace quarnel
