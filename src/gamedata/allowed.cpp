#include "gamedata/allowed.h"

namespace gamedata {

Allowed AllowedNow(SaveStatus status, const WindowFacts& facts) {
  const bool read = Current(status);
  const bool writable = status == SaveStatus::kCurrent;
  Allowed allowed;
  allowed.write = writable && !facts.busy;
  allowed.restore = read && !facts.busy;
  allowed.attributes = writable && facts.characterOnShow && !facts.busy;
  allowed.party = read && !facts.busy && !facts.tableOpen;
  allowed.pick = read;
  allowed.tableEdits = writable;
  allowed.saves = status != SaveStatus::kNone && !facts.busy && !facts.listOpen;
  return allowed;
}

}  // namespace gamedata
