// What every file port promises, written once and run against each: the POSIX
// port, the Win32 port (under Wine) and the in-memory fake most tests use, so
// that the fake cannot drift from the ports it stands for.
//
// A port's test instantiates the suite with a setup type, made afresh for
// each test with an empty folder of its own and removing it at the end, that gives
//   FilePort& Port()                         the port under test
//   std::string Folder()                     that folder's path
//   std::string Join(folder, name)           a path in a folder, with the port's separator
//   void MakeFile(path, bytes)               a file made without the port
//   void MakeFolder(path)                    a folder made without the port
//   std::optional<std::string> Contents(path)  a file's bytes read without the port
//   std::vector<std::string> Names()         the names of what the folder holds, without the port
//   void SetEnvironment(name, value)         an environment variable for the port to read
//   bool MakeWriteProtected(path)            the file protected from the user's writing; false
//                                            where the user writes whatever the protection (root)
// and INSTANTIATE_TYPED_TEST_SUITE_P(Name, FilePortContract, Setup).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/file_port.h"

namespace quarnel::testing {

template <typename PortSetup>
class FilePortContract : public ::testing::Test {
 protected:
  PortSetup setup;

  FilePort& Port() { return setup.Port(); }
  std::string PathOf(const std::string& name) { return setup.Join(setup.Folder(), name); }

  // The whole file through an opened port file; nothing when it cannot be opened or read.
  std::optional<std::string> ReadThroughPort(const std::string& path, FileHold hold) {
    const OpenedFile opened = Port().OpenForReading(path, hold);
    if (!opened.file) return std::nullopt;
    const std::optional<std::uint64_t> size = opened.file->Size();
    if (!size) return std::nullopt;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(*size));
    if (!opened.file->ReadAll(bytes.data(), bytes.size())) return std::nullopt;
    return std::string(bytes.begin(), bytes.end());
  }

  // Writes the pieces to a pending file for path and commits it, or not.
  bool WritePieces(const std::string& path, const std::vector<std::string>& pieces, bool commit) {
    CreatedFile created = Port().CreateReplacing(path);
    if (!created.file) return false;
    for (const std::string& piece : pieces) {
      if (!created.file->Write(piece)) return false;
    }
    return !commit || created.file->Commit();
  }
};

TYPED_TEST_SUITE_P(FilePortContract);

// Every byte value, and nothing at all, come back as they were, held or not.
TYPED_TEST_P(FilePortContract, ReadsAFileWholeAsItIs) {
  std::string every;
  for (int b = 0; b < 256; ++b) every.push_back(static_cast<char>(b));
  const std::string files[][2] = {{"EVERY.BIN", every}, {"EMPTY.BIN", ""}, {"BIG.BIN", std::string(65536, '\x5A')}};
  for (const auto& [name, bytes] : files) {
    const std::string path = this->PathOf(name);
    this->setup.MakeFile(path, bytes);
    EXPECT_EQ(this->ReadThroughPort(path, FileHold::Exclusive), bytes) << name;
    EXPECT_EQ(this->ReadThroughPort(path, FileHold::None), bytes) << name;
    EXPECT_EQ(this->Port().ReadText(path), bytes) << name;
  }
}

TYPED_TEST_P(FilePortContract, RefusesToOpenWhatIsNoFileAndSaysWhy) {
  const std::string folder = this->PathOf("FOLDER");
  this->setup.MakeFolder(folder);
  struct Case {
    std::string path;
    FileFailure failure;
  };
  const Case cases[] = {
      {this->PathOf("MISSING.BIN"), FileFailure::NotFound},
      {folder, FileFailure::Folder},
      {"", FileFailure::NotFound},
  };
  for (const Case& c : cases) {
    for (const FileHold hold : {FileHold::Exclusive, FileHold::None}) {
      const OpenedFile opened = this->Port().OpenForReading(c.path, hold);
      EXPECT_EQ(opened.file, nullptr) << c.path;
      EXPECT_EQ(opened.failure, c.failure) << c.path;
    }
    EXPECT_EQ(this->Port().ReadText(c.path), std::nullopt) << c.path;
  }
}

// A held file cannot be held a second time until the first hold ends.
TYPED_TEST_P(FilePortContract, HoldsAFileUntilItIsReleased) {
  const std::string path = this->PathOf("SHOWN.BIN");
  this->setup.MakeFile(path, "abc");
  {
    const OpenedFile first = this->Port().OpenForReading(path, FileHold::Exclusive);
    ASSERT_NE(first.file, nullptr);
    const OpenedFile second = this->Port().OpenForReading(path, FileHold::Exclusive);
    EXPECT_EQ(second.file, nullptr);
    EXPECT_EQ(second.failure, FileFailure::HeldElsewhere);
    EXPECT_TRUE(first.file->IsSameFile(path));
  }
  EXPECT_NE(this->Port().OpenForReading(path, FileHold::Exclusive).file, nullptr) << "released with the held file";
}

TYPED_TEST_P(FilePortContract, KnowsItsOwnFileFromOthers) {
  const std::string shown = this->PathOf("SHOWN.BIN");
  const std::string other = this->PathOf("OTHER.BIN");
  this->setup.MakeFile(shown, "same");
  this->setup.MakeFile(other, "same");
  const OpenedFile opened = this->Port().OpenForReading(shown, FileHold::None);
  ASSERT_NE(opened.file, nullptr);
  EXPECT_TRUE(opened.file->IsSameFile(shown));
  EXPECT_FALSE(opened.file->IsSameFile(other));
  EXPECT_FALSE(opened.file->IsSameFile(this->PathOf("MISSING.BIN")));
}

TYPED_TEST_P(FilePortContract, FindsFilesAndFoldersButNothingElse) {
  const std::string file = this->PathOf("THERE.BIN");
  const std::string folder = this->PathOf("FOLDER");
  this->setup.MakeFile(file, "x");
  this->setup.MakeFolder(folder);
  EXPECT_TRUE(this->Port().Exists(file));
  EXPECT_TRUE(this->Port().Exists(folder));
  EXPECT_FALSE(this->Port().Exists(this->PathOf("MISSING.BIN")));
  EXPECT_FALSE(this->Port().Exists(""));
}

// The bytes reach the target only on Commit, all of them; until then, and
// when the pending file goes uncommitted, the target stays as it was, and
// nothing is left beside it.
TYPED_TEST_P(FilePortContract, ReplacesAFileOnlyOnCommit) {
  const std::string path = this->PathOf("LISTING.TXT");
  this->setup.MakeFile(path, "old");
  {
    CreatedFile created = this->Port().CreateReplacing(path);
    ASSERT_NE(created.file, nullptr);
    EXPECT_EQ(created.failure, FileFailure::None);
    ASSERT_TRUE(created.file->Write("new "));
    ASSERT_TRUE(created.file->Write(std::string("\000\r\n\377", 4)));
    EXPECT_EQ(this->setup.Contents(path), "old") << "not before the commit";
  }
  EXPECT_EQ(this->setup.Contents(path), "old") << "nor when it never comes";
  EXPECT_TRUE(this->WritePieces(path, {"new ", std::string("\000\r\n\377", 4), ""}, true));
  EXPECT_EQ(this->setup.Contents(path), std::string("new \000\r\n\377", 8));
  EXPECT_EQ(this->setup.Names(), std::vector<std::string>{"LISTING.TXT"});

  const std::string fresh = this->PathOf("FRESH.TXT");
  EXPECT_TRUE(this->WritePieces(fresh, {"a"}, false));
  EXPECT_EQ(this->setup.Contents(fresh), std::nullopt) << "an uncommitted new file is never made";
  EXPECT_TRUE(this->WritePieces(fresh, {}, true));
  EXPECT_EQ(this->setup.Contents(fresh), "") << "a committed empty file is";
  std::vector<std::string> names = this->setup.Names();
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"FRESH.TXT", "LISTING.TXT"}));
}

TYPED_TEST_P(FilePortContract, RefusesToReplaceAFolderOrToWriteIntoAMissingOne) {
  const std::string folder = this->PathOf("FOLDER");
  this->setup.MakeFolder(folder);
  const CreatedFile onFolder = this->Port().CreateReplacing(folder);
  EXPECT_EQ(onFolder.file, nullptr);
  EXPECT_EQ(onFolder.failure, FileFailure::Folder);
  const CreatedFile inMissing = this->Port().CreateReplacing(this->setup.Join(this->PathOf("MISSING"), "A.TXT"));
  EXPECT_EQ(inMissing.file, nullptr);
  EXPECT_EQ(inMissing.failure, FileFailure::FolderNotFound);
}

TYPED_TEST_P(FilePortContract, CreatesFoldersWithTheirParents) {
  const std::string deep = this->setup.Join(this->PathOf("A"), "B");
  EXPECT_TRUE(this->Port().CreateDirectories(deep));
  EXPECT_TRUE(this->Port().Exists(deep));
  EXPECT_TRUE(this->Port().Exists(this->PathOf("A")));
  EXPECT_TRUE(this->Port().CreateDirectories(deep)) << "a folder that is there already is fine";
  EXPECT_TRUE(this->WritePieces(this->setup.Join(deep, "IN.TXT"), {"x"}, true));
}

TYPED_TEST_P(FilePortContract, ReadsTheEnvironmentAndKnowsItsSeparators) {
  this->setup.SetEnvironment("QUARNEL_CONTRACT_VALUE", "42");
  EXPECT_EQ(this->Port().Environment("QUARNEL_CONTRACT_VALUE"), "42");
  EXPECT_EQ(this->Port().Environment("QUARNEL_CONTRACT_UNSET"), std::nullopt);
  const std::string joined = this->setup.Join("A", "B");
  ASSERT_EQ(joined.size(), 3U);
  EXPECT_NE(this->Port().PathSeparators().find(joined[1]), std::string_view::npos);
  EXPECT_FALSE(this->Port().ProgramPath().empty());
}

// A text is read whole when it holds no more than asked, and not at all when it holds more.
TYPED_TEST_P(FilePortContract, ReadsATextUpToALimit) {
  const std::string path = this->PathOf("PREFS.INI");
  const std::string empty = this->PathOf("EMPTY.INI");
  const std::string folder = this->PathOf("FOLDER");
  this->setup.MakeFile(path, "[Prefs]\r\n");
  this->setup.MakeFile(empty, "");
  this->setup.MakeFolder(folder);
  const TextRead whole = this->Port().ReadTextUpTo(path, 9);
  EXPECT_EQ(whole.text, "[Prefs]\r\n");
  EXPECT_EQ(whole.failure, FileFailure::None);
  const TextRead tooLarge = this->Port().ReadTextUpTo(path, 8);
  EXPECT_EQ(tooLarge.text, std::nullopt);
  EXPECT_EQ(tooLarge.failure, FileFailure::TooLarge);
  EXPECT_EQ(this->Port().ReadTextUpTo(empty, 0).text, "");
  struct Case {
    std::string path;
    FileFailure failure;
  };
  for (const Case& c : {Case{this->PathOf("MISSING.INI"), FileFailure::NotFound}, Case{folder, FileFailure::Folder}}) {
    const TextRead read = this->Port().ReadTextUpTo(c.path, 100);
    EXPECT_EQ(read.text, std::nullopt) << c.path;
    EXPECT_EQ(read.failure, c.failure) << c.path;
  }
}

// A file the user has protected is not replaced, and the refusal changes nothing.
TYPED_TEST_P(FilePortContract, RefusesToReplaceAWriteProtectedFile) {
  const std::string path = this->PathOf("KEPT.TXT");
  this->setup.MakeFile(path, "kept");
  if (!this->setup.MakeWriteProtected(path)) GTEST_SKIP() << "this user writes whatever the protection";
  const CreatedFile created = this->Port().CreateReplacing(path);
  EXPECT_EQ(created.file, nullptr);
  EXPECT_EQ(created.failure, FileFailure::WriteProtected);
  EXPECT_EQ(this->setup.Contents(path), "kept");
  EXPECT_EQ(this->setup.Names(), std::vector<std::string>{"KEPT.TXT"});
}

// A folder's entries by name and kind, its files opened and its folders walked from it.
TYPED_TEST_P(FilePortContract, WalksAFolderAndWhatItHolds) {
  const std::string sub = this->PathOf("SUB");
  this->setup.MakeFile(this->PathOf("A.BIN"), "abc");
  this->setup.MakeFolder(sub);
  this->setup.MakeFile(this->setup.Join(sub, "B.BIN"), "b");
  const auto namesAndKinds = [](HeldFolder& folder) {
    FileFailure failure = FileFailure::Other;
    std::vector<std::pair<std::string, FolderEntry::Kind>> found;
    for (const FolderEntry& entry : folder.Entries(failure).value_or(std::vector<FolderEntry>{})) {
      found.emplace_back(entry.name, entry.kind);
    }
    EXPECT_EQ(failure, FileFailure::None);
    std::sort(found.begin(), found.end());
    return found;
  };
  const OpenedFolder top = this->Port().OpenFolder(this->setup.Folder());
  ASSERT_NE(top.folder, nullptr);
  using Found = std::vector<std::pair<std::string, FolderEntry::Kind>>;
  EXPECT_EQ(namesAndKinds(*top.folder),
            (Found{{"A.BIN", FolderEntry::Kind::Other}, {"SUB", FolderEntry::Kind::Folder}}));
  const OpenedFile file = top.folder->OpenFile("A.BIN", FileHold::None);
  ASSERT_NE(file.file, nullptr);
  EXPECT_EQ(file.file->Size(), 3U);
  const OpenedFolder inner = top.folder->OpenFolder("SUB");
  ASSERT_NE(inner.folder, nullptr);
  EXPECT_EQ(namesAndKinds(*inner.folder), (Found{{"B.BIN", FolderEntry::Kind::Other}}));
  const OpenedFolder missing = this->Port().OpenFolder(this->PathOf("MISSING"));
  EXPECT_EQ(missing.folder, nullptr);
  EXPECT_EQ(missing.failure, FileFailure::NotFound);
}

REGISTER_TYPED_TEST_SUITE_P(FilePortContract, ReadsAFileWholeAsItIs, RefusesToOpenWhatIsNoFileAndSaysWhy,
                            HoldsAFileUntilItIsReleased, KnowsItsOwnFileFromOthers, FindsFilesAndFoldersButNothingElse,
                            ReplacesAFileOnlyOnCommit, RefusesToReplaceAFolderOrToWriteIntoAMissingOne,
                            CreatesFoldersWithTheirParents, ReadsTheEnvironmentAndKnowsItsSeparators,
                            ReadsATextUpToALimit, RefusesToReplaceAWriteProtectedFile, WalksAFolderAndWhatItHolds);

}  // namespace quarnel::testing
