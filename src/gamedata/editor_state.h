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

// Everything the editor knows between events. The program owns exactly one; the operations of
// this library take it by reference and the window reads only `savePath`, `files` and
// `virtualStore`.
struct EditorState {
  // The path of the last successful open; an open that stops leaves it (and every other field)
  // as it was.
  std::filesystem::path savePath;
  // The save as last read.
  Bytes saveBytes;
  // The file the save was read from at the last successful open: a write goes only to that
  // file, never to another one put at savePath since.
  FileIdentity saveIdentity;
  // HexText of the save; see saveHexCurrent for when it matches saveBytes.
  HexText saveHex;
  // One ItemCode per item-list entry, in list order: the 200 of the catalogue of the last
  // successful open.
  std::vector<HexText> itemCodes;
  // HexText of the record of the last character found; empty until one is found.
  HexText recordHex;
  // The save while ApplyChanges rewrites it; null otherwise.
  std::unique_ptr<WritableFile> saveFile;

  // True only after a successful open or write: saveHex is then the HexText of saveBytes, and
  // saveBytes were read from savePath. A reload that finds no save to read, and a write of
  // the editor's own left in doubt, clear it, so no write goes to a file whose content is not
  // known.
  bool saveHexCurrent = false;
  // True from the first successful open on: itemCodes is then the catalogue of the
  // game of the save at savePath, so the save may be read again however it changed since, also
  // while saveHexCurrent is false.
  bool saveOpened = false;
  // True when the editor's own write left the file in doubt (kWriteFailed, kVerifyFailed,
  // kWrittenNotReloaded): whatever the file holds is not known to be what was meant, so no
  // change of the user's is written onto it (ApplyChanges refuses), even after the save was read
  // again. A backup may still be restored. Cleared by a successful open and by a write that
  // was verified (a restore).
  bool ownWriteInDoubt = false;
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
