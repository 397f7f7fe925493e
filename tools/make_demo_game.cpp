// make_demo_game <folder>: writes a small game folder to try the editor without the game: a full
// 200-item catalogue <folder>/Data/Goods.dab, <folder>/Save/save1.sav holding all sixteen
// characters and <folder>/Save/save2.sav, an earlier point of the game, holding only six.

#include <array>
#include <cstdio>
#include <numeric>
#include <span>
#include <string>
#include <vector>

#include "codec/path_text.h"
#include "gamefixture/game_fixture.h"

namespace {

using gamefixture::CatalogueItem;
using gamefixture::CharacterDescription;

// Items whose names the help text mentions, at their catalogue numbers.
struct NamedItem {
  std::size_t number;
  const char* name;
};
constexpr std::array<NamedItem, 8> kHelpItems = {{{12, "古武术秘籍"},
                                                  {25, "孔明兵法"},
                                                  {38, "威儿钢药酒"},
                                                  {51, "神力万灵丹"},
                                                  {64, "疾风万灵丹"},
                                                  {77, "生辰纲"},
                                                  {90, "金蚕蛊毒粉"},
                                                  {103, "精钢刺拳"}}};
// Numbers of records left without a name, as some records of the game's own catalogue are.
constexpr std::array<std::size_t, 4> kUnnamed = {60, 120, 160, 199};

std::vector<CatalogueItem> DemoItems() {
  const std::array<const char*, 20> kinds = {"青锋", "玄铁", "赤焰", "寒霜", "紫电", "金丝", "乌木",
                                             "白玉", "铁骨", "流云", "碧血", "龙鳞", "虎啸", "凤翎",
                                             "灵芝", "雪莲", "百炼", "千年", "九转", "七星"};
  const std::array<const char*, 10> things = {"剑", "刀", "枪", "甲", "袍",
                                              "冠", "靴", "丹", "散", "符"};
  std::vector<CatalogueItem> items;
  for (std::size_t n = 1; n <= 200; ++n) {
    CatalogueItem item;
    item.number = static_cast<std::uint16_t>(n);
    item.name = std::string(kinds[(n - 1) / 10]) + things[(n - 1) % 10];
    // Invented values for the four numbers an item carries into a slot.
    item.carried = {static_cast<std::uint16_t>(n * 3), static_cast<std::uint16_t>(n % 7),
                    static_cast<std::uint16_t>(100 + n), static_cast<std::uint16_t>(n % 2)};
    items.push_back(item);
  }
  for (const NamedItem& named : kHelpItems) items[named.number - 1].name = named.name;
  for (const std::size_t number : kUnnamed) items[number - 1].name.clear();
  return items;
}

struct Member {
  const char* name;
  const char* nickname;
};
constexpr std::array<Member, 16> kParty = {{{"武龙", "少侠"},
                                            {"史进", "九纹龙"},
                                            {"朱武", "神机军师"},
                                            {"陈达", "跳涧虎"},
                                            {"杨春", "白花蛇"},
                                            {"林冲", "豹子头"},
                                            {"鲁智深", "花和尚"},
                                            {"杨志", "青面兽"},
                                            {"公孙胜", "入云龙"},
                                            {"刘唐", "赤发鬼"},
                                            {"阮小二", "立地太岁"},
                                            {"阮小五", "短命二郎"},
                                            {"阮小七", "活阎罗"},
                                            {"吴用", "智多星"},
                                            {"白胜", "白日鼠"},
                                            {"晁盖", "托塔天王"}}};

// The members of the party in save2.sav, by their places in kParty.
constexpr std::array<std::size_t, 6> kEarlyParty = {0, 1, 5, 6, 13, 15};

// A save with the members of kParty at the given places.
gamefixture::SaveDescription DemoSave(const std::vector<CatalogueItem>& items,
                                      std::span<const std::size_t> members, std::uint32_t money) {
  gamefixture::SaveDescription save;
  save.size = 6144;
  save.money = money;
  for (const std::size_t i : members) {
    CharacterDescription c;
    c.name = kParty[i].name;
    c.nickname = kParty[i].nickname;
    c.level = static_cast<std::uint8_t>(5 + 3 * i);
    c.strengthSecond = static_cast<std::uint16_t>(200 + 40 * i);
    c.strengthFirst = static_cast<std::uint16_t>(c.strengthSecond - 7 * i);
    c.energySecond = static_cast<std::uint16_t>(80 + 15 * i);
    c.energyFirst = static_cast<std::uint16_t>(c.energySecond / 2 + i);
    c.attack = static_cast<std::uint8_t>(20 + 5 * i);
    c.defence = static_cast<std::uint8_t>(15 + 4 * i);
    c.hit = static_cast<std::uint8_t>(60 + 2 * i);
    c.agility = static_cast<std::uint8_t>(30 + 3 * i);
    c.critical = static_cast<std::uint8_t>(3 + i);
    c.experienceFirst = static_cast<std::uint8_t>(10 * i);
    c.experienceSecond = 250;
    // Weapon, clothes and hat from the item families of those kinds; two carried items and two
    // empty slots, in turn.
    c.equipment[gamefixture::kWeapon] = gamefixture::SlotFor(items[(i * 10) % 200]);
    c.equipment[gamefixture::kClothes] = gamefixture::SlotFor(items[(i * 10 + 3) % 200]);
    c.equipment[gamefixture::kHat] = gamefixture::SlotFor(items[(i * 10 + 5) % 200]);
    c.equipment[gamefixture::kItem1 + i % 4] =
        gamefixture::SlotFor(items[kHelpItems[i % 8].number - 1]);
    c.equipment[gamefixture::kItem1 + (i + 1) % 4] =
        gamefixture::SlotFor(items[(i * 10 + 7) % 200]);
    // Records at irregular offsets, odd ones among them, as in a real save.
    save.characters.emplace_back(64 + 350 * i + (i % 3) * 17, c);
  }
  return save;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_demo_game <folder>\n");
    return 2;
  }
  const std::vector<CatalogueItem> items = DemoItems();
  const gamefixture::Bytes catalogue =
      gamefixture::BuildCatalogue({.withHeader = true, .items = items});
  std::array<std::size_t, kParty.size()> everyone{};
  std::iota(everyone.begin(), everyone.end(), std::size_t{0});
  gamefixture::GameFolderNames second;
  second.saveName = "save2.sav";
  const auto folder = gamefixture::WriteGameFolder(
      argv[1], gamefixture::BuildSave(DemoSave(items, everyone, 123456)), catalogue);
  const auto early = gamefixture::WriteGameFolder(
      argv[1], gamefixture::BuildSave(DemoSave(items, kEarlyParty, 8800)), catalogue, second);
  if (!folder || !early) {
    std::fprintf(stderr, "make_demo_game: cannot write the game folder %s\n", argv[1]);
    return 1;
  }
  std::printf("%s\n%s\n%s\n", codec::PathToUtf8(folder->save).c_str(),
              codec::PathToUtf8(early->save).c_str(), codec::PathToUtf8(folder->catalogue).c_str());
  return 0;
}
