/*
 * Turns plain descriptions into the byte images of a catalogue and a save, then writes both to
 * disk. Builders start from a buffer of fixed size and place little-endian numbers and converted
 * text at fixed offsets. CatalogueRecord feeds BuildCatalogue and CharacterRecord feeds BuildSave,
 * while SlotFor links the two by carrying an item's number and values into an equipment slot. Only
 * WriteGameFolder touches the file system, so the other functions can be used purely in memory.
 */
#include "gamefixture/game_fixture.h"

#include <algorithm>
#include <fstream>
#include <system_error>

#include "codec/chinese_text.h"
#include "codec/path_text.h"

namespace gamefixture {
namespace {

// Low byte first: 0x1234 is stored as 34 12. There is no bounds check, so `offset + 1` must lie
// inside `bytes`.
void PutU16(Bytes& bytes, std::size_t offset, std::uint16_t value) {
  bytes[offset] = static_cast<std::uint8_t>(value & 0xFF);
  bytes[offset + 1] = static_cast<std::uint8_t>(value >> 8);
}

// Writes no terminator; shorter text ends in a zero byte only because callers pass a zero-filled
// record.
void PutText(Bytes& bytes, std::size_t offset, std::string_view text, std::size_t maxBytes) {
  const std::size_t count = std::min(text.size(), maxBytes);
  std::copy_n(text.begin(), count, bytes.begin() + static_cast<std::ptrdiff_t>(offset));
}

// Copies `source` into `target` at `offset`, dropping what lies past the end of `target`.
void Overlay(Bytes& target, std::size_t offset, const Bytes& source) {
  // Must come before the subtraction below, which would wrap around for an offset past the end.
  if (offset >= target.size()) return;
  const std::size_t count = std::min(source.size(), target.size() - offset);
  std::copy_n(source.begin(), count, target.begin() + static_cast<std::ptrdiff_t>(offset));
}

bool WriteFile(const std::filesystem::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  // Closing flushes buffered data, so the stream state is tested only afterwards; a failed open or
  // write also shows up there.
  out.close();
  return static_cast<bool>(out);
}

}  // namespace

Bytes CatalogueHeader() {
  return {0x47, 0x4F, 0x4F, 0x00, 0x01, 0xC8, 0x00, 0x0B, 0x00,
          0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00};
}

std::string Gbk(std::string_view utf8) {
  return codec::ConvertCodePage(utf8, codec::kCodePageUtf8, codec::kCodePageGbk);
}

std::string GameText(std::string_view utf8) { return codec::ToGameText(Gbk(utf8)); }

Bytes CatalogueRecord(const CatalogueItem& item) {
  Bytes record(kCatalogueRecordBytes, 0);
  // `rawName` bypasses the conversion, and even an empty one takes precedence over `name`. The
  // limit of 69 leaves byte 69 zero, just before the first carried value at 70.
  PutText(record, 0, item.rawName ? *item.rawName : GameText(item.name), 69);
  PutU16(record, 70, item.carried[0]);
  PutU16(record, 76, item.carried[1]);
  PutU16(record, 78, item.carried[2]);
  PutU16(record, 82, item.carried[3]);
  PutU16(record, 194, item.number);
  return record;
}

Bytes BuildCatalogue(const CatalogueDescription& description) {
  Bytes bytes;
  if (description.withHeader) bytes = CatalogueHeader();
  for (const CatalogueItem& item : description.items) {
    const Bytes record = CatalogueRecord(item);
    bytes.insert(bytes.end(), record.begin(), record.end());
  }
  // The length counts the header too: with a header, record n starts at 17 + 198 * (n - 1), so a
  // length of 215 keeps exactly one record.
  if (description.length) bytes.resize(*description.length, 0);
  return bytes;
}

std::vector<CatalogueItem> NumberedItems(std::size_t count) {
  std::vector<CatalogueItem> items;
  items.reserve(count);
  for (std::size_t n = 1; n <= count; ++n) {
    const auto number = static_cast<std::uint16_t>(n);
    CatalogueItem item;
    item.number = number;
    item.name = "物品" + std::to_string(n);
    // The high digit tells the position and the rest the item: n = 3 gives 0x1003, 0x2003, 0x3003
    // and 0x4003.
    item.carried = {static_cast<std::uint16_t>(0x1000 + n), static_cast<std::uint16_t>(0x2000 + n),
                    static_cast<std::uint16_t>(0x3000 + n), static_cast<std::uint16_t>(0x4000 + n)};
    items.push_back(std::move(item));
  }
  return items;
}

std::array<std::uint8_t, 10> SlotBytes(const Slot& slot) {
  const std::array<std::uint16_t, 5> values = {slot.number, slot.carried[0], slot.carried[1],
                                               slot.carried[2], slot.carried[3]};
  std::array<std::uint8_t, 10> bytes{};
  for (std::size_t i = 0; i < values.size(); ++i) {
    bytes[2 * i] = static_cast<std::uint8_t>(values[i] & 0xFF);
    bytes[2 * i + 1] = static_cast<std::uint8_t>(values[i] >> 8);
  }
  return bytes;
}

Slot SlotFor(const CatalogueItem& item) { return {item.number, item.carried}; }

Bytes CharacterRecord(const CharacterDescription& character) {
  // In SlotIndex order. Slots are 10 bytes apart and adjoin; the last covers 186 to 195, the end
  // of the record.
  static constexpr std::array<std::size_t, 7> kSlotOffsets = {126, 136, 146, 156, 166, 176, 186};
  Bytes record(kCharacterRecordBytes, 0);
  PutText(record, 0, GameText(character.name), 9);
  PutText(record, 9, GameText(character.nickname), 8);
  record[20] = character.level;
  PutU16(record, 24, character.strengthFirst);
  PutU16(record, 26, character.strengthSecond);
  PutU16(record, 28, character.energyFirst);
  PutU16(record, 30, character.energySecond);
  record[32] = character.attack;
  record[34] = character.defence;
  record[36] = character.hit;
  record[38] = character.agility;
  record[40] = character.critical;
  record[78] = character.experienceFirst;
  record[80] = character.experienceSecond;
  for (std::size_t i = 0; i < kSlotOffsets.size(); ++i) {
    const auto slot = SlotBytes(character.equipment[i]);
    std::copy(slot.begin(), slot.end(),
              record.begin() + static_cast<std::ptrdiff_t>(kSlotOffsets[i]));
  }
  return record;
}

Bytes BuildSave(const SaveDescription& description) {
  Bytes save(description.size, description.fill);
  Bytes money(4, 0);
  for (std::size_t i = 0; i < 4; ++i) {
    // Lowest byte first: 123456 (0x1E240) becomes 40 E2 01 00.
    money[i] = static_cast<std::uint8_t>(description.money >> (8 * i));
  }
  Overlay(save, kMoneyOffset, money);
  for (const auto& [offset, character] : description.characters) {
    // The whole record is copied, so its unset bytes replace `fill` with zero.
    Overlay(save, offset, CharacterRecord(character));
  }
  for (const auto& [offset, bytes] : description.patches) Overlay(save, offset, bytes);
  return save;
}

std::optional<GameFolder> WriteGameFolder(const std::filesystem::path& root, const Bytes& save,
                                          const Bytes& catalogue, const GameFolderNames& names) {
  using codec::PathFromUtf8;
  GameFolder folder{root, root / PathFromUtf8(names.saveFolderName) / PathFromUtf8(names.saveName),
                    root / PathFromUtf8(names.dataFolderName) / PathFromUtf8(names.catalogueName)};
  std::error_code error;
  // An existing folder is no error, though the call then returns false, so `error` is tested
  // instead of the result.
  std::filesystem::create_directories(folder.save.parent_path(), error);
  if (error) return std::nullopt;
  std::filesystem::create_directories(folder.catalogue.parent_path(), error);
  if (error) return std::nullopt;
  // The save goes first; if the catalogue then fails, the new save stays on disk despite the
  // nullopt.
  if (!WriteFile(folder.save, save) || !WriteFile(folder.catalogue, catalogue)) return std::nullopt;
  return folder;
}

}  // namespace gamefixture
