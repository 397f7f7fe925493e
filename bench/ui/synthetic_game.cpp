#include "synthetic_game.h"

#include "ui/texts.h"

namespace benchsupport {

gamefixture::Bytes SyntheticSave(std::size_t kib, std::uint8_t fill) {
  const QStringList& names = ui::CharacterNames();
  gamefixture::SaveDescription save;
  save.size = kib * 1024;
  save.fill = fill;
  save.money = 123456;
  const std::size_t records = static_cast<std::size_t>(names.size());
  if (save.size < records * gamefixture::kCharacterRecordBytes + 31) return {};
  std::size_t at = save.size - records * gamefixture::kCharacterRecordBytes;
  for (const QString& name : names) {
    gamefixture::CharacterDescription character;
    character.name = name.toStdString();
    character.level = 10;
    save.characters.emplace_back(at, character);
    at += gamefixture::kCharacterRecordBytes;
  }
  return gamefixture::BuildSave(save);
}

std::filesystem::path WriteSyntheticGame(const std::filesystem::path& root, std::size_t kib) {
  const gamefixture::Bytes save = SyntheticSave(kib);
  if (save.empty()) return {};
  const auto folder = gamefixture::WriteGameFolder(
      root, save, gamefixture::BuildCatalogue({.items = gamefixture::NumberedItems(200)}));
  return folder ? folder->save : std::filesystem::path{};
}

}  // namespace benchsupport
