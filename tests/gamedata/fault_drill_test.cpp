// Fault drills on the real file system: what happens to a player's save when things go wrong
// between opening and writing, or when the files are not what the editor expects. In every
// case the save on disk is either untouched or exactly the intended result.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "codec/chinese_text.h"
#include "game_test_support.h"
#include "gamedata/apply_changes.h"
#include "gamedata/character.h"
#include "gamedata/open_save.h"
#include "support/platform.h"
#include "support/temp_folder.h"

namespace gamedata {
namespace {

namespace fs = std::filesystem;
using gamefixture::BuildSave;
using gamefixture::Bytes;
using gamefixture::Gbk;

// A file that can't be opened reads as empty bytes, the same as an empty file, so a caller that
// cares about the difference has to check for the file first.
Bytes ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Truncates and refills the file in place instead of swapping in a new one, so a save rewritten
// through here is still the same file with other content. The cases that expect kSaveChangedOnDisk
// rather than kSaveReplaced depend on that.
void WriteFile(const fs::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

// Goes by the extension alone and looks only in this folder, not in those below it. The iterator
// promises no order, so an index into the result means something only when it holds one entry.
std::vector<fs::path> Backups(const fs::path& folder) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().extension() == ".bak") found.push_back(entry.path());
  }
  return found;
}

// A game on disk, opened, with 林冲 found: the state right before the user presses 修改.
class OpenedGame {
 public:
  explicit OpenedGame(const std::string& rootName = "game") {
    folder_ = *gamefixture::WriteGameFolder(temp_.Path() / codec::PathFromUtf8(rootName),
                                            BuildSave(TwoCharacterSave()), FullCatalogue());
    // Read back from the disk rather than kept from the builder, so later comparisons are against
    // what the file really held before the write.
    original_ = ReadFile(folder_.save);
  }
  // Loads the save first and looks for the character only if that succeeded, since the search
  // works on the state the open filled. ApplyChanges in the tests below starts from this state.
  bool OpenAndFind() {
    return OpenSave(state, folder_.save).Succeeded() &&
           FindCharacter(state, Gbk("林冲")).has_value();
  }
  const fs::path& Save() const { return folder_.save; }
  const Bytes& Original() const { return original_; }

  // The save as a successful write of item 0 into slot 1 and money 777 leaves it.
  Bytes Intended() const {
    // Builds the whole save anew from a changed description instead of patching the original
    // bytes, so comparing it with the file also catches a stray change outside the money and the
    // slot.
    gamefixture::SaveDescription save = TwoCharacterSave();
    save.money = 777;
    save.characters[0].second.equipment[gamefixture::kItem1] =
        gamefixture::SlotFor(gamefixture::NumberedItems(1)[0]);
    return BuildSave(save);
  }

  // Public because tests replace its clock, open the save again through it and pass it to
  // ApplyChanges.
  EditorState state;

 private:
  testsupport::TempFolder temp_;
  gamefixture::GameFolder folder_;
  Bytes original_;
};

// Picks catalogue entry 0 for the first slot. The -1 entries leave their slots as they were, which
// is why Intended() changes one slot and the money and nothing else.
const Changes kFirstItemInSlotOne{{0, -1, -1, -1}, "777"};

struct BetweenOpenAndWrite {
  const char* id;
  // Runs after the save is opened and the character found but before ApplyChanges, standing in for
  // another program that touches the file in that gap.
  std::function<void(const fs::path& save)> meanwhile;
  WriteOutcome outcome;
};

class SaveChangesBeforeTheWrite : public ::testing::TestWithParam<BetweenOpenAndWrite> {};

// Opens the save, lets the case disturb it, then tries to write. Each case must end in its own
// outcome with the disk just as the disturbance left it, so the snapshot is taken after the
// disturbance and not before.
TEST_P(SaveChangesBeforeTheWrite, NothingIsWrittenAndNoFileAppears) {
  OpenedGame game;
  ASSERT_TRUE(game.OpenAndFind());
  GetParam().meanwhile(game.Save());
  // Follows links, so the link case counts as a file and its target's bytes are compared. After
  // the deletion and the folder case this is false, and there is no content to compare.
  const bool wasFile = fs::is_regular_file(game.Save());
  const Bytes before = wasFile ? ReadFile(game.Save()) : Bytes{};

  const WriteResult result = ApplyChanges(game.state, kFirstItemInSlotOne);

  EXPECT_EQ(result.outcome, GetParam().outcome);
  // Catches a write that would bring a deleted save back or put a file where the folder now
  // stands.
  EXPECT_EQ(fs::is_regular_file(game.Save()), wasFile);
  if (wasFile) {
    EXPECT_EQ(ReadFile(game.Save()), before);
  }
  // A refused write must not leave a backup behind either.
  EXPECT_TRUE(Backups(game.Save().parent_path()).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SaveChangesBeforeTheWrite,
    ::testing::Values(BetweenOpenAndWrite{"Deleted", [](const fs::path& save) { fs::remove(save); },
                                          WriteOutcome::kOpenFailed},
                      BetweenOpenAndWrite{"ReplacedByAFolder",
                                          [](const fs::path& save) {
                                            // The name has to be free first: a directory can't be
                                            // created where a file still stands.
                                            fs::remove(save);
                                            fs::create_directory(save);
                                          },
                                          WriteOutcome::kOpenFailed},
                      BetweenOpenAndWrite{"ReplacedByACopyOfItself",
                                          [](const fs::path& save) {
                                            // The copy has the same bytes, and the rename puts it
                                            // at the same path, so only the identity of the file
                                            // tells it from the one that was opened. Comparing
                                            // content alone would let this write through.
                                            fs::copy_file(save, save.string() + ".tmp");
                                            fs::rename(save.string() + ".tmp", save);
                                          },
                                          WriteOutcome::kSaveReplaced},
                      BetweenOpenAndWrite{"ReplacedByALinkToAnotherFile",
                                          [](const fs::path& save) {
                                            const fs::path other = save.parent_path() / "other.dat";
                                            // The other file gets the same content, so the refusal
                                            // must come from its being a different file and not
                                            // from different bytes.
                                            WriteFile(other, ReadFile(save));
                                            fs::remove(save);
                                            // Windows lets only privileged users make
                                            // symbolic links; a hard link puts another
                                            // file there just as well.
                                            std::error_code error;
                                            // The overload with an error code doesn't throw, so a
                                            // refused symbolic link leads on to the hard link
                                            // instead of ending the test.
                                            fs::create_symlink(other, save, error);
                                            if (error) fs::create_hard_link(other, save);
                                          },
                                          WriteOutcome::kSaveReplaced},
                      BetweenOpenAndWrite{"RewrittenByTheGame",
                                          [](const fs::path& save) {
                                            Bytes changed = ReadFile(save);
                                            // Flipping all eight bits changes the byte whatever
                                            // its value was. Byte 100 lies after the money at 27
                                            // to 30 and before the first record at 301, so the
                                            // change is outside everything this write would edit,
                                            // and the length stays the same.
                                            changed[100] ^= 0xFF;
                                            WriteFile(save, changed);
                                          },
                                          WriteOutcome::kSaveChangedOnDisk},
                      BetweenOpenAndWrite{"GrownByTheGame",
                                          [](const fs::path& save) {
                                            Bytes changed = ReadFile(save);
                                            // All 2048 old bytes still match and only the length
                                            // differs, so a comparison that stopped at the end of
                                            // the remembered bytes would miss it.
                                            changed.push_back(0);
                                            WriteFile(save, changed);
                                          },
                                          WriteOutcome::kSaveChangedOnDisk}),
    [](const auto& row) { return std::string(row.param.id); });

TEST(FaultDrill, ReadOnlySaveIsRefusedOrWrittenExactly) {
  OpenedGame game;
  ASSERT_TRUE(game.OpenAndFind());
  // Replaces all permissions, so no write permission remains. This happens after the save was
  // opened for reading, so the obstacle is first met when ApplyChanges opens it for writing.
  fs::permissions(game.Save(), fs::perms::owner_read | fs::perms::group_read);

  const WriteResult result = ApplyChanges(game.state, kFirstItemInSlotOne);

  // The super-user may write a read-only file on POSIX; anyone else may not.
  if (testsupport::MayWriteReadOnlyFiles()) {
    EXPECT_EQ(result.outcome, WriteOutcome::kWritten);
    EXPECT_EQ(ReadFile(game.Save()), game.Intended());
  } else {
    EXPECT_EQ(result.outcome, WriteOutcome::kOpenFailed);
    EXPECT_EQ(ReadFile(game.Save()), game.Original());
  }
}

TEST(FaultDrill, BackupFolderThatCannotTakeTheBackupRefusesTheWrite) {
  OpenedGame game;
  ASSERT_TRUE(game.OpenAndFind());
  // Every name the backup could take is already a folder.
  const auto when = LocalTimePoint(2021, 6, 7, 8, 9, 10);
  // With the clock fixed at 2021-06-07 08:09:10, ApplyChanges derives its backup names from the
  // same moment as the loop below. With a running clock the names would differ and the backup
  // would find a free one.
  game.state.clock = FixedClock(when);
  for (int attempt = 0; attempt < 10; ++attempt) {
    fs::create_directories(BackupPathFor(game.Save(), when, attempt));
  }

  const WriteResult result = ApplyChanges(game.state, kFirstItemInSlotOne);

  EXPECT_EQ(result.outcome, WriteOutcome::kBackupFailed);
  // The backup comes before the first change to the save, so when it fails the save must still
  // hold its original bytes.
  EXPECT_EQ(ReadFile(game.Save()), game.Original());
}

TEST(FaultDrill, ChineseFolderNamesWorkEndToEnd) {
  // The name mixes Chinese characters with a space, and the open, the backup and the write all
  // have to get through it.
  OpenedGame game("青崖群侠记 游戏");
  ASSERT_TRUE(game.OpenAndFind());

  const WriteResult result = ApplyChanges(game.state, kFirstItemInSlotOne);

  ASSERT_EQ(result.outcome, WriteOutcome::kWritten);
  EXPECT_EQ(ReadFile(game.Save()), game.Intended());
  // Exactly one backup, holding the bytes from before the write.
  ASSERT_EQ(Backups(game.Save().parent_path()).size(), 1u);
  EXPECT_EQ(ReadFile(Backups(game.Save().parent_path())[0]), game.Original());
}

TEST(FaultDrill, SaveNamedInChineseFindsTheCatalogueInTheFolderAboveItsOwn) {
  testsupport::TempFolder temp;
  const auto folder = gamefixture::WriteGameFolder(temp.Path() / codec::PathFromUtf8("游戏"),
                                                   BuildSave(TwoCharacterSave()), FullCatalogue(),
                                                   {.saveName = "存档一.sav"});
  ASSERT_TRUE(folder);
  EditorState state;
  // "Save/存档一.sav" is 15 GBK bytes, one more than the usual name: the game folder of the
  // rule loses its last byte, and the catalogue is found above the save's folder instead.
  const OpenSaveResult found = OpenSave(state, folder->save);
  EXPECT_TRUE(found.Succeeded());
  EXPECT_EQ(found.entries.size(), 200u);
  // Asks whether both paths lead to the same file, so a different spelling of the path doesn't
  // fail the test.
  EXPECT_TRUE(std::filesystem::equivalent(found.cataloguePath, folder->catalogue));

  // With no catalogue in either place, the save does not open, and nothing can be written.
  std::filesystem::remove(folder->catalogue);
  // A new state, so nothing left from the successful open above can make the write below possible.
  EditorState fresh;
  const OpenSaveResult missing = OpenSave(fresh, folder->save);
  EXPECT_EQ(missing.problem, OpenProblem::kCatalogueMissing);
  EXPECT_EQ(ApplyChanges(fresh, Changes{.moneyText = "1"}).outcome, WriteOutcome::kNoCurrentSave);
}

// Saves too short to hold the money field, or just long enough. Each begins with as much of
// 林冲's name as it holds, so the character is found wherever the whole name fits.
struct TinySave {
  const char* id;
  // The money takes bytes 27 to 30, so 31 is the smallest size that holds all of it; 29 and 30 cut
  // it after two and three bytes.
  std::size_t size;
  WriteOutcome outcome;
};

class TinySaves : public ::testing::TestWithParam<TinySave> {};

TEST_P(TinySaves, OpenFindAndWriteNeverChangeTheLength) {
  testsupport::TempFolder temp;
  // The filler isn't zero, so bytes that were wrongly cleared or added as zeros would show in the
  // comparison at the end.
  Bytes tiny(GetParam().size, 0x11);
  const std::string name = codec::ToGameText(Gbk("林冲"));
  // The smaller of the two lengths keeps the copy inside the buffer: nothing is copied for size 0,
  // and only the name's first byte for size 1.
  std::copy_n(name.begin(), std::min(name.size(), tiny.size()), tiny.begin());
  const auto folder = gamefixture::WriteGameFolder(temp.Path(), tiny, FullCatalogue());
  EditorState state;
  ASSERT_TRUE(OpenSave(state, folder->save).Succeeded());
  EXPECT_EQ(FindCharacter(state, Gbk("林冲")).has_value(), GetParam().size >= name.size());

  const WriteResult result = ApplyChanges(state, Changes{.moneyText = "5"});

  EXPECT_EQ(result.outcome, GetParam().outcome);
  Bytes expected = tiny;
  // The money is stored with its lowest byte first, so 5 becomes 05 00 00 00 at offset 27. In
  // every refused case the expected bytes stay those of the original file.
  if (result.Written()) std::copy_n(Bytes{5, 0, 0, 0}.begin(), 4, expected.begin() + 27);
  EXPECT_EQ(ReadFile(folder->save), expected);
}

// Sizes 0 and 1 can't hold the name, so the write stops at the missing record. At 29 and 30 the
// character is found and the money field is what stops it.
INSTANTIATE_TEST_SUITE_P(Cases, TinySaves,
                         ::testing::Values(TinySave{"Empty", 0, WriteOutcome::kRecordNotInSave},
                                           TinySave{"OneByte", 1, WriteOutcome::kRecordNotInSave},
                                           TinySave{"EndsInTheMoney", 29,
                                                    WriteOutcome::kSaveTooShort},
                                           TinySave{"OneShort", 30, WriteOutcome::kSaveTooShort},
                                           TinySave{"HoldsTheMoney", 31, WriteOutcome::kWritten}),
                         [](const auto& row) { return std::string(row.param.id); });

// The catalogue cut at the offsets where a record's name, carried values or number end.
class TruncatedCatalogue : public ::testing::TestWithParam<std::size_t> {};

// Replaces the catalogue with a cut one and opens the save through it. Both lists must still have
// 200 places, even for length 0, so that a position in the one names the same item in the other.
// An item whose code was cut must be refused and leave the save alone.
TEST_P(TruncatedCatalogue, ListsStayAlignedAndOnlyWholeCodesAreWritten) {
  OpenedGame game;
  const std::size_t length = GetParam();
  WriteFile(
      game.Save().parent_path().parent_path() / "Data" / "Goods.dab",
      gamefixture::BuildCatalogue({.items = gamefixture::NumberedItems(200), .length = length}));
  const OpenSaveResult opened = OpenSave(game.state, game.Save());
  ASSERT_TRUE(opened.Succeeded());
  ASSERT_EQ(opened.entries.size(), 200u);
  ASSERT_EQ(game.state.itemCodes.size(), 200u);
  ASSERT_TRUE(FindCharacter(game.state, Gbk("林冲")).has_value());

  // The first two and last two entries lie on both sides of the cuts, which fall in the header and
  // the first, second, third and last records.
  for (const int entry : {0, 1, 198, 199}) {
    // Read anew in each round, because an earlier entry with a whole code has already changed the
    // save.
    const Bytes before = ReadFile(game.Save());
    const WriteResult result = ApplyChanges(
        game.state, Changes{.itemSelections = {entry, -1, -1, -1}, .moneyText = "777"});
    const bool whole = game.state.itemCodes[entry].size() == kItemCodeLength;
    EXPECT_EQ(result.outcome, whole ? WriteOutcome::kWritten : WriteOutcome::kBadItemCode)
        << "entry " << entry;
    const Bytes after = ReadFile(game.Save());
    EXPECT_EQ(after.size(), before.size());
    if (!whole) {
      EXPECT_EQ(after, before) << "entry " << entry;
    }
    // The next round writes again, so the character must still be found after this one.
    ASSERT_TRUE(FindCharacter(game.state, Gbk("林冲")).has_value());
  }
}

// The header takes 17 bytes and each record 198, with the item's number at bytes 194 and 195 of
// its record. A cut at 17 + 195 therefore keeps half of the first number and 17 + 196 all of it,
// while the last offset lacks just one byte of the whole catalogue.
INSTANTIATE_TEST_SUITE_P(Offsets, TruncatedCatalogue,
                         ::testing::Values(0, 1, 16, 17, 18, 17 + 69, 17 + 83, 17 + 84, 17 + 193,
                                           17 + 194, 17 + 195, 17 + 196, 17 + 198,
                                           17 + 2 * 198 + 83, 17 + 2 * 198 + 194,
                                           17 + 199 * 198 + 82, 17 + 199 * 198 + 84,
                                           17 + 199 * 198 + 194, 17 + 199 * 198 + 195,
                                           17 + 200 * 198 - 1));

TEST(FaultDrill, HundredMebibyteFileChosenByMistakeOpensWhileThePumpKeepsRunning) {
  testsupport::TempFolder temp;
  const auto folder = gamefixture::WriteGameFolder(temp.Path(), Bytes(16, 0x42), FullCatalogue());
  constexpr std::size_t kSize = std::size_t{100} << 20;
  fs::resize_file(folder->save, kSize);  // a sparse file of zero bytes
  std::size_t pumped = 0;
  // Asks for a turn every 4096 bytes and counts the turns it gets.
  const codec::EventPump pump{[&pumped] { ++pumped; }, 4096};
  EditorState state;

  ASSERT_TRUE(OpenSave(state, folder->save, pump).Succeeded());
  EXPECT_EQ(state.saveBytes.size(), kSize);
  // The window got its turn after every 4096 bytes of the save and of the catalogue.
  EXPECT_GE(pumped, kSize / 4096);
  EXPECT_FALSE(FindCharacter(state, Gbk("林冲"), pump).has_value());
}

}  // namespace
}  // namespace gamedata
