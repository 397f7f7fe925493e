/*
 * Checks the file access that SystemFiles() returns against real files, folders, links and pipes.
 * Each test lays out its files with the standard library in a temporary folder of its own, acts
 * through the interface, and often reads the result back by path. Failure shows as a status, an
 * empty optional, a null handle or false, and the tests keep these apart from valid but empty
 * results. Tests of open handles also pin that a handle belongs to the file it opened and not to
 * the path. Parts that need links or the replacement of an open file are left out where the system
 * refuses them.
 */
#include "gamedata/file_access.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <map>

#include "support/platform.h"
#include "support/temp_folder.h"

namespace gamedata {
namespace {

void WriteText(const std::filesystem::path& path, std::string_view text) {
  // The stream is a temporary, so it is flushed and closed at the end of this statement and the
  // file is complete when the function returns. Existing content is replaced.
  std::ofstream(path, std::ios::binary) << text;
}

Bytes B(std::string_view text) { return Bytes(text.begin(), text.end()); }

class SystemFilesTest : public ::testing::Test {
 protected:
  // The test framework builds a new fixture for each test, so files from one test are never seen
  // by another.
  testsupport::TempFolder temp_;
  FileAccess& files_ = SystemFiles();
  std::filesystem::path Path(const char* name) const { return temp_.Path() / name; }
  // Folds every failure into an empty optional, while an empty file gives empty bytes. Tests that
  // need the reason for a failure call the interface directly and look at the status.
  std::optional<Bytes> Read(const char* name) {
    FileRead read = files_.ReadWholeFile(Path(name));
    if (!read.Read()) return std::nullopt;
    // A member of a local variable isn't moved by a plain return, so the move is spelled out to
    // spare a copy of the content.
    return std::move(read.bytes);
  }
};

TEST_F(SystemFilesTest, ReadsRegularFilesOnly) {
  WriteText(Path("a.sav"), "hello");
  WriteText(Path("empty.sav"), "");
  std::filesystem::create_directory(Path("folder"));
  // A pipe named like a save would block a plain open until some program writes to it.
  const testsupport::NamedPipe pipe(temp_.Path());

  EXPECT_EQ(Read("a.sav"), B("hello"));
  EXPECT_EQ(files_.ReadWholeFile(Path("a.sav")).size, 5u);
  EXPECT_FALSE(files_.ReadWholeFile(pipe.Path()).Read());
  // An empty file is a successful read of no bytes, not a failure.
  EXPECT_EQ(Read("empty.sav"), Bytes{});
  EXPECT_EQ(Read("folder"), std::nullopt);
  EXPECT_EQ(Read("missing"), std::nullopt);
}

TEST_F(SystemFilesTest, HugeSparseFileIsTooLargeAndNothingIsAllocated) {
  // 64 GiB that take no disk space: reserving memory for them would end the program.
  const std::uint64_t huge = std::uint64_t{64} << 30;
  WriteText(Path("huge.sav"), "");
  std::filesystem::resize_file(Path("huge.sav"), huge);
  WriteText(Path("limit.sav"), "");
  // One byte past the limit is the smallest size that must be refused.
  std::filesystem::resize_file(Path("limit.sav"), kMaxFileBytes + 1);

  const FileRead read = files_.ReadWholeFile(Path("huge.sav"));
  EXPECT_EQ(read.status, FileRead::Status::kTooLarge);
  // The real size is reported even though nothing was read.
  EXPECT_EQ(read.size, huge);
  EXPECT_TRUE(read.bytes.empty());
  EXPECT_EQ(files_.ReadWholeFile(Path("limit.sav")).status, FileRead::Status::kTooLarge);
  auto file = files_.OpenExisting(Path("huge.sav"));
  ASSERT_NE(file, nullptr);
  // Opening a file of this size works; the limit applies when its content is read, through the
  // handle as well as by path.
  EXPECT_EQ(file->ReadAll(), std::nullopt);
}

TEST_F(SystemFilesTest, ReadFileStartReadsNoFurtherThanAsked) {
  WriteText(Path("a.dab"), "0123456789");
  // 64 GiB that take no disk space, with bytes at their start.
  const std::uint64_t huge = std::uint64_t{64} << 30;
  WriteText(Path("huge.dab"), "header");
  std::filesystem::resize_file(Path("huge.dab"), huge);
  std::filesystem::create_directory(Path("folder"));
  const testsupport::NamedPipe pipe(temp_.Path());

  const FileRead start = files_.ReadFileStart(Path("a.dab"), 4);
  ASSERT_TRUE(start.Read());
  EXPECT_EQ(start.bytes, B("0123"));
  // The size is that of the whole file, 10, and not the 4 bytes returned.
  EXPECT_EQ(start.size, 10u);
  // Reading only the start must identify the file just as a full read does.
  EXPECT_EQ(start.identity, files_.ReadWholeFile(Path("a.dab")).identity);
  EXPECT_EQ(files_.ReadFileStart(Path("a.dab"), 10).bytes, B("0123456789"));
  // Asking for more than the file holds gives what there is, without padding and without failing.
  EXPECT_EQ(files_.ReadFileStart(Path("a.dab"), 100).bytes, B("0123456789"));
  EXPECT_EQ(files_.ReadFileStart(Path("a.dab"), 0).bytes, Bytes{});

  const FileRead hugeStart = files_.ReadFileStart(Path("huge.dab"), 8);
  ASSERT_TRUE(hugeStart.Read());
  // The text fills six of the eight bytes asked for, and the other two come from the sparse part,
  // which reads as zeros. The size limit that stops a full read doesn't stop this one.
  EXPECT_EQ(hugeStart.bytes, (Bytes{'h', 'e', 'a', 'd', 'e', 'r', 0, 0}));
  EXPECT_EQ(hugeStart.size, huge);

  EXPECT_FALSE(files_.ReadFileStart(Path("folder"), 4).Read());
  EXPECT_FALSE(files_.ReadFileStart(Path("missing"), 4).Read());
  EXPECT_FALSE(files_.ReadFileStart(pipe.Path(), 4).Read());
}

TEST_F(SystemFilesTest, ExistsForFilesAndFoldersAndListsNames) {
  WriteText(Path("a.sav"), "x");
  std::filesystem::create_directory(Path("Data"));

  EXPECT_TRUE(files_.Exists(Path("a.sav")));
  EXPECT_TRUE(files_.Exists(Path("Data")));
  EXPECT_FALSE(files_.Exists(Path("b.sav")));
  std::optional<std::vector<std::filesystem::path>> names = files_.ListFolder(temp_.Path());
  ASSERT_TRUE(names.has_value());
  // A folder lists its entries in no fixed order. After sorting, the capital D comes before the
  // small a.
  std::sort(names->begin(), names->end());
  EXPECT_EQ(*names, (std::vector<std::filesystem::path>{"Data", "a.sav"}));
  EXPECT_EQ(files_.ListFolder(Path("missing")), std::nullopt);
  // A file isn't a folder, so this is a failure, while the empty folder below gives an empty list.
  EXPECT_EQ(files_.ListFolder(Path("a.sav")), std::nullopt);
  EXPECT_EQ(files_.ListFolder(Path("Data")), std::vector<std::filesystem::path>{});
}

// Kind, size and time of each entry as the folder records it; a link is not followed. Links
// need a privilege on Windows: without it that part is left out.
TEST_F(SystemFilesTest, ListEntriesDescribesEntriesWithoutFollowingLinks) {
  using Kind = FolderEntry::Kind;
  using namespace std::chrono;
  WriteText(Path("a.sav"), "hello");
  WriteText(Path("sparse.bak"), "");
  std::filesystem::resize_file(Path("sparse.bak"), kMaxFileBytes);
  // 2020-01-02 03:00:04, a whole and even second, so file systems that store times coarsely still
  // give back the exact value.
  const system_clock::time_point when = sys_days{2020y / 1 / 2} + hours(3) + seconds(4);
  std::filesystem::last_write_time(Path("a.sav"), file_clock::from_sys(when));
  std::filesystem::create_directory(Path("Data"));
  std::error_code noLinks;
  std::filesystem::create_symlink(Path("a.sav"), Path("link.sav"), noLinks);
  const testsupport::NamedPipe pipe(temp_.Path());

  std::optional<std::vector<FolderEntry>> entries = files_.ListEntries(temp_.Path());

  ASSERT_TRUE(entries.has_value());
  std::map<std::filesystem::path, FolderEntry> byName;
  for (const FolderEntry& entry : *entries) byName[entry.name] = entry;
  EXPECT_EQ(byName["a.sav"].kind, Kind::kFile);
  EXPECT_EQ(byName["a.sav"].size, 5u);
  EXPECT_EQ(byName["a.sav"].modified, when);
  EXPECT_EQ(byName["sparse.bak"].kind, Kind::kFile);
  EXPECT_EQ(byName["sparse.bak"].size, kMaxFileBytes);
  EXPECT_EQ(byName["Data"].kind, Kind::kFolder);
  if (!noLinks) {
    EXPECT_EQ(byName["link.sav"].kind, Kind::kLink);
  }
  // On some systems the pipe doesn't live in this folder, and then the listing can't contain it.
  if (pipe.Path().parent_path() == temp_.Path()) {
    EXPECT_EQ(byName[pipe.Path().filename()].kind, Kind::kOther);
  }
  // Equal counts show that no name was listed twice. They also show that none of the lookups above
  // missed, since looking up an absent name in the map would have added it.
  EXPECT_EQ(byName.size(), entries->size());
  EXPECT_EQ(files_.ListEntries(Path("missing")), std::nullopt);
  EXPECT_EQ(files_.ListEntries(Path("a.sav")), std::nullopt);
  EXPECT_EQ(files_.ListEntries(Path("Data")), std::vector<FolderEntry>{});
}

TEST_F(SystemFilesTest, ReadWholeFileNoFollowRefusesALinkOnly) {
  WriteText(Path("a.sav"), "hello");
  std::filesystem::create_directory(Path("Data"));
  WriteText(Path("Data") / "b.sav", "inner");

  EXPECT_EQ(files_.ReadWholeFileNoFollow(Path("a.sav")).bytes, B("hello"));
  EXPECT_FALSE(files_.ReadWholeFileNoFollow(Path("Data")).Read());
  std::error_code noLinks;
  std::filesystem::create_symlink(Path("a.sav"), Path("link.sav"), noLinks);
  std::filesystem::create_directory_symlink(Path("Data"), Path("linked"), noLinks);
  if (noLinks) GTEST_SKIP() << "this system lets no link be made";
  EXPECT_TRUE(files_.ReadWholeFile(Path("link.sav")).Read());
  // A link gives the same status as other unreadable entries, although its target is an ordinary
  // file that the plain read accepts.
  EXPECT_EQ(files_.ReadWholeFileNoFollow(Path("link.sav")).status, FileRead::Status::kUnreadable);
  // Only the last component must not be a link.
  EXPECT_EQ(files_.ReadWholeFileNoFollow(Path("linked") / "b.sav").bytes, B("inner"));
}

TEST_F(SystemFilesTest, OpenExistingNeitherCreatesNorTruncates) {
  EXPECT_EQ(files_.OpenExisting(Path("missing")), nullptr);
  EXPECT_FALSE(std::filesystem::exists(Path("missing")));
  std::filesystem::create_directory(Path("folder"));
  EXPECT_EQ(files_.OpenExisting(Path("folder")), nullptr);

  WriteText(Path("a.sav"), "0123456789");
  auto file = files_.OpenExisting(Path("a.sav"));
  ASSERT_NE(file, nullptr);
  // "ab" covers the first two digits, giving ab23456789. After the rewind X covers the a, and the
  // remaining eight digits stay, so nothing was truncated.
  EXPECT_TRUE(file->Write(B("ab")));
  EXPECT_TRUE(file->Rewind());
  EXPECT_TRUE(file->Write(B("X")));
  EXPECT_TRUE(file->Flush());
  // Returns the whole content although the last write left the position after the first byte.
  EXPECT_EQ(file->ReadAll(), B("Xb23456789"));
  EXPECT_TRUE(file->Close());
  EXPECT_EQ(Read("a.sav"), B("Xb23456789"));
}

TEST_F(SystemFilesTest, HoldsComparesTheWholeContent) {
  // Longer than one block of the comparison, so a difference in a later block counts too.
  std::string content(200000, 'x');
  content[150000] = 'y';
  WriteText(Path("a.sav"), content);
  auto file = files_.OpenExisting(Path("a.sav"));
  ASSERT_NE(file, nullptr);
  const Bytes same = B(content);
  EXPECT_TRUE(file->Holds(same));
  Bytes other = same;
  other[150000] = 'x';
  EXPECT_FALSE(file->Holds(other));
  // One byte less and one byte more are both differences, even though the shorter content is a
  // full match as far as it goes.
  EXPECT_FALSE(file->Holds(Bytes(same.begin(), same.end() - 1)));
  Bytes longer = same;
  longer.push_back('x');
  EXPECT_FALSE(file->Holds(longer));
  EXPECT_FALSE(file->Holds({}));

  WriteText(Path("empty.sav"), "");
  auto empty = files_.OpenExisting(Path("empty.sav"));
  ASSERT_NE(empty, nullptr);
  EXPECT_TRUE(empty->Holds({}));
  EXPECT_FALSE(empty->Holds(B("x")));
}

TEST_F(SystemFilesTest, HandleKeepsItsFileWhenAnotherIsPutAtThePath) {
  WriteText(Path("a.sav"), "old");
  const FileRead read = files_.ReadWholeFile(Path("a.sav"));
  auto file = files_.OpenExisting(Path("a.sav"));
  ASSERT_NE(file, nullptr);
  // The identity taken from the handle must equal the one from the earlier read by path; otherwise
  // a save could not be recognised as the same file when it is opened for writing.
  EXPECT_EQ(file->Identity(), read.identity);

  // A program that saves through a new file and renames it over the old one.
  WriteText(Path("new.tmp"), "new");
  std::error_code error;
  std::filesystem::rename(Path("new.tmp"), Path("a.sav"), error);
  // Windows refuses to put another file at the name of one held open.
  if (error) GTEST_SKIP() << "a file held open cannot be replaced here: " << error.message();
  // The path is the same, but it now leads to another file, and the identity must show it.
  EXPECT_NE(files_.ReadWholeFile(Path("a.sav")).identity, read.identity);
  EXPECT_EQ(file->ReadAll(), B("old"));
  // This goes to the old file, which no longer has a name here, so the read by path below still
  // finds "new".
  EXPECT_TRUE(file->Write(B("X")));
  EXPECT_TRUE(file->Close());
  EXPECT_EQ(Read("a.sav"), B("new"));

  // Through a symbolic link the identity is the file's own. (Windows lets only privileged
  // users make one.)
  std::filesystem::create_symlink(Path("a.sav"), Path("link.sav"), error);
  if (error) GTEST_SKIP() << "no symbolic link can be made here: " << error.message();
  EXPECT_EQ(files_.ReadWholeFile(Path("link.sav")).identity,
            files_.ReadWholeFile(Path("a.sav")).identity);
}

TEST_F(SystemFilesTest, CreateNewFileNeverReplacesAnEntry) {
  ASSERT_TRUE(files_.CreateNewFile(Path("new.bak"), B("backup")));
  EXPECT_EQ(Read("new.bak"), B("backup"));

  EXPECT_FALSE(files_.CreateNewFile(Path("new.bak"), B("other")));
  EXPECT_EQ(Read("new.bak"), B("backup"));
  // A missing parent folder is a failure; it isn't created on the way.
  EXPECT_FALSE(files_.CreateNewFile(Path("missing-folder/x.bak"), B("x")));
}

}  // namespace
}  // namespace gamedata
