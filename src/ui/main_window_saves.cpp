// 存档一览: the saves of the open save's folder, opening one of them, comparing one with the open
// save and taking its values.

#include <algorithm>

#include "gamedata/save_comparison.h"
#include "gamedata/save_file.h"
#include "gamedata/save_list.h"
#include "ui/compare_dialog.h"
#include "ui/gbk_qt.h"
#include "ui/main_window.h"
#include "ui/messages.h"
#include "ui/party_dialog.h"
#include "ui/save_list_dialog.h"
#include "ui/texts.h"

namespace ui {

void MainWindow::ShowSaves() {
  auto* dialog = new SaveListDialog(this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  connect(dialog, &SaveListDialog::openAsked, this, &MainWindow::OpenFromList);
  connect(dialog, &SaveListDialog::compareAsked, this, [this](const std::filesystem::path& path) {
    RunAlone([this, &path] {
      // Modal to the list only, and returning at once: the game is followed meanwhile.
      if (CompareDialog* compare = CompareWith(path, saves_)) {
        compare->open();
        compare->activateWindow();
      }
    });
  });
  // Closed, the list is no longer open for what the window allows, though deleted only later.
  connect(dialog, &QDialog::finished, this, [this] {
    saves_ = nullptr;
    ApplyAllowed();
  });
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

void MainWindow::FollowFolder() {
  const gamedata::SaveList before = folderSaves_;
  ListSaves();
  std::optional<std::filesystem::path> note = savedElsewhere_;
  const std::optional<std::size_t> newest = folderSaves_.Newest();
  if (const std::optional<std::size_t> saved = gamedata::SavedElsewhere(before, folderSaves_)) {
    note = folderSaves_.rows[*saved].name;
  } else if (newest && folderSaves_.rows[*newest].open) {
    note.reset();
  }
  const auto listed = [this](const std::filesystem::path& name) {
    return std::any_of(folderSaves_.rows.begin(), folderSaves_.rows.end(),
                       [&name](const gamedata::SaveRow& row) { return row.name == name; });
  };
  if (note && !listed(*note)) note.reset();
  if (note == savedElsewhere_) return;
  savedElsewhere_ = note;
  ShowSavePath(pathOutcome_);
}

void MainWindow::OpenFromList(const std::filesystem::path& path) {
  RunAlone([this, &path] {
    if (!ChoicesMayGoFor(path)) return;
    // Of a VirtualStore copy, the game's own file of that name is opened, as 打开存档 would open
    // it: the road asks again which of the two to open.
    const bool copyOpen = !openedAs_.empty() && openedAs_ != state_.savePath;
    OpenSaveAt(PathToText(copyOpen ? openedAs_.parent_path() / path.filename() : path));
  });
}

CompareDialog* MainWindow::CompareWith(const std::filesystem::path& path, QWidget* above) {
  const QString name = PathToText(path.filename());
  const gamedata::SaveContent other = gamedata::ReadSaveFile(*state_.files, path, pump_);
  if (other.reading != gamedata::SaveReading::kRead) {
    ShowMessage(NotComparedMessage(name, other.reading));
    return nullptr;
  }
  // The open save as the state holds it, its party as the choices were last laid over.
  const gamedata::SaveComparison comparison = gamedata::CompareParties(
      choices_.Members(), gamedata::SaveMoney(state_.saveHex), other.party, other.money);
  const auto entryText = [this](int entry) { return itemTexts_.value(entry); };
  auto* dialog =
      new CompareDialog(ComparisonHeading(name, PathToText(state_.savePath.filename())),
                        ComparisonRows(comparison, entryText, name),
                        AllowedNow().tableEdits ? QString() : TableReadOnlyTip(state_.status),
                        above != nullptr ? above : this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  connect(dialog, &CompareDialog::taken, this,
          [this, party = other.party, money = other.money](
              bool takeMoney, const std::vector<std::size_t>& characters) {
            const auto take = [&] {
              TakeChosen(party, takeMoney ? std::optional(money) : std::nullopt, characters);
            };
            // Within the handler that asked for it (恢复备份's, whose dialog it is over), the
            // choices change at once, as an edit does.
            if (!RunAlone(take)) take();
          });
  return dialog;
}

void MainWindow::TakeChosen(const gamedata::Party& other, std::optional<std::uint32_t> money,
                            const std::vector<std::size_t>& characters) {
  // Choices like any other: shown in blue, written by 修改, never here.
  choices_.TakeFrom(other, characters, static_cast<std::size_t>(itemTexts_.size()));
  if (money) choices_.TakeMoney(*money);
  ShowOnShow();
  if (party_ != nullptr) party_->ShowChoices();
}

}  // namespace ui
