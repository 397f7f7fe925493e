#pragma once

// How the character list shows which of its characters the open save holds.

#include "gamedata/party.h"

class QComboBox;

namespace ui {

// Shows the entries of `characters`, the character list, that `party` (gamedata::ReadParty of the
// open save) does not hold greyed, with the tooltip "此存档里没有这个人物", and all others as
// usual. Entries keep their places and can still be picked.
void MarkCharactersInSave(QComboBox& characters, const gamedata::Party& party);

}  // namespace ui
