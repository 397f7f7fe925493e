#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "codec/hex_text.h"
#include "gamedata/file_access.h"
#include "gamedata/virtual_store.h"

namespace gamedata {

using codec::Bytes;
using codec::HexText;

// The open save as far as writing to it goes.
enum class SaveStatus {
  kNone,     // no save was opened successfully yet
  kCurrent,  // the state holds the file at savePath as it is
  // Opened, but the state does not hold the file now: it cannot be read (gone, a folder, too
  // short...), or what was read could not be shown. Nothing is written until it is read again.
  kUnreadableNow,
  // The editor's own write left the file in doubt; it was read again since. No choice of the
  // user's is written onto it; a backup may be put back, which ends the doubt.
  kOwnWriteInDoubt,
  // In doubt, and not read again since (or unreadable now).
  kOwnWriteInDoubtUnread,
};

// Whether the state holds the file as it is (kCurrent, kOwnWriteInDoubt).
constexpr bool Current(SaveStatus status) {
  return status == SaveStatus::kCurrent || status == SaveStatus::kOwnWriteInDoubt;
}
constexpr bool InDoubt(SaveStatus status) {
  return status == SaveStatus::kOwnWriteInDoubt || status == SaveStatus::kOwnWriteInDoubtUnread;
}
// `status` once the file is no longer held, or held again; the doubt, and kNone, stay.
constexpr SaveStatus Unread(SaveStatus status) {
  if (status == SaveStatus::kCurrent) return SaveStatus::kUnreadableNow;
  if (status == SaveStatus::kOwnWriteInDoubt) return SaveStatus::kOwnWriteInDoubtUnread;
  return status;
}
constexpr SaveStatus ReadAgain(SaveStatus status) {
  if (status == SaveStatus::kUnreadableNow) return SaveStatus::kCurrent;
  if (status == SaveStatus::kOwnWriteInDoubtUnread) return SaveStatus::kOwnWriteInDoubt;
  return status;
}

// Everything the editor knows between events. The program owns exactly one; the operations of
// this library take it by reference and change it. The window reads `savePath`, `status`, `files`
// and `virtualStore`, and `saveHex`, `saveBytes` and `recordHex` to hand them to the operations
// (the party read, a backup's length, the nickname 修改属性 opens with); it writes nothing but
// `status` in one place, Unread, when memory ran out before it could show a save a write
// changed.
struct EditorState {
  // The path of the last successful open; an open that stops leaves it (and every other field)
  // as it was.
  std::filesystem::path savePath;
  // The save as last read.
  Bytes saveBytes;
  // The file the save was read from at the last successful open: a write goes only to that
  // file, never to another one put at savePath since.
  FileIdentity saveIdentity;
  // HexText of the save; see status for when it matches saveBytes.
  HexText saveHex;
  // One ItemCode per item-list entry, in list order: the 200 of the catalogue of the last
  // successful open.
  std::vector<HexText> itemCodes;
  // HexText of the record of the last character found; empty until one is found.
  HexText recordHex;
  // The save while ApplyChanges rewrites it; null otherwise.
  std::unique_ptr<WritableFile> saveFile;

  // The open save as far as writing to it goes: one status, the only one the window decides from
  // (AllowedNow). kCurrent and kOwnWriteInDoubt (Current) only after a successful open, write or
  // reload: saveHex is then the HexText of saveBytes, and saveBytes were read from savePath. A
  // reload that finds no save to read takes Current away (Unread), one that reads it gives it
  // back (ReadAgain), so no write goes to a file whose content is not known. Anything but kNone
  // from the first successful open on: itemCodes is then the catalogue of the game of the save
  // at savePath, so the save may be read again however it changed since. The doubt comes from
  // the editor's own write (kWriteFailed, kVerifyFailed, kWrittenNotReloaded): whatever the file
  // holds is not known to be what was meant, so no change of the user's is written onto it
  // (ApplyChanges refuses), even after the save was read again; a backup may still be
  // restored. A successful open and a verified write (a restore) end it.
  SaveStatus status = SaveStatus::kNone;
  // The backup taken of the open save before its first write; empty until then, cleared by
  // every open.
  std::filesystem::path backupPath;
  // Where files are read and written; tests put a fake here.
  FileAccess* files = &SystemFiles();
  // The time a backup's name is given; tests put a clock of their own here.
  std::function<std::chrono::system_clock::time_point()> clock = [] {
    return std::chrono::system_clock::now();
  };
  // Where Windows keeps the copies of files under Program Files; tests put their own here.
  VirtualStoreFolders virtualStore = SystemVirtualStoreFolders();
};

}  // namespace gamedata
