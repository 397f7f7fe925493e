#include "gamedata/nickname.h"

#include <gtest/gtest.h>

#include "gamefixture/game_fixture.h"

namespace gamedata {
namespace {

using gamefixture::Gbk;
using Status = NicknameReading::Status;

struct NicknameCase {
  const char* id;
  const char* typed;  // UTF-8
  Status status;
  std::string big5 = {};       // kFits
  const char* character = "";  // kUnmappable, UTF-8
  std::size_t length = 0;      // kTooLong
};

class ReadNicknameTextTest : public ::testing::TestWithParam<NicknameCase> {};

TEST_P(ReadNicknameTextTest, GivesTheBig5BytesOrNamesWhatCannotBeWritten) {
  const NicknameCase& c = GetParam();
  const NicknameReading reading = ReadNicknameText(Gbk(c.typed), {});
  EXPECT_EQ(reading.status, c.status);
  EXPECT_EQ(reading.big5, c.big5);
  EXPECT_EQ(reading.character, Gbk(c.character));
  EXPECT_EQ(reading.length, c.length);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadNicknameTextTest,
    ::testing::Values(NicknameCase{"Simplified", "小龙", Status::kFits, "\xA4\x70\xC0\x73"},
                      NicknameCase{"Traditional", "小龍", Status::kFits, "\xA4\x70\xC0\x73"},
                      // Converted as a whole, as names are: 头发 is 頭髮, not 頭發.
                      NicknameCase{"AsAWhole", "头发", Status::kFits, "\xC0\x59\xBE\x76"},
                      NicknameCase{"ExactlyEightBytes", "飞天小龙", Status::kFits,
                                   "\xAD\xB8\xA4\xD1\xA4\x70\xC0\x73"},
                      NicknameCase{"LettersAndAQuestionMark", "Tiger?", Status::kFits, "Tiger?"},
                      NicknameCase{"Empty", "", Status::kFits},
                      NicknameCase{"Unmappable", "ぁ", Status::kUnmappable, {}, "ぁ"},
                      NicknameCase{"FirstUnmappableNamed", "龙ぁ①", Status::kUnmappable, {}, "ぁ"},
                      NicknameCase{
                          "UnmappableBeforeTooLong", "飞天小龙①", Status::kUnmappable, {}, "①"},
                      NicknameCase{"NineBytes", "飞天小龙a", Status::kTooLong, {}, "", 9},
                      NicknameCase{"TenBytes", "飞天小龙大", Status::kTooLong, {}, "", 10}),
    [](const auto& row) { return std::string(row.param.id); });

TEST(ReadNicknameText, EndsAtItsZeroByte) {
  const NicknameReading reading = ReadNicknameText(std::string("\xC1\xFA\0abcdefgh", 11), {});
  EXPECT_EQ(reading.status, Status::kFits);
  EXPECT_EQ(reading.big5, "\xC0\x73");
}

TEST(ReadNicknameText, BytesThatAreNoCharacterAreRefused) {
  const NicknameReading reading = ReadNicknameText("a\xFF", {});
  EXPECT_EQ(reading.status, Status::kUnmappable);
  EXPECT_EQ(reading.character, "\xFF");
}

// The save holds a nickname; the user changes part of it, or types it anew.
struct EditCase {
  const char* id;
  std::string game;   // Big5, as the save holds it
  const char* typed;  // UTF-8
  std::string big5;
};

class NicknameEditTest : public ::testing::TestWithParam<EditCase> {};

TEST_P(NicknameEditTest, KeepsTheSavesBytesAndWritesTypedCharactersAsTyped) {
  const EditCase& c = GetParam();
  const NicknameReading reading = ReadNicknameText(Gbk(c.typed), c.game);
  EXPECT_EQ(reading.status, Status::kFits);
  EXPECT_EQ(reading.big5, c.big5);
}

// 赤髮鬼 A8AA BE76 B0AD and 浪裡白條 AEF6 B8CC A5D5 B1F8: their 髮 and 裡 are no characters a
// whole-text conversion of the simplified forms gives back (赤發鬼, 浪裏白條).
INSTANTIATE_TEST_SUITE_P(
    Cases, NicknameEditTest,
    ::testing::Values(
        EditCase{"AppendedToTheSimplifiedForm", "\xA8\xAA\xBE\x76\xB0\xAD", "赤发鬼王",
                 "\xA8\xAA\xBE\x76\xB0\xAD\xA4\xFD"},
        EditCase{"AppendedToTheTraditionalForm", "\xA8\xAA\xBE\x76\xB0\xAD", "赤髮鬼王",
                 "\xA8\xAA\xBE\x76\xB0\xAD\xA4\xFD"},
        EditCase{"InsertedInTheMiddle", "\xA8\xAA\xBE\x76\xB0\xAD", "赤发大鬼",
                 "\xA8\xAA\xBE\x76\xA4\x6A\xB0\xAD"},
        EditCase{"OneDeleted", "\xA8\xAA\xBE\x76\xB0\xAD", "赤鬼", "\xA8\xAA\xB0\xAD"},
        EditCase{"OneReplacedByAnotherTraditional", "\xA8\xAA\xBE\x76\xB0\xAD", "赤發鬼",
                 "\xA8\xAA\xB5\x6F\xB0\xAD"},
        EditCase{"LastChanged", "\xAE\xF6\xB8\xCC\xA5\xD5\xB1\xF8", "浪里白龙",
                 "\xAE\xF6\xB8\xCC\xA5\xD5\xC0\x73"},
        EditCase{"RetypedAsShown", "\xAE\xF6\xB8\xCC\xA5\xD5\xB1\xF8", "浪里白条",
                 "\xAE\xF6\xB8\xCC\xA5\xD5\xB1\xF8"},
        // Characters Big5 holds as typed are not mapped: 臺灣虎, 範瑞 and 幹將 would be.
        EditCase{"TraditionalTaiAsTyped", "", "台灣虎", "\xA5\x78\xC6\x57\xAA\xEA"},
        EditCase{"FanAsTyped", "", "范瑞", "\xAD\x53\xB7\xE7"},
        EditCase{"GanAsTyped", "", "干將", "\xA4\x7A\xB1\x4E"},
        EditCase{"NewTextAfterAnOldOne", "\xA8\xAA\xBE\x76\xB0\xAD", "小龙", "\xA4\x70\xC0\x73"}),
    [](const auto& row) { return std::string(row.param.id); });

// The characters are found in the save by their names: a nickname holding one would be taken
// for that character's record.
struct ClashCase {
  const char* id;
  std::string game;   // Big5
  const char* typed;  // UTF-8
  std::size_t listedCharacter;
};

class NicknameClashTest : public ::testing::TestWithParam<ClashCase> {};

TEST_P(NicknameClashTest, RefusesANicknameHoldingAListedName) {
  const ClashCase& c = GetParam();
  const NicknameReading reading = ReadNicknameText(Gbk(c.typed), c.game);
  EXPECT_EQ(reading.status, Status::kHoldsListedName);
  EXPECT_EQ(reading.listedCharacter, c.listedCharacter);
  EXPECT_EQ(reading.big5, "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NicknameClashTest,
    ::testing::Values(ClashCase{"Simplified", "", "林冲", 5},
                      ClashCase{"Traditional", "", "林沖", 5},
                      ClashCase{"AfterAnotherCharacter", "", "大武龙", 0},
                      // 云 is A4AA: its second byte, Z and 龍 spell 武龍 (AA5A C073).
                      ClashCase{"AcrossCharacters", "", "云Z龙", 0},
                      ClashCase{"KeptFromTheSave", "\xAA\x4C\xA8\x52", "林冲王", 5}),
    [](const auto& row) { return std::string(row.param.id); });

}  // namespace
}  // namespace gamedata
