#include "synthetic_game.h"

#include <system_error>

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

std::filesystem::path WriteSyntheticGame(const std::filesystem::path& root, std::size_t kib,
                                         std::uint64_t catalogueBytes) {
  const gamefixture::Bytes save = SyntheticSave(kib);
  if (save.empty()) return {};
  const auto folder = gamefixture::WriteGameFolder(
      root, save, gamefixture::BuildCatalogue({.items = gamefixture::NumberedItems(200)}));
  if (!folder) return {};
  std::error_code error;
  if (catalogueBytes > 0) std::filesystem::resize_file(folder->catalogue, catalogueBytes, error);
  return error ? std::filesystem::path{} : folder->save;
}

}  // namespace benchsupport
