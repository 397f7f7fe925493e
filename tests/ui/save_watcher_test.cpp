// SaveWatcher: what a game does to its save while the editor has it open, and what the editor
// does to it itself. The watcher hears through a WatchSystem the test drives, on the fake file
// system, so that nothing waits on the clock; one test on real files with the system's own
// notifications shows that they arrive.

#include "ui/save_watcher.h"

#include <QSignalSpy>
#include <QTest>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "driven_watch.h"
#include "gamedata/apply_changes.h"
#include "gamedata/character.h"
#include "gamedata/open_save.h"
#include "gamedata/reload.h"
#include "gamefixture/game_fixture.h"
#include "support/fake_files.h"
#include "support/game_writes.h"
#include "support/temp_folder.h"
#include "ui/gbk_qt.h"

namespace fs = std::filesystem;
using gamefixture::Bytes;

namespace {

// The save as the game writes it, with `money` in it.
Bytes SaveWith(std::uint32_t money) {
  return gamefixture::BuildSave(
      {.size = 2048, .money = money, .characters = {{301, {.name = "林冲", .level = 3}}}});
}

const fs::path kSave = "/game/Save/save1.sav";

QStringList Texts(const std::vector<fs::path>& paths) {
  QStringList texts;
  for (const fs::path& path : paths) texts << ui::PathToText(path);
  return texts;
}

}  // namespace

class SaveWatcherTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void init() {
    files_ = std::make_unique<testsupport::FakeFiles>();
    files_->Put(kSave, SaveWith(1));
    files_->Put("/game/Data/Goods.dab",
                gamefixture::BuildCatalogue({.items = gamefixture::NumberedItems(200)}));
    state_ = std::make_unique<gamedata::EditorState>();
    state_->files = files_.get();
    QVERIFY(gamedata::OpenSave(*state_, kSave).Succeeded());
    auto watch = std::make_unique<uitest::DrivenWatch>();
    watch_ = watch.get();
    watcher_ = std::make_unique<ui::SaveWatcher>(*state_, std::move(watch));
    watcher_->Watch(kSave);
    spy_ = std::make_unique<QSignalSpy>(watcher_.get(), &ui::SaveWatcher::saveChangedByOthers);
  }

  void cleanup() {
    spy_.reset();
    watcher_.reset();
    state_.reset();
    files_.reset();
  }

  // The save, its folder and the folder above, where the save's folder is renamed or made
  // again; a folder gone is stood in for by the closest one above that exists, and all is
  // watched again once it is back.
  void watchesTheSaveAndTheFoldersAboveIt() {
    QCOMPARE(watch_->watched, Texts({"/game/Save", "/game", kSave}));
    files_->Remove("/game/Save");
    watch_->Notify();
    QCOMPARE(watch_->watched, Texts({"/game"}));
    files_->Remove("/game");
    watch_->Notify();
    QCOMPARE(watch_->watched, Texts({"/"}));
    files_->Put(kSave, SaveWith(2));
    watch_->Notify();
    QCOMPARE(watch_->watched, Texts({"/game/Save", "/game", kSave}));
  }

  // The folder's other saves are watched, each regular file named *.sav in any case, since a
  // game writing one in place tells the folder nothing; every change in the folder is told once
  // it has settled, whether or not the open save changed, and after busy ends.
  void folderChangesAreTold() {
    files_->Put("/game/Save/save2.sav", SaveWith(5));
    files_->Put("/game/Save/SAVE3.SAV", SaveWith(5));
    files_->Put("/game/Save/notes.txt", SaveWith(5));
    files_->PutFolder("/game/Save/save4.sav");
    files_->PutLink("/game/Save/save5.sav", kSave);
    QSignalSpy folder(watcher_.get(), &ui::SaveWatcher::folderChanged);

    watch_->Notify();

    // Named as the watcher names them, the folder joined to each name it lists (on Windows with
    // the system's separator), in any order.
    QStringList watched = watch_->watched;
    watched.sort();
    QStringList expected =
        Texts({"/game", "/game/Save", kSave, fs::path("/game/Save") / "save2.sav",
               fs::path("/game/Save") / "SAVE3.SAV"});
    expected.sort();
    QCOMPARE(watched, expected);
    QCOMPARE(folder.count(), 0);
    watch_->RunOut();
    QCOMPARE(folder.count(), 1);
    QCOMPARE(spy_->count(), 0);
    watcher_->SetBusy(true);
    watch_->Tell();
    QCOMPARE(folder.count(), 1);
    watcher_->SetBusy(false);
    watch_->RunOut();
    QCOMPARE(folder.count(), 2);
  }

  // Each time the game writes, in place or through a new file, and the editor has loaded what
  // it wrote before, it is told again once the change has settled.
  void gameWritesAreTold() {
    files_->Put(kSave, SaveWith(2));
    watch_->Notify();
    QCOMPARE(spy_->count(), 0);
    watch_->RunOut();
    QCOMPARE(spy_->count(), 1);
    Follow();
    files_->Replace(kSave, SaveWith(3));
    watch_->Notify();
    watch_->RunOut();
    QCOMPARE(spy_->count(), 2);
  }

  // Every notification starts the settle time again: a burst of writes is told once.
  void quickWritesAreToldOnce() {
    for (std::uint32_t money = 2; money < 7; ++money) {
      files_->Put(kSave, SaveWith(money));
      watch_->Notify();
      QVERIFY(watch_->timerRunning);
    }
    watch_->RunOut();
    watch_->RunOut();
    QCOMPARE(spy_->count(), 1);
  }

  // A change while a handler runs is told once it has finished.
  void heldWhileBusy() {
    watcher_->SetBusy(true);
    files_->Put(kSave, SaveWith(2));
    watch_->Notify();
    watch_->RunOut();
    QCOMPARE(spy_->count(), 0);
    watcher_->SetBusy(false);
    QVERIFY(watch_->timerRunning);
    watch_->RunOut();
    QCOMPARE(spy_->count(), 1);
  }

  // The editor's own write, backup and all, is not the game's; the game's next one is.
  void ownWriteIsNotTold() {
    QVERIFY(gamedata::FindCharacter(*state_, gamefixture::Gbk("林冲")).has_value());
    watcher_->SetBusy(true);
    QVERIFY(gamedata::ApplyChanges(*state_, {.moneyText = "42"}).Written());
    watch_->Notify();
    watcher_->SetBusy(false);
    watch_->RunOut();
    QCOMPARE(spy_->count(), 0);
    files_->Put(kSave, SaveWith(2));
    watch_->Notify();
    watch_->RunOut();
    QCOMPARE(spy_->count(), 1);
  }

  // Gone is told, and so is the file back at the path.
  void goneAndBack() {
    files_->Remove(kSave);
    watch_->Notify();
    watch_->RunOut();
    QCOMPARE(spy_->count(), 1);
    QCOMPARE(gamedata::ReloadSave(*state_, std::nullopt).outcome,
             gamedata::ReloadOutcome::kSaveGone);
    files_->Put(kSave, SaveWith(2));
    watch_->Notify();
    watch_->RunOut();
    QCOMPARE(spy_->count(), 2);
  }

  // A change noticed and not yet settled is forgotten; nothing is watched any more.
  void stoppedTellsNothing() {
    files_->Put(kSave, SaveWith(2));
    watch_->Notify();
    watcher_->Stop();
    QVERIFY(!watch_->timerRunning);
    QVERIFY(watch_->watched.isEmpty());
    watch_->Notify();
    watch_->RunOut();
    QCOMPARE(spy_->count(), 0);
    QVERIFY(!watcher_->Watching());
  }

  // A look asked for while watching is a settle time from now; while watching nothing, none.
  void recheck() {
    watcher_->Recheck();
    QVERIFY(watch_->timerRunning);
    watch_->RunOut();
    QCOMPARE(spy_->count(), 0);
    files_->Put(kSave, SaveWith(2));
    watcher_->Recheck();
    watch_->RunOut();
    QCOMPARE(spy_->count(), 1);
    watcher_->Stop();
    watcher_->Recheck();
    QVERIFY(!watch_->timerRunning);
  }

  // The system's own notifications arrive for real files: a write in place and a file renamed
  // over the save are told. The limits are those of QTRY, ample on a loaded machine.
  void systemNotificationsArrive() {
    testsupport::TempFolder temp;
    const auto folder = gamefixture::WriteGameFolder(
        temp.Path() / "game", SaveWith(1),
        gamefixture::BuildCatalogue({.items = gamefixture::NumberedItems(200)}));
    QVERIFY(folder.has_value());
    gamedata::EditorState state;
    QVERIFY(gamedata::OpenSave(state, folder->save).Succeeded());
    ui::SaveWatcher watcher(state, ui::MakeSystemWatch(std::chrono::milliseconds(50)));
    watcher.Watch(folder->save);
    QSignalSpy spy(&watcher, &ui::SaveWatcher::saveChangedByOthers);

    testsupport::WriteInPlace(folder->save, SaveWith(2));
    QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 1, 20000);
    QCOMPARE(gamedata::ReloadSave(state, std::nullopt).outcome, gamedata::ReloadOutcome::kReloaded);
    testsupport::ReplaceByRename(folder->save, SaveWith(3));
    QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 2, 20000);
  }

 private:
  // What the window does when told: loads the save again.
  void Follow() {
    QCOMPARE(gamedata::ReloadSave(*state_, std::nullopt).outcome,
             gamedata::ReloadOutcome::kReloaded);
  }

  std::unique_ptr<testsupport::FakeFiles> files_;
  std::unique_ptr<gamedata::EditorState> state_;
  uitest::DrivenWatch* watch_ = nullptr;
  std::unique_ptr<ui::SaveWatcher> watcher_;
  std::unique_ptr<QSignalSpy> spy_;
};

QTEST_GUILESS_MAIN(SaveWatcherTest)
#include "save_watcher_test.moc"
