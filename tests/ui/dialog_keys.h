#pragma once

// Keys as a user presses them in a dialog, for the tests that drive the real dialogs.

#include <QStringList>
#include <QTest>
#include <QWidget>

namespace uitest {

// Sends `keys` in turn to the widget that has the focus in `window`: "Tab", "Return", "Escape",
// "Delete", "Home", "End", "all" (Ctrl+A), or else text, one key a character.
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

}  // namespace uitest
