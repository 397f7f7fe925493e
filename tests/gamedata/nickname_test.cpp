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
  const NicknameReading reading = ReadNicknameText(Gbk(c.typed));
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
  const NicknameReading reading = ReadNicknameText(std::string("\xC1\xFA\0abcdefgh", 11));
  EXPECT_EQ(reading.status, Status::kFits);
  EXPECT_EQ(reading.big5, "\xC0\x73");
}

TEST(ReadNicknameText, BytesThatAreNoCharacterAreRefused) {
  const NicknameReading reading = ReadNicknameText("a\xFF");
  EXPECT_EQ(reading.status, Status::kUnmappable);
  EXPECT_EQ(reading.character, "\xFF");
}

}  // namespace
}  // namespace gamedata
