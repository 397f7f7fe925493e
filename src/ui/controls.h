#pragma once

// The kinds of control the main window is built from, where they differ from Qt's own.

#include <QComboBox>
#include <QLineEdit>
#include <functional>
#include <initializer_list>
#include <optional>

class QDialog;
class QPushButton;

namespace ui {

// A drop-down list whose entries are picked, never added by typing, and stay in the order they
// were added. The wheel turns it only while it has the focus (TakeWheelOnlyWithFocus). Each entry
// is one pixel taller than the style makes it, and the opened list is at least kMinPopupHeight
// pixels high and as wide as its widest entry (at most as wide as the screen). Esc while the list
// is open closes the list and nothing else: no shortcut of the window sees that key.
class ListBox : public QComboBox {
 public:
  static constexpr int kMinPopupHeight = 160;

  explicit ListBox(QWidget* parent);
  void showPopup() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

// A ListBox that also finds its entries by typing. Text typed into it, by keys or through an
// input method, lists the entries whose search text (SetSearchTexts) contains it (ignoring
// case), in list order, each shown by its own text, as wide as the widest of them.
// Choosing one of them (a click, or Return: the highlighted one, else the first) selects that
// entry exactly as picking it from the whole list does: currentIndex and activated() give its
// index in the whole list. A text that matches nothing selects nothing new and changes nothing;
// Esc while typing, and leaving the list, show the selected entry's text again.
class ItemListBox : public ListBox {
 public:
  // A search being typed: its text, the cursor and the selection (start -1 for none).
  struct Typing {
    QString text;
    int cursor = 0;
    int selectionStart = -1;
    int selectionLength = 0;
  };

  explicit ItemListBox(QWidget* parent);

  // The search being typed into the box, not yet chosen; nullopt while the box shows its
  // selected entry.
  std::optional<Typing> TypedText() const;
  // Shows `typed` as the search being typed again, its matches open, its cursor and selection
  // where they were, over whatever entry is selected now, as after the user had typed it.
  void ResumeTyping(const Typing& typed);
  // What the box shows, greyed, while no entry is selected and nothing is typed: the item a slot
  // holds that the list has no entry for; also its tooltip. Empty for nothing.
  void SetUnlistedText(const QString& text);

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  // True while the box shows typed text rather than the selected entry's.
  bool IsTyping() const;
  void ShowSelectedEntry();
};

// Gives entry i of `list` the search text `texts[i]`, what typing into an ItemListBox finds it
// by (its text in both scripts, say). An entry without one is never listed by typing.
void SetSearchTexts(QComboBox& list, const QStringList& texts);

// Selects entry n of `list`: n >= count selects the last entry; n < 0, or an empty list, none.
// Does not emit activated().
void SelectEntry(QComboBox& list, int n);

// A one-line box for a whole number: typed printable characters other than the digits, "-" and
// "," (each in its ASCII or full-width form) are ignored. Text that arrives otherwise (pasting)
// is taken as it is; gamedata::ReadMoneyText decides what it says.
class MoneyBox : public QLineEdit {
 public:
  explicit MoneyBox(QWidget* parent);

  // Shows `text` without disturbing the user's typing: a box that already shows it is left
  // alone, its cursor, selection and undo included; otherwise the cursor stays where it was (at
  // most at the end), and a selection of the whole text selects the whole new one.
  void ShowText(const QString& text);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  // Text committed by an input method is typed text too: only the characters keys may type stay.
  void inputMethodEvent(QInputMethodEvent* event) override;
};

// From now on `widget` turns its value by the wheel only while it has the keyboard focus (a
// click or Tab gives it, the wheel never does); otherwise the wheel passes it by, so that a
// pointer merely passing over a form changes nothing in it.
void TakeWheelOnlyWithFocus(QWidget& widget);

// Runs `action` when `widget` is double-clicked with the left button, from now on.
void OnDoubleClick(QWidget& widget, std::function<void()> action);

// Lays `dialog` out as the editor's windows of a list are: `content` from top to bottom, then
// `action` and a 关闭 button (按钮_关闭, which rejects the dialog) at the right of a row below;
// Tab goes from the last of `content` to `action`, then to 关闭.
void LayOutWithClose(QDialog& dialog, std::initializer_list<QWidget*> content, QPushButton& action);

}  // namespace ui
