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
  Changes changes{c.itemSelections, std::nullopt};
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

TEST(ReportChanges, WhatCannotBeReadIsZero) {
  EditorState state;
  state.saveHex = "0011";
  state.recordHex = "AB";
  const ChangeReport report = ReportChanges(state, {{0, -1, -1, -1}, "x"});
  EXPECT_EQ(report.money, (MoneyChange{0, 0}));
  EXPECT_EQ(report.slots, (std::vector<SlotChange>{{0, 0, -1, 0}}));
}

}  // namespace
}  // namespace gamedata
