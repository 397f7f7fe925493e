// The choices of every character, which the main window and the party table share: kept from
// the controls of the character on show, laid over the save as it is read, and shown again.

#include <QPushButton>

#include "gamedata/party.h"
#include "ui/controls.h"
#include "ui/gbk_qt.h"
#include "ui/main_window.h"
#include "ui/party_dialog.h"
#include "ui/texts.h"

namespace ui {

gamedata::Changes MainWindow::ChoicesOnShow() const {
  if (characterIndex_ < 0) return {};
  std::array<int, 4> selections{};
  for (std::size_t item = 0; item < selections.size(); ++item) {
    selections[item] = itemBoxes_[item]->currentIndex();
  }
  return gamedata::ChangesSince(shown_, selections, shown_.moneyText, staged_);
}

std::optional<std::string> MainWindow::MoneyChoice() const {
  if (characterIndex_ < 0) return std::nullopt;
  std::string money = ToGbk(编辑框_金钱->text());
  if (money == shown_.moneyText) return std::nullopt;
  return money;
}

gamedata::PartyChanges MainWindow::UnwrittenChanges() const {
  gamedata::PartyChanges changes = choices_.All(MoneyChoice());
  if (characterIndex_ >= 0) {
    changes.characters[static_cast<std::size_t>(characterIndex_)] = ChoicesOnShow();
  }
  return changes;
}

void MainWindow::KeepChoicesOnShow() {
  if (characterIndex_ >= 0)
    choices_.Keep(static_cast<std::size_t>(characterIndex_), ChoicesOnShow());
}

void MainWindow::ShowChoices(std::optional<std::string> money) {
  if (characterIndex_ < 0) return;
  gamedata::Changes changes = choices_.For(static_cast<std::size_t>(characterIndex_));
  changes.moneyText = std::move(money);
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
  choices_.SetSave(party, shown);
  if (party_ != nullptr) party_->ShowChoices();
}

void MainWindow::ShowParty() {
  // The table shows the choices of the character on show too, as its controls hold them.
  KeepChoicesOnShow();
  auto* dialog = new PartyDialog(choices_, itemTexts_, itemSearchTexts_, prompts_, this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  connect(dialog, &PartyDialog::choicesChanged, this, [this] { ShowChoices(MoneyChoice()); });
  connect(dialog, &PartyDialog::writeAsked, this, [this] { RunAlone([this] { WriteChanges(); }); });
  party_ = dialog;
  dialog->SetWritable(按钮_修改->isEnabled());
  // Modal to this window only, and returning at once: the game is followed meanwhile.
  dialog->open();
  dialog->activateWindow();
}

}  // namespace ui
