#include "ui/controls.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QCompleter>
#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/texts.h"

namespace ui {
namespace {

// Draws entries with the style's own delegate and makes each one pixel taller.
class TallerEntries : public QAbstractItemDelegate {
 public:
  TallerEntries(QAbstractItemDelegate* styleDelegate, QObject* parent)
      : QAbstractItemDelegate(parent), styleDelegate_(styleDelegate) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    styleDelegate_->paint(painter, option, index);
  }

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return styleDelegate_->sizeHint(option, index) + QSize(0, 1);
  }

 private:
  QAbstractItemDelegate* styleDelegate_;
};

// The role of an entry's search text.
constexpr int kSearchTextRole = Qt::UserRole + 1;

// Matches entries by their search text, and puts a chosen entry's own text into the box.
class EntryFinder : public QCompleter {
 public:
  EntryFinder(QAbstractItemModel* model, QObject* parent) : QCompleter(model, parent) {
    setCompletionRole(kSearchTextRole);
  }

  QString pathFromIndex(const QModelIndex& index) const override {
    return index.data(Qt::DisplayRole).toString();
  }
};

// Owned by the widget; runs the action on a double click of the left button.
class DoubleClickAction : public QObject {
 public:
  DoubleClickAction(QWidget& widget, std::function<void()> action)
      : QObject(&widget), action_(std::move(action)) {
    widget.installEventFilter(this);
  }

  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::MouseButtonDblClick ||
        static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) {
      return false;
    }
    action_();
    return true;
  }

 private:
  std::function<void()> action_;
};

// Owned by the widget; keeps the wheel from it while it has no focus, so that the wheel goes
// on to what lies under it as though the widget were not there.
class WheelOnlyWithFocus : public QObject {
 public:
  explicit WheelOnlyWithFocus(QWidget& widget) : QObject(&widget), widget_(widget) {
    widget.installEventFilter(this);
  }

  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::Wheel || widget_.hasFocus()) return false;
    event->ignore();
    return true;
  }

 private:
  QWidget& widget_;
};

// Digits, the minus sign and the comma that groups digits, in their ASCII and full-width forms:
// a Chinese input method in full-width mode types the latter.
// Widens the popup window that holds `view` so that every entry shows whole, at most as wide as
// its screen and within it.
void WidenToEntries(QAbstractItemView& view) {
  QWidget& popup = *view.window();
  // What lies around the entries: the popup's margins, the view's frame and room for a scroll
  // bar (the view's own geometry may not follow the popup's yet).
  const int around = popup.width() - view.width() + 2 * view.frameWidth() +
                     view.verticalScrollBar()->sizeHint().width();
  int wanted = view.sizeHintForColumn(0) + around;
  const QScreen* screen = popup.screen();
  const QRect room = screen != nullptr ? screen->availableGeometry() : QRect();
  if (room.isValid()) wanted = std::min(wanted, room.width());
  if (wanted <= popup.width()) return;
  QRect geometry = popup.geometry();
  geometry.setWidth(wanted);
  if (room.isValid() && geometry.right() > room.right()) geometry.moveRight(room.right());
  popup.setGeometry(geometry);
}

bool IsMoneyCharacter(QChar c) {
  return (c >= u'0' && c <= u'9') || (c >= u'０' && c <= u'９') || c == u'-' || c == u'－' ||
         c == u',' || c == u'，';
}

}  // namespace

ListBox::ListBox(QWidget* parent) : QComboBox(parent) {
  setEditable(false);
  setInsertPolicy(QComboBox::InsertAtBottom);
  // The combo box keeps its own delegate alive (it is a child of the box or its view) when
  // another is set, so the wrapper may draw with it.
  setItemDelegate(new TallerEntries(itemDelegate(), this));
  // Black on white like an edit box while it can be used; disabled lists keep the style's grey.
  QPalette colours = palette();
  for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
    colours.setColor(group, QPalette::Button, Qt::white);
    colours.setColor(group, QPalette::ButtonText, Qt::black);
  }
  setPalette(colours);
  // After the filter of the list's own container, so it sees the list's keys first.
  view()->installEventFilter(this);
  TakeWheelOnlyWithFocus(*this);
}

void ListBox::showPopup() {
  QComboBox::showPopup();
  WidenToEntries(*view());
  QWidget* popup = view()->window();
  if (popup->height() < kMinPopupHeight) popup->resize(popup->width(), kMinPopupHeight);
}

bool ListBox::eventFilter(QObject* watched, QEvent* event) {
  // Qt's own list closes on the shortcut check of Esc without claiming the key, so the window's
  // Esc shortcut would then close the window too. The key is claimed here, and the list closes
  // when the key itself arrives.
  const bool escapeOnOpenList =
      watched == view() && view()->isVisible() &&
      (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) &&
      static_cast<QKeyEvent*>(event)->matches(QKeySequence::Cancel);
  if (!escapeOnOpenList) return QComboBox::eventFilter(watched, event);
  event->accept();
  if (event->type() == QEvent::KeyPress) hidePopup();
  return true;
}

ItemListBox::ItemListBox(QWidget* parent) : ListBox(parent) {
  setEditable(true);
  setInsertPolicy(QComboBox::NoInsert);
  // On the list's own model, so that a chosen match maps back to its row in the whole list.
  auto* finder = new EntryFinder(model(), this);
  finder->setCompletionMode(QCompleter::PopupCompletion);
  finder->setFilterMode(Qt::MatchContains);
  finder->setCaseSensitivity(Qt::CaseInsensitive);
  setCompleter(finder);
  // Installed after the completer's own filter, so it sees the matches' keys first.
  finder->popup()->installEventFilter(this);
  // The tooltip names the unlisted item only while the placeholder shows it.
  connect(this, &QComboBox::currentIndexChanged, this, [this](int index) {
    lineEdit()->setToolTip(index < 0 ? lineEdit()->placeholderText() : QString());
  });
}

bool ItemListBox::IsTyping() const {
  return lineEdit()->text() != (currentIndex() < 0 ? QString() : itemText(currentIndex()));
}

std::optional<ItemListBox::Typing> ItemListBox::TypedText() const {
  if (!IsTyping()) return std::nullopt;
  const QLineEdit& edit = *lineEdit();
  return Typing{edit.text(), edit.cursorPosition(), edit.selectionStart(),
                static_cast<int>(edit.selectedText().size())};
}

void ItemListBox::ResumeTyping(const Typing& typed) {
  QLineEdit& edit = *lineEdit();
  edit.setText(typed.text);
  completer()->setCompletionPrefix(typed.text);
  completer()->complete();
  if (typed.selectionStart < 0) {
    edit.setCursorPosition(typed.cursor);
  } else if (typed.cursor == typed.selectionStart) {
    // Selected from its end backwards: the cursor stays at the start.
    edit.setSelection(typed.selectionStart + typed.selectionLength, -typed.selectionLength);
  } else {
    edit.setSelection(typed.selectionStart, typed.selectionLength);
  }
}

void ItemListBox::SetUnlistedText(const QString& text) {
  // The placeholder shows exactly while the box holds no text, in the style's grey: the box
  // holds none while no entry is selected, and a search typed over it hides it. The box may be
  // too narrow for all of it: the tooltip tells it whole.
  lineEdit()->setPlaceholderText(text);
  lineEdit()->setToolTip(currentIndex() < 0 ? text : QString());
}

void ItemListBox::ShowSelectedEntry() {
  lineEdit()->setText(currentIndex() < 0 ? QString() : itemText(currentIndex()));
}

bool ItemListBox::event(QEvent* event) {
  // Esc first puts back what the box showed; only an Esc after that closes the window.
  if (event->type() == QEvent::ShortcutOverride &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && IsTyping()) {
    event->accept();
    return true;
  }
  return ListBox::event(event);
}

bool ItemListBox::eventFilter(QObject* watched, QEvent* event) {
  QAbstractItemView* matches = completer()->popup();
  if (watched != matches) return ListBox::eventFilter(watched, event);
  if (event->type() == QEvent::Show || event->type() == QEvent::Resize) {
    // The completer makes its matches as wide as the box each time it shows them.
    WidenToEntries(*matches);
  } else if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !matches->currentIndex().isValid()) {
      matches->setCurrentIndex(completer()->completionModel()->index(0, 0));
    }
  } else if (event->type() == QEvent::Hide && completer()->completionCount() > 0) {
    // Closed with matches in it: by a choice, which then selects its entry, or by Esc, a click
    // beside it or the focus leaving, which change nothing. Closed for want of matches, it
    // leaves the typed text to be corrected.
    ShowSelectedEntry();
  }
  return false;
}

void ItemListBox::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  // While the matches are open, the completer decides what Return and Esc do.
  if (IsTyping() && !completer()->popup()->isVisible() &&
      (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter)) {
    // No match was chosen: nothing changes.
    ShowSelectedEntry();
    event->accept();
    return;
  }
  // The first character typed replaces the entry's text instead of adding to it.
  if (!IsTyping() && !event->text().isEmpty() && event->text().at(0).isPrint() &&
      !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
    lineEdit()->selectAll();
  }
  ListBox::keyPressEvent(event);
}

void ItemListBox::inputMethodEvent(QInputMethodEvent* event) {
  if (!IsTyping() && (!event->commitString().isEmpty() || !event->preeditString().isEmpty())) {
    lineEdit()->selectAll();
  }
  ListBox::inputMethodEvent(event);
}

void ItemListBox::focusOutEvent(QFocusEvent* event) {
  // The matches or the whole list opening take the focus for a moment; that is no leaving.
  if (event->reason() != Qt::PopupFocusReason) ShowSelectedEntry();
  ListBox::focusOutEvent(event);
}

void SetSearchTexts(QComboBox& list, const QStringList& texts) {
  for (int i = 0; i < list.count() && i < texts.size(); ++i) {
    list.setItemData(i, texts[i], kSearchTextRole);
  }
}

void TakeWheelOnlyWithFocus(QWidget& widget) {
  // Clicked or tabbed into, but never focused by the wheel itself.
  widget.setFocusPolicy(Qt::StrongFocus);
  new WheelOnlyWithFocus(widget);
}

void OnDoubleClick(QWidget& widget, std::function<void()> action) {
  new DoubleClickAction(widget, std::move(action));
}

void SelectEntry(QComboBox& list, int n) {
  if (n >= list.count()) n = list.count() - 1;
  list.setCurrentIndex(n < 0 ? -1 : n);
}

MoneyBox::MoneyBox(QWidget* parent) : QLineEdit(parent) {}

void MoneyBox::ShowText(const QString& shown) {
  if (shown == text()) return;
  const bool allSelected = hasSelectedText() && selectedText() == text();
  const int cursor = cursorPosition();
  setText(shown);
  if (allSelected) {
    selectAll();
  } else {
    setCursorPosition(std::min(cursor, static_cast<int>(shown.size())));
  }
}

void MoneyBox::keyPressEvent(QKeyEvent* event) {
  // Shortcuts such as Ctrl+V are no typed characters, so pasting goes on working.
  const Qt::KeyboardModifiers command = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
  const QString typed = event->text();
  const bool refused = !(event->modifiers() & command) &&
                       std::any_of(typed.begin(), typed.end(),
                                   [](QChar c) { return c.isPrint() && !IsMoneyCharacter(c); });
  if (refused) {
    event->accept();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

void MoneyBox::inputMethodEvent(QInputMethodEvent* event) {
  QString kept = event->commitString();
  kept.removeIf([](QChar c) { return c.isPrint() && !IsMoneyCharacter(c); });
  if (kept == event->commitString()) {
    QLineEdit::inputMethodEvent(event);
    return;
  }
  QInputMethodEvent filtered(event->preeditString(), event->attributes());
  filtered.setCommitString(kept, event->replacementStart(), event->replacementLength());
  QLineEdit::inputMethodEvent(&filtered);
  event->accept();
}

void LayOutWithClose(QDialog& dialog, std::initializer_list<QWidget*> content,
                     QPushButton& action) {
  auto* close = new QPushButton(CloseButtonText(), &dialog);
  close->setObjectName(QStringLiteral("按钮_关闭"));
  QObject::connect(close, &QPushButton::clicked, &dialog, &QDialog::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(&action);
  buttons->addWidget(close);
  auto* layout = new QVBoxLayout(&dialog);
  for (QWidget* widget : content) layout->addWidget(widget);
  layout->addLayout(buttons);
  QWidget::setTabOrder(*(content.end() - 1), &action);
  QWidget::setTabOrder(&action, close);
}

}  // namespace ui
