#pragma once

// How a cell of the party table is edited: with the control its value has in the main window and
// in 修改属性 (a NumberBox within the field's range, a line edit for the nickname, an
// ItemListBox found by typing), the value handed to the table, which decides what changes.

#include <QStyledItemDelegate>
#include <array>

#include "gamedata/party.h"

namespace ui {

class PartyDialog;

// Each editor is filled once, with the value on show: a game save shown meanwhile does not take
// what is typed away, and a cell left with the value it was filled with takes nothing (only
// Ctrl+Return takes such a value, into the selection). Return takes the value into its cell,
// Ctrl+Return into every selected cell of its column, Tab leaves the table for its buttons, Esc
// leaves the cell as it was. A number beyond the field's maximum is taken by none of these keys:
// its editor stays open, saying the range (NumberBox). In an item list, while its matches are open,
// they decide what Return and Esc do, and the match chosen with Ctrl+Return goes into the
// selection.
class PartyDelegate : public QStyledItemDelegate {
 public:
  explicit PartyDelegate(PartyDialog& dialog);

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model,
                    const QModelIndex& index) const override;
  // The cell's text whole, and in a column of numbers at least the width its number box needs
  // to show the field's largest number beside its arrows, so that a number being typed is
  // readable whole too.
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 protected:
  bool eventFilter(QObject* object, QEvent* event) override;

 private:
  void FillEditor(QWidget* editor, const QModelIndex& index) const;
  // Hands the editor's value to the table (into the selection with `toSelection`) and closes it.
  void Finish(QWidget* editor, bool toSelection) const;

  PartyDialog& dialog_;
  // The width of each column's number box (sizeHint), once known; 0 before, and in the other
  // columns.
  mutable std::array<int, gamedata::kPartyColumnCount> numberWidths_{};
};

}  // namespace ui
