#include "gamedata/open_save.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "codec/chinese_text.h"
#include "codec/hex_text.h"
#include "codec/path_text.h"
#include "gamedata/hex_search.h"

namespace gamedata {
namespace {

constexpr std::size_t kFolderCutBytes = 14;
constexpr std::string_view kCatalogueHeaderHex = "474F4F0001C8000B000000000200000000";
constexpr std::size_t kCatalogueRecordHexLength = 396;
// The header's bytes and those of the records that are decoded.
constexpr std::size_t kCatalogueReadBytes =
    (kCatalogueHeaderHex.size() + kCatalogueEntries * kCatalogueRecordHexLength) / 2;
// The item number a record gets when the catalogue ends before its number: 200.
constexpr std::string_view kDefaultNumberHex = "C800";
constexpr std::string_view kFullWidthColon = "\xA3\xBA";

// Character positions (from 0) within a record of the fields an item code is made of, in the
// order of the code: the number, then the four carried values.
constexpr std::size_t kNumberField = 388;
constexpr std::array<std::size_t, 4> kCarriedFields = {140, 152, 156, 164};

std::size_t Utf8SequenceLength(unsigned char lead) {
  if (lead < 0xC0 || lead >= 0xF8) return 1;
  if (lead < 0xE0) return 2;
  return lead < 0xF0 ? 3 : 4;
}

// Splits UTF-8 text into characters; a byte that starts no valid sequence stands alone.
std::vector<std::string_view> Utf8Characters(std::string_view text) {
  std::vector<std::string_view> characters;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t length = Utf8SequenceLength(static_cast<unsigned char>(text[at]));
    if (at + length > text.size() ||
        !std::all_of(text.begin() + static_cast<std::ptrdiff_t>(at + 1),
                     text.begin() + static_cast<std::ptrdiff_t>(at + length),
                     [](char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; })) {
      length = 1;
    }
    characters.push_back(text.substr(at, length));
    at += length;
  }
  return characters;
}

std::size_t GbkLength(std::string_view utf8Character) {
  return codec::ConvertCodePage(utf8Character, codec::kCodePageUtf8, codec::kCodePageGbk).size();
}

// Compares names ignoring ASCII case, in the system's own path encoding, so no name needs a
// conversion that could fail.
bool SameIgnoringCase(const std::filesystem::path& a, const std::filesystem::path& b) {
  const auto& x = a.native();
  const auto& y = b.native();
  const auto lower = [](auto c) {
    return c >= 'A' && c <= 'Z' ? static_cast<decltype(c)>(c + 32) : c;
  };
  return std::equal(x.begin(), x.end(), y.begin(), y.end(),
                    [&](auto p, auto q) { return lower(p) == lower(q); });
}

// The entry of a listing whose name matches `name` regardless of ASCII case; the first in name
// order when several do, so the choice does not depend on the listing's order.
std::optional<std::filesystem::path> MatchIgnoringCase(std::vector<std::filesystem::path> names,
                                                       const std::filesystem::path& name) {
  std::sort(names.begin(), names.end());
  for (const std::filesystem::path& candidate : names) {
    if (SameIgnoringCase(candidate, name)) return candidate;
  }
  return std::nullopt;
}

enum class Lookup { kFound, kMissing, kUnlistable };

struct CatalogueLookup {
  Lookup outcome = Lookup::kMissing;
  std::filesystem::path path;
};

// The catalogue of the game folder: Data/Goods.dab, or, when that exact name does not exist, the
// entries whose names match it regardless of case, as games copied from a disc often have. A
// Data folder that is there but cannot be listed makes the catalogue unreadable, not missing.
CatalogueLookup FindCatalogue(FileAccess& files, const std::filesystem::path& folder) {
  // The catalogue's name follows the folder directly, as the message names it: no separator is
  // added, so a folder cut inside a file name is looked up just as the player is told.
  const std::filesystem::path exact(folder.native() +
                                    std::filesystem::path(kCatalogueName).native());
  if (files.Exists(exact)) return {Lookup::kFound, exact};

  std::filesystem::path data = exact.parent_path();
  if (!files.Exists(data)) {
    const std::filesystem::path parent = data.parent_path();
    const auto names = files.ListFolder(parent.empty() ? "." : parent);
    const auto match = names ? MatchIgnoringCase(*names, data.filename()) : std::nullopt;
    if (!match) return {Lookup::kMissing, exact};
    data = codec::JoinPath(parent, *match);
  }
  const auto names = files.ListFolder(data.empty() ? "." : data);
  if (!names) return {Lookup::kUnlistable, exact};
  const auto match = MatchIgnoringCase(*names, exact.filename());
  if (!match) return {Lookup::kMissing, exact};
  return {Lookup::kFound, codec::JoinPath(data, *match)};
}

bool StartsWithHeader(std::span<const std::uint8_t> catalogue) {
  const std::size_t length = kCatalogueHeaderHex.size() / 2;
  return catalogue.size() >= length &&
         codec::BytesToHexText(catalogue.first(length)) == kCatalogueHeaderHex;
}

// The folder that holds the save's folder, ending in a separator like the rule's game folder.
std::filesystem::path FolderAbove(const std::filesystem::path& savePath) {
  return codec::JoinPath(
      std::filesystem::path(savePath).make_preferred().parent_path().parent_path(), "");
}

// Whether `folder` names a folder as the rule gives it: empty (the current one) or ending in a
// separator, not cut inside a name.
bool EndsAtAFolder(const std::filesystem::path& folder) {
  const auto& text = folder.native();
  return text.empty() || text.back() == std::filesystem::path::preferred_separator;
}

std::string GbkText(const std::filesystem::path& folder) {
  return codec::ConvertCodePage(codec::PathToUtf8(folder), codec::kCodePageUtf8,
                                codec::kCodePageGbk);
}

// `record` is the record's text, cut short when the catalogue ends within it; its name is the
// first `nameLength` characters.
ItemEntry DecodeRecord(std::string_view record, std::size_t recordIndex, std::size_t nameLength) {
  ItemEntry entry;
  const codec::Bytes name = codec::HexTextToBytes(record.substr(0, nameLength));
  entry.gameName.assign(name.begin(), name.end());
  entry.itemName = codec::ToDisplayText(entry.gameName);

  std::string number(Slice(record, kNumberField, 4));
  if (recordIndex > 0 && number.empty()) number = kDefaultNumberHex;
  entry.itemNumber =
      static_cast<unsigned>(codec::HexTextToInteger(codec::SwapHexByteOrder(number)));
  entry.displayText = std::to_string(entry.itemNumber);
  entry.displayText += kFullWidthColon;
  entry.displayText += entry.itemName;

  entry.code = number;
  for (const std::size_t field : kCarriedFields) entry.code += Slice(record, field, 4);
  return entry;
}

}  // namespace

std::filesystem::path GameFolderOf(const std::filesystem::path& savePath) {
  // The cut is made on the path as the system writes it, so on Windows with backslashes even
  // when the dialog gave slashes.
  const std::string text = codec::PathToUtf8(std::filesystem::path(savePath).make_preferred());
  std::size_t keep = text.size();
  std::size_t cut = 0;
  const std::vector<std::string_view> characters = Utf8Characters(text);
  for (auto it = characters.rbegin(); it != characters.rend() && cut < kFolderCutBytes; ++it) {
    cut += GbkLength(*it);
    keep -= it->size();
  }
  if (cut < kFolderCutBytes) return {};
  return codec::PathFromUtf8(text.substr(0, keep));
}

std::vector<ItemEntry> DecodeCatalogue(std::string_view catalogueHex) {
  // The header is removed once; the records are then read at their offsets in what is left.
  std::string records(catalogueHex);
  const std::size_t header = FindOnByteBoundary(records, kCatalogueHeaderHex);
  if (header != std::string::npos) records.erase(header, kCatalogueHeaderHex.size());

  std::vector<ItemEntry> entries;
  entries.reserve(kCatalogueEntries);
  for (std::size_t k = 0; k < kCatalogueEntries; ++k) {
    // A name ends at its first zero byte or at the end of its record, whichever comes first:
    // a name that ran on to a zero byte further away would read other records as text.
    const std::size_t start = std::min(k * kCatalogueRecordHexLength, records.size());
    const std::string_view record = Slice(records, start, kCatalogueRecordHexLength);
    const std::size_t zero = FindOnByteBoundary(record, "00");
    entries.push_back(DecodeRecord(record, k, zero == std::string::npos ? record.size() : zero));
  }
  return entries;
}

OpenSaveResult OpenSave(EditorState& state, const std::filesystem::path& path,
                        const codec::EventPump& pump,
                        const std::optional<std::filesystem::path>& gameSave) {
  OpenSaveResult result;
  const std::filesystem::path& gamePath = gameSave ? *gameSave : path;
  const std::filesystem::path folder = GameFolderOf(gamePath);
  result.gameFolder = GbkText(folder);

  // The state is not touched until everything is read: a load that stops leaves the save open
  // before (if any) open, as the player had it.
  FileRead save = state.files->ReadWholeFile(path);
  const auto stop = [&](OpenProblem problem) {
    result.problem = problem;
    return result;
  };
  if (save.status == FileRead::Status::kTooLarge) {
    result.tooLargeSize = save.size;
    return stop(OpenProblem::kSaveTooLarge);
  }
  if (!save.Read()) return stop(OpenProblem::kSaveUnreadable);

  CatalogueLookup lookup = FindCatalogue(*state.files, folder);
  if (lookup.outcome == Lookup::kMissing) {
    // A save copied into another folder of the game, or one named longer than save1.sav, has
    // no game folder by the rule; the folder above its own is where a game's Save folder lies.
    // When neither place has it, the player is told of a folder: the rule's when it is one, the
    // folder above when the rule cut inside a name (a name of other length than save1.sav's).
    const std::filesystem::path above = FolderAbove(gamePath);
    CatalogueLookup there = FindCatalogue(*state.files, above);
    if (there.outcome != Lookup::kMissing || !EndsAtAFolder(folder)) {
      lookup = std::move(there);
      result.gameFolder = GbkText(above);
    }
  }
  result.cataloguePath = lookup.path;
  if (lookup.outcome == Lookup::kMissing) return stop(OpenProblem::kCatalogueMissing);
  result.catalogueFound = true;
  if (lookup.outcome == Lookup::kUnlistable) return stop(OpenProblem::kCatalogueUnreadable);
  // Only the header and the first 200 records are ever decoded: a catalogue that starts with
  // its header is read no further, however long it is. Elsewhere the header may lie anywhere,
  // and the records follow it, so such a catalogue is read whole.
  FileRead catalogue = state.files->ReadFileStart(result.cataloguePath, kCatalogueReadBytes);
  if (catalogue.Read() && catalogue.size <= kMaxFileBytes &&
      catalogue.bytes.size() == kCatalogueReadBytes && !StartsWithHeader(catalogue.bytes)) {
    catalogue = state.files->ReadWholeFile(result.cataloguePath);
  }
  if (catalogue.status == FileRead::Status::kTooLarge ||
      (catalogue.Read() && catalogue.size > kMaxFileBytes)) {
    result.tooLargeSize = catalogue.size;
    return stop(OpenProblem::kCatalogueTooLarge);
  }
  if (!catalogue.Read()) return stop(OpenProblem::kCatalogueUnreadable);

  // The conversions read this load's own bytes: a handler run by the pump may replace the
  // state's fields, but not these.
  HexText saveHex = codec::BytesToHexText(save.bytes, pump);
  // Nothing reads the catalogue once it is decoded: its text and bytes go right away.
  result.entries = DecodeCatalogue(codec::BytesToHexText(catalogue.bytes, pump));
  catalogue.bytes = Bytes();
  std::vector<HexText> itemCodes;
  itemCodes.reserve(result.entries.size());
  for (const ItemEntry& entry : result.entries) itemCodes.push_back(entry.code);

  // Committed together after the last pump, so the fields all describe this load even when a
  // handler run meanwhile changed some of them; until then they describe the save open before,
  // and a record found in it is never written into this one.
  state.savePath = path;
  state.saveBytes = std::move(save.bytes);
  state.saveIdentity = save.identity;
  state.saveHex = std::move(saveHex);
  state.itemCodes = std::move(itemCodes);
  state.recordHex.clear();
  state.backupPath.clear();
  state.status = SaveStatus::kCurrent;
  return result;
}

}  // namespace gamedata
