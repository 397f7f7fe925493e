// The builders behind every other game-data test: these pin their bytes to the layouts the
// editor reads, so a builder fault cannot hide an editor fault.

#include "gamefixture/game_fixture.h"

#include <gtest/gtest.h>

#include "codec/hex_text.h"
#include "support/temp_folder.h"

namespace gamefixture {
namespace {

std::string Hex(const Bytes& bytes) { return codec::BytesToHexText(bytes); }

// Positions in the hex text are twice the byte offsets within the record: 18 is byte 9 for the
// nickname, 40 byte 20 for the level, 48 byte 24 for the strength and 332 byte 166 for the second
// item slot.
TEST(GameFixture, SaveHoldsMoneyAndRecordsAtTheirOffsets) {
  CharacterDescription wuLong;
  wuLong.name = "武龙";
  wuLong.nickname = "黑旋风";
  wuLong.level = 0x21;
  wuLong.strengthFirst = 0x1234;
  wuLong.equipment[kItem2] = {0x0102, {0x0304, 0x0506, 0x0708, 0x090A}};
  const Bytes save = BuildSave({.size = 400, .money = 1000000, .characters = {{100, wuLong}}});

  ASSERT_EQ(save.size(), 400u);
  // 1000000 is 0x000F4240, stored with its lowest byte first.
  EXPECT_EQ(Hex(Bytes(save.begin() + 27, save.begin() + 31)), "40420F00");
  const std::string record = Hex(Bytes(save.begin() + 100, save.begin() + 296));
  EXPECT_EQ(record.substr(0, 8), "AA5AC073");
  const std::string nickname = GameText("黑旋风");
  EXPECT_EQ(record.substr(18, 12), Hex(Bytes(nickname.begin(), nickname.end())));
  EXPECT_EQ(record.substr(40, 2), "21");
  EXPECT_EQ(record.substr(48, 4), "3412");
  // The slot's item code and its four values follow each other as two-byte numbers, so 0x0102
  // appears as 0201.
  EXPECT_EQ(record.substr(332, 20), "02010403060508070A09");
}

TEST(GameFixture, RecordsPastTheEndAreCut) {
  CharacterDescription c;
  c.name = "林冲";
  // A record at 100 would run past byte 150, and the requested size wins.
  EXPECT_EQ(BuildSave({.size = 150, .characters = {{100, c}}}).size(), 150u);
}

TEST(GameFixture, CatalogueRecordsFollowTheHeader) {
  std::vector<CatalogueItem> items = NumberedItems(2);
  items[1].name = "生辰纲";
  const Bytes catalogue = BuildCatalogue({.items = items});

  ASSERT_EQ(catalogue.size(), 17u + 2 * 198u);
  EXPECT_EQ(Hex(Bytes(catalogue.begin(), catalogue.begin() + 17)),
            "474F4F0001C8000B000000000200000000");
  // The second record starts at 17 + 198 = 215, so a wrong record length would shift every value
  // checked below.
  const std::string second = Hex(Bytes(catalogue.begin() + 17 + 198, catalogue.end()));
  const std::string name = GameText("生辰纲");
  // A zero byte must end the name within its field.
  EXPECT_EQ(second.substr(0, 2 * name.size() + 2), Hex(Bytes(name.begin(), name.end())) + "00");
  EXPECT_EQ(second.substr(140, 4), "0210");
  EXPECT_EQ(second.substr(152, 4), "0220");
  EXPECT_EQ(second.substr(156, 4), "0230");
  EXPECT_EQ(second.substr(164, 4), "0240");
  EXPECT_EQ(second.substr(388, 4), "0200");
}

TEST(GameFixture, WritesTheGameFolder) {
  testsupport::TempFolder temp;
  const auto folder = WriteGameFolder(temp.Path(), Bytes{1, 2}, Bytes{3});
  ASSERT_TRUE(folder.has_value());
  // No name is passed for the save, so this pins the default one.
  EXPECT_EQ(folder->save, temp.Path() / "Save" / "save1.sav");
  EXPECT_EQ(folder->catalogue, temp.Path() / "Data" / "Goods.dab");
  EXPECT_EQ(std::filesystem::file_size(folder->save), 2u);
  EXPECT_EQ(std::filesystem::file_size(folder->catalogue), 1u);
}

}  // namespace
}  // namespace gamefixture
