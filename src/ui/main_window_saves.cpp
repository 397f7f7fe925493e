// 存档一览: the saves of the open save's folder, opening one of them.

#include "gamedata/save_list.h"
#include "ui/gbk_qt.h"
#include "ui/main_window.h"
#include "ui/messages.h"
#include "ui/save_list_dialog.h"

namespace ui {

void MainWindow::ShowSaves() {
  auto* dialog = new SaveListDialog(this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  connect(dialog, &SaveListDialog::openAsked, this, &MainWindow::OpenFromList);
  saves_ = dialog;
  ListSaves();
  // Modal to this window only, and returning at once: the game is followed meanwhile.
  dialog->open();
  dialog->activateWindow();
}

void MainWindow::ListSaves() {
  // What was read of another folder's saves says nothing of this one's.
  if (listedFolder_ != state_.savePath.parent_path()) folderSaves_ = {};
  listedFolder_ = state_.savePath.parent_path();
  folderSaves_ = gamedata::ListSaves(*state_.files, state_.savePath, folderSaves_, pump_);
  if (saves_ != nullptr) saves_->ShowList(folderSaves_);
}

void MainWindow::OpenFromList(const std::filesystem::path& path) {
  RunAlone([this, &path] {
    // A slip of Return must not throw away what the user chose, as closing must not.
    if (!choices_.Empty() &&
        !prompts_.AskToDiscardAndOpen(saves_ != nullptr ? static_cast<QWidget*>(saves_) : this,
                                      DiscardChangesAndOpenQuestion(PathToText(path.filename())))) {
      return;
    }
    // Of a VirtualStore copy, the game's own file of that name is opened, as 打开存档 would open
    // it: the road asks again which of the two to open.
    const bool copyOpen = !openedAs_.empty() && openedAs_ != state_.savePath;
    OpenSaveAt(PathToText(copyOpen ? openedAs_.parent_path() / path.filename() : path));
    ListSaves();
  });
}

}  // namespace ui
