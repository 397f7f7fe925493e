#pragma once

// The backups the editor makes of a save before rewriting it, named
// "<save file name>.<yyyyMMdd-HHmmss>[-n].bak" beside the save (BackupPathFor), and putting one
// of them back into the save.

#include <chrono>
#include <compare>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

#include "codec/event_pump.h"
#include "gamedata/editor_state.h"
#include "gamedata/write_save.h"

namespace gamedata {

// When a backup was made, as its name tells it (local time), and the n of "-n" (0 without),
// which counts the backups made within one second. Orders from the earliest to the latest.
struct BackupStamp {
  int year = 0;
  int month = 0;
  int day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int attempt = 0;

  friend auto operator<=>(const BackupStamp&, const BackupStamp&) = default;
};

// The stamp of `fileName` (a last path component) when it names a backup of the save whose
// file name is `saveFileName`, exactly as BackupPathFor writes it: the save's name, ".", eight
// and six digits of a real date and time joined by "-", optionally "-" and a number from 1
// without leading zeros, and ".bak". nullopt for every other name, also for a backup of
// another save whose name begins like this one's.
std::optional<BackupStamp> ParseBackupName(const std::filesystem::path& saveFileName,
                                           const std::filesystem::path& fileName);

struct BackupFile {
  std::filesystem::path path;
  BackupStamp stamp;
  std::uint64_t size = 0;                          // in bytes
  std::chrono::system_clock::time_point modified;  // when its content was last changed
};

// The backups of the save at `savePath` in its folder that a restore could put back, newest
// first (see the .cpp for the order): the regular files named as ParseBackupName reads, of
// `saveSize` bytes. Links, folders, pipes and devices so named are left out, as are backups of
// another length, which a restore would refuse. Name, kind, size and time come from the
// folder's entries alone: no backup is opened or read. A folder that cannot be listed gives
// none.
std::vector<BackupFile> ListBackups(FileAccess& files, const std::filesystem::path& savePath,
                                    std::uint64_t saveSize);

// ListBackups among `entries`, the entries of the save's folder as ListEntries gives them: for
// callers that list the folder once for many saves.
std::vector<BackupFile> BackupsAmong(std::span<const FolderEntry> entries,
                                     const std::filesystem::path& savePath, std::uint64_t saveSize);

// The file name of the save that `fileName` names a backup of, as ParseBackupName reads it;
// nullopt when it names no backup. Lets a folder's backups be sorted to their saves in one pass.
std::optional<std::filesystem::path> BackedUpName(const std::filesystem::path& fileName);

enum class RestoreProblem {
  kNone,
  kBackupUnreadable,  // the backup cannot be read (gone, no permission, locked, a folder, a
                      // link)
  kLengthDiffers,     // the backup's length is not the loaded save's
};

struct RestoreResult {
  RestoreProblem problem = RestoreProblem::kNone;
  std::uint64_t backupSize = 0;  // for kLengthDiffers
  // For kNone, what the write road did; its backupPath is the backup of the content replaced.
  WriteResult write;

  bool Restored() const { return problem == RestoreProblem::kNone && write.Written(); }
  // True when the save now holds the backup's bytes, reloaded or not.
  bool SaveChanged() const { return problem == RestoreProblem::kNone && write.SaveChanged(); }
};

// Writes the content of the backup at `backup` over the open save through WriteSaveInPlace,
// which first backs up the current content under a new name (BackupRule::kEveryWrite), so the
// restore can be undone in turn, and afterwards reloads the save. Only the chosen backup is
// read, and only when it is still a regular file itself, not a link (on Windows no reparse
// point) to one. Refused before anything is written or backed up: a backup that cannot be
// read so, one whose length differs from the loaded save's (a save is only ever rewritten at
// its own length; one above kMaxFileBytes is not read at all); then the write road's refusals
// and failures, as for a write. Memory running out while the backup is read is kNone with the
// write's outcome kOutOfMemory, nothing written; within the write road as WriteSaveInPlace says.
[[nodiscard]] RestoreResult RestoreBackup(EditorState& state, const std::filesystem::path& backup,
                                          const codec::EventPump& pump = {});

}  // namespace gamedata
