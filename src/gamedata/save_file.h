#pragma once

// A file read as a save: whether it can be one, judged by what its folder records and by what a
// read gives, and what a save holds at a glance. Following the game (reload.h) and the list of a
// folder's saves (save_list.h) judge by the same rules.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>

#include "codec/event_pump.h"
#include "gamedata/character.h"
#include "gamedata/file_access.h"
#include "gamedata/party.h"

namespace gamedata {

// The fewest bytes a save read again may have: enough for the money field.
inline constexpr std::size_t kShortestSave = kMoneyOffset + kMoneyBytes;

// What reading a file as a save gave.
enum class SaveReading {
  kRead,
  kGone,        // nothing is there (or its folder cannot be listed)
  kFolder,      // a folder is there
  kLink,        // a link is there (on Windows any reparse point): never followed
  kNotAFile,    // a pipe, a device or a socket is there
  kLocked,      // a regular file another program holds locked (FileRead::Status::kLocked)
  kUnreadable,  // a regular file that cannot be read (no permission, a failed read)
  kTooShort,    // fewer than kShortestSave bytes
  kTooLarge,    // larger than the reader takes: kMaxFileBytes for ReadSaveFile
};

// The entry at `path` as its folder records it, a link described and never followed; nullopt
// when nothing is there or the folder cannot be listed.
std::optional<FolderEntry> EntryAt(FileAccess& files, const std::filesystem::path& path);

// What a folder entry of `kind` is as a save before anything is read: kRead for a regular file
// (which may still fail to be read), kFolder, kLink or kNotAFile for the others.
SaveReading ReadingOfKind(FolderEntry::Kind kind);

// What `read`, a read of the regular file at `path` itself (ReadWholeFileNoFollow), gives as a
// save: kRead when it read at least kShortestSave bytes; kTooShort when fewer; kTooLarge and
// kLocked as the read says; for any other failure what the folder records at `path` now
// (ReadingOfKind; kGone when nothing is there; kUnreadable for a regular file).
SaveReading JudgeSaveRead(FileAccess& files, const std::filesystem::path& path,
                          const FileRead& read);

// A save as the list of saves and the comparison take it: the party and the money, read whole
// once.
struct SaveContent {
  SaveReading reading = SaveReading::kUnreadable;
  // The file's size in bytes as read; for kTooLarge the size the read reported.
  std::uint64_t size = 0;
  // For kRead: the money (SaveMoney) and every entry of the character list (ReadParty).
  std::uint32_t money = 0;
  Party party{};
};

// Reads the regular file at `path` itself (a link there is refused, never followed) whole, no
// more than kMaxFileBytes, and judges it as JudgeSaveRead does. For kRead the party and money are
// read from its content, calling `pump` while it is converted; otherwise they are empty. Nothing
// is written, and no copy of the content outlives the call.
SaveContent ReadSaveFile(FileAccess& files, const std::filesystem::path& path,
                         const codec::EventPump& pump = {});

// A save at a glance: how many of the sixteen listed characters it holds and the highest level
// among them (0 when it holds none); the money is SaveContent's.
struct PartySummary {
  std::size_t characters = 0;
  unsigned highestLevel = 0;

  friend bool operator==(const PartySummary&, const PartySummary&) = default;
};

// The summary of `party`. A record cut short by the save's end counts as held; its level counts
// only when the record holds the level's field whole (FieldInRecord).
PartySummary SummaryOf(const Party& party);

}  // namespace gamedata
