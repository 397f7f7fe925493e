#pragma once

// Following the game: the open save read again after another program (the game) wrote it, with
// the catalogue as it was, and what the window shows when the user's unwritten choices are laid
// over the new content.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include "codec/event_pump.h"
#include "gamedata/apply_changes.h"
#include "gamedata/character.h"
#include "gamedata/editor_state.h"
#include "gamedata/file_access.h"
#include "gamedata/save_file.h"

namespace gamedata {

enum class ReloadOutcome {
  // The new content is loaded: the character looked up was found in it (or none was asked for).
  kReloaded,
  // The new content is loaded, but no longer holds the character looked up: recordHex is empty.
  kCharacterGone,
  // The file at savePath is the one loaded and holds exactly saveBytes: nothing was changed.
  kUnchanged,
  // No save to follow: none was opened successfully, or an open that a handler run by the pump
  // completed owns the state now. The state is as it was.
  kNoSaveOpen,
  // Refusals: the state keeps what it held, but its status is no longer Current, so no write
  // goes to the file until it is loaded again.
  kSaveGone,        // nothing is at savePath (or its folder cannot be listed)
  kSaveIsFolder,    // a folder is there
  kSaveIsLink,      // a link is there (on Windows any reparse point): never followed
  kSaveNotAFile,    // a pipe, a device or a socket is there
  kSaveUnreadable,  // a regular file is there that cannot be read (also one held locked)
  kSaveTooShort,    // the file has fewer than kShortestSave bytes
  kSaveTooLarge,    // the file is larger than kMaxFileBytes
};

struct ReloadResult {
  ReloadOutcome outcome = ReloadOutcome::kNoSaveOpen;
  // For kReloaded with a character looked up: the character as the new content holds it.
  std::optional<CharacterView> view;

  // True when the state now holds the new content: kReloaded and kCharacterGone.
  bool Loaded() const {
    return outcome == ReloadOutcome::kReloaded || outcome == ReloadOutcome::kCharacterGone;
  }
};

// Reads the save at state.savePath again, a regular file at that path itself only (a link there
// is refused, not followed), and looks up entry `listedCharacter` of the character list in it as
// FindListedCharacter does (nullopt for none; an index outside the list is never found). Only
// after a successful open (kNoSaveOpen otherwise); also while
// the status is not Current, as after an earlier refusal or a write that left the file in doubt.
// On success saveBytes, saveIdentity and saveHex become the new content's, the status Current
// again (ReadAgain: a doubt stays), the backup record is cleared (the next write backs the new
// content up first) and recordHex becomes the character's record in it, or empty when it is not
// there; savePath and itemCodes stay. The same file holding exactly saveBytes while the status is
// Current is kUnchanged and touches nothing. A refusal (kSaveGone to kSaveTooLarge) makes the
// status Unread and changes nothing else. `pump` runs during the conversion of the new content,
// before the state is touched.
[[nodiscard]] ReloadResult ReloadSave(EditorState& state,
                                      std::optional<std::size_t> listedCharacter,
                                      const codec::EventPump& pump = {});

// True when the state holds a current save (Current(status)) and the regular file at savePath
// (a link there is not followed) is the file loaded, holding exactly saveBytes. False when
// anything differs, or the file cannot be read.
bool FileHoldsLoadedSave(const EditorState& state);

// What the window shows for a character just found: in each item slot the entry of the item
// number (number - 1; none for 0 or for a number beyond the `entries` entries) and that number,
// the money in decimal digits and the character's own values. It is the base ChangesSince
// tells the user's changes from, so an entry picked in a slot whose number has none is always
// a change.
ShownValues ShownFor(const CharacterView& view, std::size_t entries);

// The money as the window shows what the save holds: its decimal digits.
std::string MoneyText(std::uint32_t money);

// What the window shows when the user's unwritten `changes` are laid over `shown`: each item
// slot, the money text and each of the character's own values that `changes` sets takes that
// value; the rest, and the item numbers the slots hold, are as shown. ChangesSince from `shown` to
// the result gives `changes` back, less the values that equal what is shown.
ShownValues WithChanges(ShownValues shown, const Changes& changes);

}  // namespace gamedata
