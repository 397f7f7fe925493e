#include "ui/party_delegate.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>
#include <optional>

#include "gamedata/party.h"
#include "ui/controls.h"
#include "ui/gbk_qt.h"
#include "ui/number_box.h"
#include "ui/party_dialog.h"
#include "ui/texts.h"

namespace ui {
namespace {

using gamedata::ColumnKind;
using gamedata::kAttributeFields;
using gamedata::PartyColumnAt;

constexpr const char* kFilled = "partyEditorFilled";
constexpr const char* kEdited = "partyEditorEdited";
constexpr const char* kToSelection = "partyToSelection";
constexpr const char* kEditorOf = "partyEditorOf";

// The editor `object` belongs to: itself, or the item list whose line edit or matches it is.
QWidget* EditorOf(QObject* object) {
  const QVariant owner = object->property(kEditorOf);
  if (owner.isValid()) return qobject_cast<QWidget*>(owner.value<QObject*>());
  return qobject_cast<QWidget*>(object);
}

// What the editor holds: a number, the nickname as typed, an item entry; nothing for an item
// list that selects no entry or a number beyond the field's maximum.
QVariant EditorValue(QWidget* editor) {
  if (auto* box = dynamic_cast<ItemListBox*>(editor)) {
    return box->currentIndex() < 0 ? QVariant() : QVariant(box->currentIndex());
  }
  if (auto* text = dynamic_cast<QLineEdit*>(editor)) return text->text();
  if (auto* number = dynamic_cast<NumberBox*>(editor)) {
    if (number->TooLarge()) return {};
    number->interpretText();
    return number->value();
  }
  return {};
}

}  // namespace

PartyDelegate::PartyDelegate(PartyDialog& dialog) : QStyledItemDelegate(&dialog), dialog_(dialog) {}

QWidget* PartyDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                     const QModelIndex& index) const {
  const gamedata::PartyColumn at = PartyColumnAt(static_cast<std::size_t>(index.column()));
  if (at.kind == ColumnKind::kItem) {
    auto* box = new ItemListBox(parent);
    box->addItems(dialog_.Items());
    SetSearchTexts(*box, dialog_.ItemSearchTexts());
    // Its keys reach the line edit and, while typing, the matches: this delegate sees them
    // there too, before the box.
    for (QObject* part : {static_cast<QObject*>(box->lineEdit()),
                          static_cast<QObject*>(box->completer()->popup())}) {
      part->setProperty(kEditorOf, QVariant::fromValue(static_cast<QObject*>(box)));
      part->installEventFilter(const_cast<PartyDelegate*>(this));
    }
    // An entry chosen (a click, Return on the matches) is taken at once.
    QObject::connect(box, &QComboBox::activated, box,
                     [this, box] { Finish(box, box->property(kToSelection).toBool()); });
    return box;
  }
  if (kAttributeFields[at.index].kind == gamedata::FieldKind::kBig5Text) {
    return new QLineEdit(parent);
  }
  return new NumberBox(parent, at.index);
}

// Filled once: a game save shown while the user types does not take the text away. From then
// on the editor knows whether the user changed what it shows.
void PartyDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  if (editor->property(kFilled).isValid()) return;
  FillEditor(editor, index);
  editor->setProperty(kFilled, true);
  const auto edited = [editor] { editor->setProperty(kEdited, true); };
  if (auto* box = dynamic_cast<ItemListBox*>(editor)) {
    QObject::connect(box, &QComboBox::currentIndexChanged, editor, edited);
  } else if (auto* text = dynamic_cast<QLineEdit*>(editor)) {
    QObject::connect(text, &QLineEdit::textEdited, editor, edited);
  } else if (auto* number = dynamic_cast<NumberBox*>(editor)) {
    QObject::connect(number->Line(), &QLineEdit::textEdited, editor, edited);
  }
}

// Takes what the user typed or chose, compared with the cell's value now (Take passes over a
// value the cell already has): a value typed on purpose is taken also when the game wrote
// meanwhile, and a cell merely left takes nothing back. Ctrl+Return takes the value whatever it
// is.
void PartyDelegate::setModelData(QWidget* editor, QAbstractItemModel*,
                                 const QModelIndex& index) const {
  const QVariant value = EditorValue(editor);
  const bool toSelection = editor->property(kToSelection).toBool();
  editor->setProperty(kToSelection, false);
  if (!value.isValid() || (!toSelection && !editor->property(kEdited).toBool())) return;
  dialog_.Take(index.row(), index.column(), value, toSelection);
}

// Ctrl+Return takes the value into every selected cell of the column; Tab leaves the table,
// the value taken. In an item list the line edit and the matches are watched as well: while the
// matches are open, they decide what Return and Esc do.
bool PartyDelegate::eventFilter(QObject* object, QEvent* event) {
  QWidget* editor = EditorOf(object);
  if (editor != nullptr && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
    if (auto* number = dynamic_cast<NumberBox*>(editor);
        number != nullptr && number->TooLarge() && (enter || tab)) {
      // Nothing to take until the number fits: the editor stays, saying the field's range.
      number->SayTooLarge();
      return true;
    }
    auto* box = dynamic_cast<ItemListBox*>(editor);
    const bool matchesOpen = box != nullptr && box->completer()->popup()->isVisible();
    if (enter && key->modifiers().testFlag(Qt::ControlModifier)) {
      if (matchesOpen) {
        // The matches choose, as on Return; the choice then goes into the selection.
        box->setProperty(kToSelection, true);
        return false;
      }
      Finish(editor, true);
      return true;
    }
    if (tab && !matchesOpen) {
      Finish(editor, false);
      dialog_.LeaveTable(key->key() == Qt::Key_Tab);
      return true;
    }
    if (box != nullptr && object != box && !matchesOpen) {
      if (key->key() == Qt::Key_Escape) {
        Q_EMIT const_cast<PartyDelegate*>(this)->closeEditor(box, RevertModelCache);
        return true;
      }
      if (enter && !box->TypedText()) {
        Finish(box, false);
        return true;
      }
    }
  }
  if (object != editor) return false;
  return QStyledItemDelegate::eventFilter(object, event);
}

QSize PartyDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QSize size = QStyledItemDelegate::sizeHint(option, index);
  const auto column = static_cast<std::size_t>(index.column());
  const gamedata::PartyColumn at = PartyColumnAt(column);
  if (at.kind != ColumnKind::kAttribute ||
      kAttributeFields[at.index].kind == gamedata::FieldKind::kBig5Text) {
    return size;
  }
  int& width = numberWidths_[column];
  if (width == 0) {
    NumberBox box(nullptr, at.index);
    box.setFont(option.font);
    width = box.sizeHint().width();
  }
  size.setWidth(std::max(size.width(), width));
  return size;
}

void PartyDelegate::FillEditor(QWidget* editor, const QModelIndex& index) const {
  const auto character = static_cast<std::size_t>(index.row());
  const gamedata::ShownValues shown = dialog_.Choices().Display(character);
  const gamedata::PartyColumn at = PartyColumnAt(static_cast<std::size_t>(index.column()));
  if (auto* box = dynamic_cast<ItemListBox*>(editor)) {
    SelectEntry(*box, shown.itemSelections[at.index]);
    const unsigned number = shown.itemNumbers[at.index];
    box->SetUnlistedText(
        shown.itemSelections[at.index] < 0 && number != 0 ? ItemNotInListText(number) : QString());
  } else if (auto* text = dynamic_cast<QLineEdit*>(editor)) {
    // A nickname refused a moment ago comes back as it was typed, to be corrected, and goes
    // where it was to go.
    const std::optional<PartyDialog::Refused> refused = dialog_.TakeRefusedNickname();
    text->setText(refused ? refused->typed : FromGbk(shown.attributes.nickname));
    if (refused) {
      text->selectAll();
      editor->setProperty(kToSelection, refused->toSelection);
    }
  } else if (auto* number = dynamic_cast<NumberBox*>(editor)) {
    number->setValue(static_cast<int>(shown.attributes.*kAttributeFields[at.index].value));
  }
}

void PartyDelegate::Finish(QWidget* editor, bool toSelection) const {
  editor->setProperty(kToSelection, toSelection);
  auto* self = const_cast<PartyDelegate*>(this);
  Q_EMIT self->commitData(editor);
  Q_EMIT self->closeEditor(editor, QAbstractItemDelegate::NoHint);
}

}  // namespace ui
