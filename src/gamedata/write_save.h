#pragma once

// The one road by which the editor rewrites a save: through a single open handle it checks
// that the file is still the one loaded, backs it up, writes, flushes and reads it back.

#include <chrono>
#include <filesystem>
#include <vector>

#include "codec/event_pump.h"
#include "gamedata/editor_state.h"

namespace gamedata {

enum class WriteOutcome {
  kWritten,
  // Refusals: nothing was written and the state is unchanged.
  kNothingToChange,         // no slot to write and no money
  kMoneyNotANumber,         // the money text holds no digit
  kNegativeMoney,           // the money text is a negative number
  kMoneyTooLarge,           // the money text's value is above 4294967295
  kBadItemCode,             // a selected entry has no item code of exactly 20 characters
  kNoCurrentSave,           // no save was opened successfully since the last failed open
  kOwnWriteInDoubt,         // an earlier write of the editor's left the file in doubt
  kRecordNotInSave,         // recordHex is empty or does not occur in the save now loaded
  kSlotOutsideRecord,       // a slot to be written does not lie wholly inside recordHex
  kBadAttribute,            // an attribute value its field cannot hold
  kAttributeOutsideRecord,  // an attribute field to be written does not lie wholly inside
                            // recordHex
  kSaveTooShort,            // the save is too short to hold the money field (31 bytes)
  kLengthMismatch,          // the bytes to write would not have the save's length, or the loaded
                            // text and bytes disagree
  kOpenFailed,              // the file could not be opened for writing (read-only, missing)
  kSaveReplaced,            // another file is at savePath now than the one that was opened
  kSaveChangedOnDisk,       // the file no longer holds what was loaded (or cannot be read)
  kBackupFailed,            // the backup before the write could not be made
  kOutOfMemory,             // memory ran out before anything was written
  // Failures: the save could not be written as intended.
  kWriteFailedRestored,  // writing failed part-way; the original bytes were written back
  kWriteFailed,          // writing failed and the original bytes could not be restored, or
                         // memory ran out while writing
  kVerifyFailed,         // written, but reading it back did not give the bytes written
  kWrittenNotReloaded,   // written whole and flushed, but memory ran out before the file was
                         // read back and loaded again: the state no longer holds the save
};

struct WriteResult {
  WriteOutcome outcome = WriteOutcome::kWritten;
  // For kBadItemCode and kSlotOutsideRecord: which item slot, 0 to 3.
  int slot = -1;
  // For kBadAttribute and kAttributeOutsideRecord: which field, a row of kAttributeFields.
  int field = -1;
  // For the refusals of one character's values or record (kBadAttribute, kBadItemCode,
  // kRecordNotInSave, kSlotOutsideRecord, kAttributeOutsideRecord) in a write of the party's
  // changes: which entry of the character list; -1 otherwise.
  int character = -1;
  // The backup of this save that the editor holds, if any, and whether this write made it.
  std::filesystem::path backupPath;
  bool madeBackup = false;

  bool Written() const { return outcome == WriteOutcome::kWritten; }
  // True when the save now holds the bytes asked for: kWritten and kWrittenNotReloaded.
  bool SaveChanged() const {
    return outcome == WriteOutcome::kWritten || outcome == WriteOutcome::kWrittenNotReloaded;
  }
  // True when writing began: the save holds the new bytes, or bytes in doubt (kWriteFailed,
  // kVerifyFailed). Otherwise it holds what it held before.
  bool SaveTouched() const {
    return SaveChanged() || outcome == WriteOutcome::kWriteFailed ||
           outcome == WriteOutcome::kVerifyFailed;
  }
};

// When the road makes a backup: before the first write since the save was opened, or before
// every write (a restore, which must itself be undoable).
enum class BackupRule { kFirstWriteSinceOpen, kEveryWrite };

// Bytes to put into the save at `offset`, in place of as many of its own.
struct SavePatch {
  std::size_t offset = 0;
  Bytes bytes;
};

// Rewrites the save at state.savePath in place: saveBytes with `patches` laid over them in
// order (a later patch wins where two overlap), as many bytes as the save holds. Through one
// handle, in this order: open the existing file for update (kOpenFailed), check that it is the
// file opened at the last OpenSave (kSaveReplaced) and that it holds saveBytes
// (kSaveChangedOnDisk), make the backup the rule asks for of that content, named at the time
// state.clock tells (kBackupFailed), check the content once more (kSaveChangedOnDisk: the game
// may have written meanwhile), write the whole save from the first byte, flush, read back, close.
// Refused before all of that: no current save (kNoCurrentSave: the status is not Current), a patch
// reaching past the save's end or a saveHex that is not the text of saveBytes (kLengthMismatch). A
// refusal writes nothing and leaves the state as it was, except that the backup made before a late
// refusal is kept and recorded. A write that fails part-way puts the original bytes back through
// the same handle and checks them (kWriteFailedRestored), or says it could not (kWriteFailed).
// After a write, saveBytes and saveHex hold what the file was read back as: when that is what was
// written, the text is mended where the patches lie, without converting the save again, if they
// hold at most kMendedBytes; otherwise the save is converted again, calling `pump`. After
// kWriteFailed, kVerifyFailed and kWrittenNotReloaded the status is kOwnWriteInDoubtUnread: writes
// stay refused until the next successful open, also once the save was read again
// (kOwnWriteInDoubt); a verified write makes it kCurrent. A load that a handler run by `pump`
// completes during that conversion keeps the state it set. saveFile holds the handle only while
// this runs. The patches are the only copy made of what changes: the save is patched in its
// place in saveBytes, so a write needs no second copy of the save. Memory running out is an
// outcome like the others, told by how far the road got: before the write kOutOfMemory (a
// refusal), while writing kWriteFailed, after it kWrittenNotReloaded; std::bad_alloc never
// leaves this function.
[[nodiscard]] WriteResult WriteSaveInPlace(EditorState& state, std::vector<SavePatch> patches,
                                           BackupRule rule, const codec::EventPump& pump = {});

// The most bytes of patches whose text is mended in place after a write (no conversion of the
// save, and so no events in between): far more than all sixteen characters' records.
inline constexpr std::size_t kMendedBytes = 64 * 1024;

// The backup name for `savePath` at `when`: "<file name>.<yyyyMMdd-HHmmss>.bak" beside it, in
// local time; attempt n > 0 adds "-n" after the time, for when that name is taken.
std::filesystem::path BackupPathFor(const std::filesystem::path& savePath,
                                    std::chrono::system_clock::time_point when, int attempt);

}  // namespace gamedata
