#include "gamedata/change_report.h"

#include <gtest/gtest.h>

#include "game_test_support.h"
#include "gamedata/character.h"
#include "gamedata/open_save.h"

namespace gamedata {
namespace {

using gamefixture::BuildSave;
using gamefixture::Gbk;

struct ReportCase {
  const char* id;
  std::array<int, 4> itemSelections;
  const char* moneyText;  // UTF-8; null: the money is not written
  std::optional<MoneyChange> money;
  std::vector<SlotChange> slots;
};

// 林冲 of TwoCharacterSave, with money 5000, holds item 10 in item 1 and nothing in items 2 and
// 3; here item 4 holds 0x0105, whose low byte alone would read as item 5.
class ReportChangesTest : public ::testing::TestWithParam<ReportCase> {
 protected:
  void SetUp() override {
    gamefixture::SaveDescription save = TwoCharacterSave();
    save.characters[0].second.equipment[gamefixture::kItem4] = {0x0105, {}};
    game_.PutGame(BuildSave(save), FullCatalogue());
    ASSERT_TRUE(OpenSave(game_.state, std::filesystem::path(kSavePath)).Succeeded());
    ASSERT_TRUE(FindCharacter(game_.state, Gbk("林冲")).has_value());
  }

  FakeGame game_;
};

// The report tells what the save holds before and, once ApplyChanges has written, holds after.
TEST_P(ReportChangesTest, TellsWhatTheWriteChanges) {
  const ReportCase& c = GetParam();
  Changes changes{.itemSelections = c.itemSelections};
  if (c.moneyText != nullptr) changes.moneyText = Gbk(c.moneyText);

  const ChangeReport report = ReportChanges(game_.state, changes);

  EXPECT_EQ(report.money, c.money);
  EXPECT_EQ(report.slots, c.slots);
  if (changes.Empty()) return;
  ASSERT_TRUE(ApplyChanges(game_.state, changes).Written());
  const std::optional<CharacterView> after = FindCharacter(game_.state, Gbk("林冲"));
  ASSERT_TRUE(after.has_value());
  if (report.money) {
    EXPECT_EQ(after->money, report.money->after);
  }
  for (const SlotChange& slot : report.slots) {
    EXPECT_EQ(after->slotItemNumbers[gamefixture::kItem1 + slot.slot],
              static_cast<unsigned>(slot.entryAfter + 1));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReportChangesTest,
    ::testing::Values(
        ReportCase{"MoneyOnly", {-1, -1, -1, -1}, "4242", MoneyChange{5000, 4242}, {}},
        ReportCase{"MoneyInFullWidthDigits", {-1, -1, -1, -1}, "　１２", MoneyChange{5000, 12}, {}},
        ReportCase{
            "ItemsInSlotOrder", {6, -1, 199, -1}, nullptr, {}, {{0, 10, 9, 6}, {2, 0, -1, 199}}},
        ReportCase{"NumberNoEntryThoughItsLowByteIs",
                   {-1, -1, -1, 0},
                   "0",
                   MoneyChange{5000, 0},
                   {{3, 0x0105, -1, 0}}},
        ReportCase{"NothingChanged", {-1, -1, -1, -1}, nullptr, {}, {}}),
    [](const auto& row) { return std::string(row.param.id); });

struct AttributeReportCase {
  const char* id;
  AttributeChanges attributes;
  std::vector<AttributeChange> lines;  // before and after in UTF-8 here, no game texts
};

// 林冲 as TwoCharacterSave has him (豹子头, level 12), with both values of each pair set.
class ReportAttributeChanges : public ::testing::TestWithParam<AttributeReportCase> {
 protected:
  void SetUp() override {
    gamefixture::SaveDescription save = TwoCharacterSave();
    gamefixture::CharacterDescription& linChong = save.characters[0].second;
    linChong.experienceFirst = 30;
    linChong.experienceSecond = 40;
    linChong.strengthFirst = 100;
    linChong.strengthSecond = 200;
    linChong.energyFirst = 50;
    linChong.energySecond = 60;
    linChong.critical = 9;
    game_.PutGame(BuildSave(save), FullCatalogue());
    ASSERT_TRUE(OpenSave(game_.state, std::filesystem::path(kSavePath)).Succeeded());
    ASSERT_TRUE(FindCharacter(game_.state, Gbk("林冲")).has_value());
  }

  FakeGame game_;
};

// One line per label, in the window's order; once written, the character found again holds what
// each line said it would.
TEST_P(ReportAttributeChanges, TellsEachLabelOldAndNew) {
  std::vector<AttributeChange> expected = GetParam().lines;
  for (AttributeChange& line : expected) {
    if (line.label == u8"诨名") {  // and as the game writes it
      line.gameBefore = gamefixture::GameText(line.before);
      line.gameAfter = gamefixture::GameText(line.after);
    }
    line.before = Gbk(line.before);
    line.after = Gbk(line.after);
  }
  const Changes changes{.attributes = GetParam().attributes};

  const ChangeReport report = ReportChanges(game_.state, changes);

  EXPECT_EQ(report.attributes, expected);
  EXPECT_FALSE(report.money.has_value());
  EXPECT_TRUE(report.slots.empty());
  if (changes.Empty()) return;
  ASSERT_TRUE(ApplyChanges(game_.state, changes).Written());
  ASSERT_TRUE(FindCharacter(game_.state, Gbk("林冲")).has_value());
  const ChangeReport again = ReportChanges(game_.state, changes);
  ASSERT_EQ(again.attributes.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(again.attributes[i].before, expected[i].after);
  }
}

// GCC 12 takes the nicknames' optionals of this table's temporaries for uninitialised (a false
// warning of its own; clang and later GCCs see none).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
const AttributeReportCase kAttributeReportCases[] = {
    AttributeReportCase{"Level", {.level = 99}, {{u8"等级", "12", "99"}}},
    // As the save will hold it: traditional characters read back as simplified ones.
    AttributeReportCase{"Nickname", {.nickname = Gbk("小龍")}, {{u8"诨名", "豹子头", "小龙"}}},
    AttributeReportCase{"EmptyNickname", {.nickname = ""}, {{u8"诨名", "豹子头", ""}}},
    AttributeReportCase{
        "OneValueOfAPair", {.strengthFirst = 150}, {{u8"体力", "100/200", "150/200"}}},
    AttributeReportCase{"BothValuesOfAPairOnOneLine",
                        {.experienceFirst = 31, .experienceSecond = 41},
                        {{u8"经验", "30/40", "31/41"}}},
    AttributeReportCase{
        "InTheWindowsOrder",
        {.nickname = Gbk("小龙"), .energySecond = 61, .critical = 10},
        {{u8"诨名", "豹子头", "小龙"}, {u8"气力", "50/60", "50/61"}, {u8"必杀", "9", "10"}}},
    AttributeReportCase{"ValueAsItWas", {.critical = 9}, {{u8"必杀", "9", "9"}}},
    AttributeReportCase{"NoneOfTheCharacter", {}, {}}};

INSTANTIATE_TEST_SUITE_P(Cases, ReportAttributeChanges, ::testing::ValuesIn(kAttributeReportCases),
                         [](const auto& row) { return std::string(row.param.id); });

TEST(ReportChanges, RefusedNicknameAsTyped) {
  FakeGame game;
  game.PutGame(BuildSave(TwoCharacterSave()), FullCatalogue());
  ASSERT_TRUE(OpenSave(game.state, std::filesystem::path(kSavePath)).Succeeded());
  ASSERT_TRUE(FindCharacter(game.state, Gbk("林冲")).has_value());
  const ChangeReport report = ReportChanges(game.state, {.attributes = {.nickname = Gbk("龙ぁ")}});
  EXPECT_EQ(report.attributes,
            (std::vector<AttributeChange>{
                {u8"诨名", Gbk("豹子头"), Gbk("龙ぁ"), gamefixture::GameText("豹子头"), ""}}));
}

TEST(ReportChanges, WhatCannotBeReadIsZero) {
  EditorState state;
  state.saveHex = "0011";
  state.recordHex = "AB";
  const ChangeReport report =
      ReportChanges(state, {.itemSelections = {0, -1, -1, -1}, .moneyText = "x"});
  EXPECT_EQ(report.money, (MoneyChange{0, 0}));
  EXPECT_EQ(report.slots, (std::vector<SlotChange>{{0, 0, -1, 0}}));
}

}  // namespace
}  // namespace gamedata
