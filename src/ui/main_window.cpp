// The window's handlers: one at a time (RunAlone), each showing what it did; picking, following
// the game, 修改属性, writing, restoring. Opening is in main_window_open.cpp.

#include "ui/main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <new>
#include <optional>
#include <vector>

#include "gamedata/apply_changes.h"
#include "gamedata/backups.h"
#include "gamedata/change_report.h"
#include "gamedata/character.h"
#include "gamedata/reload.h"
#include "gamedata/save_comparison.h"
#include "gamedata/save_file.h"
#include "gamedata/virtual_store.h"
#include "ui/compare_dialog.h"
#include "ui/controls.h"
#include "ui/gbk_qt.h"
#include "ui/messages.h"
#include "ui/multi_line_label.h"
#include "ui/party_dialog.h"
#include "ui/save_list_dialog.h"
#include "ui/texts.h"

namespace ui {

void MainWindow::closeEvent(QCloseEvent* event) {
  if (handlerRunning_) {
    closeWhenDone_ = true;
    event->ignore();
    return;
  }
  // A slip of Esc or of the close button must not throw away what the user chose.
  if (!choices_.Empty() && !prompts_.AskToDiscardAndClose(this, DiscardChangesQuestion())) {
    event->ignore();
    return;
  }
  QMainWindow::closeEvent(event);
}

bool MainWindow::RunAlone(const std::function<void()>& handler) {
  if (handlerRunning_) return false;
  // The window is busy from here to the end of the handler, however it ends: an exception that
  // leaves this function leaves the window free for the next command, and the save followed.
  struct Busy {
    MainWindow& window;
    explicit Busy(MainWindow& busy) : window(busy) {
      window.handlerRunning_ = true;
      window.watcher_.SetBusy(true);
    }
    ~Busy() {
      window.writeDone_.reset();
      window.restoreDone_.reset();
      window.handlerRunning_ = false;
      window.watcher_.SetBusy(false);
    }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;
  };
  {
    const Busy busy(*this);
    RunHandler(handler);
  }
  if (closeWhenDone_) {
    closeWhenDone_ = false;
    close();
  }
  return true;
}

void MainWindow::RunHandler(const std::function<void()>& handler) {
  writeDone_.reset();
  restoreDone_.reset();
  // Once the handler's work is done, the table shows what it did to the choices, and the window
  // and the table what it allows now.
  const auto finish = [this] {
    handlerRunning_ = false;
    if (party_ != nullptr) party_->ShowChoices();
    ApplyAllowed();
  };
  try {
    handler();
    finish();
  } catch (const std::bad_alloc&) {
    // The game-data operations tell in their results how far they got with the file, also when
    // memory ran out; the write and restore handlers keep those results as soon as they have
    // them, so what is missing here was never reached and nothing was written. Of a save that
    // holds new bytes the window could not finish showing, nothing is shown or written until it
    // is opened again.
    const bool changed =
        (writeDone_ && writeDone_->SaveChanged()) || (restoreDone_ && restoreDone_->SaveChanged());
    if (changed) {
      // The save holds what was chosen: none of it is unwritten any more. What the window could
      // not finish showing is not the file: nothing is written until it is read again.
      choices_.Clear();
      ClearDisplay();
      state_.status = gamedata::Unread(state_.status);
    }
    ShowMessage(restoreDone_ ? OutOfMemoryMessage(*restoreDone_, restoreChosen_)
                : writeDone_ ? OutOfMemoryMessage(*writeDone_)
                             : OutOfMemoryMessage());
    finish();
  }
}

void MainWindow::OnCharacterPicked(int index) {
  if (!RunAlone([this, index] { ShowCharacter(index); })) {
    SelectEntry(*组合框_人物, characterIndex_);
  }
}

void MainWindow::ShowCharacter(int index) {
  // What was chosen for the character on show stays with it in the choices; the money stays the
  // party's.
  characterIndex_ = index;
  bool found = false;
  try {
    found = FindAndShow(index);
  } catch (const std::bad_alloc&) {
    // Half shown, the character before's values would be taken for this one's choices.
    ClearDisplay();
    throw;
  }
  if (found) {
    ShowOnShow();
    return;
  }
  ShowMessage(CharacterNotFoundMessage());
  ClearDisplay();
  透明标签_人物属性->setText(AttributeTemplate());
  透明标签_人物属性2->setText(AttributeTemplate2());
}

bool MainWindow::FindAndShow(int index) {
  const std::optional<gamedata::CharacterView> view =
      gamedata::FindListedCharacter(state_, static_cast<std::size_t>(index), pump_);
  if (!view) return false;
  ShowFound(*view);
  return true;
}

bool MainWindow::ShowFromParty(int index) {
  const std::optional<gamedata::CharacterView> view =
      gamedata::FindListedCharacter(state_, choices_.Members(), static_cast<std::size_t>(index));
  if (!view) return false;
  ShowFound(*view);
  ShowOnShow();
  return true;
}

// Never a message: the player is playing. The path label says what happened instead.
void MainWindow::FollowGame() {
  const gamedata::ReloadResult result = gamedata::ReloadSave(
      state_,
      characterIndex_ >= 0 ? std::optional(static_cast<std::size_t>(characterIndex_))
                           : std::nullopt,
      pump_);
  if (result.outcome == gamedata::ReloadOutcome::kUnchanged ||
      result.outcome == gamedata::ReloadOutcome::kNoSaveOpen) {
    return;
  }
  // The choices, which the user may change while the save is read, are laid over the new
  // content and shown from there.
  if (result.Loaded()) LoadChoices();
  if (result.view) {
    // A search being typed is no choice yet: it stays as typed, over the entry now selected.
    const std::array<ItemListBox*, 4>& items = itemBoxes_;
    std::array<std::optional<ItemListBox::Typing>, 4> typed;
    for (std::size_t item = 0; item < items.size(); ++item) typed[item] = items[item]->TypedText();
    ShowFound(*result.view);
    ShowOnShow();
    for (std::size_t item = 0; item < items.size(); ++item) {
      if (typed[item]) items[item]->ResumeTyping(*typed[item]);
    }
  } else if (result.outcome == gamedata::ReloadOutcome::kCharacterGone) {
    ClearDisplay();
  }
  // A refusal keeps what is shown; the state allows no write from it until a save is back.
  ShowSavePath(result.outcome);
}

void MainWindow::EditAttributes() {
  const std::optional<gamedata::Attributes> values =
      prompts_.AskAttributes(this, 组合框_人物->itemText(characterIndex_), Staged(),
                             gamedata::GameNickname(state_.recordHex), RecordBytes());
  if (values) ChooseAttributes(*values);
}

void MainWindow::WriteChanges() {
  const gamedata::PartyChanges changes = choices_.All();
  // Without a character on show and without the table, there is nothing the user sees to
  // write but the money, which belongs to no character.
  if (characterIndex_ < 0 && party_ == nullptr && choices_.NoCharacterChoices()) {
    ShowMessage(NoCharacterSelectedMessage());
    return;
  }
  // A write of another character than the one on show names each one it changes.
  bool others = false;
  for (std::size_t character = 0; character < changes.characters.size(); ++character) {
    gamedata::Changes chosen = changes.characters[character];
    chosen.moneyText.reset();
    others = others || (static_cast<int>(character) != characterIndex_ && !chosen.Empty());
  }
  // Told before the write, which reloads the save the old values are read from; the records are
  // found once for both.
  const gamedata::CharacterPlaces places = gamedata::ListedCharacterPlaces(state_.saveHex, pump_);
  const gamedata::PartyReport report = gamedata::ReportPartyChanges(state_, changes, places);
  writeDone_ = gamedata::ApplyPartyChanges(state_, changes, places, pump_);
  const gamedata::WriteResult& result = *writeDone_;
  // The file no longer holds what the game wrote, so the path label says no more of it, also
  // behind the message. A file left in doubt is read again, to show what it holds now.
  if (result.SaveTouched()) ShowSavePath();
  if (gamedata::InDoubt(state_.status)) watcher_.Recheck();
  // Windows lets only administrators write under Program Files: say so in words.
  const bool refusedThere = (result.outcome == gamedata::WriteOutcome::kOpenFailed ||
                             result.outcome == gamedata::WriteOutcome::kBackupFailed) &&
                            gamedata::InProtectedFolder(state_.savePath, state_.virtualStore);
  QString message = refusedThere ? ProtectedFolderMessage() : WriteResultMessage(result);
  if (others && result.character >= 0) {
    message = ForCharacter(static_cast<std::size_t>(result.character), message);
  }
  if (SaveReadAgain(result)) message = SaveBeingReadAgainMessage(false);
  if (result.Written()) {
    const auto entryText = [this](int entry) { return itemTexts_.value(entry); };
    if (others) {
      message += PartyChangeLines(report, entryText, result);
    } else {
      gamedata::ChangeReport onShow;
      if (!report.characters.empty()) onShow = report.characters.front().report;
      onShow.money = report.money;
      message += ChangeLines(onShow, entryText, result);
    }
  }
  ShowMessage(message);
  // A write that left the save as it was keeps every choice, to correct it and try again. A
  // write drops the choices it wrote (those made in the table while it ran stay) and the steps,
  // and keeps the character on show, read again from the written save, so the next change needs
  // no new pick; a save written that the state could not reload shows nothing and keeps no
  // choice.
  if (result.Written()) {
    choices_.Written(changes);
    LoadChoices();
  } else if (result.SaveChanged()) {
    choices_.Clear();
  }
  if (result.SaveChanged() && !(result.Written() && ShowFromParty(characterIndex_))) {
    ClearDisplay();
  }
}

void MainWindow::RestoreFromBackup() {
  const std::vector<gamedata::BackupFile> backups =
      gamedata::ListBackups(*state_.files, state_.savePath, state_.saveBytes.size());
  if (backups.empty()) {
    ShowMessage(NoBackupsMessage());
    return;
  }
  std::vector<BackupRow> rows = BackupRows(backups);
  // Each backup told against the save as the state holds it; one that cannot be read says why.
  const std::uint32_t money = gamedata::SaveMoney(state_.saveHex);
  for (std::size_t backup = 0; backup < backups.size(); ++backup) {
    const gamedata::SaveContent content =
        gamedata::ReadSaveFile(*state_.files, backups[backup].path, pump_);
    rows[backup].differs = content.reading == gamedata::SaveReading::kRead
                               ? DifferenceSummary(gamedata::CompareParties(
                                     choices_.Members(), money, content.party, content.money))
                               : SaveReadingText(content.reading);
  }
  const std::optional<std::size_t> chosen = prompts_.AskBackupToRestore(
      this, rows, [this, &backups](QWidget* dialog, std::size_t backup) {
        if (CompareDialog* compare = CompareWith(backups[backup].path, dialog)) compare->exec();
      });
  if (!chosen) return;
  restoreChosen_ = backups[*chosen].path;
  restoreDone_ = gamedata::RestoreBackup(state_, restoreChosen_, pump_);
  const gamedata::RestoreResult& result = *restoreDone_;
  if (result.SaveChanged()) ShowSavePath();
  ShowMessage(result.problem == gamedata::RestoreProblem::kNone && SaveReadAgain(result.write)
                  ? SaveBeingReadAgainMessage(true)
                  : RestoreResultMessage(result, restoreChosen_));
  // The save now holds other bytes: nothing shown from the old ones may be written back.
  if (result.SaveChanged()) {
    choices_.Clear();
    if (result.write.Written()) LoadChoices();
    ClearDisplay();
  }
}

bool MainWindow::SaveReadAgain(const gamedata::WriteResult& refused) {
  const bool changedOnDisk = refused.outcome == gamedata::WriteOutcome::kSaveChangedOnDisk ||
                             refused.outcome == gamedata::WriteOutcome::kSaveReplaced;
  if (!changedOnDisk || !watcher_.Watching()) return false;
  // The watcher may not have heard of the change yet: it looks now, so that the save is read
  // again as the message says, whatever it heard.
  watcher_.Recheck();
  return true;
}

QWidget* MainWindow::Topmost() {
  if (saves_ != nullptr) return saves_;
  if (party_ != nullptr) return party_;
  return this;
}

void MainWindow::ShowMessage(const QString& text) { prompts_.ShowMessage(Topmost(), text); }

}  // namespace ui
