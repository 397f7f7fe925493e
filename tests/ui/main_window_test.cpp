// The real main window, driven as a user would, with recording prompts and real game folders
// written by the fixture builder.

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QCompleter>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <new>
#include <optional>
#include <span>
#include <system_error>
#include <vector>

#include "codec/path_text.h"
#include "dialog_keys.h"
#include "driven_watch.h"
#include "fake_prompts.h"
#include "gamedata/editor_state.h"
#include "gamedata/file_access.h"
#include "gamedata/reload.h"
#include "gamefixture/game_fixture.h"
#include "support/fake_files.h"
#include "support/game_writes.h"
#include "support/temp_folder.h"
#include "test_areas.h"
#include "ui/attribute_dialog.h"
#include "ui/compare_dialog.h"
#include "ui/controls.h"
#include "ui/fitted_text.h"
#include "ui/gbk_qt.h"
#include "ui/language.h"
#include "ui/main_window.h"
#include "ui/messages.h"
#include "ui/multi_line_label.h"
#include "ui/number_box.h"
#include "ui/party_dialog.h"
#include "ui/save_folder_model.h"
#include "ui/save_list_dialog.h"
#include "ui/save_watcher.h"
#include "ui/texts.h"

using gamefixture::Bytes;

namespace {

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

const char* const kItemLists[] = {"组合框_武器", "组合框_衣服", "组合框_帽子", "组合框1",
                                  "组合框2",     "组合框3",     "组合框4"};

constexpr std::size_t kShiJinAt = 301;
constexpr std::size_t kLinChongAt = 901;
constexpr std::uint32_t kMoney = 123456;

// "<n>：物品<n>", except two items named as in the game, to be found by typing.
const std::vector<gamefixture::CatalogueItem>& Items() {
  static const std::vector<gamefixture::CatalogueItem> items = [] {
    std::vector<gamefixture::CatalogueItem> numbered = gamefixture::NumberedItems(200);
    numbered[24].name = "孔明兵法";
    numbered[89].name = "金蚕蛊毒粉";
    return numbered;
  }();
  return items;
}

gamefixture::Slot SlotOf(unsigned itemNumber) {
  return itemNumber >= 1 && itemNumber <= 200
             ? gamefixture::SlotFor(Items()[itemNumber - 1])
             : gamefixture::Slot{static_cast<std::uint16_t>(itemNumber), {}};
}

// 史进 wears item 5, no clothes and a hat numbered beyond the catalogue; items 1, 200, none, 17.
gamefixture::CharacterDescription ShiJin() {
  gamefixture::CharacterDescription c;
  c.name = "史进";
  c.nickname = "九纹龙";
  c.level = 12;
  c.strengthFirst = 345;
  c.strengthSecond = 500;
  c.energyFirst = 60;
  c.energySecond = 70;
  c.attack = 45;
  c.defence = 33;
  c.hit = 21;
  c.agility = 19;
  c.critical = 7;
  c.experienceFirst = 88;
  c.experienceSecond = 100;
  c.equipment = {SlotOf(5), SlotOf(0), SlotOf(250), SlotOf(1), SlotOf(200), SlotOf(0), SlotOf(17)};
  return c;
}

gamefixture::CharacterDescription LinChong() {
  gamefixture::CharacterDescription c;
  c.name = "林冲";
  c.nickname = "豹子头";
  c.level = 30;
  c.equipment = {SlotOf(2), SlotOf(3), SlotOf(4), SlotOf(6), SlotOf(7), SlotOf(8), SlotOf(9)};
  return c;
}

Bytes SaveBytes() {
  gamefixture::SaveDescription save;
  save.size = 2048;
  save.fill = 0x11;
  save.money = kMoney;
  save.characters = {{kShiJinAt, ShiJin()}, {kLinChongAt, LinChong()}};
  return gamefixture::BuildSave(save);
}

Bytes CatalogueBytes() {
  return gamefixture::BuildCatalogue({.withHeader = true, .items = Items()});
}

// Another game's catalogue: the same item numbers with other names and other carried values.
const std::vector<gamefixture::CatalogueItem>& OtherItems() {
  static const std::vector<gamefixture::CatalogueItem> items = [] {
    std::vector<gamefixture::CatalogueItem> numbered = gamefixture::NumberedItems(200);
    for (gamefixture::CatalogueItem& item : numbered) {
      item.name = "乙物品" + std::to_string(item.number);
      for (std::uint16_t& value : item.carried) value = static_cast<std::uint16_t>(value + 0x0500);
    }
    numbered[24].name = "青龙刀";
    return numbered;
  }();
  return items;
}

Bytes ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

void Overwrite(Bytes& bytes, std::size_t offset, std::span<const std::uint8_t> with) {
  std::copy(with.begin(), with.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset));
}

std::array<std::uint8_t, 4> LittleEndian(std::uint32_t value) {
  return {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
          static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
}

// A game folder <temp>/game with Save/<saveName> and Data/Goods.dab.
struct Game {
  testsupport::TempFolder temp;
  gamefixture::GameFolder folder;

  explicit Game(const std::string& saveName = "save1.sav", const Bytes& save = SaveBytes(),
                const Bytes& catalogue = CatalogueBytes(), const std::string& folderName = "game") {
    gamefixture::GameFolderNames names;
    names.saveName = saveName;
    // The name is UTF-8, also on Windows.
    folder = *gamefixture::WriteGameFolder(temp.Path() / codec::PathFromUtf8(folderName), save,
                                           catalogue, names);
  }
  QString SavePath() const { return ui::PathToText(folder.save); }
  QString Root() const { return ui::PathToText(folder.root); }
  Bytes SaveOnDisk() const { return ReadFile(folder.save); }
  std::size_t FilesInSaveFolder() const {
    return static_cast<std::size_t>(
        std::distance(std::filesystem::directory_iterator(folder.save.parent_path()), {}));
  }
  // The names of the backups in the save's folder, in name order.
  QStringList Backups() const {
    QStringList names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.save.parent_path())) {
      if (entry.path().extension() == ".bak") {
        names << QString::fromStdString(entry.path().filename().string());
      }
    }
    names.sort();
    return names;
  }
};

// The message of a write: "修改成功！！" and the given lines.
QString Written(const QStringList& lines) {
  return (QStringList{U("修改成功！！")} + lines).join("\r\n");
}

// The game of Game in the in-memory file system, at /game.
struct FakeGame {
  static inline const std::filesystem::path kSave = "/game/Save/save1.sav";
  testsupport::FakeFiles files;

  FakeGame() {
    files.Put(kSave, SaveBytes());
    files.Put("/game/Data/Goods.dab", CatalogueBytes());
  }
  Bytes SaveOnDisk() const { return files.Content(kSave).value_or(Bytes{}); }
};

// The machine's own files, but for the save's writes, which fail as `fault` says.
class FaultyWrites : public gamedata::FileAccess {
 public:
  enum class Fault {
    kNone,
    kWriteFails,        // half the bytes written, then every write fails: nothing is put back
    kReadBackDiffers,   // written whole, but reading back says otherwise
    kMemoryAfterWrite,  // written whole, then memory runs out before the read-back
  };
  Fault fault = Fault::kNone;

  gamedata::FileRead ReadWholeFile(const std::filesystem::path& p) override {
    return files_.ReadWholeFile(p);
  }
  gamedata::FileRead ReadFileStart(const std::filesystem::path& p, std::size_t n) override {
    return files_.ReadFileStart(p, n);
  }
  bool Exists(const std::filesystem::path& p) override { return files_.Exists(p); }
  std::optional<std::vector<std::filesystem::path>> ListFolder(
      const std::filesystem::path& p) override {
    return files_.ListFolder(p);
  }
  gamedata::FileRead ReadWholeFileNoFollow(const std::filesystem::path& p) override {
    return files_.ReadWholeFileNoFollow(p);
  }
  std::optional<std::vector<gamedata::FolderEntry>> ListEntries(
      const std::filesystem::path& p) override {
    return files_.ListEntries(p);
  }
  std::unique_ptr<gamedata::WritableFile> OpenExisting(const std::filesystem::path& p) override {
    std::unique_ptr<gamedata::WritableFile> file = files_.OpenExisting(p);
    if (file == nullptr || fault == Fault::kNone) return file;
    return std::make_unique<File>(std::move(file), fault);
  }
  bool CreateNewFile(const std::filesystem::path& p, std::span<const std::uint8_t> b) override {
    return files_.CreateNewFile(p, b);
  }

 private:
  class File : public gamedata::WritableFile {
   public:
    File(std::unique_ptr<gamedata::WritableFile> file, Fault fault)
        : file_(std::move(file)), fault_(fault) {}
    gamedata::FileIdentity Identity() const override { return file_->Identity(); }
    std::optional<Bytes> ReadAll() override { return file_->ReadAll(); }
    bool Holds(std::span<const std::uint8_t> expected) override {
      if (written_ && fault_ == Fault::kMemoryAfterWrite) throw std::bad_alloc();
      if (written_ && fault_ == Fault::kReadBackDiffers) return false;
      return file_->Holds(expected);
    }
    bool Write(std::span<const std::uint8_t> bytes) override {
      if (fault_ == Fault::kWriteFails) {
        if (!written_) (void)file_->Write(bytes.first(bytes.size() / 2));
        written_ = true;
        return false;
      }
      written_ = true;
      return file_->Write(bytes);
    }
    bool Rewind() override { return file_->Rewind(); }
    bool Flush() override { return file_->Flush(); }
    bool Close() override { return file_->Close(); }

   private:
    std::unique_ptr<gamedata::WritableFile> file_;
    Fault fault_;
    bool written_ = false;
  };

  gamedata::FileAccess& files_ = gamedata::SystemFiles();
};

// The window with its state and fake prompts.
struct Editor {
  gamedata::EditorState state;
  uitest::FakePrompts prompts;
  // With the second constructor: what the watcher hears, as the test tells it.
  uitest::DrivenWatch* watch = nullptr;
  ui::MainWindow window;

  explicit Editor(codec::EventPump pump = {},
                  std::chrono::milliseconds settle = ui::SaveWatcher::kSettleTime)
      : window(state, prompts, std::move(pump), ui::MakeSystemWatch(settle)) {}
  // The window's answer to the game, told as the system would tell it but exactly when the test
  // says so (watch->Tell()), never by the system itself.
  Editor(codec::EventPump pump, std::unique_ptr<uitest::DrivenWatch> driven)
      : watch(driven.get()), window(state, prompts, std::move(pump), std::move(driven)) {}

  template <typename T = QWidget>
  T* Get(const char* name) {
    T* control = window.findChild<T*>(U(name));
    if (control == nullptr) qFatal("no control %s", name);
    return control;
  }
  QComboBox* List(const char* name) { return Get<QComboBox>(name); }
  QLabel* Label(const char* name) { return Get<QLabel>(name); }
  QLineEdit* Money() { return Get<QLineEdit>("编辑框_金钱"); }
  QPushButton* Modify() { return Get<QPushButton>("按钮_修改"); }

  // The item of the menu that shows `text`, its accelerator ("(&O)") aside.
  QAction* MenuItem(const char* text) {
    for (QAction* action : Get<QMenu>("菜单")->actions()) {
      if (action->text().remove(QRegularExpression(R"(\(&\w\)$)")) == U(text)) return action;
    }
    qFatal("no menu item %s", text);
  }
  // 打开存档, the menu's first item in either script.
  void Open(const std::optional<QString>& answer) {
    prompts.answers.push_back(answer);
    Get<QMenu>("菜单")->actions().constFirst()->trigger();
  }
  // A user's pick: a key press that jumps to the entry starting with the typed character.
  void Pick(const char* name) {
    QComboBox* list = List("组合框_人物");
    list->view()->keyboardSearch({});
    QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, U(name).left(1));
    QCoreApplication::sendEvent(list, &key);
  }
  // A user's pick with the mouse from the opened list, which picks also the name on show.
  void PickFromList(const char* name) {
    QComboBox* list = List("组合框_人物");
    list->showPopup();
    const QModelIndex entry = list->model()->index(list->findText(U(name)), 0);
    QTest::mouseClick(list->view()->viewport(), Qt::LeftButton, {},
                      list->view()->visualRect(entry).center());
  }
  void ClickModify() { QTest::mouseClick(Modify(), Qt::LeftButton); }

  // Answers the next 修改属性 as a user who changes what `edit` changes and presses 确定.
  void AnswerAttributes(const std::function<void(gamedata::Attributes&)>& edit) {
    prompts.attributeAnswers.push_back([edit](QWidget*, const QString&,
                                              const gamedata::Attributes& values,
                                              const std::string&, std::size_t) {
      gamedata::Attributes changed = values;
      edit(changed);
      return std::optional(changed);
    });
  }
  // Answers the next 修改属性 with the real dialog, in which the user presses `keys`
  // (uitest::PressKeys); a dialog the keys leave open is cancelled.
  void AnswerAttributesInDialog(const QStringList& keys) {
    prompts.attributeAnswers.push_back(
        [this, keys](QWidget* parent, const QString& name, const gamedata::Attributes& values,
                     const std::string& gameNickname, std::size_t recordBytes) {
          ui::AttributeDialog dialog(name, values, gameNickname, prompts, parent, recordBytes);
          QTimer::singleShot(0, &dialog, [&dialog, keys] {
            if (!QTest::qWaitForWindowActive(&dialog)) return dialog.reject();
            uitest::PressKeys(dialog, keys);
            if (dialog.isVisible()) dialog.reject();
          });
          return dialog.Ask();
        });
  }
  void EditAttributes() { MenuItem("修改属性")->trigger(); }
  // The lines each attribute label shows marked as staged.
  QList<QList<int>> MarkedLines() {
    QList<QList<int>> marked;
    for (const char* name : {"透明标签_人物属性", "透明标签_人物属性2"}) {
      auto* label = dynamic_cast<ui::MultiLineLabel*>(Label(name));
      if (label == nullptr) qFatal("%s is no MultiLineLabel", name);
      marked << label->MarkedLines();
    }
    return marked;
  }

  void ShowActive() {
    window.show();
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window)) qFatal("the window did not become active");
  }
  // Keys as the user presses them: to the open popup when there is one, as Qt delivers them.
  static QWidget* KeyTarget(QWidget* focused) {
    QWidget* popup = QApplication::activePopupWidget();
    return popup != nullptr ? popup : focused;
  }
  static void Type(QWidget* focused, const QString& text) {
    for (const QChar c : text) {
      const auto code = c.unicode() < 0x80 ? Qt::Key(c.toUpper().unicode()) : Qt::Key_unknown;
      QTest::sendKeyEvent(QTest::Click, KeyTarget(focused), code, QString(c), Qt::NoModifier);
    }
  }
  static void Press(QWidget* focused, Qt::Key key) { QTest::keyClick(KeyTarget(focused), key); }
  // A key as the window system delivers it: to the window that has the keyboard focus, which
  // stays the main window while a list, the matches or the menu shows above it.
  void PressInWindow(Qt::Key key) { QTest::keyClick(window.windowHandle(), key); }
  // Text committed by an input method, after a moment of composition.
  static void Compose(QWidget* focused, const QString& preedit, const QString& text) {
    QInputMethodEvent composing(preedit, {});
    QCoreApplication::sendEvent(KeyTarget(focused), &composing);
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QCoreApplication::sendEvent(KeyTarget(focused), &commit);
  }

  QList<int> ItemSelections() {
    QList<int> selections;
    for (const char* name : kItemLists) selections << List(name)->currentIndex();
    return selections;
  }
  // The character list's entries shown greyed with the tooltip of a name the save lacks.
  QStringList GreyedNames() {
    QComboBox* list = List("组合框_人物");
    const QColor grey = list->palette().color(QPalette::Disabled, QPalette::Text);
    QStringList greyed;
    for (int i = 0; i < list->count(); ++i) {
      const QVariant tip = list->itemData(i, Qt::ToolTipRole);
      const QVariant colour = list->itemData(i, Qt::ForegroundRole);
      if (!tip.isValid() && !colour.isValid()) continue;
      if (tip.toString() != U("此存档里没有这个人物") || colour.value<QBrush>().color() != grey) {
        qFatal("entry %d is marked only in part", i);
      }
      greyed << list->itemText(i);
    }
    return greyed;
  }
  QList<int> ItemCounts() {
    QList<int> counts;
    for (const char* name : kItemLists) counts << List(name)->count();
    return counts;
  }
};

// The editor's texts in `script` while it lives, the source texts again afterwards.
struct InScript {
  explicit InScript(ui::TextScript script) { ui::UseTextScript(script); }
  ~InScript() { ui::UseTextScript(ui::TextScript::kSimplified); }
  InScript(const InScript&) = delete;
  InScript& operator=(const InScript&) = delete;
};

ui::TextScript ScriptNamed(const QString& name) {
  return name == U("traditional") ? ui::TextScript::kTraditional : ui::TextScript::kSimplified;
}

// The hat's number, 250, is beyond the catalogue: no entry shows it.
const QList<int> kShiJinSelections = {4, -1, -1, 0, 199, -1, 16};
const QString kShiJinText =
    U("诨名：九纹龙\r\n等级：12\r\n经验：88/100\r\n体力：345/500\r\n气力：60/70");
const QString kShiJinText2 = U("攻击：45\r\n防御：33\r\n命中：21\r\n敏捷：19\r\n必杀：7");

QList<int> Repeated(int value) { return QList<int>(7, value); }

// How long the window of the tests that follow the game waits for a change to settle.
constexpr std::chrono::milliseconds kSettle{50};

// What the game writes while the editor is open: the save of SaveBytes a few turns on, with
// 史进 at `shiJinAt` a level up and with a better hit, other money, 林冲 with another item 2,
// and bytes of the game's own the editor knows nothing of.
Bytes GameSave(std::size_t shiJinAt = kShiJinAt) {
  gamefixture::SaveDescription save;
  save.size = 2048;
  save.fill = 0x11;
  save.money = 777;
  gamefixture::CharacterDescription shiJin = ShiJin();
  shiJin.level = 13;
  shiJin.hit = 22;
  gamefixture::CharacterDescription linChong = LinChong();
  linChong.equipment[gamefixture::kItem2] = SlotOf(50);
  save.characters = {{shiJinAt, shiJin}, {kLinChongAt, linChong}};
  save.patches = {{100, {0xAB, 0xCD}}, {2047, {0xEF}}};
  return gamefixture::BuildSave(save);
}

// The user's choices of the tests that follow the game, with 史进 on show: item 10 in the second
// slot, the money 4242 and, staged through 修改属性 (a double click, in either script), attack 99.
void MakeUsersChoices(Editor& editor) {
  editor.List("组合框2")->setCurrentIndex(9);
  editor.Money()->clear();
  QTest::keyClicks(editor.Money(), "4242");
  editor.AnswerAttributes([](gamedata::Attributes& values) { values.attack = 99; });
  QTest::mouseDClick(editor.Label("透明标签_人物属性"), Qt::LeftButton, {}, QPoint(10, 10));
}

// `save` as the user's choices of the tests that follow the game make it: 史进 (at `shiJinAt`)
// with attack 99 and item 10 in the second slot, and the money 4242.
Bytes WithUsersChoices(Bytes save, std::size_t shiJinAt = kShiJinAt) {
  save[shiJinAt + 32] = 99;
  Overwrite(save, shiJinAt + 166, gamefixture::SlotBytes(SlotOf(10)));
  Overwrite(save, gamefixture::kMoneyOffset, std::array<std::uint8_t, 4>{0x92, 0x10, 0, 0});
  return save;
}

}  // namespace

// A save of 武龙 (level 5) and 白胜 besides 史进 and 林冲.
constexpr std::size_t kWuLongAt = 1301;
constexpr std::size_t kBaiShengAt = 1601;
Bytes PartySaveBytes() {
  gamefixture::SaveDescription save;
  save.size = 2048;
  save.fill = 0x11;
  save.money = kMoney;
  gamefixture::CharacterDescription wuLong;
  wuLong.name = "武龙";
  wuLong.level = 5;
  wuLong.strengthFirst = 40;
  wuLong.strengthSecond = 90;
  gamefixture::CharacterDescription baiSheng;
  baiSheng.name = "白胜";
  baiSheng.level = 2;
  save.characters = {{kShiJinAt, ShiJin()},
                     {kLinChongAt, LinChong()},
                     {kWuLongAt, wuLong},
                     {kBaiShengAt, baiSheng}};
  return gamefixture::BuildSave(save);
}

// Rows of the party table (entries of the character list) and its columns.
enum PartyRow {
  kRowWuLong = 0,
  kRowShiJin = 1,
  kRowZhuWu = 2,
  kRowLinChong = 5,
  kRowBaiSheng = 14
};
enum PartyColumn {
  kColNickname = 0,
  kColLevel = 1,
  kColStrength = 4,
  kColStrengthMax = 5,
  kColAttack = 8,
  kColHat = 15,
  kColItem1 = 16,
  kColItem2 = 17,
};

// The window that the menu's command `command` (in either script) opened in the editor's window.
template <typename Dialog, typename Editor>
Dialog* OpenedByMenu(Editor& editor, int command) {
  editor.template Get<QMenu>("菜单")->actions().at(command)->trigger();
  auto* dialog = editor.window.template findChild<Dialog*>();
  if (dialog == nullptr) qFatal("no window of the menu's command %d", command);
  return dialog;
}

// The party table that 队伍一览 opened in the editor's window.
struct PartyTable {
  // Null once the table is closed: it deletes itself.
  QPointer<ui::PartyDialog> dialog;
  QTableWidget* table = nullptr;

  // 队伍一览, the menu's fourth command.
  template <typename Editor>
  explicit PartyTable(Editor& editor)
      : dialog(OpenedByMenu<ui::PartyDialog>(editor, 3)),
        table(dialog->findChild<QTableWidget*>(U("表格_队伍"))) {}
  QString Text(int row, int column) const { return table->item(row, column)->text(); }
  bool Blue(int row, int column) const {
    return table->item(row, column)->foreground().color() == ui::MultiLineLabel::kMarkedColour;
  }
  QAction* Command(const QString& text) const {
    for (QAction* action : table->actions()) {
      if (action->text() == text) return action;
    }
    qFatal("no command %s", qPrintable(text));
  }
  QPushButton* Button(const char* name) const { return dialog->findChild<QPushButton*>(U(name)); }
  void WaitActive() const {
    dialog->activateWindow();
    QApplication::setActiveWindow(dialog);
    if (!QTest::qWaitForWindowActive(dialog)) qFatal("the party table did not become active");
  }
  // Keys as the user presses them: to the open popup when there is one, else to whatever has
  // the focus.
  static QWidget* Focused() { return QApplication::focusWidget(); }
  static QWidget* KeyTarget() {
    QWidget* popup = QApplication::activePopupWidget();
    return popup != nullptr ? popup : Focused();
  }
  // The item views take a value typed into a cell once the key has been handled.
  static void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(KeyTarget(), key, modifiers);
    QCoreApplication::processEvents();
  }
  static void Type(const QString& text) {
    for (const QChar c : text) {
      const auto code = c.unicode() < 0x80 ? Qt::Key(c.toUpper().unicode()) : Qt::Key_unknown;
      QTest::sendKeyEvent(QTest::Click, KeyTarget(), code, QString(c), Qt::NoModifier);
    }
  }
  // Selects the cells of `column` from row `from` down to row `to` as Shift+arrows do, which
  // pass over the rows of characters the save lacks.
  void Select(int column, int from, int to) const {
    const QModelIndex first = table->model()->index(from, column);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(first).center());
    while (table->currentRow() < to) Press(Qt::Key_Down, Qt::ShiftModifier);
  }
};

// A file of the save's folder of `game` holding `bytes`, last changed `age` ago (ahead of the
// clock for a negative age).
std::filesystem::path PutSave(const Game& game, const char* name, const Bytes& bytes,
                              std::chrono::seconds age) {
  const std::filesystem::path path = game.folder.save.parent_path() / name;
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() - age);
  return path;
}

// The open save of `game` last changed a minute ago, so that a save put beside it now is the
// newest whatever the grain of the file system's clock.
void OpenSaveAMinuteOld(const Game& game) {
  std::filesystem::last_write_time(
      game.folder.save, std::filesystem::file_time_type::clock::now() - std::chrono::minutes(1));
}

// The list of 存档一览 that the editor's menu opened.
struct SaveListWindow {
  // Null once the list is closed: it deletes itself.
  QPointer<ui::SaveListDialog> dialog;
  QTreeWidget* table = nullptr;

  // 存档一览, the menu's fifth command.
  template <typename Editor>
  explicit SaveListWindow(Editor& editor)
      : dialog(OpenedByMenu<ui::SaveListDialog>(editor, 4)),
        table(dialog->findChild<QTreeWidget*>(U("表格_存档"))) {}
  // Each row's cells, joined by "|".
  QStringList Rows() const {
    QStringList rows;
    for (int row = 0; row < table->topLevelItemCount(); ++row) {
      QStringList cells;
      for (int column = 0; column < table->columnCount(); ++column) {
        cells << table->topLevelItem(row)->text(column);
      }
      rows << cells.join('|');
    }
    return rows;
  }
  QString Current() const {
    return table->currentItem() != nullptr ? table->currentItem()->text(0) : QString();
  }
  QPushButton* Button(const char* name) const { return dialog->findChild<QPushButton*>(U(name)); }
  void WaitActive() const {
    dialog->activateWindow();
    QApplication::setActiveWindow(dialog);
    if (!QTest::qWaitForWindowActive(dialog)) qFatal("the list of saves did not become active");
  }
  static void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    QCoreApplication::processEvents();
  }
};

// 比较存档 as 比较 opened it over the list.
struct CompareWindow {
  QPointer<ui::CompareDialog> dialog;
  QListWidget* list = nullptr;

  explicit CompareWindow(const SaveListWindow& saves) {
    // One closed before is gone first.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    dialog = saves.dialog->findChild<ui::CompareDialog*>();
    if (dialog == nullptr) qFatal("no comparison");
    list = dialog->findChild<QListWidget*>(U("列表_比较"));
  }
  // Each row's text, with "[x]" or "[ ]" before a row that can be checked.
  QStringList Rows() const {
    QStringList rows;
    for (int row = 0; row < list->count(); ++row) {
      const QListWidgetItem* item = list->item(row);
      const bool checkable = item->flags().testFlag(Qt::ItemIsUserCheckable);
      rows << (checkable ? (item->checkState() == Qt::Checked ? U("[x] ") : U("[ ] ")) : U("")) +
                  item->text();
    }
    return rows;
  }
  QPushButton* Button(const char* name) const { return dialog->findChild<QPushButton*>(U(name)); }
};

// The save a game a few turns on holds: the money 777; 史进 a level up, with a better hit and
// another weapon; 林冲 with another second item; and 武龙, whom the save of SaveBytes lacks.
gamefixture::SaveDescription LaterSave() {
  gamefixture::SaveDescription save;
  save.size = 2048;
  save.fill = 0x11;
  save.money = 777;
  gamefixture::CharacterDescription shiJin = ShiJin();
  shiJin.level = 13;
  shiJin.hit = 22;
  shiJin.equipment[0] = SlotOf(2);
  gamefixture::CharacterDescription linChong = LinChong();
  linChong.equipment[gamefixture::kItem2] = SlotOf(50);
  gamefixture::CharacterDescription wuLong;
  wuLong.name = "武龙";
  wuLong.level = 5;
  save.characters = {{kShiJinAt, shiJin}, {kLinChongAt, linChong}, {kWuLongAt, wuLong}};
  return save;
}

// The time of the file at `path` as the list writes it.
QString ListedTime(const std::filesystem::path& path) {
  return ui::ShortTimeText(QFileInfo(ui::PathToText(path)).lastModified(), ui::TextLocale());
}

class MainWindowTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void window() {
    Editor editor;
    ui::MainWindow& window = editor.window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.windowTitle(), U("青崖群侠记---存档修改器1.0   BY：木栎"));
    QCOMPARE(window.frameGeometry().size(), QSize(431, 303));
    QCOMPARE(window.minimumSize(), window.maximumSize());
    QVERIFY(window.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!window.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!window.windowIcon().isNull());
    QCOMPARE(window.centralWidget()->geometry().top(), window.menuBar()->geometry().bottom() + 1);

    const QList<QAction*> menus = window.menuBar()->actions();
    QCOMPARE(menus.size(), 1);
    QCOMPARE(menus[0]->text(), U("菜单(&M)"));
    QStringList items;
    for (const QAction* action : editor.Get<QMenu>("菜单")->actions()) {
      QVERIFY(action->shortcut().isEmpty());
      QVERIFY(!action->isCheckable());
      // 恢复备份, 队伍一览 and 存档一览 wait, as 修改 does, for a save to be open; 修改属性 for a
      // character on show.
      QCOMPARE(action->isEnabled(),
               action->text() != U("恢复备份(&R)") && action->text() != U("修改属性(&E)") &&
                   action->text() != U("队伍一览(&P)") && action->text() != U("存档一览(&L)"));
      items << action->text();
    }
    QCOMPARE(items, QStringList({U("打开存档(&O)"), U("恢复备份(&R)"), U("修改属性(&E)"),
                                 U("队伍一览(&P)"), U("存档一览(&L)"), U("核心物品介绍(&I)"),
                                 U("关于(&A)")}));
  }

  void controlsAtStart_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");  // height 0: as high as the list's font needs
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("enabled");
    const auto row = [](const char* name, QRect geometry, const char* text, bool enabled) {
      QTest::newRow(name) << U(name) << geometry << U(text) << enabled;
    };
    row("透明标签_存档路径", {8, 0, 400, 16}, "", true);
    row("透明标签_人物", {16, 16, 64, 24}, "人物：", true);
    row("组合框_人物", {55, 16, 120, 0}, "", false);
    row("按钮_修改", {181, 8, 64, 28}, "修改", false);
    row("透明标签_人物属性", {32, 51, 120, 80}, "", true);
    row("透明标签_人物属性2", {158, 51, 90, 80}, "", true);
    row("透明标签_金钱", {16, 134, 32, 24}, "金钱：", true);
    row("编辑框_金钱", {55, 134, 120, 22}, "", true);
    row("透明标签_武器", {16, 164, 40, 24}, "武器：", true);
    row("组合框_武器", {56, 164, 120, 0}, "", false);
    row("透明标签_衣服", {16, 196, 40, 24}, "衣服：", true);
    row("组合框_衣服", {56, 196, 120, 0}, "", false);
    row("透明标签_帽子", {16, 229, 40, 16}, "帽子：", true);
    row("组合框_帽子", {56, 228, 120, 0}, "", false);
    row("透明标签1", {190, 134, 72, 24}, "第一格物品：", true);
    row("组合框1", {262, 132, 120, 0}, "", true);
    row("透明标签2", {190, 164, 72, 24}, "第二格物品：", true);
    row("组合框2", {262, 164, 120, 0}, "", true);
    row("透明标签3", {190, 194, 72, 24}, "第三格物品：", true);
    row("组合框3", {262, 196, 120, 0}, "", true);
    row("透明标签4", {190, 224, 72, 24}, "第四格物品：", true);
    row("组合框4", {262, 228, 120, 0}, "", true);
  }

  // Place, size, start text, enabled state and kind of every control; the member names are
  // the object names. Lists start without a selection, the item lists without entries.
  void controlsAtStart() {
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    QFETCH(bool, enabled);
    Editor editor;
    QWidget* control = editor.window.findChild<QWidget*>(name);
    QVERIFY(control != nullptr);
    QCOMPARE(control->parentWidget(), editor.window.centralWidget());
    QCOMPARE(control->isEnabled(), enabled);
    if (auto* list = qobject_cast<QComboBox*>(control)) {
      QCOMPARE(list->pos(), geometry.topLeft());
      QCOMPARE(list->width(), geometry.width());
      QCOMPARE(list->height(), list->sizeHint().height());
      // Only the four item slots find their entries by typing.
      QCOMPARE(list->isEditable(),
               QStringList({"组合框1", "组合框2", "组合框3", "组合框4"}).contains(name));
      QCOMPARE(list->currentIndex(), -1);
      QVERIFY(list->focusPolicy() & Qt::TabFocus);
      if (name != U("组合框_人物")) QCOMPARE(list->count(), 0);
      return;
    }
    QCOMPARE(control->geometry(), geometry);
    if (auto* label = qobject_cast<QLabel*>(control)) {
      QCOMPARE(label->text(), text);
      QVERIFY(!label->autoFillBackground());
      QCOMPARE(label->focusPolicy(), Qt::NoFocus);
    } else if (auto* box = qobject_cast<QLineEdit*>(control)) {
      QCOMPARE(box->text(), text);
      QCOMPARE(box->maxLength(), 32767);
      QVERIFY(box->focusPolicy() & Qt::TabFocus);
    } else {
      auto* button = qobject_cast<QPushButton*>(control);
      QVERIFY(button != nullptr);
      QCOMPARE(button->text(), text);
    }
  }

  void characterListAndFonts() {
    Editor editor;
    QComboBox* characters = editor.List("组合框_人物");
    QStringList names;
    for (int i = 0; i < characters->count(); ++i) names << characters->itemText(i);
    QCOMPARE(names, U("武龙 史进 朱武 陈达 杨春 林冲 鲁智深 杨志 公孙胜 刘唐 阮小二 阮小五 阮小七 "
                      "吴用 白胜 晁盖")
                        .split(' '));

    QLabel* path = editor.Label("透明标签_存档路径");
    QCOMPARE(path->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    QCOMPARE(path->font().pixelSize(), 14);
    for (const char* name : {"透明标签_人物属性", "透明标签_人物属性2"}) {
      QLabel* label = editor.Label(name);
      QCOMPARE(label->font().pixelSize(), 16);
      // A value too wide for its line is drawn narrower, never wrapped onto the next.
      QVERIFY(!label->wordWrap());
      QCOMPARE(label->alignment(), Qt::AlignLeft | Qt::AlignTop);
    }
  }

  void openedListsAreAtLeast160High() {
    Game game;
    Editor editor;
    editor.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor.window));
    for (const char* name : {"组合框1", "组合框_人物"}) {  // empty, then 16 entries
      QComboBox* list = editor.List(name);
      list->showPopup();
      QVERIFY2(list->view()->window()->height() >= 160, name);
      list->hidePopup();
    }
    editor.Open(game.SavePath());
    editor.List("组合框4")->showPopup();
    QVERIFY(editor.List("组合框4")->view()->window()->height() >= 160);
    editor.List("组合框4")->hidePopup();
  }

  void openFillsListsAndEnables() {
    Game game;
    Editor editor;
    editor.Open(game.SavePath());

    QCOMPARE(editor.prompts.dialogs.size(), std::size_t{1});
    QCOMPARE(editor.prompts.dialogs[0].startFolder, QCoreApplication::applicationDirPath());
    QCOMPARE(editor.prompts.dialogs[0].fileName, QString());
    QVERIFY(editor.prompts.messages.isEmpty());
    QCOMPARE(editor.ItemCounts(), Repeated(200));
    QCOMPARE(editor.ItemSelections(), Repeated(-1));
    for (const char* name : kItemLists) {
      QCOMPARE(editor.List(name)->itemText(0), U("1：物品1"));
      QCOMPARE(editor.List(name)->itemText(199), U("200：物品200"));
    }
    QCOMPARE(editor.Label("透明标签_存档路径")->text(), U("save1.sav"));
    QVERIFY(editor.List("组合框_人物")->isEnabled());
    QVERIFY(editor.Modify()->isEnabled());
    for (const char* name : {"组合框_武器", "组合框_衣服", "组合框_帽子"}) {
      QVERIFY(!editor.List(name)->isEnabled());
    }
    QCOMPARE(editor.List("组合框_人物")->currentIndex(), -1);
  }

  void secondOpenReplacesTheListsAndKeepsTheDisplay() {
    Game game;
    Editor editor;
    editor.Open(game.SavePath());
    editor.Pick("史进");
    editor.Open(game.SavePath());

    // The dialog starts in the open save's folder with its name filled in, so Return opens it.
    QCOMPARE(editor.prompts.dialogs.back().startFolder,
             ui::PathToText(game.folder.save.parent_path()));
    QCOMPARE(editor.prompts.dialogs.back().fileName, U("save1.sav"));
    QCOMPARE(editor.ItemCounts(), Repeated(200));
    QCOMPARE(editor.state.itemCodes.size(), std::size_t{200});
    // 史进 is looked up again and shown as before.
    QCOMPARE(editor.ItemSelections(), kShiJinSelections);
    QCOMPARE(editor.List("组合框_人物")->currentText(), U("史进"));
    QCOMPARE(editor.Money()->text(), QString::number(kMoney));
    QCOMPARE(editor.Label("透明标签_人物属性")->text(), kShiJinText);
    QCOMPARE(editor.Label("透明标签_人物属性2")->text(), kShiJinText2);
  }

  // Two games with different catalogues, opened one after the other: what the window shows,
  // finds by typing, writes and reports all come from the second game's catalogue.
  void anotherGamesCatalogueReplacesTheLists() {
    Game x;
    Game y("save1.sav", SaveBytes(), gamefixture::BuildCatalogue({.items = OtherItems()}));
    Editor editor;
    editor.ShowActive();
    editor.Open(x.SavePath());
    editor.Open(y.SavePath());
    editor.Pick("史进");

    QCOMPARE(editor.List("组合框_武器")->currentText(), U("5：乙物品5"));
    QCOMPARE(editor.List("组合框2")->currentText(), U("200：乙物品200"));

    QComboBox* list = editor.List("组合框2");
    list->setFocus();
    Editor::Type(list, U("25"));
    QAbstractItemView* matches = list->completer()->popup();
    QStringList shownMatches;
    for (int i = 0; i < matches->model()->rowCount(); ++i) {
      shownMatches << matches->model()->index(i, 0).data().toString();
    }
    QCOMPARE(shownMatches, QStringList({U("25：青龙刀"), U("125：乙物品125")}));
    Editor::Press(list, Qt::Key_Return);
    QCOMPARE(list->currentIndex(), 24);
    editor.ClickModify();

    QCOMPARE(editor.prompts.messages,
             QStringList{Written({U("第二格物品：200：乙物品200 → 25：青龙刀"),
                                  U("备份文件：") + y.Backups()[0]})});
    Bytes expected = SaveBytes();
    Overwrite(expected, kShiJinAt + 166,
              gamefixture::SlotBytes(gamefixture::SlotFor(OtherItems()[24])));
    QCOMPARE(y.SaveOnDisk(), expected);
    QCOMPARE(x.SaveOnDisk(), SaveBytes());
    QCOMPARE(editor.ItemCounts(), Repeated(200));
  }

  // A save under Program Files whose VirtualStore copy exists: the window names both and opens
  // the copy, with the catalogue of the game's own folder, unless the player declines; a write
  // then goes to the file that was opened.
  void virtualStoreCopy_data() {
    QTest::addColumn<bool>("openCopy");
    QTest::newRow("yes") << true;
    QTest::newRow("no") << false;
  }
  void virtualStoreCopy() {
    QFETCH(bool, openCopy);
    testsupport::TempFolder temp;
    const std::filesystem::path programFiles = temp.Path() / "Program Files (x86)";
    const std::filesystem::path store = temp.Path() / "VirtualStore";
    const auto game =
        gamefixture::WriteGameFolder(programFiles / "game", SaveBytes(), CatalogueBytes());
    QVERIFY(game);
    // The game last saved 99 money into its copy; the copy's folder holds nothing else.
    Bytes stored = SaveBytes();
    Overwrite(stored, gamefixture::kMoneyOffset, std::array<std::uint8_t, 4>{99, 0, 0, 0});
    const std::filesystem::path copy = store / game->save.relative_path();
    std::filesystem::create_directories(copy.parent_path());
    std::ofstream(copy, std::ios::binary)
        .write(reinterpret_cast<const char*>(stored.data()),
               static_cast<std::streamsize>(stored.size()));
    Editor editor;
    editor.state.virtualStore = {.protectedFolders = {programFiles}, .store = store};
    editor.prompts.yesNoAnswers = {openCopy};

    editor.Open(ui::PathToText(game->save));
    editor.Pick("史进");
    editor.Money()->clear();
    QTest::keyClicks(editor.Money(), "5");
    editor.ClickModify();

    QCOMPARE(editor.prompts.questions.size(), 1);
    QVERIFY(editor.prompts.questions[0].contains(ui::PathToText(game->save)));
    QVERIFY(editor.prompts.questions[0].contains(ui::PathToText(copy)));
    // The money before the write comes from the save that was opened.
    QCOMPARE(editor.prompts.messages.size(), 1);
    QVERIFY(editor.prompts.messages[0].startsWith(
        U("修改成功！！\r\n金钱：%1 → 5\r\n").arg(openCopy ? 99 : kMoney)));
    Bytes written = openCopy ? stored : SaveBytes();
    Overwrite(written, gamefixture::kMoneyOffset, std::array<std::uint8_t, 4>{5, 0, 0, 0});
    QCOMPARE(ReadFile(openCopy ? copy : game->save), written);
    QCOMPARE(ReadFile(openCopy ? game->save : copy), openCopy ? SaveBytes() : stored);
    // The next open starts where the player chose the save, never in the store, whose folder
    // holds no catalogue.
    editor.Open(std::nullopt);
    QCOMPARE(editor.prompts.dialogs.back().startFolder, ui::PathToText(game->save.parent_path()));
    QCOMPARE(editor.prompts.dialogs.back().fileName, U("save1.sav"));
  }

  // Another save opened with a character on show: the display is that character in the new
  // save, and 修改 without a new pick writes nothing of the save before.
  void anotherOpenShowsTheCharacterOfTheNewSave() {
    Game first;
    gamefixture::SaveDescription description;
    description.size = 3000;
    description.fill = 0x22;
    description.money = 777;
    gamefixture::CharacterDescription shiJin = ShiJin();
    shiJin.level = 40;
    shiJin.equipment[gamefixture::kItem1] = SlotOf(33);
    description.characters = {{2100, shiJin}};
    const Bytes otherSave = gamefixture::BuildSave(description);
    Game second("save1.sav", otherSave);
    gamefixture::SaveDescription without;
    without.money = 5;
    Game third("save1.sav", gamefixture::BuildSave(without));
    // Made after the games: it watches their folders until it goes, before they do.
    Editor editor;
    editor.Open(first.SavePath());
    editor.Pick("史进");
    editor.Open(second.SavePath());

    QVERIFY(editor.prompts.messages.isEmpty());
    QCOMPARE(editor.List("组合框_人物")->currentText(), U("史进"));
    QCOMPARE(editor.Money()->text(), U("777"));
    QVERIFY(editor.Label("透明标签_人物属性")->text().contains(U("等级：40")));
    QCOMPARE(editor.List("组合框1")->currentIndex(), 32);
    editor.ClickModify();
    QCOMPARE(editor.prompts.messages, QStringList{U("物品、金钱和属性都没有改动，存档没有修改。")});
    QCOMPARE(second.SaveOnDisk(), otherSave);
    QCOMPARE(second.FilesInSaveFolder(), std::size_t{1});
    QCOMPARE(first.SaveOnDisk(), SaveBytes());

    // A save without him: the display is cleared without a word, and nothing can be written.
    editor.Open(third.SavePath());
    QCOMPARE(editor.prompts.messages.size(), 1);
    QCOMPARE(editor.List("组合框_人物")->currentIndex(), -1);
    QCOMPARE(editor.Money()->text(), QString());
    QCOMPARE(editor.ItemSelections(), Repeated(-1));
    QVERIFY(editor.state.recordHex.empty());
  }

  // Only what the user changed is written: a slot the lists cannot show stays as the save holds
  // it, carried values and all, when only the money changes.
  void onlyTheChangedMoneyIsWritten() {
    gamefixture::SaveDescription description;
    description.size = 2048;
    description.money = kMoney;
    gamefixture::CharacterDescription shiJin = ShiJin();
    // Beyond the list, within a byte and beyond it: both shown by their numbers with no entry
    // selected, never as the entry of a number's low byte (300 is 0x012C: 44).
    shiJin.equipment[gamefixture::kItem3] = {250, {0x1234, 0x5678, 0x9ABC, 0xDEF0}};
    shiJin.equipment[gamefixture::kItem4] = {300, {0x1111, 0x2222, 0x3333, 0x4444}};
    shiJin.equipment[gamefixture::kItem1] = {7, {1, 2, 3, 4}};  // not the catalogue's values
    description.characters = {{kShiJinAt, shiJin}};
    const Bytes save = gamefixture::BuildSave(description);
    Game game("save1.sav", save);
    Editor editor;
    editor.Open(game.SavePath());
    editor.Pick("史进");
    QCOMPARE(editor.List("组合框3")->currentIndex(), -1);
    QCOMPARE(editor.List("组合框4")->currentIndex(), -1);
    QCOMPARE(editor.List("组合框3")->lineEdit()->placeholderText(), U("250：不在道具列表里"));
    QCOMPARE(editor.List("组合框4")->lineEdit()->placeholderText(), U("300：不在道具列表里"));
    // The equipment too, shown only: the hat holds 250.
    QCOMPARE(editor.List("组合框_帽子")->currentIndex(), -1);
    QCOMPARE(editor.List("组合框_帽子")->placeholderText(), U("250：不在道具列表里"));
    QCOMPARE(editor.List("组合框_武器")->placeholderText(), QString());
    editor.Money()->clear();
    QTest::keyClicks(editor.Money(), "4242");
    editor.ClickModify();

    QCOMPARE(editor.prompts.messages,
             QStringList{Written({U("金钱：123456 → 4242"), U("备份文件：") + game.Backups()[0]})});
    Bytes expected = save;
    Overwrite(expected, gamefixture::kMoneyOffset, std::array<std::uint8_t, 4>{0x92, 0x10, 0, 0});
    QCOMPARE(game.SaveOnDisk(), expected);

    // Only a slot: the money field keeps its bytes.
    editor.Pick("史进");
    editor.List("组合框2")->setCurrentIndex(4);
    editor.ClickModify();
    Overwrite(expected, kShiJinAt + 166, gamefixture::SlotBytes(SlotOf(5)));
    QCOMPARE(game.SaveOnDisk(), expected);
    QCOMPARE(editor.prompts.messages.back(), Written({U("第二格物品：200：物品200 → 5：物品5")}));

    // A slot whose number is no list entry: the message names the number the save held.
    editor.Pick("史进");
    editor.List("组合框4")->setCurrentIndex(4);
    editor.ClickModify();
    Overwrite(expected, kShiJinAt + 186, gamefixture::SlotBytes(SlotOf(5)));
    QCOMPARE(game.SaveOnDisk(), expected);
    QCOMPARE(editor.prompts.messages.back(), Written({U("第四格物品：300 → 5：物品5")}));
  }

  void moneyTextsThatCannotBeWritten_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty") << QString() << U("金钱必须是数字，存档没有修改。");
    QTest::newRow("minus only") << U("-") << U("金钱必须是数字，存档没有修改。");
    QTest::newRow("above the field")
        << U("4294967296") << U("金钱不能超过4294967295，存档没有修改。");
    QTest::newRow("negative") << U("-5") << U("金钱不能为负数，存档没有修改。");
  }

  void moneyTextsThatCannotBeWritten() {
    QFETCH(QString, typed);
    QFETCH(QString, message);
    Game game;
    Editor editor;
    editor.Open(game.SavePath());
    editor.Pick("史进");
    editor.Money()->clear();
    QTest::keyClicks(editor.Money(), typed);
    editor.ClickModify();
    QCOMPARE(editor.prompts.messages, QStringList{message});
    QCOMPARE(game.SaveOnDisk(), SaveBytes());
    QCOMPARE(game.FilesInSaveFolder(), std::size_t{1});
  }

  void moneyTextOfTheUsersChoice_data() {
    QTest::addColumn<QString>("entry");  // "paste", "input method" or "keys"
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("written");  // -1: refused as no number
    const auto row = [](const char* id, const char* entry, const char* text, qint64 written) {
      QTest::newRow(id) << U(entry) << U(text) << written;
    };
    row("pasted grouping", "paste", "1,000,000", 1000000);
    row("pasted full-width grouping", "paste", "１，０００，０００", 1000000);
    row("pasted with spaces around", "paste", " 4242　", 4242);
    row("pasted group of two", "paste", "1,00", -1);
    row("pasted space inside", "paste", "5 000", -1);
    row("pasted exponent", "paste", "1e3", -1);
    row("pasted decimal point", "paste", "1.9", -1);
    row("pasted letters after", "paste", "12abc", -1);
    row("pasted hexadecimal", "paste", "0x10", -1);
    row("typed full-width digits", "keys", "１２３", 123);
    row("typed grouping", "keys", "2,500", 2500);
    row("typed full-width grouping", "keys", "７，０００", 7000);
    row("input method full-width digits", "input method", "４５６", 456);
  }

  // Whichever way the money text arrives, 修改 writes the number it shows or refuses it.
  void moneyTextOfTheUsersChoice() {
    QFETCH(QString, entry);
    QFETCH(QString, text);
    QFETCH(qint64, written);
    Game game;
    Editor editor;
    editor.Open(game.SavePath());
    editor.Pick("史进");
    QLineEdit* money = editor.Money();
    money->clear();
    if (entry == U("paste")) {
      QApplication::clipboard()->setText(text);
      QTest::keySequence(money, QKeySequence::Paste);
    } else if (entry == U("input method")) {
      QInputMethodEvent commit;
      commit.setCommitString(text);
      QCoreApplication::sendEvent(money, &commit);
    } else {
      Editor::Type(money, text);
    }
    QCOMPARE(money->text(), text);
    editor.ClickModify();

    Bytes expected = SaveBytes();
    if (written < 0) {
      QCOMPARE(editor.prompts.messages, QStringList{U("金钱必须是数字，存档没有修改。")});
      QCOMPARE(money->text(), text);
      QCOMPARE(game.FilesInSaveFolder(), std::size_t{1});
    } else {
      QCOMPARE(editor.prompts.messages,
               QStringList{Written({U("金钱：123456 → %1").arg(written),
                                    U("备份文件：") + game.Backups().value(0)})});
      for (std::size_t i = 0; i < 4; ++i) {
        expected[gamefixture::kMoneyOffset + i] = static_cast<std::uint8_t>(written >> (8 * i));
      }
    }
    QCOMPARE(game.SaveOnDisk(), expected);
  }

  // Money the signed reading took for negative is shown and kept when something else changes.
  void moneyAboveTheSignedRangeIsShownAndKept() {
    gamefixture::SaveDescription description;
    description.money = 3000000000u;
    description.characters = {{kShiJinAt, ShiJin()}};
    const Bytes save = gamefixture::BuildSave(description);
    Game game("save1.sav", save);
    Editor editor;
    editor.Open(game.SavePath());
    editor.Pick("史进");
    QCOMPARE(editor.Money()->text(), U("3000000000"));
    editor.List("组合框2")->setCurrentIndex(4);
    editor.ClickModify();

    QCOMPARE(editor.prompts.messages, QStringList{Written({U("第二格物品：200：物品200 → 5：物品5"),
                                                           U("备份文件：") + game.Backups()[0]})});
    Bytes expected = save;
    Overwrite(expected, kShiJinAt + 166, gamefixture::SlotBytes(SlotOf(5)));
    QCOMPARE(game.SaveOnDisk(), expected);
  }

  // Memory running out inside a handler ends the handler, not the program. An open it stops
  // leaves the save open before as it was, writable.
  void outOfMemoryIsAMessage() {
    Game game;
    bool failing = false;
    Editor editor(codec::EventPump{[&failing] {
                                     if (failing) throw std::bad_alloc();
                                   },
                                   256});
    editor.Open(game.SavePath());
    editor.Pick("史进");
    failing = true;
    editor.Open(game.SavePath());
    failing = false;

    QCOMPARE(editor.prompts.messages, QStringList{U("内存不足，操作没有完成，存档没有修改。")});
    QCOMPARE(game.SaveOnDisk(), SaveBytes());
    QVERIFY(editor.Modify()->isEnabled());
    QCOMPARE(editor.List("组合框_人物")->currentText(), U("史进"));
    editor.Money()->clear();
    QTest::keyClicks(editor.Money(), "4242");
    editor.ClickModify();
    Bytes expected = SaveBytes();
    Overwrite(expected, gamefixture::kMoneyOffset, LittleEndian(4242));
    QCOMPARE(game.SaveOnDisk(), expected);
  }

  void cancelChangesNothing() {
    Game game;
    Editor editor;
    editor.Open(std::nullopt);
    QCOMPARE(editor.state.savePath, std::filesystem::path());
    QCOMPARE(editor.ItemCounts(), Repeated(0));
    QVERIFY(!editor.Modify()->isEnabled());

    editor.Open(game.SavePath());
    editor.Pick("史进");
    editor.Open(std::nullopt);
    QCOMPARE(editor.prompts.dialogs.size(), std::size_t{3});
    QCOMPARE(editor.prompts.dialogs.back().fileName, U("save1.sav"));
    QVERIFY(editor.prompts.messages.isEmpty());
    QCOMPARE(editor.state.savePath, game.folder.save);
    QCOMPARE(editor.ItemCounts(), Repeated(200));
    QCOMPARE(editor.ItemSelections(), kShiJinSelections);
    QCOMPARE(editor.Money()->text(), QString::number(kMoney));
    QCOMPARE(editor.Label("透明标签_存档路径")->text(), U("save1.sav"));
    QVERIFY(editor.Modify()->isEnabled());
  }

  void stoppedOpen_data() {
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("message");  // %1: the broken game's folder
    QTest::newRow("catalogue missing")
        << "remove catalogue" << U("没有找到道具文件%1/Data/Goods.dab\r\n请检查游戏的完整性！");
    QTest::newRow("catalogue unreadable")
        << "catalogue is a folder"
        << U("无法读取道具文件：%1/Data/Goods.dab\r\n请检查游戏的完整性！");
    QTest::newRow("save unreadable")
        << "save is a folder" << U("无法读取存档文件：%1/Save/save2.sav");
  }

  // An open that stops changes nothing the player had: the save open before stays on show with
  // the character and the unwritten choices, 修改 writes to it (its backup already made), 修改属性
  // and 恢复备份 work on it, the game's writes to it are followed, and the next open starts in
  // its folder. The message says so.
  void stoppedOpen() {
    QFETCH(QString, damage);
    QFETCH(QString, message);
    Game good;
    Game broken("save2.sav");
    if (damage == "remove catalogue" || damage == "catalogue is a folder") {
      std::filesystem::remove(broken.folder.catalogue);
    }
    if (damage == "catalogue is a folder")
      std::filesystem::create_directory(broken.folder.catalogue);
    if (damage == "save is a folder") {
      std::filesystem::remove(broken.folder.save);
      std::filesystem::create_directory(broken.folder.save);
    }

    Editor editor({}, std::make_unique<uitest::DrivenWatch>());
    editor.Open(good.SavePath());
    editor.Pick("史进");
    editor.Money()->clear();
    QTest::keyClicks(editor.Money(), "1000");
    editor.ClickModify();
    QCOMPARE(good.Backups().size(), 1);
    editor.Money()->clear();
    QTest::keyClicks(editor.Money(), "4242");
    editor.prompts.messages.clear();
    // The user lets the choices go for the other save; that open stops, so they stay.
    editor.prompts.discardAnswers.push_back(true);
    editor.Open(broken.SavePath());

    // Paths in messages have the system's separators.
    QCOMPARE(editor.prompts.messages,
             QStringList{QDir::toNativeSeparators(message).arg(broken.Root()) +
                         U("\r\n存档没有打开，原来的存档仍然打开着。")});
    QVERIFY(editor.List("组合框_人物")->isEnabled());
    QVERIFY(editor.Modify()->isEnabled());
    QVERIFY(editor.MenuItem("修改属性")->isEnabled());
    QVERIFY(editor.MenuItem("恢复备份")->isEnabled());
    QCOMPARE(editor.ItemCounts(), Repeated(200));
    QCOMPARE(editor.Label("透明标签_存档路径")->text(), U("save1.sav"));
    QCOMPARE(editor.Label("透明标签_存档路径")->toolTip(),
             QDir::toNativeSeparators(good.SavePath()));
    QCOMPARE(editor.List("组合框_人物")->currentText(), U("史进"));
    QCOMPARE(editor.ItemSelections(), kShiJinSelections);
    QCOMPARE(editor.Money()->text(), U("4242"));

    editor.ClickModify();
    Bytes expected = SaveBytes();
    Overwrite(expected, gamefixture::kMoneyOffset, LittleEndian(4242));
    QCOMPARE(good.SaveOnDisk(), expected);
    QCOMPARE(editor.prompts.messages.back(), Written({U("金钱：1000 → 4242")}));
    QCOMPARE(good.Backups().size(), 1);

    testsupport::WriteInPlace(good.folder.save, GameSave());
    editor.watch->Tell();
    QTRY_COMPARE(editor.Label("透明标签_存档路径")->text(), U("save1.sav（已重新读取）"));
    QCOMPARE(editor.Money()->text(), U("777"));

    editor.Open(std::nullopt);
    QCOMPARE(editor.prompts.dialogs.back().startFolder,
             ui::PathToText(good.folder.save.parent_path()));
    QCOMPARE(editor.prompts.dialogs.back().fileName, U("save1.sav"));
  }

  // A game folder whose name GBK cannot hold: the path label's tooltip and the message of a
  // missing catalogue name it in full, with the system's separators.
  void pathsShownInFull() {
    Game game("save1.sav", SaveBytes(), CatalogueBytes(), "游戏 게임");
    Game broken("save2.sav", SaveBytes(), CatalogueBytes(), "게임");
    std::filesystem::remove(broken.folder.catalogue);
    Editor editor;
    editor.Open(game.SavePath());
    editor.Open(broken.SavePath());

    QLabel* path = editor.Label("透明标签_存档路径");
    QCOMPARE(path->text(), U("save1.sav"));
    QCOMPARE(path->toolTip(), QDir::toNativeSeparators(game.SavePath()));
    QCOMPARE(editor.prompts.messages,
             QStringList{U("没有找到道具文件") + ui::PathToText(broken.folder.root) +
                         QDir::toNativeSeparators(U("/Data/Goods.dab")) +
                         U("\r\n请检查游戏的完整性！\r\n存档没有打开，原来的存档仍然打开着。")});
    QVERIFY(editor.prompts.messages[0].contains(U("게임")));
  }

  void stoppedFirstOpenLeavesEverythingDisabled() {
    Game broken;
    std::filesystem::remove(broken.folder.catalogue);
    Editor editor;
    editor.Open(broken.SavePath());
    QCOMPARE(editor.prompts.messages,
             QStringList{QDir::toNativeSeparators(
                             U("没有找到道具文件%1/Data/Goods.dab\r\n请检查游戏的完整性！"))
                             .arg(broken.Root()) +
                         U("\r\n存档没有打开。")});
    QVERIFY(!editor.List("组合框_人物")->isEnabled());
    QVERIFY(!editor.Modify()->isEnabled());
    QCOMPARE(editor.Label("透明标签_存档路径")->text(), QString());
  }

  // A file manager starts the editor with the save to open, perhaps relative to the folder it
  // starts it in: one save named opens as one chosen in the dialog, without the dialog, and the
  // path is kept whole; a save that cannot be opened is told as the dialog's road tells it; no
  // save, or more than one, opens nothing.
  void saveNamedOnTheCommandLine_data() {
    QTest::addColumn<QStringList>("arguments");  // after the program's name; %1: the save folder
    QTest::addColumn<bool>("opens");
    QTest::addColumn<QString>("message");  // %1: the save folder
    QTest::newRow("whole path") << QStringList{"%1/save1.sav"} << true << QString();
    QTest::newRow("relative to the current folder")
        << QStringList{"save1.sav"} << true << QString();
    QTest::newRow("no such save") << QStringList{"%1/save9.sav"} << false
                                  << U("无法读取存档文件：%1/save9.sav\r\n存档没有打开。");
    QTest::newRow("none") << QStringList{} << false << QString();
    QTest::newRow("two") << QStringList{"%1/save1.sav", "%1/save1.sav"} << false << QString();
  }

  void saveNamedOnTheCommandLine() {
    QFETCH(QStringList, arguments);
    QFETCH(bool, opens);
    QFETCH(QString, message);
    Game game;
    const QString folder = ui::PathToText(game.folder.save.parent_path());
    const testsupport::InFolder inSaveFolder(game.folder.save.parent_path());
    QStringList command = {U("save-editor")};
    for (QString argument : arguments) command << argument.replace(U("%1"), folder);

    Editor editor;
    if (const std::optional<QString> save = ui::SaveNamedOnCommandLine(command)) {
      editor.window.Open(*save);
    }

    QVERIFY(editor.prompts.dialogs.empty());
    QCOMPARE(editor.prompts.messages,
             message.isEmpty() ? QStringList{}
                               : QStringList{QDir::toNativeSeparators(message.arg(folder))});
    QCOMPARE(editor.ItemCounts(), Repeated(opens ? 200 : 0));
    QCOMPARE(editor.Modify()->isEnabled(), opens);
    if (opens) {
      QCOMPARE(editor.state.savePath, game.folder.save);
      QCOMPARE(editor.Label("透明标签_存档路径")->text(), U("save1.sav"));
      QCOMPARE(editor.Label("透明标签_存档路径")->toolTip(),
               QDir::toNativeSeparators(game.SavePath()));
    }
  }

  // Money, both labels and the seven slots: item 0 selects nothing, a number beyond the
  // catalogue the last entry. Selecting in code afterwards runs no further search.
  void pickFound() {
    Game game;
    Editor editor;
    editor.Open(game.SavePath());
    editor.Pick("史进");

    QVERIFY(editor.prompts.messages.isEmpty());
    QCOMPARE(editor.List("组合框_人物")->currentText(), U("史进"));
    QCOMPARE(editor.Money()->text(), U("123456"));
    QCOMPARE(editor.Label("透明标签_人物属性")->text(), kShiJinText);
    QCOMPARE(editor.Label("透明标签_人物属性2")->text(), kShiJinText2);
    QCOMPARE(editor.ItemSelections(), kShiJinSelections);

    editor.Pick("林冲");
    QCOMPARE(editor.ItemSelections(), QList<int>({1, 2, 3, 5, 6, 7, 8}));
    QVERIFY(
        editor.Label("透明标签_人物属性")->text().startsWith(U("诨名：豹子头\r\n等级：30\r\n")));
    QCOMPARE(editor.Money()->text(), U("123456"));

    editor.List("组合框_人物")->setCurrentIndex(0);  // 武龙 is not in the save
    QVERIFY(editor.prompts.messages.isEmpty());
  }

  // After every open the names the save lacks are greyed, with a tooltip, at their places; one of
  // them can still be picked and says it is not there. Another save is marked anew.
  void charactersNotInTheSaveAreGreyed() {
    Game game;
    gamefixture::CharacterDescription chaoGai;
    chaoGai.name = "晁盖";
    gamefixture::GameFolderNames names;
    names.saveName = "save2.sav";
    const std::filesystem::path other =
        gamefixture::WriteGameFolder(
            game.folder.root,
            gamefixture::BuildSave({.size = 1024, .characters = {{200, chaoGai}}}),
            CatalogueBytes(), names)
            ->save;
    Editor editor;
    QCOMPARE(editor.GreyedNames(), QStringList());

    editor.Open(game.SavePath());
    QStringList absent = ui::CharacterNames();
    absent.removeAll(U("史进"));
    absent.removeAll(U("林冲"));
    QCOMPARE(editor.GreyedNames(), absent);
    QCOMPARE(editor.List("组合框_人物")->count(), 16);

    QComboBox* characters = editor.List("组合框_人物");
    const int chaoGaiAt = characters->findText(U("晁盖"));
    QVERIFY(characters->model()->flags(characters->model()->index(chaoGaiAt, 0)) &
            Qt::ItemIsEnabled);
    editor.Pick("晁盖");
    QCOMPARE(editor.prompts.messages, QStringList{U("没有找到此人物！！")});

    editor.Open(QString::fromStdString(other.string()));
    absent = ui::CharacterNames();
    absent.removeAll(U("晁盖"));
    QCOMPARE(editor.GreyedNames(), absent);
  }

  void pickNotFound() {
    Game game;
    Editor editor;
    editor.Open(game.SavePath());
    editor.Pick("史进");
    editor.Pick("晁盖");

    QCOMPARE(editor.prompts.messages, QStringList{U("没有找到此人物！！")});
    QCOMPARE(editor.Money()->text(), QString());
    QCOMPARE(editor.Label("透明标签_人物属性")->text(), ui::AttributeTemplate());
    QCOMPARE(editor.Label("透明标签_人物属性2")->text(), ui::AttributeTemplate2());
    QCOMPARE(editor.List("组合框_人物")->currentIndex(), -1);
    QCOMPARE(editor.ItemSelections(), Repeated(-1));
  }

  void modifyWithoutCharacter() {
    Game game;
    Editor editor;
    editor.Open(game.SavePath());
    editor.List("组合框1")->setCurrentIndex(3);
    QTest::keyClicks(editor.Money(), "99");
    editor.ClickModify();

    QCOMPARE(editor.prompts.messages, QStringList{U("请选择要修改的人物信息")});
    QCOMPARE(game.SaveOnDisk(), SaveBytes());
    QVERIFY(editor.Modify()->isEnabled());
    QCOMPARE(editor.Money()->text(), U("99"));
    QCOMPARE(editor.List("组合框1")->currentIndex(), 3);
  }

  // Items 1 and 3 changed, item 2 and 4 kept, new money: exactly those bytes change; then the
  // character stays on show, read again from the written save, and the button is back.
  void modifyWritesItemsAndMoney() {
    Game game;
    Editor editor;
    editor.Open(game.SavePath());
    editor.Pick("史进");
    editor.List("组合框1")->setCurrentIndex(9);
    editor.List("组合框3")->setCurrentIndex(49);
    editor.Money()->clear();
    QTest::keyClicks(editor.Money(), "654321");
    editor.ClickModify();

    // Money first, then the items in slot order; an empty slot is item 0, no entry.
    QCOMPARE(editor.prompts.messages,
             QStringList{
                 Written({U("金钱：123456 → 654321"), U("第一格物品：1：物品1 → 10：物品10"),
                          U("第三格物品：0 → 50：物品50"), U("备份文件：") + game.Backups()[0]})});
    Bytes expected = SaveBytes();
    Overwrite(expected, gamefixture::kMoneyOffset,
              std::array<std::uint8_t, 4>{0xF1, 0xFB, 0x09, 0x00});
    Overwrite(expected, kShiJinAt + 156, gamefixture::SlotBytes(SlotOf(10)));
    Overwrite(expected, kShiJinAt + 176, gamefixture::SlotBytes(SlotOf(50)));
    QCOMPARE(game.SaveOnDisk(), expected);

    QCOMPARE(editor.List("组合框_人物")->currentText(), U("史进"));
    QCOMPARE(editor.ItemSelections(), QList<int>({4, -1, -1, 9, 199, 49, 16}));
    QCOMPARE(editor.Money()->text(), U("654321"));
    QCOMPARE(editor.Label("透明标签_人物属性")->text(), kShiJinText);
    QCOMPARE(editor.Label("透明标签_人物属性2")->text(), kShiJinText2);
    QVERIFY(editor.Modify()->isEnabled());

    // What is on show is what the save holds: 修改 at once has nothing to write.
    editor.ClickModify();
    QCOMPARE(editor.prompts.messages.back(), U("物品、金钱和属性都没有改动，存档没有修改。"));
    QCOMPARE(game.SaveOnDisk(), expected);
  }

  // A slot holding a number beyond the catalogue's 200 entries shows what it holds, greyed, in
  // either script, with no entry selected. Left alone it is never written; item 200 picked there
  // is written, also onto what the game wrote meanwhile. A number the game puts there is shown
  // as such too.
  void itemBeyondTheCatalogue_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("shown");  // %1: the number
    QTest::newRow("simplified") << "simplified" << U("%1：不在道具列表里");
    QTest::newRow("traditional") << "traditional" << U("%1：不在道具清單中");
  }

  void itemBeyondTheCatalogue() {
    QFETCH(QString, script);
    QFETCH(QString, shown);
    const InScript inScript(ScriptNamed(script));
    Bytes save = SaveBytes();
    Overwrite(save, kShiJinAt + 176, gamefixture::SlotBytes(SlotOf(201)));
    Game game("save1.sav", save);
    Editor editor({}, std::make_unique<uitest::DrivenWatch>());
    editor.Open(game.SavePath());
    editor.Pick("史进");
    QComboBox* slot = editor.List("组合框3");
    QCOMPARE(editor.ItemSelections(), QList<int>({4, -1, -1, 0, 199, -1, 16}));
    QCOMPARE(slot->lineEdit()->text(), QString());
    QCOMPARE(slot->lineEdit()->placeholderText(), shown.arg(201));
    QCOMPARE(slot->lineEdit()->toolTip(), shown.arg(201));
    const QPalette colours = slot->lineEdit()->palette();
    QVERIFY(colours.color(QPalette::PlaceholderText) != colours.color(QPalette::Text));
    // The other slots name no such number.
    QCOMPARE(editor.List("组合框2")->lineEdit()->placeholderText(), QString());

    editor.ClickModify();
    QCOMPARE(editor.prompts.messages.size(), 1);
    QCOMPARE(game.SaveOnDisk(), save);

    slot->setCurrentIndex(199);
    QCOMPARE(slot->lineEdit()->toolTip(), QString());
    Bytes gameSave = save;
    Overwrite(gameSave, gamefixture::kMoneyOffset, LittleEndian(777));
    testsupport::WriteInPlace(game.folder.save, gameSave);
    editor.watch->Tell();
    QTRY_VERIFY(editor.Money()->text() == U("777"));
    QCOMPARE(slot->currentIndex(), 199);
    editor.ClickModify();
    Bytes expected = gameSave;
    Overwrite(expected, kShiJinAt + 176, gamefixture::SlotBytes(SlotOf(200)));
    QCOMPARE(game.SaveOnDisk(), expected);
    QVERIFY2(editor.prompts.messages.back().contains(U("201 → 200：")),
             qPrintable(editor.prompts.messages.back()));
    QCOMPARE(slot->currentIndex(), 199);

    // The game puts 202 where item 1 was.
    Overwrite(expected, kShiJinAt + 156, gamefixture::SlotBytes(SlotOf(202)));
    testsupport::WriteInPlace(game.folder.save, expected);
    editor.watch->Tell();
    QTRY_COMPARE(editor.List("组合框1")->currentIndex(), -1);
    QCOMPARE(editor.List("组合框1")->lineEdit()->placeholderText(), shown.arg(202));
    QCOMPARE(slot->lineEdit()->placeholderText(), QString());
    editor.ClickModify();
    QCOMPARE(game.SaveOnDisk(), expected);
  }

  // A refused write leaves the file as it was and the display as the user left it.
  void negativeMoneyIsRefused() {
    Game game;
    Editor editor;
    editor.Open(game.SavePath());
    editor.Pick("史进");
    editor.List("组合框2")->setCurrentIndex(5);
    editor.Money()->clear();
    QTest::keyClicks(editor.Money(), "-5");
    editor.ClickModify();

    QCOMPARE(editor.prompts.messages, QStringList{U("金钱不能为负数，存档没有修改。")});
    QCOMPARE(game.SaveOnDisk(), SaveBytes());
    QCOMPARE(game.FilesInSaveFolder(), std::size_t{1});
    QCOMPARE(editor.Money()->text(), U("-5"));
    QCOMPARE(editor.Label("透明标签_人物属性")->text(), kShiJinText);
    QCOMPARE(editor.List("组合框_人物")->currentText(), U("史进"));
    QCOMPARE(editor.ItemSelections(), QList<int>({4, -1, -1, 0, 5, -1, 16}));
    QVERIFY(editor.Modify()->isEnabled());
  }

  void failedWrites_data() {
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("message");  // %1: the backup
    QTest::addColumn<bool>("writable");
    QTest::addColumn<bool>("protectedFolder");  // the game lies where only administrators write
    QTest::newRow("save cannot be opened")
        << "open" << U("无法打开存档文件（可能是只读或已被删除），存档没有修改。") << true << false;
    QTest::newRow("write fails, original restored")
        << "one write" << U("写入存档失败，已恢复原来的内容！") << true << false;
    QTest::newRow("write fails, not restored")
        << "two writes" << U("写入存档失败，存档可能已损坏！请用菜单的“恢复备份”还原备份文件：%1")
        << false << false;
    const QString protectedFolder =
        U("存档所在的文件夹受系统保护，只有管理员才能写入，存档没有修改。\r\n"
          "请把整个游戏复制到自己的文件夹里（例如 D:\\游戏，不要放在 Program Files 下），\r\n"
          "从那里运行游戏，再用修改器打开那里的存档。");
    QTest::newRow("save cannot be opened in a protected folder")
        << "open" << protectedFolder << true << true;
    QTest::newRow("no backup in a protected folder") << "create" << protectedFolder << true << true;
    QTest::newRow("write fails in a protected folder")
        << "one write" << U("写入存档失败，已恢复原来的内容！") << true << true;
  }

  // A write that fails says so instead of 修改成功！！ and keeps the display; when the file is
  // left in doubt, no further pick or write is possible until the save is opened again.
  void failedWrites() {
    QFETCH(QString, fault);
    QFETCH(QString, message);
    QFETCH(bool, writable);
    QFETCH(bool, protectedFolder);
    testsupport::FakeFiles files;
    const std::filesystem::path save = "/game/Save/save1.sav";
    files.Put(save, SaveBytes());
    files.Put("/game/Data/Goods.dab", CatalogueBytes());
    Editor editor;
    editor.state.files = &files;
    if (protectedFolder) editor.state.virtualStore = {.protectedFolders = {"/game"}, .store = "/s"};
    editor.Open(U("/game/Save/save1.sav"));
    editor.Pick("史进");
    editor.List("组合框4")->setCurrentIndex(30);
    files.faults.open = fault == "open";
    files.faults.createNew = fault == "create";
    files.faults.failingWrites = fault == "one write" ? 1 : fault == "two writes" ? 2 : 0;
    editor.ClickModify();

    const QString backup = files.Created().empty() ? QString() : ui::PathToText(files.Created()[0]);
    QCOMPARE(editor.prompts.messages, QStringList{message.arg(backup)});
    QCOMPARE(editor.Money()->text(), QString::number(kMoney));
    QCOMPARE(editor.Label("透明标签_人物属性")->text(), kShiJinText);
    QCOMPARE(editor.ItemSelections(), QList<int>({4, -1, -1, 0, 199, -1, 30}));
    QCOMPARE(editor.Modify()->isEnabled(), writable);
    QCOMPARE(editor.List("组合框_人物")->isEnabled(), writable);
    QCOMPARE(editor.MenuItem("恢复备份")->isEnabled(), writable);

    files.faults = {};
    editor.prompts.discardAnswers.push_back(true);
    editor.Open(U("/game/Save/save1.sav"));
    QVERIFY(editor.Modify()->isEnabled());
  }

  void restoreListsThisSavesBackupsOnly() {
    FakeGame game;
    const std::filesystem::path folder = "/game/Save";
    game.files.Put(folder / "save1.sav.20250101-120000.bak", Bytes(2048));
    game.files.Put(folder / "save1.sav.20261213-012345.bak", Bytes(2048));
    game.files.Put(folder / "save1.sav.20261213-012345-1.bak", Bytes(2048));
    // Named like backups of this save: another length, a link, a folder, a pipe.
    game.files.Put(folder / "save1.sav.20261213-012345-2.bak", Bytes(1000));
    game.files.PutLink(folder / "save1.sav.20271231-000000.bak",
                       folder / "save1.sav.20250101-120000.bak");
    game.files.PutFolder(folder / "save1.sav.20270101-000000.bak");
    game.files.PutPipe(folder / "save1.sav.20270202-000000.bak");
    // Named otherwise.
    game.files.Put(folder / "save2.sav.20270101-000000.bak", Bytes(2048));
    game.files.Put(folder / "save1.sav.bak", Bytes(2048));
    game.files.Put(folder / "notes.txt", Bytes(3));
    Editor editor;
    editor.state.files = &game.files;
    editor.Open(U("/game/Save/save1.sav"));
    QVERIFY(editor.MenuItem("恢复备份")->isEnabled());

    editor.MenuItem("恢复备份")->trigger();

    QCOMPARE(editor.prompts.backupDialogs.size(), std::size_t{1});
    QStringList rows;
    for (const ui::BackupRow& row : editor.prompts.backupDialogs[0]) {
      rows << row.when + " | " + row.size + " | " + row.fileName;
    }
    QCOMPARE(rows,
             QStringList({U("2026年12月13日 01:23:45 | 2048字节 | save1.sav.20261213-012345-1.bak"),
                          U("2026年12月13日 01:23:45 | 2048字节 | save1.sav.20261213-012345.bak"),
                          U("2025年1月1日 12:00:00 | 2048字节 | save1.sav.20250101-120000.bak")}));
    // Cancelled: nothing happens.
    QVERIFY(editor.prompts.messages.isEmpty());
    QCOMPARE(game.SaveOnDisk(), SaveBytes());
    QVERIFY(game.files.Created().empty());
  }

  // Each backup says what it differs in from the save as it is now: the money, then the
  // characters in list order, or that it is the same.
  void restoreListTellsWhatEachBackupDiffers() {
    FakeGame game;
    const std::filesystem::path folder = "/game/Save";
    Bytes linChongOnly = SaveBytes();
    linChongOnly[kLinChongAt + 20] = 31;
    game.files.Put(folder / "save1.sav.20261213-010000.bak", SaveBytes());
    game.files.Put(folder / "save1.sav.20261213-020000.bak", gamefixture::BuildSave(LaterSave()));
    game.files.Put(folder / "save1.sav.20261213-030000.bak", linChongOnly);
    game.files.Put(folder / "save1.sav.20261213-040000.bak", Bytes(2048));
    Editor editor;
    editor.state.files = &game.files;
    editor.Open(U("/game/Save/save1.sav"));

    editor.MenuItem("恢复备份")->trigger();

    QCOMPARE(editor.prompts.backupDialogs.size(), std::size_t{1});
    QStringList rows;
    for (const ui::BackupRow& row : editor.prompts.backupDialogs[0]) {
      rows << row.fileName + " | " + row.differs;
    }
    QCOMPARE(rows, QStringList({U("save1.sav.20261213-040000.bak | 金钱、史进、林冲"),
                                U("save1.sav.20261213-030000.bak | 林冲"),
                                U("save1.sav.20261213-020000.bak | 金钱、武龙、史进、林冲"),
                                U("save1.sav.20261213-010000.bak | 与当前存档相同")}));
    QCOMPARE(game.SaveOnDisk(), SaveBytes());
  }

  void restore_data() {
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("chosen");       // -1: the dialog is cancelled
    QTest::addColumn<QString>("message");  // %1: the backup made of the content replaced
    QTest::addColumn<QString>("onDisk");   // "save", "newer" or "older" backup's content
    const auto row = [](const char* id, const char* fault, int chosen, const QString& message,
                        const char* onDisk) {
      QTest::newRow(id) << U(fault) << chosen << message << U(onDisk);
    };
    row("newest", "", 0, U("已恢复备份：save1.sav.20261213-012345.bak\r\n恢复前的存档已备份为：%1"),
        "newer");
    row("older", "", 1, U("已恢复备份：save1.sav.20250101-120000.bak\r\n恢复前的存档已备份为：%1"),
        "older");
    row("cancelled", "", -1, QString(), "save");
    row("length differs", "newer is shorter", 0,
        U("备份文件“save1.sav.20261213-012345.bak”的大小（2047字节）与存档不同，不能恢复，"
          "存档没有修改。"),
        "save");
    row("unreadable once chosen", "newer unreadable", 0,
        U("无法读取备份文件“save1.sav.20261213-012345.bak”，存档没有修改。"), "save");
    row("write fails, save put back", "one write", 0, U("写入存档失败，已恢复原来的内容！"),
        "save");
    // The save is followed: it is read again, and the restore can be chosen again then.
    row("save changed by the game", "save changed", 0,
        U("存档刚被游戏（或其他程序）改写，修改器正在重新读取它，存档没有修改。\r\n"
          "读取完后请再选一次“恢复备份”。"),
        "changed");
  }

  // 恢复备份 puts the chosen backup's bytes into the save after backing up what it replaces,
  // reloads it (the greyed names follow) and clears the display; a refusal or failure says why
  // and leaves the display.
  void restore() {
    QFETCH(QString, fault);
    QFETCH(int, chosen);
    QFETCH(QString, message);
    QFETCH(QString, onDisk);
    gamefixture::CharacterDescription chaoGai;
    chaoGai.name = "晁盖";
    const Bytes newer = gamefixture::BuildSave({.size = 2048, .characters = {{900, chaoGai}}});
    const Bytes older = gamefixture::BuildSave({.size = 2048, .fill = 0x11});
    const Bytes changed = gamefixture::BuildSave({.size = 2048, .fill = 0x22});
    const std::filesystem::path newerPath = "/game/Save/save1.sav.20261213-012345.bak";
    FakeGame game;
    game.files.Put(newerPath, newer);
    game.files.Put("/game/Save/save1.sav.20250101-120000.bak", older);
    Editor editor;
    editor.state.files = &game.files;
    editor.Open(U("/game/Save/save1.sav"));
    editor.Pick("史进");
    if (fault == U("one write")) game.files.faults.failingWrites = 1;
    if (fault == U("save changed")) game.files.Put(FakeGame::kSave, changed);
    // As listed, then changed before the restore reads it.
    game.files.beforeRead = [&game, &fault, newerPath](const std::filesystem::path& path) {
      if (path != newerPath) return;
      if (fault == U("newer is shorter")) game.files.Put(newerPath, Bytes(2047));
      if (fault == U("newer unreadable")) game.files.faults.unreadable.insert(newerPath);
    };
    if (chosen >= 0) editor.prompts.backupAnswers.push_back(static_cast<std::size_t>(chosen));

    editor.MenuItem("恢复备份")->trigger();

    const bool restored = onDisk == U("newer") || onDisk == U("older");
    const Bytes expected = onDisk == U("newer")     ? newer
                           : onDisk == U("older")   ? older
                           : onDisk == U("changed") ? changed
                                                    : SaveBytes();
    QCOMPARE(game.SaveOnDisk(), expected);
    const bool backedUp = restored || fault == U("one write");
    QCOMPARE(game.files.Created().size(), std::size_t{backedUp ? 1u : 0u});
    if (backedUp) QCOMPARE(game.files.Content(game.files.Created()[0]), SaveBytes());
    const QString madeBackup =
        backedUp ? ui::PathToText(game.files.Created()[0].filename()) : QString();
    QCOMPARE(editor.prompts.messages,
             message.isEmpty() ? QStringList() : QStringList{message.arg(madeBackup)});
    QCOMPARE(editor.List("组合框_人物")->currentText(), restored ? QString() : U("史进"));
    QCOMPARE(editor.Money()->text(), restored ? QString() : QString::number(kMoney));
    QVERIFY(editor.Modify()->isEnabled());
    QVERIFY(editor.MenuItem("恢复备份")->isEnabled());
    if (onDisk == U("newer")) {
      QStringList absent = ui::CharacterNames();
      absent.removeAll(U("晁盖"));
      QCOMPARE(editor.GreyedNames(), absent);
    }
  }

  void restoreWithoutBackupsSaysSo_data() {
    QTest::addColumn<bool>("unrestorable");
    QTest::newRow("no backup at all") << false;
    QTest::newRow("another length and a link only") << true;
  }

  void restoreWithoutBackupsSaysSo() {
    QFETCH(bool, unrestorable);
    FakeGame game;
    if (unrestorable) {
      game.files.Put("/game/Save/save1.sav.20261213-012345.bak", Bytes(1000));
      game.files.PutLink("/game/Save/save1.sav.20271213-012345.bak", FakeGame::kSave);
    }
    Editor editor;
    editor.state.files = &game.files;
    editor.Open(U("/game/Save/save1.sav"));
    editor.MenuItem("恢复备份")->trigger();
    QVERIFY(editor.prompts.backupDialogs.empty());
    QCOMPARE(editor.prompts.messages,
             QStringList{U("这个存档没有可以恢复的备份：修改器只恢复它为这个存档做的、"
                           "大小与存档相同的备份。")});
  }

  // On real files: a write, then 恢复备份 of the backup it made, gives back the save as it was;
  // the restore's own backup holds the write, so it can be undone in turn.
  void writeUndoneFromTheWindow() {
    Game game;
    Editor editor;
    editor.Open(game.SavePath());
    editor.Pick("史进");
    editor.List("组合框1")->setCurrentIndex(9);
    editor.ClickModify();
    const Bytes written = game.SaveOnDisk();
    QVERIFY(written != SaveBytes());
    editor.prompts.backupAnswers.push_back(0);

    editor.MenuItem("恢复备份")->trigger();

    QCOMPARE(game.SaveOnDisk(), SaveBytes());
    QCOMPARE(editor.prompts.backupDialogs[0].size(), std::size_t{1});
    const QString writeBackup = editor.prompts.backupDialogs[0][0].fileName;
    QStringList backups = game.Backups();
    QCOMPARE(backups.size(), 2);
    backups.removeAll(writeBackup);
    const QString restoreBackup = backups.value(0);
    QCOMPARE(ReadFile(game.folder.save.parent_path() / restoreBackup.toStdString()), written);
    QCOMPARE(editor.prompts.messages.back(),
             U("已恢复备份：%1\r\n恢复前的存档已备份为：%2").arg(writeBackup, restoreBackup));
    editor.Pick("史进");
    QCOMPARE(editor.ItemSelections(), kShiJinSelections);
  }

  void helpTexts_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("afterOpen");
    QTest::newRow("核心物品介绍, at start") << U("核心物品介绍") << ui::CoreItemsText() << false;
    QTest::newRow("关于, at start") << U("关于") << ui::AboutText() << false;
    QTest::newRow("关于, with a character shown") << U("关于") << ui::AboutText() << true;
  }

  void helpTexts() {
    QFETCH(QString, item);
    QFETCH(QString, text);
    QFETCH(bool, afterOpen);
    Game game;
    Editor editor;
    if (afterOpen) {
      editor.Open(game.SavePath());
      editor.Pick("史进");
    }
    const QList<int> selections = editor.ItemSelections();
    const QString money = editor.Money()->text();
    editor.MenuItem(item.toUtf8().constData())->trigger();

    QCOMPARE(editor.prompts.messages, QStringList{text});
    QCOMPARE(editor.ItemSelections(), selections);
    QCOMPARE(editor.Money()->text(), money);
    QCOMPARE(editor.Modify()->isEnabled(), afterOpen);
  }

  void findItemByTyping_data() {
    QTest::addColumn<QString>("entry");  // "keys" or "input method"
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("listed");  // the matches shown, in order
    QTest::addColumn<QString>("choice");      // keys, click <row>, leave, press beside
    QTest::addColumn<int>("selected");        // 组合框2's entry afterwards; 史进 has 199 there
    const auto row = [](const char* id, const char* entry, const char* typed,
                        const QStringList& listed, const char* choice, int selected) {
      QTest::newRow(id) << U(entry) << U(typed) << listed << U(choice) << selected;
    };
    const QStringList kongMing = {U("25：孔明兵法")};
    row("name, Return", "keys", "孔明", kongMing, "Return", 24);
    row("name through an input method, Return", "input method", "孔明", kongMing, "Return", 24);
    row("name through an input method, clicked", "input method", "蛊毒", {U("90：金蚕蛊毒粉")},
        "click 0", 89);
    row("number, first match on Return", "keys", "25", {U("25：孔明兵法"), U("125：物品125")},
        "Return", 24);
    row("number, second match", "keys", "25", {U("25：孔明兵法"), U("125：物品125")},
        "Down Down Return", 124);
    row("number, clicked", "keys", "90", {U("90：金蚕蛊毒粉"), U("190：物品190")}, "click 1", 189);
    row("nothing matches, Return", "keys", "孔x", {}, "Return", 199);
    row("Esc", "keys", "孔明", kongMing, "Esc", 199);
    row("nothing matches, Esc", "keys", "孔x", {}, "Esc", 199);
    row("leaving the list by Tab", "keys", "孔明", kongMing, "Tab", 199);
    row("leaving the list without matches", "keys", "孔x", {}, "leave", 199);
    row("click beside the matches", "keys", "孔明", kongMing, "press beside", 199);
  }

  // In an item list, typing part of an entry's text lists the matching entries; choosing one
  // selects it as a pick from the whole list would; anything else puts back what was shown.
  void findItemByTyping() {
    QFETCH(QString, entry);
    QFETCH(QString, typed);
    QFETCH(QStringList, listed);
    QFETCH(QString, choice);
    QFETCH(int, selected);
    Game game;
    Editor editor;
    editor.ShowActive();
    editor.Open(game.SavePath());
    editor.Pick("史进");
    QComboBox* list = editor.List("组合框2");
    list->setFocus();
    QSignalSpy picks(list, &QComboBox::activated);

    if (entry == U("keys")) {
      Editor::Type(list, typed);
    } else {
      Editor::Compose(list, U("kong"), typed);
    }
    QCOMPARE(list->lineEdit()->text(), typed);
    QAbstractItemView* matches = list->completer()->popup();
    QCOMPARE(matches->isVisible(), !listed.isEmpty());
    QStringList shownMatches;
    for (int i = 0; listed.size() > 0 && i < matches->model()->rowCount(); ++i) {
      shownMatches << matches->model()->index(i, 0).data().toString();
    }
    QCOMPARE(shownMatches, listed);

    if (choice.startsWith(U("click "))) {
      const int row = choice.mid(6).toInt();
      const QRect at = matches->visualRect(matches->model()->index(row, 0));
      QTest::mouseClick(matches->viewport(), Qt::LeftButton, {}, at.center());
    } else if (choice == U("leave")) {
      editor.Money()->setFocus();
    } else if (choice == U("press beside")) {
      QTest::mousePress(matches, Qt::LeftButton, {}, QPoint(-5, -5));
    } else {
      for (const QString& key : choice.split(' ')) {
        Editor::Press(list, key == U("Return") ? Qt::Key_Return
                            : key == U("Down") ? Qt::Key_Down
                            : key == U("Tab")  ? Qt::Key_Tab
                                               : Qt::Key_Escape);
      }
    }

    QCOMPARE(list->currentIndex(), selected);
    QCOMPARE(list->lineEdit()->text(), list->itemText(selected));
    QVERIFY(!matches->isVisible());
    QCOMPARE(picks.size(), selected == 199 ? 0 : 1);
    if (!picks.isEmpty()) QCOMPARE(picks[0][0].toInt(), selected);
    QVERIFY(editor.window.isVisible());
    QCOMPARE(list->count(), 200);
    QCOMPARE(list->itemText(24), U("25：孔明兵法"));
  }

  void languageOfTheWindow_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("menu");  // the menu's title, then its items
    QTest::addColumn<QStringList>("names");
    QTest::newRow("simplified") << U("simplified") << U("青崖群侠记---存档修改器1.0   BY：木栎")
                                << U("菜单(&M) 打开存档(&O) 恢复备份(&R) 修改属性(&E) "
                                     "队伍一览(&P) 存档一览(&L) 核心物品介绍(&I) 关于(&A)")
                                       .split(' ')
                                << U("武龙 史进 朱武 陈达 杨春 林冲 鲁智深 杨志 公孙胜 刘唐 阮小二 "
                                     "阮小五 阮小七 吴用 白胜 晁盖")
                                       .split(' ');
    QTest::newRow("traditional") << U("traditional") << U("青崖群俠記---存檔修改器1.0   BY：木櫟")
                                 << U("選單(&M) 開啟存檔(&O) 還原備份(&R) 修改屬性(&E) "
                                      "隊伍一覽(&P) 存檔一覽(&L) 核心物品介紹(&I) 關於(&A)")
                                        .split(' ')
                                 << U("武龍 史進 朱武 陳達 楊春 林沖 魯智深 楊志 公孫勝 劉唐 "
                                      "阮小二 阮小五 阮小七 吳用 白勝 晁蓋")
                                        .split(' ');
  }

  // Title, menu and character list in each script, the names as the game writes them; every
  // caption fits its label, and Qt's own texts speak the same script.
  void languageOfTheWindow() {
    QFETCH(QString, script);
    QFETCH(QString, title);
    QFETCH(QStringList, menu);
    QFETCH(QStringList, names);
    const InScript inScript(ScriptNamed(script));
    Editor editor;
    QCOMPARE(editor.window.windowTitle(), title);
    QStringList shownMenu = {editor.window.menuBar()->actions().constFirst()->text()};
    for (const QAction* action : editor.Get<QMenu>("菜单")->actions()) shownMenu << action->text();
    QCOMPARE(shownMenu, menu);
    QComboBox* characters = editor.List("组合框_人物");
    QStringList shownNames;
    for (int i = 0; i < characters->count(); ++i) shownNames << characters->itemText(i);
    QCOMPARE(shownNames, names);
    // The ink of every caption lies within its control (a full-width colon's advance may
    // reach beyond it: its glyph sits in the middle).
    for (QWidget* control : editor.window.centralWidget()->findChildren<QWidget*>()) {
      if (!control->inherits("QLabel") && !control->inherits("QPushButton")) continue;
      const QString text = control->property("text").toString();
      const QRect ink = control->fontMetrics().tightBoundingRect(text);
      QVERIFY2(ink.width() < control->width(), qPrintable(control->objectName() + ": " + text));
    }

    const bool traditional = script == U("traditional");
    QMessageBox box(QMessageBox::NoIcon, QString(), QString(), QMessageBox::Ok);
    QCOMPARE(box.button(QMessageBox::Ok)->text(), traditional ? U("確定") : U("确定"));
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    QCOMPARE(dialog.findChild<QLabel*>("lookInLabel")->text(),
             traditional ? U("尋找於：") : U("查找范围："));
  }

  // A traditional window shows what the game writes: 林沖's nickname and items decoded from
  // its Big5 bytes, and says every message in traditional characters.
  void traditionalWindowShowsTheGamesNames() {
    const InScript traditional(ui::TextScript::kTraditional);
    Game game;
    Editor editor;
    editor.Open(game.SavePath());
    editor.Pick("林");
    QCOMPARE(editor.List("组合框_人物")->currentText(), U("林沖"));
    QCOMPARE(editor.Label("透明标签_人物属性")->text(),
             U("諢名：豹子頭\r\n等級：30\r\n經驗：0/0\r\n體力：0/0\r\n氣力：0/0"));
    QCOMPARE(editor.List("组合框1")->itemText(89), U("90：金蠶蠱毒粉"));
    QCOMPARE(editor.List("组合框1")->currentText(), U("6：物品6"));

    editor.Pick("阮");  // not in the save
    editor.MenuItem("關於")->trigger();
    // Typed with no character on show, the money is the party's choice all the same.
    editor.Money()->setText(U("4242"));
    editor.Pick("史");
    editor.List("组合框1")->setCurrentIndex(89);
    editor.ClickModify();
    QCOMPARE(editor.prompts.messages,
             QStringList({U("找不到此人物！！"), ui::AboutText(),
                          U("修改成功！！\r\n金錢：123456 → 4242\r\n"
                            "第一格物品：1：物品1 → 90：金蠶蠱毒粉\r\n備份檔案：") +
                              game.Backups()[0]}));
    QVERIFY(ui::AboutText().startsWith(U("這麼老的遊戲")));
    Bytes expected = SaveBytes();
    Overwrite(expected, kShiJinAt + 156, gamefixture::SlotBytes(SlotOf(90)));
    Overwrite(expected, gamefixture::kMoneyOffset, LittleEndian(4242));
    QCOMPARE(game.SaveOnDisk(), expected);
  }

  void typedSearchInBothScripts_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("listed");
    QTest::newRow("simplified window, simplified typed")
        << U("simplified") << U("金蚕") << U("90：金蚕蛊毒粉");
    QTest::newRow("simplified window, traditional typed")
        << U("simplified") << U("金蠶") << U("90：金蚕蛊毒粉");
    QTest::newRow("traditional window, traditional typed")
        << U("traditional") << U("金蠶") << U("90：金蠶蠱毒粉");
    QTest::newRow("traditional window, simplified typed")
        << U("traditional") << U("蛊毒") << U("90：金蠶蠱毒粉");
  }

  // An item is found whichever script the user types, and shown in the window's.
  void typedSearchInBothScripts() {
    QFETCH(QString, script);
    QFETCH(QString, typed);
    QFETCH(QString, listed);
    const InScript inScript(ScriptNamed(script));
    Game game;
    Editor editor;
    editor.ShowActive();
    editor.Open(game.SavePath());
    editor.Pick("史");
    QComboBox* list = editor.List("组合框2");
    list->setFocus();
    Editor::Compose(list, U("jin"), typed);
    QAbstractItemView* matches = list->completer()->popup();
    QVERIFY(matches->isVisible());
    QCOMPARE(matches->model()->rowCount(), 1);
    QCOMPARE(matches->model()->index(0, 0).data().toString(), listed);
    Editor::Press(list, Qt::Key_Return);
    QCOMPARE(list->currentIndex(), 89);
    QCOMPARE(list->lineEdit()->text(), listed);
  }

  // What was found by typing is what 修改 writes; the lists that only show stay untypeable.
  void itemFoundByTypingIsWritten() {
    Game game;
    Editor editor;
    editor.ShowActive();
    editor.Open(game.SavePath());
    editor.Pick("史进");
    QComboBox* list = editor.List("组合框3");
    list->setFocus();
    Editor::Type(list, U("金蚕"));
    Editor::Press(list, Qt::Key_Return);
    editor.ClickModify();

    QCOMPARE(editor.prompts.messages, QStringList{Written({U("第三格物品：0 → 90：金蚕蛊毒粉"),
                                                           U("备份文件：") + game.Backups()[0]})});
    Bytes expected = SaveBytes();
    Overwrite(expected, kShiJinAt + 176, gamefixture::SlotBytes(SlotOf(90)));
    QCOMPARE(game.SaveOnDisk(), expected);
    for (const char* name : {"组合框_人物", "组合框_武器", "组合框_衣服", "组合框_帽子"}) {
      QVERIFY2(!editor.List(name)->isEditable(), name);
    }
  }

  void moneyBoxKeys_data() {
    QTest::addColumn<bool>("inputMethod");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("digits and minus") << false << "-1234567890"
                                      << "-1234567890";
    QTest::newRow("letters ignored") << false << "12ab3Z"
                                     << "123";
    QTest::newRow("space, plus and punctuation but the comma ignored") << false << " 4+5.6,7_"
                                                                       << "456,7";
    QTest::newRow("full-width digits, minus and comma")
        << false << U("－１２，３４５") << U("－１２，３４５");
    QTest::newRow("full-width letters and punctuation ignored")
        << false << U("１ａ２。３") << U("１２３");
    QTest::newRow("input method: only digits, minus and comma kept")
        << true << U("１２a3-元 9，") << U("１２3-9，");
    QTest::newRow("input method: digits pass") << true << U("-42") << U("-42");
  }

  void moneyBoxKeys() {
    QFETCH(bool, inputMethod);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    Editor editor;
    if (inputMethod) {
      QInputMethodEvent commit;
      commit.setCommitString(typed);
      QCoreApplication::sendEvent(editor.Money(), &commit);
    } else {
      Editor::Type(editor.Money(), typed);
    }
    QCOMPARE(editor.Money()->text(), shown);
  }

  void moneyBoxEditingAndPasting() {
    Editor editor;
    QLineEdit* money = editor.Money();
    QTest::keyClicks(money, "123");
    QTest::keyClick(money, Qt::Key_Backspace);
    QTest::keyClick(money, Qt::Key_Home);
    QTest::keyClick(money, Qt::Key_Delete);
    QCOMPARE(money->text(), U("2"));
    QApplication::clipboard()->setText(U("x9 y"));
    QTest::keySequence(money, QKeySequence::Paste);
    QCOMPARE(money->text(), U("x9 y2"));
  }

  void escapeCloses_data() {
    QTest::addColumn<QString>("focus");
    QTest::newRow("window") << QString();
    QTest::newRow("money box") << U("编辑框_金钱");
    QTest::newRow("item list") << U("组合框1");
  }

  void escapeCloses() {
    QFETCH(QString, focus);
    Editor editor;
    editor.window.show();
    editor.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&editor.window));
    QWidget* target = &editor.window;
    if (!focus.isEmpty()) {
      target = editor.window.findChild<QWidget*>(focus);
      target->setFocus();
    }
    QTest::keyClick(target, Qt::Key_Escape);
    QVERIFY(!editor.window.isVisible());
    QVERIFY(editor.prompts.messages.isEmpty());
  }

  // Closing by Esc or by the window's close button asks first while something chosen is not
  // written: the money typed, an item chosen or a value staged. 取消 keeps the window and every
  // choice; 放弃并关闭 closes. With nothing unwritten the window closes without a word.
  void closingWithUnwrittenChangesAsks_data() {
    QTest::addColumn<QString>("change");  // "none", "money", "item" or "staged"
    QTest::addColumn<QString>("how");     // "Esc" or "close button"
    QTest::addColumn<bool>("discard");
    for (const char* how : {"Esc", "close button"}) {
      QTest::addRow("nothing unwritten, %s", how) << U("none") << U(how) << false;
      for (const char* change : {"money", "item", "staged"}) {
        for (const bool discard : {false, true}) {
          QTest::addRow("%s, %s, %s", change, how, discard ? "discarded" : "kept")
              << U(change) << U(how) << discard;
        }
      }
    }
  }

  void closingWithUnwrittenChangesAsks() {
    QFETCH(QString, change);
    QFETCH(QString, how);
    QFETCH(bool, discard);
    Game game;
    Editor editor;
    editor.ShowActive();
    editor.Open(game.SavePath());
    editor.Pick("史进");
    if (change == U("money")) {
      editor.Money()->setFocus();
      editor.Money()->selectAll();
      QTest::keyClicks(editor.Money(), "4242");
    } else if (change == U("item")) {
      editor.List("组合框2")->setCurrentIndex(9);
    } else if (change == U("staged")) {
      editor.AnswerAttributes([](gamedata::Attributes& values) { values.attack = 99; });
      editor.EditAttributes();
    }
    editor.prompts.discardAnswers.push_back(discard);
    if (how == U("Esc")) {
      editor.PressInWindow(Qt::Key_Escape);
    } else {
      editor.window.close();
    }

    const bool asked = change != U("none");
    QCOMPARE(
        editor.prompts.discardQuestions,
        asked ? QStringList{U("还有改动没有写入存档，要放弃这些改动并关闭吗？")} : QStringList{});
    QCOMPARE(editor.window.isVisible(), asked && !discard);
    QVERIFY(editor.prompts.messages.isEmpty());
    if (!editor.window.isVisible()) {
      QCOMPARE(game.SaveOnDisk(), SaveBytes());
      return;
    }
    // Nothing chosen was lost: 修改 writes it.
    editor.ClickModify();
    QCOMPARE(editor.prompts.messages.size(), 1);
    QVERIFY(editor.prompts.messages.constFirst().startsWith(U("修改成功！！\r\n")));
    QVERIFY(game.SaveOnDisk() != SaveBytes());
  }

  // The wheel turns a list only while it has the focus: a pointer passing over the character
  // list or an item list picks nothing, and the staged values stay; once the list is clicked
  // into, the wheel moves it as usual.
  void wheelTurnsOnlyAFocusedList_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<bool>("focused");
    for (const char* list : {"组合框_人物", "组合框1"}) {
      QTest::addRow("%s, passing over", list) << U(list) << false;
      QTest::addRow("%s, focused", list) << U(list) << true;
    }
  }

  void wheelTurnsOnlyAFocusedList() {
    QFETCH(QString, list);
    QFETCH(bool, focused);
    Game game;
    Editor editor;
    editor.ShowActive();
    editor.Open(game.SavePath());
    editor.Pick("史进");
    editor.AnswerAttributes([](gamedata::Attributes& values) { values.attack = 99; });
    editor.EditAttributes();
    QComboBox* box = editor.List(list.toUtf8().constData());
    const int before = box->currentIndex();
    (focused ? static_cast<QWidget*>(box) : editor.Money())->setFocus();

    uitest::TurnWheelOver(*box);

    QCOMPARE(box->currentIndex() != before, focused);
    if (!focused) {
      QCOMPARE(editor.List("组合框_人物")->currentText(), U("史进"));
      QCOMPARE(editor.MarkedLines(), (QList<QList<int>>{{}, {0}}));
    }
  }

  // Tab goes through the controls in the order a player fills them in, Shift+Tab back.
  void tabOrder() {
    Game game;
    Editor editor;
    editor.ShowActive();
    editor.Open(game.SavePath());
    editor.List("组合框_人物")->setFocus();
    const auto focused = [] {
      QWidget* widget = QApplication::focusWidget();
      while (widget != nullptr && widget->objectName().isEmpty()) widget = widget->parentWidget();
      return widget != nullptr ? widget->objectName() : QString();
    };
    const QStringList order = {U("组合框_人物"), U("编辑框_金钱"), U("组合框1"),  U("组合框2"),
                               U("组合框3"),     U("组合框4"),     U("按钮_修改")};
    QStringList forward{focused()};
    for (qsizetype i = 0; i < order.size(); ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      forward << focused();
    }
    QCOMPARE(forward, order + QStringList{order[0]});
    QStringList backward{focused()};
    for (qsizetype i = 0; i < order.size(); ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
      backward.prepend(focused());
    }
    QCOMPARE(backward, forward);
  }

  void keysOnTheModifyButton_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("keypad");
    QTest::newRow("Return") << int(Qt::Key_Return) << false;
    QTest::newRow("Enter") << int(Qt::Key_Enter) << true;
    QTest::newRow("Space") << int(Qt::Key_Space) << false;
  }

  // Return and Enter press the focused 修改 as Space does, as on a dialog's buttons.
  void keysOnTheModifyButton() {
    QFETCH(int, key);
    QFETCH(bool, keypad);
    Game game;
    Editor editor;
    editor.ShowActive();
    editor.Open(game.SavePath());
    editor.Pick("史进");
    editor.Money()->clear();
    QTest::keyClicks(editor.Money(), "4242");
    editor.Modify()->setFocus();
    QTest::keyClick(editor.Modify(), Qt::Key(key), keypad ? Qt::KeypadModifier : Qt::NoModifier);

    Bytes expected = SaveBytes();
    Overwrite(expected, gamefixture::kMoneyOffset, std::array<std::uint8_t, 4>{0x92, 0x10, 0, 0});
    QCOMPARE(game.SaveOnDisk(), expected);
    QCOMPARE(editor.prompts.messages,
             QStringList{Written({U("金钱：123456 → 4242"), U("备份文件：") + game.Backups()[0]})});
  }

  void menuFromTheKeyboard_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("key");  // with Alt when a letter
    QTest::addColumn<QList<int>>("then");
    QTest::addColumn<QString>("command");  // what the keys start: the open dialog, or a text
    QTest::newRow("F10, Return") << U("simplified") << int(Qt::Key_F10)
                                 << QList<int>{Qt::Key_Return} << U("open");
    QTest::newRow("Alt+M, O") << U("simplified") << int(Qt::Key_M) << QList<int>{Qt::Key_O}
                              << U("open");
    QTest::newRow("Alt+M, I") << U("simplified") << int(Qt::Key_M) << QList<int>{Qt::Key_I}
                              << U("核心物品介绍");
    QTest::newRow("Alt+M, A") << U("simplified") << int(Qt::Key_M) << QList<int>{Qt::Key_A}
                              << U("关于");
    QTest::newRow("traditional: F10, Up, Return")
        << U("traditional") << int(Qt::Key_F10) << QList<int>{Qt::Key_Up, Qt::Key_Return}
        << U("关于");
    QTest::newRow("traditional: Alt+M, A")
        << U("traditional") << int(Qt::Key_M) << QList<int>{Qt::Key_A} << U("关于");
  }

  // F10 opens the menu at its first item; Alt+M opens it too, and each item has a letter of its
  // own. Esc then closes the menu alone.
  void menuFromTheKeyboard() {
    QFETCH(QString, script);
    QFETCH(int, key);
    QFETCH(QList<int>, then);
    QFETCH(QString, command);
    const InScript inScript(ScriptNamed(script));
    Editor editor;
    editor.ShowActive();
    QMenu* menu = editor.Get<QMenu>("菜单");
    QWidget* window = &editor.window;
    QTest::keyClick(window, Qt::Key(key), key == Qt::Key_F10 ? Qt::NoModifier : Qt::AltModifier);
    QTRY_VERIFY(menu->isVisible());
    QCOMPARE(menu->activeAction(), menu->actions().constFirst());
    for (const int next : then) QTest::keyClick(menu, Qt::Key(next));

    QTRY_VERIFY(!menu->isVisible());
    QVERIFY(editor.window.isVisible());
    if (command == U("open")) {
      QCOMPARE(editor.prompts.dialogs.size(), std::size_t{1});
      QVERIFY(editor.prompts.messages.isEmpty());
    } else {
      QVERIFY(editor.prompts.dialogs.empty());
      QCOMPARE(editor.prompts.messages,
               QStringList{command == U("关于") ? ui::AboutText() : ui::CoreItemsText()});
    }
  }

  void escapeClosesOnlyWhatIsOpen_data() {
    QTest::addColumn<QString>("open");  // a list's name, the matches of a typed search, the menu
    QTest::newRow("character list") << U("组合框_人物");
    QTest::newRow("item list") << U("组合框1");
    QTest::newRow("matches of a typed search") << U("matches");
    QTest::newRow("menu") << U("菜单");
  }

  // Esc while a list, the matches or the menu is open closes only that: the window, the typed
  // money and every selection stay. A closed list keeps no hold on the key: the next Esc
  // closes the window.
  void escapeClosesOnlyWhatIsOpen() {
    QFETCH(QString, open);
    Game game;
    Editor editor;
    editor.ShowActive();
    editor.Open(game.SavePath());
    editor.Pick("史进");
    editor.Money()->clear();
    QTest::keyClicks(editor.Money(), "4242");

    QWidget* opened = nullptr;
    if (open == U("菜单")) {
      QMenuBar* bar = editor.window.menuBar();
      QMenu* menu = editor.Get<QMenu>("菜单");
      QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
      opened = menu;
    } else if (open == U("matches")) {
      QComboBox* list = editor.List("组合框2");
      list->setFocus();
      Editor::Type(list, U("孔明"));
      opened = list->completer()->popup();
    } else {
      // A click on the list's arrow.
      QComboBox* list = editor.List(open.toUtf8().constData());
      QTest::mouseClick(list, Qt::LeftButton, {}, QPoint(list->width() - 5, list->height() / 2));
      opened = list->view();
    }
    QTRY_VERIFY(opened->isVisible());

    editor.PressInWindow(Qt::Key_Escape);
    QVERIFY(!opened->isVisible());
    QVERIFY(editor.window.isVisible());
    QCOMPARE(editor.Money()->text(), U("4242"));
    QCOMPARE(editor.List("组合框_人物")->currentText(), U("史进"));
    QCOMPARE(editor.ItemSelections(), kShiJinSelections);
    QVERIFY(editor.prompts.messages.isEmpty());
    QVERIFY(editor.prompts.discardQuestions.isEmpty());

    // The menu leaves its title selected, as on Windows, for the keys to go on in the menu bar.
    if (open == U("菜单")) return;
    // A desktop gives the keyboard back to the window when a popup closes; the offscreen
    // platform leaves it with the closed popup.
    editor.window.windowHandle()->requestActivate();
    QTRY_COMPARE(QGuiApplication::focusWindow(), editor.window.windowHandle());
    // The typed money is not written: closing asks first.
    editor.prompts.discardAnswers.push_back(true);
    editor.PressInWindow(Qt::Key_Escape);
    QCOMPARE(editor.prompts.discardQuestions.size(), 1);
    QVERIFY(!editor.window.isVisible());
  }

  void drop_data() {
    QTest::addColumn<QStringList>("files");  // %1: the save's folder
    QTest::addColumn<bool>("opens");
    QTest::newRow("one .sav") << QStringList{"%1/save1.sav"} << true;
    QTest::newRow("upper-case .SAV") << QStringList{"%1/SAVE1.SAV"} << true;
    QTest::newRow("other suffix") << QStringList{"%1/save1.txt"} << false;
    QTest::newRow("two saves") << QStringList{"%1/save1.sav", "%1/SAVE1.SAV"} << false;
  }

  // A dropped save opens as if confirmed in the dialog; anything else is refused.
  void drop() {
    QFETCH(QStringList, files);
    QFETCH(bool, opens);
    Game game;
    const QString folder = ui::PathToText(game.folder.save.parent_path());
    // Where names ignore case (Windows), SAVE1.SAV is save1.sav itself.
    if (!std::filesystem::exists(game.folder.save.parent_path() / "SAVE1.SAV")) {
      std::filesystem::copy_file(game.folder.save, game.folder.save.parent_path() / "SAVE1.SAV");
    }
    std::filesystem::copy_file(game.folder.save, game.folder.save.parent_path() / "save1.txt");
    QList<QUrl> urls;
    for (const QString& file : files) urls << QUrl::fromLocalFile(file.arg(folder));
    QMimeData mime;
    mime.setUrls(urls);

    Editor editor;
    QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    enter.setAccepted(false);
    QCoreApplication::sendEvent(&editor.window, &enter);
    QCOMPARE(enter.isAccepted(), opens);
    QDropEvent drop(QPointF(100, 100), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&editor.window, &drop);

    QVERIFY(editor.prompts.dialogs.empty());
    QCOMPARE(editor.ItemCounts(), Repeated(opens ? 200 : 0));
    QCOMPARE(editor.Modify()->isEnabled(), opens);
    if (opens) {
      QCOMPARE(editor.state.savePath, std::filesystem::path(urls[0].toLocalFile().toStdString()));
      QCOMPARE(editor.Label("透明标签_存档路径")->text(),
               QFileInfo(urls[0].toLocalFile()).fileName());
    }
  }

  void everyOpenAsksFirst_data() {
    QTest::addColumn<QString>("way");      // "dialog" or "drop"
    QTest::addColumn<QString>("choices");  // "none", "discarded" or "kept"
    for (const char* way : {"dialog", "drop"}) {
      for (const char* choices : {"none", "discarded", "kept"}) {
        QTest::addRow("%s, %s", way, choices) << U(way) << U(choices);
      }
    }
  }

  // Another save opened by 打开存档 or dropped on the window: unwritten choices are asked about
  // first, as closing asks, and 取消 keeps the save open and what 修改 writes.
  void everyOpenAsksFirst() {
    QFETCH(QString, way);
    QFETCH(QString, choices);
    Game game;
    const QString save2 =
        ui::PathToText(PutSave(game, "save2.sav", PartySaveBytes(), std::chrono::seconds(0)));
    Editor editor;
    editor.Open(game.SavePath());
    editor.Pick("史进");
    if (choices != U("none")) {
      editor.List("组合框2")->setCurrentIndex(9);
      editor.prompts.discardAnswers.push_back(choices == U("discarded"));
    }

    if (way == U("dialog")) {
      editor.Open(save2);
    } else {
      QMimeData mime;
      mime.setUrls({QUrl::fromLocalFile(save2)});
      QDragEnterEvent enter(QPoint(100, 100), Qt::CopyAction, &mime, Qt::LeftButton, {});
      QCoreApplication::sendEvent(&editor.window, &enter);
      QVERIFY(enter.isAccepted());
      QDropEvent drop(QPointF(100, 100), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
      QCoreApplication::sendEvent(&editor.window, &drop);
    }

    QCOMPARE(editor.prompts.discardQuestions,
             choices != U("none")
                 ? QStringList{U("还有改动没有写入存档，要放弃这些改动并打开 save2.sav 吗？")}
                 : QStringList{});
    QVERIFY(editor.prompts.messages.isEmpty());
    const bool kept = choices == U("kept");
    QCOMPARE(editor.Label("透明标签_存档路径")->text(), kept ? U("save1.sav") : U("save2.sav"));
    if (kept) {
      editor.ClickModify();
      Bytes expected = SaveBytes();
      Overwrite(expected, kShiJinAt + 166, gamefixture::SlotBytes(SlotOf(10)));
      QCOMPARE(game.SaveOnDisk(), expected);
    }
  }

  // A 100 MiB file chosen by mistake: the window keeps processing its events while the file
  // converts, the open completes and a pick works as on any save.
  // A 64 GiB sparse file chosen as the save, or lying where the catalogue should be: refused
  // with its name and size, and the save open before stays as it was.
  void fileFarTooLargeIsRefused_data() {
    QTest::addColumn<bool>("catalogue");
    QTest::newRow("save") << false;
    QTest::newRow("catalogue") << true;
  }

  void fileFarTooLargeIsRefused() {
    QFETCH(bool, catalogue);
    Game good;
    Game huge("save2.sav");
    const std::filesystem::path file = catalogue ? huge.folder.catalogue : huge.folder.save;
    std::filesystem::resize_file(file, std::uintmax_t{64} << 30);
    Editor editor;
    editor.Open(good.SavePath());
    editor.Pick("史进");
    editor.Open(huge.SavePath());

    QCOMPARE(editor.prompts.messages.size(), 1);
    const QString& message = editor.prompts.messages[0];
    QVERIFY2(message.startsWith(U("文件太大：") + ui::PathToText(file) + U("（68719476736字节）")),
             qPrintable(message));
    QVERIFY2(message.endsWith(U("原来的存档仍然打开着。")), qPrintable(message));
    QVERIFY(editor.Modify()->isEnabled());
    QCOMPARE(editor.Label("透明标签_存档路径")->text(), U("save1.sav"));
    QCOMPARE(editor.List("组合框_人物")->currentText(), U("史进"));
    QCOMPARE(good.SaveOnDisk(), SaveBytes());
  }

  void hugeFileKeepsTheWindowResponsive() {
    Game game;
    constexpr std::uintmax_t kSize = std::uintmax_t{100} << 20;
    std::filesystem::resize_file(game.folder.save, kSize);
    Editor editor(ui::MakeQtEventPump());
    editor.window.show();
    int ticks = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&ticks] { ++ticks; });
    tick.start(0);

    editor.Open(game.SavePath());

    QVERIFY2(ticks >= 5, qPrintable(QString("only %1 event rounds during the open").arg(ticks)));
    QVERIFY(editor.prompts.messages.isEmpty());
    QCOMPARE(editor.ItemCounts(), Repeated(200));
    // The game's save grew to 100 MiB with zero bytes: its characters are still found.
    editor.Pick("史进");
    QVERIFY(editor.prompts.messages.isEmpty());
    QCOMPARE(editor.Label("透明标签_人物属性")->text(), kShiJinText);
    QCOMPARE(std::filesystem::file_size(game.folder.save), kSize);
  }

  // 修改属性 is enabled exactly while a character is on show: not before a pick, nor after a
  // pick that found nobody, an open that does not hold the character or a restore; still after
  // a write, which shows the character again.
  void attributeCommandFollowsTheCharacterOnShow() {
    FakeGame game;
    game.files.Put("/game/Save/save1.sav.20250101-120000.bak", SaveBytes());
    gamefixture::SaveDescription without;
    without.size = 2048;
    game.files.Put("/game/Save/save2.sav", gamefixture::BuildSave(without));
    Editor editor;
    editor.state.files = &game.files;
    QAction* command = editor.MenuItem("修改属性");
    QStringList seen;
    const auto note = [&](const char* after) {
      seen << QString("%1: %2").arg(U(after), command->isEnabled() ? "on" : "off");
    };
    note("start");
    editor.Open(U("/game/Save/save1.sav"));
    note("open");
    editor.Pick("史进");
    note("pick");
    editor.List("组合框1")->setCurrentIndex(9);
    editor.ClickModify();
    note("write");
    editor.Pick("晁盖");
    note("pick of someone not in the save");
    editor.Pick("史进");
    editor.Open(U("/game/Save/save2.sav"));
    note("open of a save without him");
    editor.Open(U("/game/Save/save1.sav"));
    editor.Pick("史进");
    editor.prompts.backupAnswers.push_back(0);
    editor.MenuItem("恢复备份")->trigger();
    note("restore");
    QCOMPARE(seen, QStringList({"start: off", "open: off", "pick: on", "write: on",
                                "pick of someone not in the save: off",
                                "open of a save without him: off", "restore: off"}));
  }

  // 修改属性 opens the dialog with the values on show; 确定 stages what it gives: the labels
  // show it at once, the lines with staged values marked, and nothing is written yet. The next
  // dialog opens with the staged values; 取消 (also in the real dialog, by Esc) changes nothing.
  void stagedValuesShowAtOnce() {
    Game game;
    Editor editor;
    editor.Open(game.SavePath());
    editor.Pick("史进");
    editor.AnswerAttributesInDialog({"Tab", "all", "99", "Escape"});
    editor.EditAttributes();
    QCOMPARE(editor.prompts.attributeDialogs.size(), std::size_t{1});
    QCOMPARE(editor.prompts.attributeDialogs[0].characterName, U("史进"));
    const gamedata::Attributes shown = editor.prompts.attributeDialogs[0].values;
    QCOMPARE(shown.level, 12u);
    QCOMPARE(shown.strengthFirst, 345u);
    QCOMPARE(shown.nickname, ui::ToGbk(U("九纹龙")));
    QCOMPARE(editor.Label("透明标签_人物属性")->text(), kShiJinText);
    QCOMPARE(editor.MarkedLines(), (QList<QList<int>>{{}, {}}));

    editor.AnswerAttributes([](gamedata::Attributes& values) {
      values.nickname = ui::ToGbk(U("小龙"));
      values.experienceSecond = 120;
      values.critical = 99;
    });
    editor.EditAttributes();
    const QString staged =
        U("诨名：小龙\r\n等级：12\r\n经验：88/120\r\n体力：345/500\r\n气力：60/70");
    const QString staged2 = U("攻击：45\r\n防御：33\r\n命中：21\r\n敏捷：19\r\n必杀：99");
    QCOMPARE(editor.Label("透明标签_人物属性")->text(), staged);
    QCOMPARE(editor.Label("透明标签_人物属性2")->text(), staged2);
    QCOMPARE(editor.MarkedLines(), (QList<QList<int>>{{0, 2}, {4}}));
    QCOMPARE(game.SaveOnDisk(), SaveBytes());
    QCOMPARE(game.FilesInSaveFolder(), std::size_t{1});
    QVERIFY(editor.prompts.messages.isEmpty());

    editor.EditAttributes();  // cancelled
    QCOMPARE(editor.prompts.attributeDialogs.size(), std::size_t{3});
    QCOMPARE(editor.prompts.attributeDialogs[2].values.experienceSecond, 120u);
    QCOMPARE(editor.prompts.attributeDialogs[2].values.nickname, ui::ToGbk(U("小龙")));
    QCOMPARE(editor.Label("透明标签_人物属性")->text(), staged);
    QCOMPARE(editor.MarkedLines(), (QList<QList<int>>{{0, 2}, {4}}));

    // Staged back to what the save holds: nothing is marked, nothing to write.
    editor.AnswerAttributes([&shown](gamedata::Attributes& values) { values = shown; });
    editor.EditAttributes();
    QCOMPARE(editor.MarkedLines(), (QList<QList<int>>{{}, {}}));
    editor.ClickModify();
    QCOMPARE(editor.prompts.messages, QStringList{U("物品、金钱和属性都没有改动，存档没有修改。")});
    QCOMPARE(game.SaveOnDisk(), SaveBytes());
  }

  // The user's road: 修改属性, nickname 小龙, level 99 and attack 200 typed into the real
  // dialog, Return, an item and the money, 修改: one write, one backup, one message with every
  // change; the character stays on show from the written save, so a second change needs no new
  // pick and makes no second backup.
  void attributesWrittenWithItemsAndMoney() {
    Game game;
    Editor editor;
    editor.Open(game.SavePath());
    editor.Pick("史进");
    editor.AnswerAttributesInDialog({"all", "Delete", U("小龙"), "Tab", "all", "99", "Tab", "Tab",
                                     "Tab", "Tab", "Tab", "Tab", "Tab", "all", "200", "Return"});
    editor.EditAttributes();
    QVERIFY(editor.prompts.messages.isEmpty());
    QCOMPARE(editor.MarkedLines(), (QList<QList<int>>{{0, 1}, {0}}));
    editor.List("组合框1")->setCurrentIndex(9);
    editor.Money()->clear();
    QTest::keyClicks(editor.Money(), "654321");
    editor.ClickModify();

    QCOMPARE(game.Backups().size(), 1);
    QCOMPARE(ReadFile(game.folder.save.parent_path() / game.Backups()[0].toStdString()),
             SaveBytes());
    QCOMPARE(
        editor.prompts.messages,
        QStringList{Written({U("诨名：九纹龙 → 小龙"), U("等级：12 → 99"), U("攻击：45 → 200"),
                             U("金钱：123456 → 654321"), U("第一格物品：1：物品1 → 10：物品10"),
                             U("备份文件：") + game.Backups()[0]})});
    // 小龍 in Big5 and one zero; the bytes after it, and the byte after each one-byte value,
    // stay.
    Bytes expected = SaveBytes();
    Overwrite(expected, kShiJinAt + 9, std::array<std::uint8_t, 5>{0xA4, 0x70, 0xC0, 0x73, 0});
    expected[kShiJinAt + 20] = 99;
    expected[kShiJinAt + 32] = 200;
    Overwrite(expected, gamefixture::kMoneyOffset,
              std::array<std::uint8_t, 4>{0xF1, 0xFB, 0x09, 0x00});
    Overwrite(expected, kShiJinAt + 156, gamefixture::SlotBytes(SlotOf(10)));
    QCOMPARE(game.SaveOnDisk(), expected);

    const QString written =
        U("诨名：小龙\r\n等级：99\r\n经验：88/100\r\n体力：345/500\r\n气力：60/70");
    QCOMPARE(editor.List("组合框_人物")->currentText(), U("史进"));
    QCOMPARE(editor.Label("透明标签_人物属性")->text(), written);
    QVERIFY(editor.Label("透明标签_人物属性2")->text().startsWith(U("攻击：200\r\n")));
    QCOMPARE(editor.MarkedLines(), (QList<QList<int>>{{}, {}}));
    QCOMPARE(editor.Money()->text(), U("654321"));
    QCOMPARE(editor.ItemSelections(), QList<int>({4, -1, -1, 9, 199, -1, 16}));

    // Without a new pick: the dialog opens with the written values; strength alone is written.
    editor.AnswerAttributes([](gamedata::Attributes& values) { values.strengthFirst = 4660; });
    editor.EditAttributes();
    QCOMPARE(editor.prompts.attributeDialogs.back().values.level, 99u);
    editor.ClickModify();
    QCOMPARE(editor.prompts.messages.back(), Written({U("体力：345/500 → 4660/500")}));
    Overwrite(expected, kShiJinAt + 24, std::array<std::uint8_t, 2>{0x34, 0x12});
    QCOMPARE(game.SaveOnDisk(), expected);
    QCOMPARE(game.Backups().size(), 1);
    QVERIFY(editor.Label("透明标签_人物属性")->text().contains(U("体力：4660/500")));
  }

  void stagedValuesAreDropped_data() {
    QTest::addColumn<QString>("then");
    QTest::newRow("an open") << U("open");
    QTest::newRow("a restore") << U("restore");
  }

  // An open or a restore drops the staged values, as it drops the item and money choices: what
  // shows afterwards is the save's, and 修改 writes none of them.
  void stagedValuesAreDropped() {
    QFETCH(QString, then);
    FakeGame game;
    game.files.Put("/game/Save/save1.sav.20250101-120000.bak", SaveBytes());
    Editor editor;
    editor.state.files = &game.files;
    editor.Open(U("/game/Save/save1.sav"));
    editor.Pick("史进");
    editor.AnswerAttributes([](gamedata::Attributes& values) { values.level = 99; });
    editor.EditAttributes();
    QVERIFY(editor.Label("透明标签_人物属性")->text().contains(U("等级：99")));

    if (then == U("open")) {
      editor.prompts.discardAnswers.push_back(true);
      editor.Open(U("/game/Save/save1.sav"));
    }
    if (then == U("restore")) {
      editor.prompts.backupAnswers.push_back(0);
      editor.MenuItem("恢复备份")->trigger();
      editor.prompts.messages.clear();
      editor.Pick("史进");
    }

    QCOMPARE(editor.MarkedLines(), (QList<QList<int>>{{}, {}}));
    QVERIFY(!editor.Label("透明标签_人物属性")->text().contains(U("等级：99")));
    editor.ClickModify();
    QCOMPARE(editor.prompts.messages, QStringList{U("物品、金钱和属性都没有改动，存档没有修改。")});
    QCOMPARE(game.SaveOnDisk(), SaveBytes());
  }

  // A pick keeps what was chosen for each character with it, and the money with the party:
  // picked again, the character shows its choices, and 修改 writes every character's in one
  // write, each line naming its character.
  void choicesStayWithTheirCharacter() {
    Game game("save1.sav", SaveBytes());
    Editor editor;
    editor.Open(game.SavePath());
    editor.Pick("史进");
    editor.AnswerAttributes([](gamedata::Attributes& values) { values.level = 99; });
    editor.EditAttributes();
    editor.List("组合框2")->setCurrentIndex(6);
    editor.Money()->setText(U("4242"));

    editor.Pick("林冲");
    QVERIFY(editor.Label("透明标签_人物属性")->text().contains(U("等级：30")));
    QCOMPARE(editor.MarkedLines(), (QList<QList<int>>{{}, {}}));
    QCOMPARE(editor.Money()->text(), U("4242"));
    editor.AnswerAttributes([](gamedata::Attributes& values) { values.attack = 77; });
    editor.EditAttributes();
    editor.PickFromList("史进");
    editor.PickFromList("史进");  // the same pick again keeps them too
    QVERIFY(editor.Label("透明标签_人物属性")->text().contains(U("等级：99")));
    QCOMPARE(editor.MarkedLines(), (QList<QList<int>>{{1}, {}}));
    QCOMPARE(editor.List("组合框2")->currentIndex(), 6);

    editor.ClickModify();

    QCOMPARE(editor.prompts.messages.size(), 1);
    QCOMPARE(editor.prompts.messages.constFirst().split(U("\r\n")).mid(0, 5),
             QStringList({U("修改成功！！"), U("金钱：123456 → 4242"), U("史进：等级 12 → 99"),
                          U("史进：第二格物品 200：物品200 → 7：物品7"), U("林冲：攻击 0 → 77")}));
    Bytes expected = SaveBytes();
    expected[kShiJinAt + 20] = 99;
    expected[kLinChongAt + 32] = 77;
    Overwrite(expected, 27, std::array<std::uint8_t, 4>{0x92, 0x10, 0, 0});
    Overwrite(expected, kShiJinAt + 166, gamefixture::SlotBytes(SlotOf(7)));
    QCOMPARE(game.SaveOnDisk(), expected);
    QCOMPARE(game.Backups().size(), 1);
    QCOMPARE(editor.MarkedLines(), (QList<QList<int>>{{}, {}}));
  }

  // A record cut short by the end of the save: the values it lacks show "—" with a tooltip
  // saying why, the dialog is told the record's length, and the values it holds are written.
  void recordCutShortShowsItsMissingFieldsAbsent() {
    constexpr std::size_t kHeld = 36;  // up to the defence; no hit, agility, critical, experience
    Bytes save = SaveBytes();
    save.resize(kLinChongAt + kHeld);
    Game game("save1.sav", save);
    Editor editor;
    editor.Open(game.SavePath());
    editor.Pick("林冲");

    QCOMPARE(editor.Label("透明标签_人物属性")->text(),
             U("诨名：豹子头\r\n等级：30\r\n经验：—/—\r\n体力：0/0\r\n气力：0/0"));
    QCOMPARE(editor.Label("透明标签_人物属性2")->text(),
             U("攻击：0\r\n防御：0\r\n命中：—\r\n敏捷：—\r\n必杀：—"));
    for (const char* label : {"透明标签_人物属性", "透明标签_人物属性2"}) {
      QCOMPARE(editor.Label(label)->toolTip(), ui::AbsentFieldsTip(kHeld));
      QVERIFY(!editor.Label(label)->toolTip().isEmpty());
    }
    // No item slot lies inside the record: none takes an item.
    for (const char* list : {"组合框1", "组合框2", "组合框3", "组合框4"}) {
      QVERIFY(!editor.List(list)->isEnabled());
      QCOMPARE(editor.List(list)->toolTip(), ui::AbsentSlotTip());
      QCOMPARE(editor.List(list)->currentIndex(), -1);
    }

    editor.AnswerAttributesInDialog({"Tab", "all", "99", "Return"});
    editor.EditAttributes();
    QCOMPARE(editor.prompts.attributeDialogs.back().recordBytes, kHeld);
    editor.ClickModify();
    QCOMPARE(editor.prompts.messages,
             QStringList{Written({U("等级：30 → 99"), U("备份文件：") + game.Backups()[0]})});
    Bytes expected = save;
    expected[kLinChongAt + 20] = 99;
    QCOMPARE(game.SaveOnDisk(), expected);

    // A whole record again: no value is absent, and the labels say nothing of it.
    editor.Pick("史进");
    QCOMPARE(editor.Label("透明标签_人物属性")->text(), kShiJinText);
    QCOMPARE(editor.Label("透明标签_人物属性")->toolTip(), QString());
    for (const char* list : {"组合框1", "组合框2", "组合框3", "组合框4"}) {
      QVERIFY(editor.List(list)->isEnabled());
      QCOMPARE(editor.List(list)->toolTip(), QString());
    }
  }

  // A record that ends inside its third item slot: the first two slots take items and are
  // written, the last two take none.
  void recordCutInsideItsSlotsTakesItemsWhereItHoldsThem() {
    constexpr std::size_t kHeld = 180;
    Bytes save = SaveBytes();
    save.resize(kLinChongAt + kHeld);
    Game game("save1.sav", save);
    Editor editor;
    editor.Open(game.SavePath());
    editor.Pick("林冲");
    QCOMPARE(editor.Label("透明标签_人物属性2")->toolTip(), QString());
    const QList<bool> enabled = {
        editor.List("组合框1")->isEnabled(), editor.List("组合框2")->isEnabled(),
        editor.List("组合框3")->isEnabled(), editor.List("组合框4")->isEnabled()};
    QCOMPARE(enabled, (QList<bool>{true, true, false, false}));
    QCOMPARE(editor.ItemSelections().mid(3), (QList<int>{5, 6, -1, -1}));

    editor.List("组合框2")->setCurrentIndex(9);
    editor.ClickModify();
    QCOMPARE(editor.prompts.messages.size(), 1);
    QVERIFY(editor.prompts.messages.constFirst().startsWith(U("修改成功！！\r\n")));
    Bytes expected = save;
    Overwrite(expected, kLinChongAt + 166, gamefixture::SlotBytes(SlotOf(10)));
    QCOMPARE(game.SaveOnDisk(), expected);
  }

  // A refused write keeps the staged values, to be written once the refusal is put right.
  void refusedWriteKeepsTheStagedValues() {
    Game game;
    Editor editor;
    editor.Open(game.SavePath());
    editor.Pick("史进");
    editor.AnswerAttributes([](gamedata::Attributes& values) { values.hit = 250; });
    editor.EditAttributes();
    editor.Money()->clear();
    QTest::keyClicks(editor.Money(), "-5");
    editor.ClickModify();
    QCOMPARE(editor.prompts.messages, QStringList{U("金钱不能为负数，存档没有修改。")});
    QCOMPARE(game.SaveOnDisk(), SaveBytes());
    QCOMPARE(editor.MarkedLines(), (QList<QList<int>>{{}, {2}}));

    editor.Money()->setText(QString::number(kMoney));
    editor.ClickModify();
    QCOMPARE(editor.prompts.messages.back(),
             Written({U("命中：21 → 250"), U("备份文件：") + game.Backups()[0]}));
    Bytes expected = SaveBytes();
    expected[kShiJinAt + 36] = 250;
    QCOMPARE(game.SaveOnDisk(), expected);
  }

  // A double click on either attribute label opens the dialog of 修改属性, as the menu does,
  // while a character is on show; otherwise it does nothing.
  void doubleClickOnTheLabelsOpensTheDialog() {
    Game game;
    Editor editor;
    const auto doubleClick = [&editor](const char* label) {
      QTest::mouseDClick(editor.Label(label), Qt::LeftButton, {}, QPoint(10, 10));
    };
    editor.Open(game.SavePath());
    doubleClick("透明标签_人物属性");
    QVERIFY(editor.prompts.attributeDialogs.empty());

    editor.Pick("史进");
    editor.AnswerAttributes([](gamedata::Attributes& values) { values.agility = 1; });
    doubleClick("透明标签_人物属性2");
    QCOMPARE(editor.prompts.attributeDialogs.size(), std::size_t{1});
    QVERIFY(editor.Label("透明标签_人物属性2")->text().contains(U("敏捷：1")));
    doubleClick("透明标签_人物属性");
    QCOMPARE(editor.prompts.attributeDialogs.size(), std::size_t{2});
    QCOMPARE(editor.prompts.attributeDialogs[1].values.agility, 1u);
    QCOMPARE(editor.prompts.attributeDialogs[1].characterName, U("史进"));

    editor.Pick("晁盖");
    editor.prompts.messages.clear();
    doubleClick("透明标签_人物属性");
    QCOMPARE(editor.prompts.attributeDialogs.size(), std::size_t{2});
  }

  // Events that arrive while an open converts its files: another open, a click on 修改, a pick,
  // a help text and closing the window. None runs inside the open, the pick is undone, and
  // the window closes once the open has finished.
  void noHandlerRunsInsideAnother() {
    Game game;
    Editor editor(
        codec::EventPump{.process = [] { QCoreApplication::processEvents(); }, .everyBytes = 256});
    editor.window.show();
    editor.Open(game.SavePath());
    editor.Pick("史进");
    QVERIFY(editor.window.isVisible());

    bool visibleAfterClose = false;
    int intrusions = 0;
    QMetaObject::invokeMethod(
        &editor.window,
        [&] {
          ++intrusions;
          editor.prompts.answers.push_back(game.SavePath());
          editor.MenuItem("打开存档")->trigger();
          editor.ClickModify();
          editor.Pick("林冲");
          editor.MenuItem("关于")->trigger();
          editor.window.close();
          visibleAfterClose = editor.window.isVisible();
        },
        Qt::QueuedConnection);
    editor.Open(game.SavePath());

    QCOMPARE(intrusions, 1);
    QVERIFY(visibleAfterClose);
    QVERIFY(!editor.window.isVisible());
    QCOMPARE(editor.prompts.dialogs.size(), std::size_t{2});
    QVERIFY(editor.prompts.messages.isEmpty());
    QCOMPARE(editor.ItemCounts(), Repeated(200));
    QCOMPARE(editor.List("组合框_人物")->currentText(), U("史进"));
    QCOMPARE(editor.Label("透明标签_人物属性")->text(), kShiJinText);
    QCOMPARE(game.SaveOnDisk(), SaveBytes());
    QCOMPARE(game.FilesInSaveFolder(), std::size_t{1});
  }
  void gameWritesAreFollowed_data() {
    QTest::addColumn<bool>("byRename");
    QTest::addColumn<QString>("script");
    QTest::addColumn<qulonglong>("shiJinAt");  // where the game's save holds him
    QTest::addColumn<QString>("pathText");
    QTest::addColumn<QString>("attributes");
    QTest::addColumn<QString>("message");  // %1: the backup's name
    const QString simplifiedMessage =
        Written({U("攻击：45 → 99"), U("金钱：777 → 4242"),
                 U("第二格物品：200：物品200 → 10：物品10"), U("备份文件：%1")});
    QTest::newRow("in place")
        << false << U("simplified") << qulonglong{kShiJinAt} << U("save1.sav（已重新读取）")
        << U("诨名：九纹龙\r\n等级：13\r\n经验：88/100\r\n体力：345/500\r\n气力：60/70")
        << simplifiedMessage;
    QTest::newRow("by rename, 史进 moved")
        << true << U("simplified") << qulonglong{1501} << U("save1.sav（已重新读取）")
        << U("诨名：九纹龙\r\n等级：13\r\n经验：88/100\r\n体力：345/500\r\n气力：60/70")
        << simplifiedMessage;
    QTest::newRow("by rename, traditional texts")
        << true << U("traditional") << qulonglong{kShiJinAt} << U("save1.sav（已重新讀取）")
        << U("諢名：九紋龍\r\n等級：13\r\n經驗：88/100\r\n體力：345/500\r\n氣力：60/70")
        << U("修改成功！！\r\n攻擊：45 → 99\r\n金錢：777 → 4242\r\n"
             "第二格物品：200：物品200 → 10：物品10\r\n備份檔案：%1");
  }

  // The game saves while the user has chosen an item, a money and an attack for 史进: without a
  // word the window shows the game's new content with the choices over it, and 修改 writes the
  // choices alone onto it, after one backup of it. The editor's own write and restore are not
  // taken for the game's.
  void gameWritesAreFollowed() {
    QFETCH(bool, byRename);
    QFETCH(QString, script);
    QFETCH(qulonglong, shiJinAt);
    QFETCH(QString, pathText);
    QFETCH(QString, attributes);
    QFETCH(QString, message);
    const InScript inScript(ScriptNamed(script));
    Game game;
    Editor editor({}, std::make_unique<uitest::DrivenWatch>());
    editor.Open(game.SavePath());
    editor.Pick("史进");
    MakeUsersChoices(editor);
    const Bytes gameSave = GameSave(shiJinAt);

    if (byRename) {
      testsupport::ReplaceByRename(game.folder.save, gameSave);
    } else {
      testsupport::WriteInPlace(game.folder.save, gameSave);
    }
    editor.watch->Tell();

    QLabel* path = editor.Label("透明标签_存档路径");
    QCOMPARE(path->text(), pathText);
    const QString fullPath = ui::NativePathText(game.SavePath());
    QVERIFY(path->toolTip().startsWith(fullPath + U("\r\n")));
    QVERIFY(editor.prompts.messages.isEmpty());
    QCOMPARE(editor.Label("透明标签_人物属性")->text(), attributes);
    QVERIFY(editor.Label("透明标签_人物属性2")->text().contains(U("：99\r\n")));
    QVERIFY(editor.Label("透明标签_人物属性2")->text().contains(U("：22\r\n")));
    QCOMPARE(editor.MarkedLines(), (QList<QList<int>>{{}, {0}}));
    QCOMPARE(editor.Money()->text(), U("4242"));
    QCOMPARE(editor.ItemSelections(), QList<int>({4, -1, -1, 0, 9, -1, 16}));
    QVERIFY(editor.Modify()->isEnabled());
    QStringList pathsBehindMessages;
    editor.prompts.whileShowing = [&] { pathsBehindMessages << path->text(); };

    editor.ClickModify();

    QCOMPARE(pathsBehindMessages, QStringList{U("save1.sav")});
    QCOMPARE(game.Backups().size(), 1);
    QCOMPARE(ReadFile(game.folder.save.parent_path() / game.Backups()[0].toStdString()), gameSave);
    QCOMPARE(editor.prompts.messages, QStringList{message.arg(game.Backups()[0])});
    QCOMPARE(game.SaveOnDisk(), WithUsersChoices(gameSave, shiJinAt));
    QCOMPARE(path->text(), U("save1.sav"));
    QCOMPARE(path->toolTip(), fullPath);
    QCOMPARE(editor.MarkedLines(), (QList<QList<int>>{{}, {}}));
    // What the system tells of the editor's own write is not taken for the game's.
    editor.watch->Tell();
    QCOMPARE(path->text(), U("save1.sav"));
    QCOMPARE(editor.prompts.messages.size(), 1);

    // The game saves again; then a restore puts its first save back, and that is the editor's.
    testsupport::WriteInPlace(game.folder.save, SaveBytes());
    editor.watch->Tell();
    QCOMPARE(path->text(), pathText);
    QCOMPARE(editor.Money()->text(), QString::number(kMoney));
    editor.prompts.backupAnswers.push_back(0);
    editor.MenuItem(script == U("traditional") ? "還原備份" : "恢复备份")->trigger();
    QCOMPARE(pathsBehindMessages, QStringList({U("save1.sav"), U("save1.sav")}));
    QCOMPARE(game.SaveOnDisk(), gameSave);
    QCOMPARE(path->text(), U("save1.sav"));
    editor.watch->Tell();
    QCOMPARE(path->text(), U("save1.sav"));
    QCOMPARE(editor.prompts.messages.size(), 2);
  }

  // The game's save no longer holds the character on show: the display is cleared without a
  // word, the names are greyed as the new content says, and the others can be picked.
  void characterGoneClearsTheDisplay() {
    Game game;
    Editor editor({}, std::make_unique<uitest::DrivenWatch>());
    editor.Open(game.SavePath());
    editor.Pick("史进");
    MakeUsersChoices(editor);
    gamefixture::SaveDescription without;
    without.size = 2048;
    without.money = 5;
    without.characters = {{kLinChongAt, LinChong()}};
    const Bytes gameSave = gamefixture::BuildSave(without);

    testsupport::WriteInPlace(game.folder.save, gameSave);
    editor.watch->Tell();

    QLabel* path = editor.Label("透明标签_存档路径");
    QTRY_COMPARE(path->text(), U("save1.sav（已无此人物）"));
    QVERIFY(editor.prompts.messages.isEmpty());
    QCOMPARE(editor.List("组合框_人物")->currentIndex(), -1);
    QCOMPARE(editor.Money()->text(), QString());
    QCOMPARE(editor.ItemSelections(), Repeated(-1));
    QCOMPARE(editor.Label("透明标签_人物属性")->text(), QString());
    QCOMPARE(editor.MarkedLines(), (QList<QList<int>>{{}, {}}));
    QVERIFY(!editor.MenuItem("修改属性")->isEnabled());
    QStringList absent = ui::CharacterNames();
    absent.removeAll(U("林冲"));
    QCOMPARE(editor.GreyedNames(), absent);

    editor.ClickModify();
    QCOMPARE(editor.prompts.messages, QStringList{U("请选择要修改的人物信息")});
    QCOMPARE(game.SaveOnDisk(), gameSave);
    QCOMPARE(game.FilesInSaveFolder(), std::size_t{1});
    // The money typed is the party's: it shows again at the next pick.
    editor.Pick("林冲");
    QCOMPARE(editor.Money()->text(), U("4242"));
    QCOMPARE(path->text(), U("save1.sav（已无此人物）"));
    // Until the next open.
    editor.prompts.discardAnswers.push_back(true);
    editor.Open(game.SavePath());
    QCOMPARE(path->text(), U("save1.sav"));
  }

  void saveThatCannotBeReadAllowsNoWrite_data() {
    QTest::addColumn<QString>("what");  // what the save's place holds now
    QTest::addColumn<QString>("pathText");
    QTest::newRow("nothing") << U("nothing") << U("save1.sav（找不到存档）");
    QTest::newRow("a folder") << U("a folder") << U("save1.sav（变成文件夹）");
    QTest::newRow("a link to a save") << U("a link") << U("save1.sav（已变成链接）");
    QTest::newRow("a short file") << U("a short file") << U("save1.sav（存档太短）");
  }

  // The save's place no longer holds a save the editor may read: the display stays, nothing can
  // be written, and the path line says why. A save put back is loaded, and the user's choices
  // go onto it.
  void saveThatCannotBeReadAllowsNoWrite() {
    QFETCH(QString, what);
    QFETCH(QString, pathText);
    Game game;
    Editor editor({}, std::make_unique<uitest::DrivenWatch>());
    editor.Open(game.SavePath());
    editor.Pick("史进");
    MakeUsersChoices(editor);
    const std::filesystem::path save = game.folder.save;

    if (what == U("a short file")) {
      testsupport::WriteCut(save, Bytes(gamedata::kShortestSave - 1, 0x11));
    } else {
      std::filesystem::remove(save);
    }
    if (what == U("a folder")) std::filesystem::create_directory(save);
    if (what == U("a link")) {
      const std::filesystem::path elsewhere = game.temp.Path() / "elsewhere.sav";
      testsupport::WriteCut(elsewhere, GameSave());
      std::error_code error;
      std::filesystem::create_symlink(elsewhere, save, error);
      if (error) QSKIP("this system makes no links here");
    }
    editor.watch->Tell();

    QLabel* path = editor.Label("透明标签_存档路径");
    QCOMPARE(path->text(), pathText);
    QVERIFY(path->toolTip().endsWith(U("暂时不能修改，存档回来后会自动重新读取。")));
    QVERIFY(editor.prompts.messages.isEmpty());
    QVERIFY(!editor.Modify()->isEnabled());
    QVERIFY(!editor.List("组合框_人物")->isEnabled());
    QVERIFY(!editor.MenuItem("恢复备份")->isEnabled());
    QVERIFY(!editor.MenuItem("修改属性")->isEnabled());
    QCOMPARE(editor.List("组合框_人物")->currentText(), U("史进"));
    QCOMPARE(editor.Money()->text(), U("4242"));
    QCOMPARE(editor.ItemSelections(), QList<int>({4, -1, -1, 0, 9, -1, 16}));
    QCOMPARE(editor.MarkedLines(), (QList<QList<int>>{{}, {0}}));

    std::filesystem::remove_all(save);
    testsupport::ReplaceByRename(save, GameSave());
    editor.watch->Tell();

    QTRY_COMPARE(path->text(), U("save1.sav（已重新读取）"));
    QVERIFY(editor.Modify()->isEnabled());
    QVERIFY(editor.MenuItem("修改属性")->isEnabled());
    editor.ClickModify();
    QCOMPARE(game.SaveOnDisk(), WithUsersChoices(GameSave()));
    QCOMPARE(game.Backups().size(), 1);
    QVERIFY(editor.prompts.messages.constFirst().startsWith(U("修改成功！！\r\n")));
  }

  // The game saves just before 修改, before the change has settled: the write is refused as
  // ever, the save is then read again, and a second 修改 writes the choices onto it.
  void gameWriteJustBeforeAWriteIsRefusedThenFollowed() {
    Game game;
    Editor editor({}, std::make_unique<uitest::DrivenWatch>());
    editor.Open(game.SavePath());
    editor.Pick("史进");
    MakeUsersChoices(editor);

    // The game writes the moment before 修改, before the system has told the window.
    testsupport::WriteInPlace(game.folder.save, GameSave());
    editor.ClickModify();

    // Not "reopen the save", which would throw the choices away: they are kept for the reload.
    QCOMPARE(
        editor.prompts.messages,
        QStringList{U("存档刚被游戏（或其他程序）改写，修改器正在重新读取它，你的改动都保留着，"
                      "存档没有修改。\r\n读取完后请再按一次“修改”。")});
    QCOMPARE(game.SaveOnDisk(), GameSave());
    // The window looks at the save again at once, without waiting to be told.
    QVERIFY(editor.watch->timerRunning);
    editor.watch->RunOut();
    QCOMPARE(editor.Label("透明标签_存档路径")->text(), U("save1.sav（已重新读取）"));
    QCOMPARE(editor.Money()->text(), U("4242"));
    editor.ClickModify();
    QCOMPARE(game.SaveOnDisk(), WithUsersChoices(GameSave()));
    QCOMPARE(editor.prompts.messages.size(), 2);
  }

  // Every note of the path line, in either script, ends before 修改, which the form puts over the
  // label's right part, also after a save name of Chinese characters, shortened as the window
  // shortens it.
  void pathNotesEndBeforeTheModifyButton() {
    using Outcome = gamedata::ReloadOutcome;
    for (const ui::TextScript script :
         {ui::TextScript::kSimplified, ui::TextScript::kTraditional}) {
      const InScript inScript(script);
      Editor editor;
      QLabel* path = editor.Label("透明标签_存档路径");
      for (const QString& save : {U("/game/Save/save1.sav"), U("/游戏/存档/存档备份一.sav")}) {
        for (const Outcome outcome :
             {Outcome::kReloaded, Outcome::kCharacterGone, Outcome::kSaveGone,
              Outcome::kSaveIsFolder, Outcome::kSaveIsLink, Outcome::kSaveNotAFile,
              Outcome::kSaveUnreadable, Outcome::kSaveTooShort, Outcome::kSaveTooLarge}) {
          const QString full = ui::FollowedPathLabelText(save, outcome);
          const QString text = ui::FitNameInText(full, ui::PathLabelText(save), path->fontMetrics(),
                                                 editor.Modify()->x() - path->x());
          QVERIFY2(path->x() + path->fontMetrics().horizontalAdvance(text) <= editor.Modify()->x(),
                   qPrintable(text));
          QVERIFY(text.endsWith(full.mid(ui::PathLabelText(save).size())));
        }
      }
    }
  }

  // The path line names the save by its whole file name, in any script; a name too long for the
  // room before 修改 is cut in its middle, its note kept whole. The tooltip names the whole path.
  void pathLineNamesTheWholeSave_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("whole");
    QTest::newRow("Chinese") << U("我的存档.sav") << true;
    QTest::newRow("not in GBK") << U("세이브.sav") << true;
    QTest::newRow("longer than save1.sav") << U("save10.sav") << true;
    QTest::newRow("too long") << U("很长很长很长很长的存档名字一二三四五六七八九十.sav") << false;
  }

  void pathLineNamesTheWholeSave() {
    QFETCH(QString, name);
    QFETCH(bool, whole);
    Game game(name.toStdString());
    Editor editor({}, std::make_unique<uitest::DrivenWatch>());
    editor.Open(game.SavePath());
    QVERIFY(editor.prompts.messages.isEmpty());
    QLabel* path = editor.Label("透明标签_存档路径");
    const auto endsBeforeTheButton = [&] {
      return path->x() + path->fontMetrics().horizontalAdvance(path->text()) <=
             editor.Modify()->x();
    };
    QCOMPARE(path->toolTip(), QDir::toNativeSeparators(game.SavePath()));
    if (whole) {
      QCOMPARE(path->text(), name);
    } else {
      const QStringList parts = path->text().split(QChar(0x2026));
      QCOMPARE(parts.size(), 2);
      QVERIFY(name.startsWith(parts[0]) && name.endsWith(parts[1]));
      QVERIFY(endsBeforeTheButton());
    }

    testsupport::WriteInPlace(game.folder.save, GameSave());
    editor.watch->Tell();
    QTRY_VERIFY(path->text().endsWith(U("（已重新读取）")));
    QVERIFY2(endsBeforeTheButton(), qPrintable(path->text()));
    QVERIFY(path->toolTip().startsWith(QDir::toNativeSeparators(game.SavePath()) + U("\r\n")));
    const QString shownName = path->text().chopped(QString(U("（已重新读取）")).size());
    if (shownName != name) {
      const QStringList parts = shownName.split(QChar(0x2026));
      QCOMPARE(parts.size(), 2);
      QVERIFY(name.startsWith(parts[0]) && name.endsWith(parts[1]));
    }
  }

  // The game saves while a handler runs (the dialog of 修改属性 is open): the save is read
  // again once the handler has finished, and what the dialog gave goes onto the new content.
  void gameWriteDuringAHandlerIsFollowedAfterIt() {
    Game game;
    Editor editor({}, std::make_unique<uitest::DrivenWatch>());
    editor.Open(game.SavePath());
    editor.Pick("史进");
    editor.prompts.attributeAnswers.push_back([&](QWidget*, const QString&,
                                                  const gamedata::Attributes& values,
                                                  const std::string&, std::size_t) {
      testsupport::WriteInPlace(game.folder.save, GameSave());
      editor.watch->Tell();
      gamedata::Attributes changed = values;
      changed.attack = 99;
      return std::optional(changed);
    });

    editor.EditAttributes();

    // Told once the handler has finished, after the settle time.
    QLabel* path = editor.Label("透明标签_存档路径");
    QCOMPARE(path->text(), U("save1.sav"));
    QVERIFY(editor.watch->timerRunning);
    editor.watch->RunOut();
    QCOMPARE(path->text(), U("save1.sav（已重新读取）"));
    QVERIFY(editor.Label("透明标签_人物属性")->text().contains(U("等级：13")));
    QCOMPARE(editor.MarkedLines(), (QList<QList<int>>{{}, {0}}));
    editor.ClickModify();
    Bytes expected = GameSave();
    expected[kShiJinAt + 32] = 99;
    QCOMPARE(game.SaveOnDisk(), expected);
  }

  // The game saves while the user is typing a search into an item list: the typed text, its
  // cursor and selection, and its place in the list stay, to be finished as if nothing had
  // happened.
  void gameWriteWhileTypingKeepsTheTypedText() {
    Game game;
    Editor editor({}, std::make_unique<uitest::DrivenWatch>());
    editor.ShowActive();
    editor.Open(game.SavePath());
    editor.Pick("史进");
    QComboBox* list = editor.List("组合框3");
    const int shownEntry = list->currentIndex();
    list->setFocus();
    Editor::Type(list, U("金蚕"));
    list->lineEdit()->setSelection(2, -1);  // 蚕, selected backwards

    testsupport::WriteInPlace(game.folder.save, GameSave());
    editor.watch->Tell();

    QTRY_COMPARE(editor.Label("透明标签_存档路径")->text(), U("save1.sav（已重新读取）"));
    QCOMPARE(list->lineEdit()->text(), U("金蚕"));
    QCOMPARE(list->lineEdit()->selectedText(), U("蚕"));
    QCOMPARE(list->lineEdit()->cursorPosition(), 1);
    QCOMPARE(list->currentIndex(), shownEntry);
    Editor::Press(list, Qt::Key_Return);
    QCOMPARE(list->currentIndex(), 89);
  }

  // 武龙's nickname holds 林冲's name, as another tool may have written it: 林冲 is found in his
  // own record and a write goes there; a save without his own record greys him.
  void nicknameHoldingANameMisleadsNoPick() {
    gamefixture::CharacterDescription wuLong;
    wuLong.name = "武龙";
    wuLong.nickname = "林冲";
    wuLong.level = 7;
    gamefixture::SaveDescription description{
        .size = 2048,
        .fill = 0x11,
        .money = kMoney,
        .characters = {{101, wuLong}, {kShiJinAt, ShiJin()}, {kLinChongAt, LinChong()}}};
    const Bytes save = gamefixture::BuildSave(description);
    Game game("save1.sav", save);
    description.characters.pop_back();
    Game early("save1.sav", gamefixture::BuildSave(description));
    Editor editor;
    editor.Open(game.SavePath());
    editor.Pick("林冲");
    QCOMPARE(editor.Label("透明标签_人物属性")->text().section(U("\r\n"), 0, 1),
             U("诨名：豹子头\r\n等级：30"));
    editor.List("组合框1")->setCurrentIndex(89);
    editor.ClickModify();

    Bytes expected = save;
    Overwrite(expected, kLinChongAt + 156, gamefixture::SlotBytes(SlotOf(90)));
    QCOMPARE(game.SaveOnDisk(), expected);

    editor.Open(early.SavePath());
    QVERIFY(editor.GreyedNames().contains(U("林冲")));
    QVERIFY(!editor.GreyedNames().contains(U("武龙")));
  }

  // Typed in 修改属性, a nickname holding a listed name is refused, naming it; nothing is staged.
  void nicknameHoldingANameIsRefused() {
    Game game;
    Editor editor;
    editor.Open(game.SavePath());
    editor.Pick("史进");
    editor.AnswerAttributesInDialog({"all", U("林冲"), "Return"});
    editor.EditAttributes();
    QCOMPARE(editor.prompts.messages,
             QStringList{U("诨名不能包含人物名称“林冲”：修改器和游戏是按名字寻找人物的，"
                           "会找错人！")});
    QCOMPARE(editor.MarkedLines(), (QList<QList<int>>{{}, {}}));
  }

  // 赤髮鬼 with 王 appended: the save's own bytes stay (its 髮 is BE76, which the simplified 发
  // shown would not give back as a whole text), and only 王's are new.
  void nicknameEditKeepsTheSavesBytes() {
    Bytes save = SaveBytes();
    Overwrite(save, kShiJinAt + 9,
              std::array<std::uint8_t, 7>{0xA8, 0xAA, 0xBE, 0x76, 0xB0, 0xAD, 0});
    Game game("save1.sav", save);
    Editor editor;
    editor.Open(game.SavePath());
    editor.Pick("史进");
    editor.AnswerAttributesInDialog({"End", U("王"), "Return"});
    editor.EditAttributes();
    editor.ClickModify();

    Bytes expected = save;
    Overwrite(expected, kShiJinAt + 9,
              std::array<std::uint8_t, 8>{0xA8, 0xAA, 0xBE, 0x76, 0xB0, 0xAD, 0xA4, 0xFD});
    QCOMPARE(game.SaveOnDisk(), expected);
  }

  void ownWriteInDoubtIsNeverTakenForTheGames_data() {
    QTest::addColumn<int>("fault");
    QTest::addColumn<QString>("message");  // how the write's message begins
    QTest::newRow("write failed") << int(FaultyWrites::Fault::kWriteFails)
                                  << U("写入存档失败，存档可能已损坏！");
    QTest::newRow("read back differs") << int(FaultyWrites::Fault::kReadBackDiffers)
                                       << U("写入后读回的内容与写入的不一致，请检查存档，");
    QTest::newRow("memory ran out after writing")
        << int(FaultyWrites::Fault::kMemoryAfterWrite) << U("存档已修改，但内存不足");
  }

  // The editor's own write leaves the save in doubt: the watcher reads the file again, but the
  // path line says the write is in doubt, never that the game wrote, 修改 stays refused through
  // a later game save too, and 恢复备份 puts a backup back, which ends the doubt.
  void ownWriteInDoubtIsNeverTakenForTheGames() {
    QFETCH(int, fault);
    QFETCH(QString, message);
    Game game;
    FaultyWrites files;
    Editor editor({}, std::make_unique<uitest::DrivenWatch>());
    editor.state.files = &files;
    editor.Open(game.SavePath());
    editor.Pick("史进");
    editor.List("组合框2")->setCurrentIndex(9);

    files.fault = static_cast<FaultyWrites::Fault>(fault);
    editor.ClickModify();
    files.fault = FaultyWrites::Fault::kNone;
    // The save is looked at again once the settle time has passed.
    editor.watch->RunOut();

    QCOMPARE(editor.prompts.messages.size(), 1);
    QVERIFY2(editor.prompts.messages[0].startsWith(message),
             qPrintable(editor.prompts.messages[0]));
    QLabel* path = editor.Label("透明标签_存档路径");
    const QString inDoubt = U("save1.sav（写入存疑）");
    QCOMPARE(path->text(), inDoubt);
    QVERIFY(editor.MenuItem("恢复备份")->isEnabled());
    editor.watch->Tell();
    QCOMPARE(path->text(), inDoubt);
    QVERIFY(path->toolTip().contains(U("修改器写入这个存档时出了问题（写入失败")));
    QVERIFY(!editor.Modify()->isEnabled());

    // The game saves: its content is read and shown, the doubt stays.
    testsupport::WriteInPlace(game.folder.save, GameSave());
    editor.watch->Tell();
    QVERIFY(editor.state.saveBytes == GameSave());
    editor.Pick("史进");
    QVERIFY(editor.Label("透明标签_人物属性")->text().contains(U("等级：13")));
    QCOMPARE(path->text(), inDoubt);
    QVERIFY(!editor.Modify()->isEnabled());
    QVERIFY(editor.prompts.messages.size() == 1);

    editor.prompts.backupAnswers.push_back(0);
    editor.MenuItem("恢复备份")->trigger();
    QVERIFY2(editor.prompts.messages.last().startsWith(U("已恢复备份：")),
             qPrintable(editor.prompts.messages.last()));
    QCOMPARE(game.SaveOnDisk(), SaveBytes());
    QCOMPARE(path->text(), U("save1.sav"));
    QVERIFY(editor.Modify()->isEnabled());
  }

  void gameWriteKeepsTheMoneyBeingEdited_data() {
    QTest::addColumn<std::uint32_t>("gameMoney");  // what the game's save holds
    QTest::addColumn<QString>("before");           // keys before the game saves
    QTest::addColumn<QString>("after");            // and after
    QTest::addColumn<std::uint32_t>("written");
    QTest::newRow("all selected, the money the same") << kMoney << U("all") << U("5000") << 5000u;
    QTest::newRow("all selected, other money") << 777u << U("all") << U("5000") << 5000u;
    QTest::newRow("the cursor inside, the money the same")
        << kMoney << U("Home Right Right") << U("9") << 1293456u;
    QTest::newRow("typed money kept") << 777u << U("all 4 2") << U("0") << 420u;
  }

  // The game saves while the user edits 金钱: the box keeps its text, cursor and selection, so
  // that the next keys do what they would have done, and 修改 writes what was typed.
  void gameWriteKeepsTheMoneyBeingEdited() {
    QFETCH(std::uint32_t, gameMoney);
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(std::uint32_t, written);
    Game game;
    Editor editor({}, std::make_unique<uitest::DrivenWatch>());
    editor.ShowActive();
    editor.Open(game.SavePath());
    editor.Pick("史进");
    QLineEdit* money = editor.Money();
    money->setFocus();
    money->setCursorPosition(money->text().size());
    const auto press = [money](const QString& keys) {
      for (const QString& key : keys.split(' ')) {
        if (key == U("all")) {
          QTest::keyClick(money, Qt::Key_A, Qt::ControlModifier);
        } else if (key == U("Home")) {
          QTest::keyClick(money, Qt::Key_Home);
        } else if (key == U("Right")) {
          QTest::keyClick(money, Qt::Key_Right);
        } else {
          QTest::keyClicks(money, key);
        }
      }
    };
    press(before);
    Bytes gameSave = GameSave();
    Overwrite(gameSave, gamefixture::kMoneyOffset, LittleEndian(gameMoney));

    testsupport::WriteInPlace(game.folder.save, gameSave);
    editor.watch->Tell();
    QTRY_COMPARE(editor.Label("透明标签_存档路径")->text(), U("save1.sav（已重新读取）"));
    press(after);
    editor.ClickModify();

    Bytes expected = gameSave;
    Overwrite(expected, gamefixture::kMoneyOffset, LittleEndian(written));
    QCOMPARE(game.SaveOnDisk(), expected);
  }

  void saveFolderMadeAgainIsFollowed_data() {
    QTest::addColumn<QString>("gone");
    QTest::newRow("deleted") << U("deleted");
    QTest::newRow("renamed away") << U("renamed away");
  }

  // The Save folder goes and comes back with a save in it (a game that writes its folder anew,
  // a copy put back): the new save is followed as one written in place would be.
  void saveFolderMadeAgainIsFollowed() {
    QFETCH(QString, gone);
    Game game;
    Editor editor({}, kSettle);
    editor.Open(game.SavePath());
    editor.Pick("史进");
    MakeUsersChoices(editor);
    const std::filesystem::path folder = game.folder.save.parent_path();

    if (gone == U("deleted")) {
      std::filesystem::remove_all(folder);
    } else {
      std::filesystem::rename(folder, game.folder.root / "Save.old");
    }
    QLabel* path = editor.Label("透明标签_存档路径");
    QTRY_COMPARE(path->text(), U("save1.sav（找不到存档）"));
    std::filesystem::create_directory(folder);
    testsupport::WriteCut(game.folder.save, GameSave());

    QTRY_COMPARE(path->text(), U("save1.sav（已重新读取）"));
    QCOMPARE(editor.Money()->text(), U("4242"));
    editor.ClickModify();
    QCOMPARE(game.SaveOnDisk(), WithUsersChoices(GameSave()));
    QVERIFY(editor.prompts.messages.constFirst().startsWith(U("修改成功！！\r\n")));
  }

  void partyTableShowsTheRoster_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("shiJin");
    QTest::addColumn<QString>("nickname");
    QTest::newRow("simplified") << U("simplified") << U("队伍一览") << U("史进") << U("九纹龙");
    QTest::newRow("traditional") << U("traditional") << U("隊伍一覽") << U("史進") << U("九紋龍");
  }

  // One row per entry of the character list, the characters the save lacks greyed with the
  // list's tooltip and nothing to edit; the equipment shown only, a number beyond the catalogue
  // as the main window shows it; the current cell on the first present character's nickname.
  void partyTableShowsTheRoster() {
    QFETCH(QString, script);
    QFETCH(QString, title);
    QFETCH(QString, shiJin);
    QFETCH(QString, nickname);
    const InScript inScript(ScriptNamed(script));
    Game game;
    Editor editor;
    editor.Open(game.SavePath());
    QVERIFY(editor.Get<QMenu>("菜单")->actions().at(3)->isEnabled());
    PartyTable party(editor);

    QVERIFY(party.dialog->windowTitle().contains(title));
    QCOMPARE(party.table->rowCount(), 16);
    QCOMPARE(party.table->columnCount(), 20);
    QCOMPARE(party.table->verticalHeaderItem(kRowShiJin)->text(), shiJin);
    QCOMPARE(party.table->currentRow(), int{kRowShiJin});
    QCOMPARE(party.table->currentColumn(), int{kColNickname});
    QStringList row;
    for (int column = 0; column < 20; ++column) row << party.Text(kRowShiJin, column);
    QCOMPARE(row,
             QStringList({nickname,      U("12"),           U("88"),   U("100"),
                          U("345"),      U("500"),          U("60"),   U("70"),
                          U("45"),       U("33"),           U("21"),   U("19"),
                          U("7"),        U("5：物品5"),     QString(), ui::ItemNotInListText(250),
                          U("1：物品1"), U("200：物品200"), QString(), U("17：物品17")}));
    for (int column = 0; column < 20; ++column) {
      const QTableWidgetItem* absent = party.table->item(kRowZhuWu, column);
      QCOMPARE(absent->flags(), Qt::NoItemFlags);
      QCOMPARE(absent->toolTip(), ui::CharacterAbsentTip());
      QVERIFY(absent->text().isEmpty());
      QCOMPARE(party.table->item(kRowShiJin, column)->flags().testFlag(Qt::ItemIsEditable),
               column < 13 || column >= 16);
      QVERIFY(!party.Blue(kRowShiJin, column));
    }
    QCOMPARE(party.table->verticalHeaderItem(kRowZhuWu)->toolTip(), ui::CharacterAbsentTip());
  }

  // Several cells of one column: a value typed and confirmed with Ctrl+Return goes into each
  // that takes it, in blue; 修改 in the table writes them all in one write, one line each.
  void partyValueIntoSeveralCells() {
    Game game("save1.sav", PartySaveBytes());
    Editor editor;
    editor.Open(game.SavePath());
    editor.ShowActive();
    PartyTable party(editor);
    party.WaitActive();
    QCOMPARE(party.table->currentRow(), int{kRowWuLong});

    PartyTable::Press(Qt::Key_Right);
    // Down passes over the characters the save lacks: 武龙, 史进, then 林冲.
    PartyTable::Press(Qt::Key_Down, Qt::ShiftModifier);
    PartyTable::Press(Qt::Key_Down, Qt::ShiftModifier);
    QCOMPARE(party.table->currentRow(), int{kRowLinChong});
    PartyTable::Type(U("60"));
    PartyTable::Press(Qt::Key_Return, Qt::ControlModifier);

    for (const int row : {kRowWuLong, kRowShiJin, kRowLinChong}) {
      QCOMPARE(party.Text(row, kColLevel), U("60"));
      QVERIFY(party.Blue(row, kColLevel));
    }
    QCOMPARE(party.Text(kRowBaiSheng, kColLevel), U("2"));
    QVERIFY(party.Text(kRowZhuWu, kColLevel).isEmpty());
    QVERIFY(party.dialog->isVisible());

    QTest::mouseClick(party.Button("按钮_修改"), Qt::LeftButton);

    QCOMPARE(editor.prompts.messages.size(), 1);
    const QStringList lines = editor.prompts.messages.constFirst().split(U("\r\n"));
    QCOMPARE(lines.mid(0, 4), QStringList({U("修改成功！！"), U("武龙：等级 5 → 60"),
                                           U("史进：等级 12 → 60"), U("林冲：等级 30 → 60")}));
    Bytes expected = PartySaveBytes();
    for (const std::size_t at : {kWuLongAt, kShiJinAt, kLinChongAt}) expected[at + 20] = 60;
    QCOMPARE(game.SaveOnDisk(), expected);
    QCOMPARE(game.Backups().size(), 1);
    // Both show the written save.
    QCOMPARE(party.Text(kRowShiJin, kColLevel), U("60"));
    QVERIFY(!party.Blue(kRowShiJin, kColLevel));
  }

  // 补满, 设为最大值 and 设为… on the selected cells of a column, each taken back by Ctrl+Z.
  void partyContextCommands() {
    Game game("save1.sav", PartySaveBytes());
    Editor editor;
    editor.Open(game.SavePath());
    editor.ShowActive();
    PartyTable party(editor);
    party.WaitActive();
    const QString fillUp = ui::FillUpText();
    const QString maximum = ui::SetToMaximumText();
    const QString setTo = ui::SetToText();

    party.Select(kColStrength, kRowWuLong, kRowShiJin);
    QVERIFY(party.Command(fillUp)->isVisible() && party.Command(fillUp)->isEnabled());
    party.Command(fillUp)->trigger();
    QCOMPARE(party.Text(kRowWuLong, kColStrength), U("90"));
    QCOMPARE(party.Text(kRowShiJin, kColStrength), U("500"));
    QVERIFY(party.Blue(kRowWuLong, kColStrength) && party.Blue(kRowShiJin, kColStrength));

    party.Select(kColStrengthMax, kRowShiJin, kRowLinChong);
    party.Command(maximum)->trigger();
    QCOMPARE(party.Text(kRowShiJin, kColStrengthMax), U("65535"));
    QCOMPARE(party.Text(kRowLinChong, kColStrengthMax), U("65535"));
    party.Command(fillUp)->trigger();  // from after the slash too
    QCOMPARE(party.Text(kRowLinChong, kColStrength), U("65535"));

    party.Select(kColLevel, kRowWuLong, kRowBaiSheng);
    QVERIFY(!party.Command(fillUp)->isVisible());
    editor.prompts.numberAnswers.push_back(100);
    party.Command(setTo)->trigger();
    QCOMPARE(ui::SetNumberLabel(editor.prompts.numberQuestions.back().field),
             U("等级（0～255）："));
    for (const int row : {kRowWuLong, kRowShiJin, kRowLinChong, kRowBaiSheng}) {
      QCOMPARE(party.Text(row, kColLevel), U("100"));
    }
    party.Select(kColNickname, kRowWuLong, kRowShiJin);
    QVERIFY(!party.Command(setTo)->isEnabled() && !party.Command(maximum)->isEnabled());

    // Ctrl+Z takes back 设为…, then the second 补满.
    PartyTable::Press(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(party.Text(kRowShiJin, kColLevel), U("12"));
    QVERIFY(!party.Blue(kRowShiJin, kColLevel));
    PartyTable::Press(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(party.Text(kRowLinChong, kColStrength), U("0"));
    QCOMPARE(party.Text(kRowLinChong, kColStrengthMax), U("65535"));

    // Closed, the table leaves its choices staged: closing the window asks first, and the main
    // window's 修改 writes them, no character on show.
    PartyTable::Press(Qt::Key_Escape);
    QTRY_VERIFY(party.dialog == nullptr || !party.dialog->isVisible());
    editor.window.close();
    QCOMPARE(editor.prompts.discardQuestions.size(), 1);
    QVERIFY(editor.window.isVisible());
    editor.ClickModify();
    QCOMPARE(editor.prompts.messages.size(), 1);
    QVERIFY(editor.prompts.messages.constFirst().contains(U("\r\n史进：体力 345/500 → 500/65535")));
    Bytes expected = PartySaveBytes();
    Overwrite(expected, kWuLongAt + 24, std::array<std::uint8_t, 2>{90, 0});
    Overwrite(expected, kShiJinAt + 24, std::array<std::uint8_t, 2>{0xF4, 0x01});
    for (const std::size_t at : {kShiJinAt, kLinChongAt}) {
      Overwrite(expected, at + 26, std::array<std::uint8_t, 2>{0xFF, 0xFF});
    }
    QCOMPARE(game.SaveOnDisk(), expected);
  }

  // What is chosen in either shows in both: the main window's staged values and items in the
  // table, the table's values in the main window's labels at once; closed, the table leaves
  // them staged, and the main window's 修改 writes them all.
  void partyTableInStepWithTheWindow() {
    Game game("save1.sav", PartySaveBytes());
    Editor editor;
    editor.Open(game.SavePath());
    editor.ShowActive();
    editor.Pick("史进");
    editor.AnswerAttributes([](gamedata::Attributes& values) { values.level = 99; });
    editor.EditAttributes();
    editor.List("组合框2")->setCurrentIndex(6);
    editor.Money()->setText(U("4242"));
    PartyTable party(editor);
    party.WaitActive();

    QCOMPARE(party.Text(kRowShiJin, kColLevel), U("99"));
    QVERIFY(party.Blue(kRowShiJin, kColLevel));
    QCOMPARE(party.Text(kRowShiJin, kColItem2), U("7：物品7"));
    QVERIFY(party.Blue(kRowShiJin, kColItem2));
    party.table->setCurrentCell(kRowShiJin, kColAttack);
    PartyTable::Press(Qt::Key_F2);
    PartyTable::Press(Qt::Key_A, Qt::ControlModifier);
    PartyTable::Type(U("77"));
    PartyTable::Press(Qt::Key_Return);
    QVERIFY(editor.Label("透明标签_人物属性2")->text().startsWith(U("攻击：77\r\n")));
    QCOMPARE(editor.MarkedLines(), (QList<QList<int>>{{1}, {0}}));
    // An edit left with Esc changes nothing, and leaves the table open.
    party.table->setCurrentCell(kRowWuLong, kColLevel);
    PartyTable::Type(U("9"));
    PartyTable::Press(Qt::Key_Escape);
    QCOMPARE(party.Text(kRowWuLong, kColLevel), U("5"));
    QVERIFY(party.dialog->isVisible());

    PartyTable::Press(Qt::Key_Escape);
    QTRY_VERIFY(party.dialog == nullptr || !party.dialog->isVisible());
    QCOMPARE(editor.MarkedLines(), (QList<QList<int>>{{1}, {0}}));
    QCOMPARE(editor.Money()->text(), U("4242"));
    editor.ClickModify();

    QCOMPARE(editor.prompts.messages,
             QStringList{Written({U("等级：12 → 99"), U("攻击：45 → 77"), U("金钱：123456 → 4242"),
                                  U("第二格物品：200：物品200 → 7：物品7"),
                                  U("备份文件：") + game.Backups().value(0)})});
  }

  // The game saves while the table is open: the table shows the new content, the cells chosen
  // and not written kept, and 修改 writes them onto it.
  void partyTableFollowsTheGame() {
    Game game("save1.sav", PartySaveBytes());
    Editor editor({}, std::make_unique<uitest::DrivenWatch>());
    editor.Open(game.SavePath());
    editor.ShowActive();
    PartyTable party(editor);
    QVERIFY(
        party.dialog->Choices().SetNumber(std::vector<std::size_t>{kRowLinChong}, kColLevel, 60));
    party.dialog->ShowChoices();

    Bytes played = PartySaveBytes();
    played[kShiJinAt + 20] = 13;
    played[kLinChongAt + 32] = 88;
    testsupport::WriteInPlace(game.folder.save, played);
    editor.watch->Tell();

    QTRY_COMPARE(party.Text(kRowShiJin, kColLevel), U("13"));
    QCOMPARE(party.Text(kRowLinChong, kColAttack), U("88"));
    QCOMPARE(party.Text(kRowLinChong, kColLevel), U("60"));
    QVERIFY(party.Blue(kRowLinChong, kColLevel));
    // A cell open while the game saves keeps what was typed into it.
    party.WaitActive();
    party.table->setCurrentCell(kRowWuLong, kColAttack);
    party.table->setFocus();
    PartyTable::Type(U("5"));
    // A cell opened before the game saves and left unchanged takes back nothing the game wrote.
    played[kLinChongAt + 20] = 31;
    played[kWuLongAt + 34] = 44;
    testsupport::WriteInPlace(game.folder.save, played);
    editor.watch->Tell();
    QTRY_COMPARE(party.Text(kRowWuLong, kColAttack + 1), U("44"));
    QCOMPARE(dynamic_cast<QSpinBox*>(PartyTable::Focused())->text(), U("5"));
    PartyTable::Press(Qt::Key_Return);
    QCOMPARE(party.Text(kRowWuLong, kColAttack), U("5"));
    party.table->setCurrentCell(kRowWuLong, kColAttack + 1);
    PartyTable::Press(Qt::Key_F2);
    played[kWuLongAt + 34] = 45;
    testsupport::WriteInPlace(game.folder.save, played);
    editor.watch->Tell();
    QTRY_COMPARE(party.table->item(kRowWuLong, kColAttack + 1)->text(), U("45"));
    PartyTable::Press(Qt::Key_Return);
    QCOMPARE(party.Text(kRowWuLong, kColAttack + 1), U("45"));
    QVERIFY(!party.Blue(kRowWuLong, kColAttack + 1));

    QTest::mouseClick(party.Button("按钮_修改"), Qt::LeftButton);
    played[kLinChongAt + 20] = 60;
    played[kWuLongAt + 32] = 5;
    QCOMPARE(game.SaveOnDisk(), played);
  }

  // The nickname by the rules of 修改属性, items found by typing, refusals naming the character.
  void partyNicknamesAndItems() {
    Game game("save1.sav", PartySaveBytes());
    Editor editor;
    editor.Open(game.SavePath());
    editor.ShowActive();
    PartyTable party(editor);
    party.WaitActive();

    party.table->setCurrentCell(kRowShiJin, kColNickname);
    PartyTable::Press(Qt::Key_F2);
    PartyTable::Press(Qt::Key_A, Qt::ControlModifier);
    PartyTable::Type(U("林冲"));
    PartyTable::Press(Qt::Key_Return);
    QCOMPARE(editor.prompts.messages,
             QStringList{U("诨名不能包含人物名称“林冲”：修改器和游戏是按名字寻找人物的，"
                           "会找错人！")});
    QCOMPARE(party.Text(kRowShiJin, kColNickname), U("九纹龙"));
    QVERIFY(!party.Blue(kRowShiJin, kColNickname));

    // Typed again, the refused nickname is there to correct.
    QTRY_VERIFY(dynamic_cast<QLineEdit*>(PartyTable::Focused()) != nullptr);
    QCOMPARE(dynamic_cast<QLineEdit*>(PartyTable::Focused())->text(), U("林冲"));
    PartyTable::Press(Qt::Key_Escape);
    QCOMPARE(party.Text(kRowShiJin, kColNickname), U("九纹龙"));

    party.table->setCurrentCell(kRowLinChong, kColItem1);
    PartyTable::Type(U("金蚕"));
    PartyTable::Press(Qt::Key_Return);
    QCOMPARE(party.Text(kRowLinChong, kColItem1), U("90：金蚕蛊毒粉"));
    QVERIFY(party.Blue(kRowLinChong, kColItem1));

    // An item found by typing goes into every selected cell of its column with Ctrl+Return.
    party.WaitActive();
    party.Select(kColItem2, kRowWuLong, kRowShiJin);
    PartyTable::Type(U("孔明"));
    PartyTable::Press(Qt::Key_Return, Qt::ControlModifier);
    QCOMPARE(party.Text(kRowWuLong, kColItem2), U("25：孔明兵法"));
    QCOMPARE(party.Text(kRowShiJin, kColItem2), U("25：孔明兵法"));

    // Tab in an open cell takes its value and leaves the table for 修改.
    party.WaitActive();
    party.table->setCurrentCell(kRowBaiSheng, kColLevel);
    party.table->setFocus();
    PartyTable::Type(U("7"));
    PartyTable::Press(Qt::Key_Tab);
    QCOMPARE(party.Text(kRowBaiSheng, kColLevel), U("7"));
    QCOMPARE(PartyTable::Focused(), party.Button("按钮_修改"));

    // From the table, Tab goes to 修改, then 关闭; Return there closes the table. (The offscreen
    // platform leaves no window active after a popup.)
    party.WaitActive();
    party.table->setFocus();
    PartyTable::Press(Qt::Key_Tab);
    QCOMPARE(PartyTable::Focused(), party.Button("按钮_修改"));
    PartyTable::Press(Qt::Key_Tab);
    QCOMPARE(PartyTable::Focused(), party.Button("按钮_关闭"));
    PartyTable::Press(Qt::Key_Return);
    QTRY_VERIFY(party.dialog == nullptr || !party.dialog->isVisible());
    QCOMPARE(editor.prompts.messages.size(), 1);
    editor.Pick("林冲");
    QCOMPARE(editor.List("组合框1")->currentIndex(), 89);
  }

  void moneyOutlivesTheCharacterOnShow_data() {
    QTest::addColumn<bool>("byTheGame");  // the game's save drops him, else a pick of 晁盖
    QTest::newRow("a pick of a character the save lacks") << false;
    QTest::newRow("a game save without him") << true;
  }

  // The money is the party's: typed with 史进 on show, it stays a choice when no character is
  // on show, shows again at the next pick, is counted by the close question and written.
  void moneyOutlivesTheCharacterOnShow() {
    QFETCH(bool, byTheGame);
    Game game;
    Editor editor({}, std::make_unique<uitest::DrivenWatch>());
    editor.ShowActive();
    editor.Open(game.SavePath());
    editor.Pick("史进");
    editor.Money()->setFocus();
    editor.Money()->selectAll();
    QTest::keyClicks(editor.Money(), "4242");

    gamefixture::SaveDescription withoutHim;
    withoutHim.size = 2048;
    withoutHim.money = kMoney;
    withoutHim.characters = {{kLinChongAt, LinChong()}};
    if (byTheGame) {
      testsupport::WriteInPlace(game.folder.save, gamefixture::BuildSave(withoutHim));
      editor.watch->Tell();
      QTRY_COMPARE(editor.List("组合框_人物")->currentIndex(), -1);
      testsupport::WriteInPlace(game.folder.save, SaveBytes());
      editor.watch->Tell();
      QTRY_VERIFY(editor.state.saveBytes == SaveBytes());
    } else {
      editor.Pick("晁盖");
      QCOMPARE(editor.prompts.messages, QStringList{U("没有找到此人物！！")});
    }
    QCOMPARE(editor.Money()->text(), QString());

    editor.prompts.discardAnswers.push_back(false);
    editor.window.close();
    QCOMPARE(editor.prompts.discardQuestions.size(), 1);
    editor.Pick("史进");
    QCOMPARE(editor.Money()->text(), U("4242"));
    editor.ClickModify();
    Bytes expected = SaveBytes();
    Overwrite(expected, gamefixture::kMoneyOffset, LittleEndian(4242));
    QCOMPARE(game.SaveOnDisk(), expected);
  }

  // A step of the table for the character on show, made while 修改 runs (the pump makes it while
  // the write searches the save), is kept as a choice: shown, kept through picks, and written.
  void tableStepDuringAWriteIsKept() {
    Game game("save1.sav", PartySaveBytes());
    QPointer<ui::PartyDialog> table;
    bool armed = false;
    Editor editor(codec::EventPump{[&] {
                                     if (!armed || table == nullptr) return;
                                     armed = false;
                                     table->Take(kRowShiJin, kColAttack, QVariant(77), false);
                                   },
                                   256});
    editor.Open(game.SavePath());
    editor.ShowActive();
    editor.Pick("史进");
    PartyTable party(editor);
    table = party.dialog;
    party.dialog->Take(kRowWuLong, kColLevel, QVariant(60), false);
    armed = true;
    QTest::mouseClick(party.Button("按钮_修改"), Qt::LeftButton);
    QVERIFY(!armed);
    QVERIFY(party.Blue(kRowShiJin, kColAttack));
    QVERIFY(editor.Label("透明标签_人物属性2")->text().startsWith(U("攻击：77\r\n")));

    party.dialog->close();
    editor.Pick("林冲");
    editor.Pick("史进");
    QVERIFY(editor.Label("透明标签_人物属性2")->text().startsWith(U("攻击：77\r\n")));
    editor.ClickModify();
    Bytes expected = PartySaveBytes();
    expected[kWuLongAt + 20] = 60;
    expected[kShiJinAt + 32] = 77;
    QCOMPARE(game.SaveOnDisk(), expected);
  }

  // Money typed and an item picked while the window reads the game's save (the pump makes them
  // once the new content is loaded and its character looked up, while the party is read) are
  // kept and written onto what the game wrote.
  void choicesMadeWhileTheGameSaveIsReadAreKept() {
    Game game;
    Editor* editing = nullptr;
    int loadedCalls = 0;
    bool done = false;
    Editor editor(codec::EventPump{[&] {
                                     if (editing == nullptr || done ||
                                         editing->state.saveBytes != GameSave() ||
                                         ++loadedCalls < 2) {
                                       return;
                                     }
                                     done = true;
                                     editing->Money()->selectAll();
                                     QTest::keyClicks(editing->Money(), "5555");
                                     editing->List("组合框2")->setCurrentIndex(9);
                                   },
                                   256},
                  std::make_unique<uitest::DrivenWatch>());
    editor.Open(game.SavePath());
    editor.Pick("史进");
    editing = &editor;
    testsupport::WriteInPlace(game.folder.save, GameSave());
    editor.watch->Tell();
    QTRY_COMPARE(editor.Label("透明标签_存档路径")->text(), U("save1.sav（已重新读取）"));
    QVERIFY(done);
    QCOMPARE(editor.Money()->text(), U("5555"));
    QCOMPARE(editor.List("组合框2")->currentIndex(), 9);
    editor.ClickModify();
    Bytes expected = GameSave();
    Overwrite(expected, gamefixture::kMoneyOffset, LittleEndian(5555));
    Overwrite(expected, kShiJinAt + 166, gamefixture::SlotBytes(SlotOf(10)));
    QCOMPARE(game.SaveOnDisk(), expected);
  }

  void tableAfterAFailedWrite_data() {
    QTest::addColumn<int>("fault");
    QTest::addColumn<QString>("message");  // how the write's message begins
    QTest::addColumn<bool>("kept");        // whether the level chosen is still a choice
    // The save holds the choice, but could not be read back: no choice is left.
    QTest::newRow("memory ran out after writing")
        << int(FaultyWrites::Fault::kMemoryAfterWrite) << U("存档已修改，但内存不足") << false;
    // Nothing was written as meant, and the save is in doubt: the choice stays, unwritable.
    QTest::newRow("the write failed")
        << int(FaultyWrites::Fault::kWriteFails) << U("写入存档失败，存档可能已损坏！") << true;
  }

  // After a write from the table that left the save in doubt, the open table shows what is
  // left of the choices, and takes no edit: no choice could be written, so its cells are
  // read-only and say why, and 修改 is refused.
  void tableAfterAFailedWrite() {
    QFETCH(int, fault);
    QFETCH(QString, message);
    QFETCH(bool, kept);
    Game game("save1.sav", PartySaveBytes());
    FaultyWrites files;
    Editor editor;
    editor.state.files = &files;
    editor.Open(game.SavePath());
    editor.ShowActive();
    PartyTable party(editor);
    party.dialog->Take(kRowWuLong, kColLevel, QVariant(60), false);
    QVERIFY(party.Blue(kRowWuLong, kColLevel));
    files.fault = static_cast<FaultyWrites::Fault>(fault);
    QTest::mouseClick(party.Button("按钮_修改"), Qt::LeftButton);
    files.fault = FaultyWrites::Fault::kNone;

    QVERIFY2(editor.prompts.messages.value(0).startsWith(message),
             qPrintable(editor.prompts.messages.value(0)));
    QCOMPARE(party.Blue(kRowWuLong, kColLevel), kept);
    QVERIFY(!editor.Modify()->isEnabled());
    QVERIFY(!party.Button("按钮_修改")->isEnabled());
    QVERIFY(!(party.table->item(kRowLinChong, kColAttack)->flags() & Qt::ItemIsEditable));
    QVERIFY(!party.table->item(kRowLinChong, kColAttack)->toolTip().isEmpty());
    party.dialog->Take(kRowLinChong, kColAttack, QVariant(9), false);
    QVERIFY(!party.Blue(kRowLinChong, kColAttack));

    // What the table forbids, 采用 of 比较存档 forbids too, saying why.
    const QString why = party.table->item(kRowLinChong, kColAttack)->toolTip();
    party.dialog->close();
    PutSave(game, "save2.sav", gamefixture::BuildSave(LaterSave()), std::chrono::seconds(0));
    SaveListWindow saves(editor);
    for (int row = 0; row < saves.table->topLevelItemCount(); ++row) {
      QTreeWidgetItem* item = saves.table->topLevelItem(row);
      if (item->text(0) == U("save2.sav")) saves.table->setCurrentItem(item);
    }
    QTest::mouseClick(saves.Button("按钮_比较"), Qt::LeftButton);
    const CompareWindow compare(saves);
    QVERIFY(compare.Rows().join('\n').contains(U("[ ] ")));
    QVERIFY(!compare.Button("按钮_采用")->isEnabled());
    QCOMPARE(compare.Button("按钮_采用")->toolTip(), why);
  }

  void tableNicknameOutsideGbkIsRefused_data() {
    QTest::addColumn<QString>("nickname");
    QTest::addColumn<QString>("refused");  // the character named
    QTest::addColumn<bool>("typed");       // typed into the cell, else taken as a value
    QTest::newRow("Hangul, typed") << U("龙한") << U("한") << true;
    QTest::newRow("an emoji") << U("龙😀") << U("😀") << false;
    QTest::newRow("beyond the basic plane") << U("𠮷龙") << U("𠮷") << false;
  }

  // A nickname the game's characters cannot hold is refused in the table as 修改属性 refuses
  // it, before any conversion: nothing is chosen, nothing written.
  void tableNicknameOutsideGbkIsRefused() {
    QFETCH(QString, nickname);
    QFETCH(QString, refused);
    QFETCH(bool, typed);
    Game game("save1.sav", PartySaveBytes());
    Editor editor;
    editor.Open(game.SavePath());
    editor.ShowActive();
    PartyTable party(editor);
    party.WaitActive();
    if (typed) {
      party.table->setCurrentCell(kRowShiJin, kColNickname);
      PartyTable::Press(Qt::Key_F2);
      PartyTable::Press(Qt::Key_A, Qt::ControlModifier);
      PartyTable::Type(nickname);
      PartyTable::Press(Qt::Key_Return);
      QTRY_VERIFY(dynamic_cast<QLineEdit*>(PartyTable::Focused()) != nullptr);
      PartyTable::Press(Qt::Key_Escape);
    } else {
      party.dialog->Take(kRowShiJin, kColNickname, QVariant(nickname), false);
    }
    QCOMPARE(editor.prompts.messages.size(), 1);
    QVERIFY2(editor.prompts.messages[0].contains(U("“") + refused + U("”")),
             qPrintable(editor.prompts.messages[0]));
    QCOMPARE(party.Text(kRowShiJin, kColNickname), U("九纹龙"));
    QVERIFY(!party.Blue(kRowShiJin, kColNickname));
    QTest::mouseClick(party.Button("按钮_修改"), Qt::LeftButton);
    QCOMPARE(game.SaveOnDisk(), PartySaveBytes());
  }

  void partyCellsShowWhatWillBeWritten_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("shown");  // 少侠侠 chosen for 史进, as the cell shows it
    QTest::addColumn<QString>("tip");
    QTest::newRow("simplified") << U("simplified") << U("少侠侠") << U("游戏里显示为：少俠俠");
    QTest::newRow("traditional") << U("traditional") << U("少俠俠")
                                 << U("在遊戲中會顯示為：少俠俠");
  }

  // A chosen nickname shows as the game will show it, an emptied one as （空） in the choice's
  // colour, and equipment that the save's end cuts off as "—" with the reason.
  void partyCellsShowWhatWillBeWritten() {
    QFETCH(QString, script);
    QFETCH(QString, shown);
    QFETCH(QString, tip);
    const InScript inScript(ScriptNamed(script));
    Bytes save = PartySaveBytes();
    gamefixture::CharacterDescription chaoGai;
    chaoGai.name = "晁盖";
    save.resize(2048);
    const Bytes record = gamefixture::BuildSave({.size = 2048, .characters = {{1950, chaoGai}}});
    std::copy(record.begin() + 1950, record.end(), save.begin() + 1950);
    Game game("save1.sav", save);
    Editor editor;
    editor.Open(game.SavePath());
    editor.ShowActive();
    PartyTable party(editor);

    party.dialog->Take(kRowShiJin, kColNickname, QVariant(U("少侠侠")), false);
    QCOMPARE(party.Text(kRowShiJin, kColNickname), shown);
    QCOMPARE(party.table->item(kRowShiJin, kColNickname)->toolTip(), tip);
    QVERIFY(party.Blue(kRowShiJin, kColNickname));
    party.dialog->Take(kRowLinChong, kColNickname, QVariant(QString()), false);
    QCOMPARE(party.Text(kRowLinChong, kColNickname), U("（空）"));
    QVERIFY(party.Blue(kRowLinChong, kColNickname));

    constexpr int kRowChaoGai = 15;
    for (const int column : {kColHat - 2, kColHat - 1, int{kColHat}}) {
      QCOMPARE(party.Text(kRowChaoGai, column), ui::AbsentValueText());
      QCOMPARE(party.table->item(kRowChaoGai, column)->toolTip(), ui::AbsentSlotTip());
    }
  }

  // A value typed on purpose is taken though the game wrote the cell's field while it was open:
  // the cell is compared with the save's value now, not with the one it opened with.
  void partyCellTakesWhatWasTypedOverTheGame() {
    Game game("save1.sav", PartySaveBytes());
    Editor editor({}, std::make_unique<uitest::DrivenWatch>());
    editor.Open(game.SavePath());
    editor.ShowActive();
    PartyTable party(editor);
    party.WaitActive();
    constexpr int kColDefence = kColAttack + 1;
    const QString opened = party.Text(kRowLinChong, kColDefence);
    party.table->setCurrentCell(kRowLinChong, kColDefence);
    PartyTable::Press(Qt::Key_F2);

    Bytes played = PartySaveBytes();
    played[kLinChongAt + 34] = static_cast<std::uint8_t>(opened.toInt() + 1);
    testsupport::WriteInPlace(game.folder.save, played);
    editor.watch->Tell();
    QCOMPARE(party.Text(kRowLinChong, kColDefence), QString::number(opened.toInt() + 1));

    PartyTable::Press(Qt::Key_A, Qt::ControlModifier);
    PartyTable::Type(opened);
    PartyTable::Press(Qt::Key_Return);
    QCOMPARE(party.Text(kRowLinChong, kColDefence), opened);
    QVERIFY(party.Blue(kRowLinChong, kColDefence));
    QTest::mouseClick(party.Button("按钮_修改"), Qt::LeftButton);
    played[kLinChongAt + 34] = static_cast<std::uint8_t>(opened.toInt());
    QCOMPARE(game.SaveOnDisk(), played);
  }

  // A number beyond its field stays in the cell's editor as typed (or pasted), saying the range:
  // neither Return, Ctrl+Return nor Tab takes it, and nothing else in its place; corrected, it
  // goes where it was to go.
  void partyNumberBeyondItsFieldIsRefused() {
    Game game("save1.sav", PartySaveBytes());
    Editor editor;
    editor.Open(game.SavePath());
    editor.ShowActive();
    PartyTable party(editor);
    party.WaitActive();
    const QString opened = party.Text(kRowLinChong, kColLevel);
    party.Select(kColLevel, kRowShiJin, kRowLinChong);
    PartyTable::Press(Qt::Key_F2);
    PartyTable::Press(Qt::Key_A, Qt::ControlModifier);
    PartyTable::Type(U("300"));
    auto* box = dynamic_cast<ui::NumberBox*>(PartyTable::Focused());
    QVERIFY(box != nullptr);
    for (const auto& [key, modifiers] :
         {std::pair{Qt::Key_Return, Qt::KeyboardModifiers()},
          std::pair{Qt::Key_Return, Qt::KeyboardModifiers(Qt::ControlModifier)},
          std::pair{Qt::Key_Tab, Qt::KeyboardModifiers()}}) {
      PartyTable::Press(key, modifiers);
      QCOMPARE(PartyTable::Focused(), box);
      QCOMPARE(box->Line()->text(), U("300"));
      QVERIFY(box->RangeTip().isVisible());
      QCOMPARE(box->RangeTip().text(), U("等级最大为 255"));
    }
    QCOMPARE(party.Text(kRowLinChong, kColLevel), opened);
    QVERIFY(party.dialog->Choices().Empty());

    PartyTable::Press(Qt::Key_A, Qt::ControlModifier);
    QApplication::clipboard()->setText(U("２５６"));
    QTest::keySequence(box, QKeySequence::Paste);
    QCOMPARE(box->Line()->text(), U("256"));
    PartyTable::Press(Qt::Key_Backspace);
    QVERIFY(!box->RangeTip().isVisible());
    PartyTable::Press(Qt::Key_Return, Qt::ControlModifier);
    for (const int row : {int{kRowShiJin}, int{kRowLinChong}}) {
      QCOMPARE(party.Text(row, kColLevel), U("25"));
      QVERIFY(party.Blue(row, kColLevel));
    }
  }

  // The table closed (关闭 or Esc), 队伍一览 is there again at once, and opens the table anew.
  void partyTableOpensAgain() {
    Game game("save1.sav", PartySaveBytes());
    Editor editor;
    editor.Open(game.SavePath());
    editor.ShowActive();
    QAction* command = editor.Get<QMenu>("菜单")->actions().at(3);
    for (const bool byKey : {false, true}) {
      PartyTable party(editor);
      party.WaitActive();
      QVERIFY(!command->isEnabled());
      if (byKey) {
        PartyTable::Press(Qt::Key_Escape);
      } else {
        QTest::mouseClick(party.Button("按钮_关闭"), Qt::LeftButton);
      }
      QVERIFY(command->isEnabled());
      QTRY_VERIFY(party.dialog == nullptr);
    }
  }

  void partyValuesReadableWhole_data() {
    QTest::addColumn<QString>("script");
    QTest::newRow("simplified") << U("simplified");
    QTest::newRow("traditional") << U("traditional");
  }

  // Every value of the table is readable whole without resizing anything: each column as wide
  // as its widest value, also after values widened by typing; a number box as wide as its
  // largest number beside its arrows; every row on show where the screen has room, the table on
  // the screen; the item matches and the main window's item lists as wide as their widest entry.
  void partyValuesReadableWhole() {
    QFETCH(QString, script);
    const InScript inScript(ScriptNamed(script));
    Game game("save1.sav", PartySaveBytes());
    Editor editor;
    editor.Open(game.SavePath());
    editor.ShowActive();
    PartyTable party(editor);
    party.WaitActive();
    QTableWidget& table = *party.table;
    const QSize room = party.dialog->screen()->availableGeometry().size() * 9 / 10;
    const auto checkWhole = [&](const char* when) {
      for (int column = 0; column < table.columnCount(); ++column) {
        QVERIFY2(table.columnWidth(column) >=
                     static_cast<QAbstractItemView&>(table).sizeHintForColumn(column),
                 qPrintable(QStringLiteral("%1: column %2").arg(when).arg(column)));
      }
      // Every row and column inside the table where the screen has room for them: measured by
      // the table's own lengths, since Qt shows and hides the scroll bars a moment after their
      // range changed; and so, a scroll bar only where the screen has no room for more.
      const auto inside = [&table] {
        QSize size = table.viewport()->size();
        if (table.verticalScrollBar()->isVisible())
          size.rwidth() += table.verticalScrollBar()->width();
        if (table.horizontalScrollBar()->isVisible()) {
          size.rheight() += table.horizontalScrollBar()->height();
        }
        return size;
      };
      QTRY_VERIFY2(table.horizontalHeader()->length() <= inside().width() ||
                       party.dialog->width() >= room.width(),
                   when);
      QTRY_VERIFY2(table.verticalHeader()->length() <= inside().height() ||
                       party.dialog->height() >= room.height(),
                   when);
      QTRY_VERIFY2(
          !table.horizontalScrollBar()->isVisible() || party.dialog->width() >= room.width(), when);
      QTRY_VERIFY2(
          !table.verticalScrollBar()->isVisible() || party.dialog->height() >= room.height(), when);
      QVERIFY2(party.dialog->screen()->availableGeometry().contains(party.dialog->frameGeometry()),
               when);
      const QRect lastRow = table.visualRect(table.model()->index(table.rowCount() - 1, 0));
      QVERIFY2(
          table.verticalScrollBar()->isVisible() || lastRow.bottom() < table.viewport()->height(),
          when);
    };
    checkWhole("opened");
    // Placed as a dialog of its grown size is placed: centred on its window where the screen
    // has room for that.
    const QRect screen = party.dialog->screen()->availableGeometry();
    QRect centred = party.dialog->frameGeometry();
    centred.moveCenter(editor.window.frameGeometry().center());
    if (screen.contains(centred)) {
      QVERIFY2((party.dialog->frameGeometry().center() - centred.center()).manhattanLength() <= 2,
               qPrintable(QStringLiteral("the table at %1, %2 rather than %3, %4")
                              .arg(party.dialog->x())
                              .arg(party.dialog->y())
                              .arg(centred.x())
                              .arg(centred.y())));
    }

    table.setCurrentCell(kRowLinChong, kColStrengthMax);
    PartyTable::Press(Qt::Key_F2);
    auto* box = dynamic_cast<ui::NumberBox*>(PartyTable::Focused());
    QVERIFY(box != nullptr);
    QVERIFY(box->width() >= box->sizeHint().width());
    PartyTable::Press(Qt::Key_A, Qt::ControlModifier);
    PartyTable::Type(U("65535"));
    PartyTable::Press(Qt::Key_Return);
    // Eight of the widest letter, wider than every nickname of the save.
    table.setCurrentCell(kRowWuLong, kColNickname);
    PartyTable::Type(U("WWWWWWWW"));
    PartyTable::Press(Qt::Key_Return);
    QCOMPARE(party.Text(kRowWuLong, kColNickname), U("WWWWWWWW"));
    checkWhole("typed");

    table.setCurrentCell(kRowWuLong, kColItem1);
    PartyTable::Type(U("1"));
    QWidget* focused = PartyTable::Focused();
    auto* items = dynamic_cast<ui::ItemListBox*>(focused);
    if (items == nullptr) items = dynamic_cast<ui::ItemListBox*>(focused->parentWidget());
    QVERIFY(items != nullptr);
    QAbstractItemView& matches = *items->completer()->popup();
    QTRY_VERIFY(matches.isVisible());
    QVERIFY(matches.viewport()->width() >= matches.sizeHintForColumn(0));
    PartyTable::Press(Qt::Key_Escape);
    PartyTable::Press(Qt::Key_Escape);
    party.dialog->close();

    QComboBox* list = editor.List("组合框1");
    list->showPopup();
    QTRY_VERIFY(list->view()->isVisible());
    QVERIFY(list->view()->viewport()->width() >= list->view()->sizeHintForColumn(0));
    list->hidePopup();
  }

  // A nickname refused for a selection keeps the selection: corrected, it goes into every cell
  // the refused one was to go into.
  void partyRefusedSelectionIsKept() {
    Game game("save1.sav", PartySaveBytes());
    Editor editor;
    editor.Open(game.SavePath());
    editor.ShowActive();
    PartyTable party(editor);
    party.WaitActive();
    party.Select(kColNickname, kRowWuLong, kRowLinChong);
    PartyTable::Type(U("林冲"));
    PartyTable::Press(Qt::Key_Return, Qt::ControlModifier);
    QCOMPARE(editor.prompts.messages.size(), 1);

    QTRY_VERIFY(dynamic_cast<QLineEdit*>(PartyTable::Focused()) != nullptr);
    int selected = 0;
    for (const QModelIndex& cell : party.table->selectionModel()->selectedIndexes()) {
      selected += cell.column() == kColNickname ? 1 : 0;
    }
    QCOMPARE(selected, 3);
    PartyTable::Press(Qt::Key_A, Qt::ControlModifier);
    PartyTable::Type(U("小龙"));
    PartyTable::Press(Qt::Key_Return);
    for (const int row : {int{kRowWuLong}, int{kRowShiJin}, int{kRowLinChong}}) {
      QCOMPARE(party.Text(row, kColNickname), U("小龙"));
      QVERIFY(party.Blue(row, kColNickname));
    }
  }

  void saveListRowsAndMarks_data() {
    QTest::addColumn<QString>("newest");
    QTest::newRow("another save newest") << U("save2.sav");
    QTest::newRow("the open save newest") << U("save1.sav");
  }

  // Every *.sav of the folder, in the order of the numbers in the names, with what it holds;
  // the newest and the open one marked; what cannot be opened says why, greyed, and 比较 takes
  // it not. The list starts focused on the newest.
  void saveListRowsAndMarks() {
    QFETCH(QString, newest);
    Game game;
    const std::filesystem::path folder = game.folder.save.parent_path();
    std::filesystem::last_write_time(game.folder.save,
                                     std::filesystem::file_time_type::clock::now() -
                                         std::chrono::seconds(newest == U("save1.sav") ? 10 : 300));
    // A backup of save1.sav, one of another size (no backup of it) and one of save2.sav.
    PutSave(game, "save1.sav.20261201-101010.bak", SaveBytes(), std::chrono::seconds(900));
    PutSave(game, "save1.sav.20261201-101011.bak", Bytes(100, 0x11), std::chrono::seconds(900));
    PutSave(game, "save2.sav.20261201-101010.bak", PartySaveBytes(), std::chrono::seconds(900));
    const std::filesystem::path save2 =
        PutSave(game, "save2.sav", PartySaveBytes(), std::chrono::seconds(100));
    const std::filesystem::path save10 =
        PutSave(game, "save10.sav", GameSave(), std::chrono::seconds(200));
    const std::filesystem::path save3 =
        PutSave(game, "save3.sav", Bytes(10, 0x11), std::chrono::seconds(400));
    std::filesystem::create_directory(folder / "save4.sav");
    PutSave(game, "notes.txt", SaveBytes(), std::chrono::seconds(5));
    Editor editor;
    QVERIFY(!editor.MenuItem("存档一览")->isEnabled());
    editor.Open(game.SavePath());
    QVERIFY(editor.MenuItem("存档一览")->isEnabled());
    editor.ShowActive();

    SaveListWindow list(editor);

    QCOMPARE(list.dialog->windowTitle(), U("存档一览"));
    QStringList headers;
    for (int column = 0; column < list.table->columnCount(); ++column) {
      headers << list.table->headerItem()->text(column);
    }
    QCOMPARE(headers.join('|'), U("存档|时间|金钱|人物|等级|备份|备注"));
    // The numbers stand right; every text of a row stands on one line through its middle, as
    // the view draws a text with no alignment of its own.
    for (int column = 0; column < list.table->columnCount(); ++column) {
      const QVariant set = list.table->topLevelItem(0)->data(column, Qt::TextAlignmentRole);
      const Qt::Alignment alignment =
          set.isValid() ? Qt::Alignment(set.toInt()) : Qt::AlignLeft | Qt::AlignVCenter;
      QCOMPARE(alignment & Qt::AlignVertical_Mask, Qt::AlignVCenter);
      QCOMPARE(alignment & Qt::AlignHorizontal_Mask,
               column >= 2 && column <= 5 ? Qt::AlignRight : Qt::AlignLeft);
    }
    const QString four = ListedTime(folder / "save4.sav");
    const bool openNewest = newest == U("save1.sav");
    QCOMPARE(list.Rows(), QStringList({U("save1.sav|%1|123456|2|30|1|%2")
                                           .arg(ListedTime(game.folder.save),
                                                openNewest ? U("最新、当前") : U("当前")),
                                       U("save2.sav|%1|123456|4|30|1|%2")
                                           .arg(ListedTime(save2), openNewest ? U("") : U("最新")),
                                       U("save3.sav|%1||||0|太短，不是存档").arg(ListedTime(save3)),
                                       U("save4.sav|%1||||0|是文件夹").arg(four),
                                       U("save10.sav|%1|777|2|30|0|").arg(ListedTime(save10))}));
    QCOMPARE(list.Current(), newest);
    QCOMPARE(list.dialog->windowModality(), Qt::WindowModal);
    list.WaitActive();
    QCOMPARE(QApplication::focusWidget(), list.table);
    QCOMPARE(editor.MenuItem("存档一览")->isEnabled(), false);

    // What cannot be opened is greyed, says why, and 比较 passes it by.
    const QColor grey = list.table->palette().color(QPalette::Disabled, QPalette::Text);
    for (const int row : {2, 3}) {
      QTreeWidgetItem* item = list.table->topLevelItem(row);
      QCOMPARE(item->foreground(0).color(), grey);
      QCOMPARE(item->toolTip(0), item->text(6));
      list.table->setCurrentItem(item);
      QVERIFY(!list.Button("按钮_比较")->isEnabled());
      SaveListWindow::Press(Qt::Key_Return);
    }
    list.table->setCurrentItem(list.table->topLevelItem(4));
    QVERIFY(list.Button("按钮_比较")->isEnabled());
    QVERIFY(editor.prompts.messages.isEmpty());
    QCOMPARE(editor.Label("透明标签_存档路径")->text(), U("save1.sav"));
    QVERIFY(list.dialog->isVisible());
  }

  void saveListOpensASave_data() {
    QTest::addColumn<QString>("choices");  // "none", "discarded" or "kept"
    QTest::addColumn<bool>("doubleClick");
    for (const bool doubleClick : {false, true}) {
      for (const char* choices : {"none", "discarded", "kept"}) {
        QTest::addRow("%s, %s", choices, doubleClick ? "double click" : "Return")
            << U(choices) << doubleClick;
      }
    }
  }

  // Return (or a double click) on a row opens its save as 打开存档 does; unwritten choices are
  // asked about first, and 取消 keeps everything: the save open, the choices, what 修改 writes.
  void saveListOpensASave() {
    QFETCH(QString, choices);
    QFETCH(bool, doubleClick);
    Game game;
    OpenSaveAMinuteOld(game);
    PutSave(game, "save2.sav", PartySaveBytes(), std::chrono::seconds(0));
    std::filesystem::last_write_time(
        game.folder.save, std::filesystem::file_time_type::clock::now() - std::chrono::seconds(60));
    Editor editor;
    editor.Open(game.SavePath());
    editor.ShowActive();
    editor.Pick("史进");
    if (choices != U("none")) {
      editor.List("组合框2")->setCurrentIndex(9);
      editor.prompts.discardAnswers.push_back(choices == U("discarded"));
    }
    SaveListWindow list(editor);
    list.WaitActive();
    QCOMPARE(list.Current(), U("save2.sav"));

    if (doubleClick) {
      const QRect row = list.table->visualItemRect(list.table->currentItem());
      QTest::mouseClick(list.table->viewport(), Qt::LeftButton, {}, row.center());
      QTest::mouseDClick(list.table->viewport(), Qt::LeftButton, {}, row.center());
    } else {
      SaveListWindow::Press(Qt::Key_Return);
    }

    const bool asked = choices != U("none");
    QCOMPARE(editor.prompts.discardQuestions,
             asked ? QStringList{U("还有改动没有写入存档，要放弃这些改动并打开 save2.sav 吗？")}
                   : QStringList{});
    QVERIFY(editor.prompts.messages.isEmpty());
    QVERIFY(list.dialog != nullptr && list.dialog->isVisible());
    QLabel* path = editor.Label("透明标签_存档路径");
    if (choices == U("kept")) {
      QCOMPARE(path->text(), U("save1.sav"));
      QCOMPARE(list.Rows().constFirst().section('|', 6), U("当前"));
      QCOMPARE(editor.ItemSelections(), QList<int>({4, -1, -1, 0, 9, -1, 16}));
      list.dialog->reject();
      editor.ClickModify();
      Bytes expected = SaveBytes();
      Overwrite(expected, kShiJinAt + 166, gamefixture::SlotBytes(SlotOf(10)));
      QCOMPARE(game.SaveOnDisk(), expected);
      return;
    }
    QCOMPARE(path->text(), U("save2.sav"));
    QCOMPARE(path->toolTip(),
             ui::NativePathText(ui::PathToText(game.folder.save.parent_path() / "save2.sav")));
    QCOMPARE(list.Rows().constFirst().section('|', 6), U(""));
    QCOMPARE(list.Rows().constLast().section('|', 6), U("最新、当前"));
    // The character on show is the one of the save now open, no choice of the other kept.
    QCOMPARE(editor.ItemSelections(), kShiJinSelections);
    QVERIFY(!editor.GreyedNames().contains(U("武龙")));
    list.dialog->reject();
    editor.ClickModify();
    QCOMPARE(editor.prompts.messages, QStringList{U("物品、金钱和属性都没有改动，存档没有修改。")});
  }

  void compareShowsWhatDiffers_data() {
    QTest::addColumn<QString>("other");  // "later" or "alike"
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<bool>("takeable");
    QTest::newRow("later")
        << U("later")
        << QStringList({U("[ ] 金钱：123456 → 777"), U("武龙：只在 save2.sav 里"),
                        U("[ ] 史进：等级 12 → 13\n史进：命中 21 → 22\n史进：武器 5：物品5 → "
                          "2：物品2"),
                        U("[ ] 林冲：第二格物品 7：物品7 → 50：物品50")})
        << true;
    QTest::newRow("alike") << U("alike") << QStringList{U("save2.sav 与当前存档相同")} << false;
  }

  // 比较 shows the money and each character's values that differ, the open save's first, the
  // equipment too; a character the open save lacks cannot be taken, and says why.
  void compareShowsWhatDiffers() {
    QFETCH(QString, other);
    QFETCH(QStringList, rows);
    QFETCH(bool, takeable);
    Game game;
    OpenSaveAMinuteOld(game);
    PutSave(game, "save2.sav",
            other == U("later") ? gamefixture::BuildSave(LaterSave()) : SaveBytes(),
            std::chrono::seconds(0));
    Editor editor;
    editor.Open(game.SavePath());
    editor.ShowActive();
    SaveListWindow saves(editor);
    QCOMPARE(saves.Current(), U("save2.sav"));

    QTest::mouseClick(saves.Button("按钮_比较"), Qt::LeftButton);

    const CompareWindow compare(saves);
    QCOMPARE(compare.dialog->windowTitle(), U("比较存档"));
    QCOMPARE(compare.Rows(), rows);
    QCOMPARE(compare.Button("按钮_采用")->isEnabled(), takeable);
    if (takeable) {
      QCOMPARE(compare.list->item(1)->toolTip(), U("当前存档里没有这个人物，不能采用。"));
      QCOMPARE(compare.list->item(2)->toolTip(), U("武器、衣服和帽子只显示，不采用。"));
    }
    QVERIFY(editor.prompts.messages.isEmpty());
    QCOMPARE(game.SaveOnDisk(), SaveBytes());
  }

  // 采用 makes the other save's values of the checked rows choices, shown in blue and written by
  // 修改 after one backup, exactly: the equipment and the rows left unchecked stay as they were.
  void takenValuesAreWrittenByModify() {
    Game game;
    OpenSaveAMinuteOld(game);
    PutSave(game, "save2.sav", gamefixture::BuildSave(LaterSave()), std::chrono::seconds(0));
    Editor editor;
    editor.Open(game.SavePath());
    editor.ShowActive();
    editor.Pick("史进");
    SaveListWindow saves(editor);
    QTest::mouseClick(saves.Button("按钮_比较"), Qt::LeftButton);
    const CompareWindow compare(saves);
    compare.list->item(0)->setCheckState(Qt::Checked);
    compare.list->item(2)->setCheckState(Qt::Checked);

    QTest::mouseClick(compare.Button("按钮_采用"), Qt::LeftButton);

    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(compare.dialog == nullptr);
    QVERIFY(saves.dialog->isVisible());
    QCOMPARE(game.SaveOnDisk(), SaveBytes());
    QVERIFY(game.Backups().isEmpty());
    QCOMPARE(editor.Money()->text(), U("777"));
    QVERIFY(editor.Label("透明标签_人物属性")->text().contains(U("等级：13\r\n")));
    QCOMPARE(editor.MarkedLines(), (QList<QList<int>>{{1}, {2}}));
    // The weapon is shown as the open save holds it.
    QCOMPARE(editor.ItemSelections(), kShiJinSelections);

    saves.dialog->reject();
    editor.ClickModify();

    gamefixture::SaveDescription expected;
    expected.size = 2048;
    expected.fill = 0x11;
    expected.money = 777;
    gamefixture::CharacterDescription shiJin = ShiJin();
    shiJin.level = 13;
    shiJin.hit = 22;
    expected.characters = {{kShiJinAt, shiJin}, {kLinChongAt, LinChong()}};
    QCOMPARE(game.SaveOnDisk(), gamefixture::BuildSave(expected));
    QCOMPARE(game.Backups().size(), 1);
    QCOMPARE(ReadFile(game.folder.save.parent_path() / game.Backups()[0].toStdString()),
             SaveBytes());
    QCOMPARE(editor.prompts.messages,
             QStringList{Written({U("等级：12 → 13"), U("命中：21 → 22"), U("金钱：123456 → 777"),
                                  U("备份文件：%1").arg(game.Backups()[0])})});
  }

  // The list follows the folder as the game writes, makes and deletes its saves; the path line
  // says when the game has just saved to another slot than the open one, list open or not, and
  // nothing is opened by itself: the choices stay, the open save is not written.
  void gameSavesInTheFolderAreFollowed() {
    Game game;
    const std::filesystem::path folder = game.folder.save.parent_path();
    std::filesystem::last_write_time(
        game.folder.save, std::filesystem::file_time_type::clock::now() - std::chrono::seconds(60));
    PutSave(game, "save2.sav", SaveBytes(), std::chrono::seconds(120));
    Editor editor({}, std::make_unique<uitest::DrivenWatch>());
    editor.Open(game.SavePath());
    editor.ShowActive();
    editor.Pick("史进");
    editor.List("组合框2")->setCurrentIndex(9);
    // Saves in the folder are heard however the game writes them, in place too.
    QVERIFY(editor.watch->watched.contains(ui::PathToText(folder / "save2.sav")));
    SaveListWindow saves(editor);
    QCOMPARE(saves.Rows().constLast().section('|', 6), U(""));
    QLabel* path = editor.Label("透明标签_存档路径");

    testsupport::WriteInPlace(folder / "save2.sav", gamefixture::BuildSave(LaterSave()));
    editor.watch->Tell();

    QCOMPARE(
        saves.Rows(),
        QStringList({U("save1.sav|%1|123456|2|30|0|当前").arg(ListedTime(game.folder.save)),
                     U("save2.sav|%1|777|3|30|0|最新").arg(ListedTime(folder / "save2.sav"))}));
    QCOMPARE(path->text(), U("游戏刚存到 save2.sav"));
    QCOMPARE(
        path->toolTip(),
        ui::NativePathText(game.SavePath()) +
            U("\r\n游戏刚把进度存到了 save2.sav，不是现在打开的这个存档；要修改它，请在“存档一览”"
              "里打开。"));
    QCOMPARE(saves.Current(), U("save1.sav"));

    // A new save gets a row, and the list closed, the path line still follows.
    saves.dialog->reject();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // A minute ahead: later than the saves put before it, whatever the grain of the clock.
    PutSave(game, "save7.sav", SaveBytes(), -std::chrono::seconds(60));
    editor.watch->Tell();
    QCOMPARE(path->text(), U("游戏刚存到 save7.sav"));
    SaveListWindow again(editor);
    QCOMPARE(again.Rows().size(), 3);
    QCOMPARE(again.Rows().constLast().section('|', 6), U("最新"));
    QCOMPARE(again.Current(), U("save7.sav"));

    // A save deleted loses its row, and the path line its note.
    std::filesystem::remove(folder / "save7.sav");
    editor.watch->Tell();
    QCOMPARE(again.Rows().size(), 2);
    QCOMPARE(path->text(), U("save1.sav"));

    // The game saves to the open slot: read again, as ever; the choices kept and unwritten.
    testsupport::WriteInPlace(folder / "save2.sav", gamefixture::BuildSave(LaterSave()));
    // Ahead of the clock, as save7.sav was: each write later than the last whatever its grain.
    std::filesystem::last_write_time(
        folder / "save2.sav",
        std::filesystem::file_time_type::clock::now() + std::chrono::seconds(90));
    editor.watch->Tell();
    QCOMPARE(path->text(), U("游戏刚存到 save2.sav"));
    testsupport::WriteInPlace(game.folder.save, GameSave());
    std::filesystem::last_write_time(
        game.folder.save,
        std::filesystem::file_time_type::clock::now() + std::chrono::seconds(120));
    editor.watch->Tell();
    QCOMPARE(path->text(), U("save1.sav（已重新读取）"));
    QCOMPARE(again.Rows().constFirst().section('|', 6), U("最新、当前"));
    QCOMPARE(editor.ItemSelections(), QList<int>({4, -1, -1, 0, 9, -1, 16}));
    QCOMPARE(game.SaveOnDisk(), GameSave());
    QVERIFY(editor.prompts.messages.isEmpty());
    QVERIFY(editor.prompts.discardQuestions.isEmpty());
  }

  // 比较 in 恢复备份 compares the selected backup with the save as it is now; 采用 makes the
  // checked rows' values choices, which 修改 writes like any other, after one backup.
  void backupComparedAndTaken() {
    Game game;
    const std::filesystem::path folder = game.folder.save.parent_path();
    PutSave(game, "save1.sav.20261213-010000.bak", gamefixture::BuildSave(LaterSave()),
            std::chrono::seconds(600));
    Editor editor;
    editor.Open(game.SavePath());
    editor.ShowActive();
    editor.Pick("史进");
    QStringList rows;
    QString title;
    editor.prompts.whileChoosingBackup = [&rows, &title](const ui::CompareBackup& compare) {
      QTimer::singleShot(0, [&rows, &title] {
        auto* dialog = qobject_cast<ui::CompareDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) return;
        title = dialog->windowTitle();
        auto* list = dialog->findChild<QListWidget*>(U("列表_比较"));
        for (int row = 0; row < list->count(); ++row) rows << list->item(row)->text();
        list->item(2)->setCheckState(Qt::Checked);
        for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
          if (button->objectName() == U("按钮_采用")) QTest::mouseClick(button, Qt::LeftButton);
        }
      });
      compare(nullptr, 0);
    };

    editor.MenuItem("恢复备份")->trigger();

    QCOMPARE(title, U("比较存档"));
    QCOMPARE(rows.size(), 4);
    QCOMPARE(rows[2].section('\n', 0, 0), U("史进：等级 12 → 13"));
    QVERIFY(editor.prompts.messages.isEmpty());
    QCOMPARE(game.SaveOnDisk(), SaveBytes());
    QCOMPARE(editor.MarkedLines(), (QList<QList<int>>{{1}, {2}}));
    QCOMPARE(editor.Money()->text(), QString::number(kMoney));

    editor.ClickModify();

    gamefixture::SaveDescription expected;
    expected.size = 2048;
    expected.fill = 0x11;
    expected.money = kMoney;
    gamefixture::CharacterDescription shiJin = ShiJin();
    shiJin.level = 13;
    shiJin.hit = 22;
    expected.characters = {{kShiJinAt, shiJin}, {kLinChongAt, LinChong()}};
    QCOMPARE(game.SaveOnDisk(), gamefixture::BuildSave(expected));
    QCOMPARE(game.Backups().size(), 2);
    QCOMPARE(ReadFile(folder / game.Backups()[1].toStdString()), SaveBytes());
    QCOMPARE(editor.prompts.messages,
             QStringList{Written({U("等级：12 → 13"), U("命中：21 → 22"),
                                  U("备份文件：%1").arg(game.Backups()[1])})});
  }

  // With the VirtualStore copy of a save open, the list is of the copy's folder, where the game
  // writes, and a save opened from it is opened as 打开存档 opens the game's own file of that name:
  // asked about, its copy opened, the catalogue read from the game's folder.
  void saveListOfAVirtualStoreCopy() {
    testsupport::TempFolder temp;
    const std::filesystem::path programFiles = temp.Path() / "Program Files (x86)";
    const std::filesystem::path store = temp.Path() / "VirtualStore";
    const auto game =
        gamefixture::WriteGameFolder(programFiles / "game", SaveBytes(), CatalogueBytes());
    QVERIFY(game);
    const std::filesystem::path copies = store / game->save.parent_path().relative_path();
    std::filesystem::create_directories(copies);
    for (const char* name : {"save1.sav", "save2.sav"}) {
      const Bytes bytes = name == std::string("save1.sav") ? SaveBytes() : GameSave();
      std::ofstream(copies / name, std::ios::binary)
          .write(reinterpret_cast<const char*>(bytes.data()),
                 static_cast<std::streamsize>(bytes.size()));
    }
    Editor editor;
    editor.state.virtualStore = {.protectedFolders = {programFiles}, .store = store};
    editor.Open(ui::PathToText(game->save));
    editor.ShowActive();
    SaveListWindow saves(editor);
    QCOMPARE(saves.Rows().size(), 2);
    saves.table->setCurrentItem(saves.table->topLevelItem(1));
    saves.WaitActive();

    SaveListWindow::Press(Qt::Key_Return);

    QCOMPARE(editor.prompts.questions.size(), 2);
    QVERIFY(editor.prompts.questions[1].contains(ui::PathToText(copies / "save2.sav")));
    QVERIFY(editor.prompts.messages.isEmpty());
    QCOMPARE(editor.state.savePath, copies / "save2.sav");
    QCOMPARE(editor.List("组合框1")->count(), 200);
    QVERIFY(saves.Rows().constLast().endsWith(U("当前")));
  }

  // The keys of both windows: the list starts focused on the newest save, Tab reaches 比较 then
  // 关闭, Alt+C compares; 比较存档 starts focused on its first row, Space checks, Tab reaches 采用
  // then 关闭, Alt+T takes; Esc closes either, taking nothing.
  void saveListAndCompareKeys() {
    Game game;
    OpenSaveAMinuteOld(game);
    PutSave(game, "save2.sav", gamefixture::BuildSave(LaterSave()), std::chrono::seconds(0));
    PutSave(game, "save3.sav", SaveBytes(), std::chrono::seconds(600));
    std::filesystem::last_write_time(
        game.folder.save, std::filesystem::file_time_type::clock::now() - std::chrono::seconds(60));
    Editor editor;
    editor.Open(game.SavePath());
    editor.ShowActive();
    editor.Pick("史进");
    SaveListWindow saves(editor);
    saves.WaitActive();
    QCOMPARE(QApplication::focusWidget(), saves.table);
    QCOMPARE(saves.Current(), U("save2.sav"));
    SaveListWindow::Press(Qt::Key_Down);
    QCOMPARE(saves.Current(), U("save3.sav"));
    SaveListWindow::Press(Qt::Key_Up);
    SaveListWindow::Press(Qt::Key_Up);
    QCOMPARE(saves.Current(), U("save1.sav"));
    SaveListWindow::Press(Qt::Key_Down);
    SaveListWindow::Press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), saves.Button("按钮_比较"));
    SaveListWindow::Press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), saves.Button("按钮_关闭"));
    SaveListWindow::Press(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), saves.Button("按钮_比较"));
    SaveListWindow::Press(Qt::Key_Return);

    CompareWindow compare(saves);
    QVERIFY(QTest::qWaitForWindowActive(compare.dialog));
    QCOMPARE(QApplication::focusWidget(), compare.list);
    QCOMPARE(compare.list->currentRow(), 0);
    SaveListWindow::Press(Qt::Key_Space);
    SaveListWindow::Press(Qt::Key_Down);
    SaveListWindow::Press(Qt::Key_Down);
    SaveListWindow::Press(Qt::Key_Space);
    SaveListWindow::Press(Qt::Key_Down);
    SaveListWindow::Press(Qt::Key_Space);
    SaveListWindow::Press(Qt::Key_Space);
    QCOMPARE(compare.list->currentRow(), 3);
    QCOMPARE(compare.Rows().join(' ').count(U("[x]")), 2);
    SaveListWindow::Press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), compare.Button("按钮_采用"));
    SaveListWindow::Press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), compare.Button("按钮_关闭"));
    // Esc takes nothing.
    SaveListWindow::Press(Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(compare.dialog == nullptr);
    QCOMPARE(editor.Money()->text(), QString::number(kMoney));
    QCOMPARE(editor.MarkedLines(), (QList<QList<int>>{{}, {}}));

    // Alt+C compares again; Space and Alt+T take the money alone.
    saves.WaitActive();
    QTest::keyClick(saves.dialog->windowHandle(), Qt::Key_C, Qt::AltModifier);
    // A mnemonic presses its button as a click shown on screen, a moment later.
    QTRY_VERIFY(saves.dialog->findChild<ui::CompareDialog*>() != nullptr);
    compare = CompareWindow(saves);
    QVERIFY(QTest::qWaitForWindowActive(compare.dialog));
    SaveListWindow::Press(Qt::Key_Space);
    QTest::keyClick(compare.dialog->windowHandle(), Qt::Key_T, Qt::AltModifier);
    QTRY_VERIFY(compare.dialog == nullptr);
    QCOMPARE(editor.Money()->text(), U("777"));
    QCOMPARE(editor.MarkedLines(), (QList<QList<int>>{{}, {}}));

    // Return on a focused 关闭 closes the list.
    saves.WaitActive();
    QCOMPARE(QApplication::focusWidget(), saves.Button("按钮_比较"));
    SaveListWindow::Press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), saves.Button("按钮_关闭"));
    SaveListWindow::Press(Qt::Key_Return);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(saves.dialog == nullptr);
    QVERIFY(editor.MenuItem("存档一览")->isEnabled());
    QCOMPARE(game.SaveOnDisk(), SaveBytes());
    QCOMPARE(editor.Label("透明标签_存档路径")->text(), U("save1.sav"));
    QVERIFY(editor.prompts.messages.isEmpty());
  }
};

// Each area is a CTest entry of its own (tests/ui/CMakeLists.txt).
const testsupport::TestAreas kAreas = {
    {"open",
     {"openFillsListsAndEnables", "secondOpenReplacesTheListsAndKeepsTheDisplay",
      "anotherGamesCatalogueReplacesTheLists", "virtualStoreCopy",
      "anotherOpenShowsTheCharacterOfTheNewSave", "cancelChangesNothing", "stoppedOpen",
      "pathsShownInFull", "stoppedFirstOpenLeavesEverythingDisabled", "saveNamedOnTheCommandLine",
      "helpTexts", "noHandlerRunsInsideAnother"}},
    {"pick",
     {"pickFound", "charactersNotInTheSaveAreGreyed", "pickNotFound", "escapeCloses",
      "closingWithUnwrittenChangesAsks", "wheelTurnsOnlyAFocusedList", "escapeClosesOnlyWhatIsOpen",
      "tabOrder", "menuFromTheKeyboard"}},
    {"write",
     {"onlyTheChangedMoneyIsWritten", "moneyTextsThatCannotBeWritten", "moneyTextOfTheUsersChoice",
      "moneyAboveTheSignedRangeIsShownAndKept", "outOfMemoryIsAMessage", "modifyWithoutCharacter",
      "modifyWritesItemsAndMoney", "itemBeyondTheCatalogue", "negativeMoneyIsRefused",
      "failedWrites", "moneyBoxKeys", "moneyBoxEditingAndPasting", "keysOnTheModifyButton"}},
    {"restore",
     {"restoreListsThisSavesBackupsOnly", "restoreListTellsWhatEachBackupDiffers", "restore",
      "restoreWithoutBackupsSaysSo", "writeUndoneFromTheWindow"}},
    {"search", {"findItemByTyping", "itemFoundByTypingIsWritten"}},
    {"language",
     {"languageOfTheWindow", "traditionalWindowShowsTheGamesNames", "typedSearchInBothScripts"}},
    {"attributes",
     {"attributeCommandFollowsTheCharacterOnShow", "stagedValuesShowAtOnce",
      "attributesWrittenWithItemsAndMoney", "stagedValuesAreDropped",
      "choicesStayWithTheirCharacter", "refusedWriteKeepsTheStagedValues",
      "doubleClickOnTheLabelsOpensTheDialog", "nicknameHoldingANameMisleadsNoPick",
      "nicknameHoldingANameIsRefused", "nicknameEditKeepsTheSavesBytes",
      "recordCutShortShowsItsMissingFieldsAbsent",
      "recordCutInsideItsSlotsTakesItemsWhereItHoldsThem"}},
    {"follow",
     {"gameWritesAreFollowed", "characterGoneClearsTheDisplay", "saveThatCannotBeReadAllowsNoWrite",
      "gameWriteJustBeforeAWriteIsRefusedThenFollowed", "pathLineNamesTheWholeSave",
      "gameWriteDuringAHandlerIsFollowedAfterIt", "gameWriteWhileTypingKeepsTheTypedText",
      "pathNotesEndBeforeTheModifyButton", "gameWriteKeepsTheMoneyBeingEdited",
      "saveFolderMadeAgainIsFollowed", "ownWriteInDoubtIsNeverTakenForTheGames"}},
    {"drop", {"drop", "everyOpenAsksFirst"}},
    {"owner",
     {"moneyOutlivesTheCharacterOnShow", "tableStepDuringAWriteIsKept",
      "choicesMadeWhileTheGameSaveIsReadAreKept", "tableAfterAFailedWrite",
      "tableNicknameOutsideGbkIsRefused"}},
    {"party",
     {"partyCellsShowWhatWillBeWritten", "partyCellTakesWhatWasTypedOverTheGame",
      "partyNumberBeyondItsFieldIsRefused", "partyValuesReadableWhole", "partyTableOpensAgain",
      "partyRefusedSelectionIsKept", "partyTableShowsTheRoster", "partyValueIntoSeveralCells",
      "partyContextCommands", "partyTableInStepWithTheWindow", "partyTableFollowsTheGame",
      "partyNicknamesAndItems"}},
    {"saves",
     {"saveListRowsAndMarks", "saveListOpensASave", "compareShowsWhatDiffers",
      "takenValuesAreWrittenByModify", "saveListAndCompareKeys", "gameSavesInTheFolderAreFollowed",
      "backupComparedAndTaken", "saveListOfAVirtualStoreCopy"}},
    {"sizes",
     {"window", "controlsAtStart", "characterListAndFonts", "openedListsAreAtLeast160High",
      "fileFarTooLargeIsRefused", "hugeFileKeepsTheWindowResponsive"}},
};

int main(int argc, char* argv[]) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  MainWindowTest test;
  return testsupport::RunTestAreas(test, kAreas, argc, argv);
}

#include "main_window_test.moc"
