// The demo game written by make_demo_game must load in the editor like a real one.

#include <gtest/gtest.h>

#include "codec/path_text.h"
#include "game_test_support.h"
#include "gamedata/character.h"
#include "gamedata/character_presence.h"
#include "gamedata/open_save.h"
#include "support/platform.h"
#include "support/temp_folder.h"

namespace gamedata {
namespace {

const char* const kNames[] = {"武龙",   "史进", "朱武",   "陈达", "杨春",   "林冲",
                              "鲁智深", "杨志", "公孙胜", "刘唐", "阮小二", "阮小五",
                              "阮小七", "吴用", "白胜",   "晁盖"};

class DemoGame : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(testsupport::RunProgram(DEMO_GAME_TOOL, {codec::PathToUtf8(temp_.Path())}), 0);
  }

  std::filesystem::path Save(const char* name) const { return temp_.Path() / "Save" / name; }

  testsupport::TempFolder temp_;
};

TEST_F(DemoGame, FirstSaveLoadsWithTwoHundredEntriesAndAllSixteenCharacters) {
  EditorState state;

  const OpenSaveResult result = OpenSave(state, Save("save1.sav"));

  ASSERT_TRUE(result.Succeeded());
  ASSERT_EQ(result.entries.size(), 200u);
  for (std::size_t i = 0; i < 200; ++i) {
    EXPECT_EQ(result.entries[i].itemNumber, i + 1);
    EXPECT_EQ(result.entries[i].code.size(), kItemCodeLength);
  }
  EXPECT_EQ(result.entries[24].itemName, gamefixture::Gbk("孔明兵法"));
  EXPECT_EQ(result.entries[59].itemName, "");
  for (unsigned i = 0; i < 16; ++i) {
    const auto view = FindCharacter(state, gamefixture::Gbk(kNames[i]));
    ASSERT_TRUE(view.has_value()) << kNames[i];
    EXPECT_EQ(state.recordHex.size(), kRecordHexLength) << kNames[i];
    EXPECT_EQ(view->level, 5 + 3 * i) << kNames[i];
    EXPECT_EQ(view->money, 123456u);
    EXPECT_FALSE(view->nickname.empty()) << kNames[i];
    for (const unsigned number : view->slotItemNumbers) EXPECT_LE(number, 200u) << kNames[i];
  }
}

// The second save shows a new user greyed names at once: it holds only six of the sixteen.
TEST_F(DemoGame, SecondSaveHoldsOnlySomeCharacters) {
  EditorState state;

  ASSERT_TRUE(OpenSave(state, Save("save2.sav")).Succeeded());

  std::vector<std::string> names;
  for (const char* name : kNames) names.push_back(gamefixture::Gbk(name));
  const std::vector<bool> present = PresentCharacters(state.saveHex, names);
  EXPECT_EQ(present, (std::vector<bool>{true, true, false, false, false, true, true, false, false,
                                        false, false, false, false, true, false, true}));
  const auto view = FindCharacter(state, gamefixture::Gbk("林冲"));
  ASSERT_TRUE(view.has_value());
  EXPECT_EQ(view->money, 8800u);
  EXPECT_EQ(view->nickname, gamefixture::Gbk("豹子头"));
}

}  // namespace
}  // namespace gamedata
