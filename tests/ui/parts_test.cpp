// The window's building blocks on their own: the list selection rule, the drop-down lists, the
// multi-line label and the event pump.

#include <QAbstractItemView>
#include <QApplication>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "support/temp_folder.h"
#include "ui/controls.h"
#include "ui/gbk_qt.h"
#include "ui/prompts.h"
#include "ui/qt_event_pump.h"
#include "ui/texts.h"

class PartsTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void selectEntry_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("selected");
    QTest::newRow("first") << 3 << 0 << 0;
    QTest::newRow("last") << 3 << 2 << 2;
    QTest::newRow("count selects the last") << 3 << 3 << 2;
    QTest::newRow("beyond selects the last") << 200 << 254 << 199;
    QTest::newRow("-1 selects none") << 3 << -1 << -1;
    QTest::newRow("below -1 selects none") << 3 << -7 << -1;
    QTest::newRow("empty list, 0") << 0 << 0 << -1;
    QTest::newRow("empty list, beyond") << 0 << 5 << -1;
  }

  void selectEntry() {
    QFETCH(int, count);
    QFETCH(int, n);
    QFETCH(int, selected);
    ui::ListBox list(nullptr);
    for (int i = 0; i < count; ++i) list.addItem(QString::number(i));
    list.setCurrentIndex(count > 1 ? 1 : -1);
    int activations = 0;
    connect(&list, &QComboBox::activated, this, [&] { ++activations; });
    ui::SelectEntry(list, n);
    QCOMPARE(list.currentIndex(), selected);
    QCOMPARE(activations, 0);
  }

  // Entries are picked, not typed; they stay in the order added; each is one pixel taller
  // than the style's own; the opened list is never lower than 160 pixels.
  void listBox() {
    ui::ListBox list(nullptr);
    QComboBox plain;
    QVERIFY(!list.isEditable());
    list.addItems({"2", "1", "3"});
    plain.addItems({"2", "1", "3"});
    QCOMPARE(list.itemText(0), QString("2"));
    QCOMPARE(list.itemText(2), QString("3"));

    QStyleOptionViewItem option;
    option.initFrom(list.view());
    const QSize taller = list.itemDelegate()->sizeHint(option, list.model()->index(0, 0));
    const QSize usual = plain.itemDelegate()->sizeHint(option, plain.model()->index(0, 0));
    QCOMPARE(taller, usual + QSize(0, 1));

    list.show();
    list.showPopup();
    QVERIFY(list.view()->isVisible());
    QVERIFY(list.view()->window()->height() >= ui::ListBox::kMinPopupHeight);
    list.hidePopup();
  }

  // Five lines of a 16-pixel font fit the 80-pixel attribute label with every glyph whole,
  // whatever the font's ascent, line height and bearings: the label's ink, cut to its bounding
  // box, is exactly that of a label with room to spare. Fonts whose glyphs fit 16-pixel rows
  // keep their size and those rows; others are drawn smaller.
  void multiLineLabelDrawsEveryGlyphWhole_data() {
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<bool>("mayShrink");
    // The Linux program's font; one with a low baseline, like Windows' Microsoft YaHei; one
    // whose glyphs need more than 80 pixels for five lines.
    QTest::newRow("WenQuanYi Micro Hei") << "WenQuanYi Micro Hei" << 16 << false;
    QTest::newRow("DejaVu Sans") << "DejaVu Sans" << 16 << false;
    QTest::newRow("DejaVu Sans at 18 pixels") << "DejaVu Sans" << 18 << true;
  }

  void multiLineLabelDrawsEveryGlyphWhole() {
    QFETCH(QString, family);
    QFETCH(int, pixelSize);
    QFETCH(bool, mayShrink);
    const QString text =
        QString::fromUtf8("诨名：少侠\r\n等级：50\r\n经验：0/250\r\n体力：200/200\r\n气力：40/80");
    if (QFontInfo(QFont(family)).family() != family) {
      QSKIP(qPrintable(family + " is not installed where this Qt looks for fonts"));
    }

    // The label's ink, cut to its bounding box.
    const auto ink = [&](QSize size, int pixels) {
      ui::MultiLineLabel label(nullptr);
      QPalette palette = label.palette();
      palette.setColor(QPalette::Window, Qt::white);
      palette.setColor(QPalette::WindowText, Qt::black);
      label.setPalette(palette);
      label.setAutoFillBackground(true);
      QFont font(family);
      font.setPixelSize(pixels);
      label.setFont(font);
      label.resize(size);
      label.setText(text);
      const QImage image = label.grab().toImage().convertToFormat(QImage::Format_RGB32);
      QRect box;
      for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
          if (image.pixel(x, y) != qRgb(255, 255, 255)) box |= QRect(x, y, 1, 1);
        }
      }
      return image.copy(box);
    };

    const QImage fitted = ink({120, 80}, pixelSize);
    const int smallest = mayShrink ? 8 : pixelSize;
    int drawnAt = 0;
    for (int pixels = pixelSize; pixels >= smallest && drawnAt == 0; --pixels) {
      if (fitted == ink({120, 400}, pixels)) drawnAt = pixels;
    }
    QVERIFY2(drawnAt > 0, qPrintable(QString("%1 pixels of ink").arg(fitted.height())));
  }

  void multiLineLabelWraps() {
    ui::MultiLineLabel label(nullptr);
    QFont font = label.font();
    font.setPixelSize(16);
    label.setFont(font);
    label.resize(40, 80);
    label.setText(QString::fromUtf8("诨名：九纹龙"));
    const QImage image = label.grab().toImage();
    const QRgb background = image.pixel(image.width() - 1, image.height() - 1);
    bool inkOnSecondLine = false;
    for (int y = 18; y < 32 && !inkOnSecondLine; ++y) {
      for (int x = 0; x < image.width(); ++x) inkOnSecondLine |= image.pixel(x, y) != background;
    }
    QVERIFY(inkOnSecondLine);
  }

  // The real open-file dialog shows the last path in its file-name box; cancelling gives no
  // path.
  void realOpenDialog() {
    testsupport::TempFolder temp;
    const QString folder = ui::PathToText(temp.Path());
    const QString save = folder + "/save1.sav";
    QFile(save).open(QIODevice::WriteOnly);
    ui::QtPrompts prompts;
    QString fileNameBox;
    QTimer::singleShot(0, this, [&] {
      if (auto* box = QApplication::activeModalWidget()->findChild<QLineEdit*>("fileNameEdit")) {
        fileNameBox = box->text();
      }
      QApplication::activeModalWidget()->close();
    });
    QCOMPARE(prompts.AskSaveToOpen(nullptr, folder + "/elsewhere", save), std::nullopt);
    QCOMPARE(fileNameBox, QString("save1.sav"));
  }

  // One type *.sav, existing files only, starting in the given folder, not read-only.
  void realOpenDialogSettings() {
    testsupport::TempFolder temp;
    const QString folder = ui::PathToText(temp.Path());
    ui::QtPrompts prompts;
    struct Seen {
      QFileDialog::FileMode fileMode{};
      QFileDialog::AcceptMode acceptMode{};
      QStringList nameFilters;
      QString directory;
      bool readOnly = true;
    } seen;
    bool wasFileDialog = false;
    QTimer::singleShot(0, this, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
        wasFileDialog = true;
        seen = {dialog->fileMode(), dialog->acceptMode(), dialog->nameFilters(),
                dialog->directory().absolutePath(), dialog->testOption(QFileDialog::ReadOnly)};
      }
      modal->close();
    });
    QCOMPARE(prompts.AskSaveToOpen(nullptr, folder, QString()), std::nullopt);
    QVERIFY(wasFileDialog);
    QCOMPARE(seen.fileMode, QFileDialog::ExistingFile);
    QCOMPARE(seen.acceptMode, QFileDialog::AcceptOpen);
    QCOMPARE(seen.nameFilters, QStringList{"*.sav (*.sav)"});
    QCOMPARE(seen.directory, QDir::fromNativeSeparators(folder));
    QVERIFY(!seen.readOnly);
  }

  // The real message box: titled 信息：, the text as given, one OK button, no icon, modal.
  void realMessageBox() {
    ui::QtPrompts prompts;
    const QString text = QString::fromUtf8("第一行\r\n第二行 <b>不是格式</b>");
    struct Seen {
      QString title, text;
      Qt::TextFormat format{};
      QMessageBox::Icon icon{};
      QList<QMessageBox::StandardButton> buttons;
      bool modal = false;
    } seen;
    bool wasMessageBox = false;
    QTimer::singleShot(0, this, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        wasMessageBox = true;
        seen = {box->windowTitle(), box->text(), box->textFormat(),
                box->icon(),        {},          box->isModal()};
        for (QAbstractButton* button : box->buttons()) seen.buttons << box->standardButton(button);
      }
      modal->close();
    });
    prompts.ShowMessage(nullptr, text);
    QVERIFY(wasMessageBox);
    QCOMPARE(seen.title, QString::fromUtf8("信息："));
    QCOMPARE(seen.text, text);
    QCOMPARE(seen.format, Qt::PlainText);
    QCOMPARE(seen.icon, QMessageBox::NoIcon);
    QCOMPARE(seen.buttons, QList<QMessageBox::StandardButton>{QMessageBox::Ok});
    QVERIFY(seen.modal);
  }

  void realRestoreDialog_data() {
    QTest::addColumn<QString>("keys");  // what the user does once the dialog shows
    QTest::addColumn<int>("chosen");    // -1: cancelled
    QTest::newRow("Return restores the newest") << "Return" << 0;
    QTest::newRow("Down, Return restores the next") << "Down Return" << 1;
    QTest::newRow("Esc cancels") << "Escape" << -1;
    QTest::newRow("取消 cancels") << "取消" << -1;
    QTest::newRow("恢复 restores the selected") << "Down Down 恢复" << 2;
    QTest::newRow("a double click restores that one") << "DoubleClick1" << 1;
  }

  // The real dialog of 恢复备份: modal, titled 恢复备份, every backup in a row with its time,
  // size and name, the newest selected; Return restores, Esc cancels.
  void realRestoreDialog() {
    QFETCH(QString, keys);
    QFETCH(int, chosen);
    const std::vector<ui::BackupRow> backups = {
        {"2026年12月13日 01:23:45", "2048字节", "save1.sav.20261213-012345-1.bak"},
        {"2026年12月13日 01:23:45", "2048字节", "save1.sav.20261213-012345.bak"},
        {"2025年1月1日 12:00:00", "2048字节", "save1.sav.20250101-120000.bak"}};
    ui::QtPrompts prompts;
    QString title;
    QStringList rows;
    int selected = -2;
    bool modal = false;
    QTimer::singleShot(0, this, [&] {
      QWidget* dialog = QApplication::activeModalWidget();
      auto* list = dialog->findChild<QTreeWidget*>("backups");
      title = dialog->windowTitle();
      modal = dialog->isModal();
      for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = list->topLevelItem(i);
        rows << item->text(0) + " | " + item->text(1) + " | " + item->text(2);
      }
      selected = list->indexOfTopLevelItem(list->currentItem());
      for (const QString& key : keys.split(' ')) {
        // The list has the focus; keys it leaves go on to the dialog.
        if (key == "Down") QTest::keyClick(list, Qt::Key_Down);
        if (key == "Return") QTest::keyClick(list, Qt::Key_Return);
        if (key == "Escape") QTest::keyClick(list, Qt::Key_Escape);
        if (key == "DoubleClick1") {
          const QPoint at = list->visualItemRect(list->topLevelItem(1)).center();
          QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
          QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
        }
        for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
          if (button->text() == key) QTest::mouseClick(button, Qt::LeftButton);
        }
      }
      // A dialog the keys left open fails the test instead of waiting for ever.
      if (dialog->isVisible()) dialog->close();
    });

    const std::optional<std::size_t> answer = prompts.AskBackupToRestore(nullptr, backups);

    QCOMPARE(title, QString::fromUtf8("恢复备份"));
    QVERIFY(modal);
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows[0], QString::fromUtf8("2026年12月13日 01:23:45 | 2048字节 | "
                                        "save1.sav.20261213-012345-1.bak"));
    QCOMPARE(selected, 0);
    QCOMPARE(answer.has_value(), chosen >= 0);
    if (answer) QCOMPARE(static_cast<int>(*answer), chosen);
  }

  // Events are processed only when the interval has passed since the pump last processed, as
  // the pump's clock tells it.
  void eventPumpThrottles() {
    auto now = std::chrono::steady_clock::time_point{};
    const codec::EventPump pump =
        ui::MakeQtEventPump(std::chrono::milliseconds(30), 1, [&now] { return now; });
    QCOMPARE(pump.everyBytes, std::size_t{1});
    int delivered = 0;
    const auto post = [&] {
      QMetaObject::invokeMethod(
          this, [&] { ++delivered; }, Qt::QueuedConnection);
    };
    post();
    now += std::chrono::milliseconds(29);
    pump.process();
    QCOMPARE(delivered, 0);
    now += std::chrono::milliseconds(1);
    pump.process();
    QCOMPARE(delivered, 1);
    post();
    now += std::chrono::milliseconds(29);
    pump.process();
    QCOMPARE(delivered, 1);
    now += std::chrono::milliseconds(1);
    const codec::EventPump copy = pump;  // copies share the clock
    copy.process();
    QCOMPARE(delivered, 2);
  }
};

QTEST_MAIN(PartsTest)
#include "parts_test.moc"
