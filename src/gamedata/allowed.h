#pragma once

// What the editor allows now: one decision, from the status of the open save and a few facts of
// the window, that the window and the party table both apply.

#include "gamedata/editor_state.h"

namespace gamedata {

// What the window knows besides the save.
struct WindowFacts {
  bool busy = false;             // a handler runs
  bool characterOnShow = false;  // a character was found and is on show
  bool tableOpen = false;        // the party table is open
  bool listOpen = false;         // 存档一览 is open
};

struct Allowed {
  bool write = false;       // 修改, in the window and in the party table
  bool restore = false;     // 恢复备份
  bool attributes = false;  // 修改属性
  bool party = false;       // 队伍一览
  bool pick = false;        // a pick in the character list (one arriving while busy is put back)
  bool tableEdits = false;  // a change of the party table's cells (while busy too: it goes into
                            // the choices, which the running handler never overwrites)
  bool saves = false;       // 存档一览
  friend bool operator==(const Allowed&, const Allowed&) = default;
};

// 修改 needs a current save and no handler running; 恢复备份 and 队伍一览 a save read (also in
// doubt: a restore ends the doubt, and the table shows the save), no handler running, and 队伍一览
// no table open; 修改属性 and the table's cells what a choice needs to be written some day: a
// current save not in doubt, 修改属性 besides a character on show and no handler running. A pick
// needs a save read. 存档一览 needs a save opened, read now or not (its folder is listed, not the
// save), no handler running and the list not open.
Allowed AllowedNow(SaveStatus status, const WindowFacts& facts);

}  // namespace gamedata
