#pragma once

// Keys and the wheel as a user uses them in a window, for the tests that drive the real
// window and dialogs.

#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>

namespace uitest {

// Sends `keys` in turn to the widget that has the focus in `window`: "Tab", "Return", "Escape",
// "Delete", "Backspace", "Home", "End", "all" (Ctrl+A), or else text, one key a character.
inline void PressKeys(QWidget& window, const QStringList& keys) {
  for (const QString& key : keys) {
    QWidget* focused = window.focusWidget();
    if (key == "Tab") {
      QTest::keyClick(focused, Qt::Key_Tab);
    } else if (key == "Return") {
      QTest::keyClick(focused, Qt::Key_Return);
    } else if (key == "Escape") {
      QTest::keyClick(focused, Qt::Key_Escape);
    } else if (key == "Delete") {
      QTest::keyClick(focused, Qt::Key_Delete);
    } else if (key == "Backspace") {
      QTest::keyClick(focused, Qt::Key_Backspace);
    } else if (key == "Home") {
      QTest::keyClick(focused, Qt::Key_Home);
    } else if (key == "End") {
      QTest::keyClick(focused, Qt::Key_End);
    } else if (key == "all") {
      QTest::keyClick(focused, Qt::Key_A, Qt::ControlModifier);
    } else {
      for (const char32_t c : key.toUcs4()) {
        const auto code = c < 0x80 ? Qt::Key(QChar(c).toUpper().unicode()) : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Click, focused, code, QString::fromUcs4(&c, 1), Qt::NoModifier);
      }
    }
  }
}

// Clicks the push button of `dialog` that shows `key`; any other key goes as PressKeys sends it.
inline void PressOrClick(QWidget& dialog, const QString& key) {
  for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
    if (button->text() == key) {
      QTest::mouseClick(button, Qt::LeftButton);
      return;
    }
  }
  PressKeys(dialog, {key});
}

// One notch of the wheel, towards the user, with the pointer over the middle of `widget`, as Qt
// delivers the window system's wheel: to the widget under the pointer, and on to its parents
// while none takes it.
inline void TurnWheelOver(QWidget& widget) {
  const QPoint at = widget.rect().center();
  const QPointF global = widget.mapToGlobal(QPointF(at));
  QWidget* under = widget.childAt(at) != nullptr ? widget.childAt(at) : &widget;
  for (QWidget* target = under; target != nullptr; target = target->parentWidget()) {
    QWheelEvent wheel(target->mapFromGlobal(global), global, {}, {0, -120}, Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(target, &wheel);
    if (wheel.isAccepted()) return;
  }
}

}  // namespace uitest
