#pragma once

// ApplyChanges: puts chosen catalogue items into the four inventory slots of the character
// last found and a new amount of money into the save, rewriting the save file in place.

#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "codec/event_pump.h"
#include "gamedata/editor_state.h"

namespace gamedata {

enum class WriteOutcome {
  kWritten,
  // Refusals: nothing was written and the state is unchanged.
  kNegativeMoney,      // the money text reads as a negative 32-bit number
  kBadItemCode,        // a selected entry has no item code of exactly 20 characters
  kSlotOutsideRecord,  // a slot to be written does not lie wholly inside recordHex
  kNoCurrentSave,      // no save was opened successfully since the last failed open
  kSaveChangedOnDisk,  // the file no longer holds what was loaded (or cannot be read)
  kSaveTooShort,       // the save is too short to hold the money field (31 bytes)
  kLengthMismatch,     // the bytes to write would not have the file's length
  kBackupFailed,       // the backup before the first write could not be made
  // Failures: the save could not be written as intended.
  kOpenFailed,           // the file could not be opened for writing; nothing was written
  kWriteFailedRestored,  // writing failed part-way; the original bytes were written back
  kWriteFailed,          // writing failed and the original bytes could not be restored
  kVerifyFailed,         // written, but reading it back did not give the bytes written
};

struct ApplyResult {
  WriteOutcome outcome = WriteOutcome::kWritten;
  // For kBadItemCode and kSlotOutsideRecord: which item slot, 0 to 3.
  int slot = -1;
  // False when recordHex was not found in the save, so only the money was written.
  bool recordPatched = false;
  // The backup taken before the first write of this save, if any.
  std::filesystem::path backupPath;

  bool Written() const { return outcome == WriteOutcome::kWritten; }
};

// Reads a money text (GBK) as the game's money: full-width digits, signs and spaces count as
// their ASCII forms; leading white space and one sign are skipped; then decimal digits up to
// the first other character, accumulated modulo 2^32 and read as signed 32-bit. No digits: 0.
std::int32_t ReadMoneyText(std::string_view moneyText);

// itemSelections: for items 1 to 4, -1 to leave the slot alone or the index of the chosen
// entry in state.itemCodes. moneyText: the money box's text (GBK).
// Writes the save at savePath in place with exactly its length, after checking that every
// refusal above does not apply and that the file still holds saveBytes, and after making a
// backup next to it before the first write since it was opened. Then reloads saveBytes and
// saveHex from the file. recordHex and itemCodes never change.
// Refusals are checked in this order: money, item codes, slots, current save, length, file on
// disk, backup; each leaves the state as it was. A load that a handler run by `pump` completes
// meanwhile is refused as kNoCurrentSave. recordPatched is false
// when recordHex does not occur in saveHex on a byte boundary: only the money is written then.
// After kWriteFailed and kVerifyFailed, saveHexCurrent is false, so writes stay refused until
// the next successful open; saveFile is null again whenever this returns.
[[nodiscard]] ApplyResult ApplyChanges(EditorState& state, std::array<int, 4> itemSelections,
                                       std::string_view moneyText,
                                       const codec::EventPump& pump = {});

// The backup name for `savePath` at `when`: "<file name>.<yyyyMMdd-HHmmss>.bak" beside it, in
// local time; attempt n > 0 adds "-n" after the time, for when that name is taken.
std::filesystem::path BackupPathFor(const std::filesystem::path& savePath,
                                    std::chrono::system_clock::time_point when, int attempt);

}  // namespace gamedata
