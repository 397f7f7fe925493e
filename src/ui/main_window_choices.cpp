// The choices of every character and the money, which the main window and the party table share
// (gamedata::PartyChoices, the one place they live): the window's controls write into them the
// moment the user changes them, and the window draws what it shows of them from there.

#include <QPushButton>

#include "gamedata/allowed.h"
#include "gamedata/party.h"
#include "ui/character_marks.h"
#include "ui/controls.h"
#include "ui/gbk_qt.h"
#include "ui/main_window.h"
#include "ui/party_dialog.h"
#include "ui/save_list_dialog.h"
#include "ui/texts.h"

namespace ui {

void MainWindow::ChooseItem(std::size_t item, int entry) {
  if (drawing_ || characterIndex_ < 0) return;
  const auto character = static_cast<std::size_t>(characterIndex_);
  gamedata::Changes changes = choices_.For(character);
  changes.itemSelections[item] = entry;
  choices_.Keep(character, changes);
  ShowOnShow();
  if (party_ != nullptr) party_->ShowChoices();
}

void MainWindow::ChooseMoney(const QString& text) {
  if (!drawing_) choices_.SetMoney(ToGbk(text));
}

void MainWindow::ChooseAttributes(const gamedata::Attributes& values) {
  if (characterIndex_ < 0) return;
  const auto character = static_cast<std::size_t>(characterIndex_);
  gamedata::Changes changes = choices_.For(character);
  changes.attributes = gamedata::AttributeChangesSince(shown_.attributes, values);
  choices_.Keep(character, changes);
  ShowOnShow();
  if (party_ != nullptr) party_->ShowChoices();
}

gamedata::Attributes MainWindow::Staged() const {
  if (characterIndex_ < 0) return shown_.attributes;
  return gamedata::WithChanges(shown_, choices_.For(static_cast<std::size_t>(characterIndex_)))
      .attributes;
}

void MainWindow::ShowOnShow() {
  if (characterIndex_ < 0) return;
  gamedata::Changes changes = choices_.For(static_cast<std::size_t>(characterIndex_));
  changes.moneyText = choices_.MoneyOnShow();
  ShowChanges(changes);
}

void MainWindow::LoadChoices() {
  const gamedata::Party party = gamedata::ReadParty(state_.saveHex, pump_);
  std::array<gamedata::ShownValues, gamedata::kPartySize> shown{};
  for (std::size_t character = 0; character < party.size(); ++character) {
    if (!party[character].present) continue;
    shown[character] =
        ShownOnScreen(party[character].view, static_cast<std::size_t>(itemTexts_.size()),
                      party[character].recordBytes);
  }
  choices_.SetSave(party, shown, gamedata::SaveMoney(state_.saveHex));
  // The party was read with the save, in the same pass that finds who is in it.
  MarkCharactersInSave(*组合框_人物, choices_.Members());
  if (party_ != nullptr) party_->ShowChoices();
}

void MainWindow::ShowParty() {
  auto* dialog = new PartyDialog(choices_, itemTexts_, itemSearchTexts_, prompts_, this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  connect(dialog, &PartyDialog::choicesChanged, this, [this] { ShowOnShow(); });
  connect(dialog, &PartyDialog::writeAsked, this, [this] { RunAlone([this] { WriteChanges(); }); });
  // Closed, the table is no longer open, though Qt deletes it only later: 队伍一览 is there again.
  connect(dialog, &QDialog::finished, this, [this] {
    party_ = nullptr;
    ApplyAllowed();
  });
  party_ = dialog;
  // Modal to this window only, and returning at once: the game is followed meanwhile.
  dialog->open();
  dialog->activateWindow();
}

gamedata::Allowed MainWindow::AllowedNow() const {
  return gamedata::AllowedNow(state_.status, {.busy = handlerRunning_,
                                              .characterOnShow = characterIndex_ >= 0,
                                              .tableOpen = party_ != nullptr,
                                              .listOpen = saves_ != nullptr});
}

void MainWindow::ApplyAllowed() {
  const gamedata::Allowed allowed = AllowedNow();
  按钮_修改->setEnabled(allowed.write);
  restoreAction_->setEnabled(allowed.restore);
  attributeAction_->setEnabled(allowed.attributes);
  partyAction_->setEnabled(allowed.party);
  savesAction_->setEnabled(allowed.saves);
  组合框_人物->setEnabled(allowed.pick);
  if (party_ != nullptr) {
    party_->Allow(allowed.write, allowed.tableEdits ? QString() : TableReadOnlyTip(state_.status));
  }
}

}  // namespace ui
