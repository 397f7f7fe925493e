#include "gamedata/apply_changes.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <optional>
#include <string>

#include "codec/chinese_text.h"
#include "game_test_support.h"
#include "gamedata/character.h"
#include "gamedata/open_save.h"

namespace gamedata {
namespace {

using gamefixture::BuildSave;
using gamefixture::Bytes;
using gamefixture::Gbk;

// --- ReadMoneyText -------------------------------------------------------------------------

using Money = MoneyReading::Status;

struct MoneyTextCase {
  const char* id;
  std::string text;  // GBK
  Money status;
  std::uint32_t value = 0;
};

class ReadMoneyTextTest : public ::testing::TestWithParam<MoneyTextCase> {};

TEST_P(ReadMoneyTextTest, ReadsTheUnsignedFieldOrSaysWhyNot) {
  const MoneyReading reading = ReadMoneyText(GetParam().text);
  EXPECT_EQ(reading.status, GetParam().status);
  EXPECT_EQ(reading.value, GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadMoneyTextTest,
    ::testing::Values(
        MoneyTextCase{"Plain", "1000000", Money::kValue, 1000000},
        MoneyTextCase{"Zero", "0", Money::kValue, 0},
        MoneyTextCase{"LeadingWhiteSpace", "\t\r\n\v\f 9", Money::kValue, 9},
        MoneyTextCase{"WhiteSpaceAround", " 42 \t\r\n", Money::kValue, 42},
        MoneyTextCase{"FullWidthDigits", Gbk("１２３"), Money::kValue, 123},
        MoneyTextCase{"FullWidthSpaceAndSign", Gbk("　＋５"), Money::kValue, 5},
        MoneyTextCase{"FullWidthSpacesAround", Gbk("　４２　"), Money::kValue, 42},
        MoneyTextCase{"Plus", "+7", Money::kValue, 7},
        MoneyTextCase{"AboveTheSignedRange", "3000000000", Money::kValue, 3000000000u},
        MoneyTextCase{"LargestTheFieldHolds", "4294967295", Money::kValue, 4294967295u},
        MoneyTextCase{"LeadingZeros", "000000000000004294967295", Money::kValue, 4294967295u},
        MoneyTextCase{"MinusZero", "-0", Money::kValue, 0},
        MoneyTextCase{"StopsAtZeroByte",
                      std::string("12\0"
                                  "x",
                                  4),
                      Money::kValue, 12},
        // Digits grouped by commas in threes are the grouped number.
        MoneyTextCase{"Grouped", "1,000,000", Money::kValue, 1000000},
        MoneyTextCase{"GroupedFullWidth", Gbk("１，０００，０００"), Money::kValue, 1000000},
        MoneyTextCase{"GroupedMixedWidths", Gbk("1，０００,000"), Money::kValue, 1000000},
        MoneyTextCase{"GroupedShortFirstGroup", "12,345", Money::kValue, 12345},
        MoneyTextCase{"GroupedWithSpacesAround", " 1,000 ", Money::kValue, 1000},
        MoneyTextCase{"GroupedLargestTheFieldHolds", "4,294,967,295", Money::kValue, 4294967295u},
        MoneyTextCase{"GroupedAboveTheField", "4,294,967,296", Money::kTooLarge},
        MoneyTextCase{"GroupedNegative", "-1,000", Money::kNegative},
        MoneyTextCase{"Empty", "", Money::kNoDigits},
        MoneyTextCase{"OnlySpaces", Gbk(" 　"), Money::kNoDigits},
        MoneyTextCase{"NoDigits", "abc", Money::kNoDigits},
        MoneyTextCase{"MinusOnly", "-", Money::kNoDigits},
        MoneyTextCase{"TwoSigns", "+-3", Money::kNoDigits},
        MoneyTextCase{"SignAfterSpaceOnly", "- 3", Money::kNoDigits},
        MoneyTextCase{"CommaFirst", ",100", Money::kNoDigits},
        // Anything else after the digits makes the text no number at all.
        MoneyTextCase{"Letters", "12abc", Money::kTextAfterDigits},
        MoneyTextCase{"LeadingSpaceTrailingLetters", " 42abc", Money::kTextAfterDigits},
        MoneyTextCase{"Chinese", "12" + Gbk("元"), Money::kTextAfterDigits},
        MoneyTextCase{"SpaceInside", "5 000", Money::kTextAfterDigits},
        MoneyTextCase{"FullWidthSpaceInside", Gbk("5　000"), Money::kTextAfterDigits},
        MoneyTextCase{"Exponent", "1e3", Money::kTextAfterDigits},
        MoneyTextCase{"DecimalPoint", "1.9", Money::kTextAfterDigits},
        MoneyTextCase{"Hexadecimal", "0x10", Money::kTextAfterDigits},
        MoneyTextCase{"GroupOfTwo", "1,00", Money::kTextAfterDigits},
        MoneyTextCase{"GroupOfFour", "1,0000", Money::kTextAfterDigits},
        MoneyTextCase{"FirstGroupOfFour", "1000,000", Money::kTextAfterDigits},
        MoneyTextCase{"FirstGroupWithLeadingZero", "0,001", Money::kTextAfterDigits},
        MoneyTextCase{"CommaLast", "1,", Money::kTextAfterDigits},
        MoneyTextCase{"TwoCommas", "1,,000", Money::kTextAfterDigits},
        MoneyTextCase{"SpaceInGroups", "1,000 000", Money::kTextAfterDigits},
        MoneyTextCase{"IdeographicComma", "1" + Gbk("、") + "000", Money::kTextAfterDigits},
        MoneyTextCase{"NegativeWithText", "-5x", Money::kTextAfterDigits},
        MoneyTextCase{"AboveTheFieldWithText", "4294967296x", Money::kTextAfterDigits},
        MoneyTextCase{"OneAboveTheField", "4294967296", Money::kTooLarge},
        MoneyTextCase{"FarAboveTheField", "99999999999999999999999999", Money::kTooLarge},
        MoneyTextCase{"Minus", "-1", Money::kNegative},
        MoneyTextCase{"FullWidthMinus", Gbk("－５"), Money::kNegative},
        MoneyTextCase{"MinusThatUsedToWrapToOne", "-4294967295", Money::kNegative}),
    [](const auto& row) { return std::string(row.param.id); });

// --- ChangesSince --------------------------------------------------------------------------

struct ChangesCase {
  const char* id;
  std::array<int, 4> now;
  std::string money;
  Changes expected;
};

class ChangesSinceTest : public ::testing::TestWithParam<ChangesCase> {};

TEST_P(ChangesSinceTest, KeepsOnlyWhatDiffersFromWhatWasShown) {
  // What a pick showed: slot 2 empty (or holding a number beyond the list), slot 4 the last entry.
  const ShownValues shown{{4, -1, 7, 199}, "5000", {}};
  const Changes changes = ChangesSince(shown, GetParam().now, GetParam().money, shown.attributes);
  EXPECT_EQ(changes.itemSelections, GetParam().expected.itemSelections);
  EXPECT_EQ(changes.moneyText, GetParam().expected.moneyText);
  EXPECT_EQ(changes.attributes, AttributeChanges{});
  EXPECT_EQ(changes.Empty(), GetParam().expected.Empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChangesSinceTest,
    ::testing::Values(
        ChangesCase{"NothingTouched", {4, -1, 7, 199}, "5000", {}},
        ChangesCase{"OnlyMoney", {4, -1, 7, 199}, "6000", {.moneyText = "6000"}},
        ChangesCase{
            "OnlyTheEmptySlot", {4, 0, 7, 199}, "5000", {.itemSelections = {-1, 0, -1, -1}}},
        ChangesCase{
            "LastEntryChosenAway", {4, -1, 7, 3}, "5000", {.itemSelections = {-1, -1, -1, 3}}},
        ChangesCase{"MoneyCleared", {4, -1, 7, 199}, "", {.moneyText = ""}},
        ChangesCase{
            "Everything", {0, 1, 2, 3}, "1", {.itemSelections = {0, 1, 2, 3}, .moneyText = "1"}}),
    [](const auto& row) { return std::string(row.param.id); });

struct AttributesSinceCase {
  const char* id;
  std::function<void(Attributes&)> edit;  // what the user staged, from what was shown
  AttributeChanges expected;
};

class AttributesSinceTest : public ::testing::TestWithParam<AttributesSinceCase> {};

TEST_P(AttributesSinceTest, KeepsOnlyTheFieldsThatDiffer) {
  Attributes attributes;
  attributes.nickname = Gbk("豹子头");
  attributes.level = 12;
  attributes.strengthFirst = 100;
  attributes.strengthSecond = 200;
  const ShownValues shown{{4, -1, 7, 199}, "5000", attributes};
  GetParam().edit(attributes);

  const Changes changes = ChangesSince(shown, shown.itemSelections, shown.moneyText, attributes);

  EXPECT_EQ(changes.attributes, GetParam().expected);
  EXPECT_EQ(changes.itemSelections, (std::array<int, 4>{-1, -1, -1, -1}));
  EXPECT_FALSE(changes.moneyText.has_value());
  EXPECT_EQ(changes.Empty(), GetParam().expected == AttributeChanges{});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AttributesSinceTest,
    ::testing::Values(
        AttributesSinceCase{"NothingTouched", [](Attributes&) {}, {}},
        AttributesSinceCase{"StagedAsShown", [](Attributes& a) { a.level = 12; }, {}},
        AttributesSinceCase{"Level", [](Attributes& a) { a.level = 99; }, {.level = 99}},
        AttributesSinceCase{
            "OneValueOfAPair", [](Attributes& a) { a.strengthSecond = 0; }, {.strengthSecond = 0}},
        AttributesSinceCase{
            "Nickname", [](Attributes& a) { a.nickname = Gbk("小龙"); }, {.nickname = Gbk("小龙")}},
        // Compared as typed: the same name in the other script is a change.
        AttributesSinceCase{"NicknameInTraditional",
                            [](Attributes& a) { a.nickname = Gbk("豹子頭"); },
                            {.nickname = Gbk("豹子頭")}},
        AttributesSinceCase{
            "NicknameCleared", [](Attributes& a) { a.nickname.clear(); }, {.nickname = ""}},
        AttributesSinceCase{
            "Every",
            [](Attributes& a) { a = {Gbk("龙"), 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13}; },
            {Gbk("龙"), 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13}}),
    [](const auto& row) { return std::string(row.param.id); });

TEST(BackupPathFor, NamesTheBackupBesideTheSaveWithLocalTime) {
  const auto when = LocalTimePoint(2024, 3, 5, 7, 8, 9);
  EXPECT_EQ(BackupPathFor("/g/Save/save1.sav", when, 0),
            std::filesystem::path("/g/Save/save1.sav.20240305-070809.bak"));
  EXPECT_EQ(BackupPathFor("/g/Save/save1.sav", when, 2),
            std::filesystem::path("/g/Save/save1.sav.20240305-070809-2.bak"));
}

// --- ApplyChanges --------------------------------------------------------------------------

constexpr std::size_t kLinChongAt = 301;  // TwoCharacterSave puts 林冲 here

Changes Write(std::array<int, 4> itemSelections, std::optional<std::string> moneyText,
              AttributeChanges attributes = {}) {
  return {itemSelections, std::move(moneyText), std::move(attributes)};
}

// A game in the fake file system, opened, with 林冲 found: ready to write.
class ApplyChangesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    original_ = BuildSave(TwoCharacterSave());
    game_.PutGame(original_, FullCatalogue());
    ASSERT_TRUE(OpenSave(state(), std::filesystem::path(kSavePath)).Succeeded());
    ASSERT_TRUE(FindCharacter(state(), Gbk("林冲")).has_value());
  }

  EditorState& state() { return game_.state; }
  testsupport::FakeFiles& files() { return game_.files; }

  // The save on disk must hold `original_` except at the given byte ranges [from, to).
  void ExpectOnlyChanged(const std::vector<std::pair<std::size_t, std::size_t>>& ranges) {
    const Bytes now = game_.SaveOnDisk();
    ASSERT_EQ(now.size(), original_.size());
    for (std::size_t i = 0; i < now.size(); ++i) {
      bool inRange = false;
      for (const auto& [from, to] : ranges) inRange = inRange || (i >= from && i < to);
      if (!inRange) {
        EXPECT_EQ(now[i], original_[i]) << "byte " << i;
      }
    }
  }

  Bytes SlotOnDisk(std::size_t slot) {
    const Bytes now = game_.SaveOnDisk();
    const std::size_t at = kLinChongAt + kSlotOffsets[slot];
    return Bytes(now.begin() + at, now.begin() + at + 10);
  }

  FakeGame game_;
  Bytes original_;
};

Bytes SlotOf(std::size_t item) {
  return {static_cast<std::uint8_t>(item), 0,    static_cast<std::uint8_t>(item), 0x10,
          static_cast<std::uint8_t>(item), 0x20, static_cast<std::uint8_t>(item), 0x30,
          static_cast<std::uint8_t>(item), 0x40};
}

TEST_F(ApplyChangesTest, SameMoneyAndNoSelectionRewritesTheSameBytes) {
  const WriteResult result = ApplyChanges(state(), Write({-1, -1, -1, -1}, "5000"));

  EXPECT_EQ(result.outcome, WriteOutcome::kWritten);
  EXPECT_EQ(game_.SaveOnDisk(), original_);
  EXPECT_EQ(files().calls.writes, 1);
}

TEST_F(ApplyChangesTest, OnlyTheMoneyLeavesEverySlotAsTheSaveHoldsIt) {
  // Slot numbers the lists cannot show, and carried values unlike any catalogue entry's.
  Bytes odd = original_;
  for (std::size_t i = 0; i < 40; ++i)
    odd[kLinChongAt + 156 + i] = static_cast<std::uint8_t>(0xF0 + i % 7);
  files().Put(std::filesystem::path(kSavePath), odd);
  original_ = odd;
  ASSERT_TRUE(OpenSave(state(), std::filesystem::path(kSavePath)).Succeeded());
  ASSERT_TRUE(FindCharacter(state(), Gbk("林冲")).has_value());

  ASSERT_EQ(ApplyChanges(state(), Write({-1, -1, -1, -1}, "4242")).outcome, WriteOutcome::kWritten);

  ExpectOnlyChanged({{27, 31}});
  const Bytes now = game_.SaveOnDisk();
  EXPECT_EQ(Bytes(now.begin() + 27, now.begin() + 31), (Bytes{0x92, 0x10, 0, 0}));
}

TEST_F(ApplyChangesTest, OnlyASlotLeavesTheMoneyAsTheSaveHoldsIt) {
  ASSERT_EQ(ApplyChanges(state(), Write({-1, -1, 5, -1}, std::nullopt)).outcome,
            WriteOutcome::kWritten);
  ExpectOnlyChanged({{kLinChongAt + 176, kLinChongAt + 186}});
  EXPECT_EQ(SlotOnDisk(gamefixture::kItem3), SlotOf(6));
}

TEST_F(ApplyChangesTest, OnlyItemTwoChangesOnlyItsTenBytes) {
  const HexText record = state().recordHex;

  const WriteResult result = ApplyChanges(state(), Write({-1, 41, -1, -1}, std::nullopt));

  ASSERT_EQ(result.outcome, WriteOutcome::kWritten);
  ExpectOnlyChanged({{kLinChongAt + 166, kLinChongAt + 176}});
  EXPECT_EQ(SlotOnDisk(gamefixture::kItem2), SlotOf(42));
  // Afterwards the state holds the file as written; the record is the one found before.
  EXPECT_EQ(state().saveBytes, game_.SaveOnDisk());
  EXPECT_EQ(state().saveHex, Hex(game_.SaveOnDisk()));
  EXPECT_TRUE(Current(state().status));
  EXPECT_EQ(state().recordHex, record);
  EXPECT_EQ(state().saveFile, nullptr);
  const auto view = FindCharacter(state(), Gbk("林冲"));
  ASSERT_TRUE(view.has_value());
  EXPECT_EQ(view->slotItemNumbers[gamefixture::kItem2], 42u);
}

TEST_F(ApplyChangesTest, WritesAllFourItemsAndTheMoney) {
  const WriteResult result = ApplyChanges(state(), Write({0, 199, 7, 7}, "1000000"));

  ASSERT_EQ(result.outcome, WriteOutcome::kWritten);
  ExpectOnlyChanged({{27, 31}, {kLinChongAt + 156, kLinChongAt + 196}});
  const Bytes now = game_.SaveOnDisk();
  EXPECT_EQ(Bytes(now.begin() + 27, now.begin() + 31), (Bytes{0x40, 0x42, 0x0F, 0x00}));
  EXPECT_EQ(SlotOnDisk(gamefixture::kItem1), SlotOf(1));
  EXPECT_EQ(SlotOnDisk(gamefixture::kItem2), SlotOf(200));
  // The same item in two slots: both get the same ten bytes.
  EXPECT_EQ(SlotOnDisk(gamefixture::kItem3), SlotOf(8));
  EXPECT_EQ(SlotOnDisk(gamefixture::kItem4), SlotOf(8));
}

TEST_F(ApplyChangesTest, MoneyTextsWriteTheirValue) {
  for (const auto& [text, bytes] :
       std::vector<std::pair<std::string, Bytes>>{{" 1,000,042 ", {0x6A, 0x42, 0x0F, 0}},
                                                  {Gbk("１２３"), {123, 0, 0, 0}},
                                                  {"+7", {7, 0, 0, 0}},
                                                  {"0", {0, 0, 0, 0}},
                                                  {"2147483647", {0xFF, 0xFF, 0xFF, 0x7F}},
                                                  {"3000000000", {0x00, 0x5E, 0xD0, 0xB2}},
                                                  {"4294967295", {0xFF, 0xFF, 0xFF, 0xFF}}}) {
    ASSERT_EQ(ApplyChanges(state(), Write({-1, -1, -1, -1}, text)).outcome, WriteOutcome::kWritten)
        << text;
    const Bytes now = game_.SaveOnDisk();
    EXPECT_EQ(Bytes(now.begin() + 27, now.begin() + 31), bytes) << text;
    // What the save now holds is shown again and can be written back unchanged.
    const auto view = FindCharacter(state(), Gbk("林冲"));
    ASSERT_TRUE(view.has_value());
    EXPECT_EQ(ApplyChanges(state(), Write({-1, -1, -1, -1}, std::to_string(view->money))).outcome,
              WriteOutcome::kWritten);
    EXPECT_EQ(game_.SaveOnDisk(), now);
  }
}

TEST_F(ApplyChangesTest, AnotherSaveOpenedSinceThePickGetsNothingOfTheOldOne) {
  // The same character stands elsewhere in the other save, with other values.
  gamefixture::SaveDescription description = TwoCharacterSave();
  description.money = 1;
  description.characters = {{900, {.name = "林冲", .level = 9}}};
  const Bytes other = BuildSave(description);
  files().Put("/other/Save/save1.sav", other);
  files().Put("/other/Data/Goods.dab", FullCatalogue());
  ASSERT_TRUE(OpenSave(state(), "/other/Save/save1.sav").Succeeded());
  EXPECT_TRUE(state().recordHex.empty());

  const WriteResult result = ApplyChanges(state(), Write({3, 3, 3, 3}, "9"));

  EXPECT_EQ(result.outcome, WriteOutcome::kRecordNotInSave);
  EXPECT_EQ(files().Content("/other/Save/save1.sav"), other);
  EXPECT_EQ(game_.SaveOnDisk(), original_);
  EXPECT_TRUE(files().Created().empty());
}

TEST(ApplyChanges, MoneyWinsWhereTheRecordCoversTheMoneyField) {
  FakeGame game;
  gamefixture::SaveDescription save = TwoCharacterSave();
  save.characters = {{10, {.name = "吴用"}}};
  game.PutGame(BuildSave(save), FullCatalogue());
  ASSERT_TRUE(OpenSave(game.state, std::filesystem::path(kSavePath)).Succeeded());
  ASSERT_TRUE(FindCharacter(game.state, Gbk("吴用")).has_value());

  ASSERT_EQ(ApplyChanges(game.state, Write({0, -1, -1, -1}, "258")).outcome,
            WriteOutcome::kWritten);

  const Bytes now = game.SaveOnDisk();
  EXPECT_EQ(Bytes(now.begin() + 27, now.begin() + 31), (Bytes{0x02, 0x01, 0, 0}));
  EXPECT_EQ(now[10 + 156], 1);
}

// --- The character's own fields ---------------------------------------------------------------

// 林冲 with a nickname that fills its 8 bytes, and nonzero bytes where the editor interprets
// nothing: after the nickname and after each one-byte field.
Bytes FieldSave() {
  gamefixture::SaveDescription save = TwoCharacterSave();
  gamefixture::CharacterDescription& linChong = save.characters[0].second;
  linChong.nickname = "豹子头林";
  linChong.strengthFirst = 100;
  linChong.strengthSecond = 200;
  for (const std::size_t at : {17, 18, 19, 21, 33, 35, 37, 39, 41, 79, 81}) {
    save.patches.push_back({kLinChongAt + at, {static_cast<std::uint8_t>(0xB0 + at)}});
  }
  return BuildSave(save);
}

struct FieldWriteCase {
  const char* id;
  AttributeChanges attributes;
  // Record offset and the bytes the save then holds there; every other byte stays.
  std::vector<std::pair<std::size_t, Bytes>> written;
};

class ApplyAttributeChanges : public ApplyChangesTest,
                              public ::testing::WithParamInterface<FieldWriteCase> {};

TEST_P(ApplyAttributeChanges, WritesExactlyTheFieldsBytes) {
  original_ = FieldSave();
  files().Put(std::filesystem::path(kSavePath), original_);
  ASSERT_TRUE(OpenSave(state(), std::filesystem::path(kSavePath)).Succeeded());
  ASSERT_TRUE(FindCharacter(state(), Gbk("林冲")).has_value());
  ASSERT_EQ(Bytes(original_.begin() + kLinChongAt + 9, original_.begin() + kLinChongAt + 17),
            (Bytes{0xB0, 0x5C, 0xA4, 0x6C, 0xC0, 0x59, 0xAA, 0x4C}));

  const WriteResult result =
      ApplyChanges(state(), Write({-1, -1, -1, -1}, std::nullopt, GetParam().attributes));

  ASSERT_EQ(result.outcome, WriteOutcome::kWritten);
  std::vector<std::pair<std::size_t, std::size_t>> ranges;
  const Bytes now = game_.SaveOnDisk();
  for (const auto& [offset, bytes] : GetParam().written) {
    const std::size_t at = kLinChongAt + offset;
    ranges.push_back({at, at + bytes.size()});
    EXPECT_EQ(Bytes(now.begin() + static_cast<std::ptrdiff_t>(at),
                    now.begin() + static_cast<std::ptrdiff_t>(at + bytes.size())),
              bytes)
        << "record byte " << offset;
  }
  ExpectOnlyChanged(ranges);
  // Found again, the character shows the numbers written.
  const std::optional<CharacterView> view = FindCharacter(state(), Gbk("林冲"));
  ASSERT_TRUE(view.has_value());
  for (const RecordField& field : kAttributeFields) {
    if (field.kind == FieldKind::kNumber && GetParam().attributes.Sets(field)) {
      EXPECT_EQ((*view).*field.value, *(GetParam().attributes.*field.change));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ApplyAttributeChanges,
    ::testing::ValuesIn(std::vector<FieldWriteCase>{
        FieldWriteCase{"Level", {.level = 99}, {{20, {0x63}}}},
        FieldWriteCase{"LevelZero", {.level = 0}, {{20, {0x00}}}},
        FieldWriteCase{"LevelLargest", {.level = 255}, {{20, {0xFF}}}},
        FieldWriteCase{"ExperienceBeforeTheSlash", {.experienceFirst = 7}, {{78, {0x07}}}},
        FieldWriteCase{"ExperienceAfterTheSlash", {.experienceSecond = 250}, {{80, {0xFA}}}},
        FieldWriteCase{"StrengthLittleEndian", {.strengthFirst = 0x1234}, {{24, {0x34, 0x12}}}},
        FieldWriteCase{"StrengthLargest", {.strengthSecond = 65535}, {{26, {0xFF, 0xFF}}}},
        FieldWriteCase{"StrengthZeroBothBytes", {.strengthFirst = 0}, {{24, {0x00, 0x00}}}},
        FieldWriteCase{"EnergyBoth",
                       {.energyFirst = 256, .energySecond = 1},
                       {{28, {0x00, 0x01}}, {30, {0x01, 0x00}}}},
        FieldWriteCase{"FiveCombatValues",
                       {.attack = 200, .defence = 1, .hit = 2, .agility = 3, .critical = 255},
                       {{32, {0xC8}}, {34, {0x01}}, {36, {0x02}}, {38, {0x03}}, {40, {0xFF}}}},
        // Big5 小龍 and a zero; the old nickname's last three bytes stay after it.
        FieldWriteCase{
            "NicknameShorter", {.nickname = Gbk("小龙")}, {{9, {0xA4, 0x70, 0xC0, 0x73, 0x00}}}},
        FieldWriteCase{"NicknameTypedTraditional",
                       {.nickname = Gbk("小龍")},
                       {{9, {0xA4, 0x70, 0xC0, 0x73, 0x00}}}},
        FieldWriteCase{"NicknameOfSevenBytesAndItsZero",
                       {.nickname = Gbk("Tiger龙")},
                       {{9, {'T', 'i', 'g', 'e', 'r', 0xC0, 0x73, 0x00}}}},
        FieldWriteCase{"NicknameOfExactlyEightBytesHasNoZero",
                       {.nickname = Gbk("飞天小龙")},
                       {{9, {0xAD, 0xB8, 0xA4, 0xD1, 0xA4, 0x70, 0xC0, 0x73}}}},
        FieldWriteCase{"EmptyNicknameZeroesItsFirstByteOnly", {.nickname = ""}, {{9, {0x00}}}},
        FieldWriteCase{"Every",
                       {Gbk("龙"), 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},
                       {{9, {0xC0, 0x73, 0x00}},
                        {20, {1}},
                        {78, {2}},
                        {80, {3}},
                        {24, {4, 0}},
                        {26, {5, 0}},
                        {28, {6, 0}},
                        {30, {7, 0}},
                        {32, {8}},
                        {34, {9}},
                        {36, {10}},
                        {38, {11}},
                        {40, {12}}}}}),
    [](const auto& row) { return std::string(row.param.id); });

TEST_F(ApplyChangesTest, ItemsMoneyAndAttributesGoInOneWriteAfterOneBackup) {
  files().calls = {};
  const AttributeChanges attributes{.nickname = Gbk("小龙"), .level = 99, .attack = 200};

  const WriteResult result = ApplyChanges(state(), Write({4, -1, -1, 9}, "777", attributes));

  ASSERT_EQ(result.outcome, WriteOutcome::kWritten);
  EXPECT_TRUE(result.madeBackup);
  EXPECT_EQ(files().calls.opens, 1);
  EXPECT_EQ(files().calls.writes, 1);
  ASSERT_EQ(files().Created().size(), 1u);
  EXPECT_EQ(files().Content(files().Created()[0]), original_);
  constexpr std::size_t at = kLinChongAt;
  ExpectOnlyChanged({{27, 31},
                     {at + 9, at + 14},
                     {at + 20, at + 21},
                     {at + 32, at + 33},
                     {at + 156, at + 166},
                     {at + 186, at + 196}});
  std::optional<CharacterView> view = FindCharacter(state(), Gbk("林冲"));
  ASSERT_TRUE(view.has_value());
  EXPECT_EQ(view->nickname, Gbk("小龙"));
  EXPECT_EQ(view->level, 99u);
  EXPECT_EQ(view->attack, 200u);
  EXPECT_EQ(view->money, 777u);
  EXPECT_EQ(view->slotItemNumbers[gamefixture::kItem1], 5u);
  EXPECT_EQ(view->slotItemNumbers[gamefixture::kItem4], 10u);

  // Found again in the written save, the character takes the next change without a backup.
  const Bytes written = game_.SaveOnDisk();
  ASSERT_EQ(
      ApplyChanges(state(), Write({-1, -1, -1, -1}, std::nullopt, {.strengthFirst = 500})).outcome,
      WriteOutcome::kWritten);
  EXPECT_EQ(files().Created().size(), 1u);
  Bytes expected = written;
  expected[at + 24] = 0xF4;
  expected[at + 25] = 0x01;
  EXPECT_EQ(game_.SaveOnDisk(), expected);
}

TEST_F(ApplyChangesTest, BacksUpBeforeTheFirstWriteOnlyAndAgainAfterAnOpen) {
  const WriteResult first = ApplyChanges(state(), Write({1, -1, -1, -1}, "1"));
  ASSERT_EQ(first.outcome, WriteOutcome::kWritten);
  ASSERT_EQ(files().Created().size(), 1u);
  const std::filesystem::path backup = files().Created()[0];
  EXPECT_EQ(first.backupPath, backup);
  EXPECT_EQ(backup.parent_path(), std::filesystem::path("/game/Save"));
  EXPECT_TRUE(backup.filename().string().starts_with("save1.sav."));
  EXPECT_TRUE(backup.filename().string().ends_with(".bak"));
  EXPECT_EQ(files().Content(backup), original_);

  // After a write the character is picked again, as the window asks.
  ASSERT_TRUE(FindCharacter(state(), Gbk("林冲")).has_value());
  ASSERT_EQ(ApplyChanges(state(), Write({2, -1, -1, -1}, "2")).outcome, WriteOutcome::kWritten);
  EXPECT_EQ(files().Created().size(), 1u);
  EXPECT_EQ(files().Content(backup), original_);

  ASSERT_TRUE(OpenSave(state(), std::filesystem::path(kSavePath)).Succeeded());
  ASSERT_TRUE(FindCharacter(state(), Gbk("林冲")).has_value());
  ASSERT_EQ(ApplyChanges(state(), Write({-1, -1, -1, -1}, "3")).outcome, WriteOutcome::kWritten);
  ASSERT_EQ(files().Created().size(), 2u);
  EXPECT_NE(files().Created()[1], backup);
}

// The backup's name tells the time of the state's clock, not of the machine's.
TEST_F(ApplyChangesTest, BackupIsNamedAtTheTimeOfTheStatesClock) {
  state().clock = FixedClock(LocalTimePoint(2021, 6, 7, 8, 9, 10));

  const WriteResult result = ApplyChanges(state(), Write({-1, -1, -1, -1}, "1"));

  ASSERT_EQ(result.outcome, WriteOutcome::kWritten);
  EXPECT_EQ(result.backupPath, std::filesystem::path("/game/Save/save1.sav.20210607-080910.bak"));
  EXPECT_EQ(files().Content(result.backupPath), original_);
}

TEST_F(ApplyChangesTest, BackupNeverOverwritesAnExistingFile) {
  const auto when = LocalTimePoint(2021, 6, 7, 8, 9, 10);
  state().clock = FixedClock(when);
  const Bytes occupied = {1, 2, 3};
  files().Put(BackupPathFor(std::filesystem::path(kSavePath), when, 0), occupied);

  const WriteResult result = ApplyChanges(state(), Write({-1, -1, -1, -1}, "1"));

  ASSERT_EQ(result.outcome, WriteOutcome::kWritten);
  EXPECT_EQ(result.backupPath, BackupPathFor(std::filesystem::path(kSavePath), when, 1));
  EXPECT_EQ(files().Content(result.backupPath), original_);
  EXPECT_EQ(files().Content(BackupPathFor(std::filesystem::path(kSavePath), when, 0)), occupied);
}

// Refusals: nothing is written, no backup is made and the state stays as it was.
struct RefusalCase {
  const char* id;
  std::function<void(FakeGame&)> arrange;
  std::array<int, 4> selections;
  std::optional<std::string> money;
  WriteOutcome outcome;
  int slot = -1;
  AttributeChanges attributes{};
  int field = -1;  // the row of kAttributeFields the refusal names
};

class ApplyChangesRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(ApplyChangesRefusal, WritesNothingAndKeepsTheState) {
  const RefusalCase& c = GetParam();
  FakeGame game;
  game.PutGame(BuildSave(TwoCharacterSave()), FullCatalogue());
  ASSERT_TRUE(OpenSave(game.state, std::filesystem::path(kSavePath)).Succeeded());
  ASSERT_TRUE(FindCharacter(game.state, Gbk("林冲")).has_value());
  c.arrange(game);
  const Bytes onDisk = game.SaveOnDisk();
  const Bytes saveBytes = game.state.saveBytes;
  const HexText saveHex = game.state.saveHex;
  const HexText recordHex = game.state.recordHex;
  const std::vector<HexText> itemCodes = game.state.itemCodes;
  const SaveStatus status = game.state.status;
  game.files.calls = {};

  const WriteResult result = ApplyChanges(game.state, Write(c.selections, c.money, c.attributes));

  EXPECT_EQ(result.outcome, c.outcome);
  EXPECT_EQ(result.slot, c.slot);
  EXPECT_EQ(result.field, c.field);
  EXPECT_EQ(game.SaveOnDisk(), onDisk);
  EXPECT_EQ(game.files.calls.writes, 0);
  EXPECT_TRUE(game.files.Created().empty());
  EXPECT_EQ(game.state.saveFile, nullptr);
  EXPECT_EQ(game.state.saveBytes, saveBytes);
  EXPECT_EQ(game.state.saveHex, saveHex);
  EXPECT_EQ(game.state.recordHex, recordHex);
  EXPECT_EQ(game.state.itemCodes, itemCodes);
  EXPECT_EQ(game.state.status, status);
  EXPECT_TRUE(game.state.backupPath.empty());
}

void Nothing(FakeGame&) {}

// A save whose record of 林冲 is cut by the end of the save after record byte `bytes` - 1.
template <std::size_t bytes>
void CutRecord(FakeGame& game) {
  gamefixture::SaveDescription save = TwoCharacterSave();
  save.size = kLinChongAt + bytes;
  game.files.Put(std::filesystem::path(kSavePath), BuildSave(save));
  ASSERT_TRUE(OpenSave(game.state, std::filesystem::path(kSavePath)).Succeeded());
  ASSERT_TRUE(FindCharacter(game.state, Gbk("林冲")).has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ApplyChangesRefusal,
    ::testing::Values(
        RefusalCase{
            "NothingChanged", Nothing, {-1, -1, -1, -1}, {}, WriteOutcome::kNothingToChange},
        RefusalCase{
            "NegativeMoney", Nothing, {0, -1, -1, -1}, "-1", WriteOutcome::kNegativeMoney},
        RefusalCase{"EmptyMoney", Nothing, {0, -1, -1, -1}, "", WriteOutcome::kMoneyNotANumber},
        RefusalCase{"MoneyWithoutDigits", Nothing, {-1, -1, -1, -1}, "-",
                    WriteOutcome::kMoneyNotANumber},
        RefusalCase{"MoneyAboveTheField", Nothing, {-1, -1, -1, -1}, "4294967296",
                    WriteOutcome::kMoneyTooLarge},
        RefusalCase{"MoneyWithTextAfterTheDigits", Nothing, {0, -1, -1, -1}, "1,000.5",
                    WriteOutcome::kMoneyNotANumber},
        RefusalCase{
            "IndexBeyondTheCodes", Nothing, {-1, -1, 200, -1}, "1", WriteOutcome::kBadItemCode, 2},
        RefusalCase{"NegativeIndex", Nothing, {-1, -2, -1, -1}, "1", WriteOutcome::kBadItemCode, 1},
        RefusalCase{
            "ShortCode",
            [](FakeGame& game) {
              // A catalogue that ends within record 3: its code is short.
              game.files.Put(std::filesystem::path(kCataloguePath),
                             gamefixture::BuildCatalogue({.items = gamefixture::NumberedItems(200),
                                                          .length = 17 + 2 * 198 + 60}));
              ASSERT_TRUE(OpenSave(game.state, std::filesystem::path(kSavePath)).Succeeded());
            },
            {-1, -1, -1, 202},
            "1",
            WriteOutcome::kBadItemCode,
            3},
        RefusalCase{"SlotBeyondCutRecord",
                    CutRecord<181>,
                    {-1, -1, 5, -1},
                    "1",
                    WriteOutcome::kSlotOutsideRecord,
                    2},
        RefusalCase{"LevelAboveAByte",
                    Nothing,
                    {-1, -1, -1, -1},
                    {},
                    WriteOutcome::kBadAttribute,
                    -1,
                    {.level = 256},
                    1},
        RefusalCase{"StrengthAboveTwoBytes",
                    Nothing,
                    {-1, -1, -1, -1},
                    {},
                    WriteOutcome::kBadAttribute,
                    -1,
                    {.strengthSecond = 65536},
                    5},
        RefusalCase{"NicknameBig5CannotHold",
                    Nothing,
                    {-1, -1, -1, -1},
                    {},
                    WriteOutcome::kBadAttribute,
                    -1,
                    {.nickname = Gbk("龙ぁ")},
                    0},
        RefusalCase{"NicknameOfNineBytes",
                    Nothing,
                    {-1, -1, -1, -1},
                    {},
                    WriteOutcome::kBadAttribute,
                    -1,
                    {.nickname = Gbk("飞天小龙a")},
                    0},
        RefusalCase{"AttributeBeyondCutRecord",
                    CutRecord<31>,
                    {-1, -1, -1, -1},
                    {},
                    WriteOutcome::kAttributeOutsideRecord,
                    -1,
                    {.strengthFirst = 1, .energySecond = 2},
                    7},
        RefusalCase{"AttributeOfNoCharacterFound",
                    [](FakeGame& game) { game.state.recordHex.clear(); },
                    {-1, -1, -1, -1},
                    {},
                    WriteOutcome::kRecordNotInSave,
                    -1,
                    {.attack = 1}},
        RefusalCase{"NoCharacterFound",
                    [](FakeGame& game) { game.state.recordHex.clear(); },
                    {0, -1, -1, -1},
                    "1",
                    WriteOutcome::kRecordNotInSave},
        RefusalCase{"NoCharacterFoundOnlyMoney",
                    [](FakeGame& game) { game.state.recordHex.clear(); },
                    {-1, -1, -1, -1},
                    "1",
                    WriteOutcome::kRecordNotInSave},
        RefusalCase{"RecordNotInTheLoadedSave",
                    [](FakeGame& game) { game.state.recordHex[40] = 'F'; },
                    {-1, -1, -1, -1},
                    "1",
                    WriteOutcome::kRecordNotInSave},
        // As a reload that found no save to read leaves the state.
        RefusalCase{"NoCurrentSave",
                    [](FakeGame& game) { game.state.status = Unread(game.state.status); },
                    {0, -1, -1, -1},
                    "1",
                    WriteOutcome::kNoCurrentSave,
                    -1},
        RefusalCase{"ChangedByAnotherProgram",
                    [](FakeGame& game) {
                      Bytes changed = game.SaveOnDisk();
                      changed[1500] ^= 1;
                      game.files.Put(std::filesystem::path(kSavePath), changed);
                    },
                    {0, -1, -1, -1},
                    "1",
                    WriteOutcome::kSaveChangedOnDisk,
                    -1},
        RefusalCase{"GrownByAnotherProgram",
                    [](FakeGame& game) {
                      Bytes grown = game.SaveOnDisk();
                      grown.push_back(0);
                      game.files.Put(std::filesystem::path(kSavePath), grown);
                    },
                    {0, -1, -1, -1},
                    "1",
                    WriteOutcome::kSaveChangedOnDisk,
                    -1},
        RefusalCase{"DeletedByAnotherProgram",
                    [](FakeGame& game) { game.files.Remove(std::filesystem::path(kSavePath)); },
                    {0, -1, -1, -1},
                    "1",
                    WriteOutcome::kOpenFailed},
        RefusalCase{"ReadOnly",
                    [](FakeGame& game) { game.files.faults.open = true; },
                    {0, -1, -1, -1},
                    "1",
                    WriteOutcome::kOpenFailed},
        RefusalCase{"ReplacedByAnotherFileWithTheSameContent",
                    [](FakeGame& game) {
                      game.files.Replace(std::filesystem::path(kSavePath), game.SaveOnDisk());
                    },
                    {0, -1, -1, -1},
                    "1",
                    WriteOutcome::kSaveReplaced},
        RefusalCase{"NoLongerReadable",
                    [](FakeGame& game) {
                      game.files.faults.unreadable.insert(std::filesystem::path(kSavePath));
                    },
                    {0, -1, -1, -1},
                    "1",
                    WriteOutcome::kSaveChangedOnDisk,
                    -1},
        RefusalCase{"SaveTooShortForMoney",
                    [](FakeGame& game) {
                      // 林冲's name, and the save ends before the money field does.
                      Bytes tiny(30, 1);
                      const std::string name = codec::ToGameText(Gbk("林冲"));
                      std::copy(name.begin(), name.end(), tiny.begin());
                      game.files.Put(std::filesystem::path(kSavePath), tiny);
                      ASSERT_TRUE(
                          OpenSave(game.state, std::filesystem::path(kSavePath)).Succeeded());
                      ASSERT_TRUE(FindCharacter(game.state, Gbk("林冲")).has_value());
                    },
                    {-1, -1, -1, -1},
                    "1",
                    WriteOutcome::kSaveTooShort,
                    -1},
        RefusalCase{"HexTextOutOfStep",
                    [](FakeGame& game) { game.state.saveHex.insert(0, "00"); },
                    {-1, -1, -1, -1},
                    "1",
                    WriteOutcome::kLengthMismatch,
                    -1},
        RefusalCase{"BackupCannotBeWritten",
                    [](FakeGame& game) { game.files.faults.createNew = true; },
                    {0, -1, -1, -1},
                    "1",
                    WriteOutcome::kBackupFailed,
                    -1},
        RefusalCase{"EveryBackupNameTaken",
                    [](FakeGame& game) {
                      const auto when = LocalTimePoint(2021, 6, 7, 8, 9, 10);
                      game.state.clock = FixedClock(when);
                      for (int attempt = 0; attempt < 10; ++attempt) {
                        game.files.Put(
                            BackupPathFor(std::filesystem::path(kSavePath), when, attempt), {});
                      }
                    },
                    {0, -1, -1, -1},
                    "1",
                    WriteOutcome::kBackupFailed,
                    -1}),
    [](const auto& row) { return std::string(row.param.id); });

TEST_F(ApplyChangesTest, SaveWrittenByTheGameWhileTheBackupIsMadeKeepsTheGamesBytes) {
  Bytes byTheGame = original_;
  byTheGame[27] ^= 0xFF;
  files().afterCreate = [&](const std::filesystem::path&) {
    files().Put(std::filesystem::path(kSavePath), byTheGame);
  };

  const WriteResult result = ApplyChanges(state(), Write({0, -1, -1, -1}, "1"));

  EXPECT_EQ(result.outcome, WriteOutcome::kSaveChangedOnDisk);
  EXPECT_EQ(game_.SaveOnDisk(), byTheGame);
  EXPECT_EQ(files().calls.writes, 0);
  // The backup holds the save as it was loaded, and is named for the next write.
  ASSERT_EQ(files().Created().size(), 1u);
  EXPECT_EQ(files().Content(files().Created()[0]), original_);
  EXPECT_EQ(result.backupPath, files().Created()[0]);
  EXPECT_TRUE(Current(state().status));
  EXPECT_EQ(state().saveFile, nullptr);
}

TEST_F(ApplyChangesTest, ReadOnlySaveIsRefusedBeforeAnyBackupIsMade) {
  files().faults.open = true;
  const WriteResult result = ApplyChanges(state(), Write({0, -1, -1, -1}, "1"));
  EXPECT_EQ(result.outcome, WriteOutcome::kOpenFailed);
  EXPECT_EQ(game_.SaveOnDisk(), original_);
  EXPECT_EQ(files().calls.creates, 0);
  EXPECT_TRUE(Current(state().status));
  EXPECT_EQ(state().saveFile, nullptr);
}

// Failures while writing: the original bytes go back when they can, and only a restored file
// keeps the state writable.
struct WriteFailureCase {
  const char* id;
  std::function<void(testsupport::FakeFiles::Faults&)> arrange;
  WriteOutcome outcome;
};

class ApplyChangesWriteFailure : public ApplyChangesTest,
                                 public ::testing::WithParamInterface<WriteFailureCase> {};

TEST_P(ApplyChangesWriteFailure, RestoresTheOriginalOrSaysItCouldNot) {
  GetParam().arrange(files().faults);
  const Bytes saveBytes = state().saveBytes;

  const WriteResult result = ApplyChanges(state(), Write({0, 1, 2, 3}, "77"));

  EXPECT_EQ(result.outcome, GetParam().outcome);
  EXPECT_EQ(state().saveFile, nullptr);
  EXPECT_EQ(game_.SaveOnDisk().size(), original_.size());
  // Whatever failed, the text describes the bytes: the loaded ones unless the write went
  // through.
  EXPECT_EQ(state().saveHex, Hex(state().saveBytes));
  if (result.outcome != WriteOutcome::kVerifyFailed) {
    EXPECT_EQ(state().saveBytes, saveBytes);
  }
  if (result.outcome == WriteOutcome::kWriteFailedRestored) {
    EXPECT_EQ(game_.SaveOnDisk(), original_);
    EXPECT_EQ(state().saveBytes, saveBytes);
    EXPECT_TRUE(Current(state().status));
  } else {
    EXPECT_FALSE(Current(state().status));
    EXPECT_TRUE(InDoubt(state().status));
    EXPECT_EQ(ApplyChanges(state(), Write({-1, -1, -1, -1}, "1")).outcome,
              WriteOutcome::kOwnWriteInDoubt);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ApplyChangesWriteFailure,
    ::testing::Values(
        WriteFailureCase{"WriteFailsPartWay",
                         [](auto& faults) {
                           faults.failingWrites = 1;
                           faults.bytesBeforeFailure = 700;
                         },
                         WriteOutcome::kWriteFailedRestored},
        WriteFailureCase{"FlushFails", [](auto& faults) { faults.failingFlushes = 1; },
                         WriteOutcome::kWriteFailedRestored},
        WriteFailureCase{"CloseFailsAfterTheWrite", [](auto& faults) { faults.failingCloses = 1; },
                         WriteOutcome::kVerifyFailed},
        WriteFailureCase{"RestoringWriteFailsToo",
                         [](auto& faults) {
                           faults.failingWrites = 2;
                           faults.bytesBeforeFailure = 700;
                         },
                         WriteOutcome::kWriteFailed},
        WriteFailureCase{"RewindFails",
                         [](auto& faults) {
                           faults.failingWrites = 1;
                           faults.bytesBeforeFailure = 700;
                           faults.rewind = true;
                         },
                         WriteOutcome::kWriteFailed},
        WriteFailureCase{"RestoringFlushFailsToo", [](auto& faults) { faults.failingFlushes = 2; },
                         WriteOutcome::kWriteFailed}),
    [](const auto& row) { return std::string(row.param.id); });

TEST_F(ApplyChangesTest, UnreadableReloadIsAFailedVerification) {
  int reads = 0;
  files().beforeRead = [&](const std::filesystem::path& path) {
    // The check before the backup, the one after it, then the read-back.
    if (++reads == 3) files().faults.unreadable.insert(path);
  };
  const WriteResult result = ApplyChanges(state(), Write({0, -1, -1, -1}, "1"));
  EXPECT_EQ(result.outcome, WriteOutcome::kVerifyFailed);
  EXPECT_TRUE(state().saveBytes.empty());
  EXPECT_TRUE(state().saveHex.empty());
  EXPECT_FALSE(Current(state().status));
}

TEST_F(ApplyChangesTest, ReloadOtherThanWrittenIsAFailedVerification) {
  int reads = 0;
  Bytes changed = original_;
  changed[2000] = 0x99;
  files().beforeRead = [&](const std::filesystem::path& path) {
    if (++reads == 3) files().Put(path, changed);
  };
  const WriteResult result = ApplyChanges(state(), Write({0, -1, -1, -1}, "1"));
  EXPECT_EQ(result.outcome, WriteOutcome::kVerifyFailed);
  EXPECT_EQ(state().saveBytes, changed);
  EXPECT_EQ(state().saveHex, Hex(changed));
  EXPECT_FALSE(Current(state().status));
}

TEST_F(ApplyChangesTest, OneHandleFromTheCheckToTheReadBack) {
  files().calls = {};
  ASSERT_EQ(ApplyChanges(state(), Write({0, -1, -1, -1}, "1")).outcome, WriteOutcome::kWritten);
  EXPECT_EQ(files().calls.opens, 1);
  EXPECT_EQ(files().calls.flushes, 1);
  EXPECT_EQ(files().calls.closes, 1);
  EXPECT_EQ(state().saveFile, nullptr);
}

// A write changes a few bytes: the loaded text is mended where they lie, with no conversion of
// the save and so no handler run at all. (A restore converts the save again: its tests.)
TEST_F(ApplyChangesTest, TextIsMendedWhereTheBytesChangedWithoutRunningAHandler) {
  int pumped = 0;
  const codec::EventPump pump{[&] { ++pumped; }, 256};
  ASSERT_EQ(ApplyChanges(state(), Write({0, -1, -1, 3}, "1"), pump).outcome,
            WriteOutcome::kWritten);
  EXPECT_EQ(pumped, 0);
  EXPECT_EQ(state().saveBytes, game_.SaveOnDisk());
  EXPECT_EQ(state().saveHex, Hex(game_.SaveOnDisk()));
  EXPECT_TRUE(Current(state().status));
}

// Memory running out before anything is written is a refusal; the handle is closed.
TEST_F(ApplyChangesTest, MemoryRunningOutBeforeTheWriteWritesNothing) {
  files().beforeRead = [&](const std::filesystem::path&) { throw std::bad_alloc(); };
  files().calls = {};

  const WriteResult result = ApplyChanges(state(), Write({0, -1, -1, -1}, "1"));

  EXPECT_EQ(result.outcome, WriteOutcome::kOutOfMemory);
  EXPECT_EQ(files().calls.opens, files().calls.closes);
  EXPECT_EQ(state().saveFile, nullptr);
  EXPECT_EQ(game_.SaveOnDisk(), original_);
  EXPECT_EQ(files().calls.writes, 0);
  EXPECT_TRUE(Current(state().status));
}

}  // namespace
}  // namespace gamedata
