// SaveWatcher on real files in a temporary folder: what a game does to its save while the
// editor has it open, and what the editor does to it itself.

#include "ui/save_watcher.h"

#include <QSignalSpy>
#include <QTest>
#include <filesystem>
#include <memory>
#include <optional>

#include "codec/chinese_text.h"
#include "gamedata/apply_changes.h"
#include "gamedata/character.h"
#include "gamedata/open_save.h"
#include "gamedata/reload.h"
#include "gamefixture/game_fixture.h"
#include "support/game_writes.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;
using gamefixture::Bytes;
using testsupport::ReplaceByRename;
using testsupport::WriteInPlace;

namespace {

constexpr std::chrono::milliseconds kSettle{100};

// The save as the game writes it, with `money` in it.
Bytes SaveWith(std::uint32_t money) {
  return gamefixture::BuildSave(
      {.size = 2048, .money = money, .characters = {{301, {.name = "林冲", .level = 3}}}});
}

// Time enough for a change to settle several times over: for what must not be told.
void LetSettle() { QTest::qWait(static_cast<int>(5 * kSettle.count())); }

}  // namespace

class SaveWatcherTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void init() {
    temp_ = std::make_unique<testsupport::TempFolder>();
    const auto folder = gamefixture::WriteGameFolder(
        temp_->Path() / "game", SaveWith(1),
        gamefixture::BuildCatalogue({.items = gamefixture::NumberedItems(200)}));
    QVERIFY(folder.has_value());
    save_ = folder->save;
    state_ = std::make_unique<gamedata::EditorState>();
    QVERIFY(gamedata::OpenSave(*state_, save_).Succeeded());
    WatchWith(kSettle);
  }

  void cleanup() {
    spy_.reset();
    watcher_.reset();
    state_.reset();
    temp_.reset();
  }

  // Each time the game writes, and the editor has loaded what it wrote before, it is told again.
  void writtenInPlace() {
    WriteInPlace(save_, SaveWith(2));
    QTRY_COMPARE(spy_->count(), 1);
    Follow();
    WriteInPlace(save_, SaveWith(3));
    QTRY_COMPARE(spy_->count(), 2);
  }

  // The file renamed over the save is watched in its turn, also when the file it replaced lives
  // on under another name.
  void replacedByRename() {
    fs::create_hard_link(save_, temp_->Path() / "game" / "Save" / "old.sav");
    ReplaceByRename(save_, SaveWith(2));
    QTRY_COMPARE(spy_->count(), 1);
    Follow();
    WriteInPlace(save_, SaveWith(3));
    QTRY_COMPARE(spy_->count(), 2);
    Follow();
    ReplaceByRename(save_, SaveWith(4));
    QTRY_COMPARE(spy_->count(), 3);
  }

  void quickWritesAreToldOnce() {
    WatchWith(3 * kSettle);
    for (std::uint32_t money = 2; money < 7; ++money) {
      WriteInPlace(save_, SaveWith(money));
      QTest::qWait(10);
    }
    QTRY_COMPARE(spy_->count(), 1);
    QTest::qWait(static_cast<int>(2 * 3 * kSettle.count()));
    QCOMPARE(spy_->count(), 1);
  }

  // A change while a handler runs is told once it has finished.
  void heldWhileBusy() {
    watcher_->SetBusy(true);
    WriteInPlace(save_, SaveWith(2));
    LetSettle();
    QCOMPARE(spy_->count(), 0);
    watcher_->SetBusy(false);
    QTRY_COMPARE(spy_->count(), 1);
  }

  // The editor's own write, backup and all, is not the game's; the game's next one is.
  void ownWriteIsNotTold() {
    QVERIFY(gamedata::FindCharacter(*state_, gamefixture::Gbk("林冲")).has_value());
    watcher_->SetBusy(true);
    QVERIFY(gamedata::ApplyChanges(*state_, {.moneyText = "42"}).Written());
    watcher_->SetBusy(false);
    LetSettle();
    QCOMPARE(spy_->count(), 0);
    WriteInPlace(save_, SaveWith(2));
    QTRY_COMPARE(spy_->count(), 1);
  }

  // Gone is told, and so is the file back at the path, which is then watched again.
  void goneAndBack() {
    fs::remove(save_);
    QTRY_COMPARE(spy_->count(), 1);
    QCOMPARE(gamedata::ReloadSave(*state_, std::nullopt).outcome,
             gamedata::ReloadOutcome::kSaveGone);
    testsupport::WriteCut(save_, SaveWith(2));
    QTRY_COMPARE(spy_->count(), 2);
    Follow();
    WriteInPlace(save_, SaveWith(3));
    QTRY_COMPARE(spy_->count(), 3);
  }

  // Also a change noticed and not yet settled.
  void stoppedTellsNothing() {
    WatchWith(10 * kSettle);
    WriteInPlace(save_, SaveWith(2));
    QTest::qWait(static_cast<int>(2 * kSettle.count()));
    watcher_->Stop();
    QTest::qWait(static_cast<int>(2 * 10 * kSettle.count()));
    QCOMPARE(spy_->count(), 0);
  }

 private:
  // A new watcher of the save, waiting `settle` for a change to settle.
  void WatchWith(std::chrono::milliseconds settle) {
    spy_.reset();
    watcher_ = std::make_unique<ui::SaveWatcher>(*state_, settle);
    watcher_->Watch(save_);
    spy_ = std::make_unique<QSignalSpy>(watcher_.get(), &ui::SaveWatcher::saveChangedByOthers);
  }

  // What the window does when told: loads the save again.
  void Follow() {
    QCOMPARE(gamedata::ReloadSave(*state_, std::nullopt).outcome,
             gamedata::ReloadOutcome::kReloaded);
  }

  std::unique_ptr<testsupport::TempFolder> temp_;
  fs::path save_;
  std::unique_ptr<gamedata::EditorState> state_;
  std::unique_ptr<ui::SaveWatcher> watcher_;
  std::unique_ptr<QSignalSpy> spy_;
};

QTEST_GUILESS_MAIN(SaveWatcherTest)
#include "save_watcher_test.moc"
