#include "synthetic_game.h"

#include "gamefixture/game_fixture.h"

namespace benchsupport {

std::filesystem::path WriteSyntheticGame(const std::filesystem::path& root, std::size_t kib) {
  static const char* const kNames[] = {"武龙",   "史进", "朱武",   "陈达", "杨春",   "林冲",
                                       "鲁智深", "杨志", "公孙胜", "刘唐", "阮小二", "阮小五",
                                       "阮小七", "吴用", "白胜",   "晁盖"};
  gamefixture::SaveDescription save;
  save.size = kib * 1024;
  save.money = 123456;
  if (save.size < std::size(kNames) * gamefixture::kCharacterRecordBytes + 31) return {};
  std::size_t at = save.size - std::size(kNames) * gamefixture::kCharacterRecordBytes;
  for (const char* name : kNames) {
    gamefixture::CharacterDescription character;
    character.name = name;
    character.level = 10;
    save.characters.emplace_back(at, character);
    at += gamefixture::kCharacterRecordBytes;
  }
  const auto folder = gamefixture::WriteGameFolder(
      root, gamefixture::BuildSave(save),
      gamefixture::BuildCatalogue({.items = gamefixture::NumberedItems(200)}));
  return folder ? folder->save : std::filesystem::path{};
}

}  // namespace benchsupport
