#include "gamedata/reload.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "codec/chinese_text.h"
#include "game_test_support.h"
#include "gamedata/apply_changes.h"
#include "gamedata/backups.h"
#include "gamedata/character.h"
#include "gamedata/open_save.h"

namespace gamedata {
namespace {

namespace fs = std::filesystem;
using gamefixture::BuildSave;
using gamefixture::Bytes;
using gamefixture::Gbk;

const fs::path kSave{kSavePath};
// 林冲's place in the character list.
constexpr std::size_t kLinChong = 5;

// What the game writes while the editor is open: the save of TwoCharacterSave a few turns on,
// with 林冲 at `linChongAt`, other money, another level and bytes of its own the editor knows
// nothing of.
Bytes GameSave(std::size_t linChongAt = 301, std::size_t size = 2048) {
  gamefixture::SaveDescription save = TwoCharacterSave();
  save.size = size;
  save.money = 7777;
  save.characters[0].first = linChongAt;
  save.characters[0].second.level = 20;
  save.characters[1].second.level = 5;
  save.patches = {{100, {0xAB, 0xCD}}, {size - 1, {0xEF}}};
  return BuildSave(save);
}

// What the user chose and has not written: item 2 is entry 41 (item 42), the money 4242 and the
// level 50.
constexpr int kChosenEntry = 41;
constexpr const char* kChosenMoney = "4242";
constexpr unsigned kChosenLevel = 50;

// `save` as the user's choices make it, 林冲 standing at `linChongAt`.
Bytes WithUsersChoices(Bytes save, std::size_t linChongAt) {
  const std::array<std::uint8_t, 10> slot =
      gamefixture::SlotBytes(gamefixture::SlotFor(gamefixture::NumberedItems(200)[kChosenEntry]));
  std::copy(slot.begin(), slot.end(), save.begin() + linChongAt + kSlotOffsets[4]);
  save[27] = 4242 & 0xFF;
  save[28] = 4242 >> 8;
  save[29] = save[30] = 0;
  save[linChongAt + 20] = kChosenLevel;
  return save;
}

// A game in the fake file system, opened, with 林冲 on show, written once (so a backup is
// recorded), and the user's unwritten choices on top, as the window keeps them.
class ReloadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game_.PutGame(BuildSave(TwoCharacterSave()), FullCatalogue());
    ASSERT_TRUE(OpenSave(state(), kSave).Succeeded());
    ASSERT_TRUE(FindCharacter(state(), Gbk("林冲")).has_value());
    ASSERT_TRUE(ApplyChanges(state(), {.moneyText = "1"}).Written());
    ASSERT_EQ(files().Created().size(), 1u);
    const std::optional<CharacterView> view = FindCharacter(state(), Gbk("林冲"));
    ASSERT_TRUE(view.has_value());
    shown_ = ShownFor(*view, state().itemCodes.size());
    ShownValues now = shown_;
    now.itemSelections[1] = kChosenEntry;
    now.moneyText = kChosenMoney;
    now.attributes.level = kChosenLevel;
    kept_ = ChangesSince(shown_, now.itemSelections, now.moneyText, now.attributes);
  }

  EditorState& state() { return game_.state; }
  testsupport::FakeFiles& files() { return game_.files; }

  // The window's road after a reload that found the character: the new content is shown with
  // the kept choices over it, and 修改 writes what then differs from the new content.
  WriteResult WriteKeptChoices(const CharacterView& view) {
    const ShownValues base = ShownFor(view, state().itemCodes.size());
    const ShownValues display = WithChanges(base, kept_);
    return ApplyChanges(
        state(), ChangesSince(base, display.itemSelections, display.moneyText, display.attributes));
  }

  FakeGame game_;
  ShownValues shown_;
  Changes kept_;
};

struct GameWriteCase {
  const char* id;
  std::function<void(testsupport::FakeFiles&)> gameWrites;
  std::size_t linChongAt;  // where the new content holds 林冲
  Bytes gameSave;
};

class ReloadAfterGameWrite : public ReloadTest,
                             public ::testing::WithParamInterface<GameWriteCase> {};

TEST_P(ReloadAfterGameWrite, KeepsTheGamesBytesAndWritesOnlyTheUsersChoices) {
  GetParam().gameWrites(files());

  const ReloadResult result = ReloadSave(state(), kLinChong);

  ASSERT_EQ(result.outcome, ReloadOutcome::kReloaded);
  ASSERT_TRUE(result.view.has_value());
  EXPECT_EQ(result.view->level, 20u);
  EXPECT_EQ(result.view->money, 7777u);
  EXPECT_EQ(state().saveBytes, GetParam().gameSave);
  EXPECT_EQ(state().saveHex, Hex(GetParam().gameSave));
  EXPECT_TRUE(Current(state().status));
  EXPECT_EQ(state().recordHex, Hex(GetParam().gameSave).substr(2 * GetParam().linChongAt, 392));

  const WriteResult written = WriteKeptChoices(*result.view);

  ASSERT_EQ(written.outcome, WriteOutcome::kWritten);
  EXPECT_EQ(game_.SaveOnDisk(), WithUsersChoices(GetParam().gameSave, GetParam().linChongAt));
  // The game's content counts as a new open: it is backed up once, before the first write.
  ASSERT_EQ(files().Created().size(), 2u);
  EXPECT_EQ(files().Content(files().Created()[1]), GetParam().gameSave);
  ASSERT_TRUE(FindCharacter(state(), Gbk("林冲")).has_value());
  ASSERT_TRUE(ApplyChanges(state(), {.moneyText = "1"}).Written());
  EXPECT_EQ(files().Created().size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReloadAfterGameWrite,
    ::testing::Values(
        GameWriteCase{"ChangedInPlace", [](auto& f) { f.Put(kSave, GameSave()); }, 301, GameSave()},
        GameWriteCase{"ReplacedByRename", [](auto& f) { f.Replace(kSave, GameSave()); }, 301,
                      GameSave()},
        GameWriteCase{"CharacterMoved", [](auto& f) { f.Replace(kSave, GameSave(1501)); }, 1501,
                      GameSave(1501)},
        GameWriteCase{"Grown", [](auto& f) { f.Put(kSave, GameSave(301, 3000)); }, 301,
                      GameSave(301, 3000)},
        GameWriteCase{"GoneAndBack",
                      [](auto& f) {
                        f.Remove(kSave);
                        f.Put(kSave, GameSave());
                      },
                      301, GameSave()}),
    [](const auto& row) { return std::string(row.param.id); });

// The fields of the state that hold the save loaded.
struct LoadedSave {
  fs::path savePath;
  Bytes saveBytes;
  FileIdentity saveIdentity;
  HexText saveHex;
  HexText recordHex;
  fs::path backupPath;

  static LoadedSave Of(const EditorState& state) {
    return {state.savePath, state.saveBytes, state.saveIdentity,
            state.saveHex,  state.recordHex, state.backupPath};
  }
  friend bool operator==(const LoadedSave&, const LoadedSave&) = default;
};

struct RefusalCase {
  const char* id;
  std::function<void(testsupport::FakeFiles&)> putAtPath;
  ReloadOutcome outcome;
};

class ReloadRefused : public ReloadTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(ReloadRefused, KeepsWhatWasLoadedAllowsNoWriteAndLoadsTheFileWhenItIsBack) {
  const LoadedSave before = LoadedSave::Of(state());
  GetParam().putAtPath(files());

  const ReloadResult result = ReloadSave(state(), kLinChong);

  EXPECT_EQ(result.outcome, GetParam().outcome);
  EXPECT_FALSE(result.view.has_value());
  EXPECT_EQ(LoadedSave::Of(state()), before);
  EXPECT_FALSE(Current(state().status));
  const int writes = files().calls.writes;
  EXPECT_EQ(ApplyChanges(state(), kept_).outcome, WriteOutcome::kNoCurrentSave);
  EXPECT_EQ(files().calls.writes, writes);

  // A regular file back at the path is loaded, and the choices go onto it.
  files().faults = {};
  files().Remove(kSave);
  files().Replace(kSave, GameSave());
  const ReloadResult back = ReloadSave(state(), kLinChong);
  ASSERT_EQ(back.outcome, ReloadOutcome::kReloaded);
  ASSERT_EQ(WriteKeptChoices(*back.view).outcome, WriteOutcome::kWritten);
  EXPECT_EQ(game_.SaveOnDisk(), WithUsersChoices(GameSave(), 301));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReloadRefused,
    ::testing::Values(
        RefusalCase{"Gone", [](auto& f) { f.Remove(kSave); }, ReloadOutcome::kSaveGone},
        RefusalCase{"FolderGone",
                    [](auto& f) {
                      f.Remove(kSave);
                      f.faults.unlistable.insert(kSave.parent_path());
                    },
                    ReloadOutcome::kSaveGone},
        RefusalCase{"Folder",
                    [](auto& f) {
                      f.Remove(kSave);
                      f.PutFolder(kSave);
                    },
                    ReloadOutcome::kSaveIsFolder},
        // A link to a file that would load is still not followed.
        RefusalCase{"Link",
                    [](auto& f) {
                      f.Put("/elsewhere/save1.sav", GameSave());
                      f.Remove(kSave);
                      f.PutLink(kSave, "/elsewhere/save1.sav");
                    },
                    ReloadOutcome::kSaveIsLink},
        RefusalCase{"Pipe",
                    [](auto& f) {
                      f.Remove(kSave);
                      f.PutPipe(kSave);
                    },
                    ReloadOutcome::kSaveNotAFile},
        RefusalCase{"Unreadable",
                    [](auto& f) {
                      f.Put(kSave, GameSave());
                      f.faults.unreadable.insert(kSave);
                    },
                    ReloadOutcome::kSaveUnreadable},
        RefusalCase{"Empty", [](auto& f) { f.Put(kSave, {}); }, ReloadOutcome::kSaveTooShort},
        RefusalCase{"ShorterThanTheMoneyField",
                    [](auto& f) { f.Put(kSave, Bytes(kShortestSave - 1, 0x11)); },
                    ReloadOutcome::kSaveTooShort},
        RefusalCase{"TooLarge",
                    [](auto& f) {
                      f.Put(kSave, GameSave());
                      f.faults.reportedSizes[kSave] = kMaxFileBytes + 1;
                    },
                    ReloadOutcome::kSaveTooLarge}),
    [](const auto& row) { return std::string(row.param.id); });

// The editor's own write failed and could not put the save back: what the file now holds is read
// again, but no change of the user's goes onto it until a restore (or an open) ends the doubt.
TEST_F(ReloadTest, AWriteInDoubtAllowsNoWriteAfterTheReloadOnlyARestore) {
  files().faults.failingWrites = 2;  // the write, and putting the loaded bytes back
  ASSERT_EQ(ApplyChanges(state(), kept_).outcome, WriteOutcome::kWriteFailed);
  EXPECT_TRUE(InDoubt(state().status));

  const ReloadResult reread = ReloadSave(state(), kLinChong);
  ASSERT_EQ(reread.outcome, ReloadOutcome::kReloaded);
  EXPECT_TRUE(Current(state().status));
  const int writes = files().calls.writes;
  EXPECT_EQ(WriteKeptChoices(*reread.view).outcome, WriteOutcome::kOwnWriteInDoubt);
  EXPECT_EQ(files().calls.writes, writes);

  // The backup made before the first write, of the save as opened.
  const RestoreResult restored = RestoreBackup(state(), files().Created()[0]);
  ASSERT_EQ(restored.problem, RestoreProblem::kNone);
  ASSERT_EQ(restored.write.outcome, WriteOutcome::kWritten);
  EXPECT_FALSE(InDoubt(state().status));
  const std::optional<CharacterView> view = FindCharacter(state(), Gbk("林冲"));
  ASSERT_TRUE(view.has_value());
  EXPECT_EQ(WriteKeptChoices(*view).outcome, WriteOutcome::kWritten);
}

TEST_F(ReloadTest, TheShortestSaveIsLoaded) {
  files().Put(kSave, Bytes(kShortestSave, 0x11));
  EXPECT_EQ(ReloadSave(state(), kLinChong).outcome, ReloadOutcome::kCharacterGone);
  EXPECT_EQ(state().saveBytes, Bytes(kShortestSave, 0x11));
  EXPECT_TRUE(Current(state().status));
}

TEST_F(ReloadTest, CharacterGoneLeavesNoRecordToWrite) {
  gamefixture::SaveDescription save = TwoCharacterSave();
  save.characters.erase(save.characters.begin());
  const Bytes without = BuildSave(save);
  files().Replace(kSave, without);

  const ReloadResult result = ReloadSave(state(), kLinChong);

  EXPECT_EQ(result.outcome, ReloadOutcome::kCharacterGone);
  EXPECT_FALSE(result.view.has_value());
  EXPECT_TRUE(state().recordHex.empty());
  EXPECT_EQ(state().saveBytes, without);
  EXPECT_TRUE(Current(state().status));
  EXPECT_EQ(ApplyChanges(state(), kept_).outcome, WriteOutcome::kRecordNotInSave);
  EXPECT_EQ(game_.SaveOnDisk(), without);
  // The others are still there to pick.
  EXPECT_TRUE(FindCharacter(state(), Gbk("武龙")).has_value());
}

TEST_F(ReloadTest, NoCharacterOnShowLoadsTheContentAlone) {
  files().Put(kSave, GameSave());

  const ReloadResult result = ReloadSave(state(), std::nullopt);

  EXPECT_EQ(result.outcome, ReloadOutcome::kReloaded);
  EXPECT_FALSE(result.view.has_value());
  EXPECT_TRUE(state().recordHex.empty());
  EXPECT_EQ(state().saveBytes, GameSave());
}

TEST_F(ReloadTest, TheFileAsLoadedIsUnchangedAndKeepsItsBackup) {
  const HexText record = state().recordHex;
  const fs::path backup = state().backupPath;

  const ReloadResult result = ReloadSave(state(), kLinChong);

  EXPECT_EQ(result.outcome, ReloadOutcome::kUnchanged);
  EXPECT_EQ(state().recordHex, record);
  EXPECT_EQ(state().backupPath, backup);
  ASSERT_TRUE(ApplyChanges(state(), {.moneyText = "2"}).Written());
  EXPECT_EQ(files().Created().size(), 1u);
}

TEST_F(ReloadTest, TheSameBytesInANewFileAreLoadedSoTheWriteGoesToIt) {
  const Bytes same = game_.SaveOnDisk();
  files().Replace(kSave, same);

  ASSERT_EQ(ReloadSave(state(), kLinChong).outcome, ReloadOutcome::kReloaded);

  EXPECT_EQ(ApplyChanges(state(), {.moneyText = "2"}).outcome, WriteOutcome::kWritten);
  EXPECT_EQ(files().Created().size(), 2u);
}

// An open that stopped (another game without a catalogue) leaves the save open before
// followed: the game's write is read, and the kept choices go onto it.
TEST_F(ReloadTest, FollowsTheSaveOpenBeforeAnOpenThatStopped) {
  files().Put("/other/Save/save1.sav", GameSave());
  ASSERT_FALSE(OpenSave(state(), "/other/Save/save1.sav").Succeeded());
  files().Put(kSave, GameSave());

  const ReloadResult result = ReloadSave(state(), kLinChong);

  ASSERT_EQ(result.outcome, ReloadOutcome::kReloaded);
  EXPECT_EQ(state().savePath, kSave);
  EXPECT_EQ(state().saveBytes, GameSave());
  ASSERT_EQ(WriteKeptChoices(*result.view).outcome, WriteOutcome::kWritten);
  EXPECT_EQ(game_.SaveOnDisk(), WithUsersChoices(GameSave(), 301));
}

TEST(ReloadSave, FollowsNothingBeforeAnOpen) {
  FakeGame game;
  game.PutGame(BuildSave(TwoCharacterSave()), FullCatalogue());
  game.state.savePath = kSave;

  EXPECT_EQ(ReloadSave(game.state, kLinChong).outcome, ReloadOutcome::kNoSaveOpen);
  EXPECT_EQ(game.files.calls.reads, 0);
  EXPECT_TRUE(game.state.saveBytes.empty());
  EXPECT_FALSE(Current(game.state.status));
}

TEST_F(ReloadTest, AnOpenDuringTheConversionOwnsTheState) {
  files().Put("/other/Save/save1.sav", GameSave(1501));
  files().Put("/other/Data/Goods.dab", FullCatalogue());
  files().Put(kSave, GameSave());
  bool opened = false;
  const codec::EventPump pump{
      [&] {
        if (!opened) {
          opened = true;
          ASSERT_TRUE(OpenSave(state(), "/other/Save/save1.sav").Succeeded());
        }
      },
      64};

  EXPECT_EQ(ReloadSave(state(), kLinChong, pump).outcome, ReloadOutcome::kNoSaveOpen);

  EXPECT_TRUE(opened);
  EXPECT_EQ(state().savePath, fs::path("/other/Save/save1.sav"));
  EXPECT_EQ(state().saveBytes, GameSave(1501));
  EXPECT_EQ(state().saveHex, Hex(GameSave(1501)));
}

// --- FileHoldsLoadedSave ---------------------------------------------------------------------

struct OnDiskCase {
  const char* id;
  std::function<void(FakeGame&)> change;
  bool holds;
};

class FileHoldsLoadedSaveTest : public ::testing::TestWithParam<OnDiskCase> {};

TEST_P(FileHoldsLoadedSaveTest, OnlyTheFileLoadedWithTheBytesLoaded) {
  FakeGame game;
  game.PutGame(BuildSave(TwoCharacterSave()), FullCatalogue());
  ASSERT_TRUE(OpenSave(game.state, kSave).Succeeded());
  GetParam().change(game);
  EXPECT_EQ(FileHoldsLoadedSave(game.state), GetParam().holds);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FileHoldsLoadedSaveTest,
    ::testing::Values(
        OnDiskCase{"AsLoaded", [](FakeGame&) {}, true},
        OnDiskCase{"ChangedInPlace", [](FakeGame& g) { g.files.Put(kSave, GameSave()); }, false},
        OnDiskCase{"SameBytesInANewFile",
                   [](FakeGame& g) { g.files.Replace(kSave, g.SaveOnDisk()); }, false},
        OnDiskCase{"LinkToTheSameBytes",
                   [](FakeGame& g) {
                     g.files.Put("/elsewhere/save1.sav", g.SaveOnDisk());
                     g.files.PutLink(kSave, "/elsewhere/save1.sav");
                   },
                   false},
        OnDiskCase{"Gone", [](FakeGame& g) { g.files.Remove(kSave); }, false},
        OnDiskCase{"NotCurrent", [](FakeGame& g) { g.state.status = Unread(g.state.status); },
                   false}),
    [](const auto& row) { return std::string(row.param.id); });

// --- ShownFor and WithChanges ----------------------------------------------------------------

TEST(ShownFor, SelectsEachSlotsEntryAsTheListsDo) {
  CharacterView view;
  view.level = 7;
  view.money = 4294967295u;
  view.slotItemNumbers = {1, 2, 3, 0, 1, 200, 254};

  // 254 lies beyond the 200 entries: no entry is selected for it, and its number is kept.
  const ShownValues shown = ShownFor(view, 200);
  EXPECT_EQ(shown.itemSelections, (std::array<int, 4>{-1, 0, 199, -1}));
  EXPECT_EQ(shown.itemNumbers, (std::array<unsigned, 4>{0, 1, 200, 254}));
  EXPECT_EQ(shown.moneyText, "4294967295");
  EXPECT_EQ(shown.attributes, static_cast<const Attributes&>(view));

  EXPECT_EQ(ShownFor(view, 0).itemSelections, (std::array<int, 4>{-1, -1, -1, -1}));
  EXPECT_EQ(ShownFor(view, 0).itemNumbers, (std::array<unsigned, 4>{0, 1, 200, 254}));
}

// 林冲's third item slot holds 201, beyond the catalogue's 200 entries. Left alone it is never
// written; the last entry (item 200) picked there is a change, and its code goes into that
// slot, also when the game wrote the save again before 修改.
class ItemBeyondTheCatalogue : public ::testing::Test {
 protected:
  static constexpr std::size_t kLinChongAt = 301;

  static Bytes SaveHolding201(std::uint32_t money) {
    gamefixture::SaveDescription save = TwoCharacterSave();
    save.money = money;
    save.characters[0].second.equipment[gamefixture::kItem3] = {201, {9, 9, 9, 9}};
    return BuildSave(save);
  }
  static Bytes WithItem200InSlot3(Bytes save) {
    const std::array<std::uint8_t, 10> slot =
        gamefixture::SlotBytes(gamefixture::SlotFor(gamefixture::NumberedItems(200)[199]));
    std::copy(slot.begin(), slot.end(), save.begin() + kLinChongAt + kSlotOffsets[5]);
    return save;
  }

  void SetUp() override {
    game_.PutGame(SaveHolding201(5000), FullCatalogue());
    ASSERT_TRUE(OpenSave(game_.state, kSave).Succeeded());
    const std::optional<CharacterView> view = FindCharacter(game_.state, Gbk("林冲"));
    ASSERT_TRUE(view.has_value());
    shown_ = ShownFor(*view, game_.state.itemCodes.size());
  }

  // The window's selections with item 200 picked in the third slot.
  std::array<int, 4> Picked200() const {
    std::array<int, 4> selections = shown_.itemSelections;
    selections[2] = 199;
    return selections;
  }

  FakeGame game_;
  ShownValues shown_;
};

TEST_F(ItemBeyondTheCatalogue, ShowsNoEntryAndWritesNothingWhenLeftAlone) {
  EXPECT_EQ(shown_.itemSelections, (std::array<int, 4>{9, -1, -1, -1}));
  EXPECT_EQ(shown_.itemNumbers, (std::array<unsigned, 4>{10, 0, 201, 0}));
  const Changes changes =
      ChangesSince(shown_, shown_.itemSelections, shown_.moneyText, shown_.attributes);
  EXPECT_TRUE(changes.Empty());
  EXPECT_EQ(ApplyChanges(game_.state, changes).outcome, WriteOutcome::kNothingToChange);
  EXPECT_EQ(game_.SaveOnDisk(), SaveHolding201(5000));
}

TEST_F(ItemBeyondTheCatalogue, Item200PickedThereIsWritten) {
  const Changes changes = ChangesSince(shown_, Picked200(), shown_.moneyText, shown_.attributes);
  EXPECT_EQ(changes.itemSelections, (std::array<int, 4>{-1, -1, 199, -1}));
  ASSERT_TRUE(ApplyChanges(game_.state, changes).Written());
  EXPECT_EQ(game_.SaveOnDisk(), WithItem200InSlot3(SaveHolding201(5000)));
}

TEST_F(ItemBeyondTheCatalogue, Item200PickedThereIsWrittenOntoWhatTheGameWrote) {
  const Changes kept = ChangesSince(shown_, Picked200(), shown_.moneyText, shown_.attributes);
  game_.files.Put(kSave, SaveHolding201(7777));

  const ReloadResult reloaded = ReloadSave(game_.state, kLinChong);
  ASSERT_EQ(reloaded.outcome, ReloadOutcome::kReloaded);
  const ShownValues base = ShownFor(*reloaded.view, game_.state.itemCodes.size());
  const ShownValues display = WithChanges(base, kept);
  EXPECT_EQ(display.itemSelections[2], 199);
  ASSERT_TRUE(ApplyChanges(game_.state, ChangesSince(base, display.itemSelections,
                                                     display.moneyText, display.attributes))
                  .Written());
  EXPECT_EQ(game_.SaveOnDisk(), WithItem200InSlot3(SaveHolding201(7777)));
}

// The game itself put 201 where the user had left item 10: the slot now shows 201 and no entry,
// and nothing is written into it.
TEST_F(ItemBeyondTheCatalogue, GameWritingANumberBeyondTheCatalogueIsShownAsIs) {
  gamefixture::SaveDescription save = TwoCharacterSave();
  save.characters[0].second.equipment[gamefixture::kItem1] = {202, {}};
  save.characters[0].second.equipment[gamefixture::kItem3] = {201, {9, 9, 9, 9}};
  const Changes kept = ChangesSince(shown_, shown_.itemSelections, "4242", shown_.attributes);
  game_.files.Put(kSave, BuildSave(save));

  const ReloadResult reloaded = ReloadSave(game_.state, kLinChong);
  ASSERT_EQ(reloaded.outcome, ReloadOutcome::kReloaded);
  const ShownValues display =
      WithChanges(ShownFor(*reloaded.view, game_.state.itemCodes.size()), kept);
  EXPECT_EQ(display.itemSelections, (std::array<int, 4>{-1, -1, -1, -1}));
  EXPECT_EQ(display.itemNumbers, (std::array<unsigned, 4>{202, 0, 201, 0}));
}

struct OverlayCase {
  const char* id;
  Changes kept;
  ShownValues display;  // what the window then shows
  Changes told;         // what ChangesSince then tells
};

class WithChangesTest : public ::testing::TestWithParam<OverlayCase> {};

Attributes ShownAttributes(unsigned level) {
  Attributes attributes;
  attributes.nickname = Gbk("豹子头");
  attributes.level = level;
  attributes.attack = 9;
  return attributes;
}

TEST_P(WithChangesTest, ShowsTheKeptChoicesOverTheNewContent) {
  const ShownValues shown{{4, -1, 7, 199}, "5000", ShownAttributes(12)};

  const ShownValues display = WithChanges(shown, GetParam().kept);

  EXPECT_EQ(display.itemSelections, GetParam().display.itemSelections);
  EXPECT_EQ(display.moneyText, GetParam().display.moneyText);
  EXPECT_EQ(display.attributes, GetParam().display.attributes);
  const Changes told =
      ChangesSince(shown, display.itemSelections, display.moneyText, display.attributes);
  EXPECT_EQ(told.itemSelections, GetParam().told.itemSelections);
  EXPECT_EQ(told.moneyText, GetParam().told.moneyText);
  EXPECT_EQ(told.attributes, GetParam().told.attributes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WithChangesTest,
    ::testing::Values(
        OverlayCase{"NothingKept", {}, {{4, -1, 7, 199}, "5000", ShownAttributes(12)}, {}},
        OverlayCase{"Everything",
                    {{0, 1, 2, 3}, "6000", {.nickname = Gbk("小龙"), .level = 30}},
                    {{0, 1, 2, 3},
                     "6000",
                     [] {
                       Attributes a = ShownAttributes(30);
                       a.nickname = Gbk("小龙");
                       return a;
                     }()},
                    {{0, 1, 2, 3}, "6000", {.nickname = Gbk("小龙"), .level = 30}}},
        OverlayCase{"OneSlotAndALevel",
                    {{-1, 5, -1, -1}, std::nullopt, {.level = 30}},
                    {{4, 5, 7, 199}, "5000", ShownAttributes(30)},
                    {{-1, 5, -1, -1}, std::nullopt, {.level = 30}}},
        OverlayCase{"EmptyMoneyText",
                    {.moneyText = ""},
                    {{4, -1, 7, 199}, "", ShownAttributes(12)},
                    {.moneyText = ""}},
        // The game wrote what the user chose: nothing of it is left to write.
        OverlayCase{"ChoicesTheNewContentHolds",
                    {{4, -1, -1, -1}, "5000", {.level = 12}},
                    {{4, -1, 7, 199}, "5000", ShownAttributes(12)},
                    {}}),
    [](const auto& row) { return std::string(row.param.id); });

}  // namespace
}  // namespace gamedata
