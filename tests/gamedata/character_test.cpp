#include "gamedata/character.h"

#include <gtest/gtest.h>

#include "codec/chinese_text.h"
#include "game_test_support.h"

namespace gamedata {
namespace {

using gamefixture::BuildSave;
using gamefixture::Bytes;
using gamefixture::CharacterDescription;
using gamefixture::Gbk;
using gamefixture::SaveDescription;

// The state after a load of `save`; FindCharacter reads saveHex only.
EditorState Loaded(const Bytes& save) {
  EditorState state;
  state.saveBytes = save;
  state.saveHex = codec::BytesToHexText(save);
  state.status = SaveStatus::kCurrent;
  return state;
}

CharacterDescription Named(const char* name, std::uint8_t level) {
  CharacterDescription character;
  character.name = name;
  character.level = level;
  return character;
}

TEST(FindCharacter, DecodesEveryFieldOfTheRecord) {
  CharacterDescription c;
  c.name = "鲁智深";
  c.nickname = "花和尚";
  c.level = 37;
  c.strengthFirst = 0x1234;
  c.strengthSecond = 65535;
  c.energyFirst = 300;
  c.energySecond = 301;
  c.attack = 11;
  c.defence = 12;
  c.hit = 13;
  c.agility = 14;
  c.critical = 255;
  c.experienceFirst = 21;
  c.experienceSecond = 22;
  c.equipment = {{{0x0105}, {0x0002}, {0}, {201}, {4}, {5}, {200}}};
  const Bytes save =
      BuildSave({.size = 1024, .fill = 0x77, .money = 1234, .characters = {{77, c}}});
  EditorState state = Loaded(save);

  const auto view = FindCharacter(state, Gbk("鲁智深"));

  ASSERT_TRUE(view.has_value());
  EXPECT_EQ(state.recordHex, state.saveHex.substr(2 * 77, kRecordHexLength));
  EXPECT_EQ(view->money, 1234u);
  EXPECT_EQ(view->nickname, Gbk("花和尚"));
  EXPECT_EQ(view->level, 37u);
  EXPECT_EQ(view->strengthFirst, 4660u);
  EXPECT_EQ(view->strengthSecond, 65535u);
  EXPECT_EQ(view->energyFirst, 300u);
  EXPECT_EQ(view->energySecond, 301u);
  EXPECT_EQ(view->attack, 11u);
  EXPECT_EQ(view->defence, 12u);
  EXPECT_EQ(view->hit, 13u);
  EXPECT_EQ(view->agility, 14u);
  EXPECT_EQ(view->critical, 255u);
  EXPECT_EQ(view->experienceFirst, 21u);
  EXPECT_EQ(view->experienceSecond, 22u);
  // Each slot's number is its two bytes: 0x0105 is 261, not the item 5 of its low byte.
  EXPECT_EQ(view->slotItemNumbers, (std::array<unsigned, 7>{261, 2, 0, 201, 4, 5, 200}));
}

// Where the search lands: the record's byte offset, or -1 for not found.
struct SearchCase {
  const char* id;
  SaveDescription save;
  const char* name;  // UTF-8
  int recordAt;
};

class FindCharacterSearch : public ::testing::TestWithParam<SearchCase> {};

TEST_P(FindCharacterSearch, TakesTheFirstOccurrenceOnAByteBoundary) {
  const SearchCase& c = GetParam();
  EditorState state = Loaded(BuildSave(c.save));
  state.recordHex = "EARLIER";

  const auto view = FindCharacter(state, Gbk(c.name));

  if (c.recordAt < 0) {
    EXPECT_FALSE(view.has_value());
    EXPECT_EQ(state.recordHex, "EARLIER");
  } else {
    ASSERT_TRUE(view.has_value());
    EXPECT_EQ(state.recordHex, state.saveHex.substr(2 * c.recordAt, kRecordHexLength));
  }
}

// 武龙 is AA 5A C0 73 in the game's text; these bytes hold its digits "AA5AC073" from the second
// character on, straddling bytes.
const Bytes kStraddledWuLong = {0x0A, 0xA5, 0xAC, 0x07, 0x3F};

INSTANTIATE_TEST_SUITE_P(
    Cases, FindCharacterSearch,
    ::testing::Values(
        SearchCase{"FirstOfSeveral",
                   {.size = 1500, .characters = {{600, Named("武龙", 2)}, {100, Named("武龙", 1)}}},
                   "武龙",
                   100},
        SearchCase{"EvenPositionPassedOver",
                   {.size = 1500,
                    .characters = {{700, Named("武龙", 1)}},
                    .patches = {{200, kStraddledWuLong}}},
                   "武龙",
                   700},
        SearchCase{"OnlyAtEvenPositions",
                   {.size = 1500, .patches = {{200, kStraddledWuLong}}},
                   "武龙",
                   -1},
        SearchCase{"OtherNameNotFound",
                   {.size = 1500, .characters = {{100, Named("林冲", 1)}}},
                   "武龙",
                   -1},
        SearchCase{"EmptyName", {.size = 1500, .characters = {{100, Named("武龙", 1)}}}, "", -1},
        // A listed character's nickname holding a name is not that character's record: the
        // next occurrence is. Anywhere else, the first occurrence stays the record.
        SearchCase{
            "NameAsAListedNickname",
            {.size = 1500,
             .characters = {{100, {.name = "武龙", .nickname = "林冲"}}, {700, Named("林冲", 1)}}},
            "林冲",
            700},
        SearchCase{"NameAtTheEndOfAListedNickname",
                   {.size = 1500,
                    .characters = {{100, {.name = "晁盖", .nickname = "大小林冲"}},
                                   {700, Named("林冲", 1)}}},
                   "林冲",
                   700},
        SearchCase{"NameOnlyInAListedNickname",
                   {.size = 1500, .characters = {{100, {.name = "武龙", .nickname = "林冲"}}}},
                   "林冲",
                   -1},
        SearchCase{
            "NameInAnotherTextsNickname",
            {.size = 1500,
             .characters = {{100, {.name = "宋江", .nickname = "林冲"}}, {700, Named("林冲", 1)}}},
            "林冲",
            109},
        SearchCase{"NameJustAfterANickname",
                   {.size = 1500,
                    .characters = {{700, Named("林冲", 1)}},
                    .patches = {{100, Bytes{0xAA, 0x5A, 0xC0, 0x73}},
                                {117, Bytes{0xAA, 0x4C, 0xA8, 0x52}}}},
                   "林冲",
                   117},
        SearchCase{"EmptySave", {.size = 0}, "武龙", -1}),
    [](const auto& row) { return std::string(row.param.id); });

// Each entry of the character list is searched under the Big5 bytes its simplified name gave
// before the list could show another script (林冲 -> 林沖, AA 4C A8 52), and found by its place.
TEST(FindListedCharacter, FindsEachEntryUnderTheBytesItsNameGave) {
  const std::vector<const char*> names = {"武龙",   "史进", "朱武",   "陈达", "杨春",   "林冲",
                                          "鲁智深", "杨志", "公孙胜", "刘唐", "阮小二", "阮小五",
                                          "阮小七", "吴用", "白胜",   "晁盖"};
  ASSERT_EQ(names.size(), kListedCharacters.size());
  SaveDescription save{.size = 4000};
  for (std::size_t i = 0; i < names.size(); ++i) {
    EXPECT_EQ(kListedCharacters[i], codec::ToGameText(Gbk(names[i]))) << names[i];
    save.characters.push_back({100 + 201 * i, Named(names[i], static_cast<std::uint8_t>(i + 1))});
  }
  EditorState state = Loaded(BuildSave(save));

  for (std::size_t i = 0; i < names.size(); ++i) {
    const auto view = FindListedCharacter(state, i);
    ASSERT_TRUE(view.has_value()) << names[i];
    EXPECT_EQ(view->level, i + 1) << names[i];
  }
  state.recordHex = "EARLIER";
  EXPECT_FALSE(FindListedCharacter(state, kListedCharacters.size()).has_value());
  EXPECT_EQ(state.recordHex, "EARLIER");
}

// The nickname comes both as the game's bytes and converted for display.
TEST(FindListedCharacter, GivesTheNicknameAsTheGameWritesIt) {
  CharacterDescription linChong = Named("林冲", 1);
  linChong.nickname = "豹子头林";  // all 8 bytes, no zero byte
  CharacterDescription wuYong = Named("吴用", 1);
  wuYong.nickname = "智多星";
  EditorState state =
      Loaded(BuildSave({.size = 900, .characters = {{100, linChong}, {500, wuYong}}}));

  const auto full = FindListedCharacter(state, 5);
  ASSERT_TRUE(full.has_value());
  EXPECT_EQ(full->gameNickname, "\xB0\x5C\xA4\x6C\xC0\x59\xAA\x4C");  // 豹子頭林
  EXPECT_EQ(full->nickname, Gbk("豹子头林"));
  const auto shorter = FindListedCharacter(state, 13);
  ASSERT_TRUE(shorter.has_value());
  EXPECT_EQ(shorter->gameNickname, codec::ToGameText(Gbk("智多星")));
}

TEST(FindCharacter, NotFoundAfterSuccessKeepsTheEarlierRecord) {
  EditorState state = Loaded(BuildSave({.size = 1000, .characters = {{100, Named("林冲", 5)}}}));
  ASSERT_TRUE(FindCharacter(state, Gbk("林冲")).has_value());
  const HexText found = state.recordHex;

  EXPECT_FALSE(FindCharacter(state, Gbk("晁盖")).has_value());
  EXPECT_EQ(state.recordHex, found);
}

struct MoneyCase {
  const char* id;
  Bytes moneyBytes;  // save bytes 27-30
  std::uint32_t money;
};

class FindCharacterMoney : public ::testing::TestWithParam<MoneyCase> {};

TEST_P(FindCharacterMoney, ComesFromTheSaveForEveryCharacter) {
  const MoneyCase& c = GetParam();
  EditorState state =
      Loaded(BuildSave({.size = 1000,
                        .characters = {{100, Named("林冲", 1)}, {500, Named("吴用", 2)}},
                        .patches = {{27, c.moneyBytes}}}));
  for (const char* name : {"林冲", "吴用"}) {
    const auto view = FindCharacter(state, Gbk(name));
    ASSERT_TRUE(view.has_value()) << name;
    EXPECT_EQ(view->money, c.money) << name;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, FindCharacterMoney,
                         ::testing::Values(MoneyCase{"Million", {0x40, 0x42, 0x0F, 0x00}, 1000000},
                                           MoneyCase{
                                               "AllOnes", {0xFF, 0xFF, 0xFF, 0xFF}, 4294967295u},
                                           MoneyCase{"Zero", {0, 0, 0, 0}, 0}),
                         [](const auto& row) { return std::string(row.param.id); });

TEST(FindCharacter, NicknameEndsAtItsZeroByteOrAfterEightBytes) {
  CharacterDescription full = Named("林冲", 1);
  full.nickname = "豹子头林";  // 8 bytes in Big5, no room for a zero byte
  CharacterDescription empty = Named("吴用", 1);
  empty.nickname = "";
  CharacterDescription shorter = Named("晁盖", 1);
  shorter.nickname = "托塔";
  EditorState state = Loaded(BuildSave(
      {.size = 1200, .fill = 0x41, .characters = {{100, full}, {400, empty}, {800, shorter}}}));

  EXPECT_EQ(FindCharacter(state, Gbk("林冲"))->nickname, Gbk("豹子头林"));
  EXPECT_EQ(FindCharacter(state, Gbk("吴用"))->nickname, "");
  EXPECT_EQ(FindCharacter(state, Gbk("晁盖"))->nickname, Gbk("托塔"));
}

// A record cut short by the end of the save: what is there is read, what is missing reads as 0.
struct CutCase {
  const char* id;
  std::size_t recordBytesLeft;
  unsigned level;
  unsigned strengthFirst;
  unsigned attack;
  const char* nickname;  // UTF-8
};

class FindCharacterCutShort : public ::testing::TestWithParam<CutCase> {};

TEST_P(FindCharacterCutShort, ReadsOnlyWhatTheSaveHolds) {
  const CutCase& c = GetParam();
  CharacterDescription character = Named("林冲", 9);
  character.nickname = "豹子头";
  character.strengthFirst = 0x0203;
  character.attack = 40;
  character.equipment[gamefixture::kItem4] = {33};
  const std::size_t at = 60;
  EditorState state =
      Loaded(BuildSave({.size = at + c.recordBytesLeft, .characters = {{at, character}}}));

  const auto view = FindCharacter(state, Gbk("林冲"));

  ASSERT_TRUE(view.has_value());
  EXPECT_EQ(state.recordHex.size(), 2 * c.recordBytesLeft);
  EXPECT_EQ(view->level, c.level);
  EXPECT_EQ(view->strengthFirst, c.strengthFirst);
  EXPECT_EQ(view->attack, c.attack);
  EXPECT_EQ(view->nickname, Gbk(c.nickname));
  EXPECT_EQ(view->slotItemNumbers[gamefixture::kItem4], c.recordBytesLeft > 186 ? 33u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, FindCharacterCutShort,
                         ::testing::Values(CutCase{"WholeRecord", 196, 9, 0x0203, 40, "豹子头"},
                                           CutCase{"EndsAfterItem4Number", 187, 9, 0x0203, 40,
                                                   "豹子头"},
                                           CutCase{"EndsWithinStrength", 25, 9, 0x03, 0, "豹子头"},
                                           CutCase{"EndsBeforeLevel", 20, 0, 0, 0, "豹子头"},
                                           CutCase{"EndsAfterName", 9, 0, 0, 0, ""}),
                         [](const auto& row) { return std::string(row.param.id); });

TEST(FindCharacter, ReadsTheMoneyBytesASaveShorterThanTheFieldHolds) {
  // 29 bytes: the money field has only its two low bytes, 0x1234.
  EditorState state = Loaded(BuildSave(
      {.size = 29, .characters = {{0, Named("林冲", 1)}}, .patches = {{27, {0x34, 0x12}}}}));
  const auto view = FindCharacter(state, Gbk("林冲"));
  ASSERT_TRUE(view.has_value());
  EXPECT_EQ(view->money, 0x1234u);
}

TEST(FindCharacter, RunsThePumpOnlyBeforeTouchingTheState) {
  EditorState state = Loaded(BuildSave({.size = 1000, .characters = {{100, Named("林冲", 5)}}}));
  int calls = 0;
  const codec::EventPump pump{[&] {
                                ++calls;
                                EXPECT_TRUE(state.recordHex.empty());
                              },
                              1};
  ASSERT_TRUE(FindCharacter(state, Gbk("林冲"), pump).has_value());
  EXPECT_EQ(calls, 4);  // one per byte of the name's four game bytes
}

}  // namespace
}  // namespace gamedata
