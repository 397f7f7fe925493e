#include "gamedata/allowed.h"

namespace gamedata {

SaveStatus StatusOf(const EditorState& state) {
  if (!state.saveOpened) return SaveStatus::kNone;
  if (state.ownWriteInDoubt) {
    return state.saveHexCurrent ? SaveStatus::kOwnWriteInDoubt : SaveStatus::kOwnWriteInDoubtUnread;
  }
  return state.saveHexCurrent ? SaveStatus::kCurrent : SaveStatus::kUnreadableNow;
}

Allowed AllowedNow(SaveStatus status, const WindowFacts& facts) {
  const bool read = status == SaveStatus::kCurrent || status == SaveStatus::kOwnWriteInDoubt;
  const bool writable = status == SaveStatus::kCurrent;
  Allowed allowed;
  allowed.write = writable && !facts.busy;
  allowed.restore = read && !facts.busy;
  allowed.attributes = writable && facts.characterOnShow && !facts.busy;
  allowed.party = read && !facts.busy && !facts.tableOpen;
  allowed.pick = read;
  allowed.tableEdits = writable;
  return allowed;
}

}  // namespace gamedata
