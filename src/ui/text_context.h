#pragma once

// What the files of the editor's texts share: their translation context and the few pieces
// both labels and messages are made of. Not for the rest of the window layer.

#include <QCoreApplication>
#include <QString>

namespace ui {

// The translation context of the editor's texts. The source texts are the simplified ones.
struct Texts {
  Q_DECLARE_TR_FUNCTIONS(Texts)
};

QString Text(const char* utf8);
QString Number(unsigned value);
// The label of row `field` of gamedata::kAttributeFields, translated; empty outside the table.
QString FieldLabel(int field);
// 一 to 四 for item slot 0 to 3, as the slots' captions count them; the number from 1 beyond.
QString SlotOrdinal(int slot);

}  // namespace ui
