#include "gamedata/character_presence.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <random>

#include "codec/chinese_text.h"
#include "game_test_support.h"
#include "gamedata/character.h"

namespace gamedata {
namespace {

using gamefixture::BuildSave;
using gamefixture::Bytes;
using gamefixture::CharacterDescription;
using gamefixture::Gbk;
using gamefixture::SaveDescription;

const std::vector<const char*> kSixteen = {"武龙",   "史进", "朱武",   "陈达", "杨春",   "林冲",
                                           "鲁智深", "杨志", "公孙胜", "刘唐", "阮小二", "阮小五",
                                           "阮小七", "吴用", "白胜",   "晁盖"};

std::vector<std::string> GbkNames(const std::vector<const char*>& utf8) {
  std::vector<std::string> names;
  for (const char* name : utf8) names.push_back(Gbk(name));
  return names;
}

CharacterDescription Named(const char* name) { return {.name = name}; }

// What FindCharacter says of each name: the answer the scan must give.
std::vector<bool> OneSearchEach(const HexText& saveHex, const std::vector<std::string>& names) {
  std::vector<bool> found;
  for (const std::string& name : names) {
    EditorState state;
    state.saveHex = saveHex;
    found.push_back(FindCharacter(state, name).has_value());
  }
  return found;
}

struct PresenceCase {
  const char* id;
  SaveDescription save;
  std::vector<const char*> present;  // UTF-8, in list order
  bool lowerCaseHex = false;         // the save's text in lower-case digits
};

class PresentCharactersTest : public ::testing::TestWithParam<PresenceCase> {};

TEST_P(PresentCharactersTest, AnswersAsFindCharacterDoesForEachName) {
  const PresenceCase& c = GetParam();
  HexText saveHex = Hex(BuildSave(c.save));
  if (c.lowerCaseHex) {
    std::transform(saveHex.begin(), saveHex.end(), saveHex.begin(),
                   [](char ch) { return static_cast<char>(std::tolower(ch)); });
  }
  const std::vector<std::string> names = GbkNames(kSixteen);

  const std::vector<bool> present = PresentCharacters(saveHex, names);

  std::vector<bool> expected;
  for (const char* name : kSixteen) {
    expected.push_back(std::find(c.present.begin(), c.present.end(), std::string_view(name)) !=
                       c.present.end());
  }
  EXPECT_EQ(present, expected);
  EXPECT_EQ(present, OneSearchEach(saveHex, names));
}

// 武龙 is AA 5A C0 73 in the game's text; these bytes hold its digits from the second character
// on, straddling bytes.
const Bytes kStraddledWuLong = {0x0A, 0xA5, 0xAC, 0x07, 0x3F};

SaveDescription AllSixteen() {
  SaveDescription save{.size = 4000, .fill = 0x5A};
  for (std::size_t i = 0; i < kSixteen.size(); ++i) {
    save.characters.emplace_back(31 + 211 * i + i % 2, Named(kSixteen[i]));
  }
  return save;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PresentCharactersTest,
    ::testing::Values(
        PresenceCase{"EmptySave", {.size = 0}, {}},
        PresenceCase{"TwoOfSixteen", TwoCharacterSave(), {"武龙", "林冲"}},
        PresenceCase{"AllSixteenAtEvenAndOddOffsets", AllSixteen(), kSixteen},
        PresenceCase{
            "NameAtTheFirstByte", {.size = 300, .characters = {{0, Named("公孙胜")}}}, {"公孙胜"}},
        PresenceCase{
            "StraddlingBytesOnly", {.size = 600, .patches = {{200, kStraddledWuLong}}}, {}},
        PresenceCase{"StraddlingThenOnAByte",
                     {.size = 1500,
                      .characters = {{700, Named("武龙")}},
                      .patches = {{200, kStraddledWuLong}}},
                     {"武龙"}},
        // Names that begin with the same characters are told apart by the rest.
        PresenceCase{
            "SharedFirstCharacters",
            {.size = 1500,
             .characters = {{100, Named("阮小七")}, {400, Named("阮小二")}, {700, Named("杨春")}}},
            {"杨春", "阮小二", "阮小七"}},
        // 吴用's record is cut after its name; 晁盖's name itself is cut after three bytes.
        PresenceCase{"CutShortByTheEnd",
                     {.size = 500, .characters = {{100, Named("吴用")}, {497, Named("晁盖")}}},
                     {"吴用"}},
        PresenceCase{
            "NameEndsAtTheLastByte", {.size = 504, .characters = {{500, Named("晁盖")}}}, {"晁盖"}},
        PresenceCase{"LowerCaseDigitsNeverMatch", TwoCharacterSave(), {}, true},
        // A name inside the nickname of another listed character's record is no record.
        PresenceCase{"NameOnlyInANickname",
                     {.size = 1500, .characters = {{100, {.name = "武龙", .nickname = "林冲"}}}},
                     {"武龙"}},
        PresenceCase{
            "NameInANicknameAndARecord",
            {.size = 1500,
             .characters = {{100, {.name = "武龙", .nickname = "大小林冲"}}, {700, Named("林冲")}}},
            {"武龙", "林冲"}}),
    [](const auto& row) { return std::string(row.param.id); });

TEST(PresentCharacters, EmptyAndRepeatedNames) {
  const HexText saveHex = Hex(BuildSave(TwoCharacterSave()));
  const std::vector<std::string> names = {"", Gbk("林冲"), Gbk("吴用"), Gbk("林冲")};
  EXPECT_EQ(PresentCharacters(saveHex, names), (std::vector<bool>{false, true, false, true}));
  EXPECT_TRUE(PresentCharacters(saveHex, {}).empty());
}

// The character list's entries, by their place: the same answers as for today's names, each at
// the place where FindListedCharacter finds its record.
TEST(ListedCharacterPlaces, AnswersForTheListsEntriesInListOrder) {
  for (const SaveDescription& save : {TwoCharacterSave(), AllSixteen(), SaveDescription{}}) {
    const HexText saveHex = Hex(BuildSave(save));
    const auto places = ListedCharacterPlaces(saveHex);
    const std::vector<bool> present = PresentCharacters(saveHex, GbkNames(kSixteen));
    for (std::size_t entry = 0; entry < places.size(); ++entry) {
      EXPECT_EQ(places[entry].has_value(), present[entry]) << entry;
      EditorState state;
      state.saveHex = saveHex;
      if (FindListedCharacter(state, entry)) {
        ASSERT_TRUE(places[entry].has_value()) << entry;
        EXPECT_EQ(saveHex.compare(*places[entry], state.recordHex.size(), state.recordHex), 0);
      }
    }
  }
  const auto two = ListedCharacterPlaces(Hex(BuildSave(TwoCharacterSave())));
  for (std::size_t entry = 0; entry < two.size(); ++entry) {
    EXPECT_EQ(two[entry].has_value(), entry == 0 || entry == 5) << entry;
  }
  EXPECT_EQ(two[5], std::optional<std::size_t>{2 * 301});  // 林冲 at byte 301
}

// Saves made of the names' own bytes, whole, cut and shifted by a nibble, in random order: the
// one pass agrees with sixteen searches on every one of them.
TEST(PresentCharacters, AgreesWithFindCharacterOnSavesOfNameFragments) {
  const std::vector<std::string> names = GbkNames(kSixteen);
  std::vector<HexText> keys;
  for (const std::string& name : names) keys.push_back(Hex(codec::ToGameText(name)));
  std::mt19937 random(20240611);
  for (int round = 0; round < 300; ++round) {
    HexText saveHex;
    while (saveHex.size() < 200) {
      const HexText& key = keys[random() % keys.size()];
      const std::size_t from = random() % 3 == 0 ? random() % key.size() : 0;
      saveHex += key.substr(from, 1 + random() % (key.size() - from));
      if (random() % 4 == 0) saveHex += "0123456789ABCDEF"[random() % 16];
    }
    if (saveHex.size() % 2 != 0) saveHex += '0';

    ASSERT_EQ(PresentCharacters(saveHex, names), OneSearchEach(saveHex, names)) << saveHex;
  }
}

// The pump runs once every `everyBytes` bytes of the save, and the scan ends with the last name
// found: a save of 100000 bytes is read only up to 林冲 when that is all that is asked.
TEST(PresentCharacters, PumpsPerBytesAndStopsWhenAllAreFound) {
  const HexText saveHex = Hex(BuildSave({.size = 100000, .characters = {{2500, Named("林冲")}}}));
  int calls = 0;
  const codec::EventPump pump{[&calls] { ++calls; }, 1000};

  EXPECT_EQ(PresentCharacters(saveHex, GbkNames({"林冲"}), pump), std::vector<bool>{true});
  EXPECT_EQ(calls, 2);

  calls = 0;
  EXPECT_EQ(PresentCharacters(saveHex, GbkNames({"林冲", "吴用"}), pump),
            (std::vector<bool>{true, false}));
  EXPECT_EQ(calls, 100);
}

}  // namespace
}  // namespace gamedata
