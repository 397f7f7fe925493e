// The window's building blocks on their own: the list selection rule, the drop-down lists, the
// multi-line label, the dialogs and the event pump.

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>
#include <chrono>
#include <filesystem>

#include "dialog_keys.h"
#include "fake_prompts.h"
#include "ink.h"
#include "support/temp_folder.h"
#include "ui/attribute_dialog.h"
#include "ui/controls.h"
#include "ui/gbk_qt.h"
#include "ui/language.h"
#include "ui/messages.h"
#include "ui/multi_line_label.h"
#include "ui/number_box.h"
#include "ui/open_dialog.h"
#include "ui/prompts.h"
#include "ui/qt_event_pump.h"
#include "ui/texts.h"

namespace {

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// 史进's values, each number another, so that a field showing the wrong one is seen.
gamedata::Attributes ShiJinValues() {
  gamedata::Attributes values;
  values.nickname = ui::ToGbk(U("九纹龙"));
  values.level = 12;
  values.experienceFirst = 88;
  values.experienceSecond = 100;
  values.strengthFirst = 345;
  values.strengthSecond = 500;
  values.energyFirst = 60;
  values.energySecond = 70;
  values.attack = 45;
  values.defence = 33;
  values.hit = 21;
  values.agility = 19;
  values.critical = 7;
  return values;
}

// 九紋龍, as the save holds the nickname ShiJinValues shows.
std::string ShiJinNickname() { return "\xA4\x45\xAF\xBE\xC0\x73"; }

// The fields of the dialog of 修改属性 in the order of the record's field table.
const QStringList kAttributeFieldNames = {
    U("编辑框_诨名"),  U("数字框_等级"),  U("数字框_经验1"), U("数字框_经验2"), U("数字框_体力1"),
    U("数字框_体力2"), U("数字框_气力1"), U("数字框_气力2"), U("数字框_攻击"),  U("数字框_防御"),
    U("数字框_命中"),  U("数字框_敏捷"),  U("数字框_必杀")};

ui::TextScript ScriptNamed(const QString& name) {
  return name == U("traditional") ? ui::TextScript::kTraditional : ui::TextScript::kSimplified;
}

}  // namespace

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

  void multiLineLabelKeepsEachLineWhole_data() {
    QTest::addColumn<QString>("line");
    QTest::newRow("a nickname of eight letters") << U("诨名：WWWWWWWW");
    QTest::newRow("two-byte fields at their largest") << U("体力：65535/65535");
    QTest::newRow("traditional") << U("體力：65535/65535");
    QTest::newRow("far too long") << U("经验：88/100 经验：88/100 经验：88/100");
  }

  // A line wider than the label stays on its line, drawn narrower to the label's width but not
  // much narrower than that, every glyph whole. Also run at 125% and 150% scaling
  // (tests/ui/CMakeLists.txt).
  void multiLineLabelKeepsEachLineWhole() {
    QFETCH(QString, line);
    ui::MultiLineLabel label(nullptr);
    QPalette palette = label.palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    label.setPalette(palette);
    label.setAutoFillBackground(true);
    QFont font = label.font();
    font.setPixelSize(16);
    label.setFont(font);
    label.resize(120, 80);
    label.setText(line);

    const qreal scale = label.devicePixelRatioF();
    const QList<QRect> bands = uitest::InkBands(label);
    QVERIFY2(bands.size() == 1, qPrintable(QDebug::toString(bands)));
    const QRect ink = bands.constFirst();
    const int width = qRound(120 * scale);
    QVERIFY2(ink.height() <= qRound(18 * scale), qPrintable(QDebug::toString(ink)));
    QVERIFY2(ink.right() < width - 1, qPrintable(QDebug::toString(ink)));
    QVERIFY2(ink.width() > 0.85 * width, qPrintable(QDebug::toString(ink)));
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

  void realOpenDialogDescribesSaves_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("rows");  // name, type and time of change of each
    QTest::newRow("simplified") << "simplified"
                                << QStringList{U("Save 文件夹 2026/12/13 19:40"),
                                               U("save1.sav 存档 2026/12/13 11:47")};
    QTest::newRow("traditional") << "traditional"
                                 << QStringList{U("Save 資料夾 2026/12/13 下午7:40"),
                                                U("save1.sav 存檔 2026/12/13 上午11:47")};
  }

  // Qt's own open dialog names the type of a folder and of a save in the editor's script, not
  // in the system's words ("Folder", an SPSS data file), and writes the time as that script's
  // locale does.
  void realOpenDialogDescribesSaves() {
    QFETCH(QString, script);
    QFETCH(QStringList, rows);
    if (ui::UseSystemOpenDialog()) QSKIP("the system's own open dialog describes files itself");
    testsupport::TempFolder temp;
    const std::filesystem::path save = temp.Path() / "save1.sav";
    std::filesystem::create_directory(temp.Path() / "Save");
    QFile(ui::PathToText(save)).open(QIODevice::WriteOnly);
    const auto changedAt = [](const std::filesystem::path& path, QTime time) {
      const QDateTime local(QDate(2026, 12, 13), time);
      std::filesystem::last_write_time(
          path, std::chrono::file_clock::from_sys(
                    std::chrono::sys_seconds(std::chrono::seconds(local.toSecsSinceEpoch()))));
    };
    changedAt(save, QTime(11, 47));
    changedAt(temp.Path() / "Save", QTime(19, 40));

    ui::UseTextScript(script == "traditional" ? ui::TextScript::kTraditional
                                              : ui::TextScript::kSimplified);
    ui::QtPrompts prompts;
    QStringList shown;
    QTimer::singleShot(0, this, [&] {
      QWidget* dialog = QApplication::activeModalWidget();
      if (auto* view = dialog->findChild<QTreeView*>("treeView")) {
        const QAbstractItemModel* model = view->model();
        (void)QTest::qWaitFor([&] { return model->rowCount(view->rootIndex()) == 2; });
        // The details as shown, the type column not hidden.
        (void)QTest::qWaitFor([&] {
          return model->index(1, 3, view->rootIndex()).data().toString().startsWith("2026");
        });
        // The columns side by side within the list, once it is laid out.
        if (!QTest::qWaitFor([&] { return view->horizontalScrollBar()->maximum() == 0; })) {
          shown << U("(wider than the list)");
        }
        for (int row = 0; row < model->rowCount(view->rootIndex()); ++row) {
          QStringList columns;
          for (const int column : {0, 2, 3}) {
            if (view->isColumnHidden(column)) continue;
            const QString text = model->index(row, column, view->rootIndex()).data().toString();
            // Whole, not cut short with "…".
            if (view->fontMetrics().horizontalAdvance(text) > view->columnWidth(column)) {
              columns << U("(cut) ");
            }
            columns << text;
          }
          shown << columns.join(' ');
        }
      }
      dialog->close();
    });
    const std::optional<QString> chosen =
        prompts.AskSaveToOpen(nullptr, ui::PathToText(temp.Path()), QString());
    ui::UseTextScript(ui::TextScript::kSimplified);
    QCOMPARE(chosen, std::nullopt);
    shown.sort(Qt::CaseSensitive);
    QCOMPARE(shown, rows);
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

  void realQuestions_data() {
    QTest::addColumn<QString>("question");  // "yes/no" or "discard"
    QTest::addColumn<QString>("key");       // what the user presses: "Return" or "Escape"
    QTest::addColumn<bool>("answer");
    QTest::newRow("yes/no, Return") << "yes/no"
                                    << "Return" << true;
    QTest::newRow("yes/no, Esc") << "yes/no"
                                 << "Escape" << false;
    QTest::newRow("discard, Return") << "discard"
                                     << "Return" << false;
    QTest::newRow("discard, Esc") << "discard"
                                  << "Escape" << false;
  }

  // The real questions: titled 信息：, the text as given, the two buttons in words; Return
  // presses 是 of a yes/no question but 取消 of the question before closing, which loses the
  // user's choices only by a click on 放弃并关闭.
  void realQuestions() {
    QFETCH(QString, question);
    QFETCH(QString, key);
    QFETCH(bool, answer);
    ui::QtPrompts prompts;
    QStringList buttons;
    QString title;
    QTimer::singleShot(0, this, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr) return;
      title = box->windowTitle();
      for (QAbstractButton* button : box->buttons()) buttons << button->text();
      buttons.sort();
      uitest::PressKeys(*box, {key});
      if (box->isVisible()) box->close();
    });
    const bool said = question == "discard"
                          ? prompts.AskToDiscardAndClose(nullptr, U("还有改动没有写入存档。"))
                          : prompts.AskYesNo(nullptr, U("打开吗？"));
    QCOMPARE(said, answer);
    QCOMPARE(title, U("信息："));
    QStringList expected = question == "discard" ? QStringList{U("放弃并关闭"), U("取消")}
                                                 : QStringList{U("是"), U("否")};
    expected.sort();
    QCOMPARE(buttons, expected);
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
    QTest::newRow("比较 compares the selected, the dialog staying open")
        << "Down 比较(&C) Escape" << -1;
  }

  // The real dialog of 恢复备份: modal, titled 恢复备份, every backup in a row with its time,
  // size, name and what it differs in from the save, the newest selected; Return restores, Esc
  // cancels.
  void realRestoreDialog() {
    QFETCH(QString, keys);
    QFETCH(int, chosen);
    const std::vector<ui::BackupRow> backups = {
        {"2026年12月13日 01:23:45", "2048字节", "save1.sav.20261213-012345-1.bak", "金钱、史进"},
        {"2026年12月13日 01:23:45", "2048字节", "save1.sav.20261213-012345.bak", ""},
        {"2025年1月1日 12:00:00", "2048字节", "save1.sav.20250101-120000.bak", ""}};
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
        rows << item->text(0) + " | " + item->text(1) + " | " + item->text(2) + " | " +
                    item->text(3);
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

    std::vector<std::size_t> compared;
    const std::optional<std::size_t> answer = prompts.AskBackupToRestore(
        nullptr, backups,
        [&compared](QWidget*, std::size_t backup) { compared.push_back(backup); });

    QCOMPARE(title, QString::fromUtf8("恢复备份"));
    QVERIFY(modal);
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows[0], QString::fromUtf8("2026年12月13日 01:23:45 | 2048字节 | "
                                        "save1.sav.20261213-012345-1.bak | 金钱、史进"));
    QCOMPARE(selected, 0);
    QCOMPARE(compared,
             keys.contains("比较") ? std::vector<std::size_t>{1} : std::vector<std::size_t>{});
    QCOMPARE(answer.has_value(), chosen >= 0);
    if (answer) QCOMPARE(static_cast<int>(*answer), chosen);
  }

  // The dialog of 修改属性: titled with the character's name, a row a label, a field a value in
  // the table's order, each opened with its value and taking what its bytes hold; Tab goes
  // through them in that order, from the nickname, where the focus starts.
  void attributeDialogFields() {
    uitest::FakePrompts messages;
    ui::AttributeDialog dialog(U("史进"), ShiJinValues(), ShiJinNickname(), messages);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QCOMPARE(dialog.windowTitle(), U("修改属性：史进"));

    auto* form = dialog.findChild<QFormLayout*>();
    QVERIFY(form != nullptr);
    QStringList rows;
    for (int row = 0; row < form->rowCount(); ++row) {
      QLayoutItem* labelItem = form->itemAt(row, QFormLayout::LabelRole);
      auto* label = labelItem != nullptr ? qobject_cast<QLabel*>(labelItem->widget()) : nullptr;
      QLayoutItem* field = form->itemAt(row, QFormLayout::FieldRole);
      QStringList parts;
      const auto describe = [&parts](QWidget* widget) {
        if (auto* number = qobject_cast<QSpinBox*>(widget)) {
          parts << QString("%1 %2-%3")
                       .arg(number->text())
                       .arg(number->minimum())
                       .arg(number->maximum());
        } else if (auto* text = qobject_cast<QLineEdit*>(widget)) {
          parts << text->text();
        } else if (auto* between = qobject_cast<QLabel*>(widget)) {
          parts << between->text();
        }
      };
      if (QLayout* several = field->layout()) {
        for (int i = 0; i < several->count(); ++i) describe(several->itemAt(i)->widget());
      } else {
        describe(field->widget());
      }
      rows << (label != nullptr ? label->text() : QString()) + " " + parts.join(' ');
    }
    // Under the nickname, the row that shows what will be written: empty while it is as opened.
    QCOMPARE(rows,
             QStringList({U("诨名： 九纹龙"), U(" "), U("等级： 12 0-255"),
                          U("经验： 88 0-255 / 100 0-255"), U("体力： 345 0-65535 / 500 0-65535"),
                          U("气力： 60 0-65535 / 70 0-65535"), U("攻击： 45 0-255"),
                          U("防御： 33 0-255"), U("命中： 21 0-255"), U("敏捷： 19 0-255"),
                          U("必杀： 7 0-255")}));

    QStringList tabbed;
    for (qsizetype i = 0; i < kAttributeFieldNames.size(); ++i) {
      tabbed << dialog.focusWidget()->objectName();
      uitest::PressKeys(dialog, {"Tab"});
    }
    QCOMPARE(tabbed, kAttributeFieldNames);
    QCOMPARE(dialog.Values(), ShiJinValues());
  }

  void attributeDialogWhole_data() {
    QTest::addColumn<QString>("script");
    QTest::newRow("simplified") << U("simplified");
    QTest::newRow("traditional") << U("traditional");
  }

  // Every control of the dialog lies whole inside it, as large as it asks to be, in either script
  // (and, run again at the scalings players use, at 125 % and 150 %).
  void attributeDialogWhole() {
    QFETCH(QString, script);
    ui::UseTextScript(ScriptNamed(script));
    uitest::FakePrompts messages;
    ui::AttributeDialog dialog(U("史进"), ShiJinValues(), ShiJinNickname(), messages);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    ui::UseTextScript(ui::TextScript::kSimplified);
    int checked = 0;
    for (QWidget* child : dialog.findChildren<QWidget*>()) {
      if (child->isWindow() || !child->isVisible()) continue;
      const QRect inDialog(child->mapTo(&dialog, QPoint(0, 0)), child->size());
      const QString name =
          QStringLiteral("%1 %2").arg(child->metaObject()->className(), child->objectName());
      QVERIFY2(dialog.rect().contains(inDialog), qPrintable(name));
      QVERIFY2(child->width() >= child->minimumSizeHint().width(), qPrintable(name));
      ++checked;
    }
    QVERIFY(checked > 20);
  }

  // The fields keep their names in traditional texts too: a name is never a translated word.
  void attributeDialogNamesWhateverTheScript() {
    ui::UseTextScript(ui::TextScript::kTraditional);
    uitest::FakePrompts messages;
    ui::AttributeDialog dialog(U("史進"), ShiJinValues(), ShiJinNickname(), messages);
    ui::UseTextScript(ui::TextScript::kSimplified);
    QStringList names;
    for (const QString& name : kAttributeFieldNames) {
      if (dialog.findChild<QWidget*>(name) != nullptr) names << name;
    }
    QCOMPARE(names, kAttributeFieldNames);
  }

  void attributeDialogNumbers_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("pasted");  // the text pasted over the field's, else typed key by key
    QTest::addColumn<int>("value");
    // Beyond the field: the text it shows (as typed, in ASCII digits), what the tip under the
    // box says; Return takes nothing until the value is typed over it.
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("refusal");
    const auto row = [](const char* id, const char* field, const char* typed, int value) {
      QTest::newRow(id) << U(field) << U(typed) << false << value << QString() << QString();
    };
    const auto paste = [](const char* id, const char* field, const char* text, int value) {
      QTest::newRow(id) << U(field) << U(text) << true << value << QString() << QString();
    };
    const auto beyond = [](const char* id, const char* field, const char* typed, bool pasted,
                           int value, const char* refusal) {
      QTest::newRow(id) << U(field) << U(typed) << pasted << value << U(typed) << U(refusal);
    };
    const auto beyondFullWidth = [](const char* id, const char* field, const char* typed,
                                    bool pasted, const char* shown, int value,
                                    const char* refusal) {
      QTest::newRow(id) << U(field) << U(typed) << pasted << value << U(shown) << U(refusal);
    };
    row("one byte, its largest", "数字框_等级", "255", 255);
    beyond("one byte, beyond", "数字框_等级", "256", false, 25, "等级最大为 255");
    beyond("one byte, beyond any field", "数字框_攻击", "99999999999", true, 0, "攻击最大为 255");
    row("one byte, zero", "数字框_攻击", "0", 0);
    row("two bytes, above one byte", "数字框_体力2", "999", 999);
    row("two bytes, their largest", "数字框_气力1", "65535", 65535);
    beyond("two bytes, beyond", "数字框_气力1", "65536", false, 6553, "气力最大为 65535");
    beyond("after the slash, beyond", "数字框_体力2", "70000", false, 7000,
           "体力（斜杠后）最大为 65535");
    row("no sign", "数字框_必杀", "-5", 5);
    row("no letters", "数字框_经验2", "1e2", 12);
    // Read as the money box reads its text.
    row("full-width digits", "数字框_等级", "１２３", 123);
    beyondFullWidth("full-width digits, beyond", "数字框_气力1", "６５５３６", false, "65536", 6553,
                    "气力最大为 65535");
    row("full-width minus refused", "数字框_必杀", "－５", 5);
    paste("pasted full-width digits", "数字框_攻击", "１２３", 123);
    paste("pasted full-width digits, two bytes", "数字框_体力1", "６５５３５", 65535);
    paste("pasted, spaces around", "数字框_命中", "　９９ ", 99);
    paste("pasted, grouped by full-width commas", "数字框_气力2", "６５，５３５", 65535);
    beyondFullWidth("pasted beyond", "数字框_等级", "２５６", true, "256", 25, "等级最大为 255");
    beyond("pasted beyond, ASCII", "数字框_等级", "300", true, 30, "等级最大为 255");
    paste("pasted with text after the digits refused", "数字框_等级", "１２ａ", 12);
  }

  // A number field takes only what its bytes hold: a key that is no digit is refused, a number
  // beyond the field stays as typed, saying the range, and Return takes nothing until it fits;
  // Return gives the value shown.
  void attributeDialogNumbers() {
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(bool, pasted);
    QFETCH(int, value);
    QFETCH(QString, shown);
    QFETCH(QString, refusal);
    uitest::FakePrompts messages;
    ui::AttributeDialog dialog(U("史进"), ShiJinValues(), ShiJinNickname(), messages);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    // As many Tabs as the dialog has fields at most: a field Tab never reaches fails the test.
    for (qsizetype tabs = 0; dialog.focusWidget()->objectName() != field; ++tabs) {
      QVERIFY2(tabs < kAttributeFieldNames.size(), qPrintable(field));
      uitest::PressKeys(dialog, {"Tab"});
    }
    auto* box = dynamic_cast<ui::NumberBox*>(dialog.focusWidget());
    QVERIFY(box != nullptr);
    if (pasted) {
      uitest::PressKeys(dialog, {"all"});
      QApplication::clipboard()->setText(typed);
      QTest::keySequence(dialog.focusWidget(), QKeySequence::Paste);
    } else {
      uitest::PressKeys(dialog, {"all", typed});
    }
    uitest::PressKeys(dialog, {"Return"});

    if (!refusal.isEmpty()) {
      QVERIFY(dialog.isVisible());
      QCOMPARE(box->Line()->text(), shown);
      QVERIFY(box->TooLarge() && box->RangeTip().isVisible());
      QCOMPARE(box->RangeTip().text(), refusal);
      QCOMPARE(dialog.focusWidget(), box);
      uitest::PressKeys(dialog, {"all", QString::number(value), "Return"});
      QVERIFY(!box->RangeTip().isVisible());
    }
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(box->value(), value);
    gamedata::Attributes expected = ShiJinValues();
    const auto row = kAttributeFieldNames.indexOf(field);
    expected.*gamedata::kAttributeFields[static_cast<std::size_t>(row)].value =
        static_cast<unsigned>(value);
    QCOMPARE(dialog.Values(), expected);
    QVERIFY(messages.messages.isEmpty());
  }

  // A number box turns by the wheel only while it has the focus: the pointer passing over the
  // dialog changes no value.
  void attributeDialogWheelNeedsTheFocus() {
    uitest::FakePrompts messages;
    ui::AttributeDialog dialog(U("史进"), ShiJinValues(), ShiJinNickname(), messages);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    auto* level = dialog.findChild<QSpinBox*>(U("数字框_等级"));
    QVERIFY(level != nullptr);
    uitest::TurnWheelOver(*level);
    QCOMPARE(dialog.Values(), ShiJinValues());

    level->setFocus();
    uitest::TurnWheelOver(*level);
    QCOMPARE(level->value(), static_cast<int>(ShiJinValues().level) - 1);
  }

  void attributeDialogShowsAbsentFields_data() {
    QTest::addColumn<int>("recordBytes");
    QTest::addColumn<QStringList>("absent");
    QTest::newRow("whole record") << int(gamedata::kRecordBytes) << QStringList{};
    QTest::newRow("cut after the defence")
        << 36
        << QStringList{U("数字框_经验1"), U("数字框_经验2"), U("数字框_命中"), U("数字框_敏捷"),
                       U("数字框_必杀")};
    const QStringList fromExperience = {U("数字框_经验1"), U("数字框_经验2"), U("数字框_体力1"),
                                        U("数字框_体力2"), U("数字框_气力1"), U("数字框_气力2"),
                                        U("数字框_攻击"),  U("数字框_防御"),  U("数字框_命中"),
                                        U("数字框_敏捷"),  U("数字框_必杀")};
    QTest::newRow("cut inside the strength") << 25 << fromExperience;
    QTest::newRow("cut inside the nickname")
        << 12 << QStringList{U("编辑框_诨名"), U("数字框_等级")} + fromExperience;
  }

  // A record cut short by the end of the save: each field it does not hold whole shows "—",
  // cannot be edited, says why, and is given back as it opened; the rest are as ever.
  void attributeDialogShowsAbsentFields() {
    QFETCH(int, recordBytes);
    QFETCH(QStringList, absent);
    uitest::FakePrompts messages;
    gamedata::Attributes values = ShiJinValues();
    values.hit = 5;  // what the bytes of a cut field would read as
    ui::AttributeDialog dialog(U("史进"), values, ShiJinNickname(), messages, nullptr,
                               static_cast<std::size_t>(recordBytes));
    for (const QString& name : kAttributeFieldNames) {
      auto* box = dialog.findChild<QWidget*>(name);
      QVERIFY(box != nullptr);
      const bool isAbsent = absent.contains(name);
      QCOMPARE(box->isEnabled(), !isAbsent);
      QCOMPARE(box->toolTip().isEmpty(), !isAbsent);
      if (!isAbsent) continue;
      QCOMPARE(box->toolTip(), ui::AbsentFieldsTip(static_cast<std::size_t>(recordBytes)));
      if (auto* number = qobject_cast<QSpinBox*>(box)) QCOMPARE(number->text(), U("—"));
      if (auto* text = qobject_cast<QLineEdit*>(box)) {
        QCOMPARE(text->text(), QString());
        QCOMPARE(text->placeholderText(), U("—"));
      }
    }
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    uitest::PressKeys(dialog, {"Return"});
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.Values(), values);
    QVERIFY(messages.messages.isEmpty());
  }

  void attributeDialogNickname_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("refusal");      // empty: accepted
    QTest::addColumn<QByteArray>("nickname");  // GBK, when accepted
    const auto gbk = [](const char* utf8) { return QByteArray::fromStdString(ui::ToGbk(U(utf8))); };
    QTest::newRow("simplified") << U("小龙") << QString() << gbk("小龙");
    QTest::newRow("traditional, as typed") << U("小龍") << QString() << gbk("小龍");
    QTest::newRow("eight bytes") << U("飞天小龙") << QString() << gbk("飞天小龙");
    QTest::newRow("empty") << QString() << QString() << QByteArray();
    QTest::newRow("ten bytes")
        << U("飞天小龙王")
        << U("诨名太长：写入存档需要10个字节，最多只能8个字节（4个汉字），请改短一些！")
        << QByteArray();
    QTest::newRow("nine letters")
        << U("ABCDEFGHI")
        << U("诨名太长：写入存档需要9个字节，最多只能8个字节（4个汉字），请改短一些！")
        << QByteArray();
    QTest::newRow("a character Big5 lacks")
        << U("龙ぁ") << U("游戏的字库里没有诨名中的“ぁ”字，无法写入存档，请换一个字！")
        << QByteArray();
    QTest::newRow("a character GBK lacks, before one Big5 lacks")
        << U("게ぁ") << U("游戏的字库里没有诨名中的“게”字，无法写入存档，请换一个字！")
        << QByteArray();
    QTest::newRow("a character beyond 16 bits")
        << U("龙😀") << U("游戏的字库里没有诨名中的“😀”字，无法写入存档，请换一个字！")
        << QByteArray();
    QTest::newRow("a listed name")
        << U("林冲") << U("诨名不能包含人物名称“林冲”：修改器和游戏是按名字寻找人物的，会找错人！")
        << QByteArray();
    QTest::newRow("a listed name after another character")
        << U("小武龍")
        << U("诨名不能包含人物名称“武龙”：修改器和游戏是按名字寻找人物的，会找错人！")
        << QByteArray();
  }

  void attributeDialogShowsWhatIsWritten_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    const auto row = [](const char* id, const char* typed, const char* shown) {
      QTest::newRow(id) << U(typed) << U(shown);
    };
    row("as opened", "九纹龙", "");
    row("appended: the save's characters kept", "九纹龙王", "游戏里显示为：九紋龍王");
    row("typed as written", "九紋龍王", "");
    row("a simplified character Big5 holds stays", "台湾", "游戏里显示为：台灣");
    row("refused", "林冲", "");
    row("letters", "ABC", "");
  }

  // Under the nickname the dialog shows what the game will show, while that is not what was
  // typed.
  void attributeDialogShowsWhatIsWritten() {
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    uitest::FakePrompts messages;
    ui::AttributeDialog dialog(U("史进"), ShiJinValues(), ShiJinNickname(), messages);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    const QSize size = dialog.size();
    uitest::PressKeys(dialog, {"all", "Delete", typed});
    QCOMPARE(dialog.findChild<QLabel*>(U("标签_诨名写入"))->text(), shown);
    QCOMPARE(dialog.size(), size);
  }

  // 确定 takes a nickname the save can hold, as typed; one it cannot hold is refused with a
  // message naming the character or the length, and the dialog stays open with the nickname
  // selected, to be corrected.
  void attributeDialogNickname() {
    QFETCH(QString, typed);
    QFETCH(QString, refusal);
    QFETCH(QByteArray, nickname);
    uitest::FakePrompts messages;
    ui::AttributeDialog dialog(U("史进"), ShiJinValues(), ShiJinNickname(), messages);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    uitest::PressKeys(dialog, {"all", "Delete", typed, "Return"});

    if (refusal.isEmpty()) {
      QVERIFY(messages.messages.isEmpty());
      QCOMPARE(dialog.result(), int(QDialog::Accepted));
      QCOMPARE(QByteArray::fromStdString(dialog.Values().nickname), nickname);
      return;
    }
    QCOMPARE(messages.messages, QStringList{refusal});
    QVERIFY(dialog.isVisible());
    auto* box = qobject_cast<QLineEdit*>(dialog.focusWidget());
    QVERIFY(box != nullptr);
    QCOMPARE(box->selectedText(), typed);
    uitest::PressKeys(dialog, {U("小龙"), "Return"});
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.Values().nickname, ui::ToGbk(U("小龙")));
  }

  // A nickname the dialog opened with is given back byte for byte while its text is unchanged,
  // even one that the game's text could not hold as typed.
  void attributeDialogKeepsTheNicknameItOpenedWith() {
    uitest::FakePrompts messages;
    gamedata::Attributes values = ShiJinValues();
    values.nickname = "\xC1\xFA\x81";  // 龙 and a lead byte without its second byte
    ui::AttributeDialog dialog(U("史进"), values, ShiJinNickname(), messages);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    uitest::PressKeys(dialog, {"Tab", "all", "99", "Return"});
    QVERIFY(messages.messages.isEmpty());
    values.level = 99;
    QCOMPARE(dialog.Values(), values);
  }

  void realAttributeDialog_data() {
    QTest::addColumn<QStringList>("keys");  // what the user does once the dialog shows
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<unsigned>("level");
    const auto row = [](const char* id, const QStringList& keys, bool accepted) {
      QTest::newRow(id) << keys << accepted << 99u;
    };
    row("Return takes the fields", {"Tab", "all", "99", "Return"}, true);
    row("确定 takes the fields", {"Tab", "all", "99", "确定"}, true);
    row("Esc changes nothing", {"Tab", "all", "99", "Escape"}, false);
    row("取消 changes nothing", {"Tab", "all", "99", "取消"}, false);
    row("确定 takes nothing while a number is beyond its field", {"Tab", "all", "300", "确定"},
        false);
    QTest::newRow("确定 takes the number corrected")
        << QStringList{"Tab", "all", "300", "确定", "Backspace", "确定"} << true << 30u;
  }

  // The dialog as the program asks it: modal, over the window; 确定 and Return give the
  // fields' values, 取消 and Esc nothing.
  void realAttributeDialog() {
    QFETCH(QStringList, keys);
    QFETCH(bool, accepted);
    QFETCH(unsigned, level);
    ui::QtPrompts prompts;
    QWidget parent;
    bool modal = false;
    QTimer::singleShot(0, this, [&] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr) return;
      modal = dialog->isModal() && dialog->parentWidget() == &parent;
      for (const QString& key : keys) uitest::PressOrClick(*dialog, key);
      // A dialog the keys left open fails the test instead of waiting for ever.
      if (dialog->isVisible()) dialog->close();
    });

    const std::optional<gamedata::Attributes> answer = prompts.AskAttributes(
        &parent, U("史进"), ShiJinValues(), ShiJinNickname(), gamedata::kRecordBytes);

    QVERIFY(modal);
    gamedata::Attributes expected = ShiJinValues();
    expected.level = level;
    QCOMPARE(answer, accepted ? std::optional(expected) : std::nullopt);
  }

  void realNumberQuestion_data() {
    QTest::addColumn<QStringList>("keys");  // what the user does once the dialog shows
    QTest::addColumn<int>("answer");        // -1: none
    QTest::addColumn<bool>("refused");      // whether the range was said on the way
    QTest::newRow("Return takes the number") << QStringList{"all", "200", "Return"} << 200 << false;
    QTest::newRow("beyond the field, Return takes nothing")
        << QStringList{"all", "300", "Return"} << -1 << true;
    QTest::newRow("beyond the field, 确定 takes nothing")
        << QStringList{"all", "300", "确定"} << -1 << true;
    QTest::newRow("corrected, Return takes it")
        << QStringList{"all", "300", "Return", "Backspace", "Return"} << 30 << true;
    QTest::newRow("Esc takes nothing") << QStringList{"all", "200", "Escape"} << -1 << false;
  }

  // 设为… asks as 修改属性 does: a number beyond the field is refused out loud until it fits.
  void realNumberQuestion() {
    QFETCH(QStringList, keys);
    QFETCH(int, answer);
    QFETCH(bool, refused);
    ui::QtPrompts prompts;
    QWidget parent;
    bool said = false;
    QTimer::singleShot(0, this, [&] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr) return;
      auto* box =
          dynamic_cast<ui::NumberBox*>(dialog->findChild<QSpinBox*>(QStringLiteral("数字框")));
      for (const QString& key : keys) {
        uitest::PressOrClick(*dialog, key);
        if (box->RangeTip().isVisible() && box->RangeTip().text() == U("等级最大为 255") &&
            box->Line()->text() == U("300")) {
          said = true;
        }
      }
      if (dialog->isVisible()) dialog->close();
    });

    constexpr std::size_t kLevel = 1;  // of the record's field table
    const std::optional<unsigned> asked = prompts.AskNumber(&parent, U("队伍一览"), kLevel, 5);
    QCOMPARE(asked ? static_cast<int>(*asked) : -1, answer);
    QCOMPARE(said, refused);
  }

  void multiLineLabelMarksLines_data() {
    QTest::addColumn<QList<int>>("marked");
    QTest::newRow("none") << QList<int>{};
    QTest::newRow("the squeezed first") << QList<int>{0};
    QTest::newRow("the second") << QList<int>{1};
  }

  // Marked lines are drawn in the marked colour and only they; a squeezed line is marked whole.
  void multiLineLabelMarksLines() {
    QFETCH(QList<int>, marked);
    QWidget window;
    ui::MultiLineLabel label(&window);
    label.setGeometry(0, 0, 120, 80);
    QFont font = label.font();
    font.setPixelSize(16);
    label.setFont(font);
    // The first line is too wide for the label.
    label.setText(U("经验：88/100 经验：88/100\r\n体力：345/500"));
    label.SetMarkedLines(marked);
    QCOMPARE(label.MarkedLines(), marked);
    const QImage image = label.grab().toImage();
    // The rows of pixels holding the marked colour, and those holding dark ink.
    QList<int> markedRows;
    QList<int> otherRows;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        const QColor colour = image.pixelColor(x, y);
        if (colour == ui::MultiLineLabel::kMarkedColour && !markedRows.contains(y)) markedRows << y;
        if (colour.red() < 60 && colour.blue() < 60 && !otherRows.contains(y)) otherRows << y;
      }
    }
    QVERIFY(!otherRows.isEmpty() || marked.size() == 2);
    if (marked.isEmpty()) {
      QVERIFY(markedRows.isEmpty());
      return;
    }
    QVERIFY(!markedRows.isEmpty());
    // Lines never overlap, so each colour's rows lie wholly above or below the other's, each
    // line within one font height.
    if (marked == QList<int>{0}) {
      QVERIFY(markedRows.back() < otherRows.front());
    } else {
      QVERIFY(otherRows.back() < markedRows.front());
    }
    const qreal lineHeight = 20 * image.devicePixelRatio();
    QVERIFY(markedRows.back() - markedRows.front() < lineHeight);
    QVERIFY(otherRows.back() - otherRows.front() < lineHeight);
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
