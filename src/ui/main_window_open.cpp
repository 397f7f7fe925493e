// Opening a save: from the menu's dialog, a file dropped on the window, the command line; the
// one road they all take (OpenSaveAt), and the item lists it fills.

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <new>
#include <optional>

#include "gamedata/open_save.h"
#include "gamedata/virtual_store.h"
#include "ui/controls.h"
#include "ui/gbk_qt.h"
#include "ui/main_window.h"
#include "ui/messages.h"
#include "ui/texts.h"

namespace ui {
namespace {

// The path of a drop that opens a save: exactly one local file named *.sav.
std::optional<QString> DroppedSave(const QMimeData* mime) {
  if (mime == nullptr || !mime->hasUrls()) return std::nullopt;
  const QList<QUrl> urls = mime->urls();
  if (urls.size() != 1 || !urls.constFirst().isLocalFile()) return std::nullopt;
  const QString path = urls.constFirst().toLocalFile();
  if (QFileInfo(path).suffix().compare(QStringLiteral("sav"), Qt::CaseInsensitive) != 0) {
    return std::nullopt;
  }
  return path;
}

}  // namespace

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
  // While a handler runs a drop would be ignored, so it is refused from the start.
  if (!handlerRunning_ && DroppedSave(event->mimeData())) {
    event->acceptProposedAction();
  } else {
    event->ignore();
  }
}

void MainWindow::dropEvent(QDropEvent* event) {
  const std::optional<QString> path = DroppedSave(event->mimeData());
  if (!path || handlerRunning_) {
    event->ignore();
    return;
  }
  event->acceptProposedAction();
  RunAlone([this, &path] {
    if (ChoicesMayGoFor(TextToPath(*path))) OpenSaveAt(*path);
  });
}

void MainWindow::Open(const QString& path) {
  RunAlone([this, &path] { OpenSaveAt(path); });
}

void MainWindow::OpenFromDialog() {
  // The first open starts in the editor's folder; later ones where the open save was chosen,
  // its name filled in. Never in a VirtualStore folder, which holds no catalogue.
  const bool opened = !openedAs_.empty();
  const std::optional<QString> path = prompts_.AskSaveToOpen(
      this, opened ? PathToText(openedAs_.parent_path()) : QCoreApplication::applicationDirPath(),
      opened ? PathToText(openedAs_.filename()) : QString());
  if (path && ChoicesMayGoFor(TextToPath(*path))) OpenSaveAt(*path);
}

bool MainWindow::ChoicesMayGoFor(const std::filesystem::path& path) {
  // A slip of a click or a drop must not throw away what the user chose, as closing must not.
  return choices_.Empty() ||
         prompts_.AskToDiscardAndOpen(Topmost(),
                                      DiscardChangesAndOpenQuestion(PathToText(path.filename())));
}

void MainWindow::OpenSaveAt(const QString& chosen) {
  // A game under a Program Files folder reads and writes the VirtualStore copy of its save, when
  // there is one; the player is told and opens that copy unless declining. The store holds only
  // what the game wrote, so the catalogue still comes from the game's own folder.
  QString path = chosen;
  std::optional<std::filesystem::path> gameSave;
  const std::optional<std::filesystem::path> copy =
      gamedata::VirtualStoreCopyOf(TextToPath(chosen), state_.virtualStore, *state_.files);
  if (copy && prompts_.AskYesNo(this, VirtualStoreQuestion(chosen, PathToText(*copy)))) {
    path = PathToText(*copy);
    gameSave = TextToPath(chosen);
  }
  const gamedata::OpenSaveResult result =
      gamedata::OpenSave(state_, TextToPath(path), pump_, gameSave);
  // An open that stops changes nothing the player had: the save open before stays open, on
  // show, writable and followed.
  if (!result.Succeeded()) {
    ShowMessage(OpenProblemMessage(result, path, state_.status != gamedata::SaveStatus::kNone));
    return;
  }
  // Nothing chosen for the save open before is written into this one, whatever happens next;
  // nor can anything be chosen against its party until this save's is read.
  choices_.Clear();
  choices_.SetSave({}, {}, 0);
  try {
    watcher_.Watch(state_.savePath);
    openedAs_ = TextToPath(chosen);
    FillItemLists(result.entries);
    LoadChoices();
    // What the game wrote before this open says nothing of this save; the folder's saves as
    // they are now are what the game's next save is told from.
    savedElsewhere_.reset();
    ShowSavePath();
    ListSaves();
    // The character on show is looked up again in this save, as a pick would, so that what the
    // window shows and what 修改 writes belong to it.
    if (characterIndex_ >= 0 && !ShowFromParty(characterIndex_)) ClearDisplay();
  } catch (const std::bad_alloc&) {
    // Of the save before, nothing may stay on show to be taken for a choice in this one.
    ClearDisplay();
    throw;
  }
}

void MainWindow::FillItemLists(const std::vector<gamedata::ItemEntry>& entries) {
  // The lists now hold this catalogue's entries, as itemCodes holds its codes; a list that
  // cannot be filled must not name another game's items, so then none are left.
  const Drawing drawing(*this);
  try {
    QStringList texts;
    QStringList searchTexts;
    texts.reserve(static_cast<qsizetype>(entries.size()));
    searchTexts.reserve(static_cast<qsizetype>(entries.size()));
    for (const gamedata::ItemEntry& entry : entries) {
      texts << ItemEntryText(entry);
      searchTexts << ItemSearchText(entry);
    }
    itemTexts_ = texts;
    itemSearchTexts_ = searchTexts;
    for (ListBox* list : itemLists_) {
      // Filling an empty list would select its first entry.
      const int selected = list->currentIndex();
      list->clear();
      list->addItems(texts);
      SetSearchTexts(*list, searchTexts);
      list->setCurrentIndex(selected);
    }
  } catch (const std::bad_alloc&) {
    for (ListBox* list : itemLists_) list->clear();
    itemTexts_.clear();
    itemSearchTexts_.clear();
    state_.itemCodes.clear();
    throw;
  }
}

std::optional<QString> SaveNamedOnCommandLine(const QStringList& arguments) {
  if (arguments.size() != 2) return std::nullopt;
  return QFileInfo(arguments[1]).absoluteFilePath();
}

}  // namespace ui
