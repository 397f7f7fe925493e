#pragma once

// OpenSave and the item catalogue `Data/Goods.dab` of the game folder: a 17-byte header,
// then 198-byte records, of which the first 200 are decoded into item entries.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "codec/event_pump.h"
#include "gamedata/editor_state.h"

namespace gamedata {

inline constexpr std::size_t kCatalogueEntries = 200;
inline constexpr std::size_t kItemCodeLength = 20;
// The catalogue's path within the game folder, with this system's separator.
#ifdef _WIN32
inline constexpr std::string_view kCatalogueName = "Data\\Goods.dab";
#else
inline constexpr std::string_view kCatalogueName = "Data/Goods.dab";
#endif

// One decoded catalogue record.
struct ItemEntry {
  unsigned itemNumber = 0;  // record bytes 194-195, little-endian
  std::string gameName;     // the name's bytes as the record holds them: Big5, traditional
  std::string itemName;     // GBK, simplified characters: gameName converted for display
  std::string displayText;  // GBK: itemNumber in decimal, "：", itemName
  HexText code;             // the ItemCode; shorter than 20 characters for a cut-short record
};

enum class OpenProblem {
  kNone,
  kSaveUnreadable,       // the save could not be read; nothing else was done
  kSaveTooLarge,         // the save is larger than kMaxFileBytes; nothing else was done
  kCatalogueMissing,     // nothing exists at the catalogue path
  kCatalogueUnreadable,  // something exists there but cannot be read as a file, or the Data
                         // folder exists but cannot be listed
  kCatalogueTooLarge,    // the catalogue is larger than kMaxFileBytes
};

struct OpenSaveResult {
  bool catalogueFound = false;
  // GBK: the game folder, normally the save path without its last 14 bytes; the folder above
  // the save's when the catalogue was found there.
  std::string gameFolder;
  std::vector<ItemEntry> entries;
  OpenProblem problem = OpenProblem::kNone;
  // The catalogue path that was looked up (the one found, when its case differed).
  std::filesystem::path cataloguePath;
  // For kSaveTooLarge and kCatalogueTooLarge: the size of that file in bytes.
  std::uint64_t tooLargeSize = 0;

  bool Succeeded() const { return problem == OpenProblem::kNone; }
};

// The game folder of a save: its path without the last 14 bytes of the path's GBK form (empty
// when the path has 14 bytes or fewer). Cuts whole characters only, so the folder is always a
// prefix of the real path.
std::filesystem::path GameFolderOf(const std::filesystem::path& savePath);

// Opens the save at `path` with the catalogue of its game. The game is that of `path`, or of
// `gameSave` when given (the save the player chose, when `path` is its VirtualStore copy). The
// catalogue is GameFolderOf(game's save) followed directly by "Data/Goods.dab"; when nothing is
// there, the folder above the save's folder followed by "Data/Goods.dab" (a save copied into
// another folder of the game, or named longer than save1.sav). In each place, when that exact
// name does not exist, each of the two names is matched ignoring ASCII case (the first match in
// name order wins). An empty folder is the current folder. When neither place has a catalogue,
// the result (cataloguePath and gameFolder) names the first place when the rule's folder is
// empty or ends in a separator, the second place otherwise: always a folder, never one cut
// inside a name. A catalogue that starts with its header is read no further
// than its 200 records, any other whole; one larger than kMaxFileBytes is refused either way.
// On success savePath becomes `path`, the save fields of `state` and saveIdentity are replaced
// (the catalogue itself is not kept once decoded), itemCodes becomes this catalogue's 200 codes
// (element i is the code of entry i), recordHex is emptied (a character found in another save is
// never written into this one), the backup record is cleared and the status is kCurrent; the
// result holds the 200 entries. When the save or the
// catalogue cannot be read, is too large, or no catalogue exists, the result says which and has
// no entries, and the state is left exactly as it was: the save open before, if any, stays open
// with its catalogue, its character and its backup record.
OpenSaveResult OpenSave(EditorState& state, const std::filesystem::path& path,
                        const codec::EventPump& pump = {},
                        const std::optional<std::filesystem::path>& gameSave = std::nullopt);

// Decodes the first 200 records of a catalogue's HexText (header still in it) into entries. A
// name ends at its record's first zero byte or at the end of the record.
std::vector<ItemEntry> DecodeCatalogue(std::string_view catalogueHex);

}  // namespace gamedata
