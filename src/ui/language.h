#pragma once

// The language of the editor's texts. The editor speaks Chinese only: in simplified characters,
// its source texts, or in traditional characters, for players whose system speaks traditional
// Chinese. Qt's own texts (the buttons of message boxes, the open dialog) follow in the same
// script. Nothing is stored: the system's preferred languages decide at every start.

#include <QLocale>
#include <QStringList>

namespace ui {

enum class TextScript { kSimplified, kTraditional };

// The script for a list of preferred languages, most preferred first, as
// QLocale::uiLanguages() gives them ("en-US", "zh-TW", "zh-Hant-HK", ...), and the system's
// region. The first Chinese entry of the list decides: traditional for Chinese written in
// traditional characters (zh-TW, zh-HK, zh-MO, or any zh with the Hant script), simplified for
// any other (zh-CN, zh-SG, the Hans script, a bare zh). Where no entry is Chinese (an empty
// list and names Qt does not know included), the region decides: traditional in Taiwan, Hong
// Kong and Macao, simplified anywhere else, AnyTerritory included.
TextScript ScriptForLanguages(const QStringList& languages, QLocale::Territory region);

// Installs into the running application the translations of `script`, replacing those a
// previous call installed: for traditional texts the editor's own and Qt's qtbase_zh_TW, for
// simplified texts only Qt's qtbase_zh_CN (the editor's texts are then its source texts). All
// of them are built into the program. Call it before any text is shown.
void UseTextScript(TextScript script);

// The script UseTextScript last installed; simplified before the first call.
TextScript CurrentTextScript();

// The locale of the editor's texts, for what it writes as a locale does (times): Chinese of
// Taiwan for traditional texts, of China for simplified ones.
QLocale TextLocale();

}  // namespace ui
