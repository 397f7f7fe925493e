#include "ui/character_marks.h"

#include <QComboBox>
#include <vector>

#include "gamedata/character_presence.h"
#include "ui/texts.h"

namespace ui {

void MarkCharactersInSave(QComboBox& characters, std::string_view saveHex,
                          const codec::EventPump& pump) {
  const std::vector<bool> present = gamedata::PresentListedCharacters(saveHex, pump);
  // Greyed by colour, not disabled: a disabled entry could no longer be picked.
  const QBrush grey = characters.palette().brush(QPalette::Disabled, QPalette::Text);
  for (int i = 0; i < characters.count() && static_cast<std::size_t>(i) < present.size(); ++i) {
    const bool absent = !present[static_cast<std::size_t>(i)];
    characters.setItemData(i, absent ? QVariant(grey) : QVariant(), Qt::ForegroundRole);
    characters.setItemData(i, absent ? QVariant(CharacterAbsentTip()) : QVariant(),
                           Qt::ToolTipRole);
  }
}

}  // namespace ui
