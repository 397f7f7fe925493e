// Memory running out at every step of a write and of a restore, one allocation at a time,
// through the allocation hook of this program. Whatever step fails, every message must say what
// happened to the save: not written, or written with the backup named (which exists). And the
// steps that find a file by its path find that file or run out of memory, never another.
// Also here, where leaks are not looked for: a handler ended by another exception, which
// leaves through Qt's own code as a bad_alloc does.

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>

#include "allocation_hook.h"
#include "codec/hex_text.h"
#include "codec/path_text.h"
#include "fake_prompts.h"
#include "gamedata/backups.h"
#include "gamedata/editor_state.h"
#include "gamedata/open_save.h"
#include "gamedata/virtual_store.h"
#include "gamefixture/game_fixture.h"
#include "support/fake_files.h"
#include "support/temp_folder.h"
#include "ui/gbk_qt.h"
#include "ui/main_window.h"
#include "ui/party_dialog.h"

using gamefixture::Bytes;

namespace {

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

const std::vector<gamefixture::CatalogueItem>& Items() {
  static const std::vector<gamefixture::CatalogueItem> items = gamefixture::NumberedItems(200);
  return items;
}

// 史进 at 301 and 林冲 at 901.
Bytes SaveBytes(std::uint8_t fill) {
  gamefixture::CharacterDescription shiJin;
  shiJin.name = "史进";
  shiJin.equipment[gamefixture::kItem1] = gamefixture::SlotFor(Items()[0]);
  gamefixture::CharacterDescription linChong;
  linChong.name = "林冲";
  linChong.level = 30;
  return gamefixture::BuildSave(
      {.size = 2048, .fill = fill, .money = 5000, .characters = {{301, shiJin}, {901, linChong}}});
}

// A game in the in-memory file system, with one older backup of its save holding other bytes.
struct Game {
  static inline const std::filesystem::path kSave = "/game/Save/save1.sav";
  static inline const char* const kOldBackup = "save1.sav.20250101-120000.bak";
  testsupport::FakeFiles files;

  Game() {
    files.Put(kSave, SaveBytes(0x11));
    files.Put("/game/Data/Goods.dab",
              gamefixture::BuildCatalogue({.withHeader = true, .items = Items()}));
    files.Put(kSave.parent_path() / kOldBackup, SaveBytes(0x22));
  }
  Bytes SaveOnDisk() const { return files.Content(kSave).value_or(Bytes{}); }
};

struct Editor {
  gamedata::EditorState state;
  uitest::FakePrompts prompts;
  ui::MainWindow window{state, prompts};

  // The item of the menu that shows `text`, its accelerator ("(&O)") aside.
  QAction* MenuItem(const char* text) {
    for (QAction* action : window.findChild<QMenu*>(U("菜单"))->actions()) {
      if (action->text().remove(QRegularExpression(R"(\(&\w\)$)")) == U(text)) return action;
    }
    qFatal("no menu item %s", text);
  }
  template <typename T>
  T* Get(const char* name) {
    return window.findChild<T*>(U(name));
  }
};

// A write from the main window, one from the party table (the main window's choices with it),
// a restore.
enum class Road { kWrite, kPartyWrite, kRestore };

// A step that finds files by path, and what it found, as text.
struct PathCase {
  const char* name;
  std::function<std::string()> find;
};

std::string Names(const std::vector<gamedata::BackupFile>& backups) {
  std::string names;
  for (const gamedata::BackupFile& backup : backups) names += codec::PathToUtf8(backup.path) + ";";
  return names;
}

void WriteFile(const std::filesystem::path& path, const Bytes& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

// Under AddressSanitizer a window that opens the party table takes over a second to build and
// show, hundreds of times over in a road: those roads run in the other builds only.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kUnderAddressSanitizer = true;
#else
constexpr bool kUnderAddressSanitizer = false;
#endif

}  // namespace

class OutOfMemoryTest : public QObject {
  Q_OBJECT

 private:
  // Opens the game's save in the window through 打开存档 and picks 史进.
  static void OpenWithShiJinOnShow(Game& game, Editor& editor) {
    editor.state.files = &game.files;
    editor.prompts.answers.push_back(ui::PathToText(Game::kSave));
    editor.MenuItem("打开存档")->trigger();
    auto* characters = editor.Get<QComboBox>("组合框_人物");
    characters->setCurrentIndex(characters->findText(U("史进")));
    Q_EMIT characters->activated(characters->currentIndex());
  }

  // Runs the road with allocation n failing and checks that the message tells the truth about
  // the file; returns whether allocation n was reached.
  static bool RunFailing(Road road, long n) {
    Game game;
    Editor editor;
    OpenWithShiJinOnShow(game, editor);
    if (road == Road::kRestore) {
      editor.prompts.backupAnswers.push_back(0);
    } else {
      editor.Get<QComboBox>("组合框1")->setCurrentIndex(9);
      editor.Get<QLineEdit>("编辑框_金钱")->setText(U("4242"));
    }
    ui::PartyDialog* party = nullptr;
    if (road == Road::kPartyWrite) {
      // 林冲's level, in the table, beside the main window's choices for 史进.
      editor.MenuItem("队伍一览")->trigger();
      party = editor.window.findChild<ui::PartyDialog*>();
      if (!party->Choices().SetNumber(std::vector<std::size_t>{5}, 1, 60)) qFatal("no choice");
      party->ShowChoices();
    }
    const Bytes before = game.SaveOnDisk();
    editor.prompts.messages.clear();
    // Found before allocations may fail: only the command's own are counted.
    QAction* restore = editor.MenuItem("恢复备份");

    QPushButton* modify = party != nullptr ? party->findChild<QPushButton*>(U("按钮_修改"))
                                           : editor.Get<QPushButton>("按钮_修改");
    uitest::ArmAllocationFailure(n);
    if (road == Road::kRestore) {
      restore->trigger();
    } else {
      modify->click();
    }
    uitest::DisarmAllocationFailure();

    const QString context = QStringLiteral("allocation %1").arg(n);
    const auto check = [&](bool ok, const char* what) {
      if (!ok) {
        QTest::qFail(qPrintable(context + QStringLiteral(": ") + U(what) + QStringLiteral("\n") +
                                editor.prompts.messages.join("|")),
                     __FILE__, __LINE__);
      }
      return ok;
    };
    // A message shown before memory ran out is followed by the one that says so: each must
    // tell the truth.
    check(!editor.prompts.messages.isEmpty(), "a message");
    const Bytes after = game.SaveOnDisk();
    const std::vector<std::filesystem::path>& made = game.files.Created();
    for (const QString& message : editor.prompts.messages) {
      const bool saysNotWritten = message.contains(U("存档没有修改"));
      if (after == before) {
        check(saysNotWritten, "the save is unchanged, so the message says it was not written");
        continue;
      }
      check(!saysNotWritten, "the save changed, so the message does not deny it");
      check(made.size() == 1 && game.files.Content(made[0]) == before,
            "the backup holds the old save");
      check(!made.empty() && message.contains(ui::PathToText(made[0].filename())),
            "the message names the backup");
      if (road == Road::kRestore) {
        check(after == SaveBytes(0x22), "the restored backup's bytes");
        check(message.contains(U(Game::kOldBackup)), "the message names the backup restored");
      }
    }
    // The state holds what it says it holds, and 修改 waits for a state that does.
    if (gamedata::Current(editor.state.status)) {
      check(editor.state.saveBytes == after, "the loaded bytes are the file's");
      check(editor.state.saveHex == codec::BytesToHexText(after), "the loaded text is the file's");
    }
    check(!editor.Get<QPushButton>("按钮_修改")->isEnabled() ||
              gamedata::Current(editor.state.status),
          "修改 is enabled only with a current save");
    return uitest::AllocationFailed();
  }

  static void EveryAllocation(Road road) {
    long n = 1;
    for (; n < 100000 && RunFailing(road, n); ++n) {
      if (QTest::currentTestFailed()) return;
    }
    qInfo("%ld allocations", n - 1);
    QVERIFY2(n > 1, "the road allocates");
    QVERIFY2(n < 100000, "the road ends");
  }

 private Q_SLOTS:
  // A handler ended by an exception other than running out of memory (here from a read of
  // the file system) leaves the window free for the next command.
  void aHandlerEndedByAnExceptionFreesTheWindow() {
    Game game;
    Editor editor;
    editor.state.files = &game.files;
    game.files.beforeRead = [](const std::filesystem::path&) { throw std::runtime_error("read"); };
    editor.prompts.answers.push_back(ui::PathToText(Game::kSave));
    bool thrown = false;
    try {
      editor.MenuItem("打开存档")->trigger();
    } catch (const std::runtime_error&) {
      thrown = true;
    }
    QVERIFY(thrown);

    game.files.beforeRead = nullptr;
    editor.MenuItem("关于")->trigger();
    QCOMPARE(editor.prompts.messages.size(), 1);
  }

  void everyAllocationOfAWrite() { EveryAllocation(Road::kWrite); }
  void everyAllocationOfAPartyWrite() {
    if (kUnderAddressSanitizer) QSKIP("the party table is too slow under AddressSanitizer");
    EveryAllocation(Road::kPartyWrite);
  }
  void everyAllocationOfARestore() { EveryAllocation(Road::kRestore); }

  // Another save opened while choices for the one open are unwritten (the money typed with 史进
  // on show, 林冲's level in the table), memory failing at every allocation of the open in turn
  // up to the refill of the item lists (Qt's own list code is not safe to leave by an exception):
  // whatever the open got to, no choice for the first save is ever written into the second, and
  // the first is written only while it is still the one open. The last allocations, those after
  // the save and its catalogue are read, each fail in turn; of the thousands before them, which
  // the game-data tests fail one by one, every seventh.
  void everyAllocationOfAnOpenWithChoicesUnwritten() {
    if (kUnderAddressSanitizer) QSKIP("the party table is too slow under AddressSanitizer");
    constexpr long kEveryOneOfTheLast = 1500;
    constexpr long kStride = 7;
    long before = 0;  // allocations of the open before its item lists are refilled
    for (long n = 0; n == 0 || n <= before;
         n += n == 0 || n >= before - kEveryOneOfTheLast ? 1 : kStride) {
      Game game;
      const std::filesystem::path other = "/game/Save/save2.sav";
      game.files.Put(other, SaveBytes(0x33));
      Editor editor;
      OpenWithShiJinOnShow(game, editor);
      editor.Get<QLineEdit>("编辑框_金钱")->setText(U("4242"));
      editor.MenuItem("队伍一览")->trigger();
      auto* party = editor.window.findChild<ui::PartyDialog*>();
      if (!party->Choices().SetNumber(std::vector<std::size_t>{5}, 1, 60)) qFatal("no choice");
      party->close();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      editor.prompts.answers.push_back(ui::PathToText(other));
      // The user lets the choices go for the other save.
      editor.prompts.discardAnswers.push_back(true);
      QAction* open = editor.MenuItem("打开存档");
      // The first run fails nothing and counts.
      const QMetaObject::Connection refill =
          QObject::connect(editor.Get<QComboBox>("组合框_武器")->model(),
                           &QAbstractItemModel::rowsAboutToBeRemoved, [&before, n] {
                             if (n == 0 && before == 0) before = uitest::AllocationsCounted();
                           });

      uitest::ArmAllocationFailure(n == 0 ? std::numeric_limits<long>::max() : n);
      open->trigger();
      uitest::DisarmAllocationFailure();
      QObject::disconnect(refill);

      QPushButton* modify = editor.Get<QPushButton>("按钮_修改");
      if (modify->isEnabled()) modify->click();
      if (game.files.Content(other) != SaveBytes(0x33)) {
        QFAIL(qPrintable(QStringLiteral("allocation %1: the other save was written").arg(n)));
      }
      if (editor.state.savePath == other && game.SaveOnDisk() != SaveBytes(0x11)) {
        QFAIL(qPrintable(QStringLiteral("allocation %1: the first save was written").arg(n)));
      }
    }
    qInfo("%ld allocations before the item lists are refilled", before);
    QVERIFY2(before > 1, "the open allocates before the lists are refilled");
  }

  // Short paths, one-letter folders above all: on Windows a path that fits in the folder's own
  // storage is joined in place, where running out of memory could leave the folder alone.
  void everyAllocationOfAStepThatFindsFiles() {
    testsupport::TempFolder temp;
    const testsupport::InFolder inTemp(temp.Path());
    WriteFile("a/save1.sav", SaveBytes(0x11));
    WriteFile("a/save1.sav.20250101-120000.bak", SaveBytes(0x22));
    const std::uint64_t saveSize = SaveBytes(0x11).size();

    testsupport::FakeFiles files;
    const Bytes catalogue = gamefixture::BuildCatalogue({.withHeader = true, .items = Items()});
    // Not at the save's path without its last 14 bytes, so found in the folder above.
    files.Put(codec::PathFromUtf8("/G/Save/save10.sav"), SaveBytes(0x11));
    files.Put(codec::PathFromUtf8("/G/Data/Goods.dab"), catalogue);
    const gamedata::VirtualStoreFolders store = {
        .protectedFolders = {codec::PathFromUtf8("/d/Program Files")},
        .store = codec::PathFromUtf8("/d/Users/me/AppData/Local/VirtualStore")};
    files.Put(codec::PathFromUtf8("/d/Users/me/AppData/Local/VirtualStore/d/Program Files/G/a.sav"),
              SaveBytes(0x11));

    const PathCase cases[] = {
        {"the backups of a save in a one-letter folder",
         [&] {
           return Names(gamedata::ListBackups(gamedata::SystemFiles(),
                                              codec::PathFromUtf8("a/save1.sav"), saveSize));
         }},
        {"the catalogue above a save in a one-letter folder",
         [&] {
           gamedata::EditorState state;
           state.files = &files;
           const gamedata::OpenSaveResult result =
               gamedata::OpenSave(state, codec::PathFromUtf8("/G/Save/save10.sav"));
           return codec::PathToUtf8(result.cataloguePath) + " " +
                  std::to_string(result.entries.size());
         }},
        {"the VirtualStore copy of a save",
         [&] {
           const auto copy = gamedata::VirtualStoreCopyOf(
               codec::PathFromUtf8("/d/Program Files/G/a.sav"), store, files);
           return copy ? codec::PathToUtf8(*copy) : std::string("none");
         }},
    };
    for (const PathCase& c : cases) {
      const std::string expected = c.find();
      for (long n = 1;; ++n) {
        std::optional<std::string> found;
        uitest::ArmAllocationFailure(n);
        try {
          found = c.find();
        } catch (const std::bad_alloc&) {
        }
        uitest::DisarmAllocationFailure();
        if (!uitest::AllocationFailed()) break;
        if (found && *found != expected) {
          // The first wrong answer of each step is reported; the next step is tried all the same.
          QTest::qFail(qPrintable(QStringLiteral("%1, allocation %2: %3 instead of %4")
                                      .arg(U(c.name))
                                      .arg(n)
                                      .arg(QString::fromStdString(*found),
                                           QString::fromStdString(expected))),
                       __FILE__, __LINE__);
          break;
        }
      }
    }
  }
};

QTEST_MAIN(OutOfMemoryTest)
#include "out_of_memory_test.moc"
