#include "ui/character_marks.h"

#include <QComboBox>

#include "ui/texts.h"

namespace ui {

void MarkCharactersInSave(QComboBox& characters, const gamedata::Party& party) {
  // Greyed by colour, not disabled: a disabled entry could no longer be picked.
  const QBrush grey = characters.palette().brush(QPalette::Disabled, QPalette::Text);
  for (int i = 0; i < characters.count() && static_cast<std::size_t>(i) < party.size(); ++i) {
    const bool absent = !party[static_cast<std::size_t>(i)].present;
    characters.setItemData(i, absent ? QVariant(grey) : QVariant(), Qt::ForegroundRole);
    characters.setItemData(i, absent ? QVariant(CharacterAbsentTip()) : QVariant(),
                           Qt::ToolTipRole);
  }
}

}  // namespace ui
