#pragma once

// Builds game files from readable descriptions: item catalogues (Data/Goods.dab), saves with
// character records, and whole game folders. Used by the demo-game tool and by the tests, so
// both write exactly the layouts the editor reads.
//
// Names and nicknames are given as UTF-8 simplified text (source files are UTF-8) and stored
// as the game stores them: Big5, traditional characters.

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace gamefixture {

using Bytes = std::vector<std::uint8_t>;

inline constexpr std::size_t kCatalogueHeaderBytes = 17;
inline constexpr std::size_t kCatalogueRecordBytes = 198;
inline constexpr std::size_t kCharacterRecordBytes = 196;
inline constexpr std::size_t kMoneyOffset = 27;

// The 17 bytes a game catalogue starts with.
Bytes CatalogueHeader();

// GBK text of a UTF-8 text, as the editor's lists and boxes hold it.
std::string Gbk(std::string_view utf8);
// The Big5 traditional bytes the game stores for a UTF-8 simplified text.
std::string GameText(std::string_view utf8);

// The four values a catalogue record carries into an item code, at record offsets 70, 76, 78
// and 82, in that order.
using CarriedValues = std::array<std::uint16_t, 4>;

struct CatalogueItem {
  std::uint16_t number = 0;  // record offset 194
  std::string name{};        // UTF-8 simplified; empty gives a record starting with a zero byte
  CarriedValues carried{};
  // When set, stored as the name instead of `name`: raw bytes for odd cases.
  std::optional<std::string> rawName{};
};

struct CatalogueDescription {
  bool withHeader = true;
  std::vector<CatalogueItem> items{};  // record 1, 2, ... in order
  // When set, the file is cut to (or padded with zero bytes to) this many bytes.
  std::optional<std::size_t> length{};
};

// One 198-byte catalogue record. A name longer than 69 bytes is cut so it keeps its zero byte.
Bytes CatalogueRecord(const CatalogueItem& item);
Bytes BuildCatalogue(const CatalogueDescription& description);

// `count` items with numbers 1 to count, names "物品<n>" and carried values derived from n.
std::vector<CatalogueItem> NumberedItems(std::size_t count);

// The 10 bytes of an equipment slot holding an item: number (little-endian), then the four
// carried values (little-endian), as the editor's item codes are built.
struct Slot {
  std::uint16_t number = 0;
  CarriedValues carried{};
};
std::array<std::uint8_t, 10> SlotBytes(const Slot& slot);
Slot SlotFor(const CatalogueItem& item);

// Slot order in a character record.
enum SlotIndex { kWeapon, kClothes, kHat, kItem1, kItem2, kItem3, kItem4 };

struct CharacterDescription {
  std::string name{};      // UTF-8 simplified; the record starts with its Big5 bytes
  std::string nickname{};  // UTF-8 simplified; Big5, cut to 8 bytes
  std::uint8_t level = 0;
  std::uint16_t strengthFirst = 0;
  std::uint16_t strengthSecond = 0;
  std::uint16_t energyFirst = 0;
  std::uint16_t energySecond = 0;
  std::uint8_t attack = 0;
  std::uint8_t defence = 0;
  std::uint8_t hit = 0;
  std::uint8_t agility = 0;
  std::uint8_t critical = 0;
  std::uint8_t experienceFirst = 0;
  std::uint8_t experienceSecond = 0;
  std::array<Slot, 7> equipment{};  // weapon, clothes, hat, items 1 to 4
};

// One 196-byte character record.
Bytes CharacterRecord(const CharacterDescription& character);

struct SaveDescription {
  std::size_t size = 2048;
  std::uint8_t fill = 0;  // the value of every byte nothing else sets
  std::uint32_t money = 0;
  // Records at byte offsets, written in order (a later one overwrites an earlier one where
  // they overlap); a record running past `size` is cut there.
  std::vector<std::pair<std::size_t, CharacterDescription>> characters{};
  // Raw bytes at byte offsets, written last; cut at `size` as well.
  std::vector<std::pair<std::size_t, Bytes>> patches{};
};

Bytes BuildSave(const SaveDescription& description);

// Paths of a game folder written by WriteGameFolder.
struct GameFolder {
  std::filesystem::path root;
  std::filesystem::path save;       // <root>/<saveFolderName>/<saveName>
  std::filesystem::path catalogue;  // <root>/<dataFolderName>/<catalogueName>
};

struct GameFolderNames {
  std::string saveFolderName = "Save";
  std::string saveName = "save1.sav";
  std::string dataFolderName = "Data";
  std::string catalogueName = "Goods.dab";
};

// Creates the folders as needed and writes both files, replacing existing ones. nullopt when
// anything could not be written.
std::optional<GameFolder> WriteGameFolder(const std::filesystem::path& root, const Bytes& save,
                                          const Bytes& catalogue,
                                          const GameFolderNames& names = {});

}  // namespace gamefixture
