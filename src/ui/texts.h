#pragma once

// The editor's own texts. Nothing here needs a window. Multi-line texts separate their lines
// with "\r\n" and end without one; Qt labels and message boxes break lines there as at "\n".

#include <QString>
#include <QStringList>
#include <array>
#include <string>

#include "gamedata/apply_changes.h"
#include "gamedata/character.h"
#include "gamedata/open_save.h"

namespace ui {

QString WindowCaption();
QString MessageTitle();

// The sixteen entries of the character list, in list order.
const QStringList& CharacterNames();

// The attribute labels of a found character, and what they show when none was found.
QString AttributeText(const gamedata::CharacterView& view);
QString AttributeText2(const gamedata::CharacterView& view);
QString AttributeTemplate();
QString AttributeTemplate2();

// The last 9 bytes of the GBK form of a save path (all of it when shorter), as the path label
// shows them. A cut inside a double-byte character shows as "?".
QString PathLabelText(const QString& savePath);

QString NoCharacterSelectedMessage();
QString CharacterNotFoundMessage();
// The tooltip of a character list entry that the open save does not hold.
QString CharacterAbsentTip();
QString WrittenMessage();

// What an open that stopped says, naming what was missing or unreadable. Empty for an open
// that succeeded.
QString OpenProblemMessage(const gamedata::OpenSaveResult& result, const QString& savePath);

// What the modify button reports after ApplyChanges.
QString WriteResultMessage(const gamedata::WriteResult& result);

// Shown when a handler ran out of memory and stopped without changing anything.
QString OutOfMemoryMessage();

// Shown instead of the window when the Chinese script tables cannot be loaded.
QString TablesMissingMessage(const std::string& detail);

// The texts of the menu items "核心物品介绍" and "关于".
QString CoreItemsText();
QString AboutText();

}  // namespace ui
