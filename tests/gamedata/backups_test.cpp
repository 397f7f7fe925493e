#include "gamedata/backups.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>

#include "game_test_support.h"
#include "gamedata/open_save.h"

namespace gamedata {
namespace {

using gamefixture::BuildSave;
using gamefixture::Bytes;

// --- ParseBackupName -----------------------------------------------------------------------

struct NameCase {
  const char* id;
  const char* name;  // UTF-8; the save is save1.sav unless the name says otherwise
  std::optional<BackupStamp> stamp;
};

class ParseBackupNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(ParseBackupNameTest, ReadsOnlyTheNamesTheEditorWrites) {
  EXPECT_EQ(ParseBackupName("save1.sav", std::filesystem::path(GetParam().name)), GetParam().stamp);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParseBackupNameTest,
    ::testing::Values(
        NameCase{"Plain", "save1.sav.20261213-012345.bak", BackupStamp{2026, 12, 13, 1, 23, 45}},
        NameCase{"Attempt", "save1.sav.20261213-012345-3.bak",
                 BackupStamp{2026, 12, 13, 1, 23, 45, 3}},
        NameCase{"AttemptTwoDigits", "save1.sav.20261213-012345-10.bak",
                 BackupStamp{2026, 12, 13, 1, 23, 45, 10}},
        NameCase{"LeapDay", "save1.sav.20240229-235960.bak", BackupStamp{2024, 2, 29, 23, 59, 60}},
        NameCase{"NoLeapDay", "save1.sav.20230229-120000.bak", std::nullopt},
        NameCase{"Month13", "save1.sav.20261301-120000.bak", std::nullopt},
        NameCase{"Day0", "save1.sav.20261200-120000.bak", std::nullopt},
        NameCase{"April31", "save1.sav.20260431-120000.bak", std::nullopt},
        NameCase{"Hour24", "save1.sav.20261213-240000.bak", std::nullopt},
        NameCase{"Minute60", "save1.sav.20261213-126000.bak", std::nullopt},
        NameCase{"AttemptZero", "save1.sav.20261213-012345-0.bak", std::nullopt},
        NameCase{"AttemptLeadingZero", "save1.sav.20261213-012345-01.bak", std::nullopt},
        NameCase{"AttemptEmpty", "save1.sav.20261213-012345-.bak", std::nullopt},
        NameCase{"ShortDate", "save1.sav.2026121-012345.bak", std::nullopt},
        NameCase{"NoDash", "save1.sav.20261213012345.bak", std::nullopt},
        NameCase{"LetterInTime", "save1.sav.20261213-01234a.bak", std::nullopt},
        NameCase{"UpperCaseSuffix", "save1.sav.20261213-012345.BAK", std::nullopt},
        NameCase{"MoreAfterSuffix", "save1.sav.20261213-012345.bak.tmp", std::nullopt},
        NameCase{"PlainBak", "save1.sav.bak", std::nullopt},
        NameCase{"TheSaveItself", "save1.sav", std::nullopt},
        NameCase{"AnotherSaveWithThisPrefix", "save1.sav2.20261213-012345.bak", std::nullopt},
        NameCase{"AnotherSave", "save2.sav.20261213-012345.bak", std::nullopt}),
    [](const auto& row) { return std::string(row.param.id); });

struct BackedUpCase {
  const char* id;
  const char* name;
  std::optional<const char*> save;
};

class BackedUpNameTest : public ::testing::TestWithParam<BackedUpCase> {};

TEST_P(BackedUpNameTest, FindsTheSaveOfEveryBackupName) {
  const std::optional<std::filesystem::path> save = BackedUpName(GetParam().name);
  ASSERT_EQ(save.has_value(), GetParam().save.has_value());
  if (save) {
    EXPECT_EQ(*save, std::filesystem::path(*GetParam().save));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BackedUpNameTest,
    ::testing::Values(BackedUpCase{"Plain", "save1.sav.20261213-012345.bak", "save1.sav"},
                      BackedUpCase{"Attempt", "save1.sav.20261213-012345-3.bak", "save1.sav"},
                      BackedUpCase{"LongestAttempt", "a.b.sav.20261213-012345-9999.bak", "a.b.sav"},
                      BackedUpCase{"NameLikeAStamp", "20261213-012345.bak.20261213-012345.bak",
                                   "20261213-012345.bak"},
                      BackedUpCase{"AttemptTooLong", "save1.sav.20261213-012345-10000.bak",
                                   std::nullopt},
                      BackedUpCase{"NoSaveName", ".20261213-012345.bak", std::nullopt},
                      BackedUpCase{"NoRealTime", "save1.sav.20261313-012345.bak", std::nullopt},
                      BackedUpCase{"TheSave", "save1.sav", std::nullopt}),
    [](const auto& row) { return std::string(row.param.id); });

TEST(ParseBackupName, ReadsWhatBackupPathForWrites) {
  const auto when = LocalTimePoint(2025, 11, 30, 22, 5, 59);
  const std::filesystem::path save = "/游戏/Save/存档一.sav";
  for (const int attempt : {0, 1, 9}) {
    EXPECT_EQ(ParseBackupName(save.filename(), BackupPathFor(save, when, attempt).filename()),
              (BackupStamp{2025, 11, 30, 22, 5, 59, attempt}))
        << attempt;
  }
}

// --- ListBackups ---------------------------------------------------------------------------

const std::filesystem::path kSaveFolder = "/game/Save";
const std::filesystem::path kSave = kSaveFolder / "save1.sav";
constexpr std::uint64_t kSaveSize = 2048;

std::vector<std::string> ListedNames(FileAccess& files) {
  std::vector<std::string> names;
  for (const BackupFile& backup : ListBackups(files, kSave, kSaveSize)) {
    names.push_back(backup.path.filename().string());
  }
  return names;
}

TEST(ListBackups, ListsThisSavesRegularBackupsOfItsLengthWithoutReadingThem) {
  testsupport::FakeFiles files;
  files.Put(kSave, Bytes(kSaveSize));
  files.Put(kSaveFolder / "save1.sav.20250101-120000.bak", Bytes(kSaveSize));
  files.Put(kSaveFolder / "save1.sav.20261213-012345.bak", Bytes(kSaveSize));
  files.Put(kSaveFolder / "save1.sav.20261213-012345-1.bak", Bytes(kSaveSize));
  // Cannot be read, but that is found out only by the restore that reads it.
  files.Put(kSaveFolder / "save1.sav.20240606-060606.bak", Bytes(kSaveSize));
  files.faults.unreadable.insert(kSaveFolder / "save1.sav.20240606-060606.bak");
  // Named like backups of this save, but another length, or not regular files.
  files.Put(kSaveFolder / "save1.sav.20261212-235959.bak", Bytes(1000));
  files.Put(kSaveFolder / "save1.sav.20261211-000000.bak", Bytes{});
  files.Put(kSaveFolder / "save1.sav.20261210-000000.bak", Bytes(kSaveSize));
  files.faults.reportedSizes[kSaveFolder / "save1.sav.20261210-000000.bak"] = kMaxFileBytes;
  files.Put(kSaveFolder / "elsewhere.sav", Bytes(kSaveSize));
  files.PutLink(kSaveFolder / "save1.sav.20270101-000000.bak", kSaveFolder / "elsewhere.sav");
  files.PutFolder(kSaveFolder / "save1.sav.20270202-000000.bak");
  files.PutPipe(kSaveFolder / "save1.sav.20270303-000000.bak");
  // Not backups of this save.
  files.Put(kSaveFolder / "save2.sav.20270101-000000.bak", Bytes(kSaveSize));
  files.Put(kSaveFolder / "save1.sav.bak", Bytes(kSaveSize));
  files.Put(kSaveFolder / "notes.txt", Bytes(3));
  files.calls = {};

  const std::vector<BackupFile> backups = ListBackups(files, kSave, kSaveSize);

  std::vector<std::pair<std::string, std::uint64_t>> listed;
  for (const BackupFile& backup : backups) {
    listed.emplace_back(backup.path.generic_string(), backup.size);
  }
  EXPECT_EQ(listed, (std::vector<std::pair<std::string, std::uint64_t>>{
                        {"/game/Save/save1.sav.20261213-012345-1.bak", kSaveSize},
                        {"/game/Save/save1.sav.20261213-012345.bak", kSaveSize},
                        {"/game/Save/save1.sav.20250101-120000.bak", kSaveSize},
                        {"/game/Save/save1.sav.20240606-060606.bak", kSaveSize}}));
  EXPECT_EQ(backups[0].stamp, (BackupStamp{2026, 12, 13, 1, 23, 45, 1}));
  EXPECT_EQ(files.calls.reads, 0);
  EXPECT_EQ(files.calls.opens, 0);
}

TEST(ListBackups, NoneWhenTheFolderCannotBeListed) {
  testsupport::FakeFiles files;
  files.Put(kSave, Bytes(kSaveSize));
  files.Put(kSaveFolder / "save1.sav.20261213-012345.bak", Bytes(kSaveSize));
  files.faults.unlistable.insert(kSaveFolder);
  EXPECT_TRUE(ListBackups(files, kSave, kSaveSize).empty());
}

// The order of the list: by modification time, newest first; the stamp of the name only
// between backups of the same time. Times are minutes after a fixed moment.
struct OrderCase {
  const char* id;
  std::vector<std::pair<const char*, int>> backups;  // name, modified at
  std::vector<std::string> listed;
};

class ListBackupsOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(ListBackupsOrder, NewestFirstByRealTime) {
  testsupport::FakeFiles files;
  files.Put(kSave, Bytes(kSaveSize));
  const auto start = std::chrono::system_clock::from_time_t(1'800'000'000);
  for (const auto& [name, minute] : GetParam().backups) {
    files.Put(kSaveFolder / name, Bytes(kSaveSize));
    files.SetModified(kSaveFolder / name, start + std::chrono::minutes(minute));
  }
  EXPECT_EQ(ListedNames(files), GetParam().listed);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ListBackupsOrder,
    ::testing::Values(
        // The clocks went back from 01:59 to 01:00: the backup named 01:10 was made 20 minutes
        // after the one named 01:50.
        OrderCase{"ClocksWentBack",
                  {{"save1.sav.20261025-015000.bak", 0}, {"save1.sav.20261025-011000.bak", 20}},
                  {"save1.sav.20261025-011000.bak", "save1.sav.20261025-015000.bak"}},
        // The clocks went forward from 02:00 to 03:00: 03:10 came 20 minutes after 01:50.
        OrderCase{"ClocksWentForward",
                  {{"save1.sav.20260329-031000.bak", 20}, {"save1.sav.20260329-015000.bak", 0}},
                  {"save1.sav.20260329-031000.bak", "save1.sav.20260329-015000.bak"}},
        // A backup made while the machine's clock was wrong by a year.
        OrderCase{"NameFromAWrongClock",
                  {{"save1.sav.20271213-120000.bak", 0}, {"save1.sav.20261213-120100.bak", 1}},
                  {"save1.sav.20261213-120100.bak", "save1.sav.20271213-120000.bak"}},
        OrderCase{"SameTimeByStampThenNumber",
                  {{"save1.sav.20261213-120000.bak", 5},
                   {"save1.sav.20261213-120000-2.bak", 5},
                   {"save1.sav.20261213-115959.bak", 5},
                   {"save1.sav.20261213-120000-1.bak", 5}},
                  {"save1.sav.20261213-120000-2.bak", "save1.sav.20261213-120000-1.bak",
                   "save1.sav.20261213-120000.bak", "save1.sav.20261213-115959.bak"}}),
    [](const auto& row) { return std::string(row.param.id); });

// --- RestoreBackup -------------------------------------------------------------------------

const std::filesystem::path kBackup = kSaveFolder / "save1.sav.20250101-120000.bak";

// An opened game and, beside its save, a backup of the same length holding other bytes.
class RestoreBackupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    original_ = BuildSave(TwoCharacterSave());
    backup_ = BuildSave({.size = original_.size(), .fill = 0x33, .money = 77});
    game_.PutGame(original_, FullCatalogue());
    game_.files.Put(kBackup, backup_);
    ASSERT_TRUE(OpenSave(game_.state, std::filesystem::path(kSavePath)).Succeeded());
  }

  FakeGame game_;
  Bytes original_;
  Bytes backup_;
};

TEST_F(RestoreBackupTest, BacksUpTheCurrentContentThenWritesTheBackupAndReloads) {
  const RestoreResult result = RestoreBackup(game_.state, kBackup);

  ASSERT_TRUE(result.Restored());
  EXPECT_EQ(game_.SaveOnDisk(), backup_);
  EXPECT_EQ(game_.state.saveBytes, backup_);
  EXPECT_EQ(game_.state.saveHex, Hex(backup_));
  EXPECT_TRUE(Current(game_.state.status));
  ASSERT_EQ(game_.files.Created().size(), 1u);
  EXPECT_TRUE(result.write.madeBackup);
  EXPECT_EQ(result.write.backupPath, game_.files.Created()[0]);
  EXPECT_EQ(game_.files.Content(result.write.backupPath), original_);
  EXPECT_EQ(game_.files.Content(kBackup), backup_);
  // The backup it made is one of this save's, to undo the restore with.
  EXPECT_EQ(ListBackups(game_.files, std::filesystem::path(kSavePath), backup_.size()).front().path,
            result.write.backupPath);
}

// A write since the open has made its own backup already: a restore still backs up what it
// replaces, and restoring that backup undoes the restore.
TEST_F(RestoreBackupTest, EveryRestoreMakesItsOwnBackupAndCanBeUndone) {
  game_.state.backupPath = kSaveFolder / "save1.sav.20240101-000000.bak";

  const RestoreResult restore = RestoreBackup(game_.state, kBackup);
  ASSERT_TRUE(restore.Restored());
  ASSERT_EQ(game_.files.Created().size(), 1u);

  const RestoreResult undo = RestoreBackup(game_.state, restore.write.backupPath);
  ASSERT_TRUE(undo.Restored());
  EXPECT_EQ(game_.SaveOnDisk(), original_);
  EXPECT_EQ(game_.files.Created().size(), 2u);
  EXPECT_EQ(game_.files.Content(undo.write.backupPath), backup_);
}

struct RestoreRefusalCase {
  const char* id;
  std::function<void(FakeGame&)> arrange;
  RestoreProblem problem;
  std::uint64_t backupSize;
  WriteOutcome outcome;  // for RestoreProblem::kNone: the write road's refusal
};

class RestoreRefusal : public ::testing::TestWithParam<RestoreRefusalCase> {};

TEST_P(RestoreRefusal, WritesAndBacksUpNothing) {
  const RestoreRefusalCase& c = GetParam();
  FakeGame game;
  const Bytes original = BuildSave(TwoCharacterSave());
  game.PutGame(original, FullCatalogue());
  game.files.Put(kBackup, Bytes(original.size(), 0x33));
  ASSERT_TRUE(OpenSave(game.state, std::filesystem::path(kSavePath)).Succeeded());
  c.arrange(game);
  const Bytes onDisk = game.SaveOnDisk();
  const Bytes saveBytes = game.state.saveBytes;
  game.files.calls = {};

  const RestoreResult result = RestoreBackup(game.state, kBackup);

  EXPECT_FALSE(result.Restored());
  EXPECT_EQ(result.problem, c.problem);
  EXPECT_EQ(result.backupSize, c.backupSize);
  if (c.problem == RestoreProblem::kNone) {
    EXPECT_EQ(result.write.outcome, c.outcome);
  }
  EXPECT_EQ(game.SaveOnDisk(), onDisk);
  EXPECT_EQ(game.files.calls.writes, 0);
  EXPECT_TRUE(game.files.Created().empty());
  EXPECT_EQ(game.state.saveBytes, saveBytes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RestoreRefusal,
    ::testing::Values(
        RestoreRefusalCase{"Unreadable",
                           [](FakeGame& game) { game.files.faults.unreadable.insert(kBackup); },
                           RestoreProblem::kBackupUnreadable,
                           0,
                           {}},
        RestoreRefusalCase{"Gone",
                           [](FakeGame& game) { game.files.Remove(kBackup); },
                           RestoreProblem::kBackupUnreadable,
                           0,
                           {}},
        // Listed as a regular file, then replaced by a link to a file of the save's length.
        RestoreRefusalCase{"ReplacedByALink",
                           [](FakeGame& game) {
                             game.files.Put(kSaveFolder / "other.sav", Bytes(2048, 0x55));
                             game.files.Remove(kBackup);
                             game.files.PutLink(kBackup, kSaveFolder / "other.sav");
                           },
                           RestoreProblem::kBackupUnreadable,
                           0,
                           {}},
        RestoreRefusalCase{"Shorter",
                           [](FakeGame& game) { game.files.Put(kBackup, Bytes(2047, 0x33)); },
                           RestoreProblem::kLengthDiffers,
                           2047,
                           {}},
        RestoreRefusalCase{"Longer",
                           [](FakeGame& game) { game.files.Put(kBackup, Bytes(2049, 0x33)); },
                           RestoreProblem::kLengthDiffers,
                           2049,
                           {}},
        RestoreRefusalCase{"FarTooLarge",
                           [](FakeGame& game) {
                             game.files.faults.reportedSizes[kBackup] = std::uint64_t{1} << 40;
                           },
                           RestoreProblem::kLengthDiffers,
                           std::uint64_t{1} << 40,
                           {}},
        RestoreRefusalCase{"SaveChangedByTheGame",
                           [](FakeGame& game) {
                             game.files.Put(std::filesystem::path(kSavePath), Bytes(2048, 0x44));
                           },
                           RestoreProblem::kNone, 0, WriteOutcome::kSaveChangedOnDisk},
        // As a reload that found no save to read leaves the state.
        RestoreRefusalCase{"NoCurrentSave",
                           [](FakeGame& game) { game.state.status = Unread(game.state.status); },
                           RestoreProblem::kNone, 0, WriteOutcome::kNoCurrentSave}),
    [](const auto& row) { return std::string(row.param.id); });

TEST_F(RestoreBackupTest, FailedWritePutsTheSaveBackAndKeepsTheNewBackup) {
  game_.files.faults.failingWrites = 1;
  game_.files.faults.bytesBeforeFailure = 100;

  const RestoreResult result = RestoreBackup(game_.state, kBackup);

  EXPECT_EQ(result.problem, RestoreProblem::kNone);
  EXPECT_EQ(result.write.outcome, WriteOutcome::kWriteFailedRestored);
  EXPECT_EQ(game_.SaveOnDisk(), original_);
  EXPECT_TRUE(Current(game_.state.status));
  ASSERT_EQ(game_.files.Created().size(), 1u);
  EXPECT_EQ(game_.files.Content(game_.files.Created()[0]), original_);
}

// A restore of a save larger than a write mends in place changes the whole save, which is
// converted again after the write, letting events run: none before the file is written.
class RestoreLargeBackupTest : public RestoreBackupTest {
 protected:
  void SetUp() override {
    gamefixture::SaveDescription save = TwoCharacterSave();
    save.size = 2 * kMendedBytes;
    original_ = BuildSave(save);
    backup_ = BuildSave({.size = original_.size(), .fill = 0x33, .money = 77});
    game_.PutGame(original_, FullCatalogue());
    game_.files.Put(kBackup, backup_);
    ASSERT_TRUE(OpenSave(game_.state, std::filesystem::path(kSavePath)).Succeeded());
  }
};

TEST_F(RestoreLargeBackupTest, NoHandlerRunsBeforeTheFileIsWritten) {
  int pumped = 0;
  const codec::EventPump pump{[&] {
                                ++pumped;
                                EXPECT_EQ(game_.files.calls.writes, 1);
                              },
                              256};
  ASSERT_TRUE(RestoreBackup(game_.state, kBackup, pump).Restored());
  EXPECT_GT(pumped, 0);
  EXPECT_EQ(game_.state.saveHex, Hex(backup_));
}

TEST_F(RestoreLargeBackupTest, LoadFinishedByAHandlerDuringTheReloadKeepsItsState) {
  const std::filesystem::path otherPath = "/other/Save/save1.sav";
  const Bytes other = BuildSave({.size = 2048, .money = 3});
  game_.files.Put(otherPath, other);
  game_.files.Put("/other/Data/Goods.dab", FullCatalogue());
  bool opened = false;
  const codec::EventPump pump{[&] {
                                if (game_.files.calls.writes == 0 || opened) return;
                                opened = true;
                                ASSERT_TRUE(OpenSave(game_.state, otherPath).Succeeded());
                              },
                              256};

  const RestoreResult result = RestoreBackup(game_.state, kBackup, pump);

  EXPECT_EQ(result.write.outcome, WriteOutcome::kWritten);
  EXPECT_TRUE(opened);
  EXPECT_EQ(game_.SaveOnDisk(), backup_);
  EXPECT_EQ(game_.state.savePath, otherPath);
  EXPECT_EQ(game_.state.saveBytes, other);
  EXPECT_EQ(game_.state.saveHex, Hex(other));
  EXPECT_TRUE(Current(game_.state.status));
}

// Memory running out while the written save is converted: written, not reloaded, and the state
// no longer claims to hold the file.
TEST_F(RestoreLargeBackupTest, MemoryRunningOutWhileReloadingIsWrittenNotReloaded) {
  const codec::EventPump pump{[] { throw std::bad_alloc(); }, 256};
  game_.files.calls = {};

  const RestoreResult result = RestoreBackup(game_.state, kBackup, pump);

  EXPECT_EQ(result.write.outcome, WriteOutcome::kWrittenNotReloaded);
  EXPECT_EQ(game_.files.calls.opens, game_.files.calls.closes);
  EXPECT_EQ(game_.state.saveFile, nullptr);
  EXPECT_EQ(game_.SaveOnDisk(), backup_);
  ASSERT_EQ(game_.files.Created().size(), 1u);
  EXPECT_EQ(game_.files.Content(result.write.backupPath), original_);
  EXPECT_FALSE(Current(game_.state.status));
  EXPECT_TRUE(InDoubt(game_.state.status));
}

}  // namespace
}  // namespace gamedata
