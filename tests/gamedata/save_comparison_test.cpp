#include "gamedata/save_comparison.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "codec/chinese_text.h"
#include "game_test_support.h"

namespace gamedata {
namespace {

using gamefixture::BuildSave;
using gamefixture::Bytes;
using gamefixture::Gbk;
using Held = CharacterDifference::Held;

// Entries of the character list.
constexpr std::size_t kWuLong = 0, kShiJin = 1, kLinChong = 5;

std::string Big5(std::string_view utf8) {
  return codec::ConvertCodePage(utf8, codec::kCodePageUtf8, codec::kCodePageBig5);
}

// The open save of every case: TwoCharacterSave, 林冲 (豹子头, level 12, weapon 7, item 1 10) at
// byte 301, 武龙 (level 3) at 1001, money 5000.
gamefixture::SaveDescription OpenSave() { return TwoCharacterSave(); }

struct CompareCase {
  const char* id;
  // The other save: the open one as changed here.
  std::function<void(gamefixture::SaveDescription&)> change;
  std::optional<MoneyChange> money;
  // Lines in UTF-8 here; the nickname's game bytes are the Big5 of its texts.
  std::vector<CharacterDifference> characters;
};

class CompareSavesTest : public ::testing::TestWithParam<CompareCase> {};

TEST_P(CompareSavesTest, TellsWhatTheOtherSaveHoldsOtherwise) {
  gamefixture::SaveDescription other = OpenSave();
  GetParam().change(other);
  std::vector<CharacterDifference> expected = GetParam().characters;
  for (CharacterDifference& character : expected) {
    for (AttributeChange& line : character.attributes) {
      if (line.label == kAttributeFields[kNicknameField].label) {
        line.gameBefore = gamefixture::GameText(line.before);
        line.gameAfter = gamefixture::GameText(line.after);
      }
      line.before = Gbk(line.before);
      line.after = Gbk(line.after);
    }
  }

  const SaveComparison comparison = CompareSaves(Hex(BuildSave(OpenSave())), Hex(BuildSave(other)));

  EXPECT_EQ(comparison.money, GetParam().money);
  EXPECT_EQ(comparison.characters, expected);
  EXPECT_EQ(comparison.Alike(), !GetParam().money && expected.empty());
}

CharacterDifference Lines(std::size_t character, std::vector<AttributeChange> attributes,
                          std::vector<SlotDifference> items = {},
                          std::vector<SlotDifference> equipment = {}) {
  return {character, Held::kBoth, std::move(attributes), std::move(items), std::move(equipment)};
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CompareSavesTest,
    ::testing::Values(
        CompareCase{"Identical", [](auto&) {}, std::nullopt, {}},
        CompareCase{"MoneyOnly", [](auto& s) { s.money = 6000; }, MoneyChange{5000, 6000}, {}},
        CompareCase{"OneField",
                    [](auto& s) { s.characters[1].second.level = 60; },
                    std::nullopt,
                    {Lines(kWuLong, {{u8"等级", "3", "60"}})}},
        // One value of a pair differs: the line shows both, as the change report does.
        CompareCase{"OneValueOfAPair",
                    [](auto& s) {
                      s.characters[0].second.strengthSecond = 9;
                      s.characters[0].second.nickname = "小林";
                    },
                    std::nullopt,
                    {Lines(kLinChong, {{u8"诨名", "豹子头", "小林"}, {u8"体力", "0/0", "0/9"}})}},
        CompareCase{"Items",
                    [](auto& s) {
                      auto& equipment = s.characters[0].second.equipment;
                      equipment[gamefixture::kItem1] = {11, {}};
                      equipment[gamefixture::kItem3] = {5, {}};
                      equipment[gamefixture::kWeapon] = {8, {}};
                      // The values an item carries are not compared, its number alone.
                      s.characters[1].second.equipment[gamefixture::kItem2] = {0, {1, 1, 1, 1}};
                    },
                    std::nullopt,
                    {Lines(kLinChong, {}, {{3, 10, 11}, {5, 0, 5}}, {{0, 7, 8}})}},
        CompareCase{
            "CharacterInOneOnly",
            [](auto& s) {
              s.characters[1].second.name = "史进";
              s.money = 1;
            },
            MoneyChange{5000, 1},
            {{kWuLong, Held::kOpenOnly, {}, {}, {}}, {kShiJin, Held::kOtherOnly, {}, {}, {}}}},
        // The records are found by name wherever they lie.
        CompareCase{"DifferentLengthsAlike",
                    [](auto& s) {
                      s.size = 8192;
                      s.characters[0].first = 5001;
                      s.characters[1].first = 100;
                    },
                    std::nullopt,
                    {}},
        CompareCase{"DifferentLengthsOneField",
                    [](auto& s) {
                      s.size = 8192;
                      s.characters[0].first = 5001;
                      s.characters[0].second.attack = 7;
                    },
                    std::nullopt,
                    {Lines(kLinChong, {{u8"攻击", "0", "7"}})}},
        // The other save ends 21 bytes into 林冲's record: his nickname and level are compared,
        // the rest is not there to compare; 武龙 is beyond its end.
        CompareCase{
            "RecordCutShort",
            [](auto& s) {
              s.size = 301 + 21;
              s.characters[0].second.level = 13;
              s.characters[0].second.attack = 99;
            },
            std::nullopt,
            {{kWuLong, Held::kOpenOnly, {}, {}, {}}, Lines(kLinChong, {{u8"等级", "12", "13"}})}}),
    [](const auto& row) { return std::string(row.param.id); });

// Two nicknames that show alike may be other bytes, which the game shows apart: they differ.
TEST(CompareParties, NicknamesAreComparedByTheirBytes) {
  const std::string hair = Big5("髮");
  const std::string send = Big5("發");
  ASSERT_EQ(codec::ToDisplayText(hair), codec::ToDisplayText(send));
  gamefixture::SaveDescription open = OpenSave();
  gamefixture::SaveDescription other = OpenSave();
  open.patches = {{301 + 9, Bytes{hair.begin(), hair.end()}}};
  open.patches[0].second.push_back(0);
  other.patches = {{301 + 9, Bytes{send.begin(), send.end()}}};
  other.patches[0].second.push_back(0);

  const SaveComparison comparison = CompareSaves(Hex(BuildSave(open)), Hex(BuildSave(other)));

  ASSERT_EQ(comparison.characters.size(), 1u);
  const std::vector<AttributeChange>& lines = comparison.characters[0].attributes;
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].label, kAttributeFields[kNicknameField].label);
  EXPECT_EQ(lines[0].before, lines[0].after);
  EXPECT_EQ(lines[0].gameBefore, hair);
  EXPECT_EQ(lines[0].gameAfter, send);
}

}  // namespace
}  // namespace gamedata
