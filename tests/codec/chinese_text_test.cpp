#include "codec/chinese_text.h"

#include <gtest/gtest.h>

#include <fstream>

#include "codec/chinese_text_platform.h"
#include "codec/hex_text.h"
#include "codec/path_text.h"
#include "support/temp_folder.h"

namespace codec {
namespace {

std::string Hex(std::string_view text) {
  return BytesToHexText({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

// GBK text from a UTF-8 literal; the test file itself is UTF-8.
std::string Gbk(std::string_view utf8) {
  return ConvertCodePage(utf8, kCodePageUtf8, kCodePageGbk);
}

TEST(ChineseTables, Load) { EXPECT_EQ(ChineseTablesProblem(), ""); }

// Players unpack the program into folders of any name. OpenCC opens its files by narrow names,
// which on Windows cannot hold characters outside the ANSI code page, yet tables load from
// such a folder, and the current folder is the same afterwards.
TEST(ChineseTables, LoadFromAFolderWithAChineseName) {
  testsupport::TempFolder temp;
  const std::filesystem::path folder = temp.Path() / PathFromUtf8("繁简 轉換表");
  std::filesystem::create_directory(folder);
  std::ofstream(folder / "mini.json") << R"({"name": "mini",
    "segmentation": {"type": "mmseg", "dict": {"type": "text", "file": "mini.txt"}},
    "conversion_chain": [{"dict": {"type": "text", "file": "mini.txt"}}]})";
  std::ofstream(folder / "mini.txt") << "龙\t龍\n";
  const std::filesystem::path before = std::filesystem::current_path();

  const opencc_t converter = OpenScriptTablesIn(folder, "mini.json");

  EXPECT_EQ(std::filesystem::current_path(), before);
  ASSERT_NE(converter, kScriptTablesFailed) << opencc_error();
  char* converted = opencc_convert_utf8(converter, "武龙", std::string_view("武龙").size());
  EXPECT_STREQ(converted, "武龍");
  opencc_convert_utf8_free(converted);
  opencc_close(converter);
  // A folder that does not exist loads nothing and changes nothing.
  EXPECT_EQ(OpenScriptTablesIn(folder / "missing", "mini.json"), kScriptTablesFailed);
  EXPECT_EQ(std::filesystem::current_path(), before);
}

struct NameCase {
  const char* id;
  const char* utf8;
  const char* gbkHex;
  const char* big5Hex;
};

class CharacterNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(CharacterNameTest, GameBytesAndBack) {
  const NameCase& c = GetParam();
  const std::string gbk = Gbk(c.utf8);
  ASSERT_EQ(Hex(gbk), c.gbkHex);
  const std::string big5 = ToGameText(gbk);
  EXPECT_EQ(Hex(big5), c.big5Hex);
  EXPECT_EQ(Hex(ToDisplayText(big5)), c.gbkHex);
}

INSTANTIATE_TEST_SUITE_P(
    SixteenNames, CharacterNameTest,
    ::testing::Values(NameCase{"WuLong", "武龙", "CEE4C1FA", "AA5AC073"},
                      NameCase{"ShiJin", "史进", "CAB7BDF8", "A576B669"},
                      NameCase{"ZhuWu", "朱武", "D6ECCEE4", "A6B6AA5A"},
                      NameCase{"ChenDa", "陈达", "B3C2B4EF", "B3AFB946"},
                      NameCase{"YangChun", "杨春", "D1EEB4BA", "B7A8AC4B"},
                      NameCase{"LinChong", "林冲", "C1D6B3E5", "AA4CA852"},
                      NameCase{"LuZhishen", "鲁智深", "C2B3D6C7C9EE", "BE7CB4BCB260"},
                      NameCase{"YangZhi", "杨志", "D1EED6BE", "B7A8A7D3"},
                      NameCase{"GongsunSheng", "公孙胜", "B9ABCBEFCAA4", "A4BDAE5DB3D3"},
                      NameCase{"LiuTang", "刘唐", "C1F5CCC6", "BC42ADF0"},
                      NameCase{"RuanXiaoer", "阮小二", "C8EED0A1B6FE", "A8BFA470A447"},
                      NameCase{"RuanXiaowu", "阮小五", "C8EED0A1CEE5", "A8BFA470A4AD"},
                      NameCase{"RuanXiaoqi", "阮小七", "C8EED0A1C6DF", "A8BFA470A443"},
                      NameCase{"WuYong", "吴用", "CEE2D3C3", "A764A5CE"},
                      NameCase{"BaiSheng", "白胜", "B0D7CAA4", "A5D5B3D3"},
                      NameCase{"ChaoGai", "晁盖", "EACBB8C7", "AED0BB5C"}),
    [](const auto& row) { return std::string(row.param.id); });

TEST(MapChineseScript, KeepsByteLengthAndMapsWithinGbk) {
  // 武龙 -> 武龍, both in GBK and of the same length.
  EXPECT_EQ(Hex(MapChineseScript(Gbk("武龙"), ScriptDirection::kToTraditional)), "CEE4FD88");
  EXPECT_EQ(Hex(MapChineseScript("\xCE\xE4\xFD\x88", ScriptDirection::kToSimplified)), "CEE4C1FA");
  for (const char* utf8 : {"", "abc 123", "阮小七", "古武术秘籍：记载", "龍"}) {
    for (auto direction : {ScriptDirection::kToTraditional, ScriptDirection::kToSimplified}) {
      const std::string gbk = Gbk(utf8);
      EXPECT_EQ(MapChineseScript(gbk, direction).size(), gbk.size()) << utf8;
    }
  }
  // A text ends at its first zero byte.
  EXPECT_EQ(MapChineseScript(std::string_view("ab\0cd", 5), ScriptDirection::kToSimplified), "ab");
}

TEST(ConvertCodePage, EdgeCases) {
  EXPECT_EQ(ConvertCodePage("", kCodePageGbk, kCodePageBig5), "");
  EXPECT_EQ(ToGameText(""), "");
  EXPECT_EQ(ToDisplayText(""), "");
  EXPECT_EQ(ToGameText("Hero 01"), "Hero 01");
  EXPECT_EQ(ToDisplayText("Hero 01"), "Hero 01");
  // The simplified 龙 has no Big5 form: straight to Big5 it becomes the default character.
  EXPECT_EQ(Hex(ConvertCodePage(Gbk("武龙"), kCodePageGbk, kCodePageBig5)), "AA5A3F");
  // Bytes that are not valid in the source become "?" too.
  EXPECT_EQ(ConvertCodePage("\xFF", kCodePageBig5, kCodePageGbk), "?");
  EXPECT_EQ(ConvertCodePage("abc", 1252, kCodePageGbk), "");
  EXPECT_EQ(ConvertCodePage(Gbk("林冲"), kCodePageGbk, kCodePageUtf8), "林冲");
}

// Damaged text shows alike on every system: each piece that does not form a character becomes
// one "?", split where ICU splits it (a lead byte whose next byte cannot follow it stands
// alone; a sequence cut short by the end is one piece).
struct DamagedCase {
  const char* id;
  std::string text;
  int codePage;
  std::string utf8;
};

class DamagedTextTest : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedTextTest, BecomesQuestionMarks) {
  const DamagedCase& c = GetParam();
  EXPECT_EQ(ConvertCodePage(c.text, c.codePage, kCodePageUtf8), c.utf8);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedTextTest,
    ::testing::Values(DamagedCase{"GbkLeadBeforeSpace", "\x81 a", kCodePageGbk, "? a"},
                      DamagedCase{"GbkLeadAtEnd", "a\xCE", kCodePageGbk, "a?"},
                      DamagedCase{"GbkLeadBeforeDelete",
                                  "\xCE\x7F"
                                  "a",
                                  kCodePageGbk,
                                  "?\x7F"
                                  "a"},
                      DamagedCase{"Big5LeadBeforeDigit",
                                  "\xAA"
                                  "5",
                                  kCodePageBig5, "?5"},
                      DamagedCase{"Big5LeadAtEnd", "\xAA\x5A\xC0", kCodePageBig5, "武?"},
                      DamagedCase{"Utf8CutShort", "\xE6\xAD", kCodePageUtf8, "?"},
                      DamagedCase{"Utf8StrayContinuation",
                                  "a\x80"
                                  "b",
                                  kCodePageUtf8, "a?b"},
                      DamagedCase{"Utf8Overlong", "\xC0\x80", kCodePageUtf8, "??"}),
    [](const auto& row) { return std::string(row.param.id); });

}  // namespace
}  // namespace codec
