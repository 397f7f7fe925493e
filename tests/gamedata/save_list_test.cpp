#include "gamedata/save_list.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "codec/path_text.h"
#include "game_test_support.h"
#include "gamedata/backups.h"
#include "gamedata/write_save.h"
#include "support/platform.h"
#include "support/temp_folder.h"

namespace gamedata {
namespace {

namespace fs = std::filesystem;
using gamefixture::BuildSave;
using gamefixture::Bytes;
using std::chrono::minutes;

const fs::path kFolder{"/game/Save"};

fs::path In(const fs::path& folder, std::string_view name) {
  return codec::JoinPath(folder, codec::PathFromUtf8(name));
}
fs::path In(std::string_view name) { return In(kFolder, name); }

std::chrono::system_clock::time_point At(int minute) {
  return LocalTimePoint(2026, 12, 13, 21, 0, 0) + minutes(minute);
}

// A save of `size` bytes holding 林冲 at level `level` and 武龙 at level 3, with `money`.
Bytes PartySave(std::uint32_t money, std::uint8_t level = 12, std::size_t size = 2048) {
  gamefixture::SaveDescription save = TwoCharacterSave();
  save.size = size;
  save.money = money;
  save.characters[0].second.level = level;
  return BuildSave(save);
}

// --- One save read for the list ---------------------------------------------------------------

struct ReadCase {
  const char* id;
  std::function<void(testsupport::FakeFiles&, const fs::path&)> put;
  SaveReading reading;
  std::uint32_t money = 0;
  PartySummary summary{};
};

class ReadSaveFileTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadSaveFileTest, GivesTheMoneyAndPartyOrWhyNot) {
  testsupport::FakeFiles files;
  files.PutFolder(kFolder);
  const fs::path path = In("save1.sav");
  GetParam().put(files, path);

  const SaveContent content = ReadSaveFile(files, path);

  EXPECT_EQ(content.reading, GetParam().reading);
  EXPECT_EQ(content.money, GetParam().money);
  EXPECT_EQ(SummaryOf(content.party), GetParam().summary);
}

// 林冲's record begins at byte 301; its level is byte 20 of it.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadSaveFileTest,
    ::testing::Values(
        ReadCase{"Whole",
                 [](auto& f, auto& p) { f.Put(p, PartySave(5000)); },
                 SaveReading::kRead,
                 5000,
                 {2, 12}},
        ReadCase{"HighestLevelOfAnyCharacter",
                 [](auto& f, auto& p) { f.Put(p, PartySave(7, 2)); },
                 SaveReading::kRead,
                 7,
                 {2, 3}},
        // The save's end cuts 林冲's record just after its level, then just before it: the
        // character is held either way, its level only when the record holds it.
        ReadCase{"CutAfterTheLevel",
                 [](auto& f, auto& p) { f.Put(p, PartySave(5000, 40, 301 + 21)); },
                 SaveReading::kRead,
                 5000,
                 {1, 40}},
        ReadCase{"CutBeforeTheLevel",
                 [](auto& f, auto& p) { f.Put(p, PartySave(5000, 40, 301 + 20)); },
                 SaveReading::kRead,
                 5000,
                 {1, 0}},
        ReadCase{"NoCharacter",
                 [](auto& f, auto& p) { f.Put(p, BuildSave({.size = 64, .money = 9})); },
                 SaveReading::kRead,
                 9,
                 {0, 0}},
        ReadCase{"TooShort", [](auto& f, auto& p) { f.Put(p, Bytes(kShortestSave - 1, 0x11)); },
                 SaveReading::kTooShort},
        ReadCase{"TooLarge",
                 [](auto& f, auto& p) {
                   f.Put(p, PartySave(5000));
                   f.faults.reportedSizes[p] = kMaxFileBytes + 1;
                 },
                 SaveReading::kTooLarge},
        ReadCase{"Locked",
                 [](auto& f, auto& p) {
                   f.Put(p, PartySave(5000));
                   f.faults.locked.insert(p);
                 },
                 SaveReading::kLocked},
        ReadCase{"Unreadable",
                 [](auto& f, auto& p) {
                   f.Put(p, PartySave(5000));
                   f.faults.unreadable.insert(p);
                 },
                 SaveReading::kUnreadable},
        ReadCase{"Folder", [](auto& f, auto& p) { f.PutFolder(p); }, SaveReading::kFolder},
        ReadCase{"Link",
                 [](auto& f, auto& p) {
                   f.Put(In("save2.sav"), PartySave(5000));
                   f.PutLink(p, In("save2.sav"));
                 },
                 SaveReading::kLink},
        ReadCase{"Pipe", [](auto& f, auto& p) { f.PutPipe(p); }, SaveReading::kNotAFile},
        ReadCase{"Gone", [](auto&, auto&) {}, SaveReading::kGone}),
    [](const auto& row) { return std::string(row.param.id); });

// --- The list of a folder -------------------------------------------------------------------

class ListSavesTest : public ::testing::Test {
 protected:
  void Put(std::string_view name, Bytes bytes, int minute) {
    files_.Put(In(name), std::move(bytes));
    files_.SetModified(In(name), At(minute));
  }

  std::vector<std::string> Names(const SaveList& list) const {
    std::vector<std::string> names;
    for (const SaveRow& row : list.rows) names.push_back(codec::PathToUtf8(row.name));
    return names;
  }

  static const SaveRow& Row(const SaveList& list, std::string_view name) {
    for (const SaveRow& row : list.rows) {
      if (codec::PathToUtf8(row.name) == name) return row;
    }
    static const SaveRow none;
    ADD_FAILURE() << "no row " << name;
    return none;
  }

  testsupport::FakeFiles files_;
};

TEST_F(ListSavesTest, ListsEverySaveByTheNumberInItsNameWithWhatItHolds) {
  Put("save10.sav", PartySave(10, 50), 3);
  Put("save2.sav", PartySave(2), 1);
  Put("SAVE1.SAV", PartySave(1), 2);
  Put("save02.sav", PartySave(20), 0);
  Put("quick.Sav", PartySave(30), 0);
  Put("notes.txt", Bytes(100, 0), 9);
  files_.PutFolder(In("old.sav"));
  files_.PutLink(In("link.sav"), In("save2.sav"));
  // Two backups of save2.sav that a restore could offer, one of another length that it could
  // not, and one of save10.sav.
  const Bytes save2 = PartySave(2);
  files_.Put(BackupPathFor(In("save2.sav"), At(0), 0), save2);
  files_.Put(BackupPathFor(In("save2.sav"), At(0), 1), save2);
  files_.Put(BackupPathFor(In("save2.sav"), At(1), 0), Bytes(64, 0));
  files_.Put(BackupPathFor(In("save10.sav"), At(1), 0), PartySave(10, 50));

  const SaveList list = ListSaves(files_, In("save2.sav"));

  ASSERT_TRUE(list.listed);
  EXPECT_EQ(Names(list),
            (std::vector<std::string>{"SAVE1.SAV", "save02.sav", "save2.sav", "save10.sav",
                                      "link.sav", "old.sav", "quick.Sav"}));
  const SaveRow& save10 = Row(list, "save10.sav");
  EXPECT_EQ(save10.content.reading, SaveReading::kRead);
  EXPECT_EQ(save10.content.money, 10u);
  EXPECT_EQ(save10.summary, (PartySummary{2, 50}));
  EXPECT_EQ(save10.size, 2048u);
  EXPECT_EQ(save10.modified, At(3));
  EXPECT_EQ(save10.backups, 1u);
  EXPECT_TRUE(save10.newest);
  EXPECT_FALSE(save10.open);
  EXPECT_TRUE(Row(list, "save2.sav").open);
  EXPECT_EQ(Row(list, "save2.sav").backups, 2u);
  EXPECT_EQ(Row(list, "SAVE1.SAV").backups, 0u);
  EXPECT_EQ(list.Newest(), std::optional<std::size_t>(3));
  EXPECT_EQ(Row(list, "link.sav").content.reading, SaveReading::kLink);
  EXPECT_EQ(Row(list, "old.sav").content.reading, SaveReading::kFolder);
  EXPECT_FALSE(Row(list, "link.sav").CanOpen());
  EXPECT_FALSE(Row(list, "old.sav").CanOpen());
  EXPECT_TRUE(Row(list, "quick.Sav").CanOpen());
  // The saves alone are read, each once; the link, the folder and the backups never. Nothing
  // is opened to be written.
  EXPECT_EQ(files_.calls.reads, 5);
  EXPECT_EQ(files_.calls.opens, 0);
  EXPECT_EQ(files_.calls.creates, 0);
}

TEST_F(ListSavesTest, ReadsAFileAgainOnlyWhenItChanged) {
  Put("save1.sav", PartySave(1), 0);
  Put("save2.sav", PartySave(2), 1);
  Put("save3.sav", PartySave(3), 2);
  Put("save4.sav", PartySave(4), 2);
  files_.faults.locked.insert(In("save4.sav"));
  const SaveList first = ListSaves(files_, In("save1.sav"));
  ASSERT_EQ(files_.calls.reads, 4);
  EXPECT_EQ(Row(first, "save4.sav").content.reading, SaveReading::kLocked);
  EXPECT_TRUE(Row(first, "save3.sav").newest);  // the first of two of the same time

  // Nothing changed: only the locked save is tried again, and it can be read now.
  files_.faults.locked.clear();
  const SaveList second = ListSaves(files_, In("save1.sav"), first);
  EXPECT_EQ(files_.calls.reads, 5);
  EXPECT_EQ(Row(second, "save4.sav").content.money, 4u);
  EXPECT_EQ(Row(second, "save2.sav").content.money, 2u);

  // The game writes save2.sav: that file alone is read again.
  Put("save2.sav", PartySave(22, 70), 5);
  const SaveList third = ListSaves(files_, In("save1.sav"), second);
  EXPECT_EQ(files_.calls.reads, 6);
  EXPECT_EQ(Row(third, "save2.sav").content.money, 22u);
  EXPECT_EQ(Row(third, "save2.sav").summary.highestLevel, 70u);
  EXPECT_TRUE(Row(third, "save2.sav").newest);
  EXPECT_FALSE(Row(third, "save3.sav").newest);

  // The same time but another size is a change too; a save gone leaves the list.
  Put("save3.sav", PartySave(33, 12, 4096), 2);
  files_.Remove(In("save1.sav"));
  const SaveList fourth = ListSaves(files_, In("save1.sav"), third);
  EXPECT_EQ(files_.calls.reads, 7);
  EXPECT_EQ(Row(fourth, "save3.sav").content.money, 33u);
  EXPECT_EQ(Names(fourth), (std::vector<std::string>{"save2.sav", "save3.sav", "save4.sav"}));
}

// Sizes no save of the list can have are told by the folder's record alone.
TEST_F(ListSavesTest, FilesOfNoSavesLengthAreListedButNotRead) {
  Put("save1.sav", PartySave(1), 0);
  Put("huge.sav", PartySave(2), 1);
  files_.faults.reportedSizes[In("huge.sav")] = std::uint64_t{256} << 20;
  Put("empty.sav", Bytes{}, 2);
  Put("short.sav", Bytes(kShortestSave - 1, 0x11), 3);

  const SaveList list = ListSaves(files_, In("save1.sav"));

  EXPECT_EQ(Row(list, "huge.sav").content.reading, SaveReading::kTooLarge);
  EXPECT_EQ(Row(list, "huge.sav").size, std::uint64_t{256} << 20);
  EXPECT_EQ(Row(list, "empty.sav").content.reading, SaveReading::kTooShort);
  EXPECT_EQ(Row(list, "short.sav").content.reading, SaveReading::kTooShort);
  EXPECT_TRUE(Row(list, "short.sav").newest);  // a file, though no save
  EXPECT_EQ(files_.calls.reads, 1);
}

TEST_F(ListSavesTest, AFolderThatCannotBeListedHasNoRows) {
  Put("save1.sav", PartySave(1), 0);
  files_.faults.unlistable.insert(kFolder);

  const SaveList list = ListSaves(files_, In("save1.sav"));

  EXPECT_FALSE(list.listed);
  EXPECT_TRUE(list.rows.empty());
  EXPECT_EQ(list.Newest(), std::nullopt);
}

// The list on the machine's own files: a link is never followed, a pipe never opened, and a
// file of 256 MiB is not read (it takes no disk space, being sparse).
TEST(ListSavesOnDisk, JudgesEachEntryByWhatTheFolderRecords) {
  class CountingFiles : public FileAccess {
   public:
    FileRead ReadWholeFile(const fs::path& path) override {
      ++reads[path.filename()];
      return SystemFiles().ReadWholeFile(path);
    }
    FileRead ReadFileStart(const fs::path& path, std::size_t maxBytes) override {
      ++reads[path.filename()];
      return SystemFiles().ReadFileStart(path, maxBytes);
    }
    bool Exists(const fs::path& path) override { return SystemFiles().Exists(path); }
    std::optional<std::vector<fs::path>> ListFolder(const fs::path& folder) override {
      return SystemFiles().ListFolder(folder);
    }
    FileRead ReadWholeFileNoFollow(const fs::path& path) override {
      ++reads[path.filename()];
      return SystemFiles().ReadWholeFileNoFollow(path);
    }
    std::optional<std::vector<FolderEntry>> ListEntries(const fs::path& folder) override {
      return SystemFiles().ListEntries(folder);
    }
    std::unique_ptr<WritableFile> OpenExisting(const fs::path& path) override {
      return SystemFiles().OpenExisting(path);
    }
    bool CreateNewFile(const fs::path& path, std::span<const std::uint8_t> bytes) override {
      return SystemFiles().CreateNewFile(path, bytes);
    }
    std::map<fs::path, int> reads;
  };
  const testsupport::TempFolder temp;
  const auto write = [&](const char* name, const Bytes& bytes) {
    std::ofstream(temp.Path() / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  };
  write("save1.sav", PartySave(1));
  write("save2.sav", PartySave(2, 60));
  write("save3.sav", {});
  fs::resize_file(temp.Path() / "save3.sav", std::uint64_t{256} << 20);
  fs::create_directory(temp.Path() / "save4.sav");
  std::error_code noLinks;
  fs::create_symlink(temp.Path() / "save2.sav", temp.Path() / "save5.sav", noLinks);
  CountingFiles files;

  const SaveList list = ListSaves(files, temp.Path() / "save1.sav");

  ASSERT_GE(list.rows.size(), 4u);
  EXPECT_EQ(list.rows[1].summary, (PartySummary{2, 60}));
  EXPECT_EQ(list.rows[2].content.reading, SaveReading::kTooLarge);
  EXPECT_EQ(list.rows[2].size, std::uint64_t{256} << 20);
  EXPECT_EQ(list.rows[3].content.reading, SaveReading::kFolder);
  if (!noLinks) {
    ASSERT_EQ(list.rows.size(), 5u);
    EXPECT_EQ(list.rows[4].content.reading, SaveReading::kLink);
  }
  EXPECT_EQ(files.reads, (std::map<fs::path, int>{{"save1.sav", 1}, {"save2.sav", 1}}));
}

// --- 游戏刚存到 ----------------------------------------------------------------------------------

// A list of rows named as given, at the given minutes, save1.sav open, the newest marked as
// ListSaves marks it.
SaveList ListOf(const std::vector<std::pair<const char*, int>>& rows) {
  SaveList list;
  list.listed = true;
  std::optional<std::size_t> newest;
  for (const auto& [name, minute] : rows) {
    SaveRow& row = list.rows.emplace_back();
    row.name = name;
    row.modified = At(minute);
    row.open = row.name == "save1.sav";
    if (!newest || row.modified > list.rows[*newest].modified) newest = list.rows.size() - 1;
  }
  if (newest) list.rows[*newest].newest = true;
  return list;
}

struct SavedElsewhereCase {
  const char* id;
  SaveList before;
  SaveList now;
  std::optional<std::size_t> row;
};

class SavedElsewhereTest : public ::testing::TestWithParam<SavedElsewhereCase> {};

TEST_P(SavedElsewhereTest, NamesTheSaveTheGameWroteWhenItIsNotTheOpenOne) {
  EXPECT_EQ(SavedElsewhere(GetParam().before, GetParam().now), GetParam().row);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SavedElsewhereTest,
    ::testing::Values(
        SavedElsewhereCase{"AnotherSaveWritten", ListOf({{"save1.sav", 5}, {"save3.sav", 1}}),
                           ListOf({{"save1.sav", 5}, {"save3.sav", 9}}), 1},
        SavedElsewhereCase{"NewestWrittenAgain", ListOf({{"save1.sav", 1}, {"save3.sav", 5}}),
                           ListOf({{"save1.sav", 1}, {"save3.sav", 9}}), 1},
        SavedElsewhereCase{"NewSaveInAnEmptyFolder", ListOf({}), ListOf({{"save2.sav", 1}}), 0},
        SavedElsewhereCase{"OpenSaveWritten", ListOf({{"save1.sav", 1}, {"save3.sav", 5}}),
                           ListOf({{"save1.sav", 9}, {"save3.sav", 5}}), std::nullopt},
        SavedElsewhereCase{"NothingWritten", ListOf({{"save1.sav", 1}, {"save3.sav", 5}}),
                           ListOf({{"save1.sav", 1}, {"save3.sav", 5}}), std::nullopt},
        // The newest save removed leaves an older one newest: nothing was saved.
        SavedElsewhereCase{"NewestRemoved",
                           ListOf({{"save1.sav", 1}, {"save2.sav", 3}, {"save3.sav", 5}}),
                           ListOf({{"save1.sav", 1}, {"save2.sav", 3}}), std::nullopt}),
    [](const auto& row) { return std::string(row.param.id); });

}  // namespace
}  // namespace gamedata
