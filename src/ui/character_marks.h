#pragma once

// How the character list shows which of its characters the open save holds.

#include <string_view>

#include "codec/event_pump.h"

class QComboBox;

namespace ui {

// Shows the entries of `characters`, the character list, whose names `saveHex` does not hold
// (as FindListedCharacter would search each entry, by its place) greyed, with the tooltip
// "此存档里没有这个人物", and all others as usual. Entries keep their places and can still be
// picked. Calls `pump` while it reads the save.
void MarkCharactersInSave(QComboBox& characters, std::string_view saveHex,
                          const codec::EventPump& pump);

}  // namespace ui
