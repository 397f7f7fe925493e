#include "gamedata/open_save.h"

#include <gtest/gtest.h>

#include "codec/chinese_text.h"
#include "game_test_support.h"
#include "gamedata/apply_changes.h"
#include "gamedata/character.h"
#include "gamedata/reload.h"
#include "support/temp_folder.h"

namespace gamedata {
namespace {

using gamefixture::BuildCatalogue;
using gamefixture::BuildSave;
using gamefixture::Bytes;
using gamefixture::CatalogueItem;
using gamefixture::Gbk;
using gamefixture::NumberedItems;

const std::string kColon = "\xA3\xBA";  // the full-width colon in GBK

std::string CatalogueHex(const Bytes& catalogue) { return codec::BytesToHexText(catalogue); }

// --- GameFolderOf -------------------------------------------------------------------------

struct FolderCase {
  const char* id;
  const char* path;  // UTF-8
  const char* folder;
};

class GameFolderOfTest : public ::testing::TestWithParam<FolderCase> {};

TEST_P(GameFolderOfTest, DropsTheLastFourteenGbkBytesInWholeCharacters) {
  EXPECT_EQ(codec::PathToUtf8(GameFolderOf(codec::PathFromUtf8(GetParam().path))),
            Native(GetParam().folder));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GameFolderOfTest,
    ::testing::Values(FolderCase{"UsualLayout", "/home/u/game/Save/save1.sav", "/home/u/game/"},
                      FolderCase{"FifteenBytes", "/Save/save1.sav", "/"},
                      FolderCase{"FourteenBytes", "Save/save1.sav", ""},
                      FolderCase{"Shorter", "a.sav", ""}, FolderCase{"Empty", "", ""},
                      // 存档 counts 2 bytes a character in GBK, as the game's own path does.
                      FolderCase{"ChineseFolders", "/游戏/存档/save1.sav", "/游戏/"},
                      // The 14th byte from the end is the second half of 存: the whole
                      // character goes.
                      FolderCase{"CutWithinACharacter", "/游戏/存档/save12.sav", "/游戏/"},
                      FolderCase{"NotEndingInASeparator", "/g/Save/save100.sav", "/g/Sa"}),
    [](const auto& row) { return std::string(row.param.id); });

// --- DecodeCatalogue ----------------------------------------------------------------------

TEST(DecodeCatalogue, FullCatalogueGivesTwoHundredEntriesInRecordOrder) {
  std::vector<CatalogueItem> items = NumberedItems(200);
  items[4].name = "孔明兵法";
  const auto entries = DecodeCatalogue(CatalogueHex(BuildCatalogue({.items = items})));

  ASSERT_EQ(entries.size(), 200u);
  EXPECT_EQ(entries[0].itemNumber, 1u);
  EXPECT_EQ(entries[0].itemName, Gbk("物品1"));
  EXPECT_EQ(entries[0].displayText, "1" + kColon + Gbk("物品1"));
  // Number as stored, then the values of offsets 70, 76, 78 and 82, each low byte first.
  EXPECT_EQ(entries[0].code, "01000110012001300140");
  EXPECT_EQ(entries[4].displayText, "5" + kColon + Gbk("孔明兵法"));
  EXPECT_EQ(entries[199].displayText, "200" + kColon + Gbk("物品200"));
  EXPECT_EQ(entries[199].code, "C800C810C820C830C840");
  for (const ItemEntry& entry : entries) EXPECT_EQ(entry.code.size(), kItemCodeLength);
}

TEST(DecodeCatalogue, CatalogueWithoutHeaderStartsAtItsFirstByte) {
  const auto withHeader = DecodeCatalogue(CatalogueHex(FullCatalogue()));
  const auto without = DecodeCatalogue(
      CatalogueHex(BuildCatalogue({.withHeader = false, .items = NumberedItems(200)})));
  ASSERT_EQ(without.size(), 200u);
  for (std::size_t i = 0; i < 200; ++i) {
    EXPECT_EQ(without[i].displayText, withHeader[i].displayText) << i;
    EXPECT_EQ(without[i].code, withHeader[i].code) << i;
  }
}

TEST(DecodeCatalogue, HeaderDigitsStraddlingBytesAreNotRemoved) {
  // No header; record 1 holds the header's digits shifted by half a byte, beyond its name.
  Bytes catalogue = BuildCatalogue({.withHeader = false, .items = NumberedItems(200)});
  const Bytes shifted =
      codec::HexTextToBytes("0" + CatalogueHex(gamefixture::CatalogueHeader()) + "0");
  std::copy(shifted.begin(), shifted.end(), catalogue.begin() + 20);

  const auto entries = DecodeCatalogue(CatalogueHex(catalogue));

  EXPECT_EQ(entries[0].itemNumber, 1u);
  EXPECT_EQ(entries[1].itemNumber, 2u);
  EXPECT_EQ(entries[199].itemNumber, 200u);
}

TEST(DecodeCatalogue, OnlyTheFirstHeaderIsRemoved) {
  // A second header inside record 1's unused bytes stays where it is.
  Bytes catalogue = FullCatalogue();
  const Bytes header = gamefixture::CatalogueHeader();
  std::copy(header.begin(), header.end(), catalogue.begin() + 17 + 100);
  const auto entries = DecodeCatalogue(CatalogueHex(catalogue));
  EXPECT_EQ(entries[0].itemNumber, 1u);
  EXPECT_EQ(entries[1].itemNumber, 2u);
}

struct NameCase {
  const char* id;
  std::string rawName;   // Big5 bytes as stored
  std::string itemName;  // GBK
};

class CatalogueNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(CatalogueNames, RunToTheFirstZeroByteOnAByteBoundary) {
  std::vector<CatalogueItem> items = NumberedItems(200);
  items[2].rawName = GetParam().rawName;
  const auto entries = DecodeCatalogue(CatalogueHex(BuildCatalogue({.items = items})));
  EXPECT_EQ(entries[2].gameName, GetParam().rawName);
  EXPECT_EQ(entries[2].itemName, GetParam().itemName);
  EXPECT_EQ(entries[2].displayText, "3" + kColon + GetParam().itemName);
  EXPECT_EQ(entries[3].itemName, Gbk("物品4"));
}

INSTANTIATE_TEST_SUITE_P(Cases, CatalogueNames,
                         ::testing::Values(
                             // 一 is A4 40 in Big5: its last digit 0 and the zero byte make "4000",
                             // whose "00" at an even position is passed over.
                             NameCase{"LastByteEndsInZeroDigit", "\xA4\x40", Gbk("一")},
                             NameCase{"LastByteB0", "\xA4\x40\xA6\xB0",
                                      Gbk("一") + codec::ToDisplayText("\xA6\xB0")},
                             NameCase{"Empty", "", ""}),
                         [](const auto& row) { return std::string(row.param.id); });

TEST(DecodeCatalogue, NameEndsAtTheEndOfItsRecordWithoutAZeroByte) {
  // Record 1 is all 'A'; record 2 starts with "BB" and a zero byte.
  Bytes catalogue(201, 0x41);
  catalogue[198] = catalogue[199] = 0x42;
  catalogue[200] = 0x00;
  const auto entries = DecodeCatalogue(CatalogueHex(catalogue));
  EXPECT_EQ(entries[0].itemName, std::string(198, 'A'));
  EXPECT_EQ(entries[1].itemName, "BB");
}

TEST(DecodeCatalogue, NoZeroByteAnywhereGivesNamesBoundedByTheirRecords) {
  const auto entries = DecodeCatalogue(CatalogueHex(Bytes(500, 0x41)));
  EXPECT_EQ(entries[0].itemName, std::string(198, 'A'));
  EXPECT_EQ(entries[1].itemName, std::string(198, 'A'));
  EXPECT_EQ(entries[2].itemName, std::string(500 - 2 * 198, 'A'));
  EXPECT_EQ(entries[3].itemName, "");
}

TEST(DecodeCatalogue, RecordsAfterTheTwoHundredthAreIgnored) {
  const auto entries = DecodeCatalogue(CatalogueHex(BuildCatalogue({.items = NumberedItems(230)})));
  ASSERT_EQ(entries.size(), 200u);
  EXPECT_EQ(entries[199].itemNumber, 200u);
}

// Catalogues that end early: where the end lies decides which codes are complete.
struct ShortCase {
  const char* id;
  std::size_t length;  // bytes of the file, header included
  std::size_t entry;   // 0-based entry to look at
  unsigned itemNumber;
  const char* code;
};

class ShortCatalogue : public ::testing::TestWithParam<ShortCase> {};

TEST_P(ShortCatalogue, KeepsTwoHundredEntriesWithWhatTheFileHolds) {
  const ShortCase& c = GetParam();
  const auto entries = DecodeCatalogue(
      CatalogueHex(BuildCatalogue({.items = NumberedItems(200), .length = c.length})));
  ASSERT_EQ(entries.size(), 200u);
  EXPECT_EQ(entries[c.entry].itemNumber, c.itemNumber);
  EXPECT_EQ(entries[c.entry].code, c.code);
}

constexpr std::size_t RecordStart(std::size_t entry) { return 17 + 198 * entry; }

INSTANTIATE_TEST_SUITE_P(
    Cases, ShortCatalogue,
    ::testing::Values(
        // Record 200 ends between its offsets 83 and 193: its number defaults to 200.
        ShortCase{"LastEndsAfterItsValues", RecordStart(199) + 150, 199, 200,
                  "C800C810C820C830C840"},
        ShortCase{"LastEndsWithinItsValues", RecordStart(199) + 80, 199, 200, "C800C810C820C830"},
        // Only the low byte of the number: no default, and swapping two digits repeats them.
        ShortCase{"LastEndsWithinItsNumber", RecordStart(199) + 195, 199, 0xC8C8,
                  "C8C810C820C830C840"},
        ShortCase{"RecordsBeyondTheEnd", RecordStart(100), 150, 200, "C800"},
        ShortCase{"EmptyFileFirstRecord", 0, 0, 0, ""},
        ShortCase{"EmptyFileLaterRecord", 0, 1, 200, "C800"},
        ShortCase{"FirstRecordGetsNoDefault", RecordStart(0) + 150, 0, 0, "0110012001300140"}),
    [](const auto& row) { return std::string(row.param.id); });

// --- OpenSave ------------------------------------------------------------------------------

TEST(OpenSave, LoadsSaveAndCatalogue) {
  FakeGame game;
  const Bytes save = BuildSave(TwoCharacterSave());
  game.PutGame(save, FullCatalogue());

  const OpenSaveResult result = OpenSave(game.state, std::filesystem::path(kSavePath));

  EXPECT_TRUE(result.Succeeded());
  EXPECT_TRUE(result.catalogueFound);
  EXPECT_EQ(result.gameFolder, Native("/game/"));
  EXPECT_EQ(result.cataloguePath, std::filesystem::path(kCataloguePath));
  ASSERT_EQ(result.entries.size(), 200u);
  EXPECT_EQ(game.state.savePath, std::filesystem::path(kSavePath));
  EXPECT_EQ(game.state.saveBytes, save);
  EXPECT_EQ(game.state.saveHex, Hex(save));
  EXPECT_TRUE(Current(game.state.status));
  ASSERT_EQ(game.state.itemCodes.size(), 200u);
  for (std::size_t i = 0; i < 200; ++i) EXPECT_EQ(game.state.itemCodes[i], result.entries[i].code);
}

// Each load's codes are those of its own catalogue, whatever was loaded before.
TEST(OpenSave, EachLoadReplacesTheCodesWithThoseOfItsCatalogue) {
  FakeGame game;
  game.PutGame(BuildSave(TwoCharacterSave()), FullCatalogue());
  std::vector<CatalogueItem> otherItems = NumberedItems(200);
  for (CatalogueItem& item : otherItems) item.carried[0] = 0x7777;
  const std::filesystem::path otherPath = "/other/Save/save1.sav";
  game.files.Put(otherPath, BuildSave(TwoCharacterSave()));
  game.files.Put("/other/Data/Goods.dab", BuildCatalogue({.items = otherItems}));

  const OpenSaveResult first = OpenSave(game.state, std::filesystem::path(kSavePath));
  const OpenSaveResult other = OpenSave(game.state, otherPath);
  ASSERT_TRUE(other.Succeeded());
  ASSERT_EQ(game.state.itemCodes.size(), 200u);
  for (std::size_t i = 0; i < 200; ++i) {
    EXPECT_EQ(game.state.itemCodes[i], other.entries[i].code) << i;
    EXPECT_NE(other.entries[i].code, first.entries[i].code) << i;
  }

  ASSERT_TRUE(OpenSave(game.state, std::filesystem::path(kSavePath)).Succeeded());
  ASSERT_EQ(game.state.itemCodes.size(), 200u);
  for (std::size_t i = 0; i < 200; ++i) EXPECT_EQ(game.state.itemCodes[i], first.entries[i].code);
}

TEST(OpenSave, ClearsTheBackupRecordOfTheSaveBefore) {
  FakeGame game;
  game.PutGame(BuildSave(TwoCharacterSave()), FullCatalogue());
  game.state.backupPath = "/game/Save/save1.sav.20240101-000000.bak";
  ASSERT_TRUE(OpenSave(game.state, std::filesystem::path(kSavePath)).Succeeded());
  EXPECT_TRUE(game.state.backupPath.empty());
}

// Loads that stop: each leaves the state as the earlier load left it, so the save open before
// stays open, writable (with no second backup) and followed.
struct StopCase {
  const char* id;
  std::function<void(testsupport::FakeFiles&)> breakIt;
  OpenProblem problem;
  bool catalogueFound;
};

class OpenSaveStops : public ::testing::TestWithParam<StopCase> {};

// Everything an open may change.
struct OpenedSave {
  std::filesystem::path savePath;
  Bytes saveBytes;
  FileIdentity saveIdentity;
  HexText saveHex;
  std::vector<HexText> itemCodes;
  HexText recordHex;
  std::filesystem::path backupPath;
  SaveStatus status = SaveStatus::kNone;

  static OpenedSave Of(const EditorState& state) {
    return {state.savePath,  state.saveBytes, state.saveIdentity, state.saveHex,
            state.itemCodes, state.recordHex, state.backupPath,   state.status};
  }
  friend bool operator==(const OpenedSave&, const OpenedSave&) = default;
};

TEST_P(OpenSaveStops, LeavesTheSaveOpenBeforeOpenWritableAndFollowed) {
  const StopCase& c = GetParam();
  FakeGame game;
  gamefixture::SaveDescription description = TwoCharacterSave();
  game.PutGame(BuildSave(description), FullCatalogue());
  ASSERT_TRUE(OpenSave(game.state, std::filesystem::path(kSavePath)).Succeeded());
  ASSERT_TRUE(FindCharacter(game.state, Gbk("林冲")).has_value());
  ASSERT_TRUE(ApplyChanges(game.state, {.moneyText = "1"}).Written());
  ASSERT_EQ(game.files.Created().size(), 1u);
  const std::filesystem::path otherPath = "/other/Save/save2.sav";
  game.files.Put(otherPath, BuildSave({.size = 900, .money = 7}));
  c.breakIt(game.files);
  const OpenedSave before = OpenedSave::Of(game.state);

  const OpenSaveResult result = OpenSave(game.state, otherPath);

  EXPECT_EQ(result.problem, c.problem);
  EXPECT_FALSE(result.Succeeded());
  EXPECT_EQ(result.catalogueFound, c.catalogueFound);
  EXPECT_TRUE(result.entries.empty());
  EXPECT_EQ(result.gameFolder, Native("/other/"));
  EXPECT_TRUE(OpenedSave::Of(game.state) == before);

  // A write goes to the save open before, into the character found there, without a second
  // backup: the open that stopped was no open of its own.
  ASSERT_TRUE(ApplyChanges(game.state, {.moneyText = "2", .attributes = {.level = 40}}).Written());
  description.money = 2;
  description.characters[0].second.level = 40;
  EXPECT_EQ(game.SaveOnDisk(), BuildSave(description));
  EXPECT_EQ(game.files.Created().size(), 1u);

  // The game writing it is followed.
  description.money = 7777;
  game.files.Put(std::filesystem::path(kSavePath), BuildSave(description));
  EXPECT_EQ(ReloadSave(game.state, 5).outcome, ReloadOutcome::kReloaded);
  EXPECT_EQ(game.state.saveBytes, BuildSave(description));
}

// The first open stopping leaves nothing open: nothing to write, nothing to follow.
TEST_P(OpenSaveStops, LeavesNothingOpenWhenNothingWas) {
  const StopCase& c = GetParam();
  FakeGame game;
  const std::filesystem::path otherPath = "/other/Save/save2.sav";
  game.files.Put(otherPath, BuildSave(TwoCharacterSave()));
  c.breakIt(game.files);

  EXPECT_EQ(OpenSave(game.state, otherPath).problem, c.problem);

  EXPECT_TRUE(OpenedSave::Of(game.state) == OpenedSave{});
  EXPECT_EQ(ApplyChanges(game.state, {.moneyText = "1"}).outcome, WriteOutcome::kNoCurrentSave);
  EXPECT_EQ(game.files.calls.writes, 0);
  EXPECT_EQ(ReloadSave(game.state, std::nullopt).outcome, ReloadOutcome::kNoSaveOpen);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OpenSaveStops,
    ::testing::Values(
        StopCase{"SaveUnreadable",
                 [](testsupport::FakeFiles& files) {
                   files.faults.unreadable.insert("/other/Save/save2.sav");
                   files.Put("/other/Data/Goods.dab", FullCatalogue());
                 },
                 OpenProblem::kSaveUnreadable, false},
        StopCase{"CatalogueMissing", [](testsupport::FakeFiles&) {}, OpenProblem::kCatalogueMissing,
                 false},
        StopCase{"CatalogueIsAFolder",
                 [](testsupport::FakeFiles& files) { files.PutFolder("/other/Data/Goods.dab"); },
                 OpenProblem::kCatalogueUnreadable, true},
        StopCase{"CatalogueUnreadable",
                 [](testsupport::FakeFiles& files) {
                   files.Put("/other/Data/Goods.dab", FullCatalogue());
                   files.faults.unreadable.insert("/other/Data/Goods.dab");
                 },
                 OpenProblem::kCatalogueUnreadable, true},
        StopCase{"DataFolderCannotBeListed",
                 [](testsupport::FakeFiles& files) {
                   files.PutFolder("/other/Data");
                   files.faults.unlistable.insert("/other/Data");
                 },
                 OpenProblem::kCatalogueUnreadable, true},
        StopCase{"SaveTooLarge",
                 [](testsupport::FakeFiles& files) {
                   files.Put("/other/Data/Goods.dab", FullCatalogue());
                   files.faults.reportedSizes["/other/Save/save2.sav"] = kMaxFileBytes + 1;
                 },
                 OpenProblem::kSaveTooLarge, false},
        StopCase{"CatalogueTooLarge",
                 [](testsupport::FakeFiles& files) {
                   files.Put("/other/Data/Goods.dab", FullCatalogue());
                   files.faults.reportedSizes["/other/Data/Goods.dab"] = std::uint64_t{64} << 30;
                 },
                 OpenProblem::kCatalogueTooLarge, true}),
    [](const auto& row) { return std::string(row.param.id); });

TEST(OpenSave, ShortSavePathLooksInTheCurrentFolder) {
  FakeGame game;
  game.files.Put("x.sav", BuildSave(TwoCharacterSave()));
  game.files.Put("Data/Goods.dab", FullCatalogue());
  const OpenSaveResult result = OpenSave(game.state, "x.sav");
  EXPECT_TRUE(result.Succeeded());
  EXPECT_EQ(result.gameFolder, "");
  EXPECT_EQ(result.cataloguePath, std::filesystem::path("Data/Goods.dab"));
  EXPECT_EQ(result.entries.size(), 200u);
}

// Where the catalogue of a save at each place is looked for: first in the game folder of the
// 14-byte rule, whose catalogue name follows it directly; when none is there, in the folder
// above the save's. When neither has one, the message names a folder with its separator, never
// one the rule cut inside a name. Paths in UTF-8.
struct PlaceCase {
  const char* id;
  const char* save;
  std::vector<const char*> catalogues;
  // The save the game is found from, when not the one opened (a VirtualStore copy's game).
  const char* gameSave;
  bool found;
  const char* cataloguePath;  // the one read, or the one the message names
  const char* gameFolder;
};

class CatalogueOfSaveAt : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(CatalogueOfSaveAt, IsLookedForByTheRuleThenInTheFolderAbove) {
  const PlaceCase& c = GetParam();
  FakeGame game;
  const std::filesystem::path save = codec::PathFromUtf8(c.save);
  game.files.Put(save, BuildSave(TwoCharacterSave()));
  for (const char* catalogue : c.catalogues) {
    game.files.Put(codec::PathFromUtf8(catalogue), FullCatalogue());
  }

  const OpenSaveResult result =
      c.gameSave == nullptr ? OpenSave(game.state, save)
                            : OpenSave(game.state, save, {}, codec::PathFromUtf8(c.gameSave));

  EXPECT_EQ(result.problem, c.found ? OpenProblem::kNone : OpenProblem::kCatalogueMissing);
  EXPECT_EQ(result.entries.size(), c.found ? 200u : 0u);
  EXPECT_EQ(codec::PathToUtf8(result.cataloguePath), Native(c.cataloguePath));
  EXPECT_EQ(result.gameFolder, Gbk(Native(c.gameFolder)));
  // An open that stops opens nothing.
  EXPECT_EQ(game.state.savePath, c.found ? save : std::filesystem::path());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CatalogueOfSaveAt,
    ::testing::Values(
        PlaceCase{"GamesSaveFolder",
                  "/game/Save/save1.sav",
                  {kCataloguePath.data()},
                  nullptr,
                  true,
                  kCataloguePath.data(),
                  "/game/"},
        PlaceCase{"LongerNameInTheSaveFolder",
                  "/game/Save/save10.sav",
                  {kCataloguePath.data()},
                  nullptr,
                  true,
                  kCataloguePath.data(),
                  "/game/"},
        PlaceCase{"CopyInAnotherFolderOfTheGame",
                  "/game/Copies/save1.sav",
                  {kCataloguePath.data()},
                  nullptr,
                  true,
                  kCataloguePath.data(),
                  "/game/"},
        PlaceCase{"FolderAboveMatchedIgnoringCase",
                  "/game/Copies/save10.sav",
                  {"/game/DATA/goods.DAB"},
                  nullptr,
                  true,
                  "/game/DATA/goods.DAB",
                  "/game/"},
        PlaceCase{"RuleFirst",
                  "/g/Save/save100.sav",
                  {"/g/Data/Goods.dab", "/g/SADATA/GOODS.DAB"},
                  nullptr,
                  true,
                  "/g/SADATA/GOODS.DAB",
                  "/g/Sa"},
        PlaceCase{"Nowhere",
                  "/game/Copies/save10.sav",
                  {"/elsewhere/Data/Goods.dab"},
                  nullptr,
                  false,
                  "/game/Data/Goods.dab",
                  "/game/"},
        PlaceCase{"OnlyOneFolderUp",
                  "/game/Save/Copies/save10.sav",
                  {kCataloguePath.data()},
                  nullptr,
                  false,
                  "/game/Save/Data/Goods.dab",
                  "/game/Save/"},
        PlaceCase{"NowhereForTheGamesOwnName",
                  "/game/Save/save1.sav",
                  {},
                  nullptr,
                  false,
                  kCataloguePath.data(),
                  "/game/"},
        PlaceCase{"NowhereForALongerName",
                  "/g/Save/save100.sav",
                  {},
                  nullptr,
                  false,
                  "/g/Data/Goods.dab",
                  "/g/"},
        PlaceCase{"NowhereForAShorterName",
                  "/game/Save/s1.sav",
                  {},
                  nullptr,
                  false,
                  "/game/Data/Goods.dab",
                  "/game/"},
        // Hangul is no GBK character: each counts one byte, so the rule cuts into 빈.
        PlaceCase{"NowhereForAHangulName",
                  "/게임/빈/Save/세이브1.sav",
                  {},
                  nullptr,
                  false,
                  "/게임/빈/Data/Goods.dab",
                  "/게임/빈/"},
        PlaceCase{"NowhereForTheGamesOwnNameInAHangulFolder",
                  "/게임/빈/Save/save1.sav",
                  {},
                  nullptr,
                  false,
                  "/게임/빈/Data/Goods.dab",
                  "/게임/빈/"},
        // 存档 counts two bytes a character: the rule's folder ends at a separator.
        PlaceCase{"NowhereForAChineseName",
                  "/游戏/存档/存档1.sav",
                  {},
                  nullptr,
                  false,
                  "/游戏/Data/Goods.dab",
                  "/游戏/"},
        // A VirtualStore copy lies apart from its game: the catalogue comes from the game of
        // the save chosen, never from the store, which holds only what the game wrote.
        PlaceCase{"VirtualStoreCopy",
                  "/store/game/Save/save1.sav",
                  {kCataloguePath.data(), "/store/game/Data/Goods.dab"},
                  kSavePath.data(),
                  true,
                  kCataloguePath.data(),
                  "/game/"},
        PlaceCase{"VirtualStoreCopyOfALongerName",
                  "/store/game/Save/save10.sav",
                  {kCataloguePath.data(), "/store/game/Data/Goods.dab"},
                  "/game/Save/save10.sav",
                  true,
                  kCataloguePath.data(),
                  "/game/"}),
    [](const auto& row) { return std::string(row.param.id); });

TEST(OpenSave, GameFolderIsGbkText) {
  FakeGame game;
  const std::filesystem::path path = codec::PathFromUtf8("/游戏/Save/save1.sav");
  game.files.Put(path, BuildSave(TwoCharacterSave()));
  const OpenSaveResult result = OpenSave(game.state, path);
  EXPECT_EQ(result.problem, OpenProblem::kCatalogueMissing);
  EXPECT_EQ(result.gameFolder, Gbk(Native("/游戏/")));
}

struct CaseCase {
  const char* id;
  const char* dataFolder;
  const char* catalogueName;
  bool found;
};

class CatalogueNameCase : public ::testing::TestWithParam<CaseCase> {};

TEST_P(CatalogueNameCase, MatchesEachNameIgnoringCaseOnARealFolder) {
  const CaseCase& c = GetParam();
  testsupport::TempFolder temp;
  const auto folder = gamefixture::WriteGameFolder(
      temp.Path(), BuildSave(TwoCharacterSave()), FullCatalogue(),
      {.dataFolderName = c.dataFolder, .catalogueName = c.catalogueName});
  ASSERT_TRUE(folder.has_value());
  EditorState state;

  const OpenSaveResult result = OpenSave(state, folder->save);

  EXPECT_EQ(result.Succeeded(), c.found);
  EXPECT_EQ(result.entries.size(), c.found ? 200u : 0u);
  // Where names ignore case (Windows), the exact name finds the file as well, spelled as asked.
  if (c.found) {
    EXPECT_TRUE(std::filesystem::equivalent(result.cataloguePath, folder->catalogue));
  } else {
    EXPECT_EQ(result.cataloguePath, temp.Path() / "Data" / "Goods.dab");
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, CatalogueNameCase,
                         ::testing::Values(CaseCase{"Exact", "Data", "Goods.dab", true},
                                           CaseCase{"UpperCase", "DATA", "GOODS.DAB", true},
                                           CaseCase{"LowerCase", "data", "goods.dab", true},
                                           CaseCase{"OtherName", "Data", "Goods.bak", false},
                                           CaseCase{"OtherFolder", "Dat", "Goods.dab", false}),
                         [](const auto& row) { return std::string(row.param.id); });

TEST(OpenSave, CaseInsensitiveLookupGoesThroughTheFolderListing) {
  FakeGame game;
  game.files.Put(std::filesystem::path(kSavePath), BuildSave(TwoCharacterSave()));
  game.files.Put("/game/DATA/GOODS.DAB", FullCatalogue());
  game.files.Put("/game/data/other.dab", Bytes{});

  const OpenSaveResult found = OpenSave(game.state, std::filesystem::path(kSavePath));
  EXPECT_TRUE(found.Succeeded());
  EXPECT_EQ(found.cataloguePath, std::filesystem::path("/game/DATA/GOODS.DAB"));

  game.files.faults.list = true;
  const OpenSaveResult unlisted = OpenSave(game.state, std::filesystem::path(kSavePath));
  EXPECT_EQ(unlisted.problem, OpenProblem::kCatalogueMissing);
  EXPECT_EQ(unlisted.cataloguePath, std::filesystem::path(kCataloguePath));
}

TEST(OpenSave, CatalogueNamedByItsFolderListingIsReadWhenItsPathCannotBeTested) {
  // A Data folder that can be listed but not searched: the catalogue is there, so it is read.
  FakeGame game;
  game.PutGame(BuildSave(TwoCharacterSave()), FullCatalogue());
  game.files.faults.exists = true;
  const OpenSaveResult result = OpenSave(game.state, std::filesystem::path(kSavePath));
  EXPECT_TRUE(result.Succeeded());
  EXPECT_EQ(result.cataloguePath, std::filesystem::path(kCataloguePath));
}

TEST(OpenSave, TooLargeFilesAreRefusedWithTheirSize) {
  const std::uint64_t huge = std::uint64_t{64} << 30;
  FakeGame game;
  game.PutGame(BuildSave(TwoCharacterSave()), FullCatalogue());

  game.files.faults.reportedSizes[std::filesystem::path(kSavePath)] = huge;
  const OpenSaveResult save = OpenSave(game.state, std::filesystem::path(kSavePath));
  EXPECT_EQ(save.problem, OpenProblem::kSaveTooLarge);
  EXPECT_EQ(save.tooLargeSize, huge);

  game.files.faults.reportedSizes = {{std::filesystem::path(kCataloguePath), kMaxFileBytes + 1}};
  const OpenSaveResult catalogue = OpenSave(game.state, std::filesystem::path(kSavePath));
  EXPECT_EQ(catalogue.problem, OpenProblem::kCatalogueTooLarge);
  EXPECT_EQ(catalogue.tooLargeSize, kMaxFileBytes + 1);
  EXPECT_EQ(catalogue.cataloguePath, std::filesystem::path(kCataloguePath));

  game.files.faults.reportedSizes = {{std::filesystem::path(kSavePath), kMaxFileBytes}};
  EXPECT_TRUE(OpenSave(game.state, std::filesystem::path(kSavePath)).Succeeded());
}

// How much of a catalogue an open reads: one that starts with its header no further than its
// 200 records, whatever follows them; any other whole, as it was always read. Either way the
// entries are those of the whole file.
struct CatalogueReadCase {
  const char* id;
  std::function<Bytes()> catalogue;
  bool readWhole;
};

constexpr std::size_t kRecordsEnd = 17 + 200 * 198;

Bytes Joined(Bytes front, const Bytes& back) {
  front.insert(front.end(), back.begin(), back.end());
  return front;
}

class CatalogueRead : public ::testing::TestWithParam<CatalogueReadCase> {};

TEST_P(CatalogueRead, StopsAtTheRecordsWhenTheHeaderStartsTheFile) {
  const Bytes catalogue = GetParam().catalogue();
  FakeGame game;
  const Bytes save = BuildSave(TwoCharacterSave());
  game.PutGame(save, catalogue);

  const OpenSaveResult result = OpenSave(game.state, std::filesystem::path(kSavePath));

  ASSERT_TRUE(result.Succeeded());
  const auto expected = DecodeCatalogue(CatalogueHex(catalogue));
  ASSERT_EQ(result.entries.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(result.entries[i].displayText, expected[i].displayText) << i;
    EXPECT_EQ(result.entries[i].code, expected[i].code) << i;
  }
  const std::uint64_t catalogueRead = game.files.calls.bytesRead - save.size();
  if (GetParam().readWhole) {
    EXPECT_GE(catalogueRead, catalogue.size());
  } else {
    EXPECT_EQ(catalogueRead, std::min(catalogue.size(), kRecordsEnd));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CatalogueRead,
    ::testing::Values(
        CatalogueReadCase{"HeaderFirstThenAMebibyte",
                          [] { return Joined(FullCatalogue(), Bytes(1 << 20, 0x41)); }, false},
        CatalogueReadCase{"HeaderFirstAndTwoHundredRecords", [] { return FullCatalogue(); }, false},
        CatalogueReadCase{"HeaderFirstAndFewerRecords",
                          [] { return BuildCatalogue({.items = NumberedItems(120)}); }, false},
        CatalogueReadCase{"HeaderAfterThreeBytes",
                          [] {
                            return Joined(Joined({1, 2, 3}, FullCatalogue()), Bytes(1 << 20, 0x41));
                          },
                          true},
        CatalogueReadCase{
            "NoHeader",
            [] { return BuildCatalogue({.withHeader = false, .items = NumberedItems(230)}); },
            true},
        CatalogueReadCase{"ShorterThanAHeader",
                          [] {
                            return Bytes{0x47, 0x4F, 0x4F};
                          },
                          true}),
    [](const auto& row) { return std::string(row.param.id); });

// The largest catalogue the editor takes, its records first and then zero bytes that take no
// disk space, decodes as its records do; one byte more is refused with its size.
TEST(OpenSave, CatalogueOfTheLargestSizeDecodesItsRecords) {
  testsupport::TempFolder temp;
  const auto folder =
      gamefixture::WriteGameFolder(temp.Path(), BuildSave(TwoCharacterSave()), FullCatalogue());
  ASSERT_TRUE(folder.has_value());
  std::filesystem::resize_file(folder->catalogue, kMaxFileBytes);
  EditorState state;

  const OpenSaveResult result = OpenSave(state, folder->save);

  ASSERT_TRUE(result.Succeeded());
  const auto expected = DecodeCatalogue(CatalogueHex(FullCatalogue()));
  ASSERT_EQ(result.entries.size(), 200u);
  for (std::size_t i = 0; i < 200; ++i) {
    EXPECT_EQ(result.entries[i].displayText, expected[i].displayText) << i;
    EXPECT_EQ(state.itemCodes[i], expected[i].code) << i;
  }

  std::filesystem::resize_file(folder->catalogue, kMaxFileBytes + 1);
  const OpenSaveResult tooLarge = OpenSave(state, folder->save);
  EXPECT_EQ(tooLarge.problem, OpenProblem::kCatalogueTooLarge);
  EXPECT_EQ(tooLarge.tooLargeSize, kMaxFileBytes + 1);
}

TEST(OpenSave, LoadedGameFindsItsCharacters) {
  testsupport::TempFolder temp;
  const auto folder =
      gamefixture::WriteGameFolder(temp.Path(), BuildSave(TwoCharacterSave()), FullCatalogue());
  ASSERT_TRUE(folder.has_value());
  EditorState state;
  ASSERT_TRUE(OpenSave(state, folder->save).Succeeded());

  const auto view = FindCharacter(state, Gbk("林冲"));
  ASSERT_TRUE(view.has_value());
  EXPECT_EQ(view->level, 12u);
  EXPECT_EQ(view->money, 5000u);
  EXPECT_EQ(view->nickname, Gbk("豹子头"));
}

TEST(OpenSave, ConvertsItsOwnBytesWhateverThePumpDoes) {
  FakeGame game;
  const Bytes save = BuildSave(TwoCharacterSave());
  game.PutGame(save, FullCatalogue());
  int calls = 0;
  // A handler run during the conversion replaces fields the load has already set.
  const codec::EventPump pump{[&] {
                                ++calls;
                                game.state.saveBytes.assign(3, 0xEE);
                                game.state.savePath = "/elsewhere.sav";
                              },
                              512};

  ASSERT_TRUE(OpenSave(game.state, std::filesystem::path(kSavePath), pump).Succeeded());

  EXPECT_GT(calls, 0);
  EXPECT_EQ(game.state.savePath, std::filesystem::path(kSavePath));
  EXPECT_EQ(game.state.saveBytes, save);
  EXPECT_EQ(game.state.saveHex, Hex(save));
}

}  // namespace
}  // namespace gamedata
