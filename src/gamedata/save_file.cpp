#include "gamedata/save_file.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "codec/hex_text.h"
#include "gamedata/reload.h"

namespace gamedata {

SaveReading ReadingOfKind(FolderEntry::Kind kind) {
  switch (kind) {
    case FolderEntry::Kind::kFile:
      return SaveReading::kRead;
    case FolderEntry::Kind::kFolder:
      return SaveReading::kFolder;
    case FolderEntry::Kind::kLink:
      return SaveReading::kLink;
    case FolderEntry::Kind::kOther:
      return SaveReading::kNotAFile;
  }
  return SaveReading::kNotAFile;
}

SaveReading JudgeSaveRead(FileAccess& files, const std::filesystem::path& path,
                          const FileRead& read) {
  switch (read.status) {
    case FileRead::Status::kRead:
      // A game that truncates its save before writing it leaves it empty for a moment; what is
      // shorter than the money field is no save.
      return read.bytes.size() < kShortestSave ? SaveReading::kTooShort : SaveReading::kRead;
    case FileRead::Status::kTooLarge:
      return SaveReading::kTooLarge;
    case FileRead::Status::kLocked:
      return SaveReading::kLocked;
    case FileRead::Status::kUnreadable:
      break;
  }
  // The read says only that it failed; the folder tells why.
  const std::optional<FolderEntry> entry = EntryAt(files, path);
  if (!entry) return SaveReading::kGone;
  const SaveReading kind = ReadingOfKind(entry->kind);
  return kind == SaveReading::kRead ? SaveReading::kUnreadable : kind;
}

SaveContent ReadSaveFile(FileAccess& files, const std::filesystem::path& path,
                         const codec::EventPump& pump) {
  SaveContent content;
  FileRead read = files.ReadWholeFileNoFollow(path);
  content.size = read.Read() ? read.bytes.size() : read.size;
  content.reading = JudgeSaveRead(files, path, read);
  if (content.reading != SaveReading::kRead) return content;
  const HexText hex = codec::BytesToHexText(read.bytes, pump);
  // The text is all that is read from here on.
  Bytes().swap(read.bytes);
  content.money = SaveMoney(hex);
  content.party = ReadParty(hex, pump);
  return content;
}

PartySummary SummaryOf(const Party& party) {
  const RecordField& level = kAttributeFields[kLevelField];
  PartySummary summary;
  for (const PartyMember& member : party) {
    if (!member.present) continue;
    ++summary.characters;
    if (FieldInRecord(level, member.recordBytes)) {
      summary.highestLevel = std::max(summary.highestLevel, member.view.level);
    }
  }
  return summary;
}

std::optional<FolderEntry> EntryAt(FileAccess& files, const std::filesystem::path& path) {
  const std::filesystem::path folder = path.parent_path();
  const std::optional<std::vector<FolderEntry>> entries =
      files.ListEntries(folder.empty() ? "." : folder);
  if (!entries) return std::nullopt;
  const std::filesystem::path name = path.filename();
  const auto it = std::find_if(entries->begin(), entries->end(),
                               [&](const FolderEntry& entry) { return entry.name == name; });
  if (it == entries->end()) return std::nullopt;
  return *it;
}

}  // namespace gamedata
