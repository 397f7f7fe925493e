#include "ui/character_marks.h"

#include <QComboBox>
#include <string>
#include <vector>

#include "gamedata/character_presence.h"
#include "ui/gbk_qt.h"
#include "ui/texts.h"

namespace ui {

void MarkCharactersInSave(QComboBox& characters, std::string_view saveHex,
                          const codec::EventPump& pump) {
  std::vector<std::string> names;
  for (int i = 0; i < characters.count(); ++i) names.push_back(ToGbk(characters.itemText(i)));
  const std::vector<bool> present = gamedata::PresentCharacters(saveHex, names, pump);
  // Greyed by colour, not disabled: a disabled entry could no longer be picked.
  const QBrush grey = characters.palette().brush(QPalette::Disabled, QPalette::Text);
  for (int i = 0; i < characters.count(); ++i) {
    const bool absent = !present[static_cast<std::size_t>(i)];
    characters.setItemData(i, absent ? QVariant(grey) : QVariant(), Qt::ForegroundRole);
    characters.setItemData(i, absent ? QVariant(CharacterAbsentTip()) : QVariant(),
                           Qt::ToolTipRole);
  }
}

}  // namespace ui
