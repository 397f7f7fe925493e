// The demo game written by make_demo_game must load in the editor like a real one.

#include <gtest/gtest.h>

#include "codec/path_text.h"
#include "game_test_support.h"
#include "gamedata/character.h"
#include "gamedata/open_save.h"
#include "support/platform.h"
#include "support/temp_folder.h"

namespace gamedata {
namespace {

TEST(DemoGame, LoadsWithTwoHundredEntriesAndAllSixteenCharacters) {
  testsupport::TempFolder temp;
  ASSERT_EQ(testsupport::RunProgram(DEMO_GAME_TOOL, {codec::PathToUtf8(temp.Path())}), 0);
  EditorState state;

  const OpenSaveResult result = OpenSave(state, temp.Path() / "Save" / "save1.sav");

  ASSERT_TRUE(result.Succeeded());
  ASSERT_EQ(result.entries.size(), 200u);
  for (std::size_t i = 0; i < 200; ++i) {
    EXPECT_EQ(result.entries[i].itemNumber, i + 1);
    EXPECT_EQ(result.entries[i].code.size(), kItemCodeLength);
  }
  EXPECT_EQ(result.entries[24].itemName, gamefixture::Gbk("孔明兵法"));
  EXPECT_EQ(result.entries[59].itemName, "");
  const char* const names[] = {"武龙",   "史进", "朱武",   "陈达", "杨春",   "林冲",
                               "鲁智深", "杨志", "公孙胜", "刘唐", "阮小二", "阮小五",
                               "阮小七", "吴用", "白胜",   "晁盖"};
  for (unsigned i = 0; i < 16; ++i) {
    const auto view = FindCharacter(state, gamefixture::Gbk(names[i]));
    ASSERT_TRUE(view.has_value()) << names[i];
    EXPECT_EQ(state.recordHex.size(), kRecordHexLength) << names[i];
    EXPECT_EQ(view->level, 5 + 3 * i) << names[i];
    EXPECT_EQ(view->money, 123456u);
    EXPECT_FALSE(view->nickname.empty()) << names[i];
    for (const unsigned number : view->slotItemNumbers) EXPECT_LE(number, 200u) << names[i];
  }
}

}  // namespace
}  // namespace gamedata
