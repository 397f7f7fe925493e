// What the window shows of the open save and the character on show. The handlers that change it
// are in main_window.cpp.

#include <QAction>
#include <QPushButton>

#include "gamedata/apply_changes.h"
#include "gamedata/character.h"
#include "ui/controls.h"
#include "ui/gbk_qt.h"
#include "ui/main_window.h"
#include "ui/multi_line_label.h"
#include "ui/party_dialog.h"
#include "ui/texts.h"

namespace ui {

void MainWindow::ShowFound(const gamedata::CharacterView& view) {
  const Drawing drawing(*this);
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
}

void MainWindow::ShowChanges(const gamedata::Changes& changes) {
  const Drawing drawing(*this);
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
  ShowAttributes();
}

void MainWindow::ShowAttributes() {
  const std::size_t recordBytes = RecordBytes();
  const gamedata::Attributes staged = Staged();
  透明标签_人物属性->setText(AttributeText(staged, recordBytes));
  透明标签_人物属性2->setText(AttributeText2(staged, recordBytes));
  const QString absent = AbsentFieldsTip(recordBytes);
  透明标签_人物属性->setToolTip(absent);
  透明标签_人物属性2->setToolTip(absent);
  const gamedata::AttributeChanges changes =
      gamedata::AttributeChangesSince(shown_.attributes, staged);
  透明标签_人物属性->SetMarkedLines(StagedLines(changes, 0));
  透明标签_人物属性2->SetMarkedLines(StagedLines(changes, 1));
}

std::size_t MainWindow::RecordBytes() const {
  return characterIndex_ >= 0 ? state_.recordHex.size() / 2 : gamedata::kRecordBytes;
}

void MainWindow::ClearDisplay() {
  const Drawing drawing(*this);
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
}

}  // namespace ui
