// The Win32 file port on Wine's file system: the held file, the searches,
// writing through a temporary file, the program's path.
#include <gtest/gtest.h>

#include <algorithm>

#include "shell/preferences.h"
#include "win32/test_files.h"
#include "win32/win32_file_port.h"
#include "win32/windows_api.h"

namespace quarnel::win32::testing {
namespace {

// GoogleTest builds a new fixture for each test, so every test has its own folder object and port.
// The folder is declared first and therefore destroyed last.
class Win32FilePortTest : public ::testing::Test {
 protected:
  ScratchFolder folder;
  Win32FilePort files;
};

TEST_F(Win32FilePortTest, HoldsAnOpenedFileWithoutSharingAndReadsItWhole) {
  const std::string path = folder.File("SHOWN.BIN");
  // The length is given because the first byte is zero; without it the string would end there and
  // be empty.
  ASSERT_TRUE(WriteFileBytes(path, std::string("\000\001\377\177", 4)));
  {
    // The hold lasts as long as this pointer, and the block around it sets the moment of release.
    std::unique_ptr<HeldFile> held = files.OpenForReading(path, FileHold::Exclusive).file;
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->Size(), 4u);
    std::uint8_t bytes[4] = {};
    ASSERT_TRUE(held->ReadAll(bytes, 4));
    EXPECT_EQ(bytes[2], 0xFF);

    // This call itself allows others to read and write, so the refusal can only come from the hold
    // already in place.
    HANDLE other = ::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                 0, nullptr);
    EXPECT_EQ(other, INVALID_HANDLE_VALUE) << "nobody else may open the shown file";
    if (other != INVALID_HANDLE_VALUE) ::CloseHandle(other);
    const OpenedFile second = files.OpenForReading(path, FileHold::Exclusive);
    EXPECT_EQ(second.file, nullptr) << "nor a second viewer";
    // A held file is told apart from a missing one, so the two can be reported differently.
    EXPECT_EQ(second.failure, FileFailure::HeldElsewhere);
  }
  // The same exclusive open succeeds once the block has ended; the temporary result closes the
  // file again at the end of the statement.
  EXPECT_NE(files.OpenForReading(path, FileHold::Exclusive).file, nullptr) << "released with the held file";
}

TEST_F(Win32FilePortTest, OpensNeitherAMissingFileNorAFolderAndSaysWhy) {
  struct Case {
    std::string path;
    FileFailure failure;
  };
  // For reading, a missing folder in the path counts as NotFound just like a missing file, whereas
  // CreateReplacing reports FolderNotFound.
  const Case table[] = {
      {folder.File("MISSING.BIN"), FileFailure::NotFound},
      {folder.File("MISSING\\A.BIN"), FileFailure::NotFound},
      {folder.Path(), FileFailure::Folder},
      {"", FileFailure::NotFound},
  };
  for (const Case& c : table) {
    const OpenedFile opened = files.OpenForReading(c.path, FileHold::Exclusive);
    EXPECT_EQ(opened.file, nullptr) << c.path;
    EXPECT_EQ(opened.failure, c.failure) << c.path;
  }
}

TEST_F(Win32FilePortTest, KnowsTheShownFileByEveryName) {
  const std::string path = folder.File("SHOWN.BIN");
  ASSERT_TRUE(WriteFileBytes(path, "abc"));
  ASSERT_TRUE(WriteFileBytes(folder.File("OTHER.BIN"), "abc"));
  // A hard link is a second name for the same file, so comparing paths cannot recognise it.
  // OTHER.BIN has the same contents, so comparing bytes would not do either.
  ASSERT_TRUE(::CreateHardLinkA(folder.File("HARD.BIN").c_str(), path.c_str(), nullptr));
  ::CreateDirectoryA(folder.File("SUB").c_str(), nullptr);
  std::unique_ptr<HeldFile> held = files.OpenForReading(path, FileHold::Exclusive).file;
  ASSERT_NE(held, nullptr);
  struct Case {
    std::string path;
    bool same;
  };
  const Case table[] = {
      {path, true},
      {folder.File("shown.bin"), true},
      {folder.File("SUB\\..\\SHOWN.BIN"), true},
      {folder.File("HARD.BIN"), true},
      {folder.File("OTHER.BIN"), false},
      {folder.File("MISSING.BIN"), false},
  };
  for (const Case& c : table) EXPECT_EQ(held->IsSameFile(c.path), c.same) << c.path;
  // The hold must go before the clean-up, because Windows refuses to delete a file that is open
  // without delete sharing.
  held.reset();
  ::DeleteFileA(folder.File("HARD.BIN").c_str());
  ::RemoveDirectoryA(folder.File("SUB").c_str());
}

TEST_F(Win32FilePortTest, TheHeldFileIsNotReplacedEvenWithoutTheCheck) {
  const std::string path = folder.File("SHOWN.BIN");
  ASSERT_TRUE(WriteFileBytes(path, "abc"));
  std::unique_ptr<HeldFile> held = files.OpenForReading(path, FileHold::Exclusive).file;
  ASSERT_NE(held, nullptr);
  // Creating succeeds although the target is held, since the text goes to a temporary file; the
  // target comes into play at Commit.
  std::unique_ptr<PendingFile> pending = files.CreateReplacing(path).file;
  ASSERT_NE(pending, nullptr);
  ASSERT_TRUE(pending->Write("listing\r\n"));
  EXPECT_FALSE(pending->Commit()) << "the hold stops the move";
  pending.reset();
  // The exclusive hold would also shut out ReadFileBytes, so it is released before the contents
  // are compared.
  held.reset();
  EXPECT_EQ(ReadFileBytes(path), "abc");
}

TEST_F(Win32FilePortTest, ReplacesAFileWhoseNameIsAsLongAsNamesMayBe) {
  // As long as the path may grow (at most 255): a temporary name built from the target's would not fit.
  const std::size_t room = MAX_PATH - 1 - folder.Path().size();
  // MAX_PATH is 260 including the ending zero, which leaves 259 characters for folder and name: a
  // folder path of 40 gives a name of 219. The cap of 255 is the usual limit for a single name.
  const std::string path = folder.File(std::string(room < 255 ? room : 255, 'n'));
  std::unique_ptr<PendingFile> pending = files.CreateReplacing(path).file;
  ASSERT_NE(pending, nullptr);
  // Commit is called only if the write went through.
  ASSERT_TRUE(pending->Write("x") && pending->Commit());
  EXPECT_EQ(ReadFileBytes(path), "x");
  ::DeleteFileA(path.c_str());
}

TEST_F(Win32FilePortTest, ExistsForFilesAndFoldersFoundByASearch) {
  ASSERT_TRUE(WriteFileBytes(folder.File("quarnel.INI"), "[Prefs]\r\n"));
  EXPECT_TRUE(files.Exists(folder.File("quarnel.INI")));
  EXPECT_TRUE(files.Exists(folder.File("QUARNEL.ini"))) << "Windows names ignore case";
  EXPECT_FALSE(files.Exists(folder.File("other.INI")));
  // An empty path is answered with false, not treated as the current folder.
  EXPECT_FALSE(files.Exists(""));
}

TEST_F(Win32FilePortTest, ReplacesAFileOnlyWhenTheWriteIsCommitted) {
  const std::string path = folder.File("LISTING.TXT");
  ASSERT_TRUE(WriteFileBytes(path, "old"));
  {
    // The block lets the pending file be destroyed without a Commit, which has to discard the text
    // written so far.
    std::unique_ptr<PendingFile> pending = files.CreateReplacing(path).file;
    ASSERT_NE(pending, nullptr);
    ASSERT_TRUE(pending->Write("new\r\n"));
    EXPECT_EQ(ReadFileBytes(path), "old") << "the target is untouched until the commit";
  }
  EXPECT_EQ(ReadFileBytes(path), "old") << "an uncommitted write leaves the old file";
  {
    std::unique_ptr<PendingFile> pending = files.CreateReplacing(path).file;
    ASSERT_NE(pending, nullptr);
    ASSERT_TRUE(pending->Write("new\r\n"));
    // A second write appends to the first, and bytes above 7Fh reach the file unconverted.
    ASSERT_TRUE(pending->Write(std::string("\344\330\r\n")));
    EXPECT_TRUE(pending->Commit());
  }
  EXPECT_EQ(ReadFileBytes(path), "new\r\n\344\330\r\n");
  // FileNames would show a leftover temporary file as a second entry.
  EXPECT_EQ(folder.FileNames(), std::vector<std::string>{"LISTING.TXT"}) << "no temporary file is left beside it";
}

TEST_F(Win32FilePortTest, CannotCreateAFileInAMissingFolderOrInThePlaceOfAFolder) {
  const CreatedFile inMissing = files.CreateReplacing(folder.File("no such folder\\LISTING.TXT"));
  EXPECT_EQ(inMissing.file, nullptr);
  EXPECT_EQ(inMissing.failure, FileFailure::FolderNotFound);
  // The path of an existing folder is refused when the file is created, before any text is
  // written.
  const CreatedFile onFolder = files.CreateReplacing(folder.Path());
  EXPECT_EQ(onFolder.file, nullptr);
  EXPECT_EQ(onFolder.failure, FileFailure::Folder);
}

// The user's own protection: a read-only file is not replaced, though a move would replace it.
TEST_F(Win32FilePortTest, ARefusedReadOnlyFileStaysAsItWas) {
  const std::string path = folder.File("quarnel.INI");
  ASSERT_TRUE(WriteFileBytes(path, "[Prefs]\r\nTXT=255\r\n"));
  ASSERT_TRUE(::SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY));
  // The refusal comes from CreateReplacing and not from Commit, so a caller learns of it before it
  // has produced any output.
  const CreatedFile created = files.CreateReplacing(path);
  EXPECT_EQ(created.file, nullptr);
  EXPECT_EQ(created.failure, FileFailure::WriteProtected);
  // The octal 374 is ü in Windows-1252, the single-byte form in which the message is held.
  EXPECT_EQ(FailureReason(created.failure), "Die Datei ist schreibgesch\374tzt.");
  // WritePreferences meets the same refusal through the port and passes it on as false.
  EXPECT_FALSE(WritePreferences(Preferences{}, files, path)) << "nor is the preference file written on closing";
  EXPECT_EQ(ReadFileBytes(path), "[Prefs]\r\nTXT=255\r\n");
  EXPECT_EQ(folder.FileNames(), std::vector<std::string>{"quarnel.INI"}) << "no temporary file is left beside it";
  ::SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  ::DeleteFileA(path.c_str());
}

// The catalogue walks a folder by its entries; a file is opened inside its folder.
TEST_F(Win32FilePortTest, WalksAFolderByItsEntries) {
  ASSERT_TRUE(files.CreateDirectories(folder.File("SUB")));
  ASSERT_TRUE(WriteFileBytes(folder.File("A.BIN"), "abc"));
  ASSERT_TRUE(WriteFileBytes(folder.File("SUB\\B.BIN"), "b"));
  OpenedFolder opened = files.OpenFolder(folder.Path());
  ASSERT_NE(opened.folder, nullptr);
  // Starts with a value other than None, so the check below proves that Entries sets it on success
  // too.
  FileFailure failure = FileFailure::Other;
  std::optional<std::vector<FolderEntry>> entries = opened.folder->Entries(failure);
  ASSERT_TRUE(entries.has_value());
  EXPECT_EQ(failure, FileFailure::None);
  // A directory search promises no order that holds on every file system, so the entries are
  // sorted before they are compared by index.
  std::sort(entries->begin(), entries->end(),
            [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
  // Two entries and no more: "." and ".." are left out, and B.BIN belongs to SUB, which is not
  // descended into.
  ASSERT_EQ(entries->size(), 2u);
  EXPECT_EQ((*entries)[0].name, "A.BIN");
  EXPECT_EQ((*entries)[0].kind, FolderEntry::Kind::Other);
  EXPECT_EQ((*entries)[1].name, "SUB");
  EXPECT_EQ((*entries)[1].kind, FolderEntry::Kind::Folder);
  // The name is relative to the opened folder, not a full path.
  std::unique_ptr<HeldFile> file = opened.folder->OpenFile("A.BIN", FileHold::None).file;
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->Size(), 3u);
  OpenedFolder sub = opened.folder->OpenFolder("SUB");
  ASSERT_NE(sub.folder, nullptr);
  EXPECT_EQ(sub.folder->OpenFile("B.BIN", FileHold::None).file->Size(), 1u);
  // A file in the place of a folder gives the same answer as a name that does not exist.
  EXPECT_EQ(files.OpenFolder(folder.File("A.BIN")).failure, FileFailure::NotFound);
  EXPECT_EQ(files.OpenFolder(folder.File("FEHLT")).failure, FileFailure::NotFound);
  // Closes A.BIN so that it can be deleted below.
  file.reset();
  ::DeleteFileA(folder.File("SUB\\B.BIN").c_str());
  ::RemoveDirectoryA(folder.File("SUB").c_str());
  ::DeleteFileA(folder.File("A.BIN").c_str());
}

TEST_F(Win32FilePortTest, ATextLargerThanAskedIsNotRead) {
  const std::string path = folder.File("quarnel.INI");
  ASSERT_TRUE(WriteFileBytes(path, std::string(1000, 'x')));
  // The limit is inclusive: 1000 bytes pass a limit of 1000. With 999 the text is refused as a
  // whole, not cut short.
  EXPECT_EQ(files.ReadTextUpTo(path, 1000).text, std::string(1000, 'x'));
  EXPECT_EQ(files.ReadTextUpTo(path, 999).failure, FileFailure::TooLarge);
  EXPECT_EQ(files.ReadTextUpTo(folder.File("FEHLT.INI"), 999).failure, FileFailure::NotFound);
  ::DeleteFileA(path.c_str());
}

TEST_F(Win32FilePortTest, CreatesFoldersWithTheirParents) {
  // Neither a nor a\b exists yet, so one call has to create both. They are removed in the opposite
  // order, the inner one first.
  const std::string deep = folder.File("a\\b");
  EXPECT_TRUE(files.CreateDirectories(deep));
  EXPECT_TRUE(files.Exists(deep));
  ::RemoveDirectoryA(deep.c_str());
  ::RemoveDirectoryA(folder.File("a").c_str());
}

TEST_F(Win32FilePortTest, KnowsTheProgramsOwnPathAndTheEnvironment) {
  const std::string self = files.ProgramPath();
  // Guards the substr below: with fewer than four characters the unsigned subtraction would wrap
  // round.
  ASSERT_GT(self.size(), 4u);
  EXPECT_EQ(self.substr(self.size() - 4), ".exe");
  // A backslash shows that the path comes with its folder and is not just the program's name.
  EXPECT_NE(self.find('\\'), std::string::npos);
  ::SetEnvironmentVariableA("QUARNEL_TEST_VALUE", "42");
  EXPECT_EQ(files.Environment("QUARNEL_TEST_VALUE"), "42");
  // A variable that is not set gives no value at all, which a caller can tell from an empty one.
  EXPECT_EQ(files.Environment("QUARNEL_TEST_UNSET"), std::nullopt);
}

}  // namespace
}  // namespace quarnel::win32::testing
