#pragma once

// 存档一览: every save of the open save's folder with what it holds at a glance, each file read
// once per change of it, and which save the game wrote last.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "codec/event_pump.h"
#include "gamedata/file_access.h"
#include "gamedata/save_file.h"

namespace gamedata {

// The largest file the list reads: one byte less than the largest save the editor opens
// (kMaxFileBytes), so that a file of that size or more is listed by its name and size alone.
inline constexpr std::uint64_t kLargestListedSave = kMaxFileBytes - 1;

// Whether the file name `name` names a save of the list: it ends in ".sav" in any ASCII case, as
// the game's own files may be named after a copy from a disc.
bool NamesASave(const std::filesystem::path& name);

// One save of the list.
struct SaveRow {
  std::filesystem::path name;  // the file name
  std::filesystem::path path;  // the folder's path joined with the name
  // As the folder records the entry: a link is described, never followed.
  FolderEntry::Kind kind = FolderEntry::Kind::kFile;
  std::uint64_t size = 0;
  std::chrono::system_clock::time_point modified;
  // What the file holds, or why it cannot be read (its party and money for kRead only).
  SaveContent content;
  PartySummary summary;  // of content.party, for kRead
  // How many backups of it ListBackups would offer once it is open (BackupsAmong of its size).
  std::size_t backups = 0;
  bool newest = false;  // the regular file the folder records as changed last
  bool open = false;    // the open save

  // Whether the list may open it: it was read as a save.
  bool CanOpen() const { return content.reading == SaveReading::kRead; }
};

struct SaveList {
  // False when the folder could not be listed; there are no rows then.
  bool listed = false;
  std::vector<SaveRow> rows;

  // The row marked newest; nullopt when no row is a regular file.
  std::optional<std::size_t> Newest() const;
};

// The saves of the folder of `openSave` (its parent folder; the current one when it has none):
// every entry whose name ends in ".sav" in any ASCII case, whatever its kind, ordered by the
// first number in its name (save2 before save10; names without a number after those with one),
// then by name. Each row has the entry's kind, size and time as the folder records them, and:
// - for a folder, a link or another kind of entry, that reading (ReadingOfKind), nothing read;
// - for a file shorter than kShortestSave or larger than kLargestListedSave, kTooShort or
//   kTooLarge by the recorded size, nothing read;
// - for any other file its content as ReadSaveFile reads it (calling `pump`), unless `previous`
//   (the list this call follows) has a row of the same name, kind, size and time that was read
//   or judged without a read: that row's content is taken over, so each file is read once per
//   change. A file whose read failed (kGone, kLocked, kUnreadable) is tried again.
// backups counts the backups beside it (BackupsAmong of the row's size), from the same listing.
// newest marks the regular file of the latest time, the first in list order among equal times;
// open marks the row named as `openSave`. Nothing is written. A folder that cannot be listed
// gives listed false and no rows.
SaveList ListSaves(FileAccess& files, const std::filesystem::path& openSave,
                   const SaveList& previous = {}, const codec::EventPump& pump = {});

// For the path line's "游戏刚存到": the row of `now` that the game saved to since `before`, a list
// of the same folder made earlier while the same save was open. That is the newest row of `now`
// when it is not the open one and its time is later than that of the newest row of `before` (or
// `before` has none). nullopt otherwise: the open save is the newest, nothing was saved since, or
// the newest is only older files left after the newer ones went.
std::optional<std::size_t> SavedElsewhere(const SaveList& before, const SaveList& now);

}  // namespace gamedata
