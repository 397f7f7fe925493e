// What the window shows of the open save and the character on show, and which commands it
// allows meanwhile. The handlers that change it are in main_window.cpp.

#include <QAction>
#include <QPushButton>

#include "gamedata/apply_changes.h"
#include "gamedata/character.h"
#include "ui/character_marks.h"
#include "ui/controls.h"
#include "ui/gbk_qt.h"
#include "ui/main_window.h"
#include "ui/multi_line_label.h"
#include "ui/party_dialog.h"
#include "ui/texts.h"

namespace ui {

// After a write that left the file in doubt, or a reload that found no save to read, the state
// no longer holds the file it names: nothing may be written to it until it is read again. Whenever
// it does hold it, the save may have just been loaded or rewritten.
void MainWindow::EnableForCurrentSave(bool markCharacters) {
  // A restore also ends the doubt of a write of the editor's own; a change of the user's never
  // goes onto a save in doubt.
  按钮_修改->setEnabled(state_.saveHexCurrent && !state_.ownWriteInDoubt);
  restoreAction_->setEnabled(state_.saveHexCurrent);
  组合框_人物->setEnabled(state_.saveHexCurrent);
  if (state_.saveHexCurrent && markCharacters) {
    // The party was read with the save, in the same pass that finds who is in it.
    MarkCharactersInSave(*组合框_人物, choices_.Members());
  }
}

void MainWindow::EnableCharacterCommands() {
  attributeAction_->setEnabled(characterIndex_ >= 0 && state_.saveHexCurrent);
  partyAction_->setEnabled(restoreAction_->isEnabled());
  if (party_ != nullptr) party_->SetWritable(按钮_修改->isEnabled());
}

void MainWindow::ShowFound(const gamedata::CharacterView& view) {
  // The equipment is shown only: a number beyond the list is shown as that number, greyed,
  // never as the list's last entry.
  for (std::size_t slot = 0; slot < gamedata::kFirstItemSlot; ++slot) {
    ListBox& list = *itemLists_[slot];
    const unsigned number = view.slotItemNumbers[slot];
    const bool listed = number <= static_cast<unsigned>(list.count());
    // Set before the selection: a list losing its placeholder selects its first entry.
    list.setPlaceholderText(listed ? QString() : ItemNotInListText(number));
    list.setToolTip(listed ? QString() : ItemNotInListText(number));
    SelectEntry(list, listed ? static_cast<int>(number) - 1 : -1);
  }
  const std::size_t recordBytes = RecordBytes();
  shown_ = ShownOnScreen(view, static_cast<std::size_t>(组合框1->count()), recordBytes);
  const std::array<ItemListBox*, 4>& items = itemBoxes_;
  for (std::size_t item = 0; item < items.size(); ++item) {
    const bool held = gamedata::SlotInRecord(gamedata::kFirstItemSlot + item, recordBytes);
    items[item]->setEnabled(held);
    items[item]->setToolTip(held ? QString() : AbsentSlotTip());
  }
  ShowChanges({});
}

void MainWindow::ShowChanges(const gamedata::Changes& changes) {
  const gamedata::ShownValues display = gamedata::WithChanges(shown_, changes);
  编辑框_金钱->ShowText(FromGbk(display.moneyText));
  const std::array<ItemListBox*, 4>& items = itemBoxes_;
  for (std::size_t item = 0; item < items.size(); ++item) {
    SelectEntry(*items[item], display.itemSelections[item]);
    // A slot that selects no entry but holds an item: its number is beyond the list.
    const unsigned number = display.itemNumbers[item];
    items[item]->SetUnlistedText(
        display.itemSelections[item] < 0 && number != 0 ? ItemNotInListText(number) : QString());
  }
  staged_ = display.attributes;
  ShowAttributes();
}

void MainWindow::ShowAttributes() {
  const std::size_t recordBytes = RecordBytes();
  透明标签_人物属性->setText(AttributeText(staged_, recordBytes));
  透明标签_人物属性2->setText(AttributeText2(staged_, recordBytes));
  const QString absent = AbsentFieldsTip(recordBytes);
  透明标签_人物属性->setToolTip(absent);
  透明标签_人物属性2->setToolTip(absent);
  const gamedata::AttributeChanges staged =
      gamedata::AttributeChangesSince(shown_.attributes, staged_);
  透明标签_人物属性->SetMarkedLines(StagedLines(staged, 0));
  透明标签_人物属性2->SetMarkedLines(StagedLines(staged, 1));
}

std::size_t MainWindow::RecordBytes() const {
  return characterIndex_ >= 0 ? state_.recordHex.size() / 2 : gamedata::kRecordBytes;
}

void MainWindow::ClearDisplay() {
  编辑框_金钱->clear();
  for (MultiLineLabel* label : {透明标签_人物属性, 透明标签_人物属性2}) {
    label->clear();
    label->SetMarkedLines({});
    label->setToolTip({});
  }
  characterIndex_ = -1;
  组合框_人物->setCurrentIndex(-1);
  for (std::size_t slot = 0; slot < gamedata::kFirstItemSlot; ++slot) {
    itemLists_[slot]->setPlaceholderText({});
    itemLists_[slot]->setToolTip({});
  }
  for (ListBox* list : itemLists_) list->setCurrentIndex(-1);
  for (ItemListBox* list : itemBoxes_) {
    list->SetUnlistedText({});
    list->setEnabled(true);
    list->setToolTip({});
  }
  shown_ = {};
  staged_ = {};
}

}  // namespace ui
