#include "ui/party_dialog.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTimer>
#include <algorithm>
#include <optional>

#include "gamedata/nickname.h"
#include "ui/controls.h"
#include "ui/gbk_qt.h"
#include "ui/language.h"
#include "ui/messages.h"
#include "ui/multi_line_label.h"
#include "ui/party_delegate.h"
#include "ui/prompts.h"
#include "ui/texts.h"

namespace ui {
namespace {

using gamedata::ColumnKind;
using gamedata::kAttributeFields;
using gamedata::PartyColumnAt;

// The table: Return edits the current cell instead of reaching the dialog's default button.
class PartyTable : public QTableWidget {
 public:
  using QTableWidget::QTableWidget;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && state() != EditingState) {
      if (currentIndex().isValid()) edit(currentIndex());
      event->accept();
      return;
    }
    QTableWidget::keyPressEvent(event);
  }
};

// The text of an item number as the item lists show it: its entry, or the number.
QString ItemText(const QStringList& items, int entry, unsigned number) {
  if (entry >= 0 && entry < items.size()) return items[entry];
  return number == 0 ? QString() : ItemNotInListText(number);
}

}  // namespace

PartyDialog::PartyDialog(gamedata::PartyChoices& choices, const QStringList& items,
                         const QStringList& itemSearchTexts, Prompts& prompts, QWidget* parent)
    : QDialog(parent),
      choices_(choices),
      items_(items),
      itemSearchTexts_(itemSearchTexts),
      prompts_(prompts) {
  setWindowTitle(PartyTitle());
  setSizeGripEnabled(true);
  table_ = new PartyTable(static_cast<int>(gamedata::kPartySize),
                          static_cast<int>(gamedata::kPartyColumnCount), this);
  table_->setObjectName(QStringLiteral("表格_队伍"));
  table_->setHorizontalHeaderLabels(PartyColumnTexts());
  for (int column = 0; column < table_->columnCount(); ++column) {
    table_->horizontalHeaderItem(column)->setToolTip(
        PartyColumnTip(static_cast<std::size_t>(column)));
  }
  table_->setVerticalHeaderLabels(CharacterListNames());
  table_->setItemDelegate(new PartyDelegate(*this));
  table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  table_->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::DoubleClicked);
  // Tab leaves the table, to 修改 and 关闭.
  table_->setTabKeyNavigation(false);
  table_->setWordWrap(false);
  // Scrolled by pixels, a table that fits its rows exactly needs no scroll bar.
  table_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  table_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);

  setTo_ = new QAction(SetToText(), table_);
  setToMaximum_ = new QAction(SetToMaximumText(), table_);
  fillUp_ = new QAction(FillUpText(), table_);
  auto* undo = new QAction(UndoText(), table_);
  undo->setShortcut(QKeySequence::Undo);
  undo->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  table_->addActions({setTo_, setToMaximum_, fillUp_, undo});
  table_->setContextMenuPolicy(Qt::ActionsContextMenu);
  connect(setTo_, &QAction::triggered, this, &PartyDialog::SetTo);
  connect(setToMaximum_, &QAction::triggered, this, &PartyDialog::SetToMaximum);
  connect(fillUp_, &QAction::triggered, this, &PartyDialog::FillUp);
  connect(undo, &QAction::triggered, this, &PartyDialog::Undo);
  connect(table_, &QTableWidget::currentCellChanged, this, &PartyDialog::EnableCommands);
  connect(table_, &QTableWidget::itemSelectionChanged, this, &PartyDialog::EnableCommands);

  modify_ = new QPushButton(ModifyButtonText(), this);
  modify_->setObjectName(QStringLiteral("按钮_修改"));
  connect(modify_, &QPushButton::clicked, this, &PartyDialog::writeAsked);
  LayOutWithClose(*this, {table_}, *modify_);

  ShowChoices();
  for (std::size_t character = 0; character < gamedata::kPartySize; ++character) {
    if (choices_.Member(character).present) {
      table_->setCurrentCell(static_cast<int>(character), 0);
      break;
    }
  }
  table_->setFocus();
  EnableCommands();
}

void PartyDialog::ShowChoices() {
  const QStringList names = CharacterListNames();
  const QBrush grey = palette().brush(QPalette::Disabled, QPalette::Text);
  const QBrush marked(MultiLineLabel::kMarkedColour);
  for (std::size_t character = 0; character < gamedata::kPartySize; ++character) {
    const gamedata::PartyMember& member = choices_.Member(character);
    const gamedata::ShownValues shown = choices_.Display(character);
    const int row = static_cast<int>(character);
    QTableWidgetItem* header = table_->verticalHeaderItem(row);
    header->setForeground(member.present ? QBrush() : grey);
    header->setToolTip(member.present ? QString() : CharacterAbsentTip());
    for (std::size_t column = 0; column < gamedata::kPartyColumnCount; ++column) {
      const gamedata::PartyColumn at = PartyColumnAt(column);
      QString text;
      QString tip;
      bool held = true;
      switch (at.kind) {
        case ColumnKind::kAttribute: {
          const gamedata::RecordField& field = kAttributeFields[at.index];
          held = gamedata::FieldInRecord(field, member.recordBytes);
          if (field.kind == gamedata::FieldKind::kBig5Text) {
            text = FromGbk(shown.attributes.nickname);
            if (choices_.Changed(character, column)) ShowWritten(member, text, tip);
          } else {
            text = QString::number(shown.attributes.*field.value);
          }
          if (!held) tip = AbsentFieldsTip(member.recordBytes);
          break;
        }
        case ColumnKind::kEquipment: {
          held = gamedata::SlotInRecord(at.index, member.recordBytes);
          const unsigned number = member.view.slotItemNumbers[at.index];
          text = ItemText(items_, static_cast<int>(number) - 1, number);
          if (!held) tip = AbsentSlotTip();
          break;
        }
        case ColumnKind::kItem:
          held = gamedata::SlotInRecord(gamedata::kFirstItemSlot + at.index, member.recordBytes);
          text = ItemText(items_, shown.itemSelections[at.index], shown.itemNumbers[at.index]);
          if (!held) tip = AbsentSlotTip();
          break;
      }
      if (!held) text = AbsentValueText();
      if (!member.present) {
        text.clear();
        tip = CharacterAbsentTip();
      }
      QTableWidgetItem* cell = table_->item(row, static_cast<int>(column));
      if (cell == nullptr) {
        cell = new QTableWidgetItem;
        table_->setItem(row, static_cast<int>(column), cell);
      }
      const bool editable = gamedata::Editable(member, column);
      if (editable && !readOnlyWhy_.isEmpty()) tip = readOnlyWhy_;
      cell->setText(text);
      cell->setToolTip(tip);
      Qt::ItemFlags flags = Qt::NoItemFlags;
      if (member.present) flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
      if (editable && readOnlyWhy_.isEmpty()) flags |= Qt::ItemIsEditable;
      cell->setFlags(flags);
      cell->setForeground(choices_.Changed(character, column) ? marked
                          : member.present && held            ? QBrush()
                                                              : grey);
    }
  }
  // Every value whole: each column as wide as its widest value, measured once the cells hold
  // what they show (a column sized to its contents by the header itself would measure the whole
  // column again at every cell set).
  table_->resizeColumnsToContents();
  // Fitted once every column holds its new width: the header tells of each column while the
  // widths it has set are not all taken yet.
  if (isVisible()) FitToTable();
  EnableCommands();
}

void PartyDialog::ShowWritten(const gamedata::PartyMember& member, QString& text,
                              QString& tip) const {
  if (text.isEmpty()) {
    text = EmptyValueText();
    return;
  }
  // The game shows the Big5 the nickname is written as: where that reads otherwise than what was
  // typed, the cell says so, and a traditional table shows it, as it shows every name of the
  // game.
  const gamedata::NicknameReading reading =
      gamedata::ReadNicknameText(ToGbk(text), member.view.gameNickname);
  if (reading.status != gamedata::NicknameReading::Status::kFits) return;
  const QString written = FromBig5(reading.big5);
  if (written == text) return;
  tip = NicknameWrittenAsText(written);
  if (CurrentTextScript() == TextScript::kTraditional) text = written;
}

void PartyDialog::Allow(bool write, const QString& readOnlyWhy) {
  modify_->setEnabled(write);
  if (readOnlyWhy == readOnlyWhy_) return;
  readOnlyWhy_ = readOnlyWhy;
  ShowChoices();
}

std::optional<PartyDialog::Refused> PartyDialog::TakeRefusedNickname() {
  std::optional<Refused> refused;
  refused.swap(refusedNickname_);
  return refused;
}

void PartyDialog::LeaveTable(bool forward) {
  auto* close = findChild<QPushButton*>(QStringLiteral("按钮_关闭"));
  // A disabled 修改 passes the focus on, as Tab would.
  QPushButton* next = forward && modify_->isEnabled() ? modify_ : close;
  next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

void PartyDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The dialog was placed over its window at the size it had before it grew: placed again,
  // centred as the dialog places itself, so that it opens whole and over its window.
  if (FitToTable() && !event->spontaneous()) adjustPosition(parentWidget());
}

bool PartyDialog::FitToTable() {
  // Measured against the table as laid out now, which holds at any scale of the screen.
  const QSize content(table_->horizontalHeader()->length(), table_->verticalHeader()->length());
  const QScrollBar& across = *table_->horizontalScrollBar();
  const QScrollBar& down = *table_->verticalScrollBar();
  QSize inside = table_->viewport()->size();
  if (down.isVisible()) inside.rwidth() += down.width();
  if (across.isVisible()) inside.rheight() += across.height();
  QSize wanted = size() + (content - inside);
  const QScreen* screen = this->screen();
  const QRect screenRoom = screen != nullptr ? screen->availableGeometry() : QRect();
  const QSize room =
      screenRoom.isValid() ? screenRoom.size() * 9 / 10 : QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  // Where the screen is too small, a scroll bar takes room that the rows or columns need.
  if (wanted.width() > room.width()) wanted.rheight() += across.sizeHint().height();
  if (wanted.height() > room.height()) wanted.rwidth() += down.sizeHint().width();
  wanted = wanted.boundedTo(room).expandedTo(size());
  if (wanted == size()) return false;
  resize(wanted);
  // Grown, it stays on its screen.
  if (!screenRoom.isValid()) return true;
  QRect frame = frameGeometry();
  frame.moveRight(std::min(frame.right(), screenRoom.right()));
  frame.moveBottom(std::min(frame.bottom(), screenRoom.bottom()));
  frame.moveLeft(std::max(frame.left(), screenRoom.left()));
  frame.moveTop(std::max(frame.top(), screenRoom.top()));
  move(frame.topLeft());
  return true;
}

std::vector<std::size_t> PartyDialog::SelectedCharacters(int column) const {
  std::vector<std::size_t> characters;
  for (const QModelIndex& index : table_->selectionModel()->selectedIndexes()) {
    if (index.column() == column) characters.push_back(static_cast<std::size_t>(index.row()));
  }
  const QModelIndex current = table_->currentIndex();
  if (current.isValid() && current.column() == column) {
    characters.push_back(static_cast<std::size_t>(current.row()));
  }
  std::sort(characters.begin(), characters.end());
  characters.erase(std::unique(characters.begin(), characters.end()), characters.end());
  return characters;
}

void PartyDialog::Take(int row, int column, const QVariant& value, bool toSelection) {
  if (!readOnlyWhy_.isEmpty()) return;
  std::vector<std::size_t> characters{static_cast<std::size_t>(row)};
  if (toSelection) {
    characters = SelectedCharacters(column);
    if (std::find(characters.begin(), characters.end(), static_cast<std::size_t>(row)) ==
        characters.end()) {
      characters.push_back(static_cast<std::size_t>(row));
    }
  }
  const auto at = PartyColumnAt(static_cast<std::size_t>(column));
  const auto index = static_cast<std::size_t>(column);
  if (at.kind == ColumnKind::kItem) {
    Stepped(choices_.SetItem(characters, index, value.toInt()));
  } else if (kAttributeFields[at.index].kind == gamedata::FieldKind::kBig5Text) {
    const QString typed = value.toString();
    // A character GBK lacks would be "?" once converted, which the game would then show.
    if (const std::optional<QString> character = FirstOutsideGbk(typed)) {
      RefuseNickname(NicknameCharacterMessage(*character), typed, row, column, toSelection);
      return;
    }
    const std::string nickname = ToGbk(typed);
    // Refused as 修改属性 refuses it, for whichever character the save cannot hold it.
    for (const std::size_t character : characters) {
      const gamedata::PartyMember& member = choices_.Member(character);
      if (!gamedata::Editable(member, index)) continue;
      if (nickname == choices_.Display(character).attributes.nickname) continue;
      const std::optional<QString> refusal =
          NicknameRefusalMessage(gamedata::ReadNicknameText(nickname, member.view.gameNickname));
      if (refusal) {
        RefuseNickname(characters.size() > 1 ? ForCharacter(character, *refusal) : *refusal, typed,
                       row, column, toSelection);
        return;
      }
    }
    Stepped(choices_.SetNickname(characters, nickname));
  } else {
    Stepped(choices_.SetNumber(characters, index, static_cast<unsigned>(value.toInt())));
  }
}

void PartyDialog::RefuseNickname(const QString& refusal, const QString& typed, int row, int column,
                                 bool toSelection) {
  prompts_.ShowMessage(this, refusal);
  // What was typed is not lost: the cell opens again with it, the selection kept, and what it
  // then takes goes where the refused one was to go.
  refusedNickname_ = Refused{typed, toSelection};
  const QModelIndex cell = table_->model()->index(row, column);
  QTimer::singleShot(0, table_, [this, cell] {
    table_->selectionModel()->setCurrentIndex(cell, QItemSelectionModel::NoUpdate);
    table_->edit(cell);
  });
}

void PartyDialog::SetTo() {
  const int column = table_->currentColumn();
  const std::vector<std::size_t> characters = SelectedCharacters(column);
  if (characters.empty()) return;
  const auto row = static_cast<std::size_t>(column);
  const gamedata::ShownValues shown = choices_.Display(characters.front());
  const std::optional<unsigned> value =
      prompts_.AskNumber(this, PartyTitle(), row, shown.attributes.*kAttributeFields[row].value);
  if (value) Stepped(choices_.SetNumber(characters, row, *value));
}

void PartyDialog::SetToMaximum() {
  const int column = table_->currentColumn();
  Stepped(choices_.SetToMaximum(SelectedCharacters(column), static_cast<std::size_t>(column)));
}

void PartyDialog::FillUp() {
  const int column = table_->currentColumn();
  Stepped(choices_.FillUp(SelectedCharacters(column), static_cast<std::size_t>(column)));
}

void PartyDialog::Undo() {
  if (readOnlyWhy_.isEmpty()) Stepped(choices_.Undo());
}

void PartyDialog::Stepped(bool changed) {
  if (!changed) return;
  ShowChoices();
  Q_EMIT choicesChanged();
}

void PartyDialog::EnableCommands() {
  const int column = table_->currentColumn();
  bool number = false;
  bool fillable = false;
  if (column >= 0 && column < static_cast<int>(kAttributeFields.size())) {
    const auto row = static_cast<std::size_t>(column);
    number = kAttributeFields[row].kind == gamedata::FieldKind::kNumber;
    fillable = gamedata::FillsUp(row);
  }
  bool editable = false;
  for (const std::size_t character : SelectedCharacters(column)) {
    editable = editable ||
               gamedata::Editable(choices_.Member(character), static_cast<std::size_t>(column));
  }
  editable = editable && readOnlyWhy_.isEmpty();
  setTo_->setEnabled(number && editable);
  setToMaximum_->setEnabled(number && editable);
  fillUp_->setVisible(fillable);
  fillUp_->setEnabled(fillable && editable);
}

}  // namespace ui
