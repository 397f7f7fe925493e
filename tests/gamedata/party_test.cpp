#include "gamedata/party.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "codec/chinese_text.h"
#include "game_test_support.h"
#include "gamedata/apply_changes.h"
#include "gamedata/backups.h"
#include "gamedata/change_report.h"
#include "gamedata/open_save.h"
#include "gamedata/party_choices.h"
#include "gamedata/reload.h"

namespace gamedata {
namespace {

using gamefixture::BuildSave;
using gamefixture::Bytes;
using gamefixture::Gbk;

// Entries of the character list, and where the party save puts their records.
constexpr std::size_t kWuLong = 0, kShiJin = 1, kZhuWu = 2, kLinChong = 5, kChaoGai = 15;
constexpr std::size_t kWuLongAt = 1001, kShiJinAt = 1501, kLinChongAt = 301;
constexpr std::size_t kSaveSize = 4096;
// 晁盖's record is cut 36 bytes in by the save's end: its 命中, 敏捷, 必杀 and slots are missing.
constexpr std::size_t kChaoGaiAt = kSaveSize - 36;

// Attribute rows, which are also the party table's columns.
constexpr std::size_t kLevel = 1, kStrengthFirst = 4, kStrengthSecond = 5, kEnergyFirst = 6,
                      kAttack = 8, kDefence = 9, kHit = 10;
constexpr std::size_t kItem2Column = kAttributeFields.size() + kFirstItemSlot + 1;

gamefixture::SaveDescription PartySave() {
  gamefixture::SaveDescription save = TwoCharacterSave();
  save.size = kSaveSize;
  gamefixture::CharacterDescription shiJin;
  shiJin.name = "史进";
  shiJin.nickname = "九纹龙";
  shiJin.level = 7;
  shiJin.strengthFirst = 90;
  shiJin.strengthSecond = 300;
  shiJin.energyFirst = 10;
  shiJin.energySecond = 80;
  gamefixture::CharacterDescription chaoGai;
  chaoGai.name = "晁盖";
  chaoGai.level = 30;
  chaoGai.strengthFirst = 1;
  chaoGai.strengthSecond = 2;
  save.characters.push_back({kShiJinAt, shiJin});
  save.characters.push_back({kChaoGaiAt, chaoGai});
  return save;
}

// A game whose save holds 林冲, 武龙, 史进 and a cut 晁盖, opened.
class PartyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    original_ = BuildSave(PartySave());
    game_.PutGame(original_, FullCatalogue());
    game_.state.clock = FixedClock(LocalTimePoint(2026, 12, 13, 21, 0, 0));
    ASSERT_TRUE(OpenSave(state(), std::filesystem::path(kSavePath)).Succeeded());
  }

  EditorState& state() { return game_.state; }

  // The save on disk holds `original_` except for `changed` (byte offset, new value).
  void ExpectOnDisk(const std::vector<std::pair<std::size_t, std::uint8_t>>& changed) {
    Bytes expected = original_;
    for (const auto& [at, value] : changed) expected[at] = value;
    const Bytes now = game_.SaveOnDisk();
    ASSERT_EQ(now.size(), expected.size());
    for (std::size_t i = 0; i < now.size(); ++i) EXPECT_EQ(now[i], expected[i]) << "byte " << i;
  }

  std::size_t BackupCount() {
    return ListBackups(game_.files, std::filesystem::path(kSavePath), original_.size()).size();
  }

  FakeGame game_;
  Bytes original_;
};

TEST_F(PartyTest, ReadsEveryMemberAsTheSearchForOneDoes) {
  const Party party = ReadParty(state().saveHex);
  for (std::size_t character = 0; character < kPartySize; ++character) {
    SCOPED_TRACE(character);
    EditorState search = {};
    search.saveHex = state().saveHex;
    const std::optional<CharacterView> one = FindListedCharacter(search, character);
    ASSERT_EQ(party[character].present, one.has_value());
    // Taken from the party, the character is the one the search finds, record and all.
    EditorState taken = {};
    taken.saveHex = state().saveHex;
    const std::optional<CharacterView> fromParty = FindListedCharacter(taken, party, character);
    ASSERT_EQ(fromParty.has_value(), one.has_value());
    EXPECT_EQ(taken.recordHex, search.recordHex);
    if (!one) {
      EXPECT_EQ(party[character].recordBytes, 0u);
      continue;
    }
    EXPECT_EQ(party[character].recordBytes, search.recordHex.size() / 2);
    EXPECT_EQ(static_cast<const Attributes&>(party[character].view),
              static_cast<const Attributes&>(*one));
    EXPECT_EQ(party[character].view.gameNickname, one->gameNickname);
    EXPECT_EQ(party[character].view.slotItemNumbers, one->slotItemNumbers);
    EXPECT_EQ(party[character].view.money, 5000u);
  }
  EXPECT_TRUE(party[kWuLong].present && party[kShiJin].present && party[kLinChong].present);
  EXPECT_EQ(party[kChaoGai].recordBytes, 36u);
  EXPECT_FALSE(party[kZhuWu].present);
}

TEST_F(PartyTest, EditableCellsAreThoseTheRecordHolds) {
  const Party party = ReadParty(state().saveHex);
  EXPECT_TRUE(Editable(party[kLinChong], kNicknameField));
  EXPECT_TRUE(Editable(party[kLinChong], kItem2Column));
  EXPECT_FALSE(Editable(party[kLinChong], kAttributeFields.size()));  // weapon: shown only
  EXPECT_FALSE(Editable(party[kZhuWu], kLevel));                      // not in the save
  EXPECT_TRUE(Editable(party[kChaoGai], kAttack));                    // byte 32 of 36
  EXPECT_FALSE(Editable(party[kChaoGai], kHit));                      // byte 36: cut off
  EXPECT_FALSE(Editable(party[kChaoGai], kItem2Column));
  EXPECT_FALSE(Editable(party[kLinChong], kPartyColumnCount));
}

TEST_F(PartyTest, ManyCharactersGoInOneWriteChangingOnlyTheirFieldsBytes) {
  PartyChanges changes;
  changes.characters[kWuLong].attributes.level = 60;
  changes.characters[kLinChong].attributes.level = 60;
  changes.characters[kLinChong].attributes.strengthFirst = 0x1234;
  changes.characters[kShiJin].attributes.level = 60;
  changes.characters[kShiJin].itemSelections[1] = 41;  // item 42
  changes.characters[kChaoGai].attributes.attack = 99;
  changes.moneyText = "777";
  const int writesBefore = game_.files.calls.writes;

  const WriteResult result = ApplyPartyChanges(state(), changes);

  ASSERT_EQ(result.outcome, WriteOutcome::kWritten);
  EXPECT_TRUE(result.madeBackup);
  EXPECT_EQ(game_.files.calls.writes - writesBefore, 1);
  EXPECT_EQ(BackupCount(), 1u);
  std::vector<std::pair<std::size_t, std::uint8_t>> changed = {
      {27, 0x09},
      {28, 0x03},
      {29, 0},
      {30, 0},  // money 777
      {kWuLongAt + 20, 60},
      {kLinChongAt + 20, 60},
      {kLinChongAt + 24, 0x34},
      {kLinChongAt + 25, 0x12},
      {kShiJinAt + 20, 60},
      {kChaoGaiAt + 32, 99},
  };
  const auto slot = gamefixture::SlotBytes({42, gamefixture::NumberedItems(42)[41].carried});
  for (std::size_t i = 0; i < slot.size(); ++i) changed.push_back({kShiJinAt + 166 + i, slot[i]});
  ExpectOnDisk(changed);
  // The state holds the save as written, its text mended where the bytes changed.
  EXPECT_EQ(state().saveBytes, game_.SaveOnDisk());
  EXPECT_EQ(state().saveHex, Hex(state().saveBytes));
  EXPECT_TRUE(Current(state().status));

  // A second write backs up nothing more.
  PartyChanges again;
  again.characters[kWuLong].attributes.level = 61;
  ASSERT_EQ(ApplyPartyChanges(state(), again).outcome, WriteOutcome::kWritten);
  EXPECT_EQ(BackupCount(), 1u);
  EXPECT_EQ(state().saveHex, Hex(game_.SaveOnDisk()));
}

struct PartyRefusalCase {
  const char* id;
  std::function<void(PartyChanges&)> change;
  WriteOutcome outcome;
  int character = -1;
  int field = -1;
  int slot = -1;
};

class PartyRefusal : public PartyTest, public ::testing::WithParamInterface<PartyRefusalCase> {};

TEST_P(PartyRefusal, NamesTheCharacterAndWritesNothing) {
  PartyChanges changes;
  changes.characters[kWuLong].attributes.level = 60;  // a good change beside the refused one
  GetParam().change(changes);
  const Bytes bytes = state().saveBytes;

  const WriteResult result = ApplyPartyChanges(state(), changes);

  EXPECT_EQ(result.outcome, GetParam().outcome);
  EXPECT_EQ(result.character, GetParam().character);
  EXPECT_EQ(result.field, GetParam().field);
  EXPECT_EQ(result.slot, GetParam().slot);
  EXPECT_EQ(game_.files.calls.writes, 0);
  EXPECT_EQ(BackupCount(), 0u);
  EXPECT_EQ(game_.SaveOnDisk(), original_);
  EXPECT_EQ(state().saveBytes, bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PartyRefusal,
    ::testing::Values(
        PartyRefusalCase{"AboveTheMaximum",
                         [](PartyChanges& c) { c.characters[kShiJin].attributes.level = 256; },
                         WriteOutcome::kBadAttribute, kShiJin, kLevel},
        PartyRefusalCase{
            "NicknameHoldingAName",
            [](PartyChanges& c) { c.characters[kLinChong].attributes.nickname = Gbk("小林冲"); },
            WriteOutcome::kBadAttribute, kLinChong, kNicknameField},
        PartyRefusalCase{"ItemWithoutCode",
                         [](PartyChanges& c) { c.characters[kShiJin].itemSelections[2] = 200; },
                         WriteOutcome::kBadItemCode, kShiJin, -1, 2},
        PartyRefusalCase{"CharacterNotInTheSave",
                         [](PartyChanges& c) { c.characters[kZhuWu].attributes.level = 5; },
                         WriteOutcome::kRecordNotInSave, kZhuWu},
        PartyRefusalCase{"FieldBeyondTheSavesEnd",
                         [](PartyChanges& c) { c.characters[kChaoGai].attributes.hit = 5; },
                         WriteOutcome::kAttributeOutsideRecord, kChaoGai, kHit},
        PartyRefusalCase{"SlotBeyondTheSavesEnd",
                         [](PartyChanges& c) { c.characters[kChaoGai].itemSelections[0] = 1; },
                         WriteOutcome::kSlotOutsideRecord, kChaoGai, -1, 0},
        // Each kind is checked for every character before the next kind.
        PartyRefusalCase{"ValuesBeforeRecords",
                         [](PartyChanges& c) {
                           c.characters[kZhuWu].attributes.level = 5;
                           c.characters[kChaoGai].attributes.level = 300;
                         },
                         WriteOutcome::kBadAttribute, kChaoGai, kLevel},
        PartyRefusalCase{"MoneyFirst",
                         [](PartyChanges& c) {
                           c.characters[kShiJin].attributes.level = 256;
                           c.moneyText = "-5";
                         },
                         WriteOutcome::kNegativeMoney},
        PartyRefusalCase{"Nothing", [](PartyChanges& c) { c = {}; },
                         WriteOutcome::kNothingToChange},
        // A nickname's bytes taken from another save are refused as a typed one's would be.
        PartyRefusalCase{"TakenNicknameHoldingAName",
                         [](PartyChanges& c) {
                           c.characters[kShiJin].attributes.nickname = Gbk("小林冲");
                           c.characters[kShiJin].attributes.gameNickname =
                               "\xA4\x70" + std::string(kListedCharacters[kLinChong]);
                         },
                         WriteOutcome::kBadAttribute, kShiJin, kNicknameField},
        PartyRefusalCase{"TakenNicknameTooLong",
                         [](PartyChanges& c) {
                           c.characters[kShiJin].attributes.nickname = "x";
                           c.characters[kShiJin].attributes.gameNickname = "123456789";
                         },
                         WriteOutcome::kBadAttribute, kShiJin, kNicknameField}),
    [](const auto& row) { return std::string(row.param.id); });

TEST_F(PartyTest, ReportGroupsTheLinesByCharacterInListOrder) {
  PartyChanges changes;
  changes.characters[kLinChong].attributes.level = 60;
  changes.characters[kLinChong].itemSelections[0] = 3;
  changes.characters[kWuLong].attributes.level = 60;
  changes.characters[kWuLong].attributes.strengthSecond = 9;
  changes.moneyText = "6000";

  const PartyReport report =
      ReportPartyChanges(state(), changes, ListedCharacterPlaces(state().saveHex));

  ASSERT_TRUE(report.money.has_value());
  EXPECT_EQ(*report.money, (MoneyChange{5000, 6000}));
  ASSERT_EQ(report.characters.size(), 2u);
  EXPECT_EQ(report.characters[0].character, kWuLong);
  EXPECT_FALSE(report.characters[0].report.money.has_value());
  EXPECT_EQ(report.characters[0].report.attributes,
            (std::vector<AttributeChange>{{u8"等级", "3", "60"}, {u8"体力", "0/0", "0/9"}}));
  EXPECT_EQ(report.characters[1].character, kLinChong);
  EXPECT_EQ(report.characters[1].report.attributes,
            (std::vector<AttributeChange>{{u8"等级", "12", "60"}}));
  EXPECT_EQ(report.characters[1].report.slots, (std::vector<SlotChange>{{0, 10, 9, 3}}));
}

// --- PartyChoices ---------------------------------------------------------------------------

class PartyChoicesTest : public PartyTest {
 protected:
  void SetUp() override {
    PartyTest::SetUp();
    Load();
  }

  // The choices laid over the save as the state holds it now.
  void Load() {
    const Party party = ReadParty(state().saveHex);
    std::array<ShownValues, kPartySize> shown{};
    for (std::size_t character = 0; character < kPartySize; ++character) {
      if (party[character].present) shown[character] = ShownFor(party[character].view, 200);
    }
    choices_.SetSave(party, shown, SaveMoney(state().saveHex));
  }

  unsigned Shown(std::size_t character, std::size_t row) const {
    return choices_.Display(character).attributes.*kAttributeFields[row].value;
  }

  PartyChoices choices_;
};

TEST_F(PartyChoicesTest, AValueGoesIntoEveryCellThatTakesIt) {
  const std::vector<std::size_t> rows = {kWuLong, kShiJin, kZhuWu, kLinChong, kChaoGai};

  ASSERT_TRUE(choices_.SetNumber(rows, kLevel, 60));

  for (const std::size_t character : {kWuLong, kShiJin, kLinChong, kChaoGai}) {
    EXPECT_EQ(Shown(character, kLevel), 60u) << character;
    EXPECT_TRUE(choices_.Changed(character, kLevel)) << character;
    EXPECT_FALSE(choices_.Changed(character, kAttack)) << character;
  }
  EXPECT_FALSE(choices_.Changed(kZhuWu, kLevel));  // not in the save: not changed
  EXPECT_FALSE(choices_.For(kZhuWu).attributes.level.has_value());
  // A cell the save's end cuts off takes nothing.
  EXPECT_FALSE(choices_.SetNumber(std::vector<std::size_t>{kChaoGai}, kHit, 5));
  // Above the field's maximum, or into a column of no numbers: nothing.
  EXPECT_FALSE(choices_.SetNumber(rows, kLevel, 256));
  EXPECT_FALSE(choices_.SetNumber(rows, kNicknameField, 1));
  EXPECT_EQ(Shown(kWuLong, kLevel), 60u);
}

TEST_F(PartyChoicesTest, MaximumAndFillUpUseEachCharactersOwnValues) {
  const std::vector<std::size_t> rows = {kShiJin, kLinChong};
  ASSERT_TRUE(choices_.SetNumber(std::vector<std::size_t>{kShiJin}, kStrengthSecond, 500));

  // From the column after the slash as from the one before it.
  ASSERT_TRUE(choices_.FillUp(rows, kStrengthSecond));
  EXPECT_EQ(Shown(kShiJin, kStrengthFirst), 500u);  // the chosen value, not the save's 300
  EXPECT_EQ(Shown(kLinChong, kStrengthFirst), 0u);  // 0/0: equal, so no choice
  EXPECT_FALSE(choices_.Changed(kLinChong, kStrengthFirst));
  ASSERT_TRUE(choices_.FillUp(rows, kEnergyFirst));
  EXPECT_EQ(Shown(kShiJin, kEnergyFirst), 80u);
  EXPECT_FALSE(choices_.FillUp(rows, kLevel));

  ASSERT_TRUE(choices_.SetToMaximum(rows, kStrengthSecond));
  EXPECT_EQ(Shown(kLinChong, kStrengthSecond), 65535u);
  ASSERT_TRUE(choices_.SetToMaximum(rows, kLevel));
  EXPECT_EQ(Shown(kShiJin, kLevel), 255u);
  EXPECT_FALSE(choices_.SetToMaximum(rows, kLevel));  // nothing changes: no step
}

TEST_F(PartyChoicesTest, UndoTakesBackOneStepAtATime) {
  const std::vector<std::size_t> both = {kWuLong, kLinChong};
  ASSERT_TRUE(choices_.SetNumber(both, kLevel, 60));
  ASSERT_TRUE(choices_.SetItem(both, kItem2Column, 7));
  ASSERT_TRUE(choices_.SetNickname(std::vector<std::size_t>{kWuLong}, Gbk("小龙")));
  ASSERT_TRUE(choices_.Undo());
  EXPECT_FALSE(choices_.For(kWuLong).attributes.nickname.has_value());
  EXPECT_EQ(choices_.Display(kWuLong).itemSelections[1], 7);
  ASSERT_TRUE(choices_.Undo());
  EXPECT_EQ(choices_.Display(kWuLong).itemSelections[1], -1);
  EXPECT_EQ(Shown(kWuLong, kLevel), 60u);
  ASSERT_TRUE(choices_.Undo());
  EXPECT_EQ(Shown(kWuLong, kLevel), 3u);
  EXPECT_TRUE(choices_.Empty());
  EXPECT_FALSE(choices_.Undo());
}

// Undo takes back the cells of the step alone: what the main window kept meanwhile stays, in
// other fields and in the step's own once it was chosen again there.
TEST_F(PartyChoicesTest, UndoLeavesWhatTheMainWindowChoseSince) {
  ASSERT_TRUE(choices_.SetNumber(std::vector<std::size_t>{kWuLong, kShiJin}, kLevel, 60));
  Changes kept = choices_.For(kShiJin);
  kept.attributes.attack = 9;
  kept.itemSelections[2] = 4;
  choices_.Keep(kShiJin, kept);
  kept = choices_.For(kWuLong);
  kept.attributes.level = 70;
  choices_.Keep(kWuLong, kept);

  ASSERT_TRUE(choices_.Undo());

  EXPECT_EQ(Shown(kShiJin, kLevel), 7u);
  EXPECT_EQ(Shown(kShiJin, kAttack), 9u);
  EXPECT_EQ(choices_.Display(kShiJin).itemSelections[2], 4);
  EXPECT_EQ(Shown(kWuLong, kLevel), 70u);
}

// A step taken back for a character the save no longer holds gives it no choice: nothing could
// be written to it.
TEST_F(PartyChoicesTest, UndoGivesNoChoiceToACharacterTheSaveNoLongerHolds) {
  ASSERT_TRUE(choices_.SetNumber(std::vector<std::size_t>{kShiJin}, kLevel, 60));
  ASSERT_TRUE(choices_.SetNumber(std::vector<std::size_t>{kShiJin}, kLevel, 61));
  Bytes played = original_;
  played[kShiJinAt] = 0;  // 史进's name gone
  game_.files.Put(std::filesystem::path(kSavePath), played);
  ASSERT_EQ(ReloadSave(state(), std::nullopt).outcome, ReloadOutcome::kReloaded);
  Load();
  ASSERT_TRUE(choices_.Empty());

  ASSERT_TRUE(choices_.Undo());

  EXPECT_TRUE(choices_.Empty());
}

// 补满 takes the value after the slash only where the record holds it: 晁盖's record, cut short
// between the two values of 体力, keeps its value before the slash.
TEST_F(PartyChoicesTest, FillUpNeedsTheValueAfterTheSlash) {
  Bytes cut = original_;
  cut.resize(kChaoGaiAt + 26);  // 体力 before the slash whole, after it missing
  game_.files.Put(std::filesystem::path(kSavePath), cut);
  ASSERT_EQ(ReloadSave(state(), std::nullopt).outcome, ReloadOutcome::kReloaded);
  Load();
  ASSERT_TRUE(Editable(choices_.Member(kChaoGai), kStrengthFirst));

  EXPECT_FALSE(choices_.FillUp(std::vector<std::size_t>{kChaoGai}, kStrengthFirst));
  EXPECT_EQ(Shown(kChaoGai, kStrengthFirst), 1u);
  EXPECT_TRUE(choices_.FillUp(std::vector<std::size_t>{kChaoGai, kShiJin}, kStrengthFirst));
  EXPECT_FALSE(choices_.Changed(kChaoGai, kStrengthFirst));
  EXPECT_EQ(Shown(kShiJin, kStrengthFirst), 300u);
}

TEST_F(PartyChoicesTest, ChoicesOutliveASaveReadAgainUnlessItNowHoldsThem) {
  ASSERT_TRUE(choices_.SetNumber(std::vector<std::size_t>{kWuLong, kLinChong}, kLevel, 60));
  // The game writes 林冲 at level 60 and 武龙's attack.
  Bytes played = original_;
  played[kLinChongAt + kAttributeFields[kLevel].offset] = 60;
  played[kWuLongAt + kAttributeFields[kAttack].offset] = 77;
  game_.files.Put(std::filesystem::path(kSavePath), played);
  ASSERT_EQ(ReloadSave(state(), std::nullopt).outcome, ReloadOutcome::kReloaded);

  Load();

  EXPECT_TRUE(choices_.Changed(kWuLong, kLevel));
  EXPECT_EQ(Shown(kWuLong, kAttack), 77u);
  EXPECT_FALSE(choices_.Changed(kLinChong, kLevel));  // the save holds it now
  // What is left is written onto the new content.
  ASSERT_EQ(ApplyPartyChanges(state(), choices_.All()).outcome, WriteOutcome::kWritten);
  original_ = played;
  ExpectOnDisk({{kWuLongAt + kAttributeFields[kLevel].offset, 60}});
}

// The money is the party's choice: kept until the save holds it, counted while it is chosen,
// dropped by the write that wrote it and by Clear.
TEST_F(PartyChoicesTest, MoneyIsAChoiceUntilTheSaveHoldsIt) {
  EXPECT_EQ(choices_.MoneyOnShow(), "5000");
  choices_.SetMoney("5000");
  EXPECT_TRUE(choices_.Empty());
  choices_.SetMoney("4,242");
  EXPECT_FALSE(choices_.Empty());
  EXPECT_TRUE(choices_.NoCharacterChoices());
  EXPECT_EQ(choices_.MoneyOnShow(), "4,242");

  // Read again over a save of other money, the typed money stays; over one of that very text,
  // it is no longer a choice.
  Bytes played = original_;
  played[27] = 0x92;  // 4242 = 0x1092
  played[28] = 0x10;
  played[29] = 0;
  played[30] = 0;
  game_.files.Put(std::filesystem::path(kSavePath), played);
  ASSERT_EQ(ReloadSave(state(), std::nullopt).outcome, ReloadOutcome::kReloaded);
  Load();
  EXPECT_EQ(choices_.Money(), std::optional<std::string>("4,242"));
  choices_.SetMoney("4242");
  EXPECT_TRUE(choices_.Empty());

  choices_.SetMoney("77");
  PartyChanges written = choices_.All();
  ASSERT_EQ(written.moneyText, std::optional<std::string>("77"));
  choices_.Written(written);
  EXPECT_TRUE(choices_.Empty());

  choices_.SetMoney("88");
  choices_.Clear();
  EXPECT_TRUE(choices_.Empty());
  EXPECT_EQ(choices_.MoneyOnShow(), "4242");
}

// --- 采用: another save's values as choices ----------------------------------------------------

constexpr std::size_t kZhuWuAt = 2501;

std::string Big5(std::string_view utf8) {
  return codec::ConvertCodePage(utf8, codec::kCodePageUtf8, codec::kCodePageBig5);
}

// Another save of the game, of another length and with the records elsewhere: 林冲 on a few
// turns, 史进 with another nickname, 晁盖 whole, 朱武 whom the open save lacks, no 武龙.
gamefixture::SaveDescription OtherSave() {
  gamefixture::SaveDescription save = PartySave();
  save.size = 8192;
  save.money = 123456;
  save.characters.clear();
  gamefixture::CharacterDescription linChong = TwoCharacterSave().characters[0].second;
  linChong.level = 40;
  linChong.attack = 9;
  linChong.strengthSecond = 500;
  linChong.equipment[gamefixture::kWeapon] = {8, {}};  // equipment: shown, never taken
  linChong.equipment[gamefixture::kItem1] = {};        // no item: no entry to take
  linChong.equipment[gamefixture::kItem2] =
      gamefixture::SlotFor(gamefixture::NumberedItems(42)[41]);
  gamefixture::CharacterDescription shiJin = PartySave().characters[2].second;
  shiJin.nickname = "跳涧虎";
  gamefixture::CharacterDescription chaoGai = PartySave().characters[3].second;
  chaoGai.level = 31;
  chaoGai.hit = 5;  // beyond the end of the open save's record: not taken
  gamefixture::CharacterDescription zhuWu;
  zhuWu.name = "朱武";
  zhuWu.level = 9;
  save.characters = {{7001, linChong}, {5001, shiJin}, {3001, chaoGai}, {kZhuWuAt, zhuWu}};
  return save;
}

class TakeTest : public PartyChoicesTest {
 protected:
  void SetUp() override {
    PartyChoicesTest::SetUp();
    other_ = ReadParty(Hex(BuildSave(OtherSave())));
  }

  bool TakeAll() {
    return choices_.TakeFrom(
        other_, std::vector<std::size_t>{kWuLong, kShiJin, kZhuWu, kLinChong, kChaoGai}, 200);
  }

  Party other_;
};

// Exactly the values that differ become choices: equal ones are none, and a choice the other
// save's value undoes goes; the equipment, an item the catalogue has no entry for, a field the
// open record lacks and a character the open save lacks are left.
TEST_F(TakeTest, TheOtherSavesValuesThatDifferBecomeChoices) {
  // 防御, which the other save holds as 0, like this one.
  ASSERT_TRUE(choices_.SetNumber(std::vector<std::size_t>{kLinChong}, kDefence, 50));

  ASSERT_TRUE(TakeAll());

  Changes linChong;
  linChong.attributes.level = 40;
  linChong.attributes.attack = 9;
  linChong.attributes.strengthSecond = 500;
  linChong.itemSelections[1] = 41;
  EXPECT_EQ(choices_.For(kLinChong), linChong);
  Changes shiJin;
  shiJin.attributes.nickname = Gbk("跳涧虎");
  shiJin.attributes.gameNickname = Big5("跳澗虎");
  EXPECT_EQ(choices_.For(kShiJin), shiJin);
  Changes chaoGai;
  chaoGai.attributes.level = 31;
  EXPECT_EQ(choices_.For(kChaoGai), chaoGai);
  EXPECT_TRUE(choices_.For(kWuLong).Empty());
  EXPECT_TRUE(choices_.For(kZhuWu).Empty());
  EXPECT_FALSE(choices_.Money().has_value());  // the money is a row of its own
  EXPECT_FALSE(TakeAll());                     // taken already: no step

  // One step, taken back whole.
  ASSERT_TRUE(choices_.Undo());
  Changes before;
  before.attributes.defence = 50;
  EXPECT_EQ(choices_.For(kLinChong), before);
  EXPECT_TRUE(choices_.For(kShiJin).Empty());
  EXPECT_TRUE(choices_.For(kChaoGai).Empty());
}

// 采用 writes nothing; 修改 then writes exactly the bytes of the values taken, the nickname as the
// other save's own bytes.
TEST_F(TakeTest, AWriteOfWhatWasTakenChangesExactlyThoseBytes) {
  ASSERT_TRUE(TakeAll());
  choices_.TakeMoney(SaveMoney(Hex(BuildSave(OtherSave()))));
  EXPECT_EQ(game_.files.calls.writes, 0);

  ASSERT_EQ(ApplyPartyChanges(state(), choices_.All()).outcome, WriteOutcome::kWritten);

  std::vector<std::pair<std::size_t, std::uint8_t>> changed = {
      {27, 123456 & 0xFF},          {28, (123456 >> 8) & 0xFF}, {29, 123456 >> 16},
      {kLinChongAt + 20, 40},       {kLinChongAt + 32, 9},      {kLinChongAt + 26, 500 & 0xFF},
      {kLinChongAt + 27, 500 >> 8}, {kChaoGaiAt + 20, 31}};
  const auto slot =
      gamefixture::SlotBytes(gamefixture::SlotFor(gamefixture::NumberedItems(42)[41]));
  for (std::size_t i = 0; i < slot.size(); ++i) changed.push_back({kLinChongAt + 166 + i, slot[i]});
  const std::string nickname = Big5("跳澗虎");
  for (std::size_t i = 0; i < nickname.size(); ++i) {
    changed.push_back({kShiJinAt + 9 + i, static_cast<std::uint8_t>(nickname[i])});
  }
  ExpectOnDisk(changed);
}

// A nickname that shows as the save's does but is other bytes is taken as those bytes, kept while
// the main window keeps its text, and written so; one typed in its place is typed text again.
TEST_F(TakeTest, ANicknameIsTakenAsItsOwnBytes) {
  const std::string hair = Big5("髮") + '\0';
  const std::string send = Big5("發") + '\0';
  Bytes open = original_;
  std::copy(hair.begin(), hair.end(), open.begin() + kShiJinAt + 9);
  game_.files.Put(std::filesystem::path(kSavePath), open);
  ASSERT_EQ(ReloadSave(state(), std::nullopt).outcome, ReloadOutcome::kReloaded);
  original_ = open;
  Load();
  gamefixture::SaveDescription other = OtherSave();
  other.patches = {{5001 + 9, Bytes(send.begin(), send.end())}};
  other_ = ReadParty(Hex(BuildSave(other)));
  ASSERT_EQ(choices_.Display(kShiJin).attributes.nickname, other_[kShiJin].view.nickname);

  ASSERT_TRUE(choices_.TakeFrom(other_, std::vector<std::size_t>{kShiJin}, 200));
  EXPECT_TRUE(choices_.Changed(kShiJin, kNicknameField));
  // The main window keeps its values, the nickname as text: as shown, so set by no change.
  Changes kept = choices_.For(kShiJin);
  kept.attributes = AttributeChangesSince(choices_.Display(kShiJin).attributes,
                                          choices_.Display(kShiJin).attributes);
  kept.attributes.attack = 3;
  choices_.Keep(kShiJin, kept);
  EXPECT_EQ(choices_.For(kShiJin).attributes.gameNickname, Big5("發"));

  ASSERT_EQ(ApplyPartyChanges(state(), choices_.All()).outcome, WriteOutcome::kWritten);
  ExpectOnDisk({{kShiJinAt + 9, static_cast<std::uint8_t>(send[0])},
                {kShiJinAt + 10, static_cast<std::uint8_t>(send[1])},
                {kShiJinAt + 32, 3}});

  ASSERT_TRUE(choices_.SetNickname(std::vector<std::size_t>{kShiJin}, Gbk("小龙")));
  EXPECT_FALSE(choices_.For(kShiJin).attributes.gameNickname.has_value());
}

}  // namespace
}  // namespace gamedata
